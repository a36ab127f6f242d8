// The engine's hexagonal map: the conversions agree on and off the map, the flag test, the file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/hexmap/hex_map.h"

namespace {

using engine::HexCube;
using engine::HexGrid;
using engine::HexMap;

TEST(HexMapTest, ConversionsAgreeForGridsOnAndOffTheMap) {
  // The extents 160 and 160 cover columns and rows -160 to 159, so 160,3 and 3,-161 lie just
  // outside. The conversions still have to answer for them, because they do not look at the
  // extent.
  const HexMap map(93.8, 160, 160);
  const HexGrid grids[] = {{0, 0},     {1, 0},    {0, 1},       {-1, -1},    {-160, -160}, {159, 159},
                           {160, 3},   {3, -161}, {-999, 1001}, {12345, -7}, {-2, 5},      {7, -3}};
  for (const HexGrid& g : grids) {
    SCOPED_TRACE(testing::Message() << g.x << "," << g.y);
    const HexCube cube = HexMap::OffsetToCube(g.x, g.y);
    // A cube coordinate keeps x + y + z at 0; two of the three fix the third, and the distance sum
    // in the next test relies on it.
    EXPECT_EQ(cube.x + cube.y + cube.z, 0);
    EXPECT_EQ(HexMap::CubeToOffset(cube), g);
    const engine::HexWorld unit = HexMap::CubeToUnitWorld(cube);
    const engine::HexWorld world = map.OffsetToWorld(g.x, g.y);
    EXPECT_DOUBLE_EQ(world.x, 93.8 * unit.x);
    EXPECT_DOUBLE_EQ(world.y, 93.8 * unit.y);
    EXPECT_EQ(map.WorldToOffset(world.x, world.y), g);
    // Any point inside the cell, short of its edge, rounds back to it.
    EXPECT_EQ(map.WorldToOffset(world.x + 0.8 * 93.8 * 0.866, world.y), g);
    // Neighbouring centres are sqrt(3) sizes apart, so a cell reaches at least 0.866 * 93.8 = 81.2
    // from its centre in every direction. The two offsets tried are about 65.0 along x and 75.0
    // along y, both inside that.
    EXPECT_EQ(map.WorldToOffset(world.x, world.y - 0.8 * 93.8), g);
  }
}

TEST(HexMapTest, EveryNeighbourIsOneCellAway) {
  // The centres mix even, odd and negative coordinates, since which cells of the surrounding block
  // touch the centre can depend on them in an offset grid.
  for (const HexGrid& centre : {HexGrid{0, 0}, HexGrid{0, 1}, HexGrid{-3, -5}}) {
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const HexCube a = HexMap::OffsetToCube(centre.x, centre.y);
        const HexCube b = HexMap::OffsetToCube(centre.x + dx, centre.y + dy);
        // One step changes two cube coordinates by 1 and leaves the third, so the absolute
        // differences add up to 2 per step and are halved. The centre itself gives 0.
        const int steps = (std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z)) / 2;
        const engine::HexWorld ua = HexMap::CubeToUnitWorld(a), ub = HexMap::CubeToUnitWorld(b);
        if (steps == 1) {
          ++neighbours;
          EXPECT_NEAR(std::hypot(ua.x - ub.x, ua.y - ub.y), std::sqrt(3.0), 1e-12);
        }
      }
    }
    // Of the 9 offsets in the block one is the centre, six are neighbours and two corners are
    // further away.
    EXPECT_EQ(neighbours, 6) << centre.x << "," << centre.y;
  }
}

TEST(HexMapTest, PointsThatNoGridHoldsGiveTheCentreInsteadOfUndefinedCasts) {
  const HexMap map(93.8, 4, 4);
  // Casting NaN, infinity or an oversized double to an integer is undefined in C++, so such values
  // have to be caught before the cast.
  EXPECT_EQ(map.WorldToOffset(std::numeric_limits<double>::quiet_NaN(), 0), (HexGrid{0, 0}));
  EXPECT_EQ(map.WorldToOffset(std::numeric_limits<double>::infinity(), 0), (HexGrid{0, 0}));
  // The grid returned for a huge point is left open. It only has to survive the way through cube
  // coordinates and back, which an overflowing value would not.
  const HexGrid far = map.WorldToOffset(1e300, -1e300);
  EXPECT_EQ(HexMap::CubeToOffset(HexMap::OffsetToCube(far.x, far.y)), far);
  EXPECT_EQ(HexMap(0, 4, 4).WorldToOffset(5, 5), (HexGrid{0, 0}));
}

TEST(HexMapTest, FlagsOffTheMapReadAsUnaccessible) {
  HexMap map(1, 2, 3);
  map.SetFlags(-2, -3, 0x06);
  map.SetFlags(2, 0, 0x06);  // off the map: ignored
  EXPECT_EQ(map.Flags(-2, -3), 0x06);
  // A cell inside the map that nobody has set reads 0, which keeps it apart from one off the map.
  EXPECT_EQ(map.Flags(1, 2), 0);
  EXPECT_EQ(map.Flags(2, 0), HexMap::kUnaccessible);
  EXPECT_EQ(map.Flags(0, -4), HexMap::kUnaccessible);
  // Columns -2 to 1 and rows -3 to 2: each first one past them is off the map.
  EXPECT_EQ(map.Flags(-3, 0), HexMap::kUnaccessible);
  EXPECT_EQ(map.Flags(0, 3), HexMap::kUnaccessible);
  EXPECT_FALSE(map.Contains(0, 3));
  EXPECT_FALSE(map.Contains(-3, 0));
  EXPECT_TRUE(map.Contains(1, 2));
  EXPECT_TRUE(map.TestFlag(-2, -3, 0x02, 0x02, true));
  EXPECT_FALSE(map.TestFlag(-2, -3, 0x01, 0x01, true));
  EXPECT_TRUE(map.TestFlag(5, 5, HexMap::kUnaccessible, HexMap::kUnaccessible, true));
  EXPECT_TRUE(map.TestFlag(5, 5, HexMap::kUnaccessible, 0, false));
}

TEST(HexMapTest, TheFileReadsBackAndBadFilesAreRefusedWithTheirReason) {
  HexMap map(2.5, 3, 2);
  map.SetFlags(-3, -2, 1);
  map.SetFlags(2, 1, 7);
  const std::string bytes = map.Serialize();
  std::string why;
  const std::optional<HexMap> back = HexMap::Parse(2.5, bytes, &why);
  ASSERT_TRUE(back.has_value()) << why;
  EXPECT_EQ(back->MaxCol(), 3);
  EXPECT_EQ(back->MaxRow(), 2);
  EXPECT_EQ(back->Flags(-3, -2), 1);
  EXPECT_EQ(back->Flags(2, 1), 7);
  EXPECT_EQ(back->Serialize(), bytes);

  struct Case {
    std::string bytes;
    std::string why;
  };
  // The extents are two little-endian 16-bit numbers after the four header bytes: 01 08 is 0x0801,
  // or 2049. Extents 3 and 2 give 6 by 4 = 24 cells of one byte each. The last two texts need an
  // explicit length because they hold zero bytes, and having no cells they show that the extent is
  // judged before the cell count.
  const Case cases[] = {
      {"", "not a hexagon map (no HGD1 header)"},
      {"HGD2" + bytes.substr(4), "not a hexagon map (no HGD1 header)"},
      {bytes.substr(0, bytes.size() - 1), "23 cell bytes for 24 cells"},
      {bytes + "x", "25 cell bytes for 24 cells"},
      {std::string("HGD1\0\0\1\0", 8), "extent 0 x 1 outside 1 to 2048"},
      {std::string("HGD1\1\x08\1\0", 8), "extent 2049 x 1 outside 1 to 2048"},
  };
  for (const Case& c : cases) {
    why.clear();
    EXPECT_FALSE(HexMap::Parse(1, c.bytes, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
}

TEST(HexMapTest, TheCustomRenderShowsTheGridsItIsGiven) {
  engine::HexCustomRender render;
  const int xy[] = {1, 2, -3, 4};
  // The count is in grids, not in integers: 2 takes all four numbers as x,y pairs.
  render.SetDisplayGrid(xy, 2);
  EXPECT_EQ(render.grids, (std::vector<HexGrid>{{1, 2}, {-3, 4}}));
  // A null pointer clears the earlier grids, whatever count comes with it.
  render.SetDisplayGrid(nullptr, 3);
  EXPECT_TRUE(render.grids.empty());
  render.SetActive(false);
  EXPECT_FALSE(render.active);
}

}  // namespace
