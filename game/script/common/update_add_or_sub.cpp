/*
 * Turns button presses into steps of a number and drives the repeats while a button is held. A
 * press asks the manager for a timer; the hidden host's scene ticks it, and the tick travels
 * through the host and the manager's map back to the stepper that asked. The stepper measures the
 * hold, works out a bonus and runs the same step routine that a short tap uses on release. The
 * manager must exist and have the host's scene before the first press, and the map holds bare
 * pointers, so a stepper takes its timer out before it dies.
 */
#include "game/script/common/update_add_or_sub.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/utils/utils_gui.h"
#include "game/script/game_client_access.h"

namespace game {

namespace {

using game_client::Client;
using game_client::Need;

// Timer times add up in binary fractions; a microsecond is far below any step that matters.
double Rounded(double seconds, double unit = 1e-6) { return std::round(seconds / unit) * unit; }

std::optional<double> NumberOf(std::string_view text) {
  std::optional<ParsedNumber> n = ParseNumber(text);
  if (!n) return std::nullopt;
  return n->AsDouble();
}

std::string ValueText(double v) {
  // Whole values below 1e15 print as integers. The finite test and the bound come before the cast,
  // since casting a NaN or a value beyond int64_t would be undefined.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return NumberText(static_cast<int64_t>(v));
  return NumberText(v);
}

}  // namespace

// ---------------------------------------------------------------- stepper

CUpdateAddOrSubBase::CUpdateAddOrSubBase(engine::Scene* /*scene*/, engine::Control* label, engine::Control* add,
                                         engine::Control* sub, double min, double max, double step, AffectFn affect,
                                         double speed, std::optional<double> now)
    : lb_show(label),
      btn_add(add),
      btn_sub(sub),
      val_min(min),
      val_max(max),
      val_step(step),
      fun_affect(std::move(affect)),
      now_num(now),
      val_speed(speed) {
  g_fnDebugAssert(!fun_affect || btn_add, "CUpdateAddOrSub: a change function needs the plus button");
  for (bool is_add : {true, false}) {
    engine::Control* button = is_add ? btn_add : btn_sub;
    if (!button) continue;
    // The button can outlive the stepper, so the handler holds a weak reference to alive_ and does
    // nothing once the stepper is gone.
    g_fnUtilsGuiSetMouseCallback(button, [this, is_add, alive = std::weak_ptr<const int>(alive_)](
                                             engine::Control&, const engine::ControlInput& input) {
      if (!alive.expired()) OnMouse(is_add, input);
    });
  }
}

CUpdateAddOrSubBase::~CUpdateAddOrSubBase() {
  StopTimer();
  add_btn_time = sub_btn_time = -1;
}

void CUpdateAddOrSubBase::OnMouse(bool is_add, const engine::ControlInput& input) {
  if (input.event != engine::GuiEvent::ButtonClick) return;
  if (input.action == engine::MouseAction::Down) {
    Press(is_add);
  } else if (input.action == engine::MouseAction::Up) {
    Release(is_add);
  }
}

void CUpdateAddOrSubBase::Press(bool is_add) {
  if (btn_time_id == -1) btn_time_id = Need(Client().mgr_update_add_or_sub, "mgr_update_add_or_sub").CreateTimer(this, kTimerPeriod);
  HoldTime(is_add) = 0;
  // The start time is cleared so that the first tick sets it; a start left from an earlier press
  // would make this hold look long and repeat at once.
  RunTime(is_add).reset();
  val_inc = 0;
}

void CUpdateAddOrSubBase::Release(bool is_add) {
  std::weak_ptr<const int> alive = alive_;
  // A tap steps here, not on the press. A hold released at 0.5 seconds has already repeated on the
  // ticks and still gets this step; from 1 second on the release adds none.
  if (HoldTime(is_add) < kStepOnReleaseBelow) UpdateVal(is_add);
  if (alive.expired()) return;
  HoldTime(is_add) = -1;
  val_inc = -1;
  StopTimer();
}

void CUpdateAddOrSubBase::StopTimer() {
  if (btn_time_id == -1) return;
  // Destroying the timer also erases the map entry, so no later tick reaches this stepper. A
  // manager that is already gone is passed over.
  if (CUpdateAddOrSubMgr* mgr = game_client::Find(&CGameClient::mgr_update_add_or_sub)) mgr->DestroyTimer(btn_time_id);
  btn_time_id = -1;
}

void CUpdateAddOrSubBase::UpdateBtnTime(engine::TimerId id, double running) {
  if (id != btn_time_id) return;
  // The change function run by UpdateVal may destroy the stepper or end its timer, so both are
  // checked after each step, alive first because btn_time_id is a member.
  std::weak_ptr<const int> alive = alive_;
  for (bool is_add : {true, false}) {
    if (HoldTime(is_add) < 0) continue;
    if (!RunTime(is_add)) RunTime(is_add) = running;
    HoldTime(is_add) = Rounded(running - *RunTime(is_add));
    if (HoldTime(is_add) < kRepeatAfter) continue;
    val_inc = CalcInc(HoldTime(is_add));
    UpdateVal(is_add);
    if (alive.expired() || id != btn_time_id) return;
  }
}

// The bonus is 10 to the power (held - 1.5) / 0.4, rounded down: 1 at 1.5 seconds, 3 at 1.7, 10 at
// 1.9 and 100 at 2.3. Of val_speed only the sign counts: zero or less switches the bonus off.
double CUpdateAddOrSubBase::CalcInc(double held) const {
  if (held < kBonusAfter || val_speed <= 0) return 0;
  return std::floor(std::pow(10.0, Rounded((held - kBonusAfter) / kBonusTenfoldEvery, 1e-9)));
}

void CUpdateAddOrSubBase::UpdateVal(bool is_add) {
  const std::string text = lb_show ? lb_show->text : "";
  // The label wins when its whole text parses as a number, then now_num, and only then the text in
  // front of a percent sign. With none of them the step is dropped and the change function is not
  // called.
  std::optional<double> old = NumberOf(text);
  if (!old) old = now_num;
  const bool percent = g_fnIsStringEndWith(text, '%');
  if (!old && percent) old = NumberOf(std::string_view(text).substr(0, text.size() - 1));
  if (!old) return;
  const double value = VirtualUpdateVal(is_add, *old);
  now_num = value;
  if (lb_show)
    lb_show->text = percent ? ValueText(value) + "%"
                            : ValueText(value) + g_fnStringFormat("lang_common_slash") + ValueText(val_max);
  // The function is called through a copy, since it may destroy the stepper and fun_affect with
  // it; nothing of the stepper is touched afterwards. It also runs when a bound left the value
  // unchanged.
  if (AffectFn fn = fun_affect) fn(value, *old, btn_add->tag, this);
}

double CUpdateAddOrSubBase::VirtualUpdateVal(bool, double value) {
  g_fnDebugAssert(false, "Virtual_UpdateVal: the stepper has no step");
  return value;
}

double CUpdateAddOrSubNumber::VirtualUpdateVal(bool is_add, double value) {
  if (is_add) return std::min(value + val_step + val_inc, val_max);
  return std::max(value - val_step - val_inc, val_min);
}

double CUpdateAddOrSubPercent::VirtualUpdateVal(bool is_add, double value) {
  const double bounded = is_add ? std::min(value * (1 + val_step), val_max) : std::max(value * (1 - val_step), val_min);
  // 2000 x (1 - 0.55) comes out a hair below 900: a product that is a whole hundred up to the
  // rounding of the multiplication counts as that hundred.
  const double hundreds = bounded / 100;
  // With a rate of 0.1, 1234 goes up to 1357.4, which is 13.574 hundreds and becomes 1300.
  const double nearest = std::round(hundreds);
  const bool whole = std::fabs(hundreds - nearest) <= 1e-9 * std::max(1.0, std::fabs(nearest));
  return (whole ? nearest : std::floor(hundreds)) * 100;
}

// ---------------------------------------------------------------- manager and timer host

engine::TimerId CUpdateAddOrSubMgr::CreateTimer(CUpdateAddOrSubBase* stepper, double period, int count) {
  if (!stepper) return -1;
  g_fnDebugAssert(gui_scene != nullptr, "CUpdateAddOrSubMgr: no scene hosts the timers");
  const engine::TimerId id = gui_scene->CreateTimer(period, count, true, false);
  map_timer_obj[id] = stepper;
  return id;
}

void CUpdateAddOrSubMgr::DestroyTimer(engine::TimerId id) {
  map_timer_obj.erase(id);
  if (gui_scene) gui_scene->DestroyTimer(id);
}

void CUpdateAddOrSubMgr::OnTimer(engine::TimerId id, double running) {
  auto it = map_timer_obj.find(id);
  // The step may erase this map entry, so the iterator is not used after the call.
  if (it != map_timer_obj.end()) it->second->UpdateBtnTime(id, running);
}

CUpdateAddOrSubTimer::CUpdateAddOrSubTimer(std::string name) : CUIHiddenController(std::move(name)) {
  Need(Client().mgr_update_add_or_sub, "mgr_update_add_or_sub").SetGuiScene(gui_scene);
}

void CUpdateAddOrSubTimer::VirtualTimer(engine::TimerId id, double, double elapsed, double, double) {
  Need(Client().mgr_update_add_or_sub, "mgr_update_add_or_sub").OnTimer(id, elapsed);
}

namespace update_add_or_sub {
void Init() {
  g_fnDebugAssert(g_game_client != nullptr, "update_add_or_sub: no game client");
  // The manager is set first because the host's constructor looks it up to hand over its scene.
  g_game_client->mgr_update_add_or_sub.reset(std::make_unique<CUpdateAddOrSubMgr>());
  g_fnCheckCallUI<CUpdateAddOrSubTimer>();
}
}  // namespace update_add_or_sub

}  // namespace game
