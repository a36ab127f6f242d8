// The friends screen and the application screens driven as a player drives them: the buttons and
// badges, the build kinds that hide the social features, the timed application rows and their
// cancelling, and the level tip's way to the headquarters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/ui_friend_apply.h"
#include "game/script/friend/ui_friend_main.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1'700'000'000;
// Widget paths read controller, prefab, then element id. A list row adds its own segment, named by
// the row prefab and the role id, so kMain + "CFriendItemPrefab_2002/7" is element 7 of the row of
// role 2002.
const std::string kMain = "CFriendMainUI/CFriendMainPrefab/";
const std::string kApply = "CFriendApplyMainUI/CFriendApplyMainPrefab/";

// Plays the server with Push and Apply, which deliver friend and application notices as network
// messages, so the tests reach the lists through the same handlers as the game. The clock starts
// at kNow, and application times are given relative to it.
class FriendScreens : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_friend.xml", "/language/lang_main.xml"});
    // The badges answer once the entry has filled them.
    eng_.Call("entry", [] { g_game_client->mgr_corner->InitFromGameMessage({}); });
    g_game_client->player_attribute->role_id = "1001";
    // Loading raises events and makes network calls of its own. Both records are emptied last, so
    // that what a test later finds in them comes from its own steps.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CFriendMgr& Friends() { return *g_game_client->mgr_friend; }
  // Tag 1 puts the friend in the list and tag 0 takes it out again. A nonzero invitee sets the
  // field behind the row's element 7.
  void Push(int tag, const char* id, int invitee = 0) {
    CProtoS2CFriendNotify push;
    push.Tag = tag;
    push.FriendInfo.RoleId = id;
    push.FriendInfo.GameFriend = 1;
    push.FriendInfo.Invitees = invitee;
    Arrive(MSGID::S2C_FRIEND_NOTIFY, push);
  }
  // The time decides the place in the list, as newer applications come first, so tests with
  // several applicants give each a different one.
  void Apply(const char* id, uint32_t time) {
    CProtoS2CFriendApplyNotify push;
    push.Tag = 1;
    push.FriendApplyInfo.RoleId = id;
    push.FriendApplyInfo.Time = time;
    Arrive(MSGID::S2C_FRIEND_APPLY_NOTIFY, push);
  }
  static bool Showing(const char* name) { return CUIManage::Singleton().GetUIController(name)->IsShowing(); }
  // Reads the row list numbered 100 straight from the screen's prefab. A list that does not exist
  // counts as 0, so the helper also answers after the screen was hidden.
  int ApplyRows() {
    const auto* rows = static_cast<CFriendApplyMainUI*>(CUIManage::Singleton().GetUIController("CFriendApplyMainUI"))
                           ->ui_main->Rows(100);
    return rows ? static_cast<int>(rows->size()) : 0;
  }
};

TEST_F(FriendScreens, WithoutApplicationsTheButtonOnlyTellsAndRowsShowTheirMarks) {
  Push(1, "2001");
  Push(1, "2002", 1);
  Raise(EVTID::FRIEND_MAIN_OPEN);
  ASSERT_TRUE(Showing("CFriendMainUI"));
  EXPECT_EQ(At("CFriendMainUI/CVanoCommonBgPrefab/95")->text, "Friends");
  EXPECT_EQ(At(kMain + "10")->text, "Requests");
  EXPECT_TRUE(At(kMain + "CFriendItemPrefab_2002/7")->visible);
  EXPECT_FALSE(At(kMain + "CFriendItemPrefab_2001/7")->visible);
  // Only the friend notice has arrived, no role details, so the row has to be drawn from the id
  // alone and falls back to the offline look.
  EXPECT_TRUE(At(kMain + "CFriendItemPrefab_2001/2")->grey) << "not yet cached: offline";
  ASSERT_TRUE(Tap(kMain + "10"));
  EXPECT_THAT(Tooltips(), ElementsAre("No friend requests"));
  EXPECT_FALSE(Showing("CFriendApplyMainUI"));

  // A friend removed by push leaves at the update.
  Push(0, "2001");
  EXPECT_EQ(At(kMain + "CFriendItemPrefab_2001/3"), nullptr);
  // Emptied so that the size check below counts the menu opening of this tap alone. The raised
  // line ends with the role id, which shows that the menu was opened for the tapped row.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kMain + "CFriendItemPrefab_2002/8"));
  ASSERT_EQ(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN).size(), 1u);
  EXPECT_THAT(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN)[0], ::testing::EndsWith(" 2002"));
}

TEST_F(FriendScreens, BothListsShowDevelopmentThenPowerUnderTheirHeadings) {
  Push(1, "2001");
  Apply("2003", kNow);
  // The details of both roles arrive before either screen opens. One kind of reply thus serves the
  // friend 2001 and the applicant 2003, and the screens have the values at their first build.
  for (auto [id, dev, power] : {std::tuple{"2001", "5400", "18000"}, std::tuple{"2003", "800", "1500"}}) {
    CProtoS2CQuerryRoleListInfoResp role;
    role.RoleID = id;
    role.RoleName = "x";
    role.DevelopmentVal = dev;
    role.PowerVal = power;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, role);
  }
  Raise(EVTID::FRIEND_MAIN_OPEN);
  EXPECT_EQ(At(kMain + "40")->text, "Development");
  EXPECT_EQ(At(kMain + "41")->text, "Power");
  EXPECT_EQ(At(kMain + "CFriendItemPrefab_2001/4")->text, "5,400");
  EXPECT_EQ(At(kMain + "CFriendItemPrefab_2001/5")->text, "18,000");
  ASSERT_TRUE(Tap(kMain + "10"));
  // Application rows are built by a timer, not by the tap, so the row of 2003 can be looked up
  // only after this step. The friend rows above needed no such wait.
  eng_.Advance(0.1);
  EXPECT_EQ(At(kApply + "40")->text, "Development");
  EXPECT_EQ(At(kApply + "41")->text, "Power");
  EXPECT_EQ(At(kApply + "CFriendApplyItemPrefab_2003/4")->text, "800");
  EXPECT_EQ(At(kApply + "CFriendApplyItemPrefab_2003/5")->text, "1,500");
  // The headings stand over the columns of the rows.
  for (const std::string& list : {kMain, kApply}) {
    SCOPED_TRACE(list);
    const std::string row = list == kMain ? kMain + "CFriendItemPrefab_2001/" : kApply + "CFriendApplyItemPrefab_2003/";
    EXPECT_LT(At(list + "40")->x, At(list + "41")->x);
    EXPECT_LT(At(row + "4")->x, At(row + "5")->x);
  }
}

TEST_F(FriendScreens, AMainlandOrReviewBuildHidesTheSocialButtonsButKeepsTheApplicationBadge) {
  Apply("2003", kNow);
  // The flag changes while the screen is closed, and the close at the end of each pass makes the
  // next opening read it afresh. The ordinary build runs first, so the second pass also shows that
  // buttons once visible get hidden.
  for (bool mainland : {false, true}) {
    SCOPED_TRACE(mainland);
    eng_.device().mainland_build = mainland;
    Raise(EVTID::FRIEND_MAIN_OPEN);
    EXPECT_EQ(At(kMain + "20")->visible, !mainland);
    EXPECT_EQ(At(kMain + "30")->visible, !mainland);
    EXPECT_EQ(At(kMain + "31")->visible, !mainland);
    // Element 11 is the application badge. It must not depend on the build kind, so it is expected
    // in both passes, fed by the one application made before the loop.
    EXPECT_TRUE(At(kMain + "11")->visible);
    Raise(EVTID::FRIEND_MAIN_CLOSE);
  }
}

TEST_F(FriendScreens, ApplicationRowsArriveOneByOneAndARebuildOrHideCancelsThoseStillDue) {
  // The arrival order differs from the time order on purpose: 2004 is the newest at kNow - 10,
  // then 2005 at - 30, then 2003 at - 50. The first row built must therefore be 2004, though it
  // came second.
  Apply("2003", kNow - 50);
  Apply("2004", kNow - 10);
  Apply("2005", kNow - 30);
  Raise(EVTID::FRIEND_MAIN_OPEN);
  ASSERT_TRUE(Tap(kMain + "10"));
  ASSERT_TRUE(Showing("CFriendApplyMainUI"));
  EXPECT_EQ(At("CFriendApplyMainUI/CVanoCommonBgPrefab/95")->text, "Requests");
  EXPECT_EQ(ApplyRows(), 0);
  eng_.Advance(0.1);
  EXPECT_EQ(ApplyRows(), 1);
  EXPECT_NE(At(kApply + "CFriendApplyItemPrefab_2004/6"), nullptr) << "newest first";
  // A push rebuilds the list: the rows still due from the first build do not come on top.
  Apply("2006", kNow);
  // One of three rows stood when 2006 arrived, so two were still due. The rebuild owes four rows;
  // had the old timers survived, this second would have brought the count above four.
  eng_.Advance(1);
  EXPECT_EQ(ApplyRows(), 4);
  ASSERT_TRUE(Tap(kApply + "CFriendApplyItemPrefab_2005/7"));
  EXPECT_THAT(Sent(), ::testing::Contains(SendOf(MSGID::C2S_PROCESS_FRIEND_APPLY)));

  // Back: the badge goes though applications remain; the friends screen stays.
  Apply("2007", kNow);
  ASSERT_TRUE(Tap("CFriendApplyMainUI/CVanoCommonBgPrefab/93"));
  // The badge answers whether there is something unseen, not whether the list is empty: 2007 is
  // still waiting, yet leaving the screen clears it.
  EXPECT_FALSE(Friends().GetFriendApplyCorner());
  EXPECT_TRUE(Showing("CFriendMainUI"));
  // A full second is far more than the rows need, so a count of 0 means that their timers were
  // cancelled and not merely late.
  eng_.Advance(1);
  EXPECT_EQ(ApplyRows(), 0) << "hidden before its rows were due";

  // Close: both screens go.
  ASSERT_TRUE(Tap(kMain + "10"));
  ASSERT_TRUE(Tap("CFriendApplyMainUI/CVanoCommonBgPrefab/94"));
  EXPECT_FALSE(Showing("CFriendApplyMainUI"));
  EXPECT_FALSE(Showing("CFriendMainUI"));
}

TEST_F(FriendScreens, TheLevelTipLeadsToTheHeadquarters) {
  Raise(EVTID::FRIEND_APPLY_TIP_OPEN);
  ASSERT_TRUE(Showing("CApplyTipUI"));
  EXPECT_EQ(At("CApplyTipUI/CApplyTipPrefab/2")->text, "Upgrade your headquarters to send friend requests.");
  // Opening the tip raised events too. They are dropped here so that the single headquarters
  // opening can be put down to the tap on button 4.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CApplyTipUI/CApplyTipPrefab/4"));
  EXPECT_FALSE(Showing("CApplyTipUI"));
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_HEADQUARTER_OPEN), 1);
}

}  // namespace
