// The battle's seeded generator: its documented sequence, re-seeding, bounds, and its
// independence from the cosmetic generator.
#include <gtest/gtest.h>

#include "engine/battle/battle_random.h"
#include "engine/battle/logic_scene.h"

namespace {

using engine::battle::CosmeticRandom;
using engine::battle::SeededRandom;

TEST(SeededRandom, FollowsTheDocumentedSequenceFromTheDefaultState) {
  SeededRandom r;
  EXPECT_EQ(r.Seed(), 0u);
  // s <- s * 1103515245 + 12345 (mod 2^32), draw s >> 1.
  for (uint32_t expected : {6172u, 1777208127u, 1401033711u, 1798475286u}) EXPECT_EQ(r.Next(), expected);
}

TEST(SeededRandom, ReseedingWithTheCurrentSeedContinuesTheSequence) {
  SeededRandom a, b;
  a.Seed(12345);
  b.Seed(12345);
  for (int i = 0; i < 7; ++i) (void)a.Next(), (void)b.Next();
  b.Seed(b.Seed());
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Int(-3, 9), b.Int(-3, 9)) << i;
  // The seed is the low 32 bits of the value: a negative seed and its 32-bit form agree.
  a.Seed(-1);
  b.Seed(0xFFFFFFFFll);
  EXPECT_EQ(a.Next(), b.Next());
}

TEST(SeededRandom, IntIsInclusiveAndRealStaysBelowItsTop) {
  SeededRandom r;
  r.Seed(99);
  bool saw_lo = false, saw_hi = false;
  for (int i = 0; i < 2000; ++i) {
    const int64_t v = r.Int(-1, 1);
    ASSERT_GE(v, -1);
    ASSERT_LE(v, 1);
    saw_lo = saw_lo || v == -1;
    saw_hi = saw_hi || v == 1;
    const int64_t swapped = r.Int(5, 2);
    ASSERT_GE(swapped, 2);
    ASSERT_LE(swapped, 5);
    const double d = r.Real(2.0, 3.0);
    ASSERT_GE(d, 2.0);
    ASSERT_LT(d, 3.0);
  }
  EXPECT_TRUE(saw_lo && saw_hi);
  EXPECT_EQ(r.Int(7, 7), 7);
  // The whole 64-bit range does not divide by zero.
  (void)r.Int(INT64_MIN, INT64_MAX);
}

TEST(SeededRandom, CosmeticDrawsLeaveTheSceneGeneratorAlone) {
  engine::battle::LogicScene scene(8, 8);
  scene.Random().Seed(42);
  CosmeticRandom& cosmetic = scene.Cosmetic();
  for (int i = 0; i < 10; ++i) (void)cosmetic.Next();
  EXPECT_EQ(scene.Random().Seed(), 42u);
  // A reset scene starts from the fixed default state again.
  scene.Reset(8, 8);
  EXPECT_EQ(scene.Random().Seed(), SeededRandom::kDefaultState);
  EXPECT_EQ(scene.Random().Next(), 6172u);
}

}  // namespace
