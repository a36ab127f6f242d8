#include "game/script/hex_grid.h"

#include <cmath>
#include <cstdint>

#include "engine/hexmap/hex_map.h"

namespace game {

namespace {

// The squared distance between the two grids' centres in steps, from their cubes: with dx and dz
// the differences of the cubes' x and z, the unit-world centres lie √3 × (dx + dz / 2) and
// 1.5 × dz apart, whose squares add up to 3 × (dx² + dx·dz + dz²). A whole number, so that the
// root of a whole count of steps comes out whole.
int64_t SquaredSteps(int x1, int y1, int x2, int y2) {
  const engine::HexCube a = engine::HexMap::OffsetToCube(x1, y1);
  const engine::HexCube b = engine::HexMap::OffsetToCube(x2, y2);
  const int64_t dx = int64_t{a.x} - b.x, dz = int64_t{a.z} - b.z;
  return dx * dx + dx * dz + dz * dz;
}

}  // namespace

double g_fnQuickCalcGridDistanceForCompare(int x1, int y1, int x2, int y2) {
  return 3.0 * static_cast<double>(SquaredSteps(x1, y1, x2, y2));
}

double g_fnCalcHexagonMapOffsetGridDistance(int x1, int y1, int x2, int y2) {
  return std::sqrt(static_cast<double>(SquaredSteps(x1, y1, x2, y2))) * 1000;
}

}  // namespace game
