/*
 * Drives the interactive menu, which opens on a role's name, through the events, touches and
 * server replies the game itself would use. A test puts a role into the role cache with Known(),
 * raises the open event with Open(), then reads the rows built or taps one. An open for a role
 * whose info is not cached builds nothing until that info arrives, so most tests call Known()
 * first. The fixture's player data, powers and friend list decide which rows appear. Effects are
 * read back from raised events, the dialog queue and the recorded network calls.
 */
#include "game/script/common_interaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/alliance/ui_alliance_main.h"
#include "support/alliance_powers.h"

#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "support/click_sound.h"
#include "support/ui_fixture.h"
#include "support/widget_client.h"

namespace {

using game::EAlliancePosition;
using game::EAlliancePowerID;
using namespace ::testing;

constexpr const char* kMenu = "CInteractiveMenuUI/CInteractiveMenuPrefab/";
constexpr const char* kBackLayer = "CInteractiveMenuUI/CInteractiveMenuPrefabCPimBackBtnPrefab/0";
// The powers GrantAllBut() hands out. A power missing here is never granted in these tests, so its
// entry would look forbidden.
constexpr int kAllPowers[] = {2, 3, 4, 5, 10, 12, 13};

// The player is role 100, chairman of alliance 7 and in its team 70, holding every power.
class InteractiveMenuTest : public test_support::UiFixture {
 protected:
  // The language files and the game tables are loaded before common_interaction::Init(), and ui_
  // is looked up after it. The tests compare texts such as "Resign", which come from the EN
  // dictionary.
  InteractiveMenuTest() {
    for (const char* file : {"lang_chat", "lang_alliance", "lang_friend", "lang_common_messagebox"})
      eng_->dictionary().Load(std::string("/language/") + file + ".xml", "EN");
    game::game_wov::Init();
    game::common_interaction::Init();
    ui_ = static_cast<game::CInteractiveMenuUI*>(Manage().GetUIController("CInteractiveMenuUI"));
    game::CPlayerAttribute& me = *Client().player_attribute;
    me.role_id = "100";
    me.level = 10;
    me.alliance_uid = "7";
    me.alliance_team_uid = "70";
    me.alliance_position = static_cast<int>(EAlliancePosition::Chairman);
    // 0 is not in kAllPowers, so nothing is left out and all seven powers are granted.
    GrantAllBut(0);
  }
  // The tables and the accessor finder outlive a fixture object, so they are emptied here for the
  // next test. client_ is a member and is destroyed after this body, so it still exists while they
  // are released.
  ~InteractiveMenuTest() override {
    game::game_wov::Release();
    game::CWovAccessorFinder::Get().Clear();
  }
  game::CGameClient& Client() { return *client_; }
  // Every power of the menu to the chairman, but the one given.
  void GrantAllBut(int left_out) {
    // PowerList() returns a whole list for one power, of which the first record is taken. The
    // resign case calls this a second time and relies on the new list dropping a power granted
    // before.
    std::vector<int> chairman = {static_cast<int>(EAlliancePosition::Chairman)};
    game::CProtoAlliancePowerList list;
    for (int power : kAllPowers)
      if (power != left_out) list.AlliancePower.push_back(test_support::PowerList({{power, chairman}}).AlliancePower[0]);
    Client().mgr_alliance_privilege->InitFromMsg(&list);
  }

  // Another role in the player's alliance and team, as a plain member.
  static game::COtherPlayerRoleInfo Mate(std::string role_id = "200") {
    // The defaults earn the full set of officer entries; tests change one field to switch an entry
    // on or off. With "100" as the id the result stands for the player himself.
    game::COtherPlayerRoleInfo info;
    info.role_id = std::move(role_id);
    info.role_name = "Ann";
    info.alliance_id = "7";
    info.alliance_team_id = "70";
    info.position = 0;
    info.base_level = 5;
    return info;
  }
  // The server's reply for the role, as the role cache takes it.
  void Known(const game::COtherPlayerRoleInfo& info) {
    // Hands the reply straight to the cache, with no network in between. If the latest open is
    // waiting for this role, the call also builds and shows its menu. The level is copied just
    // when it is set, so an info without one stays without one.
    game::CProtoS2CQuerryRoleListInfoResp reply;
    reply.RoleID = info.role_id;
    reply.RoleName = info.role_name;
    reply.BindName = info.role_bind_name;
    reply.AllianceID = info.alliance_id;
    reply.AlliancePosition = info.position;
    reply.AllianceTeamID = info.alliance_team_id;
    if (info.base_level) reply.BaseLevel = *info.base_level;
    Client().mgr_other_role_info->HandleRoleInfo(&reply, game::MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP);
  }
  // The position travels as text, as the event carries it, which lets a test pass a fraction such
  // as "300.5" or a word such as "left".
  void Open(const std::string& role_id, std::string x = "100", std::string y = "100") {
    eng_->events().Raise(game::EVTID::INTERACTIVE_MENU_OPEN, engine::Args(0, x, y, role_id));
  }
  // The rows the shown menu holds, by their entry class.
  std::vector<std::string> Entries() const {
    // A menu that is not showing counts as having no rows, even if ui_main still exists. Callers
    // that must tell a hidden menu from an empty one check IsShowing() as well.
    std::vector<std::string> names;
    if (!ui_->IsShowing()) return names;
    if (const auto* rows = ui_->ui_main->Rows(0))
      for (const auto& row : *rows) names.push_back(row->prefab_name);
    return names;
  }
  // The info goes in before the open, so the menu is built within the same call and its rows can
  // be read at once.
  std::vector<std::string> EntriesFor(const game::COtherPlayerRoleInfo& info) {
    Known(info);
    Open(info.role_id);
    return Entries();
  }
  static bool Tap(const std::string& entry) { return game::ui_touch::Touch(kMenu + entry + "/0"); }

  test_support::WidgetClient client_;
  game::CInteractiveMenuUI* ui_ = nullptr;
};

// Role 100 is the player, so none of the entries meant for other people may appear, though all
// powers are held.
TEST_F(InteractiveMenuTest, OwnNameOffersAtMostResignAndLeave) {
  game::COtherPlayerRoleInfo me = Mate("100");
  EXPECT_THAT(EntriesFor(me), ElementsAre("CInteractiveMenuResignation", "CInteractiveMenuLevae"));
  EXPECT_EQ(game::ui_touch::Find(std::string(kMenu) + "CInteractiveMenuResignation/0")->text, "Resign");
  GrantAllBut(static_cast<int>(EAlliancePowerID::Resign));
  EXPECT_THAT(EntriesFor(me), ElementsAre("CInteractiveMenuLevae"));
  // Outside any alliance there is nothing to offer: no menu at all.
  Client().player_attribute->alliance_uid = "0";
  EXPECT_THAT(EntriesFor(me), IsEmpty());
  // Entries() would also be empty for a shown menu without rows, so the hidden state is checked by
  // itself.
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_TRUE(ui_->ui_main->no_interaction);
}

// With all powers held, just the friend row varies, and it sits between the common and the officer
// rows. The first two cases give 2 + 1 + 3 = 6 rows, the last two 2 + 3 = 5.
TEST_F(InteractiveMenuTest, AnOfficerOnATeamMateGetsTheEntriesInOrder) {
  const std::vector<std::string> common = {"CInteractiveMenuViewPlayer", "CInteractiveMenuSendMail"};
  const std::vector<std::string> officer = {"CInteractiveMenuAppointment", "CInteractiveMenuEvict",
                                            "CInteractiveMenuRemoveTheTeam"};
  struct Case {
    std::optional<game::CFriend> friendship;
    std::optional<std::string> friend_entry;
  };
  // A friend of the game, an invitee and one known only through the social network.
  const auto made = [](int invitee, bool facebook) {
    game::CProtoFriendInfo record;
    record.RoleId = "200";
    record.GameFriend = facebook ? 0 : 1;
    record.Invitees = invitee;
    return game::CFriend(record, facebook);
  };
  const Case cases[] = {{std::nullopt, "CInteractiveMenuFriendApply"},
                        {made(0, false), "CInteractiveMenuFriendDelete"},
                        {made(1, false), std::nullopt},
                        {made(0, true), std::nullopt}};
  for (const Case& c : cases) {
    // The record of the case before is removed, or the role would still count as a friend of that
    // earlier sort.
    Client().mgr_friend->arr_friend.clear();
    if (c.friendship) Client().mgr_friend->arr_friend.insert_or_assign("200", *c.friendship);
    std::vector<std::string> want = common;
    if (c.friend_entry) want.push_back(*c.friend_entry);
    want.insert(want.end(), officer.begin(), officer.end());
    EXPECT_THAT(EntriesFor(Mate()), ElementsAreArray(want)) << c.friend_entry.value_or("no friend entry");
  }
}

TEST_F(InteractiveMenuTest, EachEntryFollowsItsRule) {
  // Sends the info to the cache and opens the menu anew on each call, so a change to the info or
  // to the player's data between two calls takes effect.
  auto has = [this](const game::COtherPlayerRoleInfo& info, const std::string& entry) {
    std::vector<std::string> e = EntriesFor(info);
    return std::find(e.begin(), e.end(), "CInteractiveMenu" + entry) != e.end();
  };
  // The player's team is 70 and this mate's is 71, so the entry to bring him in replaces the one
  // to remove him.
  game::COtherPlayerRoleInfo other_team = Mate();
  other_team.alliance_team_id = "71";
  EXPECT_TRUE(has(other_team, "IntoTheTeam"));
  EXPECT_FALSE(has(other_team, "RemoveTheTeam"));
  other_team.position = static_cast<int>(EAlliancePosition::Captain);
  EXPECT_FALSE(has(other_team, "IntoTheTeam"));  // only a plain member goes into a team

  // An alliance id of "0" means no alliance, which makes the role someone to invite and leaves no
  // alliance to view.
  game::COtherPlayerRoleInfo loner = Mate("300");
  loner.alliance_id = "0";
  loner.alliance_team_id = "0";
  EXPECT_TRUE(has(loner, "AllianceInvite"));
  EXPECT_FALSE(has(loner, "ViewPlayerAlliance"));
  EXPECT_FALSE(has(loner, "Evict"));
  Client().player_attribute->invite_role_list = {"300"};
  EXPECT_FALSE(has(loner, "AllianceInvite"));  // invited today already
  // None of the 20 entries is role 300, so it is the count that refuses here and not an earlier
  // invitation. With 19 entries the invitation is offered again.
  Client().player_attribute->invite_role_list.assign(20, "1");  // the day's limit is 20
  EXPECT_FALSE(has(loner, "AllianceInvite"));
  Client().player_attribute->invite_role_list.resize(19);
  EXPECT_TRUE(has(loner, "AllianceInvite"));

  game::COtherPlayerRoleInfo stranger = Mate("400");
  stranger.alliance_id = "8";
  EXPECT_TRUE(has(stranger, "ViewPlayerAlliance"));
  EXPECT_FALSE(has(stranger, "Appointment"));
  // Stands in for the alliance main screen under its type name and opens on event 9201, so the
  // menu rule finds such a screen open.
  Register(game::CMyAllianceMainUI::kTypeName, {.open = 9201});
  eng_->events().Raise(9201);
  EXPECT_FALSE(has(stranger, "ViewPlayerAlliance"));  // not over an alliance main screen

  // Powers decide: a plain member of the same alliance sees no officer entries.
  Client().player_attribute->alliance_position = static_cast<int>(EAlliancePosition::Member);
  EXPECT_THAT(EntriesFor(Mate()), ElementsAre("CInteractiveMenuViewPlayer", "CInteractiveMenuSendMail",
                                              "CInteractiveMenuFriendApply"));
}

// The limits follow from the sizes: the menu is 240 wide and 260 high, and the rightmost and
// lowest places expected are 1040 and 460, which puts the screen at 1280 by 720.
TEST_F(InteractiveMenuTest, TheMenuFitsItsRowsAndStaysInsideTheScreen) {
  // 6 rows of 40: the list 240 high, the menu and its backgrounds 160 more than loaded.
  Known(Mate());
  Open("200", "-20", "50");
  // This reference is good for the first open alone. Each later open builds a new piece, so the
  // loop below reads through ui_->ui_main again.
  const game::CInteractiveMenuPrefab& menu = *ui_->ui_main;
  EXPECT_EQ(menu.scl_list->height, 240);
  EXPECT_EQ(menu.gui->height(), 260);
  EXPECT_EQ(menu.img_bg1->height, 260);
  EXPECT_EQ(menu.img_bg2->height, 252);
  EXPECT_EQ(menu.gui->width(), 240);
  struct Case {
    std::string x, y;
    double want_x, want_y;
  };
  // An x of 1180 would end at 1420, so it is pulled back to 1280 - 240 = 1040; a y of 700 becomes
  // 720 - 260 = 460. Negative values become 0, and 300.5 keeps its fraction.
  const Case cases[] = {{"-20", "50", 0, 50},  {"1180", "50", 1040, 50},  {"300.5", "-1", 300.5, 0},
                        {"300", "700", 300, 460}, {"-5", "-5", 0, 0}};
  for (const Case& c : cases) {
    Open("200", c.x, c.y);
    EXPECT_EQ(ui_->ui_main->gui->x(), c.want_x) << c.x;
    EXPECT_EQ(ui_->ui_main->gui->y(), c.want_y) << c.y;
  }
  // Taller than the screen: the bottom edge wins, above the top.
  eng_->device().design_height = 200;
  Open("200", "10", "30");
  EXPECT_EQ(ui_->ui_main->gui->y(), -60);
}

TEST_F(InteractiveMenuTest, AClickClosesTheMenuBeforeAQueuedEntryActs) {
  Known(Mate());
  std::vector<std::string> seen;
  // Both handlers note what is on screen at the moment they run, so the recorded texts prove the
  // order and not merely that both events came.
  eng_->events().Register(game::EVTID::QUERY_PLAYER_INFO_OPEN, [&](int, const engine::EventArgs& a) {
    seen.push_back("view " + a.Text(1) + (ui_->IsShowing() ? " over the menu" : " after the menu"));
  });
  eng_->events().Register(game::EVTID::INTERACTIVE_MENU_CLOSE, [&](int, const engine::EventArgs&) {
    seen.push_back(eng_->dialogs().Shown() ? "close after the dialog" : "close");
  });
  Open("200");
  EXPECT_TRUE(Tap("CInteractiveMenuViewPlayer"));
  EXPECT_THAT(seen, ElementsAre("close", "view 200 after the menu"));
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_FALSE(ui_->ui_main->prefab_common_btn_back->GetVisible());

  // A confirmed entry shows its dialog once the menu has gone; OK sends the request.
  seen.clear();
  Open("200");
  Tap("CInteractiveMenuEvict");
  // Plain "close" means no dialog was up yet when the menu closed.
  EXPECT_THAT(seen, ElementsAre("close"));
  const engine::DialogRequest* dialog = eng_->dialogs().Shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Evict member");
  EXPECT_EQ(dialog->text, "Evict Ann from the alliance?");
  // Calls made before the OK are dropped, so the list below holds what the confirmation itself
  // caused: a wait is opened, the request is sent, and the wait is ended.
  eng_->net().ClearCalls();
  eng_->dialogs().TapOk();
  EXPECT_THAT(eng_->net().Calls(), ElementsAre("Wait -1 1152", "Send 1011", "EndWait 1152"));
}

TEST_F(InteractiveMenuTest, ANameFromTheCacheShowsInTheDialogAsTextNeverAsMarkup) {
  game::COtherPlayerRoleInfo mate = Mate();
  // The name carries a link mark and a colour mark, as a player could have typed them.
  mate.role_name = "Ann/l:run/c#FFFF0000<";
  Known(mate);
  Open("200");
  Tap("CInteractiveMenuEvict");
  const engine::DialogRequest* dialog = eng_->dialogs().Shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text.find("/l:"), std::string::npos) << dialog->text;
  // Dropping the whole name would satisfy the check above, so the harmless part must still be
  // there.
  EXPECT_NE(dialog->text.find("Ann"), std::string::npos) << dialog->text;
}

// These entries act without a dialog. The close handler copies the network calls made so far, so a
// send that came after the close would be absent from the copy.
TEST_F(InteractiveMenuTest, EntriesThatSendAtOnceSendBeforeTheQueuedClose) {
  struct Case {
    game::COtherPlayerRoleInfo target;
    std::string entry;
    std::vector<std::string> calls;
  };
  game::COtherPlayerRoleInfo other_team = Mate();
  other_team.alliance_team_id = "71";
  game::COtherPlayerRoleInfo loner = Mate("300");
  loner.alliance_id = "0";
  const Case cases[] = {
      {Mate(), "FriendApply", {"Wait -1 1291", "Send 1122", "EndWait 1291"}},
      {Mate(), "RemoveTheTeam", {"Wait -1 1158", "Send 1018", "EndWait 1158"}},
      {other_team, "IntoTheTeam", {"Wait -1 1154", "Send 1013", "EndWait 1154"}},
      {loner, "AllianceInvite", {"Wait -1 1155", "Send 1014", "EndWait 1155"}},
      {Mate("100"), "Resignation", {"Wait -1 1159", "Send 1019", "EndWait 1159"}},
  };
  std::vector<std::string> at_close;
  eng_->events().Register(game::EVTID::INTERACTIVE_MENU_CLOSE,
                          [&](int, const engine::EventArgs&) { at_close = eng_->net().Calls(); });
  for (const Case& c : cases) {
    Known(c.target);
    Open(c.target.role_id);
    // Cleared after the open, so that the copy holds the tap's calls alone. The numbers differ in
    // every case, so a copy left from the case before cannot pass.
    eng_->net().ClearCalls();
    EXPECT_TRUE(Tap("CInteractiveMenu" + c.entry)) << c.entry;
    EXPECT_EQ(at_close, c.calls) << c.entry;
    EXPECT_FALSE(ui_->IsShowing());
    EXPECT_THAT(eng_->net().PendingWaits(), IsEmpty()) << c.entry << ": the refused send left no wait";
  }
}

TEST_F(InteractiveMenuTest, MailAppointmentAndAllianceEntriesRaiseTheirScreens) {
  game::COtherPlayerRoleInfo mate = Mate();
  mate.position = static_cast<int>(EAlliancePosition::Diplomat);
  mate.role_bind_name = 1;
  Known(mate);
  Open("200");
  Tap("CInteractiveMenuSendMail");
  // The first tap closed the menu, so it has to be opened again for the next entry.
  Open("200");
  Tap("CInteractiveMenuAppointment");
  // The entry to view an alliance needs a role from another alliance than the player's 7. Its
  // event carries the alliance id 8, not the role id 400.
  game::COtherPlayerRoleInfo stranger = Mate("400");
  stranger.alliance_id = "8";
  Known(stranger);
  Open("400");
  Tap("CInteractiveMenuViewPlayerAlliance");
  // The outer matcher holds one inner list, so each screen must have been asked for exactly once,
  // with these arguments.
  EXPECT_THAT(Raised(game::EVTID::MAIL_EDIT_OPEN), ElementsAre(ElementsAre("200", "Ann", "0")));
  EXPECT_THAT(Raised(game::EVTID::ALLIANCE_APPOINT_OPEN), ElementsAre(ElementsAre("200", "2", "Ann")));
  EXPECT_THAT(Raised(game::EVTID::ALLIANCE_MAIN_OPEN), ElementsAre(ElementsAre("8")));
}

TEST_F(InteractiveMenuTest, OnlyTheLatestOpenBuildsAMenuAndAShownMenuClosesBeforeItGoes) {
  // Neither role is known: both wait for the server, asked in the frame's one query.
  Open("200");
  Open("300");
  eng_->net().ClearCalls();
  // One frame period lets the cache send its collected query: two waiting roles, one message.
  eng_->Advance(game::COtherPlayerRoleInfoMgr::kFramePeriod);
  EXPECT_THAT(eng_->net().Calls(), ElementsAre("Send 210"));
  Known(Mate("200"));  // the superseded answer builds nothing
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_EQ(ui_->ui_main, nullptr);
  game::COtherPlayerRoleInfo later = Mate("300");
  // A name other than Mate()'s "Ann" shows whose info the menu was built from.
  later.role_name = "Bob";
  Known(later);
  EXPECT_TRUE(ui_->IsShowing());
  EXPECT_EQ(ui_->ui_main->other_role_info.role_name, "Bob");
  EXPECT_TRUE(ui_->ui_main->prefab_common_btn_back->GetVisible());

  // A new open while the menu shows closes it before its piece is deleted, so that no shown
  // layout is left behind; the open for the same role waiting twice builds one menu.
  Open("500");
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_EQ(ui_->ui_main, nullptr);
  EXPECT_THAT(game::ui_touch::Shown(), IsEmpty());
  Open("500");
  Known(Mate("500"));
  EXPECT_TRUE(ui_->IsShowing());
  EXPECT_EQ(ui_->gui_scene->layouts().size(), 2u);  // one menu and its back-button layer
}

TEST_F(InteractiveMenuTest, BadOpensShowNothingAndATapBesideTheMenuClosesIt) {
  // Role 200 is cached, so the third bad open can fail on its position alone. An empty id and "0"
  // both name no role.
  Known(Mate());
  for (const auto& [role, x] : {std::pair{"", "10"}, {"0", "10"}, {"200", "left"}}) {
    Open(role, x);
    EXPECT_FALSE(ui_->IsShowing()) << role << x;
  }
  eng_->console().Clear();
  Open("not-a-role");
  EXPECT_TRUE(eng_->console().HasPart("\"not-a-role\" is no role id"));
  EXPECT_FALSE(ui_->IsShowing());
  Open("200");
  EXPECT_TRUE(game::ui_touch::Touch(kBackLayer));
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_2.wav");
}

// A screen that closes brings back what it covered. An open made meanwhile deletes the covered
// menu, and the return must then show the screen beneath without it.
TEST_F(InteractiveMenuTest, AScreenComingBackDoesNotReshowAMenuThatAnOpenDeleted) {
  test_support::TestScreen* below = Register("Below", {.open = 9301});
  test_support::TestScreen* over = Register("Over", {.open = 9302});
  eng_->events().Raise(9301);
  Known(Mate());
  Open("200");
  ASSERT_TRUE(ui_->IsShowing());
  eng_->events().Raise(9302);  // the menu is hidden with the screen beneath
  EXPECT_FALSE(ui_->IsShowing());
  struct Case {
    std::string role;  // what the open on the covering screen names
    bool known;
  };
  for (const Case& c : {Case{"0", false}, Case{"600", false}, Case{"100", true}}) {
    // No menu is left: the role id is none, its info has not come, or nothing is offered.
    Client().player_attribute->alliance_uid = c.role == "100" ? "0" : "7";
    // Role 100 is the player; with his alliance set to "0" he is offered neither resigning nor
    // leaving, so the open ends without a menu. Role 600 stays unknown and its open keeps waiting.
    if (c.known) Known(Mate(c.role));
    Open(c.role);
    EXPECT_FALSE(ui_->IsShowing()) << c.role;
    over->Close();
    EXPECT_TRUE(below->IsShowing()) << c.role;
    EXPECT_FALSE(ui_->IsShowing()) << c.role;
    EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("Below/BelowPanel/1: title")) << c.role;
    // Back to the menu over the screen beneath, then covered again.
    Client().player_attribute->alliance_uid = "7";
    Open("200");
    ASSERT_TRUE(ui_->IsShowing());
    // Covers the new menu again, so the next case starts from the same state as the first.
    eng_->events().Raise(9302);
  }
}

}  // namespace
