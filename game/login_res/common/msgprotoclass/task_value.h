// What the daily-task records mean at a given server time.
#pragma once
#include <cstdint>
#include <optional>

#include "game/login_res/common/msgprotoclass/task.h"

namespace game {

enum class ETaskDailyStatus : int { Show = 0, Start = 1, Finish = 2, Hide = 3 };

// duration - (now - start) - 1, before it is held at 0; nothing when that overflows.
std::optional<int64_t> DailyTaskRawLeft(int64_t start, int64_t duration, int64_t now);

// The seconds left that a daily task shows at server time `now`, `duration` being the Time of
// its row: duration - (now - StartTime) - 1, and 0 once that falls below 0. Nothing while
// StartTime is not a decimal number.
std::optional<int64_t> DailyTaskSecondsLeft(const CProtoDailyTask& task, int64_t duration, int64_t now);

// The status the client treats the task as having: a running task whose time has run out counts
// as Finish before any message says so. Nothing for a status outside Show to Hide.
std::optional<ETaskDailyStatus> DailyTaskStatusAt(const CProtoDailyTask& task, int64_t duration,
                                                  int64_t now);

}  // namespace game
