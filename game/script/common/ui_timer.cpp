#include "game/script/common/ui_timer.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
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
  std::unique_ptr<CTimerDataFun> call = std::move(pending->second);
  map_used.erase(pending);
  if (call->fun) call->fun(call->table_args);
}

CTimerUI::CTimerUI(std::string name) : CUIHiddenController(std::move(name)) {
  SetEventCallback(EVTID::TIMER_MSG_ADD, [this](const engine::EventArgs& a) { OnAdd(a); });
}

void CTimerUI::OnAdd(const engine::EventArgs& args) {
  const std::optional<ParsedNumber> delay = ParseNumber(args.Text(1));
  const std::optional<ParsedNumber> number = ParseNumber(args.Text(2));
  if (!delay || !number || !number->is_int) {
    Eng().console().Line("CTimerUI: TIMER_MSG_ADD without a delay and a call number");
    return;
  }
  const engine::TimerId id = CreateTimer(delay->AsDouble(), 1, args.i != 1);
  map_timer_data.insert(id);
  CTimerData::Singleton().SetTimerId(id, static_cast<int>(number->i));
}

void CTimerUI::VirtualTimer(engine::TimerId id, double, double, double, double) {
  if (!map_timer_data.erase(id)) return;
  CTimerData::Singleton().Timer(id);
}

namespace ui_timer {
void Init() { g_fnCheckCallUI<CTimerUI>(); }
}  // namespace ui_timer

}  // namespace game
