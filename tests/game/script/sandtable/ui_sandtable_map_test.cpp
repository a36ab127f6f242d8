// The overview map's projection both ways, its tap that moves the world camera, the fort
// markers, the resource view, the typed coordinate with its tip, and the tip's placement.
#include "game/script/sandtable/ui_sandtable_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Grid (-160, 159) lands on picture point (28, 437) and back exactly. The other grids only have to
// come back within one grid.
TEST(SandtableMapProjection, TheNearLeftGridIsTheNearLeftCornerAndPointsMapBack) {
  const sandtable_map::SGridRange range{-160, 160, -160, 160};
  // The range has 160 as its upper bound, yet the corner grid is y 159: the bounds are 320 apart
  // and the last row used here is one short of the upper one.
  const auto [px, py] = sandtable_map::GridToPicture(range, -160, 159);
  EXPECT_DOUBLE_EQ(px, 28);
  EXPECT_DOUBLE_EQ(py, 437);
  EXPECT_EQ(sandtable_map::PictureToGrid(range, 28, 437), (std::pair{-160, 159}));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{50, -100}, std::pair{-120, 90}}) {
    const auto [qx, qy] = sandtable_map::GridToPicture(range, x, y);
    // The picture point is nudged off the exact projection, by half a unit in x and a fifth in y,
    // so the inverse has to cope with a touch that does not hit a grid's own point. Hence the
    // tolerance of 1 in each direction below.
    const auto back = sandtable_map::PictureToGrid(range, qx + 0.5, qy - 0.2);
    ASSERT_TRUE(back) << x << "," << y;
    EXPECT_NEAR(back->first, x, 1);
    EXPECT_NEAR(back->second, y, 1);
  }
  // The drawn map is narrower at its far edge, so a point inside the picture can still lie off the
  // map. The inverse then returns an empty optional, not the nearest grid.
  EXPECT_FALSE(sandtable_map::PictureToGrid(range, 400, 40)) << "above the far edge";
  EXPECT_FALSE(sandtable_map::PictureToGrid(range, 100, 60)) << "left of the far row's end";
}

// Opens the overview on a settled world map with nine spectacle forts, two more than the page will
// mark.
class OverviewMapTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    Enter(EGameState::Main);
    msgproto::List<CProtoMapInfo> forts;
    for (int i = 0; i < 9; ++i)
      forts.push_back(Spot("900" + std::to_string(i), EHexaObjectType::Spectacle, kBaseX + i, kBaseY + 1, 1001));
    MapListArrives({Map().BlockOf(kBaseX, kBaseY)}, forts);
    Tick(0.2);
    eng_.net().CancelAllMasks();
    // The bounds are set by hand to the range of the projection test, so its corner pair (28, 437)
    // and (-160, 159) holds for the page as well. This has to happen before the open event, so
    // that the page starts with these bounds.
    Map().map_min_x = -160, Map().map_max_x = 160, Map().map_min_y = -160, Map().map_max_y = 160;
    Raise(EVTID::SANDTABLE_MAP_OPEN);
    Tick();
  }
  CSandtableMapUI& Ui() {
    return *static_cast<CSandtableMapUI*>(CUIManage::Singleton().GetUIController(CSandtableMapUI::kTypeName));
  }
  CSandtableMapPrefab& Page() { return *Ui().ui_sandtable_map_main; }
};

TEST_F(OverviewMapTest, SevenFortsShowAndAReleaseAtTheNearLeftCornerMovesTheCameraThere) {
  ASSERT_TRUE(Ui().IsShowing());
  EXPECT_EQ(Page().fort_grids.size(), 7u) << "of nine forts, the first seven";
  EXPECT_TRUE(Page().img_marker[7]->visible);
  const std::string map = "CSandtableMapUI/CSandtableMapPrefab/1";
  // A drag that starts and ends at the same point is a press and release in place. The
  // projection's y is relative to the picture, so the page's offset_y is added to reach the touch
  // position.
  ASSERT_TRUE(ui_touch::Drag(map, 28, 437 + Page().offset_y, 28, 437 + Page().offset_y));
  Tick(1);
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_EQ(CameraGrid(), (std::pair{-160, 159}));
}

TEST_F(OverviewMapTest, TheResourceViewTogglesAndATypedCoordinateIsMarkedWithItsTip) {
  ASSERT_TRUE(ui_touch::Touch("CSandtableMapUI/CSandtableMapPrefab/2"));
  EXPECT_EQ(Page().img_map->image, "/image/gui_2/shapan_di04.png");
  ASSERT_TRUE(ui_touch::Touch("CSandtableMapUI/CSandtableMapPrefab/2"));
  EXPECT_EQ(Page().img_map->image, "/image/gui_2/shapan_di01.png");

  ASSERT_TRUE(ui_touch::Touch("CSandtableMapUI/CSandtableMapPrefab/3"));
  Tick();
  auto& input = *static_cast<CSandtableMapLocationUI*>(CUIManage::Singleton().GetUIController(CSandtableMapLocationUI::kTypeName));
  ASSERT_TRUE(input.IsShowing());
  EXPECT_EQ(input.ui_main->btn_x->text, "0");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CSandtableMapLocationUI/CSandtableMapLocationPrefab/5"));
  Tick();
  // The keyboard is told which event to answer with, and the trailing 1 is the tag of the x field.
  // The answers raised below carry that tag back: "1" sets x to 12, "2" sets y to -7.
  EXPECT_THAT(RaisedLines(EVTID::NUMERIC_KEYBOARD_OPEN), ElementsAre(std::to_string(EVTID::COORDINATE_INPUT) + "  1"));
  Raise(EVTID::COORDINATE_INPUT, engine::Args(12, "1"));
  Raise(EVTID::COORDINATE_INPUT, engine::Args(-7, "2"));
  Tick();
  ASSERT_TRUE(ui_touch::Touch("CSandtableMapLocationUI/CSandtableMapLocationPrefab/2"));
  Tick();
  EXPECT_FALSE(input.IsShowing());
  EXPECT_TRUE(Page().is_show_location);
  // Marker 8 belongs to the typed coordinate; the fort test looks at marker 7.
  EXPECT_TRUE(Page().img_marker[8]->visible);
  auto& tip = *static_cast<CSandtableMapLocationTipUI*>(CUIManage::Singleton().GetUIController(CSandtableMapLocationTipUI::kTypeName));
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_EQ(tip.ui_main->lb_coor->text, "X:12 Y:-7");
  ASSERT_TRUE(ui_touch::Touch("CSandtableMapLocationTipUI/CSandtableMapLocationTipPrefab/3"));
  Tick(1);
  EXPECT_FALSE(tip.IsShowing());
  EXPECT_FALSE(Ui().IsShowing());
  EXPECT_EQ(CameraGrid(), (std::pair{12, -7}));
}

TEST_F(OverviewMapTest, ATipThatWouldCrossTheDesignWidthStandsLeftOfItsAnchor) {
  auto& tip = *static_cast<CSandtableMapLocationTipUI*>(CUIManage::Singleton().GetUIController(CSandtableMapLocationTipUI::kTypeName));
  const double width = eng_.gui().DesignWidth();
  // The tip normally stands 205 right of its anchor, as 100 gives 305 below. From width - 300 that
  // would start at width - 95, too near the edge, so it goes 140 to the left instead: width - 440.
  tip.ui_main->Init(1, 1, width - 300, 100);
  EXPECT_DOUBLE_EQ(tip.ui_main->GetPosition().first, width - 440);
  tip.ui_main->Init(1, 1, 100, 100);
  EXPECT_DOUBLE_EQ(tip.ui_main->GetPosition().first, 305);
}

}  // namespace
