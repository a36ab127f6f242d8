// The login screen, the server list and the account overwrite warning, driven as a player does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login/ui_login_main.h"
#include "game/login_res/login/ui_login_server.h"
#include "game/login_res/login_event.h"
#include "game/login_res/ui_warn_overwrite_account.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// The values follow from the id: Server(2) gets port 1002, role id "1002", level 4, name Knight2
// and UpTime 102. A greater id therefore has a greater UpTime, which decides the server that is
// selected by default. State 1 is open and state 2 is under maintenance.
engine::ServerEntry Server(int id, int state = 1, std::optional<int> left_time = std::nullopt) {
  engine::ServerEntry s;
  s.id = id;
  s.name = "S" + std::to_string(id);
  s.ip = "127.0.0.1";
  s.port = 1000 + id;
  s.state = state;
  s.role_id = std::to_string(1000 + id);
  s.role_level = id + 2;
  s.role_name = "Knight" + std::to_string(id);
  s.left_time = left_time;
  s.extra_role_data = R"({"BindName":1,"UpTime":)" + std::to_string(100 + id) + "}";
  return s;
}

// The boot and the login stage on a channel (17: Google Play, 11: Game Center, 0: none), with the
// SDK's servers; the login client then stands in the Login state. Once booted, the game starts
// again through an exit.
class LoginScreens : public test_support::GameRoad {
 protected:
  // The channel and the servers are set before the boot or the restart, because the login stage
  // reads them on its way to Login. An ASSERT that fails in this helper returns from the helper
  // alone, so the calling test goes on.
  void Boot(std::vector<engine::ServerEntry> servers, int recommended, int channel = 0) {
    eng_.net_login().config().channel_param1 = channel;
    eng_.net_login().config().servers = std::move(servers);
    eng_.net_login().config().recommended_id = recommended;
    if (g_login_client)
      Leave();
    else
      BootToLogin();
    ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  }
  CUIBaseController* Screen(std::string_view name) { return CUIManage::Singleton().GetUIController(name); }
  std::string Text(std::string_view path) {
    engine::Control* c = ui_touch::Find(path);
    return c ? c->text : "<none>";
  }
  void Raise(int id, engine::EventArgs args = {}) {
    eng_.Call("test", [&] { eng_.events().Raise(id, args); });
  }
  // Null when no dialog is shown, so a test asserts on it before reading the text.
  const engine::DialogRequest* Dialog() { return eng_.dialogs().Shown(); }
  // The exit, as a notice's button asks for it: back to Splash, and the game starts again.
  void Leave() {
    eng_.net_login().Exit();
    eng_.Advance(0);
  }
  // The first two calls to the login SDK since they were cleared.
  std::vector<std::string> FirstSdkCalls() {
    std::vector<std::string> calls = eng_.net_login().Calls();
    // The minimum matters because resize to a greater size would add empty strings. Calls after
    // the second are cut off, since the game that starts again after an exit makes SDK calls of
    // its own.
    calls.resize(std::min<std::size_t>(calls.size(), 2));
    return calls;
  }
};

TEST_F(LoginScreens, TheLoginScreenComesWithTheLoginStateAndGoesWithIt) {
  Boot({Server(1)}, 1);
  // The cast gives null for a missing screen as well as for one of another type, so the assertion
  // below covers both.
  auto* login = dynamic_cast<CLoginMainUI*>(Screen("CLoginMainUI"));
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->IsShowing());
  EXPECT_EQ(ui_touch::Find("CLoginMainUI/CBackGroundPrefabGui/0")->image, "/image/logo/logo_en.png");
  EXPECT_EQ(Text("CLoginMainUI/CLoginMainPrefab/2"), "Play as guest");
  EXPECT_TRUE(login->background->gui->visible());
  // Entering another state leaves the screen alone; leaving Login closes it.
  Raise(EVTID::GE_GAME_STATE_LEAVE, engine::Args(static_cast<int>(EGameState::Loading)));
  EXPECT_TRUE(login->IsShowing());
  Raise(EVTID::GE_GAME_STATE_LEAVE, engine::Args(static_cast<int>(EGameState::Login)));
  EXPECT_FALSE(login->IsShowing());
  EXPECT_FALSE(login->panel->gui->visible());
  EXPECT_FALSE(login->background->gui->visible());
  // The same controller object shows again on re-entry, so the pointer taken above still serves.
  Raise(EVTID::GE_GAME_STATE_ENTER, engine::Args(static_cast<int>(EGameState::Login)));
  EXPECT_TRUE(login->IsShowing());
}

TEST_F(LoginScreens, AServerUnderMaintenanceShowsItsTimeAndIsNeverConnected) {
  struct Case {
    std::optional<int> left_time;
    const char* shown;
  };
  // No time given counts as one hour. Below an hour the hours are left out: 59 is 00:59. 3661 is
  // 3600 + 60 + 1, hence 01:01:01, and 360000 / 3600 is 100 hours, which must not be cut to two
  // digits.
  const Case cases[] = {{std::nullopt, "01:00:00"}, {59, "00:59"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
  Boot({Server(1, 2)}, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    eng_.net_login().SetServers({Server(1, 2, c.left_time)}, 1);
    // Cleared so that a connect made by an earlier pass or by the boot cannot be taken for one
    // made by this press.
    eng_.net().ClearCalls();
    EXPECT_TRUE(ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/1"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->text, std::string("The server is under maintenance for ") + c.shown);
    EXPECT_EQ(Dialog()->title, "MAINTENANCE");
    EXPECT_THAT(eng_.net().Calls(), Not(Contains(testing::HasSubstr("Connect"))));
    EXPECT_FALSE(eng_.net().IsConnecting());
    EXPECT_FALSE(eng_.net().notice()) << "no operation mask";
    // Only the calls made by the OK button should count: the timers resume first, then the exit
    // follows.
    eng_.net_login().ClearCalls();
    EXPECT_TRUE(eng_.dialogs().TapOk());
    EXPECT_THAT(FirstSdkCalls(), ElementsAre("ResumeTimers", "Exit"));
    // The exit brings the game back to Login, which the next pass of the loop needs as its
    // starting point.
    eng_.Advance(0);
    ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login)) << "the game started again";
  }
}

TEST_F(LoginScreens, EnterConnectsToTheSelectedServerUnderTheOperationMask) {
  Boot({Server(1)}, 1);
  // On the login panel, control 1 is the enter button, 2 its label and 3 the store button.
  EXPECT_TRUE(ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/1"));
  EXPECT_TRUE(eng_.net().IsConnecting());
  EXPECT_TRUE(eng_.net().notice());
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(LoginScreens, WithoutASelectedServerTheLoginPanelShowsAndEnterLeavesNoMask) {
  Boot({}, 0);
  // The selection is cleared by hand, because an empty list alone falls back to the recommended
  // id.
  g_login_client->SelectServer(std::nullopt);
  Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
  EXPECT_EQ(Text("CLoginMainUI/CLoginMainPrefab/2"), "Play as guest");
  EXPECT_TRUE(ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/1"));
  EXPECT_FALSE(eng_.net().IsConnecting());
  EXPECT_FALSE(eng_.net().notice()) << "the player can press again";
  EXPECT_TRUE(eng_.console().Has("CLoginClient_EnterGameServer: no server is selected"));
}

TEST_F(LoginScreens, TheStoreButtonFollowsTheChannel) {
  struct Case {
    int channel;
    const char* label;
    const char* logo;
    bool shown;
  };
  // Channel 11 gets its label and logo set although its controls are hidden. Channel 0 gets empty
  // texts, while the controls keep the visibility of the layout.
  const Case cases[] = {
      {17, "Google Play", CLoginMainPrefab::kGooglePlayLogo, true},
      {11, "Game Center", CLoginMainPrefab::kGameCenterLogo, false},
      {0, "", "", true},  // as the layout has it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    Boot({Server(1)}, 1, c.channel);
    // Looked up in each pass, because every Boot after the first restarts the game.
    auto* login = dynamic_cast<CLoginMainUI*>(Screen("CLoginMainUI"));
    EXPECT_EQ(login->panel->lb_3rd->text, c.label);
    EXPECT_EQ(login->panel->img_3rd_logo->image, c.logo);
    // The button, its label and its logo are separate controls, so each has to be shown or hidden
    // along with the others.
    for (const engine::Control* control : {login->panel->btn_3rd, login->panel->lb_3rd, login->panel->img_3rd_logo})
      EXPECT_EQ(control->visible, c.shown) << control->id;
  }
}

TEST_F(LoginScreens, TheEnterLabelFollowsTheStoreSignInAndItsButtonSignsOutFirst) {
  Boot({Server(1)}, 1, 17);
  EXPECT_EQ(Text("CLoginMainUI/CLoginMainPrefab/2"), "Play as guest");
  // Held by reference, so changing a field later changes the answer that the store gives to the
  // next interactive sign-in. Code 0 is success here.
  auto& with_ui = eng_.store().config().with_ui;
  with_ui.code = 0;
  with_ui.uid = "g-77";
  with_ui.token = "store-token";
  EXPECT_TRUE(ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/3"));
  eng_.Advance(0);
  Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
  EXPECT_EQ(Text("CLoginMainUI/CLoginMainPrefab/2"), "Play");
  // Signed in, the button signs out first (which refreshes the panel), then signs in again.
  with_ui.code = 1;
  // The sign-in that follows the sign-out now fails with code 1, so the player ends up signed out
  // and the label goes back to the guest text.
  EXPECT_TRUE(ui_touch::Touch("CLoginMainUI/CLoginMainPrefab/3"));
  eng_.Advance(0);
  // The silent sign-in comes from the boot and the first SignIn from the first press; the last two
  // calls both come from the second press.
  EXPECT_THAT(eng_.store().Calls(), ElementsAre("SilentSignIn", "SignIn", "SignOut", "SignIn"));
  EXPECT_EQ(Text("CLoginMainUI/CLoginMainPrefab/2"), "Play as guest");
}

TEST_F(LoginScreens, ThePlatformErrorNoticeExitsOnItsButton) {
  Boot({Server(1)}, 1);
  // A first argument of 1 shows the given text and title. With 0, as further down, both are
  // ignored and the network notice takes their place.
  Raise(EVTID::ESC_MSG, engine::Args(1, "Disk full", "Storage"));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->text, "Disk full");
  EXPECT_EQ(Dialog()->title, "STORAGE");  // in title form
  EXPECT_THAT(eng_.net_login().Calls(), Contains("PauseTimers"));
  eng_.net_login().ClearCalls();
  EXPECT_TRUE(eng_.dialogs().TapOk());
  EXPECT_THAT(FirstSdkCalls(), ElementsAre("ResumeTimers", "Exit"));

  eng_.Advance(0);
  // A login client exists by now, so this Boot leaves and starts the game again, and the second
  // notice begins from a fresh Login state.
  Boot({Server(1)}, 1);
  Raise(EVTID::ESC_MSG, engine::Args(0, "ignored", "ignored"));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->text, "The network is not available. Please try again.");
  EXPECT_EQ(Dialog()->title, "TIP");
}

TEST_F(LoginScreens, TheServerListShowsTheRowsAndTheRecommendedServerWhenItIsNotAmongThem) {
  // The recommended id 7 matches neither row, which is what brings up the layout with the separate
  // entry. Server 2 is selected although it is under maintenance, as its UpTime of 102 beats 101.
  Boot({Server(1), Server(2, 2)}, 7);
  auto* login = dynamic_cast<CLoginMainUI*>(Screen("CLoginMainUI"));
  Raise(EVTID::LOGIN_SERVER_OPEN);
  auto* list = dynamic_cast<CLoginServerUI*>(Screen("CLoginServerUI"));
  ASSERT_TRUE(list->IsShowing());
  EXPECT_FALSE(login->panel->gui->visible()) << "the login panel gives way";
  CLoginServerPrefab* panel = list->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->show_recommended());
  EXPECT_EQ(panel->gui->path(), "/gui/login_server.gui");
  EXPECT_EQ(Text("CLoginServerUI/CLoginServerPrefab/5"), "Servers");
  // The entry is named "S1" but the row reads "S 1", so the label is not the raw name.
  EXPECT_EQ(Text("CLoginServerUI/CLoginServerPrefab/2[0]/1"), "S 1");
  EXPECT_EQ(Text("CLoginServerUI/CLoginServerPrefab/2[1]/4"), "Knight2");
  // Level 4 is the id 2 plus 2, as Server() sets it.
  EXPECT_EQ(Text("CLoginServerUI/CLoginServerPrefab/2[1]/5"), "Lv. 4");
  EXPECT_EQ(ui_touch::Find("CLoginServerUI/CLoginServerPrefab/2[0]/2")->image, CLoginServerItemPrefab::kStateOpenImage);
  EXPECT_EQ(ui_touch::Find("CLoginServerUI/CLoginServerPrefab/2[1]/2")->image,
            CLoginServerItemPrefab::kStateMaintainImage);
  EXPECT_EQ(panel->GetScrollListItem(panel->GetScrollList(2), 0)->TypeName(), "CLoingServerItemPrefab");
  EXPECT_EQ(Text("CLoginServerUI/CLoginServerPrefab/9"), "New server");
  // Selecting another row or the recommended entry keeps the server of the greatest UpTime.
  ASSERT_EQ(g_login_client->GetSelectedServerId(), 2);
  EXPECT_TRUE(ui_touch::Touch("CLoginServerUI/CLoginServerPrefab/2[0]/6"));
  EXPECT_TRUE(ui_touch::Touch("CLoginServerUI/CLoginServerPrefab/6"));
  EXPECT_EQ(g_login_client->GetSelectedServerId(), 2);
  EXPECT_TRUE(list->IsShowing());

  // Back: the list closes and the login panel returns.
  EXPECT_TRUE(ui_touch::Touch("CLoginServerUI/CLoginServerPrefab/1"));
  EXPECT_FALSE(list->IsShowing());
  // Closing drops the panel, so the pointer taken above must not be used from here on; the checks
  // after the next opening ask the list for its panel again.
  EXPECT_EQ(list->panel(), nullptr);
  EXPECT_TRUE(login->panel->gui->visible());

  // With the recommended server among the rows, the layout without its entry.
  eng_.net_login().SetServers({Server(1), Server(2)}, 2);
  Raise(EVTID::LOGIN_SERVER_OPEN);
  // The recommended server 2 is now a row itself, so a separate entry would show it twice.
  EXPECT_FALSE(list->panel()->show_recommended());
  EXPECT_EQ(list->panel()->gui->path(), "/gui/login_server02.gui");
}

TEST_F(LoginScreens, AShortListShrinksThePanelAndRefreshesWithTheNewList) {
  // Three rows of 80 in a list of 380: 140 to spare.
  Boot({Server(1), Server(2), Server(3)}, 9);
  // The list has room for 380 and three rows take 3 * 80 = 240, so the panel has to give up 140.
  Raise(EVTID::LOGIN_SERVER_OPEN);
  auto* list = dynamic_cast<CLoginServerUI*>(Screen("CLoginServerUI"));
  CLoginServerPrefab* panel = list->panel();
  EXPECT_EQ(panel->GetScrollList(2)->height, 240);
  // Half of the 140 goes above the panel, which keeps the smaller panel centred.
  EXPECT_EQ(panel->GetPosition().second, 70);
  // Both images lose the full 140 in height, and the controls placed below the list move up by the
  // same amount, so the gaps between them stay as laid out.
  EXPECT_EQ(panel->GetImage(3)->height, 600 - 140);
  EXPECT_EQ(panel->GetImage(4)->height, 520 - 140);
  EXPECT_EQ(panel->GetControl(6)->y, 470 - 140);
  EXPECT_EQ(panel->GetControl(9)->y, 490 - 140);

  // A longer list arrives: the panel takes its layout's sizes again.
  eng_.net_login().SetServers({Server(1), Server(2), Server(3), Server(4), Server(5), Server(6)}, 9);
  // The refresh works on the open panel, so the pointer stays in use here. Six rows need 480, more
  // than the 380 available, so the list stops at its full height and nothing is shifted. The sizes
  // must be worked out from the layout and not from the shrunken values, or the panel would stay
  // small.
  Raise(EVTID::LOGIN_SERVER_REFRESH);
  EXPECT_EQ(panel->GetScrollListItemCount(panel->GetScrollList(2)), 6);
  EXPECT_EQ(panel->GetScrollList(2)->height, 380);
  EXPECT_EQ(panel->GetPosition().second, 0);
  EXPECT_EQ(panel->GetImage(3)->height, 600);
  EXPECT_EQ(panel->GetControl(6)->y, 470);
}

// The warning fed as the binding flow feeds it.
class OverwriteWarning : public LoginScreens {
 protected:
  void Open(std::vector<std::string>* ran, std::string server, std::string name, std::string level) {
    // The two callbacks are prepared before the event opens the screen. They keep a plain pointer
    // to ran, so the vector has to outlive any button press that may still run them.
    ui_warn_overwrite_account::Prepare([ran] { ran->push_back("confirm"); }, [ran] { ran->push_back("cancel"); });
    // Server, name and level travel as separate texts, so a comma inside a name cannot split it.
    Raise(EVTID::LOGIN_WARN_OVERWRITE_OPEN, engine::Args(0, server, name, level));
  }
  // A screen of another type makes the reference cast throw. The lookup result is dereferenced
  // unchecked, so the screen must exist.
  CWarnOverWritePrefab& Panel() {
    return *dynamic_cast<CWarnOverwriteAccountUI&>(*Screen("CWarnOverwriteAccountUI")).panel;
  }
  // The text of a label of the panel, found by its path.
  std::string Label(const engine::Control* label) {
    return Text("CWarnOverwriteAccountUI/CWarnOverWritePrefab/" + std::to_string(label->id));
  }
};

TEST_F(OverwriteWarning, ShowsBothAccountsEachFromItsOwnValues) {
  // Channel 17 supplies the store name in the messages. The account that would take over is
  // described by the selected server, so Server(1) gives S 1, Knight1 and level 1 + 2 = 3.
  Boot({Server(1)}, 1, 17);
  std::vector<std::string> ran;
  Open(&ran, "S 12", "Sir, Knight", "Lv. 7");
  auto* screen = Screen("CWarnOverwriteAccountUI");
  ASSERT_TRUE(screen && screen->IsShowing());
  EXPECT_EQ(Label(Panel().lbl_current_server), "Server: S 12");
  EXPECT_EQ(Label(Panel().lbl_current_name), "Name: Sir, Knight");
  EXPECT_EQ(Label(Panel().lbl_current_level), "Level: Lv. 7");
  EXPECT_EQ(Label(Panel().lbl_overwrite_server), "Server: S 1");
  EXPECT_EQ(Label(Panel().lbl_overwrite_name), "Name: Knight1");
  EXPECT_EQ(Label(Panel().lbl_overwrite_level), "Level: Lv. 3");
  EXPECT_EQ(Label(Panel().lb_msg1), "Your Google Play account is bound to another game account.");
  EXPECT_EQ(Label(Panel().lb_msg9), "Bind the device account to a new Google Play account first to keep it.");
  EXPECT_EQ(Label(Panel().lb_title), "Switch account");
  EXPECT_EQ(Label(Panel().lb_msg3), "The account on this device is not bound and will be replaced:");
  EXPECT_EQ(Label(Panel().lb_msg8), "It will be replaced by:");
  EXPECT_EQ(Label(Panel().lb_msg10), "Replace the account on this device?");
  // Compared with the dictionary's own text, so a changed wording of the common buttons does not
  // break the test.
  EXPECT_EQ(Text("CWarnOverwriteAccountUI/CWarnOverWritePrefab/1"), eng_.dictionary().Translate("common_ok"));
  EXPECT_EQ(Text("CWarnOverwriteAccountUI/CWarnOverWritePrefab/2"), eng_.dictionary().Translate("common_cancel"));
  auto* warn = dynamic_cast<CWarnOverwriteAccountUI*>(screen);
  EXPECT_TRUE(warn->panel->gui->modal());
  EXPECT_TRUE(warn->background->gui->modal());

  // OK closes the screen before the flow's confirm runs.
  EXPECT_TRUE(ui_touch::Touch("CWarnOverwriteAccountUI/CWarnOverWritePrefab/1"));
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_THAT(ran, ElementsAre("confirm"));
  // A confirm while hidden does nothing.
  Raise(EVTID::LOGIN_WARN_OVERWRITE_CONFIRM);
  EXPECT_THAT(ran, ElementsAre("confirm"));
}

TEST_F(OverwriteWarning, ASecondWarningFinishesTheFlowThatOpenedIt) {
  Boot({Server(1)}, 1);
  std::vector<std::string> first, second;
  Open(&first, "S 1", "Ann", "Lv. 2");
  EXPECT_TRUE(ui_touch::Touch("CWarnOverwriteAccountUI/CWarnOverWritePrefab/2"));
  // Opening again replaces the callbacks as well as the texts. The first flow has ended with its
  // cancel, so the OK below must reach only the second.
  Open(&second, "S 1", "Bob", "Lv. 9");
  EXPECT_EQ(Label(Panel().lbl_current_name), "Name: Bob");
  // The two spaces are where the store name would stand; on channel 0 it is empty.
  EXPECT_EQ(Label(Panel().lb_msg1), "Your  account is bound to another game account.") << "no store";
  EXPECT_TRUE(ui_touch::Touch("CWarnOverwriteAccountUI/CWarnOverWritePrefab/1"));
  EXPECT_THAT(first, ElementsAre("cancel"));
  EXPECT_THAT(second, ElementsAre("confirm"));
}

TEST_F(OverwriteWarning, WithoutASelectedServerItShowsWhatItHas) {
  Boot({}, 0);
  g_login_client->SelectServer(std::nullopt);
  std::vector<std::string> ran;
  Open(&ran, "", "", "");
  EXPECT_TRUE(Screen("CWarnOverwriteAccountUI")->IsShowing());
  // With no selected server the value is empty, but the caption in front of it stays.
  EXPECT_EQ(Label(Panel().lbl_overwrite_server), "Server: ");
  EXPECT_EQ(Label(Panel().lbl_current_name), "Name: ");
}

}  // namespace
