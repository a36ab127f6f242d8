// The world map's grid: range and in-map test, grid distances, the per-grid object lists, the
// renders and the map file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "game/script/scene/hexagon_map.h"
#include "support/temp_assets.h"

namespace {

using game::CHexagonMap;

// A map is created from half sizes, so 160 and 120 give columns -160 to 159 and rows -120 to 119.
// Left and top belong to the map, right and bottom lie one past it, and a loop over the range must
// stop before them.
TEST(HexagonMapTest, TheRangeIsHalfOpen) {
  const std::unique_ptr<CHexagonMap> map = CHexagonMap::Create(93.8, 160, 120);
  const CHexagonMap::Range r = map->GetRange();
  EXPECT_EQ(r.left, -160);
  EXPECT_EQ(r.right, 160);
  EXPECT_EQ(r.top, -120);
  EXPECT_EQ(r.bottom, 120);
  EXPECT_TRUE(map->InMap(r.left, r.top));
  EXPECT_TRUE(map->InMap(r.right - 1, r.bottom - 1));
  EXPECT_FALSE(map->InMap(r.right, 0));
  EXPECT_FALSE(map->InMap(0, r.bottom));
  EXPECT_FALSE(map->InMap(r.left - 1, 0));
}

TEST(HexagonMapTest, GridDistancesInMapUnits) {
  struct Case {
    int x1, y1, x2, y2;
    double distance;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},           {0, 0, 1, 0, 1000},   {0, 0, 0, 1, 1000},          {0, 1, 1, 2, 1000},
      {0, 0, 2, 0, 2000},        {0, 0, 1, 2, 2000},   {0, 0, 1, 1, 1732.0508076},  // two directions
      {-5, -5, -3, -5, 2000},    {3, 4, 23, 4, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    EXPECT_NEAR(game::g_fnCalcHexagonMapOffsetGridDistance(c.x1, c.y1, c.x2, c.y2), c.distance, 0.01);
    // The swapped call checks that the distance does not depend on which end comes first.
    EXPECT_NEAR(game::g_fnCalcHexagonMapOffsetGridDistance(c.x2, c.y2, c.x1, c.y1), c.distance, 0.01);
  }
  // For comparing only: the squared unit-world distance, three per step squared.
  EXPECT_NEAR(game::g_fnQuickCalcGridDistanceForCompare(0, 0, 2, 0), 12, 1e-9);
  // The index is row times 4096 plus column, here -8189. Negative rows give negative indices, so
  // an index must be kept in a signed type.
  EXPECT_EQ(game::g_fnCalcGridIndex(3, -2), -2 * 4096 + 3);
}

// Whole steps in a straight line are whole thousands, exactly: a distance divided by a whole
// speed and rounded up is not a second off.
TEST(HexagonMapTest, WholeStepsInAStraightLineAreExactlyWholeThousands) {
  // The six neighbours in cube coordinates. The parts of each sum to zero, so adding any multiple
  // of one to a valid cube gives a valid cube.
  const engine::HexCube directions[] = {{1, -1, 0}, {-1, 1, 0}, {1, 0, -1}, {-1, 0, 1}, {0, 1, -1}, {0, -1, 1}};
  // The starts mix even and odd rows and both signs, since the offset conversion depends on the
  // row's parity.
  const std::pair<int, int> starts[] = {{0, 0}, {3, 4}, {-7, -3}, {120, 88}};
  for (const auto& [x0, y0] : starts)
    for (const engine::HexCube& d : directions)
      for (int steps = 1; steps <= 6; ++steps) {
        // The walk is done in cube coordinates because the same direction changes the offset
        // column differently on even and odd rows.
        const engine::HexCube from = engine::HexMap::OffsetToCube(x0, y0);
        const engine::HexGrid to =
            engine::HexMap::CubeToOffset({from.x + steps * d.x, from.y + steps * d.y, from.z + steps * d.z});
        SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " to " << to.x << "," << to.y);
        // This is an exact comparison on purpose. With a result a hair above 3000, dividing by
        // 1000 and rounding up would give 4 instead of 3.
        EXPECT_EQ(game::g_fnCalcHexagonMapOffsetGridDistance(x0, y0, to.x, to.y), 1000.0 * steps);
        EXPECT_EQ(std::ceil(game::g_fnCalcHexagonMapOffsetGridDistance(x0, y0, to.x, to.y) / 1000), steps);
        // Neighbouring centres are the square root of 3 apart in the unit world, so n steps square
        // to 3 * n * n: 3 for one step, 108 for six.
        EXPECT_EQ(game::g_fnQuickCalcGridDistanceForCompare(x0, y0, to.x, to.y), 3.0 * steps * steps);
      }
}

// The compare measure is the squared distance between the unit-world centres.
TEST(HexagonMapTest, TheCompareMeasureIsTheSquaredUnitWorldDistance) {
  for (int x = -5; x <= 5; ++x)
    for (int y = -5; y <= 5; ++y) {
      const engine::HexWorld a = engine::HexMap::CubeToUnitWorld(engine::HexMap::OffsetToCube(2, -1));
      const engine::HexWorld b = engine::HexMap::CubeToUnitWorld(engine::HexMap::OffsetToCube(x, y));
      const double squared = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
      EXPECT_NEAR(game::g_fnQuickCalcGridDistanceForCompare(2, -1, x, y), squared, 1e-9) << x << "," << y;
      // Dividing by the square root of 3 turns unit-world length into steps, and 1000 turns steps
      // into map units. A squared distance of 9 gives 3 / 1.732 * 1000, about 1732.05.
      EXPECT_NEAR(game::g_fnCalcHexagonMapOffsetGridDistance(2, -1, x, y), std::sqrt(squared) / std::sqrt(3.0) * 1000,
                  1e-6)
          << x << "," << y;
    }
}

TEST(HexagonMapTest, ObjectListsKeepOrderAndStayWhenEmptied) {
  const std::unique_ptr<CHexagonMap> map = CHexagonMap::Create(1, 8, 8);
  // These addresses point to no object. They work here because the lists store and compare the
  // pointers without following them.
  auto* a = reinterpret_cast<game::CHexaObject*>(0x10);
  auto* b = reinterpret_cast<game::CHexaObject*>(0x20);
  // A grid that has had no object yields null, unlike one whose list was emptied, so callers must
  // handle both.
  EXPECT_EQ(map->GetObjectInOffset(1, 1), nullptr);
  map->AddObject(1, 1, a);
  map->AddObject(1, 1, b);
  map->AddObject(1, 1, a);
  map->AddObject(-1, 1, b);  // another grid
  EXPECT_EQ(*map->GetObjectInOffset(1, 1), (std::vector<game::CHexaObject*>{a, b, a}));
  // One call takes out one entry, the first that matches: {a, b, a} becomes {b, a}. An object
  // added twice must be removed twice.
  map->RemoveObject(1, 1, a);
  EXPECT_EQ(*map->GetObjectInOffset(1, 1), (std::vector<game::CHexaObject*>{b, a}));
  map->RemoveObject(1, 1, a);
  map->RemoveObject(1, 1, b);
  map->RemoveObject(1, 1, b);  // absent: nothing
  // The emptied list stays in place, and this must hold before the next line follows the pointer.
  ASSERT_NE(map->GetObjectInOffset(1, 1), nullptr);
  EXPECT_TRUE(map->GetObjectInOffset(1, 1)->empty());
  EXPECT_EQ(map->GetObjectInOffset(-1, 1)->size(), 1u);
}

TEST(HexagonMapTest, RendersAreMadeOnceAndGoWithTheMap) {
  const std::unique_ptr<CHexagonMap> map = CHexagonMap::Create(1, 4, 4);
  map->CreateEdgeRender();
  map->CreateEdgeRender();
  map->CreateOutsideRender();
  ASSERT_TRUE(map->edge_render().has_value());
  // The column bound is the half size given to Create, not the full width of 8.
  EXPECT_EQ(map->edge_render()->max_col, 4);
  ASSERT_TRUE(map->outside_render().has_value());
  EXPECT_EQ(map->outside_render()->image, "/image/white.png");
  EXPECT_EQ(map->outside_render()->rgba, (std::array<int, 4>{0, 0, 0, 140}));
  // Delete drops the platform map and its renders, while the CHexagonMap object itself lives on
  // and can still be called.
  map->Delete();
  EXPECT_FALSE(map->edge_render().has_value());
  EXPECT_EQ(map->platform_map(), nullptr);
  map->CreateEdgeRender();  // the map is gone
  EXPECT_FALSE(map->edge_render().has_value());
  // After Delete, the test for grid (0, 0) answers as it would for an unaccessible grid.
  EXPECT_TRUE(map->TestFlag(0, 0, engine::HexMap::kUnaccessible, engine::HexMap::kUnaccessible, true));
}

TEST(HexagonMapTest, AMapFileThatIsMissingOrDoesNotDecodeLoadsNothingWithOneLine) {
  test_support::TempAssets assets;
  engine::HexMap flat(93.8, 2, 2);
  // One flagged grid shows that cell contents, and not just the size, survive the trip through the
  // file.
  flat.SetFlags(1, 1, 1);
  assets.Write("/hexagon_content/good.hgd", flat.Serialize());
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end. The header's half sizes 2 and 2 call for 4 * 4 = 16 cells, but just the five bytes
  // of "short" follow.
  assets.Write("/hexagon_content/bad.hgd", std::string("HGD1\2\0\2\0short", 13));
  engine::Engine eng({.manual_clock = true, .resource_root = assets.root()});

  const std::unique_ptr<CHexagonMap> good = CHexagonMap::Load(93.8, "/hexagon_content/good.hgd");
  ASSERT_NE(good, nullptr);
  // The half size comes from the file, while the side length is the one passed to Load.
  EXPECT_EQ(good->GetRange().right, 2);
  EXPECT_DOUBLE_EQ(good->GetGridSideLength(), 93.8);
  EXPECT_TRUE(good->TestFlag(1, 1, 1, 1, true));

  EXPECT_EQ(CHexagonMap::Load(93.8, "/hexagon_content/bad.hgd"), nullptr);
  EXPECT_TRUE(eng.console().Has("CHexagonMap.Load: /hexagon_content/bad.hgd refused: 5 cell bytes for 16 cells"));
  EXPECT_EQ(CHexagonMap::Load(93.8, "/hexagon_content/none.hgd"), nullptr);
  EXPECT_TRUE(eng.console().Has("CHexagonMap.Load: /hexagon_content/none.hgd not found"));
  // A path that climbs out of the resource root also gives null, whether or not the host has such
  // a file.
  EXPECT_EQ(CHexagonMap::Load(93.8, "/../../etc/passwd"), nullptr);
  // Three failed loads leave three lines, so the good load wrote none.
  EXPECT_EQ(eng.console().Count(), 3u);
}

}  // namespace

namespace {

TEST(HexagonMapSampleTest, TheSampleWorldMapIs320By320WithItsEdgeAndLakeUnaccessible) {
  engine::Engine eng({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR});
  const std::unique_ptr<CHexagonMap> map = CHexagonMap::Load(93.8, "/hexagon_content/main_sandtable.hgd");
  // The message is built just when the assertion fails, so back() is not called on an empty
  // console after a good load.
  ASSERT_NE(map, nullptr) << eng.console().Lines().back();
  const CHexagonMap::Range r = map->GetRange();
  EXPECT_EQ(r.left, -160);
  EXPECT_EQ(r.bottom, 160);
  const int kUnaccessible = engine::HexMap::kUnaccessible;
  // With false as the last argument the call holds when the flag is not set, so true here means
  // the grid is open.
  EXPECT_TRUE(map->TestFlag(0, 0, kUnaccessible, kUnaccessible, false)) << "the centre can be settled";
  EXPECT_FALSE(map->TestFlag(-160, 0, kUnaccessible, kUnaccessible, false)) << "the edge";
  EXPECT_FALSE(map->TestFlag(57, -52, kUnaccessible, kUnaccessible, false)) << "the lake";
  // The world camera's area (52000 by 44500 around the centre) holds the map's corners.
  const auto [wx, wy] = map->OffsetToWorld(159, 159);
  EXPECT_LT(wx, 26000);
  EXPECT_LT(wy, 22500);
}

}  // namespace
