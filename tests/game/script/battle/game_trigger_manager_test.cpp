// The signal bus: delivery with defaults, registration order, re-entrant registration and
// withdrawal, and id 0.
#include "game/script/battle/game_trigger_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using game::CGameTriggerManager;
using game::SSignal;
using namespace ::testing;

TEST(GameTriggerManager, ASignalWithOnlyItsIdDeliversZerosAndAnEmptyText) {
  CGameTriggerManager mgr;
  std::vector<SSignal> seen;
  mgr.RegisterSignal(42, nullptr, nullptr, [&](const SSignal& s) { seen.push_back(s); });
  mgr.SendSignal(42);
  mgr.SendSignal(42, 1, 2, 3, 4, 5, "x");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, 42);
  // Any value other than 0 would leave a bit in the combined number, so one check covers all five.
  EXPECT_EQ(seen[0].v1 | seen[0].v2 | seen[0].v3 | seen[0].v4 | seen[0].v5, 0);
  EXPECT_EQ(seen[0].text, "");
  EXPECT_EQ(seen[1].v5, 5);
  EXPECT_EQ(seen[1].text, "x");
}

TEST(GameTriggerManager, IdZeroIsNeverRegisteredNorSent) {
  CGameTriggerManager mgr;
  int calls = 0;
  EXPECT_EQ(mgr.RegisterSignal(0, nullptr, nullptr, [&](const SSignal&) { ++calls; }), nullptr);
  mgr.SendSignal(0);
  mgr.SendSignal(7);  // nobody listens
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mgr.GetSignalDelegate(0, false), nullptr);
  // Must come before the next line, whose true creates the missing entry. It also shows that
  // sending 7 without a listener left no entry behind.
  EXPECT_EQ(mgr.GetSignalDelegate(7, false), nullptr);
  EXPECT_NE(mgr.GetSignalDelegate(7, true), nullptr);
}

TEST(GameTriggerManager, ListenersAddedOrDisabledDuringASendFollowTheWalk) {
  CGameTriggerManager mgr;
  std::vector<std::string> calls;
  int owner_b = 0;
  // Negative ids are ordinary ones. On the first send this listener adds one and withdraws another
  // that is still ahead in the walk: neither runs, so the new listener waits for the next send and
  // the withdrawn one is skipped at once.
  mgr.RegisterSignal(-5, nullptr, nullptr, [&](const SSignal&) {
    calls.push_back("a");
    mgr.RegisterSignal(-5, nullptr, nullptr, [&](const SSignal&) { calls.push_back("late"); });
    mgr.UnregisterSignal(-5, &owner_b);
  });
  mgr.RegisterSignal(-5, &owner_b, nullptr, [&](const SSignal&) { calls.push_back("b"); });
  mgr.SendSignal(-5);
  EXPECT_THAT(calls, ElementsAre("a"));
  calls.clear();
  mgr.SendSignal(-5);
  EXPECT_EQ(calls.front(), "a");
  // This is the listener added by the first send. The second send adds another, which again has to
  // wait.
  EXPECT_EQ(calls[1], "late");
}

TEST(GameTriggerManager, TwoEqualRegistrationsAreCalledTwiceAndWithdrawnOneAtATime) {
  CGameTriggerManager mgr;
  int owner = 0, key = 0, calls = 0;
  auto fn = [&](const SSignal&) { ++calls; };
  mgr.RegisterSignal(3, &owner, &key, fn);
  mgr.RegisterSignal(3, &owner, &key, fn);
  mgr.SendSignal(3);
  EXPECT_EQ(calls, 2);
  // Owner and key match both registrations, yet one call takes away a single one. The next send
  // therefore adds 1 to the 2 calls made so far.
  mgr.UnregisterSignal(3, &owner, &key);
  mgr.SendSignal(3);
  EXPECT_EQ(calls, 3);
  // A nested send runs to its end before the outer walk goes on.
  std::vector<int> order;
  mgr.RegisterSignal(8, nullptr, nullptr, [&](const SSignal&) {
    // The 1 is noted before the nested send of 9, which notes 2 before it returns; only then does
    // the second listener of 8 note 3.
    order.push_back(1);
    mgr.SendSignal(9);
  });
  mgr.RegisterSignal(8, nullptr, nullptr, [&](const SSignal&) { order.push_back(3); });
  mgr.RegisterSignal(9, nullptr, nullptr, [&](const SSignal&) { order.push_back(2); });
  mgr.SendSignal(8);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

}  // namespace
