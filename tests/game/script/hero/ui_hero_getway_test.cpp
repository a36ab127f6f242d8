// The hero get-way screen driven as a player would: the general form by way kind with its
// button's rules, the campaign form, the gift-bag wait, and the activity-hero form's countdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_getway.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/game_wov.h"
#include "game/script/pve/pve_mgr.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/recharge_offers.h"

namespace {

using namespace game;
using namespace ::testing;

// Every time in these cases is an offset from this moment: the game clock starts here, and
// activities and countdowns get their ends as kNow plus seconds.
constexpr int64_t kNow = 1700000000;
// The trailing slash lets a control number be appended: under this form 2 is the way's button and
// picture, 3 the title and 5 the text that names the way.
constexpr const char* kOther = "Cui_hero_getwayUI/CHeroGetOtherPrefab/";
constexpr const char* kPve = "Cui_hero_getwayUI/CHeroGetPVEPrefab/";
constexpr const char* kGrade = "Cui_hero_getwayUI/CHeroGetGradePrefab/";

// Fixture that loads the game at kNow with small chest and bonus tables, then opens the screen by
// raising HEROGETWAY_OPEN. The first event value picks the form: a hero id gives the general form,
// -2 the campaign form and -1 the activity-hero form. Cases then touch controls by path and read
// back the events, tooltips or messages that the touch caused.
class HeroGetWayTest : public test_support::GameRoad {
 protected:
  HeroGetWayTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_heroes.xml", "/language/lang_common_messagebox.xml"});
    // Chests 75 and 4 of group 7 put those heroes on sale first; chests 1 and 2 hold groups 1 and 2.
    ASSERT_TRUE(wov_recharge_chest->LoadMessageBaseData(
        "recharge_chest.wov",
        "wov 1\nId:INT\tChest_Group:INT\tBonus:INT\n1\t1\t0\n2\t2\t0\n75\t7\t75\n4\t7\t4\nend\n"));
    // Rows 75 and 4 grant one hero each (type 3, with the hero id as subtype), which ties those
    // chests to heroes. Row 9999 names heroes 21, 75 and 5 with zero type and count; the
    // activity-hero form takes its rotation from it.
    ASSERT_TRUE(wov_bonus->LoadMessageBaseData(
        "bonusnew.wov",
        "wov 1\nId:INT\tBonus1_Type:INT\tBonus1_Subtype:INT\tBonus1_Count:INT\tBonus2_Type:INT\t"
        "Bonus2_Subtype:INT\tBonus2_Count:INT\tBonus3_Type:INT\tBonus3_Subtype:INT\tBonus3_Count:INT\n"
        "75\t3\t75\t1\t0\t0\t0\t0\t0\t0\n4\t3\t4\t1\t0\t0\t0\t0\t0\t0\n"
        "9999\t0\t21\t0\t0\t75\t0\t0\t5\t0\nend\n"));
    // Nobody is owned at the start, and level 5 is above the level 3 that the activity-hero way
    // asks for, so a case that needs a refusal lowers the level itself.
    test_support::OwnHeroes({});
    g_game_client->player_attribute->level = 5;
    Raise(EVTID::HERO_MAIN_OPEN);  // a stacked screen beneath, as the hero pages are
  }
  Cui_hero_getwayUI& Screen() {
    return *dynamic_cast<Cui_hero_getwayUI*>(CUIManage::Singleton().GetUIController(Cui_hero_getwayUI::kTypeName));
  }
  // A recharge activity of the player on that chest (999 has no row), running unless told otherwise.
  CRechargeActivity& Activity(int32_t id, int32_t chest = 1, int64_t remain = 600) {
    return test_support::Offer(id, chest, kNow - 10, kNow + remain);
  }
  // Closing first makes each opening start afresh, even when the screen is already showing. The
  // history is cleared last, so later counts hold what the tap raised and not the opening itself.
  void Way(int hero) {
    Raise(EVTID::HEROGETWAY_CLOSE);
    Raise(EVTID::HEROGETWAY_OPEN, hero);
    eng_.events().ClearHistory();
  }
  // The result tells whether the touch went through; the cases assert it so that a missing button
  // can't pass for a button that did nothing.
  bool TapWay() { return ui_touch::Touch(std::string(kOther) + "2"); }
};

TEST_F(HeroGetWayTest, TheGeneralFormNamesTheWayByItsKind) {
  struct Case {
    const char* name;
    int hero;
    bool first_recharge;
    const char* body;
    const char* image;
  } cases[] = {
      {"campaign", 1, false, "in a campaign mission", "/image/gui_2/zjm_huodongtubiao6_1.png"},
      {"VIP", 2, false, "with a VIP level", "/image/gui_2/zjm_huodongtubiao4_1.png"},
      {"first recharge over: its fallback", 3, false, "with a VIP level", "/image/gui_2/zjm_huodongtubiao4_1.png"},
      {"first recharge running", 3, true, "with the first recharge", "/image/gui_2/zjm_huodongtubiao5_1.png"},
      {"gift bag", 4, false, "in a gift bag of a recharge activity", "/image/gui_2/zjm_huodongtubiao3_1.png"},
      {"activity hero", 75, false, "in the activity hero rotation", "/image/gui_2/zjm_huodongtubiao2_1.png"},
  };
  for (const Case& c : cases) {
    // Activity 1000 from one case must not leak into the next, or the way shown for a hero would
    // depend on the order of the table.
    g_game_client->mgr_recharge_activity->recharge_activity_list.clear();
    if (c.first_recharge) Activity(1000);
    Way(c.hero);
    ASSERT_TRUE(Screen().IsShowing()) << c.name;
    // The general form is shared by all these kinds, so the same prefab must be current each time
    // and only its text and picture differ.
    EXPECT_EQ(Screen().ui_main, Screen().ui_way_Another) << c.name;
    EXPECT_EQ(At(std::string(kOther) + "3")->text, "How to get this hero") << c.name;
    EXPECT_EQ(At(std::string(kOther) + "5")->text, c.body) << c.name;
    EXPECT_EQ(At(std::string(kOther) + "2")->image, c.image) << c.name;
  }
}

TEST_F(HeroGetWayTest, AVipWayAsksForTheLevelOrOpensItsPage) {
  g_game_client->player_attribute->vip_level = 4;
  Way(2);
  ASSERT_TRUE(TapWay());
  EXPECT_THAT(Tooltips(), ElementsAre("Reach VIP 5 to get this hero"));
  EXPECT_EQ(RaisedCount(EVTID::PURCHASE_OPEN), 0);
  // The level is raised while the screen stays open and the button is tapped again without a new
  // opening, so the rule has to be evaluated at the tap and not when the form was filled.
  g_game_client->player_attribute->vip_level = 5;
  ASSERT_TRUE(TapWay());
  // The second value is the VIP level the hero asks for, so the purchase screen is told which
  // level to show.
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ElementsAre("1 5"));
  EXPECT_FALSE(Screen().IsShowing()) << "the screen stack closes";
}

TEST_F(HeroGetWayTest, AFirstRechargeWayOpensItsActivityWhileItRunsAndItsFallbackAfter) {
  CRechargeActivity& first = Activity(1000);
  Way(3);
  ASSERT_TRUE(TapWay());
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_OPEN), 1);
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_ON_SELECT_CHANGED), ElementsAre("1000"));
  // Opened again while the activity still runs, so the form holds the first-recharge way when the
  // end is moved under it. This also clears the history, which makes the count of 0 below belong
  // to the second tap.
  Way(3);
  // The clock still stands at kNow, so this is the boundary: an end equal to the current second
  // already counts as over.
  first.end_time = kNow;  // over
  ASSERT_TRUE(TapWay());
  EXPECT_EQ(At(std::string(kOther) + "5")->text, "with a VIP level") << "filled again with the fallback";
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_OPEN), 0);
}

TEST_F(HeroGetWayTest, ACampaignWayLeadsToTheMissionWhenItIsUnlocked) {
  Way(1);
  ASSERT_TRUE(TapWay());
  // The tap doesn't switch the form directly but raises the open event again with -2, the hero and
  // the pair 1:105, whose last number becomes the mission in _path.
  EXPECT_THAT(RaisedLines(EVTID::HEROGETWAY_OPEN), ElementsAre("-2 1 1:105"));
  EXPECT_EQ(Screen().ui_main, Screen().ui_way_PVE);
  EXPECT_EQ(Screen().ui_way_PVE->_path, 105);
  EXPECT_EQ(At(std::string(kPve) + "4")->text, "Win this mission to get the hero:");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kPve) + "2"));
  EXPECT_THAT(Tooltips(), ElementsAre("This mission is locked")) << "a mission the campaign does not know";
  CPveMgr& campaign = *g_game_client->mgr_pve;
  // An empty enter-game reply is enough to build the campaign's missions. Mission 105 then exists
  // but is still locked, which is a different state from the unknown mission tapped above.
  campaign.InitFromGameMessage(CProtoLogic2ClientPickRoleEnterGameResp{});
  ASSERT_NE(campaign.GetMission(105), nullptr);
  ASSERT_TRUE(ui_touch::Touch(std::string(kPve) + "2"));
  // The history was not cleared between the two taps, so two tooltips mean one from the unknown
  // mission and one from the locked one.
  EXPECT_EQ(Tooltips().size(), 2u) << "locked";
  // Passing 104 is what unlocks 105, the mission after it.
  campaign.MissionPassed(104);
  // This opening leaves out the 1:105 pair, yet the form still has to arrive at mission 105, as
  // the label and picture below show.
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-2, "1"));
  EXPECT_EQ(At(std::string(kPve) + "5")->text, "1-5");
  EXPECT_EQ(At(std::string(kPve) + "6")->image, "/image/pve/105.png");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kPve) + "2"));
  EXPECT_THAT(RaisedLines(EVTID::PVE_MAIN_OPEN), ElementsAre("105"));
  // The mission window gets its id and a screen position: half of the width left after 352, and
  // half the height. A screen 1280 wide would give 464 as the first of the two.
  EXPECT_THAT(RaisedLines(EVTID::PVE_MISSION_OPEN),
              ElementsAre("105 " + std::to_string((eng_.device().screen_width - 352) / 2) + " " +
                          std::to_string(eng_.device().screen_height / 2)));
}

TEST_F(HeroGetWayTest, AGiftBagOpensItsActivityOrTellsWhenTheHerosBagComes) {
  // Activity 1003 rotates 21, 75, 4, 5, an hour each.
  Way(5);
  ASSERT_TRUE(TapWay());
  EXPECT_THAT(Tooltips(), ElementsAre("Wait for the next activity")) << "the player has no such activity";
  struct Case {
    const char* name;
    int hero;
    // This is passed as the chest id. It works as a hero id because chests 75 and 4 have bonus
    // rows granting the heroes of the same numbers.
    int64_t on_sale;
    std::vector<int32_t> owned;
    const char* wait;
  } cases[] = {
      {"asked 4th, on sale 2nd: one step", 5, 75, {}, "This hero's gift bag comes in 01:10:00"},
      {"asked 1st, on sale 3rd: wraps round", 21, 4, {}, "This hero's gift bag comes in 01:10:00"},
      {"the hero on sale is owned: counted from the start", 5, 75, {75}, "This hero's gift bag comes in 02:10:00"},
  };
  for (const Case& c : cases) {
    test_support::OwnHeroes({});
    // Heroes owned in an earlier case would change which one counts as on sale, so the owned map
    // is emptied before this case's own heroes are added.
    g_game_client->mgr_hero_info->arr_hero_have_got.clear();
    for (int32_t id : c.owned) test_support::OwnHeroes({id});
    Activity(1003, static_cast<int32_t>(c.on_sale), 600);
    Way(c.hero);
    ASSERT_TRUE(TapWay()) << c.name;
    EXPECT_THAT(Tooltips(), ElementsAre(c.wait)) << c.name;
  }
  // With chest 2 on offer the tap leads to the activity itself instead of a waiting time.
  Activity(1003, 2);
  Way(5);
  ASSERT_TRUE(TapWay());
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_OPEN), 1) << "its bag is on sale now";
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_ON_SELECT_CHANGED), ElementsAre("1003"));
  // The time window is still valid here; only the chest id has no row. The activity must then be
  // treated as absent, with no countdown.
  Activity(1003, 999);
  Way(5);
  ASSERT_TRUE(TapWay());
  EXPECT_THAT(Tooltips(), ElementsAre("Wait for the next activity")) << "no chest row: not running";
}

TEST_F(HeroGetWayTest, TheActivityHeroWayNeedsTheLevelThenAsksTheServer) {
  g_game_client->player_attribute->level = 2;  // parameter 5031 asks for 3
  Way(75);
  // Anything sent while the form opened is dropped, so the lists below hold only what the taps
  // send.
  eng_.net().ClearCalls();
  ASSERT_TRUE(TapWay());
  EXPECT_THAT(Tooltips(), ElementsAre("Activity heroes open at level 3"));
  EXPECT_THAT(Sent(), IsEmpty());
  g_game_client->player_attribute->level = 3;
  ASSERT_TRUE(TapWay());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_GET_ACTIVITY_HERO)));
}

TEST_F(HeroGetWayTest, TheActivityHeroFormListsTheRotationOnceAndClosesAtTheEnd) {
  // 3661 seconds is one hour, one minute and one second, so each field of the countdown is
  // non-zero and a wrong split would show.
  const std::string end = std::to_string(kNow + 3661);
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-1, "75", end));
  // The repeated opening checks that the list is rebuilt and not appended to; otherwise each hero
  // would be listed twice.
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-1, "75", end));
  ASSERT_TRUE(Screen().IsShowing());
  auto& form = *Screen().ui_way_Grade;
  EXPECT_EQ(Screen().ui_main, &form);
  std::vector<int64_t> listed;
  for (int i = 0; i < form.GetScrollListItemCount(form.scl_list); ++i)
    listed.push_back(dynamic_cast<CHeroInGradePrefab*>(form.GetScrollListItem(form.scl_list, i))->hero_id);
  // The rotation row holds 21, 75 and 5. The hero being shown, 75, is left out, and the text below
  // counts the two that remain.
  EXPECT_THAT(listed, ElementsAre(21, 5)) << "row 9999 without the hero shown";
  EXPECT_EQ(At(std::string(kGrade) + "6")->text, "2 more heroes take turns in the rotation");
  EXPECT_EQ(At(std::string(kGrade) + "8")->text, "01:01:01");
  EXPECT_FALSE(At(std::string(kGrade) + "3")->visible) << "not owned";
  eng_.Advance(1);
  EXPECT_EQ(At(std::string(kGrade) + "8")->text, "01:01:00");

  // The end is kNow + 3661, and the clock jumps past it before the next tick. A check for exact
  // equality would miss that second and leave the form open.
  eng_.server_clock().Set(kNow + 3662);  // the end second was skipped
  eng_.Advance(1);
  EXPECT_FALSE(Screen().IsShowing()) << "closed at or after the end";

  // The form closed above, so it is opened again with a fresh end two hours after kNow to give the
  // row something to be touched in.
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-1, "75", std::to_string(kNow + 7200)));
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kGrade) + "CHeroInGradePrefab_21/3"));
  // The order matters because the screens stack: the hero window, then the groups page, then the
  // details on top.
  EXPECT_THAT(RaisedIds({EVTID::HERO_MAIN_OPEN, EVTID::HERO_GROUP_OPEN, EVTID::HERO_DETAILS_MAIN_OPEN}),
              ElementsAre(EVTID::HERO_MAIN_OPEN, EVTID::HERO_GROUP_OPEN, EVTID::HERO_DETAILS_MAIN_OPEN));
  EXPECT_THAT(RaisedLines(EVTID::HERO_DETAILS_MAIN_OPEN), ElementsAre("21 1"));
  EXPECT_FALSE(Screen().IsShowing());

  eng_.console().Clear();
  // The end time is the second text value; without it there is nothing to count down to, and the
  // form must not appear at all.
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-1, "75"));
  EXPECT_FALSE(Screen().IsShowing()) << "no end time: nothing opens";
}

}  // namespace
