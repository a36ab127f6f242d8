/*
 * Prices missing time and resources by finding the cost table segment that holds an amount and
 * interpolating in 128-bit integers. g_fnCalcDiamondCurve does this for one table; the other two
 * functions choose the table, and g_fnCalcDiamondNeed adds up several prices. An empty result
 * means no price could be found and is passed up unchanged, which callers must keep apart from a
 * price of 0.
 */
#include "game/script/diamond_cost.h"

#include <algorithm>
#include <limits>

#include "engine/core/wide_int.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

struct Point {
  int64_t effect = 0, cost = 0;
};

// A missing row or a missing field reads as 0 instead of failing.
Point RowAt(CWovAccessor& table, int row) {
  WovRecordPtr r = table.GetRowDataSafe(row);
  if (!r) return {};
  auto num = [&](const char* name) {
    std::optional<WovNumber> v = r->GetNumber(name);
    return v ? v->AsInt() : int64_t{0};
  };
  return {num("Effect"), num("Cost")};
}

// Ceiling of n / d for d > 0.
engine::Int128 CeilDiv(engine::Int128 n, engine::Int128 d) { return n / d + (n % d > 0 ? 1 : 0); }

// Returns the empty price itself, so a caller can log and leave in one statement.
std::optional<int64_t> Broken(int64_t amount) {
  g_fnPrintCallStack();
  Eng().console().Line("g_fnCalcDiamondCurve: the cost table gives no price for " + std::to_string(amount));
  return std::nullopt;
}

// Caps the upper end only, so a huge sum becomes the largest int64 instead of wrapping.
int64_t Clamp(engine::Int128 v) {
  return static_cast<int64_t>(std::min<engine::Int128>(v, std::numeric_limits<int64_t>::max()));
}

}  // namespace

std::optional<int64_t> g_fnCalcDiamondCurve(CWovAccessor* table, int64_t amount) {
  if (amount <= 0) return 0;
  const int rows = table ? table->GetRowCount().value_or(0) : 0;
  // Starts at (0, 0), so amounts below the first row are priced on a line from the origin: with a
  // first row of (60, 3), an amount of 30 gives 1.5, rounded up to 2.
  Point lower;
  for (int i = 1; i <= rows; ++i) {
    const Point upper = RowAt(*table, i);
    // A row that equals the amount becomes the lower end, so the next segment adds nothing and the
    // row's exact cost results.
    if (upper.effect <= amount) {
      lower = upper;
      continue;
    }
    if (upper.effect <= 0 || lower.effect >= upper.effect) return Broken(amount);
    // The cast widens before the multiplication, which could overflow 64 bits. With rows (60, 10)
    // and (120, 15), an amount of 75 gives 15 * 5 / 60, rounded up to 2, and so a price of 12.
    const engine::Int128 part = CeilDiv(static_cast<engine::Int128>(amount - lower.effect) * (upper.cost - lower.cost),
                                  upper.effect - lower.effect);
    return std::max<int64_t>(1, Clamp(lower.cost + part));
  }
  if (lower.effect <= 0) return Broken(amount);
  // With a last row of (600, 50), an amount of 900 costs 900 * 50 / 600 = 75.
  return std::max<int64_t>(1, Clamp(CeilDiv(static_cast<engine::Int128>(amount) * lower.cost, lower.effect)));
}

std::optional<int64_t> g_fnCalcDiamondNeed(std::optional<int64_t> time, std::optional<int64_t> r1,
                                           std::optional<int64_t> r2, std::optional<int64_t> r3) {
  engine::Int128 sum = 0;
  if (time) {
    int64_t left = std::max<int64_t>(0, *time);
    // Free time comes off before pricing and stops at 0: 300 left with 120 free is priced as 180,
    // and 100 left costs nothing.
    if (g_game_client && g_game_client->player_attribute)
      left = std::max<int64_t>(0, left - g_game_client->player_attribute->GetVipFreeTime());
    std::optional<int64_t> price = g_fnCalcDiamondCurve(wov_diamonds_time, left);
    if (!price) return std::nullopt;
    sum += *price;
  }
  // Amounts are priced one by one, not as a sum, so rounding and the minimum apply to each: three
  // amounts of 1 cost at least 3. A missing amount counts as 0 and adds nothing.
  for (const std::optional<int64_t>& r : {r1, r2, r3}) {
    std::optional<int64_t> price = g_fnCalcDiamondCurve(wov_diamonds_resources, std::max<int64_t>(0, r.value_or(0)));
    if (!price) return std::nullopt;
    sum += *price;
  }
  return Clamp(sum);
}

std::optional<int64_t> g_fnCalcDiamondBuyRes(int currency_type, int64_t amount) {
  switch (static_cast<ECurrencyType>(currency_type)) {
    case ECurrencyType::Resource1:
    case ECurrencyType::Resource2:
    case ECurrencyType::Resource3: return g_fnCalcDiamondCurve(wov_diamonds_resources, amount);
    case ECurrencyType::Reserve: return g_fnCalcDiamondCurve(wov_diamonds_reserve, amount);
    default: return std::nullopt;
  }
}

}  // namespace game
