/*
 * Checks how a stored amount grows to its present value, first as a plain function of a given
 * time, then through the variant that reads the engine's server clock. The rate is per hour, so
 * 3600 adds one a second: 90 becomes 95 after five seconds. Growth stops at the cap, but an amount
 * already above the cap is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "game/script/resource_growth.h"

namespace {

TEST(ResourceGrowth, ValueGrowsBelowItsCapAndNeverAboveIt) {
  struct Case {
    const char* name;
    double value;
    int64_t base;
    double rate;
    double cap;
    int64_t now;
    int64_t amount;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"above the cap stays, rounded down", 100.7, 0, 3600, 50, 99999, 100},
      {"at the cap stays", 50, 0, 3600, 50, 100, 50},
      {"one a second", 90, 1000, 3600, 100, 1005, 95},
      {"stops at the cap", 90, 1000, 3600, 100, 1011, 100},
      {"base time in the future grows nothing", 90, 2000, 3600, 100, 1000, 90},
      {"fractions round down", 10, 0, 1800, 100, 3, 11},
      {"not finite is empty", nan, 0, 1, 100, 5, 0},
  };
  // The fraction case adds 3 seconds at 1800 an hour to 10, which is 11.5, and expects 11.
  for (const Case& c : cases)
    EXPECT_EQ(game::g_fnCalcCurResAt(c.value, c.base, c.rate, c.cap, c.now), c.amount) << c.name;
}

TEST(ResourceGrowth, ReadsTheServerClock) {
  engine::Engine eng({});
  eng.server_clock().Set(1000);
  EXPECT_EQ(game::g_fnCalcCurRes(90, 995, 3600, 100), 95);
  eng.Advance(3);
  EXPECT_EQ(game::g_fnCalcCurRes(90, 995, 3600, 100), 98);
  EXPECT_EQ(game::g_fnCalcCurRes(100.7, 0, 7, 50), 100);
}

}  // namespace
