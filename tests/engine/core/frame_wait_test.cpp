// The frame loop's sleep: the earliest time-out wins, a descriptor is polled once for all that
// is asked of it, input or a hang-up ends the sleep; and what the engine's next frame is due for.
#include "engine/core/frame_wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

// Long enough that a sleep which misses its descriptor fails the test rather than passing late.
constexpr double kLongSleep = 30;

TEST(FrameWait, TheEarliestTimeOutWinsAndADescriptorIsWatchedOnce) {
  engine::FrameWait wait;
  EXPECT_EQ(wait.timeout(), std::nullopt);
  wait.WakeWithin(3);
  wait.WakeWithin(1);
  wait.WakeWithin(2);
  EXPECT_EQ(wait.timeout(), 1.0);
  wait.WakeWithin(-2);
  EXPECT_EQ(wait.timeout(), 0.0) << "what is overdue is due at once";
  wait.Watch(7);
  wait.Watch(7, true);
  wait.Watch(-1);
  wait.Watch(9);
  EXPECT_THAT(wait.watched(), ElementsAre(7, 9));
}

TEST(FrameWait, InputOrAHangUpEndsTheSleepAndNamesItsDescriptor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    engine::FrameWait wait;
    wait.Watch(fds[0]);
    wait.WakeWithin(0);
    wait.Sleep(kLongSleep);
    EXPECT_FALSE(wait.Ready(fds[0])) << "nothing was written";
  }
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  {
    engine::FrameWait wait;
    wait.Watch(fds[0]);
    wait.Sleep(kLongSleep);
    EXPECT_TRUE(wait.Ready(fds[0]));
    EXPECT_FALSE(wait.Ready(fds[1]));
  }
  char byte;
  ASSERT_EQ(::read(fds[0], &byte, 1), 1);
  ::close(fds[1]);
  engine::FrameWait wait;
  wait.Watch(fds[0]);
  wait.Sleep(kLongSleep);
  EXPECT_TRUE(wait.Ready(fds[0])) << "the writer went away";
  ::close(fds[0]);
}

TEST(EngineWaits, TheNextFrameIsDueAtTheNextTimerOrNetworkTimeOutOrAtOnceForATranslation) {
  engine::Engine eng({});
  const auto timeout = [&] {
    engine::FrameWait wait;
    eng.AddWaits(wait);
    EXPECT_TRUE(wait.watched().empty()) << "no connection, no descriptor";
    return wait.timeout();
  };
  EXPECT_EQ(timeout(), std::nullopt) << "nothing is due: only input wakes the loop";
  eng.timers().Add(2.5, -1, [](engine::TimerId, double) {});
  EXPECT_DOUBLE_EQ(*timeout(), 2.5);
  eng.Advance(1);
  EXPECT_DOUBLE_EQ(*timeout(), 1.5);
  eng.Advance(1.5);
  EXPECT_DOUBLE_EQ(*timeout(), 2.5) << "the repeating timer's next call";
  eng.net().SetWaitTimeout(0.75);
  eng.net().Wait(-1, 3, [](engine::StreamReader*, int) {});
  EXPECT_DOUBLE_EQ(*timeout(), 0.75);
  eng.translation().Translate(std::vector<std::string>{"a"}, std::nullopt, [](engine::MachineTranslation::Answer) {});
  EXPECT_EQ(timeout(), 0.0) << "answered on the next frame";
  eng.Advance(0);
  EXPECT_DOUBLE_EQ(*timeout(), 0.75);
}

}  // namespace
