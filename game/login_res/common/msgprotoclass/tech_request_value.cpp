#include "game/login_res/common/msgprotoclass/tech_request_value.h"

#include <algorithm>

#include "game/login_res/common/common_function.h"

namespace game {

using common_function::FloorDiv;
using common_function::FloorMod;

IdWithLevel DecodeIdWithLevel(int32_t value) {
  return {static_cast<int32_t>(FloorDiv(value, 100)), static_cast<int32_t>(FloorMod(value, 100))};
}

int32_t EncodeIdWithLevel(IdWithLevel value) { return value.id * 100 + value.level; }

SpeedItemUse SpeedItemUseFor(int64_t remaining, int64_t vip_free, int64_t item_seconds, int64_t owned) {
  if (remaining <= 0 || item_seconds <= 0 || owned <= 0) return {};
  const int64_t max_amount = std::min(owned, FloorDiv(remaining - 1, item_seconds) + 1);
  const int64_t quotient = FloorDiv(remaining - vip_free, item_seconds);
  return {max_amount, std::clamp<int64_t>(quotient, 1, max_amount), owned == 1 && quotient > 0};
}

}  // namespace game
