// The Person tab's conversation with one player: its rows by side, the action menu from the
// other's face only, translation and its cancel, the reply kept until the server accepts it,
// and the emoticon limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/mail/ui_mail_person.h"
#include "game/script/player/player_attribute.h"
#include "support/mail_record.h"
#include "support/world_map_road.h"

namespace {

using namespace game;

const std::string kView = "CMailMainUI/CMailPersonPrefab/";

// The function id decides the side of a row, not the name: both records carry "2001", yet 40001
// gives the other player's row and 40002 the player's own. They are filed as already read.
CProtoMailInfo Person(const char* id, int function_id, int64_t time, const char* text) {
  CProtoMailInfo r = test_support::MailRecord(id, function_id, time, 1, "2001", "Archer");
  r.ContentText = text;
  r.ParamN64_1 = "3";
  return r;
}

// The mails are filed before the window opens in SetUp, so each test starts with the conversation
// on show, oldest row first.
class MailConversation : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
    CLanguageMgr::Get().AddFileByResource("/language/lang_chat.xml");
    g_game_client->player_attribute->role_id = "1001";
    eng_.net().CancelAllMasks();  // the fixture's connection waits for a login reply
    for (const CProtoMailInfo& r : {Person("1", 40001, kNow - 60, "Hello there"), Person("2", 40002, kNow - 30, "Hi")})
      eng_.Call("file", [&] { g_game_client->mgr_mail->SetMailInfo(r); });
    Raise(EVTID::MAIL_MAIN_OPEN);
    eng_.Advance(0);
  }
  CMailMainUI& Window() { return *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI")); }
  // This follows a pointer that is set once the window has built its Person view. The first test
  // asserts that it is.
  CMailPersonPrefab& View() { return *Window().person_view; }
  // The tap, then a frame of no time for what it starts.
  bool Tap(const std::string& path) {
    // The base's name keeps this from calling itself without end.
    const bool done = GameRoad::Tap(path);
    eng_.Advance(0);
    return done;
  }
  // The fourth argument of the event names the player the menu is for. The history keeps growing,
  // so a test clears it before the taps it wants to judge.
  bool MenuOpened() {
    for (const auto& r : eng_.events().History())
      if (r.id == EVTID::INTERACTIVE_MENU_OPEN && r.args.Text(3) == "2001") return true;
    return false;
  }
};

TEST_F(MailConversation, RowsTakeTheirSideAndOnlyTheOthersFaceOpensTheMenu) {
  ASSERT_NE(Window().person_view, nullptr);
  ASSERT_EQ(View().GetScrollListItemCount(View().scl_msg), 2);
  // A row of another type would give null, which the assertion below catches before a field is
  // read.
  auto* other = dynamic_cast<CMailMainMsgItemPrefab*>(View().GetScrollListItem(View().scl_msg, 0));
  auto* own = dynamic_cast<CMailMainMsgItemPrefab*>(View().GetScrollListItem(View().scl_msg, 1));
  ASSERT_TRUE(other && own);
  EXPECT_TRUE(other->btn_translate->visible);
  EXPECT_FALSE(own->btn_translate->visible);
  // The minus one mirrors the row's background, so the player's own messages face the other way.
  EXPECT_EQ(own->background_img->scale_x, -1);
  eng_.events().ClearHistory();
  // The own face has to be tapped first: the history is not cleared between the two taps, so an
  // event from the other's face would make this check fail.
  ASSERT_TRUE(Tap(kView + "1[1]/9"));
  EXPECT_FALSE(MenuOpened()) << "the own face opens nothing";
  ASSERT_TRUE(Tap(kView + "1[0]/9"));
  EXPECT_TRUE(MenuOpened());
}

TEST_F(MailConversation, ATranslationShowsAndItsCancelShowsTheOriginalWithoutARequest) {
  eng_.translation().SetAnswer("Hello there", "Bonjour");
  ASSERT_TRUE(Tap(kView + "1[0]/4"));
  // The poll delivers the prepared answer, and the frame after it lets the row show it.
  eng_.translation().Poll();
  eng_.Advance(0);
  EXPECT_EQ(ui_touch::Lookup(kView + "1[0]/3[0]/1")->text, "Bonjour");
  // Counted after the translation was fetched, so any request made by the cancel would show as a
  // difference.
  const std::size_t requests = eng_.translation().Log().size();
  ASSERT_TRUE(Tap(kView + "1[0]/4"));
  EXPECT_EQ(ui_touch::Lookup(kView + "1[0]/3[0]/1")->text, "Hello there");
  EXPECT_EQ(eng_.translation().Log().size(), requests);
}

TEST_F(MailConversation, TheReplyStaysUntilTheServerAcceptsItAndEmoticonsStopAtTheLimit) {
  eng_.Call("type", [&] { ui_touch::Type(kView + "2", "On my way"); });
  ASSERT_TRUE(Tap(kView + "3"));
  EXPECT_EQ(SentRecords<CProtoC2SSendMail>(MSGID::C2S_SEND_MAIL).size(), 1u);
  CProtoS2CSendMailResp refused;
  refused.Result = 333;
  refused.SendCd = 0;
  Arrive(MSGID::S2C_SEND_MAIL_RESP, refused);
  EXPECT_EQ(View().last_content, "On my way") << "a refusal keeps the text";
  eng_.net().CancelAllMasks();  // the reply came past the network's wait
  eng_.server_clock().Set(kNow + 20);
  ASSERT_TRUE(Tap(kView + "3"));
  CProtoS2CSendMailResp ok;
  ok.Result = 0;
  ok.SendCd = 0;
  Arrive(MSGID::S2C_SEND_MAIL_RESP, ok);
  EXPECT_EQ(View().last_content, "");
  // The stored reply and the text in the field are separate, so both are checked for being
  // emptied.
  EXPECT_EQ(ui_touch::Lookup(kView + "2")->text, "");

  // The limit is 1000 display units; a character at code point 128 or above counts 2.
  View().last_content.clear();
  // Each of these characters is one code point above 128 and two bytes long, so 498 of them make
  // 996 units and also 996 bytes. That lets size() stand for display units here.
  for (int i = 0; i < 498; ++i) View().last_content += "\xC3\xA9";
  Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(1, "2"));
  eng_.Advance(0);
  // An emoticon adds a code of four characters, and reaching 1000 exactly is still allowed.
  EXPECT_EQ(View().last_content.size(), 996u + 4) << "996 + 4 fits";
  Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(2, "2"));
  eng_.Advance(0);
  // A code that does not fit is left out whole, so the text never ends in part of one.
  EXPECT_EQ(View().last_content.size(), 1000u) << "1000 + 4 does not";
}

TEST_F(MailConversation, DeletingAsksForTheWholeConversationAndEmptiesTheReplyAtOnce) {
  eng_.Call("type", [&] { ui_touch::Type(kView + "2", "never mind"); });
  ASSERT_TRUE(Tap(kView + "6"));
  const auto sent = SentRecords<CProtoC2SDelPlayerMail>(MSGID::C2S_DEL_PLAYER_MAIL);
  ASSERT_EQ(sent.size(), 1u);
  // One entry with the player's id covers both mails of the conversation.
  ASSERT_EQ(sent[0].MessageU64.size(), 1u);
  EXPECT_EQ(sent[0].MessageU64[0].Value.value(), "2001");
  // No reply has arrived at this point, so the tap itself empties the text, unlike sending, which
  // waits for acceptance.
  EXPECT_EQ(View().last_content, "");
  EXPECT_EQ(ui_touch::Lookup(kView + "2")->text, "");
}

}  // namespace
