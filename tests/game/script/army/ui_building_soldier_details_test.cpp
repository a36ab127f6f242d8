// The soldier select screen over the sample tables: the unlocked levels with the research row,
// the details of a tapped level, the research it leads to, and the confirm.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/army/ui_building_soldier_details.h"
#include "support/army_screens.h"

namespace {

using namespace test_support::army_screen_names;

// Opens the soldier select screen on slot 1 of army 1 and reads its list, its details and the edit
// copy that the confirm writes to.
class SoldierSelectUiTest : public test_support::ArmyScreenTest<CBuildingSoldierDetailsUI> {
 protected:
  void SetUp() override {
    ArmyScreenTest::SetUp();
    // The order matters: the army is pushed first, because the edit copy is made from the armies
    // held at that moment.
    Push({ArmyRec(1, {{1, 1001, 100}})});
    Armies().CreatAdjustArmyInfo();
  }
  void Open() { Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_OPEN, engine::Args(0, "1", "1")); }
  // Gives a soldier's id for a level row, with * when it is selected, and the type name for
  // another row, so one list checks order, choice and the research row.
  std::vector<std::string> Rows() {
    return ListRows(Page().scl_soldier, [](CPrefabGui& row) {
      auto* cell = dynamic_cast<CBuildingSoldierDetailsItemPrefab*>(&row);
      return cell ? std::to_string(cell->soldier_info->actor_id) + (cell->IsSelected() ? "*" : "") : row.TypeName();
    });
  }
  CBuildingSoldierDetailsItemPrefab& Cell(int i) { return *ListRow<CBuildingSoldierDetailsItemPrefab>(Page().scl_soldier, i); }
};

TEST_F(SoldierSelectUiTest, TheListHoldsTheUnlockedLevelsHighestFirstAndTheResearchRowBelowFifteen) {
  const std::string research = "CBuildingSoldierDetailsTechPrefab";
  std::vector<std::string> fifteen;
  // 1015 down to 1001, the slot's soldier marked; at level 15 there is no higher one to research,
  // so no further row follows.
  for (int level = 15; level >= 1; --level) fifteen.push_back(std::to_string(1000 + level) + (level == 1 ? "*" : ""));
  struct Case {
    int64_t unlocked;
    std::vector<std::string> rows;
  } cases[] = {{4, {"1004", "1003", "1002", "1001*", research}}, {15, fifteen}, {1, {"1001*", research}}};
  for (const Case& c : cases) {
    Props({{ZPlayerProperties::trooper_lv, c.unlocked}});
    Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CLOSE);
    Open();
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows)) << c.unlocked;
  }
  // A level unlocked while the screen shows comes at the top, the slot's soldier chosen again.
  Props({{ZPlayerProperties::trooper_lv, 2}});
  Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CLOSE);
  Open();
  Props({{ZPlayerProperties::trooper_lv, 3}});
  Raise(EVTID::TECH_ITEM_UPDATE, engine::Args(3032));
  // 1001 stays selected although it moved from the second row to the third.
  EXPECT_THAT(Rows(), ElementsAre("1003", "1002", "1001*", research));
}

TEST_F(SoldierSelectUiTest, ATappedLevelShowsItsDetailsAndOnlyTheConfirmChangesTheSlot) {
  Props({{ZPlayerProperties::trooper_lv, 3}});
  Open();
  EXPECT_EQ(Page().lb_title->text, "Soldiers");
  EXPECT_EQ(Page().lb_level->text, "Lv.1");
  EXPECT_EQ(Page().lb_cost_gas->text, "10");
  // Highest first, so with three levels unlocked row 1 is 1002.
  Touch(Cell(1).btn_select);
  EXPECT_EQ(Page().lb_level->text, "Lv.2");
  EXPECT_EQ(Page().lb_cost_gas->text, "20");
  EXPECT_EQ(Page().lb_cost_crystal->text, "10");
  EXPECT_EQ(Page().lb_cost_reserve->text, "1");
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->soldier_info->actor_id, 1001) << "not before confirm";

  Touch(Page().btn_close);
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->soldier_info->actor_id, 1001);

  Open();
  Touch(Cell(1).btn_select);
  eng_.events().ClearHistory();
  Touch(Page().btn_confirm);
  EXPECT_FALSE(Ui().IsShowing());
  // The change replaces the count as well: 100 of 1001 become 300 of 1002.
  const CArmyHeroInfo& slot = *Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1);
  EXPECT_EQ(slot.soldier_info->actor_id, 1002);
  EXPECT_EQ(slot.soldier_num, 300) << "the kind's full count";
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO), 1);
}

TEST_F(SoldierSelectUiTest, TheResearchRowOpensTheFirstTechnologyOfTheKindBelowItsMaximum) {
  // Each number is a technology and its level: 303201 is 3032 at level 1. The order asked is 3032,
  // 3131, 3133, and a level of 1 is the maximum for the first two, while 3133 goes up to 2, so
  // 313300 still opens it and 313302 does not.
  struct Case {
    const char* name;
    std::initializer_list<int32_t> levels;
    std::vector<std::string> opened;
  } cases[] = {
      {"first below", {303200, 313100, 313300}, {"2 3032 1"}},
      {"3032 and 3131 at their maximum", {303201, 313101, 313300}, {"2 3133 1"}},
      {"all at their maximum", {303201, 313101, 313302}, {}},
  };
  for (const Case& c : cases) {
    Techs(c.levels);
    Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CLOSE);
    Open();
    eng_.events().ClearHistory();
    // The research row is last; it stays in the list when nothing is left to research, but its
    // button then raises no event.
    CPrefabGui* row = ListRow(Page().scl_soldier, Page().GetScrollListItemCount(Page().scl_soldier) - 1);
    EXPECT_EQ(row->GetLabel(1)->text, "Research higher soldier levels");
    Touch(row->GetButton(2));
    EXPECT_THAT(RaisedLines(EVTID::TECH_TREE_OPEN), ElementsAreArray(c.opened)) << c.name;
  }
}

}  // namespace
