// The headquarters screen over the sample tables: the economy list from the player's figures, the
// level-up effect and the maximum badge, which events open it, and what its closing takes along.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_addition_tip.h"
#include "game/script/building/ui_building_headquarter.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// Shows the headquarters over figures set directly on the player and checks its list, its upgrade
// display and the events it raises. SetUp has to load the display entries before SetDisplay() can
// change them, and the amounts themselves are plain fields of the player attribute. Rows() joins
// each row's parts into one string, so order, numbers and icons are compared together. The later
// tests follow control through events: what opens the screen, what its buttons raise and what its
// closing brings down.
constexpr int kHeadquarter = static_cast<int>(EMainBaseObjectType::Headquarter);

class BuildingHeadquarterUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml", "/language/lang_player_detail.xml"});
    g_game_client->player_attribute->GetPlayerPropertiesDisplayWOV();
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203)});
  }
  // This name hides the base class's Screen template, so both accessors have to qualify it with
  // BuildingScreens.
  static CBuildingHeadquarterMainUI& Screen() { return BuildingScreens::Screen<CBuildingHeadquarterMainUI>(); }
  static CUIBaseController& Tip() { return BuildingScreens::Screen<CBuildingAdditionTipUI>(); }
  CBuildingHeadquarterMainPrefab& Panel() { return *Screen().Headquarter; }
  // The entry must already be loaded, as at() throws for an unknown id.
  void SetDisplay(int id, double value) {
    g_game_client->player_attribute->arr_player_properties_display.at(id)->CalculateValue(value);
  }
  // Each row of the economy list: a title's text, or a value row's value, hourly text and icon.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 0; i < Panel().GetScrollListItemCount(Panel().scl_Headquarter); ++i) {
      CPrefabGui* row = Panel().GetScrollListItem(Panel().scl_Headquarter, i);
      if (auto* title = dynamic_cast<CBuildingHeadquarterMainCategoryPrefab*>(row))
        out.push_back(title->lb_title->text);
      else if (auto* value = dynamic_cast<CBuildingHeadquarterMainItemPrefab*>(row))
        out.push_back(value->lb_value->text + " " + value->lb_product->text + " " + value->img_icon->image);
    }
    return out;
  }
};

TEST_F(BuildingHeadquarterUiTest, TheEconomyListShowsEachAmountOverItsCapacityWithItsHourlyGain) {
  namespace d = ZPlayerPropertiesDisplay;
  CPlayerAttribute& p = *g_game_client->player_attribute;
  p.res_1 = 1234567;
  p.res_2 = 999;
  p.res_3 = 0;
  p.reserve = 800;
  // The increments are zero while the rows below show 45,000/h and 1,800/h, so the hourly text
  // must come from the display entries set next.
  p.res_1_inc = p.res_2_inc = p.res_3_inc = p.reserve_inc = 0;
  // Each resource takes two entries, its storage as the capacity and its production as the hourly
  // gain. For the military row, reserve is the capacity and recruit the gain.
  const std::pair<int, double> displays[] = {{d::actual_storage_1_production, 2000000}, {d::actual_resource_1_production, 45000},
                                             {d::actual_storage_2_production, 50000},  {d::actual_resource_2_production, 1800},
                                             {d::actual_storage_3_production, 0},      {d::actual_resource_3_production, 0},
                                             {d::reserve, 5000},                        {d::recruit, 60}};
  for (const auto& [id, value] : displays) SetDisplay(id, value);
  Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_EQ(Screen().ui_bg->lb_title->text, "Headquarters");
  // Millions are shortened and smaller numbers keep their separators: 1234567 becomes 1.23M and
  // 2000000 becomes 2M, but 45000 stays 45,000. The icon numbers run against the resources, so
  // resource 1 has icon 3 and resource 3 has icon 1.
  EXPECT_THAT(Rows(), ElementsAre("Resources", "1.23M/2M (45,000/h) /image/gui_2/zjm_icon_3.png",
                                  "999/50,000 (1,800/h) /image/gui_2/zjm_icon_2.png", "0/0 (0/h) /image/gui_2/zjm_icon_1.png",
                                  "Military", "800/5,000 (60/h) /image/gui_2/zjm_icon_6.png"));
  EXPECT_EQ(Panel().lb_building_level->text, "Lv.5");
  EXPECT_EQ(Panel().lb_building_desc->text, "The heart of your base; its level is your level.");
  EXPECT_EQ(Panel().btn_addition->text, "Bonuses");

  // The amounts follow the figures each second.
  p.res_3 = 70;
  SetDisplay(d::actual_storage_3_production, 100);
  // Just over a second passes and no event is raised, so the new amount can only come from the
  // screen's own timer. Row 3 is the third resource, as row 0 is the title.
  eng_.Advance(1.1);
  EXPECT_EQ(Rows()[3], "70/100 (0/h) /image/gui_2/zjm_icon_1.png");
}

TEST_F(BuildingHeadquarterUiTest, TheLevelUpEffectFiresOnlyForTheCommandPostAndTheTopLevelShowsTheBadge) {
  struct Case {
    const char* name;
    int32_t level_id;
    int kind;
    // Kind 11 is the command post. The effect follows the kind named in the update, while badge
    // and button follow the level of the command post itself: 1130 is level 30, the last one, so
    // the badge takes the place of the upgrade button.
    bool effect, badge, button;
  } cases[] = {{"command post gained", 1106, 11, true, false, true},
               {"barracks gained", 1105, 22, false, false, true},
               {"top level", 1130, 11, true, true, false}};
  for (const Case& c : cases) {
    CloseAll();
    // The city is set before the screen opens, so the update event finds the new level already in
    // place.
    City({BuildingRec(c.level_id), BuildingRec(2104), BuildingRec(2203)});
    Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
    // Both flags are reset after the opening, so a fired effect can only come from the update
    // raised next.
    Panel().par_level_up->visible = Panel().par_level_up->fired = false;
    Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(c.kind, "0", "1"));
    EXPECT_EQ(Panel().par_level_up->fired, c.effect) << c.name;
    EXPECT_EQ(Panel().img_building_max->visible, c.badge) << c.name;
    EXPECT_EQ(Panel().btn_building_up->visible, c.button) << c.name;
  }
}

TEST_F(BuildingHeadquarterUiTest, SelectingTheHeadquartersOpensItOnceAndOtherObjectsNot) {
  // The same event announces every selected object of the base, so the screen has to compare the
  // type and ignore the barracks.
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(static_cast<int>(EMainBaseObjectType::Barrack)));
  EXPECT_FALSE(Screen().IsShowing());
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(kHeadquarter));
  ASSERT_TRUE(Screen().IsShowing());
  // The history is cleared between the two selections, so that a close event would have to come
  // from the second one.
  eng_.events().ClearHistory();
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(kHeadquarter));
  EXPECT_TRUE(Screen().IsShowing());
  EXPECT_EQ(RaisedCount(EVTID::MAIN_BASE_BUILDING_CLOSE), 0) << "not hidden and shown again";
}

TEST_F(BuildingHeadquarterUiTest, ButtonsOpenTheUpgradeTheDetailsAndTheBonusTip) {
  struct Case {
    const char* name;
    // A pointer to member names the button without needing a panel. It is applied to the current
    // panel after the screen has been opened for the case.
    engine::Control* CBuildingHeadquarterMainPrefab::*button;
    int event;
    // The line holds the event's arguments: the upgrade gets kind 11 and slot 0, the details only
    // the kind, and the bonus tip a plain 0.
    const char* line;
  } cases[] = {{"upgrade", &CBuildingHeadquarterMainPrefab::btn_building_up, EVTID::BUILDING_UPGRADE_OPEN, "11 0"},
               {"details", &CBuildingHeadquarterMainPrefab::btn_building_info, EVTID::BUILDING_DETAILS_OPEN, "11"},
               {"bonuses", &CBuildingHeadquarterMainPrefab::btn_addition, EVTID::BUILDING_ADDITION_TIP_OPEN, "0"}};
  for (const Case& c : cases) {
    CloseAll();
    Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
    eng_.events().ClearHistory();
    ASSERT_TRUE(eng_.gui().Touch(*(Panel().*c.button))) << c.name;
    EXPECT_THAT(RaisedLines(c.event), ElementsAre(c.line)) << c.name;
  }
  // The bonus button is the last case and nothing closes the screens after it, so the tip being
  // shown proves that its event was handled as well as raised.
  EXPECT_TRUE(Tip().IsShowing());
}

TEST_F(BuildingHeadquarterUiTest, ClosingTakesTheDetailsAndTheBonusTipAlongAndStopsTheWorkSound) {
  // The end time 600 seconds ahead makes the command post's upgrade a running one, which the work
  // sound depends on.
  City({BuildingRec(1105, kNow + 600), BuildingRec(2104), BuildingRec(2203)});
  Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
  Raise(EVTID::BUILDING_ADDITION_TIP_OPEN);
  ASSERT_TRUE(Tip().IsShowing());
  // The sound has to be heard first, otherwise its absence after the closing would prove nothing.
  EXPECT_TRUE(eng_.audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel))
      << "opening over a running upgrade plays the work sound";
  // From here on the history holds only what the closing raises, which makes the exact count and
  // the single line below meaningful.
  eng_.events().ClearHistory();
  Raise(EVTID::BUILDING_HEADQUARTER_CLOSE);
  EXPECT_FALSE(Screen().IsShowing());
  EXPECT_FALSE(Tip().IsShowing());
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_DETAILS_CLOSE), 1) << "the tip goes with the closing screen's sub-screens";
  // The closing names the headquarters by its object type, the same number that selecting it
  // carries.
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_BUILDING_CLOSE), ElementsAre(std::to_string(kHeadquarter)));
  EXPECT_FALSE(eng_.audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel));
}

}  // namespace
