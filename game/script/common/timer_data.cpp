/*
 * Keeps delayed calls under rising numbers until their timers fire or they are cancelled. Adding a
 * call raises TIMER_MSG_ADD; SetTimerId then links the timer's id to the call's number, and Timer
 * follows that link back. Cancelling drops only the call, so its timer still fires and finds
 * nothing to run.
 */
#include "game/script/common/timer_data.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"
#include "game/script/game_event.h"

namespace game {

int CTimerData::AddFun(double delay, Fn function, std::vector<Value> args) {
  g_fnDebugAssert(static_cast<bool>(function), "CTimerData_AddFun without a function");
  return AddFunRate(delay, true, std::move(function), std::move(args));
}

int CTimerData::AddFunRate(double delay, bool rate, Fn function, std::vector<Value> args) {
  const int number = ++idx_count;
  auto call = std::make_unique<CTimerDataFun>();
  call->fun = std::move(function);
  call->index = number;
  call->table_args = std::move(args);
  // Stored before the event goes out, because SetTimerId ignores a number that is not in map_used.
  map_used[number] = std::move(call);
  Raise(EVTID::TIMER_MSG_ADD, engine::Args(rate ? 0 : 1, NumberText(delay), NumberText(int64_t{number})));
  return number;
}

void CTimerData::RemoveFun(std::optional<int> number) {
  if (number) map_used.erase(*number);
}

void CTimerData::SetTimerId(engine::TimerId timer_id, int number) {
  if (map_used.count(number)) map_timerid_idx[timer_id] = number;
}

void CTimerData::Timer(engine::TimerId timer_id) {
  auto by_timer = map_timerid_idx.find(timer_id);
  if (by_timer == map_timerid_idx.end()) return;
  const int number = by_timer->second;
  map_timerid_idx.erase(by_timer);
  auto pending = map_used.find(number);
  if (pending == map_used.end()) return;
  // Taken out of the map before it runs, so the function may add or remove calls without
  // destroying itself.
  std::unique_ptr<CTimerDataFun> call = std::move(pending->second);
  map_used.erase(pending);
  if (call->fun) call->fun(call->table_args);
}

}  // namespace game
