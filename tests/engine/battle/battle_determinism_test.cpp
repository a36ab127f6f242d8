// Determinism of the battle logic: the fixed battle hashes to one constant on every build and
// run; re-seeding with the current seed changes nothing; recorded orders replay frame for
// frame; negating every camp gives the same battle.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "support/two_sides_battle.h"

namespace {

using test_support::BattleOrder;
using test_support::FoldHash;
using test_support::kFoldStart;
using test_support::TwoSidesBattle;

constexpr int64_t kFrames = 900 * 30;
// The fixed battle's fold of its 27,000 per-frame state hashes; the same for g++ and clang.
constexpr uint64_t kGoldenHash = 0xefcba6638462a1caull;

uint64_t GoldenRun(int64_t reseed_at = -1) {
  TwoSidesBattle battle;
  battle.Build(100, 12345);
  uint64_t folded = kFoldStart;
  battle.Run(kFrames, battle.FixedOrders(), [&](int64_t frame) {
    if (frame == reseed_at) battle.scene.Random().Seed(battle.scene.Random().Seed());
    folded = FoldHash(folded, battle.scene.StateHash());
  });
  return folded;
}

TEST(BattleDeterminism, TheFixedBattleHashesToTheGoldenConstantOnEveryRun) {
  const uint64_t first = GoldenRun();
  std::printf("golden hash 0x%016" PRIx64 "\n", first);
  EXPECT_EQ(first, kGoldenHash);
  EXPECT_EQ(GoldenRun(), first);
  // Re-seeding halfway with the current seed continues the same sequence.
  EXPECT_EQ(GoldenRun(kFrames / 2), first);
}

TEST(BattleDeterminism, TheFixedBattleIsAFight) {
  TwoSidesBattle battle;
  battle.Build(100, 12345);
  battle.Run(kFrames, battle.FixedOrders());
  const auto alive = battle.Alive();
  // Somebody fell on each side, and the battle was decided.
  EXPECT_LT(alive[0], 100);
  EXPECT_LT(alive[1], 100);
  EXPECT_TRUE(alive[0] == 0 || alive[1] == 0) << alive[0] << " " << alive[1];
  // Another seed gives another battle.
  TwoSidesBattle other;
  other.Build(100, 54321);
  other.Run(300, other.FixedOrders());
  TwoSidesBattle same;
  same.Build(100, 12345);
  same.Run(300, same.FixedOrders());
  EXPECT_NE(other.scene.StateHash(), same.scene.StateHash());
}

TEST(BattleDeterminism, RecordedOrdersReplayWithEqualPerFrameHashes) {
  // The live run: orders come from a player (the cosmetic generator stands in) and are recorded
  // with their frames.
  TwoSidesBattle live;
  live.Build(60, 777);
  std::vector<BattleOrder> record;
  std::vector<uint64_t> live_hashes;
  engine::battle::CosmeticRandom player(31);
  while (live.scene.Frame() < 3000) {
    if (player.Next() % 40 == 0) {
      BattleOrder order{live.scene.Frame() + 1, static_cast<int>(player.Next() % live.teams.size()),
                        static_cast<double>(1500 + player.Next() % 2000), static_cast<double>(300 + player.Next() % 4000)};
      live.Apply(order);
      record.push_back(order);
    }
    live.scene.Step();
    live_hashes.push_back(live.scene.StateHash());
  }
  ASSERT_FALSE(record.empty());
  TwoSidesBattle replay;
  replay.Build(60, 777);
  std::vector<uint64_t> replay_hashes;
  replay.Run(3000, record, [&](int64_t) { replay_hashes.push_back(replay.scene.StateHash()); });
  ASSERT_EQ(replay_hashes.size(), live_hashes.size());
  for (std::size_t i = 0; i < live_hashes.size(); ++i) ASSERT_EQ(replay_hashes[i], live_hashes[i]) << "frame " << i + 1;
}

struct Outcome {
  int64_t end_frame = 0;
  std::vector<std::pair<engine::battle::Handle, int64_t>> survivors;  // handle, hit points
  uint32_t end_seed = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome RunToTheEnd(int sign) {
  TwoSidesBattle battle;
  battle.Build(100, 12345, sign);
  const auto orders = battle.FixedOrders();
  int64_t end = 0;
  battle.Run(kFrames, orders, [&](int64_t frame) {
    const auto alive = battle.Alive();
    if (!end && (alive[0] == 0 || alive[1] == 0)) end = frame;
  });
  Outcome out;
  out.end_frame = end;
  for (auto h : battle.scene.LiveActors()) out.survivors.push_back({h, battle.scene.Attr(h, engine::battle::kAttrHp)});
  out.end_seed = battle.scene.Random().Seed();
  return out;
}

TEST(BattleDeterminism, NegatingEveryCampGivesTheSameBattle) {
  const Outcome plain = RunToTheEnd(1);
  const Outcome negated = RunToTheEnd(-1);
  EXPECT_GT(plain.end_frame, 0);
  EXPECT_FALSE(plain.survivors.empty());
  EXPECT_EQ(plain, negated);
}

}  // namespace
