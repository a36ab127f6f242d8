// Delayed calls: a function called once, a given number of seconds later, with extra arguments,
// unless it is cancelled first. A call asks for its timer with TIMER_MSG_ADD; the hidden screen
// of ui_timer owns the timers and hands each firing back.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/singleton.h"
#include "game/login_res/common/value.h"

namespace game {

// One pending call.
struct CTimerDataFun {
  std::function<void(const std::vector<Value>&)> fun;
  int index = 0;
  std::vector<Value> table_args;
};

class CTimerData : public CSingleton<CTimerData> {
 public:
  // A delayed function gets one argument: the list of the extra arguments.
  using Fn = std::function<void(const std::vector<Value>& args)>;

  std::map<int, std::unique_ptr<CTimerDataFun>> map_used;
  int idx_count = 0;  // the last number given out; numbers are never reused in a run
  std::map<engine::TimerId, int> map_timerid_idx;

  // The function is required (assertion); runs at the game's time rate. Gives the call's number.
  int AddFun(double delay, Fn function, std::vector<Value> args = {});
  // rate false: the call's timer runs independent of the game's time rate.
  int AddFunRate(double delay, bool rate, Fn function, std::vector<Value> args = {});
  // Forgets the pending call; none does nothing.
  void RemoveFun(std::optional<int> number);
  void SetTimerId(engine::TimerId timer_id, int number);
  void Timer(engine::TimerId timer_id);
};

}  // namespace game
