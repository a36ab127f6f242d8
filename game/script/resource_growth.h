// The growth of a resource between server updates: from its last server value, the time of that
// value and its growth per hour, up to a cap.
#pragma once
#include <cstdint>

namespace game {

// The current whole amount at the server clock's now. Below the cap the value grows by the
// seconds since base_time (none when base_time is later) times rate / 3600, at most to the cap; a
// value at or above the cap stays as it is. Rounded down; 0 when the inputs are not finite.
int64_t g_fnCalcCurRes(double value, int64_t base_time, double rate_per_hour, double cap);

// The same at a given server time.
int64_t g_fnCalcCurResAt(double value, int64_t base_time, double rate_per_hour, double cap, int64_t now);

}  // namespace game
