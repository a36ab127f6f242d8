/*
 * Steps the two generators and maps their draws onto ranges; each call uses one draw, so the
 * number and order of calls decide all later results.
 */
#include "engine/battle/battle_random.h"

namespace engine::battle {

uint32_t SeededRandom::Next() {
  state_ = state_ * 1103515245u + 12345u;
  return state_ >> 1;
}

int64_t SeededRandom::Int(int64_t lo, int64_t hi) {
  if (hi < lo) {
    const int64_t t = lo;
    lo = hi;
    hi = t;
  }
  // Unsigned, so a wide range cannot overflow. For -3..3 the span is 7; the first draw from state
  // 0 is 6172, 6172 % 7 is 5, and the answer is 2.
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1u;
  const uint64_t draw = Next();
  // A span of 2^64 (the whole range) wraps to 0: every draw is already inside it.
  const uint64_t offset = span == 0 ? draw : draw % span;
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

double SeededRandom::Real(double lo, double hi) {
  const double unit = static_cast<double>(Next()) / 2147483648.0;
  return lo + unit * (hi - lo);
}

uint32_t CosmeticRandom::Next() {
  // Zero would stay zero forever; the constructor replaces a zero seed, and these steps never turn
  // a nonzero state into zero.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double CosmeticRandom::Real(double lo, double hi) {
  return lo + (static_cast<double>(Next() >> 1) / 2147483648.0) * (hi - lo);
}

}  // namespace engine::battle
