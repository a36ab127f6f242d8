/*
 * Checks the time left and the visible status of a daily task, both worked out from its sent
 * status and start time, a duration and the server's current time. The two functions get the same
 * input for each row, so the table shows where they disagree: the time left reaches 0 one second
 * before the status turns to Finish.
 */
#include "game/login_res/common/msgprotoclass/task_value.h"

#include <gtest/gtest.h>

namespace {

using game::CProtoDailyTask;
using game::ETaskDailyStatus;

TEST(DailyTaskTime, TimeLeftAndStatusAtServerTime) {
  struct Case {
    int status;
    const char* start;
    int64_t duration;
    int64_t now;
    std::optional<int64_t> left;
    std::optional<ETaskDailyStatus> seen;
  };
  const Case cases[] = {
      {1, "1000", 600, 1000, 599, ETaskDailyStatus::Start},
      {1, "1000", 600, 1599, 0, ETaskDailyStatus::Start},
      // Started Time seconds ago: nothing left, finished before any message says so.
      {1, "1000", 600, 1600, 0, ETaskDailyStatus::Finish},
      {1, "1000", 600, 99999, 0, ETaskDailyStatus::Finish},
      // Only a running task finishes by itself.
      {0, "1000", 600, 99999, 0, ETaskDailyStatus::Show},
      {2, "1000", 600, 1200, 399, ETaskDailyStatus::Finish},
      {3, "0", 600, 5, 594, ETaskDailyStatus::Hide},
      // A start time that is no number leaves the time unknown and the status as sent.
      {1, "soon", 600, 1000, std::nullopt, ETaskDailyStatus::Start},
      {1, "18446744073709551615", 600, 1000, std::nullopt, ETaskDailyStatus::Start},
      {4, "1000", 600, 1000, 599, std::nullopt},
      {-1, "1000", 600, 1000, 599, std::nullopt},
  };
  // The time left is start + duration - 1 - now, not below 0: 1000 + 600 - 1 - 1200 = 399. At 1599
  // it is already 0 but only 599 seconds have passed, so the task still shows Start.
  for (const Case& c : cases) {
    CProtoDailyTask task;
    task.Status = c.status;
    task.StartTime = c.start;
    EXPECT_EQ(game::DailyTaskSecondsLeft(task, c.duration, c.now), c.left) << c.status << " " << c.now;
    EXPECT_EQ(game::DailyTaskStatusAt(task, c.duration, c.now), c.seen) << c.status << " " << c.now;
  }
}

TEST(DailyTaskTime, StartTimeGivenAsANumberCountsAlike) {
  CProtoDailyTask task;
  task.Status = 1;
  task.StartTime = uint64_t{1000};
  // A number is held as its decimal text, so both ways of assigning reach the same parsing.
  EXPECT_EQ(task.StartTime.value(), "1000");
  EXPECT_EQ(game::DailyTaskSecondsLeft(task, 600, 1100), 499);
  // A start time that was never set acts like unreadable text: no time left is given and the
  // status stays as sent.
  CProtoDailyTask unset;
  unset.Status = 1;
  EXPECT_EQ(game::DailyTaskSecondsLeft(unset, 600, 1100), std::nullopt);
  EXPECT_EQ(game::DailyTaskStatusAt(unset, 600, 1100), ETaskDailyStatus::Start);
}

}  // namespace
