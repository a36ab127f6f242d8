// Distances between the grids of the hexagon map, by their offset coordinates.
#pragma once

namespace game {

// The squared unit-world distance between two grids' centres: for comparing distances only.
double g_fnQuickCalcGridDistanceForCompare(int x1, int y1, int x2, int y2);
// The straight-line distance between two grids' centres in map units, 1000 between neighbours.
double g_fnCalcHexagonMapOffsetGridDistance(int x1, int y1, int x2, int y2);

}  // namespace game
