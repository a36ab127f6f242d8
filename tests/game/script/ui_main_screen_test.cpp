// The information panel and the map buttons over the world map and the city view: the values
// they show, the shutdown countdown, and the scene switch that takes one tap at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/ui_main_base_info.h"
#include "game/script/ui_main_right_up_fun.h"
#include "game/script/ui_main_right_down_fun.h"
#include "support/game_road.h"
#include "support/property_list.h"

namespace {

using namespace game;
using namespace ::testing;

// The second the server clock is set to before the player enters the game, and the one resource
// amounts are stamped with.
constexpr int64_t kNow = 1700000000;
// Paths run from the interface to the prefab to the control's number. Those ending in a slash need
// a number appended, while kSwitch already names a control.
constexpr const char* kPanel = "CMainBaseInfoUI/CMainBaseInfoPrefab/";
constexpr const char* kStop = "CMainBaseInfoUI/CMainStopServerTimeFunPrefab/";
constexpr const char* kSwitch = "CMainRightUpFunUI/CMainMapFunPrefab/1";
constexpr const char* kRes = "CMainRightUpFunUI/CMainResourcePrefab/";

class MainScreenTest : public test_support::GameRoad {
 protected:
  MainScreenTest() : GameRoad("UTC") {}
  // The order matters: the clock is set before EnterGame, so the entry already runs at kNow, and
  // the map list arrives only after it.
  void SetUp() override {
    BootToLogin();
    LoadGame();
    eng_.server_clock().Set(kNow);
    eng_.Call("entry", [] { g_game_client->EnterGame(); });
    eng_.Advance(0);
    MapListArrives();
  }
  // Sends a full attribute message, so each call sets all the fields below anew. Res1 is stamped
  // with the second the clock stands at.
  void Push(const std::string& gold, int32_t vip_active, const std::string& res1 = "0") {
    CProtoAttribute r;
    r.Name = "Knight";
    r.BindName = 1;
    r.Gold = gold;
    r.DiamondSys = "30";
    r.DiamondBuy = "70";
    r.VipLevel = 3;
    r.VipActive = vip_active;
    r.TiliVal = 40;
    r.Res1 = res1;
    r.Res1TimeOffset = static_cast<int32_t>(kNow);
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
  // For paths that exist only, since the lookup can return null. Tests that are unsure call
  // ui_touch::Lookup themselves.
  engine::Control& At(const std::string& path) { return *ui_touch::Lookup(path); }
  bool Showing(const char* name) { return CUIManage::Singleton().GetUIController(name)->IsShowing(); }
};

TEST_F(MainScreenTest, ThePanelShowsThePlayersValuesInGroupsOrShortForm) {
  ASSERT_TRUE(Showing(CMainBaseInfoUI::kTypeName));
  ASSERT_TRUE(Showing(CMainRightUpFunUI::kTypeName));
  struct Case {
    const char* gold;
    int32_t vip_active;
    const char* coins;
    bool vip_shown;
  } cases[] = {{"999999", 1, "999,999", true}, {"1000000", 0, "1M", false}};
  // 999999 is the largest amount written out in groups, and one coin more switches to the short
  // form. The VIP controls 102 and 103 follow vip_active together.
  for (const Case& c : cases) {
    Push(c.gold, c.vip_active);
    EXPECT_EQ(At(std::string(kPanel) + "403").text, c.coins) << c.gold;
    EXPECT_EQ(At(std::string(kPanel) + "102").visible, c.vip_shown) << c.gold;
    EXPECT_EQ(At(std::string(kPanel) + "103").visible, c.vip_shown) << c.gold;
  }
  EXPECT_EQ(At(std::string(kPanel) + "101").text, "Knight");
  // The last case hid this control, yet it still holds the level as its text.
  EXPECT_EQ(At(std::string(kPanel) + "102").text, "3");
  // Both kinds of diamonds are shown as one sum: 30 + 70.
  EXPECT_EQ(At(std::string(kPanel) + "503").text, "100");
  // Only the part before the slash comes from Push, so the maximum after it is not compared.
  EXPECT_EQ(At(std::string(kPanel) + "201").text.substr(0, 3), "40/");

  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kPanel) + "504"));
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ::testing::ElementsAre("0"));
}

TEST_F(MainScreenTest, TheShutdownPieceShowsUnderADayAwayAndHidesFromThere) {
  // Seconds from the tick to the shutdown, what the piece then shows, and how often the close
  // event is raised. 86399 s is the longest time shown; a full day or a time already past hides
  // the piece.
  struct Case {
    int64_t away;
    bool shown;
    const char* text;
    int closes;
  } cases[] = {{86399, true, "23:59:59", 0}, {86400, false, nullptr, 1}, {-1, false, nullptr, 1}};
  auto& panel = *dynamic_cast<CMainBaseInfoUI*>(CUIManage::Singleton().GetUIController(CMainBaseInfoUI::kTypeName));
  for (const Case& c : cases) {
    // The next tick comes at the next whole second of the server clock.
    const int64_t tick = eng_.server_clock().Now() + 1;
    // Counted from the coming tick and not from now, so exactly `away` seconds are left when the
    // panel works out its text.
    g_game_client->mgr_shutdown->CloseTime = std::to_string(tick + c.away);
    eng_.events().ClearHistory();
    eng_.Advance(1.0);
    ASSERT_EQ(eng_.server_clock().Now(), tick);
    EXPECT_EQ(panel.stop_server_fun->GetVisible(), c.shown) << c.away;
    if (c.text) {
      EXPECT_EQ(At(std::string(kStop) + "2").text, c.text) << c.away;
    }
    // The last case starts with the piece already hidden by the one before, and the event is still
    // raised once.
    EXPECT_EQ(RaisedCount(EVTID::STOP_SERVER_MAIN_CLOSE), c.closes) << c.away;
  }
}

// Each resource of the bar takes its own amount and its own storage.
TEST_F(MainScreenTest, TheBarShowsEachResourceAgainstItsOwnStorage) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.GetPlayerPropertiesWOV();
  player.GetPlayerPropertiesDisplayWOV();
  // Gives the storages of the three resources: 2000, 5000 and 8000.
  Arrive(MSGID::S2C_SYN_PLAYER_PROPERTIES_INFO, test_support::PropertyList({{1112, 2000}, {1122, 5000}, {1132, 8000}}));
  CProtoAttribute r;
  r.Res1 = "1500", r.Res2 = "1000", r.Res3 = "2000";
  r.Res1TimeOffset = r.Res2TimeOffset = r.Res3TimeOffset = static_cast<int32_t>(kNow);
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  // The fills are 1500/2000, 1000/5000 and 2000/8000. They differ on purpose: resource 2 set
  // against the storage of resource 1 would read 0.5 and not 0.2.
  struct Case {
    int label, bar;
    const char* text;
    double fill;
  } cases[] = {{11, 12, "1.5K", 0.75}, {21, 22, "1K", 0.2}, {31, 32, "2K", 0.25}};
  for (const Case& c : cases) {
    EXPECT_EQ(At(std::string(kRes) + std::to_string(c.label)).text, c.text) << c.label;
    EXPECT_DOUBLE_EQ(At(std::string(kRes) + std::to_string(c.bar)).progress, c.fill) << c.bar;
  }
}

TEST_F(MainScreenTest, TheSceneSwitchTakesOneTapAtATimeAndTheBarShowsResources) {
  // The resource bar shortens from 1000 on, far earlier than the coins: 1500 reads 1.5K, while 999
  // is written out.
  Push("0", 0, "1500");
  EXPECT_EQ(At(std::string(kRes) + "11").text, "1.5K");
  Push("0", 0, "999");
  EXPECT_EQ(At(std::string(kRes) + "11").text, "999");

  // The button shows where a tap leads: the base while on the world map, and the map once in the
  // city view.
  EXPECT_EQ(At(kSwitch).image, "/image/gui_2/button_0_jidi.png");
  ASSERT_TRUE(ui_touch::Touch(kSwitch));
  // Disabled by the tap itself, before any time passes, so a second tap cannot start another
  // switch.
  EXPECT_FALSE(At(kSwitch).enabled);
  EXPECT_FALSE(ui_touch::Touch(kSwitch)) << "the second tap lands on a disabled button";
  eng_.Advance(0.5);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(EGameState::MainBase));
  EXPECT_TRUE(Showing(CMainRightUpFunUI::kTypeName)) << "moving to the city view leaves it open";
  EXPECT_EQ(At(kSwitch).image, "/image/gui_2/button_0_map.png");
  // The scene has changed by now but the lock still holds. It ends later, somewhere between 0.5
  // and 1.6 s after the tap.
  EXPECT_FALSE(At(kSwitch).enabled);
  eng_.Advance(1.1);
  EXPECT_TRUE(At(kSwitch).enabled);
}

}  // namespace

namespace {

// Row buttons are addressed by their unique name: "task/0" takes the tap and "task/1" holds the
// label. "10" is the toggle of the upper row.
constexpr const char* kBar = "CMainRightDownFunUI/CMainDownFunPrefab/";

// Inherits the whole entry into the game, so the bar is already up when a test begins.
class BottomBarTest : public MainScreenTest {
 protected:
  CMainDownFunPrefab& Bar() {
    return *dynamic_cast<CMainRightDownFunUI*>(CUIManage::Singleton().GetUIController(CMainRightDownFunUI::kTypeName))
                ->main_down;
  }
  // Reads the names from the widgets in the list, in the order shown, so it tests what SclShow
  // built.
  std::vector<std::string> Row(engine::Control* list) {
    std::vector<std::string> out;
    for (int i = 0; i < Bar().GetScrollListItemCount(list); ++i)
      out.push_back(dynamic_cast<CMainScrollItemPrefab*>(Bar().GetScrollListItem(list, i))->entry.gui_unique_name);
    return out;
  }
};

TEST_F(BottomBarTest, TheTutorialsReleasedButtonsRestrictTheRowsOnlyWhileTutorialsAreOn) {
  ASSERT_TRUE(Showing(CMainRightDownFunUI::kTypeName));
  EXPECT_THAT(Row(Bar().scl_down), ElementsAre("alliance", "main_mail", "hero", "task"));
  // The rank button waits for the command post's level of parameter row 5032 (5).
  EXPECT_THAT(Row(Bar().scl_up), ElementsAre("settings", "main_friend", "backpack"));
  // Releases a single button. With tutorials on, that leaves one button below and none above; with
  // them off, the released list has no effect.
  Bar().AddGuideShowButton("task");
  struct Case {
    bool tutorials;
    std::vector<std::string> down;
    size_t up;
  } cases[] = {{true, {"task"}, 0}, {false, {"alliance", "main_mail", "hero", "task"}, 3}};
  for (const Case& c : cases) {
    g_guide_enable = c.tutorials;
    // Builds the rows again under the flag just set; the widgets are read after it.
    Bar().SclShow();
    EXPECT_EQ(Row(Bar().scl_down), c.down) << c.tutorials;
    EXPECT_EQ(Row(Bar().scl_up).size(), c.up) << c.tutorials;
  }
  // Lifts the restriction, so the other buttons return even with tutorials on, save for those with
  // a condition of their own.
  Bar().RemoveAllGuideHide();
  g_guide_enable = true;
  Bar().SclShow();
  // With tutorials on, the hero button waits for the main tutorial's last guide.
  EXPECT_THAT(Row(Bar().scl_down), ElementsAre("alliance", "main_mail", "task"));
  // The flag is a global and would otherwise stay on for whatever runs next.
  g_guide_enable = false;

  // The task button opens the task window.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kBar) + "task/0"));
  EXPECT_EQ(RaisedCount(EVTID::TASK_MAIN_OPEN), 1);
}

TEST_F(BottomBarTest, TheFriendsBadgeTakesTheFirstKindThatShowsAndTheToggleFoldsTheUpperRow) {
  struct Case {
    ECorner reward, apply, invitee, shown;
  } cases[] = {{ECorner::New, ECorner::RedPoint, ECorner::None, ECorner::New},
               {ECorner::None, ECorner::RedPoint, ECorner::New, ECorner::RedPoint},
               {ECorner::None, ECorner::None, ECorner::New, ECorner::New},
               {ECorner::None, ECorner::None, ECorner::None, ECorner::None}};
  // The position decides and not the kind of badge: in the second case a red point for an
  // application wins over a "new" for an invitee.
  for (const Case& c : cases) EXPECT_EQ(g_fnMainFriendCorner(c.reward, c.apply, c.invitee), c.shown);

  EXPECT_FALSE(Bar().scl_up->visible);
  ASSERT_TRUE(ui_touch::Touch(std::string(kBar) + "10"));
  EXPECT_TRUE(Bar().show_list);
  EXPECT_TRUE(Bar().scl_up->visible);
  EXPECT_EQ(Bar().btn_shrink->image, "/image/gui_2/button_0_guanbi.png");
  // A language change folds the bar in with the labels anew.
  CLanguageMgr::Get().AddFileByResource("/language/lang_main.xml");
  eng_.Call("lang", [] { engine::Engine::Get().events().Raise(EVTID::GAME_LANGUAGE_CHANGED); });
  EXPECT_FALSE(Bar().show_list);
  // Hidden at once, unlike a fold by the toggle, which leaves the row visible until its curve
  // ends.
  EXPECT_FALSE(Bar().scl_up->visible);
  EXPECT_EQ(ui_touch::Lookup(std::string(kBar) + "task/1")->text, "Tasks");
  EXPECT_FALSE(Bar().btn_assist->visible) << "no help request from others";
}

TEST_F(BottomBarTest, TheUpperRowPlaysItsFoldCurvesWithinItsClipRectangle) {
  engine::Control& up = *Bar().scl_up;
  // The curves are held as indices, and a negative one would mean there is none to play.
  ASSERT_GE(Bar().fold_out_curve, 0);
  ASSERT_GE(Bar().fold_in_curve, 0);
  EXPECT_TRUE(up.list()->clipping());
  ASSERT_TRUE(up.list()->clip_rect());
  EXPECT_EQ(up.list()->clip_rect()->width, 636);
  EXPECT_EQ(up.list()->clip_rect()->height, 120);
  EXPECT_FALSE(Bar().scl_down->list()->clipping());
  EXPECT_TRUE(up.touch_through && Bar().scl_down->touch_through && Bar().scl_top->touch_through);

  ASSERT_TRUE(ui_touch::Touch(std::string(kBar) + "10"));  // out
  EXPECT_TRUE(up.visible);
  EXPECT_EQ(up.playing_curve(), Bar().fold_out_curve);
  // No time passes between the two taps, so the fold-in takes over while the fold-out is still
  // playing.
  ASSERT_TRUE(ui_touch::Touch(std::string(kBar) + "10"));  // in: left to its curve
  EXPECT_EQ(up.playing_curve(), Bar().fold_in_curve);
  EXPECT_TRUE(up.visible) << "still folding";
  EXPECT_FALSE(Bar().scl_top->visible);
  eng_.Advance(0.5);
  EXPECT_FALSE(up.visible) << "folded away when its curve ends";

  // A row item pushed out of the clip rectangle reports itself hidden, to the list and to touches.
  ASSERT_TRUE(ui_touch::Touch(std::string(kBar) + "10"));
  // Lets the fold-out finish, so that the position set by hand below is not mixed with a running
  // curve.
  eng_.Advance(0.5);
  ASSERT_GT(up.list()->Count(), 0);
  engine::ListItem& first = *up.list()->Get(0);
  // Settings is the first button of the upper row, so this path lies inside the item held in
  // `first`.
  const std::string path = std::string(kBar) + "settings/0";
  ASSERT_NE(ui_touch::Lookup(path), nullptr);
  EXPECT_TRUE(ui_touch::Lookup(path)->IsShown());
  // The clip rectangle is 636 wide, so an item starting at 700 lies wholly outside it.
  first.SetPosition(700, 0);
  EXPECT_FALSE(ui_touch::Lookup(path)->IsShown());
  EXPECT_FALSE(ui_touch::Touch(path));
  // Back inside the rectangle the button counts as shown again: the state follows the position and
  // needs no other call.
  first.SetPosition(0, 0);
  EXPECT_TRUE(ui_touch::Lookup(path)->IsShown());
}

}  // namespace
