// The link processor: every function of its table, payloads that are no call or name another
// function, and web addresses opened only from trusted texts, over https, after a confirm.
#include "game/script/hyperlink_processer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

class HyperLinks : public test_support::WorldMapRoad {
 protected:
  // Links run as if a player had written them unless a test passes Trusted, so the tests of
  // ordinary functions also show that these need no trust.
  void Run(std::string_view payload, ELinkOrigin origin = ELinkOrigin::Player) {
    eng_.Call("link", [&] { g_game_client->hyper_link_processer->Process(payload, origin); });
  }
};

TEST_F(HyperLinks, ToLocationClosesTheScreensMovesTheCameraThenClosesChat) {
  // The link moves the camera on the world map, so the main state and the map list have to be
  // there before it runs.
  Enter(EGameState::Main);
  MapListArrives();
  // Gives the link an open screen to close; without one the check after the link would hold for
  // nothing.
  eng_.Call("open", [&] { eng_.events().Raise(EVTID::BUFF_LIST_OPEN); });
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CBuffMainUI")->IsShowing());
  eng_.events().ClearHistory();
  Run("g_to_location('12','-7')");
  // Lets a frame pass before the screens and the camera are read.
  Tick();
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CBuffMainUI")->IsShowing());
  EXPECT_EQ(CameraGrid(), std::make_pair(12, -7));
  // RaisedIds keeps the order of raising and leaves out other events, so the last entry is the
  // later of the two closes.
  const auto ids = RaisedIds({EVTID::BUFF_LIST_CLOSE, EVTID::CHAT_MAIN_CLOSE});
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.back(), EVTID::CHAT_MAIN_CLOSE) << "chat closes after the screens";
}

TEST_F(HyperLinks, PayloadsThatAreNoCallOfTheTableDoNothing) {
  Enter(EGameState::Main);
  MapListArrives();
  // No payload below names (3, 3), so a camera that has moved would show.
  CameraTo(3, 3);
  Tick();
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();
  // The list covers arguments of the wrong kind, too few arguments, plain words, an empty text, an
  // unknown function, a missing bracket, text after the call and a stray quote. Ids that are not
  // wholly digits are refused as well: '20x2' is not read as 20, nor '1 or 1' as 1.
  for (const char* payload : {"g_to_location('a','1')", "g_to_location('1')", "2002", "report_mail_coord", "",
                              "g_unknown('1')", "g_to_location('1','2'", "g_to_location('1','2') x",
                              "g_other_role_info('20x2', 'QQ==')", "g_show_league_detail('1')')",
                              "g_open_play_battle_video_list('1 or 1')", "g_to_buff('x')"}) {
    Run(payload);
  }
  Tick();
  EXPECT_THAT(RaisedIds({EVTID::CHAT_MAIN_CLOSE, EVTID::QUERY_PLAYER_INFO_OPEN, EVTID::ALLIANCE_MAIN_OPEN,
                         EVTID::BUFF_LIST_OPEN}),
              IsEmpty());
  EXPECT_EQ(CameraGrid(), std::make_pair(3, 3));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(HyperLinks, EachFunctionRaisesItsOpenEvent) {
  // A request goes out while nothing else is awaited.
  Run("g_open_play_battle_video_list('9001')");
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_LOOKUP_BATTLE_REPORT_MAIL)));
  // The first request has had no answer yet. Its mask is dropped here so that the second request
  // is not held back by it.
  eng_.net().CancelAllMasks();
  eng_.net().ClearCalls();
  Run("g_open_play_alliance_battle_video_list('31')");
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK)));
  EXPECT_TRUE(g_game_client->alliance_war_mgr->battle_log->is_share) << "a link asks for sharing";

  // With 88 as the player's own alliance, the link to 77 leads to a foreign one and the later link
  // to 88 to the own.
  g_game_client->player_attribute->alliance_uid = "88";
  eng_.events().ClearHistory();
  Run("g_other_role_info('2002', 'QW5u')");
  // Blanks around the call and inside its brackets are accepted, and in the next call a number
  // without quotes is too.
  Run(" g_show_league_detail( '77' ) ");
  Run("g_to_buff(3001)");
  EXPECT_THAT(RaisedLines(EVTID::QUERY_PLAYER_INFO_OPEN), ElementsAre("0 2002"));
  // A foreign alliance travels with its id in the event; the own one, further down, needs no id.
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("0 77 1"));
  EXPECT_THAT(RaisedLines(EVTID::BUFF_LIST_OPEN), ElementsAre("3001"));
  // The own alliance opens through the own alliance window.
  eng_.events().ClearHistory();
  Run("g_show_league_detail('88')");
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("1")) << "the own window on its info tab";
}

TEST_F(HyperLinks, WebAddressesOpenOnlyFromTrustedHttpsTextsAfterAConfirm) {
  // Loaded before the links run, since the confirm is compared word for word below.
  CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
  // Three refusals, each for one reason: https from a player's text, plain http from a trusted
  // text, and a trusted text whose scheme is no web address. None of them gets as far as a dialog.
  Run("g_open_url('https://news.example.org/notes')");
  Run("g_open_url('http://news.example.org/notes')", ELinkOrigin::Trusted);
  Run("g_open_url('javascript:alert(1)')", ELinkOrigin::Trusted);
  EXPECT_TRUE(eng_.dialogs().Asked().empty());
  EXPECT_THAT(eng_.url_opener().Opened(), IsEmpty());
  Run("g_open_url('https://news.example.org/notes')", ELinkOrigin::Trusted);
  // Four links have run and one dialog was asked, the one for https from a trusted text.
  ASSERT_EQ(eng_.dialogs().Asked().size(), 1u);
  // The confirm shows the whole address, so the player sees where the link leads before agreeing.
  EXPECT_EQ(eng_.dialogs().Asked()[0].text, "Open https://news.example.org/notes outside the game?");
  EXPECT_THAT(eng_.url_opener().Opened(), IsEmpty()) << "nothing opens before the confirm";
  ASSERT_TRUE(eng_.dialogs().TapOk());
  EXPECT_THAT(eng_.url_opener().Opened(), ElementsAre("https://news.example.org/notes"));
}

}  // namespace
