// The building upgrade screen over the sample tables: which screen an event opens, the requirement
// list's rows, the buttons' looks by the upgrade's state, and what each tap sends or opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_upgrade.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// One screen class serves several registered screens that differ by name: three for the main
// buildings and six for the resource slots. The helpers build those names from a common prefix and
// a key, so the keys here must match the registered names.
class BuildingUpgradeUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    // Large holdings are the default so that tests about other rules do not run into a shortage.
    // Tests about resources or diamonds set their own amounts before the tap.
    Holds(1000000, 1000000);
  }
  // The result is null when no screen has this name or it is of another type. The callers
  // dereference it directly, so a wrong name crashes the test instead of failing a check.
  static CBuildingComUpgradeUI* Screen(const std::string& name) {
    return dynamic_cast<CBuildingComUpgradeUI*>(CUIManage::Singleton().GetUIController(name));
  }
  void Open(int32_t kind, int32_t slot) { Raise(EVTID::BUILDING_UPGRADE_OPEN, engine::Args(kind, std::to_string(slot))); }
  // The keys are collected in a fixed order, main buildings first and then the slots, so the
  // result can be compared as a list. A screen that is open by mistake shows up as an extra entry.
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const char* key : {"CommandPost", "TechCenter", "Army"})
      if (Screen(std::string(kMainBuildingComUpgradeUI) + key)->IsShowing()) out.push_back(key);
    for (const char* key : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"})
      if (Screen(std::string(kResBuildingComUpgradeUI) + key)->IsShowing()) out.push_back(key);
    return out;
  }
  // Caption rows give their text and other rows give their prefab name. For the cost rows that
  // name ends in a number, which is how the three of them are told apart.
  static std::vector<std::string> Rows(CBuildingComUpgradePrefab& panel) {
    std::vector<std::string> out;
    for (int i = 0; i < panel.GetScrollListItemCount(panel.scl_list); ++i) {
      CPrefabGui* row = panel.GetScrollListItem(panel.scl_list, i);
      if (auto* caption = dynamic_cast<CBuildingContentDescPrefab*>(row)) out.push_back(caption->desc);
      else out.push_back(row->GetName());
    }
    return out;
  }
  CBuildingComUpgradePrefab& Barracks() { return *Screen(std::string(kMainBuildingComUpgradeUI) + "Army")->building_upgrade_main; }
};

TEST_F(BuildingUpgradeUiTest, TheOpenEventOpensTheScreenOfItsKindOrSlot) {
  City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1), BuildingRec(3201, 0, 4)});
  // Main buildings are found by kind, with slot 0, and resource buildings by slot: 31 in slot 1
  // opens "First" and 32 in slot 4 opens "Fourth". Slots 2 and 3 are empty in this city, so the
  // screen's name follows the slot number and not the count of buildings.
  struct Case {
    int32_t kind, slot;
    std::vector<std::string> shown;
  } cases[] = {{22, 0, {"Army"}}, {11, 0, {"CommandPost"}}, {31, 1, {"First"}}, {32, 4, {"Fourth"}}};
  for (const Case& c : cases) {
    CloseAll();
    Open(c.kind, c.slot);
    EXPECT_EQ(Shown(), c.shown) << c.kind << " " << c.slot;
  }
  // The resource screen shows slot 4's building whatever kind the event names.
  EXPECT_EQ(Screen(std::string(kResBuildingComUpgradeUI) + "Fourth")->building_upgrade_main->building_info->GetLevelId(), 3201);
}

TEST_F(BuildingUpgradeUiTest, TheRequirementListShowsNeedsTheBuildingUnderUpgradeAndCosts) {
  const std::string need = "CBuildingNeedBuildingPrefab", line = "CBuildingComLinePrefab",
                    up = "CBuildingExpediteBuildingPrefab";
  // expedite_index is the zero-based place of the row for the upgrade in progress. Counting
  // "Requires" as 0, the need as 1 and the line as 2 puts it at 3. Without another upgrade there
  // is neither such a row nor an index, nor the second line.
  struct Case {
    const char* name;
    game::msgproto::List<CProtoBuildingData> city;
    std::vector<std::string> rows;
    std::optional<int> expedite_index;
  } cases[] = {
      {"needs only",
       {BuildingRec(1105), BuildingRec(2203)},
       {"Requires", need, line, "Costs", "CBuildingNeedMsgItemPrefab1", "CBuildingNeedMsgItemPrefab2",
        "CBuildingNeedMsgItemPrefab3"},
       std::nullopt},
      {"another building upgrading",
       {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, kNow + 500, 1)},
       {"Requires", need, line, up, line, "Costs", "CBuildingNeedMsgItemPrefab1", "CBuildingNeedMsgItemPrefab2",
        "CBuildingNeedMsgItemPrefab3"},
       3},
  };
  for (const Case& c : cases) {
    CProtoBuildingList list;
    list.BuildingData = c.city;
    Buildings().InitFromGameMessage(list);
    CloseAll();
    Open(22, 0);
    EXPECT_THAT(Rows(Barracks()), ElementsAreArray(c.rows)) << c.name;
    EXPECT_EQ(Barracks().cur_expedite_building_idx, c.expedite_index) << c.name;
  }
  // The other upgrade ends: its row goes within a second.
  eng_.server_clock().Set(kNow + 501);
  eng_.Advance(1.1);
  EXPECT_THAT(Rows(Barracks()), ElementsAre("Requires", need, line, "Costs", "CBuildingNeedMsgItemPrefab1",
                                            "CBuildingNeedMsgItemPrefab2", "CBuildingNeedMsgItemPrefab3"));
  // The index must be dropped together with the row, otherwise it would point at the "Costs"
  // caption that has moved up to place 3.
  EXPECT_EQ(Barracks().cur_expedite_building_idx, std::nullopt);
}

TEST_F(BuildingUpgradeUiTest, TheButtonsFollowTheUpgradesState) {
  // A finish time equal to the current time already counts as over, so the caption returns to
  // upgrade, but the building is not yet idle: no price shows and the second button has a text of
  // its own. A null now_text stands for an empty button text in the idle case and is not looked at
  // while the upgrade runs.
  struct Case {
    const char* name;
    int64_t finish;
    const char* caption;
    bool now_visible;
    const char* now_text;
    bool price_shown;
  } cases[] = {
      {"idle, priced", 0, "building_upgrade", true, nullptr, true},
      {"running", kNow + 5000, "building_expedite", false, nullptr, false},
      {"countdown run out", kNow, "building_upgrade", true, "tech_upgrade_vip", false},
  };
  for (const Case& c : cases) {
    City({BuildingRec(1105), BuildingRec(2203, static_cast<uint32_t>(c.finish))});
    CloseAll();
    Open(22, 0);
    CBuildingComUpgradePrefab& p = Barracks();
    EXPECT_EQ(p.lb_upgrade->text, g_fnStringFormat(c.caption)) << c.name;
    EXPECT_EQ(p.btn_upgrade_now->visible, c.now_visible) << c.name;
    if (c.now_visible) {
      EXPECT_EQ(p.btn_upgrade_now->text, c.now_text ? g_fnStringFormat(c.now_text) : "") << c.name;
    }
    EXPECT_EQ(p.lb_jewel_num->visible, c.price_shown) << c.name;
    if (c.price_shown) {
      // The price is dereferenced without a check, so a case that sets price_shown needs a next
      // level with a price. Level 3 of the barracks has one.
      EXPECT_EQ(p.lb_jewel_num->text, g_fnConvertUnitByDigit(*p.CBuildingComUpgradePrefab_GetJewelNum(), 6));
    }
    // The level shown is the current one, 3 from level id 2203, also while the upgrade to 4 is
    // running.
    EXPECT_EQ(p.lb_level->text, g_fnStringFormat("lang_common_level_short") + "3") << c.name;
    EXPECT_TRUE(p.lb_cur_effect->visible) << c.name;
    EXPECT_FALSE(p.lb_desc->visible) << c.name;
  }
}

TEST_F(BuildingUpgradeUiTest, TapsSendOnlyWhenTheQueueNeedsResourcesAndDiamondsAllow) {
  // The normal upgrade needs a free queue, the command post at a sufficient level (1105 meets the
  // need, 1103 does not) and enough resources. Upgrade now passes with a busy queue and with just
  // 10 of each resource, as long as the diamonds suffice, but an unmet building need stops it too.
  struct Case {
    const char* name;
    game::msgproto::List<CProtoBuildingData> city;
    int64_t resources, diamonds;
    bool now;  // the upgrade-now button instead of the upgrade button
    std::vector<std::string> sent;
    std::vector<std::string> tips;
    bool diamond_tip;
  } cases[] = {
      {"upgrade", {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, 0, 1)}, 1000000, 0, false, {SendOf(MSGID::C2S_BUILDING_UPGRADE)}, {}, false},
      {"queue busy", {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, kNow + 500, 1)}, 1000000, 0, false, {},
       {"building_build_has_full"}, false},
      {"need unmet", {BuildingRec(1103), BuildingRec(2203), BuildingRec(3103, 0, 1)}, 1000000, 0, false, {}, {"preconditions_not_fulfilled"}, false},
      {"short of resources", {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, 0, 1)}, 10, 0, false, {}, {"resource_not_enough"}, false},
      {"upgrade now, too few diamonds", {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, 0, 1)}, 10, 0, true, {}, {}, true},
      {"upgrade now", {BuildingRec(1105), BuildingRec(2203), BuildingRec(3103, kNow + 500, 1)}, 10, 100000000, true,
       {SendOf(MSGID::C2S_BUILDING_UPGRADE_IMMEDIATELY)}, {}, false},
      {"upgrade now, need unmet", {BuildingRec(1103), BuildingRec(2203), BuildingRec(3103, 0, 1)}, 10, 100000000, true, {},
       {"preconditions_not_fulfilled"}, false},
  };
  for (const Case& c : cases) {
    CProtoBuildingList list;
    list.BuildingData = c.city;
    Buildings().InitFromGameMessage(list);
    Holds(c.resources, c.diamonds);
    CloseAll();
    Open(22, 0);
    // Opening the screen raises an event itself, so history and calls are cleared between opening
    // and tapping.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Touch(c.now ? Barracks().btn_upgrade_now : Barracks().btn_upgrade);
    // Sent messages, tooltips and the diamond tip are compared in each case, so a refused tap must
    // give its one expected reaction and nothing else.
    EXPECT_EQ(Sent(), c.sent) << c.name;
    std::vector<std::string> tips;
    // The table holds language keys, which are turned into texts here because the tooltips carry
    // the finished text.
    for (const std::string& key : c.tips) tips.push_back(g_fnStringFormat(key));
    EXPECT_EQ(Tooltips(), tips) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::GET_DIAMOND_TIP_OPEN).size(), c.diamond_tip ? 1u : 0u) << c.name;
  }
}

// Upgrade now costs the diamonds the screen shows: exactly that many pay, one fewer opens the
// get-diamonds tip and sends nothing.
TEST_F(BuildingUpgradeUiTest, UpgradeNowIsPaidByExactlyThePriceShown) {
  // The failing amount comes first, and the successful purchase comes second. City, holdings and
  // screen are set up anew on each pass.
  for (const int64_t short_by : {int64_t{1}, int64_t{0}}) {
    SCOPED_TRACE("short by " + std::to_string(short_by));
    City({BuildingRec(1105), BuildingRec(2203)});
    // The price is read with 10 of each resource and no diamonds. The later call keeps the 10,
    // since another amount would change the shortfall and with it the price.
    Holds(10, 0);
    CloseAll();
    Open(22, 0);
    const std::optional<int64_t> price = Barracks().CBuildingComUpgradePrefab_GetJewelNum();
    ASSERT_TRUE(price.has_value());
    // With a price above 1, one diamond less is still a positive amount, so the failing pass tests
    // a near miss and not an empty purse.
    ASSERT_GT(*price, 1);
    EXPECT_EQ(Barracks().lb_jewel_num->text, g_fnConvertUnitByDigit(*price, 6));
    // The diamonds change while the screen is already open, so the tap has to compare the price
    // with the current amount and not with the one from opening.
    Holds(10, *price - short_by);
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Touch(Barracks().btn_upgrade_now);
    EXPECT_EQ(RaisedLines(EVTID::GET_DIAMOND_TIP_OPEN).size(), short_by ? 1u : 0u);
    EXPECT_EQ(Sent(), short_by ? std::vector<std::string>{} : std::vector<std::string>{SendOf(MSGID::C2S_BUILDING_UPGRADE_IMMEDIATELY)});
  }
}

// Barracks 2203 to 2204 costs 3200, 2560 and 1600: each resource is held against its own cost,
// and holding exactly the cost is enough.
TEST_F(BuildingUpgradeUiTest, EachResourceIsHeldAgainstItsOwnCost) {
  // short_by lists what is missing per resource and is 0 where there is a surplus. The last case
  // holds the same three amounts in another order: the total of 7360 would cover the costs, yet
  // resource 1 has 1600 against 3200 and is 1600 short, while the surplus of the other two does
  // not make up for it.
  struct Case {
    int64_t res1, res2, res3;
    std::vector<int64_t> short_by;
  } cases[] = {
      {3200, 2560, 1600, {0, 0, 0}},
      {3199, 2560, 1600, {1, 0, 0}},
      {3200, 2550, 1600, {0, 10, 0}},
      {3200, 2560, 1500, {0, 0, 100}},
      {1600, 3200, 2560, {1600, 0, 0}},
  };
  for (const Case& c : cases) {
    City({BuildingRec(1105), BuildingRec(2203)});
    CPlayerAttribute& p = *g_game_client->player_attribute;
    // The three amounts are set one by one because Holds() takes a single figure for the
    // resources.
    p.res_1 = c.res1, p.res_2 = c.res2, p.res_3 = c.res3;
    CloseAll();
    Open(22, 0);
    EXPECT_EQ(Barracks().CBuildingComUpgradePrefab_GetResNeed(), c.short_by) << c.res1 << " " << c.res2 << " " << c.res3;
    Clear();
    Touch(Barracks().btn_upgrade);
    const bool enough = c.short_by == std::vector<int64_t>{0, 0, 0};
    EXPECT_EQ(Sent().size(), enough ? 1u : 0u) << c.res1 << " " << c.res2 << " " << c.res3;
    EXPECT_EQ(Tooltips(), enough ? std::vector<std::string>{} : std::vector<std::string>{g_fnStringFormat("resource_not_enough")})
        << c.res1 << " " << c.res2 << " " << c.res3;
  }
}

TEST_F(BuildingUpgradeUiTest, PrerequisiteGoOpensThatBuildingOrSaysItIsNotBuilt) {
  // The command post's next level needs the research lab at 5 and a first resource building at 5.
  City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2201)});
  Open(11, 0);
  CBuildingComUpgradePrefab& p = *Screen(std::string(kMainBuildingComUpgradeUI) + "CommandPost")->building_upgrade_main;
  // The rows are gathered in list order, so index 0 is the research lab, built but at level 4, and
  // index 1 is the resource building, of which the city has none.
  std::vector<CBuildingNeedBuildingPrefab*> needs;
  for (int i = 0; i < p.GetScrollListItemCount(p.scl_list); ++i)
    if (auto* row = dynamic_cast<CBuildingNeedBuildingPrefab*>(p.GetScrollListItem(p.scl_list, i))) needs.push_back(row);
  // The count is asserted because both rows are reached by index below.
  ASSERT_EQ(needs.size(), 2u);
  for (CBuildingNeedBuildingPrefab* row : needs) {
    ASSERT_TRUE(row->unmet);
    ASSERT_TRUE(row->btn_go->visible);
  }
  // An unmet level shows in red.
  EXPECT_EQ(needs[0]->rlb_text->text, "/l:Research Lab Lv.5/c#FF#FF#00#00<");
  // The command post shows its description in place of the current effect, the reverse of what the
  // barracks screen shows.
  EXPECT_TRUE(p.lb_desc->visible);
  EXPECT_FALSE(p.lb_cur_effect->visible);
  eng_.events().ClearHistory();
  // The missing building is tapped first because that tap leaves the screen as it is. The tap on
  // the lab's row opens another screen, after which this one could not be used.
  Touch(needs[1]->btn_go);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("building_not_build")));
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_UPGRADE_OPEN), IsEmpty());
  // Without this the tooltip of the first tap would still be in the history and the check for no
  // tooltips below would fail.
  eng_.events().ClearHistory();
  Touch(needs[0]->btn_go);
  // 21 is the lab's kind, and the slot is 0 as for the other main buildings.
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_UPGRADE_OPEN), ElementsAre("21 0"));
  EXPECT_THAT(Tooltips(), IsEmpty());
  // The research lab's screen opens over this one.
  EXPECT_EQ(Shown(), std::vector<std::string>{"TechCenter"});
}

TEST_F(BuildingUpgradeUiTest, UpdatesOfAnotherSlotAreIgnoredAndTheMaximumLevelCloses) {
  City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1), BuildingRec(3102, 0, 2)});
  Open(31, 1);
  CBuildingComUpgradeUI* first = Screen(std::string(kResBuildingComUpgradeUI) + "First");
  ASSERT_TRUE(first->IsShowing());
  // Slot 2 goes from 3102 to 3103. It is of the same kind as the building on screen, so the slot
  // number is what keeps the update apart.
  CProtoBuildingData other = BuildingRec(3103, 0, 2);
  Arrive(MSGID::S2C_BUILDING_SYN, other);
  EXPECT_EQ(first->building_upgrade_main->building_info->GetLevel(), 3);
  EXPECT_TRUE(first->IsShowing());
  eng_.events().ClearHistory();
  // Level 30 in slot 1 is the maximum, so there is nothing left to upgrade: the player gets the
  // tooltip and the screen closes by itself.
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3130, 0, 1));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("building_lv_max")));
  EXPECT_FALSE(first->IsShowing());
}

}  // namespace
