// The logic grid: conversions, radius writes and tests, passable cells, and cells outside the map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/battle/logic_grid.h"

namespace {

using namespace engine::battle;

TEST(LogicGrid, ConvertsWorldToCellsAndBackToCellCentres) {
  struct Case {
    double world;
    int cell;
    double centre;
  };
  for (const Case& c : {Case{0, 0, 12}, Case{23.999, 0, 12}, Case{24, 1, 36}, Case{-0.5, -1, -12}, Case{250, 10, 252}}) {
    EXPECT_EQ(WorldToGrid(c.world), c.cell) << c.world;
    EXPECT_EQ(GridToWorld(WorldToGrid(c.world)), c.centre) << c.world;
    // Cell to world to cell is the identity, so snapping twice changes nothing.
    EXPECT_EQ(WorldToGrid(GridToWorld(c.cell)), c.cell);
  }
}

TEST(LogicGrid, CoordinatesFarOutsideStayFarOutsideWithoutOverflow) {
  EXPECT_EQ(WorldToGrid(1e300), 1 << 30);
  EXPECT_EQ(WorldToGrid(-1e300), -(1 << 30));
  EXPECT_EQ(WorldToGrid(std::numeric_limits<double>::infinity()), 1 << 30);
  EXPECT_EQ(WorldToGrid(std::nan("")), -(1 << 30));
  EXPECT_FALSE(LogicGrid(10, 10).InMap(WorldToGrid(1e300), 0));
}

int CountSet(const LogicGrid& g, uint32_t flag) {
  int n = 0;
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x) n += (g.Flags(x, y) & flag) != 0;
  return n;
}

TEST(LogicGrid, RadiusMeansCellsWithinTheEuclideanDistance) {
  struct Case {
    int radius;
    int cells;
  };
  for (const Case& c : {Case{-2, 1}, Case{0, 1}, Case{1, 5}, Case{2, 13}, Case{3, 29}}) {
    LogicGrid g(20, 20);
    g.SetByRadius(10, 10, c.radius, kGridImpassable, kGridImpassable);
    EXPECT_EQ(CountSet(g, kGridImpassable), c.cells) << c.radius;
    // Clearing with value 0 under the same mask undoes it, and leaves other flags alone.
    g.SetByRadius(10, 10, 0, kGridLanding, kGridLanding);
    g.SetByRadius(10, 10, c.radius, kGridImpassable, 0);
    EXPECT_EQ(CountSet(g, kGridImpassable), 0);
    EXPECT_EQ(g.Flags(10, 10), kGridLanding);
  }
}

TEST(LogicGrid, ExamineTestsEveryCellUnderTheMaskAndTheFinalFlagDecidesTheEdge) {
  LogicGrid g(10, 10);
  g.SetFlags(3, 3, kGridLanding);
  g.SetFlags(5, 5, kGridUnaccessible | kGridLanding);
  EXPECT_TRUE(g.Examine(3, 3, 0, kGridLanding, kGridLanding, true));
  EXPECT_FALSE(g.Examine(4, 3, 0, kGridLanding, kGridLanding, true));
  EXPECT_TRUE(g.Examine(5, 5, 0, kGridLanding, kGridLanding, true));
  EXPECT_FALSE(g.Examine(5, 4, 1, kGridUnaccessible, 0, true));   // (5, 5) is within radius 1
  EXPECT_TRUE(g.Examine(5, 3, 1, kGridUnaccessible, 0, true));    // (5, 5) is 2 away
  EXPECT_FALSE(g.Examine(0, 0, 1, kGridUnaccessible, 0, true));   // (-1, 0) is outside
  EXPECT_TRUE(g.Examine(0, 0, 1, kGridUnaccessible, 0, false));
  EXPECT_EQ(g.Flags(-1, 0), kGridEdge | kGridImpassable | kGridUnaccessible);
  EXPECT_FALSE(g.InMap(10, 0));
}

TEST(LogicGrid, PassableCellsAreInTheMapWithNoFlagOfTheMask) {
  LogicGrid g(4, 4);
  g.SetFlags(1, 1, kGridImpassable);
  g.AddOccupant(2, 2);
  struct Case {
    int x, y;
    uint32_t mask;
    bool passable;
  };
  for (const Case& c : {Case{0, 0, kGridImpassable, true}, Case{1, 1, kGridImpassable, false},
                        Case{1, 1, kGridUnaccessible, true}, Case{2, 2, kGridImpassable | kGridOccupied, false},
                        Case{2, 2, kGridImpassable, true},
                        // Outside the map, even a mask that none of the outside flags meets.
                        Case{4, 0, kGridLanding, false}, Case{-1, 2, 0, false}})
    EXPECT_EQ(g.Passable(c.x, c.y, c.mask), c.passable) << c.x << "," << c.y << " mask " << c.mask;
}

TEST(LogicGrid, OccupantsSetTheOccupiedFlagWhileTheyStand) {
  LogicGrid g(4, 4);
  const uint64_t before = g.Digest();
  g.AddOccupant(1, 1);
  g.AddOccupant(1, 1);
  g.RemoveOccupant(1, 1);
  EXPECT_EQ(g.Flags(1, 1), kGridOccupied);
  g.RemoveOccupant(1, 1);
  EXPECT_EQ(g.Flags(1, 1), 0u);
  // The setters never write the occupied flag, and the digest follows the static flags only.
  g.SetFlags(2, 2, kGridOccupied);
  EXPECT_EQ(g.Flags(2, 2), 0u);
  EXPECT_EQ(g.Digest(), before);
  g.SetFlags(2, 2, kGridEdge);
  EXPECT_NE(g.Digest(), before);
  g.SetFlags(2, 2, 0);
  EXPECT_EQ(g.Digest(), before);
}

}  // namespace
