#include "game/login_res/common/msgprotoclass/task_value.h"

#include <algorithm>
#include <limits>

#include "game/login_res/common/msgprotoclass/decimal.h"

namespace game {

namespace {

std::optional<int64_t> RawSecondsLeft(const CProtoDailyTask& task, int64_t duration, int64_t now) {
  const auto start = msgproto::NumberOf(task.StartTime);
  if (!start || *start > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return DailyTaskRawLeft(static_cast<int64_t>(*start), duration, now);
}

}  // namespace

std::optional<int64_t> DailyTaskRawLeft(int64_t start, int64_t duration, int64_t now) {
  int64_t elapsed = 0;
  int64_t left = 0;
  if (__builtin_sub_overflow(now, start, &elapsed) || __builtin_sub_overflow(duration, elapsed, &left) ||
      __builtin_sub_overflow(left, 1, &left))
    return std::nullopt;
  return left;
}

std::optional<int64_t> DailyTaskSecondsLeft(const CProtoDailyTask& task, int64_t duration, int64_t now) {
  const auto left = RawSecondsLeft(task, duration, now);
  if (!left) return std::nullopt;
  return std::max<int64_t>(*left, 0);
}

std::optional<ETaskDailyStatus> DailyTaskStatusAt(const CProtoDailyTask& task, int64_t duration,
                                                  int64_t now) {
  const int32_t status = task.Status.value_or(-1);
  if (status < static_cast<int>(ETaskDailyStatus::Show) || status > static_cast<int>(ETaskDailyStatus::Hide))
    return std::nullopt;
  const auto st = static_cast<ETaskDailyStatus>(status);
  if (st == ETaskDailyStatus::Start) {
    const auto left = RawSecondsLeft(task, duration, now);
    if (left && *left < 0) return ETaskDailyStatus::Finish;
  }
  return st;
}

}  // namespace game
