/*
 * Drives an Engine's state switches and checks the exact order of what follows from them. The
 * state objects and event handlers append to one shared log, which each order test compares as a
 * whole. Requests made inside eng_.Call wait until the call returns; those made outside take
 * effect at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

class EngineStateObjects : public ::testing::Test {
 protected:
  engine::StateCallbacks Logging(const std::string& name) {
    engine::StateCallbacks cb;
    cb.enter = [this, name](int last) { log_.push_back(name + " enter " + std::to_string(last)); };
    cb.leave = [this, name](int64_t v) { log_.push_back(name + " leave " + std::to_string(v)); };
    cb.input = [this, name](int k, int a, int b, double x, double y) {
      // The three integers are run together and the reals cut to whole numbers, so 1, 2, 3, 40, 50
      // logs as "input 123 40,50".
      log_.push_back(name + " input " + std::to_string(k) + std::to_string(a) + std::to_string(b) + " " +
                     std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
    return cb;
  }
  engine::Engine eng_{{}};
  std::vector<std::string> log_;
};

TEST_F(EngineStateObjects, SwitchAskedInACallHappensAfterItReturnsWithLeaveBeforeEnter) {
  auto& states = eng_.states();
  ASSERT_TRUE(states.Create(4, "Main", Logging("Main")));
  ASSERT_TRUE(states.Create(6, "Base", Logging("Base")));
  // Id 4 is taken, so this fails and "Main" stays, as the log below confirms.
  EXPECT_FALSE(states.Create(4, "Other", {}));
  eng_.events().Register(4, [this](int, const engine::EventArgs& a) { log_.push_back("GE enter " + std::to_string(a.i)); });
  eng_.Call("test", [&] {
    states.Request(4);
    EXPECT_EQ(states.Current(), -1);
  });
  EXPECT_EQ(states.Current(), 4);
  states.Request(2);  // an engine state, outside any call: at once
  states.Request(6);
  // The enter callback gets the state being left, -1 when there was none: Base receives 2. State 2
  // has no object here, so only its event is logged.
  EXPECT_THAT(log_, ElementsAre("Main enter -1", "GE enter 4", "Main leave 0", "GE enter 2", "Base enter 2",
                                "GE enter 6"));
}

TEST_F(EngineStateObjects, ARequestForTheStateTheLatestPendingSwitchGoesToAddsNothing) {
  auto& states = eng_.states();
  states.Create(4, "Main", Logging("Main"));
  states.Request(4);
  // State 4 is current, after one switch. The first 0 is queued, the second matches the latest
  // pending target and is dropped, then 4 and 0 are queued: three more switches, four in all.
  eng_.Call("test", [&] {
    states.Request(0);
    states.Request(0);  // two exit handlers both ask for Splash
    states.Request(4);
    states.Request(0);  // a later switch back is a new one
  });
  EXPECT_THAT(log_, ElementsAre("Main enter -1", "Main leave 0", "Main enter 0", "Main leave 0"));
  EXPECT_EQ(states.switches(), 4);
  EXPECT_EQ(states.Current(), 0);
  states.Request(0);  // nothing pending: the state is entered again
  EXPECT_EQ(states.switches(), 5);
}

// The entry's report goes ahead of what the state's own enter step raises (a delayed screen
// restore among it), and the change's end after it; every receiver sees the state entered.
TEST_F(EngineStateObjects, TheEntryIsReportedAheadOfWhatTheEnterStepRaises) {
  auto& states = eng_.states();
  constexpr int kRaisedOnEntry = 900, kChangeEnd = 3;
  engine::StateCallbacks main = Logging("Main");
  main.enter = [this](int) {
    log_.push_back("Main enter");
    eng_.events().Raise(kRaisedOnEntry);
  };
  ASSERT_TRUE(states.Create(4, "Main", main));
  for (int id : {4, kRaisedOnEntry, kChangeEnd})
    eng_.events().Register(id, [this, &states](int got, const engine::EventArgs&) {
      log_.push_back("event " + std::to_string(got) + " in " + std::to_string(states.Current()));
    });
  eng_.Call("test", [&] { states.Request(4); });
  // Event 900 is raised while the enter callback still runs, yet it arrives after event 4, so it
  // has to be held back until the entry is reported.
  EXPECT_THAT(log_, ElementsAre("Main enter", "event 4 in 4", "event 900 in 4", "event 3 in 4"));
}

TEST_F(EngineStateObjects, TickAndInputReachOnlyTheCurrentStateObject) {
  auto& states = eng_.states();
  states.Create(5, "Battle", Logging("Battle"));
  int ticks = 0;
  states.SetTick(5, [&] { ++ticks; });
  eng_.Advance(1);
  states.Input(1, 2, 3, 4, 5);
  EXPECT_EQ(ticks, 0);
  states.Request(5);
  eng_.Advance(1);
  eng_.Frame();
  states.Input(1, 2, 3, 40, 50);
  // Advance(1) and Frame() each gave one tick; the Advance before the state was entered gave none.
  EXPECT_EQ(ticks, 2);
  EXPECT_THAT(log_, ElementsAre("Battle enter -1", "Battle input 123 40,50"));
  states.SetTick(5, {});
  eng_.Frame();
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(states.HasTick(5));
}

}  // namespace
