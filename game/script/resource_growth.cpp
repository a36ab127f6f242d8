/*
 * Works out an amount on demand from a stored value and its time, so nothing has to tick.
 */
#include "game/script/resource_growth.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"

namespace game {

int64_t g_fnCalcCurResAt(double value, int64_t base_time, double rate_per_hour, double cap, int64_t now) {
  if (!std::isfinite(value) || !std::isfinite(rate_per_hour) || !std::isfinite(cap)) return 0;
  double amount = value;
  if (value < cap) {
    const double elapsed = static_cast<double>(std::max<int64_t>(0, now - base_time));
    // With value 100, rate 3600 and cap 150, 20 seconds give 120; 60 would give 160 and are cut to
    // 150.
    amount = std::min(cap, value + elapsed * rate_per_hour / 3600.0);
  }
  const double whole = std::floor(amount);
  // The limits lie just inside int64_t's range, so the cast below stays defined.
  if (!std::isfinite(whole) || whole >= 9.2e18 || whole <= -9.2e18) return 0;
  return static_cast<int64_t>(whole);
}

int64_t g_fnCalcCurRes(double value, int64_t base_time, double rate_per_hour, double cap) {
  return g_fnCalcCurResAt(value, base_time, rate_per_hour, cap, Eng().server_clock().Now());
}

}  // namespace game
