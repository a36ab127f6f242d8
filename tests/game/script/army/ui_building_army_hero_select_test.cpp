// The army hero select screen over the sample tables: the offered heroes in their three lists
// and lines, the badges, the details of the chosen hero with its skills and group, and what the
// confirm and the take-out do to the edit copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/army/ui_building_army_hero_select.h"
#include "game/script/hero/hero_info_mgr.h"
#include "support/army_screens.h"

namespace {

using namespace test_support::army_screen_names;

// The hero select screen is opened by event over an edit copy, its buttons are touched, and the
// edit copy is read back to see what changed. The base fixture supplies the game, the screen and
// the sample heroes; the setup places one hero at home and one in a marching army. Open chooses
// the slot, Lines turns the nested lists into short texts, and CellOf finds a cell to touch.
// Pushes and statuses must come before the edit copy is made, since the screen works on that copy.
class ArmyHeroSelectUiTest : public test_support::ArmyScreenTest<CBuildingArmyHeroSelectUI> {
 protected:
  // The base setup runs first because Push and Status need the loaded game. The edit copy comes
  // last so that it starts from the armies just pushed.
  void SetUp() override {
    ArmyScreenTest::SetUp();
    // Hero 1 in army 1 at home, hero 4 in army 2 out marching; 2, 3 and 5 free.
    Push({ArmyRec(1, {{1, 1001, 100}, {}}), ArmyRec(2, {{4, 3001, 50}})});
    Status(2, 1);
    Armies().CreatAdjustArmyInfo();
  }
  // Hero 0 stands for an empty slot. The hero travels as a number, the army and slot as strings.
  void Open(int hero, int army, int slot) {
    Raise(EVTID::BUILDING_ARMY_HERO_SELECT_OPEN, engine::Args(hero, std::to_string(army), std::to_string(slot)));
  }
  // Each line as its heroes, the selected one marked, badges as "h" (home) and "m" (marching).
  std::vector<std::string> Lines() {
    // Each line holds a list of its own, so its cells are fetched with the line passed as their
    // parent. The cast to a reference throws if a row is of another type, which fails the test
    // instead of skipping the row.
    return ListRows(Page().scl_hero, [this](CPrefabGui& row) {
      auto& line = dynamic_cast<CBuildingArmyHeroLinePrefab&>(row);
      std::string text;
      for (int j = 0; j < line.Count(); ++j) {
        auto* cell = ListRow<CBuildingArmyHeroSelectPrefab>(line.scl_cell, j, &line);
        text += (j ? " " : "") + std::to_string(cell->hero_info->GetId()) + (cell->img_home->visible ? "h" : "") +
                (cell->img_march->visible ? "m" : "") + (cell->img_selected->visible ? "*" : "");
      }
      return text;
    });
  }
  // Cells are registered under their type name followed by the hero id. The result is dereferenced
  // unchecked, so the hero must be among those offered.
  CBuildingArmyHeroSelectPrefab& CellOf(int hero) {
    return *dynamic_cast<CBuildingArmyHeroSelectPrefab*>(
        Page().FindPrefab(std::string(CBuildingArmyHeroSelectPrefab::kTypeName) + std::to_string(hero)));
  }
};

TEST_F(ArmyHeroSelectUiTest, FreeHeroesComeFirstInLinesOfTwoAndTheFirstIsChosenForAnEmptySlot) {
  Open(0, 1, 2);
  ASSERT_TRUE(Ui().IsShowing());
  // Free: 5 (group 2), then 2 and 3 (group 1); at home: 1; marching: 4. Each list starts a line.
  EXPECT_THAT(Lines(), ElementsAre("5* 2", "3", "1h", "4m"));
  EXPECT_EQ(Page().hero_id, 5);
  EXPECT_TRUE(Page().btn_confirm->visible);
  // The two buttons exclude each other: confirm for a hero that is not in the opened slot,
  // take-out for the one that is.
  EXPECT_FALSE(Page().btn_outgoing->visible);
  EXPECT_EQ(Page().lb_title->text, "Choose a hero");

  Touch(Page().btn_confirm);
  EXPECT_FALSE(Ui().IsShowing());
  // The choice is in the edit copy now; no save has been made by this screen.
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 2)->hero_id, 5);
}

TEST_F(ArmyHeroSelectUiTest, TheSlotsOwnHeroIsChosenAndTakingItOutEmptiesTheSlot) {
  Open(1, 1, 1);
  // The mark is on hero 1 although 5 heads the list: a filled slot selects its own hero, not the
  // first one offered.
  EXPECT_THAT(Lines(), ElementsAre("5 2", "3", "1h*", "4m"));
  EXPECT_EQ(Page().hero_id, 1);
  EXPECT_TRUE(Page().btn_outgoing->visible);
  EXPECT_FALSE(Page().btn_confirm->visible);
  eng_.events().ClearHistory();
  Touch(Page().btn_outgoing);
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_FALSE(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->HaveHero());
  // Taking a hero out has to clear both directions, the slot's hero and the hero's slot. A
  // leftover entry here would make a free hero look staffed.
  EXPECT_EQ(Armies().GetAdjustHeroSlotInfoById(1), nullptr);
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO), 1);
}

TEST_F(ArmyHeroSelectUiTest, AMarchingArmysHeroCannotBePutInOrTakenOut) {
  Open(0, 1, 2);
  // A marching hero can still be selected to view its details; the refusal comes with the confirm.
  Touch(CellOf(4).btn_select);
  EXPECT_EQ(Page().hero_id, 4);
  eng_.events().ClearHistory();
  Touch(Page().btn_confirm);
  EXPECT_THAT(Tooltips(), ElementsAre("This hero is out with a marching army"));
  EXPECT_TRUE(Ui().IsShowing());
  EXPECT_FALSE(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 2)->HaveHero());

  // The marching army's own slot, as the world map's army screen opens it.
  Touch(Page().btn_close);
  Open(4, 2, 1);
  ASSERT_TRUE(Page().btn_outgoing->visible);
  eng_.events().ClearHistory();
  Touch(Page().btn_outgoing);
  EXPECT_THAT(Tooltips(), ElementsAre("This hero is out with a marching army"));
  // Hero 4 still belongs to army 2 in the edit copy, so the refusal came before anything was
  // changed.
  EXPECT_EQ(Armies().GetAdjustHeroSlotInfoById(4)->army_id, 2);
}

TEST_F(ArmyHeroSelectUiTest, AHeroFromAnotherSlotAtHomeSwapsPlaces) {
  Push({ArmyRec(1, {{1, 1001, 100}, {}}), ArmyRec(3, {{2, 1001, 60}})});
  // The copy made in the setup does not know army 3 yet, so it is made again after the push.
  Armies().CreatAdjustArmyInfo();
  Open(1, 1, 1);
  Touch(CellOf(2).btn_select);
  Touch(Page().btn_confirm);
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->hero_id, 2);
  // Hero 2 brings its own 60 soldiers; hero 1's 100 do not stay behind in the slot.
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 1)->soldier_num, 60) << "soldiers move with the hero";
  EXPECT_EQ(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(3, 1)->hero_id, 1);
}

TEST_F(ArmyHeroSelectUiTest, WithoutHeroesTheDetailsHideAndTheConfirmDoesNothing) {
  g_game_client->mgr_hero_info->arr_hero_have_got.clear();
  // The copy from the setup still holds heroes 1 and 4. It is dropped and built again so that it
  // matches the emptied hero list.
  Armies().ClearAdjustArmyInfo();
  Armies().CreatAdjustArmyInfo();
  eng_.events().ClearHistory();
  Open(0, 1, 2);
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_THAT(Tooltips(), ElementsAre("You have no hero to choose"));
  EXPECT_FALSE(Page().img_bust->visible);
  // With no hero selected, the confirm must neither close the screen nor write to the slot.
  Touch(Page().btn_confirm);
  EXPECT_TRUE(Ui().IsShowing());
  EXPECT_FALSE(Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(1, 2)->HaveHero());
  Touch(Page().btn_close);
  EXPECT_FALSE(Ui().IsShowing());
}

TEST_F(ArmyHeroSelectUiTest, HeroRecordsReplacedWhileTheScreenShowsLeaveTheCellsWhole) {
  Open(0, 1, 2);
  // A hero list push replaces every record.
  auto& owned = g_game_client->mgr_hero_info->arr_hero_have_got;
  // Each entry gets a new object at level 20, and the map lets go of the old one. The cells must
  // hold their record themselves, or the touch below would reach a hero that is gone. The level
  // shown stays 1 until the list is built again.
  for (auto& [id, hero] : owned) hero = std::make_shared<CHeroInfo>(test_support::HeroData(static_cast<int32_t>(id), 20), true);
  Touch(CellOf(3).btn_select);
  EXPECT_EQ(Page().hero_id, 3);
  EXPECT_EQ(Page().lb_level->text, "Lv.1") << "the record as the list was built";
}

TEST_F(ArmyHeroSelectUiTest, TheDetailsShowTheSkillsUnlockedByQualityAndTheGroup) {
  // Replaced before the screen opens, because the details use the record the list was built with.
  g_game_client->mgr_hero_info->arr_hero_have_got[3] =
      std::make_shared<CHeroInfo>(test_support::HeroData(3, 12, 3, 1), true);
  Open(0, 1, 2);
  Touch(CellOf(3).btn_select);
  EXPECT_EQ(Page().lb_level->text, "Lv.12");
  std::vector<std::string> skills;
  for (int i = 0; i < Page().GetScrollListItemCount(Page().scl_skill); ++i) {
    auto* row = dynamic_cast<CBuildingArmyHeroSkillPrefab*>(Page().GetScrollListItem(Page().scl_skill, i));
    skills.push_back(std::to_string(row->index) + (row->img_lock->visible ? " locked" : ""));
    EXPECT_GE(row->GetSize().second, CBuildingArmyHeroSkillPrefab::kMinHeight);
    EXPECT_LE(eng_.gui().metrics().LineCount(*row->lb_desc), 2) << "a longer description is cut after its second line";
  }
  // All six skills are listed, and those not yet unlocked stay visible with a lock. The first
  // three are open for this hero.
  EXPECT_THAT(skills, ElementsAre("1", "2", "3", "4 locked", "5 locked", "6 locked"));
  std::vector<int64_t> members;
  for (int i = 0; i < Page().GetScrollListItemCount(Page().scl_group); ++i)
    members.push_back(dynamic_cast<CBuildingArmyHeroSkillGroupPrefab*>(Page().GetScrollListItem(Page().scl_group, i))->hero_id);
  // The group includes the chosen hero itself, 3, beside 1 and 2.
  EXPECT_THAT(members, ElementsAre(1, 2, 3));

  auto* fourth = dynamic_cast<CBuildingArmyHeroSkillPrefab*>(Page().GetScrollListItem(Page().scl_skill, 3));
  auto* first = dynamic_cast<CBuildingArmyHeroSkillPrefab*>(Page().GetScrollListItem(Page().scl_skill, 0));
  EXPECT_FALSE(first->lb_name->visible) << "the battlefield skill names itself in its own label";
  EXPECT_TRUE(first->lb_field_name->visible);
  eng_.events().ClearHistory();
  // The lock has a button of its own, which explains the condition instead of opening the skill's
  // tip.
  Touch(fourth->btn_lock);
  EXPECT_THAT(Tooltips(), ElementsAre("Unlocks at Purple quality"));
  Touch(first->btn_skill);
  const std::vector<std::string> tip = RaisedLines(EVTID::HERO_SKILL_TIP_OPEN);
  // Checked before tip[0] is read, since an empty list has no first element. The comparisons below
  // cover the start and end of the joined arguments and leave the middle open.
  ASSERT_EQ(tip.size(), 1u);
  EXPECT_THAT(tip[0], ::testing::StartsWith("3 "));
  EXPECT_THAT(tip[0], ::testing::EndsWith(" " + std::to_string(first->hero_skill) + " 1 1 Warrior"));
}

}  // namespace
