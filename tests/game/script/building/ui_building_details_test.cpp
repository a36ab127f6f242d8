// The building details over the sample tables and a replaced level table: the header of titles,
// one row per level with effects and its template, the fourth effect's text, and what a kind the
// player lacks, a bad slot and the close taps do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_details.h"
#include "game/script/game_event.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;

// Opens the details by event with a building kind and an optional slot, then reads the list back
// cell by cell. Row 0 is the header and each further row is a level that has at least one effect.
// Shown() turns a row into its template number and the texts of its visible cells, so a wrong
// column layout shows up as plainly as a wrong value. Some tests also read the console, where the
// screen reports refused arguments and effects it cannot fit.
class BuildingDetailsUiTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml"});
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1)});
  }
  static CBuildingDetailsUI& Tip() { return Screen<CBuildingDetailsUI>(); }
  CBuildingDetailsPrefab& Panel() { return *Tip().building_details; }
  int Rows() { return Panel().GetScrollListItemCount(Panel().scl_list); }
  // The index must be within Rows(), because the result of the cast is dereferenced unchecked. The
  // header is a row of this same type.
  CBuildingDetailsItemPrefab& Row(int i) {
    return *dynamic_cast<CBuildingDetailsItemPrefab*>(Panel().GetScrollListItem(Panel().scl_list, i));
  }
  // The row's template and the texts of its shown cells, level cell first.
  static std::vector<std::string> Shown(CBuildingDetailsItemPrefab& row) {
    const auto* item = dynamic_cast<const engine::ListItem*>(row.ctrl_list);
    // Template -1 stands for a row whose control is no ListItem, so such a row fails the
    // comparison with readable text and does not crash the test.
    std::vector<std::string> texts{"template " + std::to_string(item ? item->template_number() : -1)};
    for (std::size_t i = 0; i < row.GetControlSize(); ++i) {
      engine::Control* c = row.GetControlByIndex(i);
      // Hidden cells are left out. The number before each text is the control's id, which tells
      // header cells (11 and up) from the value cells of a level (1 and up).
      if (c->visible) texts.push_back(std::to_string(c->id) + " " + c->text);
    }
    return texts;
  }
  void Open(engine::EventArgs args) { Raise(EVTID::BUILDING_DETAILS_OPEN, std::move(args)); }
};

TEST_F(BuildingDetailsUiTest, TheBarracksListTheirTitlesAndEveryLevel) {
  Open(engine::Args(22));
  ASSERT_TRUE(Tip().IsShowing());
  EXPECT_TRUE(Tip().IsSubScreen());
  EXPECT_EQ(Panel().lb_title->text, "Building Details");
  EXPECT_EQ(Panel().lb_desc->text, "Trains and houses your armies.");
  ASSERT_EQ(Rows(), 31) << "the header and thirty levels";
  EXPECT_THAT(Shown(Row(0)), ElementsAre("template 3", "11 Level", "12 Troops", "13 Armies", "14 Slots"));
  // With no level left out, the row index equals the level. The barracks' figures grow evenly from
  // 1,000, 1 and 2 at level 1, which gives 30,000, 30 and 60 at level 30.
  EXPECT_THAT(Shown(Row(1)), ElementsAre("template 3", "1 1", "2 1,000", "3 1", "4 2"));
  EXPECT_THAT(Shown(Row(30)), ElementsAre("template 3", "1 30", "2 30,000", "3 30", "4 60"));
  EXPECT_EQ(Row(30).index, 30);
  ASSERT_TRUE(Row(30).upgrades_info.has_value());
  EXPECT_EQ(Row(30).upgrades_info->level_id, 2230);
  // For a kind the player owns, the panel points at the manager's own building object and not at a
  // copy.
  EXPECT_EQ(Panel().building_info, g_game_client->mgr_building_info->GetBuildingInfoById(22));
}

TEST_F(BuildingDetailsUiTest, EachLevelTakesTheTemplateOfItsPresentEffectsAndEmptyLevelsAreLeftOut) {
  // A "0" in an effect column means no effect. The five levels cover the fourth effect alone, no
  // effect, one large number, a gap in the middle and all four effects.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "building_2_upgrades.wov",
      "wov 1\nId:INT\tEffect_1:STRING\tEffect_2:STRING\tEffect_3:STRING\tEffect_lang_id_0:STRING\n"
      "1101\t0\t0\t0\tbuilding_11_extra\n"
      "1102\t0\t0\t0\t0\n"
      "1103\t12345678901\t0\t0\t0\n"
      "1104\t4\t0\t7\t0\n"
      "1105\t5\t6\t7\tbuilding_11_extra\n"
      "end\n"));
  const std::size_t lines = eng_.console().Lines().size();
  Open(engine::Args(11, "0"));
  ASSERT_TRUE(Tip().IsShowing());
  ASSERT_EQ(Rows(), 5) << "the header and four levels; level 2 has no effect";
  EXPECT_THAT(Shown(Row(0)), ElementsAre("template 2", "11 Level", "12 Level", "13 Bonus"))
      << "titles 1 to 3, then title 0";
  // Level 1 has nothing in its three numeric effects, so the text moves into cell 2, right after
  // the level.
  EXPECT_THAT(Shown(Row(1)), ElementsAre("template 1", "1 1", "2 Unlocks new buildings"))
      << "the fourth effect alone shows its key's text";
  // Row 2 is level 3, because the empty level 2 was dropped. The value 12345678901 has 11 digits
  // and is cut, not rounded, to two decimals: 12.345 billion becomes 12.34B.
  EXPECT_THAT(Shown(Row(2)), ElementsAre("template 1", "1 3", "2 12.34B")) << "above 10 digits in units";
  // The missing second effect leaves no gap: 4 and 7 fill cells 2 and 3, and the template is
  // chosen by the number of effects present, here two.
  EXPECT_THAT(Shown(Row(3)), ElementsAre("template 2", "1 4", "2 4", "3 7"));
  // No template holds four effect columns: the first three show and a line says so.
  EXPECT_THAT(Shown(Row(4)), ElementsAre("template 3", "1 5", "2 5", "3 6", "4 7"));
  const std::vector<std::string> all = eng_.console().Lines();
  // Only the lines written since the table was replaced are searched, as the console also holds
  // those of loading.
  EXPECT_THAT(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(lines), all.end()),
              ::testing::Contains("CBuildingDetailsPrefab: level 5 of building kind 11 has 4 effects; the last is not shown"));
}

TEST_F(BuildingDetailsUiTest, AKindThePlayerLacksShowsItsTableAndOtherArgumentsOpenNothing) {
  struct Case {
    const char* name;
    // The first argument is the kind and the text is the slot. Slot 1 alone is built in this city,
    // so slots 3 and 6 take the path for a building the player does not have.
    engine::EventArgs args;
    bool opens;
    const char* desc;
    const char* line;
  } cases[] = {
      {"a resource kind on an empty slot", engine::Args(33, "3"), true, "Produces metal.", nullptr},
      {"a built slot", engine::Args(31, "1"), true, "Produces crystal.", nullptr},
      {"no arguments", engine::Args(0), false, nullptr,
       "CBuildingDetailsUI: building kind 0 is not in the building table; nothing is shown"},
      {"a kind the tables lack", engine::Args(99), false, nullptr,
       "CBuildingDetailsUI: building kind 99 is not in the building table; nothing is shown"},
      {"a slot past the city's", engine::Args(31, "9"), false, nullptr,
       "CBuildingDetailsUI: slot 9 is no slot of the city; nothing is shown"},
      {"the last slot", engine::Args(33, "6"), true, "Produces metal.", nullptr},
      {"one past the last slot", engine::Args(31, "7"), false, nullptr,
       "CBuildingDetailsUI: slot 7 is no slot of the city; nothing is shown"},
      {"below the first slot", engine::Args(31, "-1"), false, nullptr,
       "CBuildingDetailsUI: slot -1 is no slot of the city; nothing is shown"},
  };
  for (const Case& c : cases) {
    // Each case must start with the tip closed. Otherwise a refused opening could not be told from
    // a tip left over from the case before.
    eng_.Call("close", [] { engine::Engine::Get().events().Raise(EVTID::BUILDING_DETAILS_CLOSE); });
    const std::size_t lines = eng_.console().Lines().size();
    Open(c.args);
    EXPECT_EQ(Tip().IsShowing(), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(Panel().lb_desc->text, c.desc) << c.name;
      // A building the player lacks gets the same header and thirty levels as one that is built.
      EXPECT_EQ(Rows(), 31) << c.name;
      EXPECT_THAT(Shown(Row(0)), ElementsAre("template 2", "11 Level", "12 Output", "13 Capacity")) << c.name;
    }
    const std::vector<std::string> all = eng_.console().Lines();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(lines), all.end());
    // A null line leaves the console unchecked for that case; it does not demand silence.
    if (c.line) {
      EXPECT_THAT(said, ::testing::Contains(c.line)) << c.name;
    }
  }
  EXPECT_EQ(g_game_client->mgr_building_info->GetResBuildingIdByPosition(3), -1) << "the placeholder is not stored";
}

TEST_F(BuildingDetailsUiTest, TheCloseButtonAndTheBackgroundCloseTheTip) {
  struct Case {
    const char* name;
    engine::Control* (*control)(CBuildingDetailsUI&);
  } cases[] = {
      {"close button", [](CBuildingDetailsUI& t) { return t.building_details->btn_close; }},
      {"background", [](CBuildingDetailsUI& t) { return t.ui_bg->btn_close_bg; }},
  };
  for (const Case& c : cases) {
    // The tip is opened again in each round, because the tap of the round before has closed it.
    Open(engine::Args(21));
    ASSERT_TRUE(Tip().IsShowing()) << c.name;
    Touch(c.control(Tip()));
    EXPECT_FALSE(Tip().IsShowing()) << c.name;
  }
}

}  // namespace
