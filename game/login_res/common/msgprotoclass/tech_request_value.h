// What the technology and building requests carry: ids packed with a level, and the number of
// speed-up items that a running upgrade can take.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/tech_request.h"

namespace game {

// A technology's id times 100 plus the level it has reached, or a building's type times 100
// plus its level: the value divided by 100, rounded down, and the value modulo 100.
struct IdWithLevel {
  int32_t id = 0;
  int32_t level = 0;
  friend bool operator==(const IdWithLevel&, const IdWithLevel&) = default;
};
IdWithLevel DecodeIdWithLevel(int32_t value);
int32_t EncodeIdWithLevel(IdWithLevel value);

// Speed-up items for `remaining` seconds of upgrade, each taking `item_seconds` off, with
// `owned` of them and `vip_free` seconds that need no item. At most what is owned and the
// remaining time over the item's seconds, rounded up; the use screen proposes the time past the
// free time over the item's seconds, rounded down, at least 1 and within that bound; a single
// owned item goes out at once when that quotient is above 0. Nothing can be used without time
// left, items or item seconds.
struct SpeedItemUse {
  int64_t max_amount = 0;
  int64_t proposed = 0;
  bool at_once = false;
  friend bool operator==(const SpeedItemUse&, const SpeedItemUse&) = default;
};
SpeedItemUse SpeedItemUseFor(int64_t remaining, int64_t vip_free, int64_t item_seconds, int64_t owned);

}  // namespace game
