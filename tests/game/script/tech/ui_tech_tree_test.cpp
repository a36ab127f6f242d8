// The tree of a research category over the sample tables: opening with and without a located
// technology, the tiles' looks and badges by state, the link strips, and the refresh on a
// research that starts elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/script/tech/ui_tech_tree.h"
#include "support/research_screens.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using namespace ::testing;

// Opens a category's tree and reads its tiles, badges and link strips out of one scroll list. That
// list alternates columns and strips: Column(1) is item 0, Link(1) is item 1 and Column(2) is item
// 2, so Link(n) joins level n to level n + 1. The constructor is inherited so that a derived
// fixture can pass in its own assets folder.
class TechTreeUiTest : public test_support::ResearchScreens {
 protected:
  using ResearchScreens::ResearchScreens;
  CTechTreeUI& Tree() { return Screen<CTechTreeUI>(); }
  CTechTreeContentPrefab& Content() { return *Tree().ui_main->content; }
  // The column of a tree level, counted from 1.
  CTechTreeItemPrefab& Column(int level) {
    return *dynamic_cast<CTechTreeItemPrefab*>(Content().GetScrollListItem(Content().scl_content, 2 * (level - 1)));
  }
  CTechTreeItemLinkPrefab& Link(int left) {
    return *dynamic_cast<CTechTreeItemLinkPrefab*>(Content().GetScrollListItem(Content().scl_content, 2 * left - 1));
  }
  void Open(int category, std::string tech = "", std::string locate = "") {
    Raise(EVTID::TECH_TREE_OPEN, engine::Args(category, std::move(tech), std::move(locate)));
  }
  double Offset() { return Tree().ui_main->scl_tree->list()->offset; }
  static std::set<int> ShownSegments(CTechTreeItemLinkPrefab& link) {
    std::set<int> shown;
    for (int j = 1; j <= 12; ++j)
      if (link.img_vertical[static_cast<std::size_t>(j - 1)]->visible) shown.insert(j);
    return shown;
  }
};

// Each level further right adds 320, a column's 240 and a strip's 80: the last of two levels
// scrolls to 320, the last of three to 640. Naming a technology without locate neither scrolls nor
// marks.
TEST_F(TechTreeUiTest, OpeningLocatedScrollsToTheTechnologyAndMarksIt) {
  Techs({{200002, 0}});
  struct Case {
    const char* name;
    int category;
    std::string tech, locate;
    double offset;
    bool marked;
  } cases[] = {
      {"a category only", 1, "", "", 0, false},
      {"a technology without locate", 1, "2003", "", 0, false},
      {"the last level, located", 1, "2003", "1", 240 + 80, true},
      {"the first level, located", 1, "2000", "1", 0, true},
      {"the last of three levels", 2, "3300", "1", 2 * (240 + 80), true},
  };
  for (const Case& c : cases) {
    Open(c.category, c.tech, c.locate);
    ASSERT_TRUE(Tree().IsShowing()) << c.name;
    EXPECT_EQ(Content().category->GetID(), c.category) << c.name;
    EXPECT_EQ(Offset(), c.offset) << c.name;
    const int level = c.tech.empty() ? 1 : Tech(std::stoi(c.tech)).GetY();
    EXPECT_EQ(Column(level).par_target->visible, c.marked) << c.name;
    CloseAll();
    // Put back by hand, so that a case expecting 0 does not inherit the scroll of a located one.
    Tree().ui_main->scl_tree->list()->offset = 0;
  }
}

// The upgrade badge shows only while nothing is being researched, even if the running research
// belongs to another category. Grey marks a level 0 technology that cannot be started; one above 0
// keeps its normal look and merely has no badge when a centre of level 2 holds back its next
// level.
TEST_F(TechTreeUiTest, ATilesLookAndBadgeFollowItsState) {
  using P = CTechTreeItemPrefab;
  struct Case {
    const char* name;
    int centre;
    std::vector<std::pair<int32_t, int64_t>> data;
    std::vector<int32_t> running;
    int level, slot;
    bool grey;
    const char* badge;  // "" when hidden
  } cases[] = {
      {"level 0, upgradable, nothing runs", 5, {{200000, 0}}, {}, 1, 1, false, "/image/gui_2/kjs_shengji.png"},
      {"level 0, upgradable, another runs", 5, {{200000, 0}, {310001, kNow + 600}}, {310001}, 1, 1, false, ""},
      {"level 0, not upgradable", 5, {{200000, 0}, {200300, 0}}, {}, 2, 1, true, "/image/gui_2/kjs_suo.png"},
      {"above 0, next level out of reach", 2, {{200002, 0}}, {}, 1, 1, false, ""},
      {"running", 5, {{200002, 0}, {200301, kNow + 600}}, {200301}, 2, 1, false, "/image/gui_2/kjs_yanjiu_01.png"},
  };
  for (const Case& c : cases) {
    Centre(c.centre);
    Techs(c.data, c.running);
    Open(1);
    P& column = Column(c.level);
    EXPECT_EQ(column.Slot(c.slot, P::Frame)->grey, c.grey) << c.name;
    EXPECT_EQ(column.Slot(c.slot, P::Tile)->image, c.grey ? "/image/gui_2/kjs_kuang_02.png" : "/image/gui_2/kjs_kuang_01.png")
        << c.name;
    engine::Control* badge = column.Slot(c.slot, P::Badge);
    EXPECT_EQ(badge->visible, *c.badge != '\0') << c.name;
    if (badge->visible) {
      EXPECT_EQ(badge->image, c.badge) << c.name;
    }
    // The second case has a running research too, but in another category, so only the last case,
    // with 2003 running in column 2, shows this.
    EXPECT_EQ(column.par_research->visible, !c.running.empty() && c.level == 2) << c.name;
    CloseAll();
  }
}

TEST_F(TechTreeUiTest, ATilesTapOpensItsTechnologyAndUnusedSlotsHide) {
  Techs({{200002, 0}});
  Open(1);
  CTechTreeItemPrefab& second = Column(2);
  using P = CTechTreeItemPrefab;
  EXPECT_EQ(second.Slot(1, P::Name)->text, "Drill Tactics");
  EXPECT_EQ(second.Slot(1, P::Level)->text, "0/10");
  EXPECT_TRUE(second.Slot(2, P::Tile)->visible);
  EXPECT_FALSE(second.Slot(3, P::Tile)->visible);
  // One place of X is 600 / 12 = 50 high, so tiles two places apart differ by 100, and y grows
  // with X.
  EXPECT_EQ(second.Slot(1, P::Tile)->y - second.Slot(2, P::Tile)->y, -2 * 600.0 / 12) << "X 1 against X 3";
  Clear();
  Touch(second.Slot(2, P::Tile));
  EXPECT_THAT(RaisedLines(EVTID::TECH_UPGRADE_OPEN), ElementsAre("2100"));
}

TEST_F(TechTreeUiTest, TheLinksJoinEachTechnologyToItsPreconditions) {
  Techs({{200001, 0}});
  Open(1);
  CTechTreeItemLinkPrefab& link = Link(1);
  EXPECT_TRUE(link.img_left[0]->visible) << "2000 leads on";
  EXPECT_EQ(link.img_left[0]->image, "/image/gui_2/kjs_xian01.png");
  EXPECT_FALSE(link.img_left[1]->visible);
  EXPECT_TRUE(link.img_right[1]->visible);
  EXPECT_FALSE(link.img_right[2]->visible);
  // Segment n spans places n - 1 to n: from X 2 to X 1 takes segment 2, and from X 2 to X 3 takes
  // segment 3.
  EXPECT_EQ(ShownSegments(link), (std::set<int>{2, 3})) << "2003 at X 1 and 2100 at X 3 from 2000 at X 2";
  EXPECT_EQ(link.img_vertical[1]->image, "/image/gui_2/kjs_xian04.png")
      << "2003 is not unlocked";
}

TEST_F(TechTreeUiTest, AResearchStartedElsewhereSwitchesTheTreeToItsCategory) {
  Techs({{200002, 0}, {310001, 0}});
  Open(1);
  Clear();
  CProtoS2CSynTechTreeInfo push;
  // The message names 310001 twice: in the list of running researches and in the technology's own
  // data, which carries the finish.
  push.AddTechUpgrading().Value = 310001;
  push.TechTreeData.Tid = 310001;
  push.TechTreeData.FinishTime = static_cast<uint32_t>(kNow + 600);
  Arrive(MSGID::S2C_TECH_TREE_SYN, push);
  ASSERT_TRUE(Tree().IsShowing());
  EXPECT_EQ(Content().category->GetID(), 2);
  EXPECT_EQ(Column(1).Slot(1, CTechTreeItemPrefab::Badge)->image, "/image/gui_2/kjs_yanjiu_01.png");
  EXPECT_EQ(Tree().table_context->Get("locate").AsBool(), false);
}

// A category of four levels whose level-2 technology stands at the same place as its
// precondition.
struct OwnTree {
  // The four technologies form a chain, 2000 to 2003 to 2100 to 3100, one per level with Y from 0
  // to 3. The rows are tab-separated in the order of the header line.
  OwnTree() {
    assets.Write("/wov/tech_1_tree.wov",
                 "wov 1\n"
                 "Id:INT\tCategory:INT\tX:INT\tY:INT\tMax_level:INT\tName_lang_id:STRING\tType_exterior:INT\t"
                 "Image_path:STRING\tEffect_title_lang_id:STRING\tEffect_lang_id:STRING\tPreconditional_techs_tree:STRING\n"
                 "2000\t1\t1\t0\t5\ttech_name_2000\t0\t/image/icon/tech_bg_1.png\tt\te\t0\n"
                 "2003\t1\t1\t1\t10\ttech_name_2003\t0\t/image/icon/tech_bg_1.png\tt\te\t2000\n"
                 "2100\t1\t1\t2\t3\ttech_name_2100\t1\t/image/icon/tech_bg_2.png\tt\te\t2003\n"
                 "3100\t1\t1\t3\t4\ttech_name_3100\t0\t/image/icon/tech_bg_2.png\tt\te\t2100\n"
                 "end\n");
  }
  test_support::TempAssets assets;
};

// OwnTree has to stay the first base: bases are built in the order listed, so the table is written
// and assets.root() is valid before TechTreeUiTest is constructed with it. It is also destroyed
// last, so assets outlives the screens.
class TechTreeOwnTreeTest : public OwnTree, public TechTreeUiTest {
 protected:
  TechTreeOwnTreeTest() : TechTreeUiTest(assets.root()) {}
};

// A located level inside the tree keeps one 320 step visible to its left: level 3 starts at 640
// and scrolls to 320, level 2 starts at 320 and scrolls to 0. The last level scrolls the full 3 *
// 320 = 960.
TEST_F(TechTreeOwnTreeTest, ALevelInsideTheTreeStandsOneColumnInFromTheLeft) {
  Techs({{200001, 0}});
  struct Case {
    const char* name;
    std::string tech;
    double offset;
  } cases[] = {{"level 2 of 4", "2003", 0}, {"level 3 of 4", "2100", 2 * 320 - 320}, {"level 4 of 4", "3100", 3 * 320}};
  for (const Case& c : cases) {
    Open(1, c.tech, "1");
    EXPECT_EQ(Offset(), c.offset) << c.name;
    CloseAll();
  }
}

// Both ends stand at X 1, so there is no height to bridge and only the horizontal pieces on either
// side remain.
TEST_F(TechTreeOwnTreeTest, APreconditionAtTheSamePlaceDrawsStubsWithoutASegment) {
  Techs({{200001, 0}});
  Open(1);
  CTechTreeItemLinkPrefab& link = Link(1);
  EXPECT_TRUE(link.img_left[0]->visible);
  EXPECT_TRUE(link.img_right[0]->visible);
  EXPECT_TRUE(ShownSegments(link).empty());
}

}  // namespace
