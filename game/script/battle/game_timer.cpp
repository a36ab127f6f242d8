/*
 * Turns logic frame timers into bus signals. The constructor hooks up the two switch signals and
 * enters the timer in the field's index table; TurnOn then creates the frame timer, whose firings
 * go through OnFiring to the bus under that index. The last firing or the off signal ends the run,
 * after which it can be turned on again.
 */
#include "game/script/battle/game_timer.h"

#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

CGameTimer::CGameTimer(const STimerParam& param) : CLogicObject(PlainTag{}), param_(param) {
  RegisterTimerSignal(param_.turn_on_signal, &CGameTimer::OnTurnOn);
  RegisterTimerSignal(param_.turn_off_signal, &CGameTimer::OnTurnOff);
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  // As a start action this passes no activator, so the signals carry 0 in its place.
  if (param_.default_on && field) field->AddStartAction([this] { TurnOn(std::nullopt); });
  // The local variable hides the method field(), hence this->.
  index_ = this->field().EnterIndexed(param_.index, this);
  if (field) field->mgr_gametimer.AddTimerObject(this);
}

CGameTimer::~CGameTimer() {
  // The callbacks capture this, so their entries are invalidated before the object goes.
  for (auto& [id, entry] : signal_delegate_item_table_)
    if (entry) entry->valid = false;
  signal_delegate_item_table_.clear();
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance()) field->mgr_gametimer.RemoveTimerObject(this);
  field().LeaveIndexed(index_, this);
}

void CGameTimer::RegisterTimerSignal(int64_t id, void (CGameTimer::*handler)(const SSignal&)) {
  if (id == 0) return;
  // The table keeps one entry per id, so the on and off signals must differ unless they are 0.
  g_fnDebugAssert(!signal_delegate_item_table_.count(id),
                  "signal id : '" + std::to_string(id) + "' has been registered");
  signal_delegate_item_table_[id] =
      field().mgr_gametrigger.RegisterSignal(id, this, nullptr, [this, handler](const SSignal& s) { (this->*handler)(s); });
}

double CGameTimer::GetRunningTime() const { return timer_id_ >= 0 ? GetTimerRunningTime(timer_id_) : 0; }

void CGameTimer::TurnOn(std::optional<int64_t> activator) {
  // Turning on a running timer changes nothing: it keeps its activator and its firing count.
  if (active_) return;
  timer_id_ = CreateFrameTimer(param_.interval, param_.loop_count, this, [this](const TimerFiring& f) { OnFiring(f); });
  if (timer_id_ < 0) {
    // The logic refused it (no interval above 0, or no loops): the timer stays off.
    Eng().console().Line("CGameTimer: index " + std::to_string(index_) +
                         " has no frame timer (interval " + std::to_string(param_.interval) +
                         ", loops " + std::to_string(param_.loop_count) + "); it stays off");
    timer_id_ = -1;
    return;
  }
  activator_ = activator;
  // The notice uses the same id as the firings but carries 0 for time and firing number. The
  // interval is cut to a whole number, so 2.5 is sent as 2.
  if (param_.active_notice)
    field().mgr_gametrigger.SendSignal(index_, activator_.value_or(0), static_cast<int64_t>(param_.interval), 0, 0,
                                       param_.loop_count);
  active_ = true;
}

void CGameTimer::TurnOff() {
  if (!active_) return;
  UnregisterFrameTimer(timer_id_);
  timer_id_ = -1;
  active_ = false;
}

void CGameTimer::OnFiring(const TimerFiring& f) {
  field().mgr_gametrigger.SendSignal(index_, activator_.value_or(0), static_cast<int64_t>(f.interval),
                                     static_cast<int64_t>(f.time), f.firing, f.loops);
  // With a loop_count of 3, the firing numbered 3 still sends its signal and then switches the
  // timer off.
  if (f.firing == param_.loop_count) TurnOff();
}

}  // namespace game
