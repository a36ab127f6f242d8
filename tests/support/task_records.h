// Task records as the server sends them, for tests.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/msgprotoclass/task_value.h"

namespace test_support {

// Builds task messages from plain arguments; a field without an argument keeps what the message's
// own constructor gives it.
inline game::CProtoTask TaskEntry(int32_t id, int32_t status, int32_t progress = 0) {
  game::CProtoTask t;
  t.TaskID = id;
  t.Status = status;
  t.Progress = progress;
  return t;
}

// The first two arguments share a type, so swapping them still compiles; the status is an enum and
// cannot be mixed up.
inline game::CProtoDailyTask DailyEntry(int32_t id, int32_t tid, game::ETaskDailyStatus status, uint64_t start = 0) {
  game::CProtoDailyTask d;
  d.Id = id;
  d.Tid = tid;
  d.Status = static_cast<int32_t>(status);
  d.StartTime = start;
  return d;
}

}  // namespace test_support
