// Diamond prices of missing time and resources, on the piecewise-linear cost tables.
#pragma once
#include <cstdint>
#include <optional>

namespace game {

class CWovAccessor;

// The price of an amount on one cost table of (Effect, Cost) rows, in integers: 0 for an amount of
// 0 or less; within a segment the lower row's cost plus the segment's share rounded up; past the
// last row that row's ratio from zero, rounded up; at least 1. Rows out of order, or an amount past
// a last row whose Effect is 0 (an empty table too), print the call stack and give none.
std::optional<int64_t> g_fnCalcDiamondCurve(CWovAccessor* table, int64_t amount);

// The price of the time left (less the own VIP free time) and of up to three missing resource
// amounts, each part priced and raised to at least 1 on its own. None when a priced part has no
// price (a broken table): then nothing may be bought.
std::optional<int64_t> g_fnCalcDiamondNeed(std::optional<int64_t> time, std::optional<int64_t> r1 = std::nullopt,
                                           std::optional<int64_t> r2 = std::nullopt,
                                           std::optional<int64_t> r3 = std::nullopt);

// The price of an amount of one resource (Resource1 to Resource3) or of the reserve; none for any
// other currency type or a broken table.
std::optional<int64_t> g_fnCalcDiamondBuyRes(int currency_type, int64_t amount);

}  // namespace game
