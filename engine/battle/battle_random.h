// The battle logic's generators: the seeded one that decides outcomes (same seed, same draws on
// every compiler and standard library) and a separate one for cosmetic choices only.
#pragma once
#include <cstdint>

namespace engine::battle {

// Linear congruential generator over a 32-bit state s: s <- s * 1103515245 + 12345 (mod 2^32),
// each draw answers s >> 1 (31 bits). Seed(v) sets s to the low 32 bits of v and Seed() answers s,
// so seeding with the current seed continues the same sequence.
class SeededRandom {
 public:
  static constexpr uint32_t kDefaultState = 0;

  void Seed(int64_t value) { state_ = static_cast<uint32_t>(static_cast<uint64_t>(value)); }
  uint32_t Seed() const { return state_; }
  void Reset() { state_ = kDefaultState; }

  uint32_t Next();
  // lo + Next() mod (hi - lo + 1), inclusive of both ends; the ends are swapped when hi < lo.
  int64_t Int(int64_t lo, int64_t hi);
  // lo + (Next() / 2^31) * (hi - lo): from lo up to, never reaching, hi.
  double Real(double lo, double hi);

 private:
  uint32_t state_ = kDefaultState;
};

// Cosmetic randomness (idle turning, display jitter): xorshift32. Never read by the logic and
// not part of the state hash.
class CosmeticRandom {
 public:
  explicit CosmeticRandom(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next();
  double Real(double lo, double hi);

 private:
  uint32_t state_;
};

}  // namespace engine::battle
