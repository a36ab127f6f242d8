// The bonus tip over the sample display table: title rows wherever the category changes, values
// with their units, a rebuild on building updates, and its close taking the details along.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/uimanage.h"
#include "game/script/building/ui_building_addition_tip.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// Drives the bonus tip through events and the close button, and compares its scroll rows with the
// display entries held by the player attribute. SetUp loads the game and fills those entries. The
// tests then edit the map in place and raise the open or update event that makes the screen read
// it. Rows() flattens the title and value prefabs into strings, so that one comparison covers
// order, titles and values.
class BuildingAdditionTipTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_player_detail.xml"});
    g_game_client->player_attribute->GetPlayerPropertiesDisplayWOV();
  }
  static CBuildingAdditionTipUI& Tip() { return Screen<CBuildingAdditionTipUI>(); }
  std::map<int, std::unique_ptr<CPlayerPropertiesDisplay>>& Entries() {
    return g_game_client->player_attribute->arr_player_properties_display;
  }
  // Title rows as "# title", entries as "name = value".
  std::vector<std::string> Rows() {
    CBuildingAdditionTipPrefab& p = *Tip().addition_tip;
    std::vector<std::string> out;
    for (int i = 0; i < p.GetScrollListItemCount(p.scl_list); ++i) {
      CPrefabGui* row = p.GetScrollListItem(p.scl_list, i);
      if (auto* title = dynamic_cast<CBuildingAdditionTipCategoryPrefab*>(row)) out.push_back("# " + title->lb_title->text);
      else if (auto* item = dynamic_cast<CBuildingAdditionTipItemPrefab*>(row))
        out.push_back(item->lb_name->text + " = " + item->lb_value->text);
    }
    return out;
  }
};

TEST_F(BuildingAdditionTipTest, ATitleRowPrecedesEachRunOfACategory) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int64_t>> categories;  // display id and the category it is given
    std::vector<std::string> rows;
  } cases[] = {
      {"1, 1, 2", {{1, 1}, {2, 1}, {7, 2}},
       {"# Resources", "Crystal production = 3,600", "Crystal storage = 100,000", "# Military", "Protection = 15%"}},
      {"1, 2, 1 re-enters the first", {{1, 1}, {2, 2}, {7, 1}},
       {"# Resources", "Crystal production = 3,600", "# Military", "Crystal storage = 100,000", "# Resources", "Protection = 15%"}},
      {"a category without a title", {{1, 9}}, {"# ", "Crystal production = 3,600"}},
  };
  for (const Case& c : cases) {
    std::map<int, std::unique_ptr<CPlayerPropertiesDisplay>> kept;
    for (const auto& [id, category] : c.categories) {
      // Moving an entry leaves a null pointer behind in the full map, so that map has to be
      // replaced by the kept entries before the tip opens and reads it.
      kept[id] = std::move(Entries().at(id));
      kept[id]->category = category;
    }
    Entries() = std::move(kept);
    // The values cover the ids of all three cases. The last case keeps only id 1, so ids 2 and 7
    // must be skipped there, as at() would throw for them.
    const std::pair<int, double> values[] = {{1, 3600}, {2, 100000}, {7, 15}};
    for (const auto& [id, value] : values)
      if (Entries().count(id)) Entries().at(id)->CalculateValue(value);
    CloseAll();
    Raise(EVTID::BUILDING_ADDITION_TIP_OPEN);
    ASSERT_TRUE(Tip().IsShowing()) << c.name;
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows)) << c.name;
    EXPECT_EQ(Tip().addition_tip->lb_title->text, "Bonuses");
    Raise(EVTID::BUILDING_ADDITION_TIP_CLOSE);
    // The case has cut the map down to its own ids. Filling it again lets the next case take ids
    // that this one dropped.
    g_game_client->player_attribute->GetPlayerPropertiesDisplayWOV();
  }
}

TEST_F(BuildingAdditionTipTest, ABuildingUpdateRebuildsTheOpenListAndTheCloseButtonClosesTheDetailsToo) {
  Raise(EVTID::BUILDING_ADDITION_TIP_OPEN);
  // The entry changes while the tip is open, so the new figure can only reach the row through the
  // update event that follows. Row 0 is the title, which puts crystal production at row 1.
  Entries().at(ZPlayerPropertiesDisplay::actual_resource_1_production)->CalculateValue(7200);
  Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(31, "1", "1"));
  EXPECT_EQ(Rows().at(1), "Crystal production = 7,200");
  // Clearing the history here makes the count of one below belong to the tap on the close button
  // alone.
  eng_.events().ClearHistory();
  ASSERT_TRUE(eng_.gui().Touch(*Tip().addition_tip->btn_close));
  EXPECT_FALSE(Tip().IsShowing());
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_DETAILS_CLOSE), 1);
  // Closed, it neither rebuilds nor answers its close event.
  Entries().at(ZPlayerPropertiesDisplay::actual_resource_1_production)->CalculateValue(1);
  eng_.events().ClearHistory();
  Raise(EVTID::BUILDING_INFO_UPDATE, engine::Args(31, "1"));
  Raise(EVTID::BUILDING_ADDITION_TIP_CLOSE);
  // The rows can still be read after closing. They show 7,200 although the entry has been
  // recalculated with 1, which proves that the update did not rebuild them.
  EXPECT_EQ(Rows().at(1), "Crystal production = 7,200");
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_DETAILS_CLOSE), 0);
}

}  // namespace
