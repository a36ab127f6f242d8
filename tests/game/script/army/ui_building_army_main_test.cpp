// The barracks screen over the sample tables: the army list's rows and slots, what a row, the
// research item and the add-reserve button open, and the building part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/army/ui_building_army_main.h"
#include "support/army_screens.h"

namespace {

using namespace test_support::army_screen_names;

// The barracks screen is built from pushed armies and player properties, and its rows and slots
// are compared as short texts. Touches are then judged by the events, tooltips and messages they
// cause. Rows and Slots read the nested lists, while Row gives direct access to one army row. Most
// loops close and reopen the screen for each case, so that the list is built from the values just
// set.
class BarracksUiTest : public test_support::ArmyScreenTest<CBuildingArmyMainUI> {
 protected:
  // The flag ends up in the page's is_out and is passed on when a row opens the manage screen.
  void Open(int flag = 0) { Raise(EVTID::BUILDING_ARMY_OPEN, engine::Args(flag)); }
  // Each row as "army N", "army N marching", "free N" or "research".
  std::vector<std::string> Rows() {
    // The list mixes two prefab types, so a failed cast marks the research item. A row without
    // army_info is a free place and is known by its empty_index.
    return ListRows(Page().scl_army, [](CPrefabGui& row) -> std::string {
      auto* r = dynamic_cast<CBuildingArmyMainRowItemPrefab*>(&row);
      if (!r) return "research";
      return r->army_info ? "army " + std::to_string(r->army_info->army_id) + (r->lb_marching->visible ? " marching" : "")
                          : "free " + std::to_string(r->empty_index);
    });
  }
  // Rows count from 0 in the order shown, armies first. The research item is not of this type and
  // is not reached through here.
  CBuildingArmyMainRowItemPrefab& Row(int i) { return *ListRow<CBuildingArmyMainRowItemPrefab>(Page().scl_army, i); }
  // The slots of a row: "hero" with a hero, "plus" or "lock" for an empty one.
  std::vector<std::string> Slots(CBuildingArmyMainRowItemPrefab& row) {
    // The head is asked for first, so a staffed slot reads as a hero whatever else it shows. A
    // slot with none of the three images gives "?", which matches no expectation.
    return ListRows(
        row.scl_slot,
        [](CPrefabGui& cell) -> std::string {
          auto& slot = dynamic_cast<CBuildingArmyMainItemPrefab&>(cell);
          return slot.img_head->visible ? "hero" : slot.img_plus->visible ? "plus" : slot.img_lock->visible ? "lock" : "?";
        },
        &row);
  }
};

TEST_F(BarracksUiTest, TheListShowsArmiesThenFreePlacesThenTheResearchItemBelowTheMaximumCount) {
  Push({ArmyRec(1, {{1, 1001, 100}}, 900), ArmyRec(3, {{4, 3001, 50}}, 2000)});
  Status(3, 1);
  struct Case {
    int64_t count;
    std::vector<std::string> rows;
  } cases[] = {
      {4, {"army 1", "army 3 marching", "free 2", "free 4", "research"}},
      {2, {"army 1", "army 3 marching", "research"}},
      {10, {"army 1", "army 3 marching", "free 2", "free 4", "free 5", "free 6", "free 7", "free 8", "free 9", "free 10"}},
  };
  for (const Case& c : cases) {
    Props({{ZPlayerProperties::army_count, c.count}});
    // Closed and opened again after the property change, so that the rows compared come from the
    // new count.
    CloseAll();
    Open();
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows)) << c.count;
  }
  EXPECT_TRUE(Row(0).lb_battle_point->text == "900");
  EXPECT_EQ(Row(2).lb_battle_point->text, "0") << "a free place";
}

TEST_F(BarracksUiTest, SlotsShowTheHeroOrThePlusUpToTheUnlockedCountAndTheLockAbove) {
  // Three of the five slots are unlocked. Empty slots up to the third show the plus, the rest the
  // lock, in army rows and free rows alike.
  Props({{ZPlayerProperties::survivors_deploy, 3}});
  Push({ArmyRec(1, {{1, 1002, 150}, {}, {3, 2001, 200}}, 900, 1)});
  Open();
  EXPECT_THAT(Slots(Row(0)), ElementsAre("hero", "plus", "hero", "lock", "lock"));
  EXPECT_THAT(Slots(Row(1)), ElementsAre("plus", "plus", "plus", "lock", "lock"));
  auto* first = ListRow<CBuildingArmyMainItemPrefab>(Row(0).scl_slot, 0, &Row(0));
  EXPECT_DOUBLE_EQ(first->pro_soldier->progress, 0.5) << "150 of the kind's 300";
  // Soldier 1002 is level 2 of its kind, and the level picks the image.
  EXPECT_EQ(first->img_soldier_level->image, "/image/icon/troops/shuzi_2.png");
  EXPECT_TRUE(Row(0).img_auto_supply->visible);
  EXPECT_FALSE(Row(1).img_auto_supply->visible);
  EXPECT_EQ(Row(1).img_battle_point->x, Row(0).img_auto_supply->x) << "the power moves into the icon's place";

  // Another player's hero, not owned, shows from its full record.
  CProtoFullArmyHero other;
  other.HeroTid = 75, other.HeroLevel = 30, other.HeroQuality = 5, other.HeroStrengthenLv = 2;
  // The maximum of 0 is deliberate: the progress must come out as 0 and not from a division by
  // zero.
  other.SoldierTid = 2003, other.SoldierNum = 40, other.MaxSoldierNum = 0;
  // Added to the row's slot list directly, with the record as its argument. Hero 75 is not among
  // the player's own, so what the slot shows has to come from that record.
  auto* slot = Row(1).AddScrollListNode<CBuildingArmyMainItemPrefab>(Row(1).scl_slot, 0, 1, true, other);
  EXPECT_TRUE(slot->img_head->visible);
  EXPECT_EQ(slot->img_quality->image, CHeroInfo::GetQualityIcon(5));
  EXPECT_EQ(slot->hero_info->GetId(), 75);
  EXPECT_EQ(slot->pro_soldier->progress, 0) << "no maximum";
}

TEST_F(BarracksUiTest, ARowOpensTheManageScreenOnAFreshEditCopyUnlessTheArmyIsMarching) {
  Push({ArmyRec(1, {{1, 1001, 100}}, 900), ArmyRec(2, {{3, 2001, 50}}, 800)});
  Status(2, 1);
  struct Case {
    int flag;
    int row;
    std::vector<std::string> opened;
    std::vector<std::string> tips;
  } cases[] = {
      {0, 0, {"1"}, {}},
      {1, 0, {"1 1"}, {}},
      {0, 1, {}, {"This army is out on the map"}},
      {1, 2, {"3 1"}, {}},
  };
  for (const Case& c : cases) {
    CloseAll();
    // Starting without an edit copy lets the last check tell whether the touch made one.
    Armies().ClearAdjustArmyInfo();
    Open(c.flag);
    eng_.events().ClearHistory();
    Touch(Row(c.row).btn_open);
    EXPECT_THAT(RaisedLines(EVTID::BUILDING_ARMY_MANAGE_OPEN), ElementsAreArray(c.opened)) << c.row;
    EXPECT_THAT(Tooltips(), ElementsAreArray(c.tips)) << c.row;
    // Holds both ways: an opened manage screen finds a copy, and the refused marching army leaves
    // none.
    EXPECT_EQ(Armies().arr_adjust_army_info.empty(), c.opened.empty()) << "the edit copy is made before the open";
  }
}

TEST_F(BarracksUiTest, TheResearchItemOpensTheArmyTechnologyNeedingTheLowestCentreLevel) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> levels;
    std::vector<std::string> opened;
  } cases[] = {
      // Next levels need centre levels 3 (2000 at 2), 2 (2100 at 0) and 5 (3100 at 0).
      {"lowest need", {200002, 210000, 310000}, {"1 2100 1"}},
      // 2000 at 1 needs 2 as 2100 does: the higher id.
      {"a tie", {200001, 210000, 310000}, {"1 2100 1"}},
      {"only one below its maximum", {200005, 210003, 310000}, {"2 3100 1"}},
      {"all at their maximum", {200005, 210003, 310004}, {}},
  };
  for (const Case& c : cases) {
    Techs(c.levels);
    CloseAll();
    Open();
    eng_.events().ClearHistory();
    // The research item is the last row, whatever the number of armies and free places before it.
    auto* item = ListRow<CBuildingArmyUnlockItemPrefab>(Page().scl_army, Page().GetScrollListItemCount(Page().scl_army) - 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->lb_text->text, "Research more armies");
    Touch(item->btn_go);
    EXPECT_THAT(RaisedLines(EVTID::TECH_TREE_OPEN), ElementsAreArray(c.opened)) << c.name;
  }
}

TEST_F(BarracksUiTest, TheAddReserveButtonFillsUpToTheCapOrSaysTheReserveIsFull) {
  struct Case {
    int32_t reserve;
    std::vector<std::string> opened, tips;
  } cases[] = {{800, {"4 5000 1"}, {}}, {5000, {}, {"The reserve is full"}}, {6000, {}, {"The reserve is full"}}};
  for (const Case& c : cases) {
    Resources(100000, c.reserve);
    CloseAll();
    Open();
    eng_.events().ClearHistory();
    Touch(Page().btn_reserve_add);
    EXPECT_THAT(RaisedLines(EVTID::BUILDING_RESOURCE_ITEM_OPEN), ElementsAreArray(c.opened)) << c.reserve;
    EXPECT_THAT(Tooltips(), ElementsAreArray(c.tips)) << c.reserve;
  }
}

TEST_F(BarracksUiTest, OpeningShowsTheBuildingAndSendsTheAutoSupplyAsClosingDoes) {
  Resources(100000, 800);
  eng_.net().ClearCalls();
  // Selecting the building on the base is the other way in. It carries no flag, so is_out stays
  // unset, unlike after Open.
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(static_cast<int>(EMainBaseObjectType::Barrack)));
  ASSERT_TRUE(Ui().IsShowing());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ARMY_EDIT_UI_CLOSE)));
  EXPECT_EQ(Ui().ui_bg->lb_title->text, "Barracks");
  EXPECT_EQ(Page().lb_building_level->text, "Lv.3");
  EXPECT_EQ(Page().lb_effect_1->text, "Troops per army: 3,000");
  EXPECT_EQ(Page().lb_effect_3->text, "Hero slots: 6");
  EXPECT_EQ(Page().lb_reserve->text, "800/5,000");
  // 800 of 5000 is 0.16.
  EXPECT_DOUBLE_EQ(Page().pro_reserve->progress, 0.16);
  EXPECT_EQ(Page().is_out, std::nullopt);

  // Another building's update refreshes without the level-up effect.
  Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(11, "0", "1"));
  EXPECT_FALSE(Page().par_level_up->fired);
  // Building 22 is the one this screen stands for, so its update fires the effect that the update
  // of 11 did not.
  Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(22, "0", "1"));
  EXPECT_TRUE(Page().par_level_up->fired);

  // Opening already sent the same message, so the calls are cleared to count the one from closing.
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  Raise(EVTID::BUILDING_ARMY_CLOSE);
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ARMY_EDIT_UI_CLOSE)));
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_DETAILS_CLOSE), 1);
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_BUILDING_CLOSE), ElementsAre("3"));
  // A tap on the barracks while the screen shows does not open it again.
  Open(1);
  // Open(1) sends a message too. Once it is cleared, an empty list shows that the tap was ignored,
  // and is_out still being 1 shows that the page was not opened anew without a flag.
  eng_.net().ClearCalls();
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(static_cast<int>(EMainBaseObjectType::Barrack)));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(Page().is_out, 1);
}

}  // namespace
