// The research centre's screen over the sample tables: which categories open by the centre's
// level, the panel of the running research and its button, and how the screen opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/audio.h"
#include "game/login_res/common/msgid.h"
#include "game/script/game_enum.h"
#include "game/script/tech/ui_tech_main.h"
#include "game/script/tech/ui_tech_tree.h"
#include "support/research_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// Opens the research centre's screen by events and checks its category grid, the panel of the
// running research and what its buttons raise or send. A test first sets the technologies, and the
// centre's level where it matters, then raises TECH_OPEN or selects the building; Main and Page
// reach the screen. The table-driven tests close it after each case, so the next one opens on its
// own data.
class TechMainUiTest : public test_support::ResearchScreens {
 protected:
  CTechMainUI& Main() { return Screen<CTechMainUI>(); }
  CTechMainPrefab& Page() { return *Main().ui_main; }
  // The category tile at a place of the grid, counted from 1 in table order.
  CTechMainItemPrefab* Category(int place) {
    // The outer list holds rows of two tiles, and each row is a list itself: place 2 is row 0,
    // tile 1, and place 3 is row 1, tile 0. The result is nullptr when the row or the tile is not
    // of the expected kind.
    auto* row = dynamic_cast<CTechMainRowItemPrefab*>(Page().GetScrollListItem(Page().scl_category, (place - 1) / 2));
    return row ? dynamic_cast<CTechMainItemPrefab*>(row->GetScrollListItem(row->scl_items, (place - 1) % 2)) : nullptr;
  }
};

TEST_F(TechMainUiTest, ACategoryOpensOnlyFromTheCentresLevelItNeeds) {
  struct Case {
    const char* name;
    int centre;
    bool open;
  } cases[] = {{"centre below the level", 4, false}, {"centre at the level", 5, true}};
  for (const Case& c : cases) {
    Centre(c.centre);
    Techs({{200002, 0}});
    Raise(EVTID::TECH_OPEN);
    ASSERT_TRUE(Main().IsShowing()) << c.name;
    ASSERT_EQ(Page().GetScrollListItemCount(Page().scl_category), 2) << c.name;
    ASSERT_NE(Category(1), nullptr);
    EXPECT_FALSE(Category(1)->img_lock->visible) << "category 1 needs level 1";
    CTechMainItemPrefab& economy = *Category(2);
    EXPECT_EQ(economy.lb_name->text, "Economy") << c.name;
    EXPECT_EQ(economy.img_lock->visible, !c.open) << c.name;
    // btn_state carries the lock here and the research badge in the panel's test. Nothing is being
    // researched in these cases, so it can show for the lock only.
    EXPECT_EQ(economy.btn_state->visible, !c.open) << c.name;
    if (!c.open) {
      EXPECT_EQ(economy.btn_state->image, "/image/gui_2/kjs_suo_02.png") << c.name;
    }
    Clear();
    Touch(economy.btn_icon);
    EXPECT_EQ(RaisedLines(EVTID::TECH_TREE_OPEN), c.open ? std::vector<std::string>{"2"} : std::vector<std::string>{})
        << c.name;
    // A tap on a locked tile is answered by a tooltip naming the needed level, and the tree's
    // event is not raised.
    EXPECT_EQ(Tooltips(), c.open ? std::vector<std::string>{} : std::vector<std::string>{"Needs Research Lab level 5"})
        << c.name;
    Raise(EVTID::TECH_CLOSE);
    EXPECT_FALSE(Main().IsShowing()) << c.name;
  }
}

// `remain` is counted from the edge of the free time and picks the button: 1000 opens the speed-up
// list for 2003 and sends nothing, -10 sends the finish at once and opens nothing. The -10 case
// leaves free_ - 10 seconds to run, hence the assertion on free_.
TEST_F(TechMainUiTest, TheResearchPanelShowsTheRunningResearchAndItsFinish) {
  ASSERT_GT(free_, 10) << "the sample player has a VIP free time";
  struct Case {
    const char* name;
    int64_t remain;  // 0: nothing runs
    const char* button;
    std::vector<std::string> opened, sent;
  } cases[] = {
      {"nothing runs", 0, "", {}, {}},
      {"beyond the free time", 1000, "Speed Up", {"2003"}, {}},
      {"within the free time", -10, "Free Finish", {}, {SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)}},
  };
  for (const Case& c : cases) {
    if (c.remain == 0)
      Techs({{200002, 0}, {200301, 0}});
    else
      Techs({{200002, 0}, {200301, kNow + free_ + c.remain}}, {200301});
    Raise(EVTID::TECH_OPEN);
    const bool running = c.remain != 0;
    EXPECT_EQ(Page().lb_none->visible, !running) << c.name;
    EXPECT_EQ(Page().btn_quick->visible, running) << c.name;
    EXPECT_EQ(Page().lb_research_time->visible, running) << c.name;
    EXPECT_EQ(Category(1)->btn_state->visible, running) << "the research badge of its category";
    if (!running) {
      EXPECT_EQ(Page().lb_none->text, "Nothing is being researched.");
    } else {
      EXPECT_EQ(Page().lb_research_name->text, "Lv.2 Drill Tactics") << c.name;
      EXPECT_EQ(Page().btn_quick->text, c.button) << c.name;
      Clear();
      Touch(Page().btn_quick);
      EXPECT_EQ(RaisedLines(EVTID::TECH_EXPEDITE_ITEM_OPEN), c.opened) << c.name;
      EXPECT_EQ(Sent(), c.sent) << c.name;
    }
    Raise(EVTID::TECH_CLOSE);
  }
}

TEST_F(TechMainUiTest, OpeningWithATechnologyPutsItsTreeOnTopLocatedAtIt) {
  Techs({{200002, 0}});
  struct Case {
    const char* name;
    int id;
    const char* top;
    std::size_t screens;
  } cases[] = {
      {"no id", 0, CTechMainUI::kTypeName, 1},
      {"a technology", 2003, CTechTreeUI::kTypeName, 2},
      {"an unknown id", 9999, CTechMainUI::kTypeName, 1},
  };
  for (const Case& c : cases) {
    // The main screen stays underneath the tree, so a known technology gives two screens. An id
    // that matches no technology leaves the main screen alone, just as 0 does.
    Raise(EVTID::TECH_OPEN, engine::Args(c.id));
    EXPECT_EQ(CUIManage::Singleton().GetTopUI(), c.top) << c.name;
    EXPECT_EQ(StackCount(), c.screens) << c.name;
    // The event carried only the technology's id; category 1 is found from it, and locate asks the
    // tree to go to the tile.
    if (c.id == 2003) {
      const UIContext& context = *Screen<CTechTreeUI>().table_context;
      EXPECT_EQ(context.Get("category_id").AsInt(), 1);
      EXPECT_EQ(context.Get("tech_id").AsInt(), 2003);
      EXPECT_EQ(context.Get("locate").AsBool(), true);
    }
    CloseAll();
  }
}

TEST_F(TechMainUiTest, SelectingTheCentreOpensTheScreenOnceAndHidingReportsIt) {
  Techs({{200002, 0}});
  const int research = static_cast<int>(EMainBaseObjectType::Research);
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(static_cast<int>(EMainBaseObjectType::VirtualScreen)));
  EXPECT_FALSE(Main().IsShowing()) << "another building";
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(research));
  ASSERT_TRUE(Main().IsShowing());
  EXPECT_EQ(Page().lb_building_level->text, "Lv.5");
  EXPECT_FALSE(Page().btn_building_info->visible);
  // Forget the first selection, so the checks below see only what the second one raises.
  Clear();
  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(research));
  EXPECT_EQ(StackCount(), 1u);
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_BUILDING_CLOSE), IsEmpty()) << "tapping it while shown does nothing";
  // The sound is started by hand and seen playing first; otherwise the last check would hold
  // without the close having stopped anything.
  eng_.Call("sound", [] { g_audio.fnPlaySfx(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel); });
  ASSERT_TRUE(eng_.audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel));
  Raise(EVTID::TECH_CLOSE);
  EXPECT_THAT(RaisedLines(EVTID::MAIN_BASE_BUILDING_CLOSE), ElementsAre(std::to_string(research)));
  EXPECT_FALSE(eng_.audio().IsPlaying(CBuildingBasicsPrefab::kBuildSound, kBuildingSoundChannel))
      << "the work sound stops with the last screen";
}

}  // namespace
