/*
 * Each trigger enters the battle field's index table, listens for signals, battle messages or
 * detector reports, and calls IncreaseTriggerTimes when its condition is met. That counts the
 * firing, sends the trigger's index and switches the trigger off at its ceiling;
 * DecreaseTriggerTimes is the counterpart and sends the negated index. Because inputs and outputs
 * share one bus, a trigger can feed another. The settle device builds on this: two triggers send
 * the result signals, and a pair of listeners passes the first one to the field.
 */
#include "game/script/battle/game_trigger.h"

#include <string>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_unit_data.h"

namespace game {

namespace {

using engine::battle::Message;
using engine::battle::ObjectType;

// For code that cannot work without a field. The base destructor asks g_fnGetBattleFieldInstance
// itself, since it also handles having none.
CBattleFieldInstance& FieldInstance() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  g_fnDebugAssert(field != nullptr, "a trigger needs a running battle field instance");
  return *field;
}

}  // namespace

// ---- base

CGameTrigger::CGameTrigger(const STriggerParam& param)
    : CLogicObject(PlainTag{}), trigger_times_ceil_(param.trigger_times_ceil.value_or(-1)) {
  CBattleFieldInstance& f = FieldInstance();
  index_ = f.EnterIndexed(param.index, this);
  f.mgr_gametrigger.AddGameTrigger(this);
  // An id of 0 registers nothing, so either switch may be left out. The same nonzero id for both
  // trips the assert in RegisterSignal.
  RegisterSignal(param.turn_on_signal, [this](const SSignal&) { ActivateTrigger(); });
  RegisterSignal(param.turn_off_signal, [this](const SSignal&) { DeactivateTrigger(); });
  // Calling ActivateTrigger directly here would run only the base's empty hook, because the
  // subclass is not built yet.
  if (param.default_on) f.AddStartAction([this] { ActivateTrigger(); });
}

// Messages and signals both hold callbacks that capture this, so both kinds of registration end
// here. Signal entries are shared with the bus and are marked invalid instead of being removed
// from it.
CGameTrigger::~CGameTrigger() {
  if (CBattleFieldInstance* f = g_fnGetBattleFieldInstance())
    for (const auto& [msg, item] : msg_delegate_item_table_) f->UnregisterMessage(item);
  msg_delegate_item_table_.clear();
  for (auto& [id, entry] : signal_delegate_item_table_)
    if (entry) entry->valid = false;
  signal_delegate_item_table_.clear();
  field().LeaveIndexed(index_, this);
}

void CGameTrigger::RegisterSignal(int64_t id, std::function<void(const SSignal&)> fn) {
  if (id == 0) return;
  // One callback per id: overwriting an entry would lose the handle needed to invalidate the
  // earlier callback.
  g_fnDebugAssert(!signal_delegate_item_table_.count(id),
                  "signal id : '" + std::to_string(id) + "' has been registered");
  signal_delegate_item_table_[id] = field().mgr_gametrigger.RegisterSignal(id, this, nullptr, std::move(fn));
}

void CGameTrigger::UnregisterSignal(int64_t id) {
  auto it = signal_delegate_item_table_.find(id);
  if (it == signal_delegate_item_table_.end()) return;
  if (it->second) it->second->valid = false;
  signal_delegate_item_table_.erase(it);
}

void CGameTrigger::RegisterMsg(int msg_id, std::function<void(const Message&)> fn) {
  g_fnDebugAssert(!msg_delegate_item_table_.count(msg_id),
                  "msg id : '" + std::to_string(msg_id) + "' has been registered");
  msg_delegate_item_table_[msg_id] = FieldInstance().RegisterMessage(msg_id, this, std::move(fn));
}

void CGameTrigger::UnregisterMsg(int msg_id) {
  auto it = msg_delegate_item_table_.find(msg_id);
  if (it == msg_delegate_item_table_.end()) return;
  FieldInstance().UnregisterMessage(it->second);
  msg_delegate_item_table_.erase(it);
}

void CGameTrigger::ActivateTrigger() {
  // A repeated on signal must not reset the count of a trigger that is already running.
  if (is_active_) return;
  curr_trigger_times_ = 0;
  is_active_ = true;
  VirtualActivateTrigger();
}

// Has no check for being off already, so the hook can run several times in a row or before any
// activation. Overrides must bear that.
void CGameTrigger::DeactivateTrigger() {
  is_active_ = false;
  VirtualDeactivateTrigger();
}

void CGameTrigger::IncreaseTriggerTimes(int64_t v1, int64_t v2, int64_t v3, int64_t v4, int64_t v5,
                                        const std::string& text) {
  ++curr_trigger_times_;
  // A listener may destroy this trigger while the signal is being sent, so no member may be
  // touched afterwards until the token is checked.
  const std::weak_ptr<int> alive = AliveToken();
  field().mgr_gametrigger.SendSignal(index_, v1, v2, v3, v4, v5, text);
  if (alive.expired()) return;
  // The count is never negative, so a ceiling of -1 is never met. With a ceiling of 1 the trigger
  // goes off right after its first signal has been delivered.
  if (curr_trigger_times_ == trigger_times_ceil_) DeactivateTrigger();
}

void CGameTrigger::DecreaseTriggerTimes(int64_t v1, int64_t v2, int64_t v3, int64_t v4, int64_t v5,
                                        const std::string& text) {
  // Counting down makes room below the ceiling. With a ceiling of 2, enter, leave, enter, enter
  // gives 1, 0, 1, 2, and only the last one switches the trigger off.
  if (curr_trigger_times_ > 0) --curr_trigger_times_;
  field().mgr_gametrigger.SendSignal(-index_, v1, v2, v3, v4, v5, text);
}

// ---- range detectors

CGameTrigger_Cpp::CGameTrigger_Cpp(const STriggerParam& p, engine::battle::DetectorKind kind) : CGameTrigger(p) {
  using namespace engine::battle;
  DetectorSetup setup;
  setup.kind = kind;
  setup.subject = 0;
  setup.x = p.x;
  setup.y = p.y;
  setup.radius = p.trigger_range;
  setup.camp = p.trigger_camp_id;
  // Camp 0 selects neutral units, any other camp its allies; without camp_is_include the selection
  // is inverted. For camp 2 that means allies when included, and hostile plus neutral when not.
  const uint32_t own = p.trigger_camp_id == 0 ? kCampNeutral : kCampAlly;
  const uint32_t all = kCampHostile | kCampAlly | kCampNeutral;
  setup.relations = p.camp_is_include ? own : all & ~own;
  setup.include_invisible = p.invisible_detectable;
  // The two kinds read different fields with opposite sense: by default a team detector leaves
  // summoned units out and an actor detector lets them in.
  setup.exclude_summoned = kind == DetectorKind::TeamInRange ? !p.summoned_include : p.summoned_exclude;
  // The detector sits on this trigger's own carrier object, placed at the trigger's position.
  SetPosition(p.x, p.y, p.z);
  trigger_id_ = RegisterTrigger(setup, this, [this](const TriggerReport& r) { OnDetect(r); }, false);
}

CGameTrigger_Cpp::~CGameTrigger_Cpp() {
  // The detector's callback captures this; a negative id means that there is no detector to
  // remove.
  if (trigger_id_ >= 0) UnregisterTrigger(trigger_id_);
}

void CGameTrigger_Cpp::VirtualActivateTrigger() {
  if (trigger_id_ >= 0) logic().SetTriggerActive(trigger_id_, true);
}

void CGameTrigger_Cpp::VirtualDeactivateTrigger() {
  if (trigger_id_ >= 0) logic().SetTriggerActive(trigger_id_, false);
}

void CGameTrigger_Cpp::OnDetect(const TriggerReport& r) {
  const auto kind = static_cast<engine::battle::TriggerEvent>(r.kind);
  // A signal has five number slots, all taken below, so the seventh value travels as text.
  const std::string text = std::to_string(r.v7);
  if (kind == engine::battle::TriggerEvent::Entered)
    IncreaseTriggerTimes(r.v1, r.kind, r.v4, r.v5, r.v6, text);
  else if (kind == engine::battle::TriggerEvent::Left)
    DecreaseTriggerTimes(r.v1, r.kind, r.v4, r.v5, r.v6, text);
}

// ---- deaths

CGameTrigger_PlayerEliminated::CGameTrigger_PlayerEliminated(const STriggerParam& param) : CGameTrigger(param) {
  RegisterMsg(engine::battle::kMsgObjectDead, [this](const Message& m) {
    if (static_cast<ObjectType>(m.i1) != ObjectType::Team) return;
    CBattleFieldInstance& f = FieldInstance();
    // Relies on the dead team being gone from the list by the time the message arrives.
    // PlayerHadTeam keeps other teams' deaths from firing this before the player has fielded one.
    if (f.PlayerHadTeam() && f.GetPlayerTeams().empty()) IncreaseTriggerTimes();
  });
}

CGameTrigger_CampEliminated::CGameTrigger_CampEliminated(const STriggerParam& param) : CGameTrigger(param) {
  RegisterMsg(engine::battle::kMsgObjectDead, [this](const Message& m) {
    const int camp = static_cast<int>(m.i3);
    if (static_cast<ObjectType>(m.i1) != ObjectType::Actor || !g_fnBattleIsPlayerCamp(camp)) return;
    // The count is taken for the dead actor's own camp, and it must no longer include that actor.
    if (FieldInstance().GetCampAlive(camp) == 0) IncreaseTriggerTimes();
  });
}

CGameTrigger_ActorDead::CGameTrigger_ActorDead(const STriggerParam& param)
    : CGameTrigger(param), target_actor_id_(g_fnBattleSlotActorId(param.target_actor_id)) {}

void CGameTrigger_ActorDead::VirtualActivateTrigger() {
  // RegisterMsg asserts on a second registration of the same message, so any earlier one is
  // dropped first.
  UnregisterMsg(engine::battle::kMsgObjectDead);
  RegisterMsg(engine::battle::kMsgObjectDead, [this](const Message& m) {
    if (static_cast<ObjectType>(m.i1) == ObjectType::Actor && target_actor_id_ && m.i4 == *target_actor_id_)
      IncreaseTriggerTimes(m.first, m.i4);
  });
}

void CGameTrigger_ActorDead::VirtualDeactivateTrigger() { UnregisterMsg(engine::battle::kMsgObjectDead); }

// ---- counter, parallel, cascade

CGameTrigger_Counter::CGameTrigger_Counter(const STriggerParam& param)
    : CGameTrigger(param), count_ceil_(param.count_ceil) {
  RegisterSignal(param.add_signal, [this](const SSignal&) {
    if (!is_active()) return;
    // Fires only on reaching the ceiling exactly. With a ceiling of 3, the third add fires and a
    // fourth is silent; two subs and another add bring it from 4 back to 3 and fire it again.
    if (++count_curr_ == count_ceil_) IncreaseTriggerTimes();
  });
  RegisterSignal(param.sub_signal, [this](const SSignal&) {
    if (is_active() && count_curr_ > 0) --count_curr_;
  });
}

CGameTrigger_Parallel::CGameTrigger_Parallel(const STriggerParam& param) : CGameTrigger(param) {
  // Unused inputs are 0 and skipped. Two equal nonzero inputs trip the assert.
  for (int64_t input : param.input_signal_on)
    RegisterSignal(input, [this](const SSignal&) { FailTrigger(); });
}

// Despite its name this is the plain firing path, used by success triggers as well.
void CGameTrigger_Parallel::FailTrigger() {
  if (is_active()) IncreaseTriggerTimes();
}

CGameTrigger_Cascade::CGameTrigger_Cascade(const STriggerParam& param)
    : CGameTrigger(param), on_(param.input_signal_on), off_(param.input_signal_off) {
  for (int k = 0; k < 5; ++k) {
    // An unused input keeps its bit set from the initial 31 and so counts as on. With only the
    // first two inputs used and both off by default, the state starts at 28, goes to 29, then to
    // 31.
    if (on_[k] == 0 && off_[k] == 0) continue;
    if (!param.signal_default_on[k]) state_bit_ &= ~(1 << k);
    RegisterSignal(on_[k], [this](const SSignal& s) { TurnOn(s.id); });
    RegisterSignal(off_[k], [this](const SSignal& s) { TurnOff(s.id); });
  }
}

void CGameTrigger_Cascade::TurnOn(int64_t id) {
  for (int k = 0; k < 5; ++k)
    if (on_[k] == id) {
      state_bit_ |= 1 << k;
      break;
    }
  // The bits are latched even while the trigger is off, but only a signal arriving while it is
  // active can fire it; activation alone does not. A repeated on signal at 31 fires again.
  if (is_active() && state_bit_ == 31) IncreaseTriggerTimes();
}

void CGameTrigger_Cascade::TurnOff(int64_t id) {
  for (int k = 0; k < 5; ++k)
    if (off_[k] == id) {
      state_bit_ &= ~(1 << k);
      break;
    }
  // Each off signal sends the negated index, even if its bit was clear already.
  if (is_active() && state_bit_ != 31) DecreaseTriggerTimes();
}

// Fires whatever the bits say, which lets a single standard failure signal get past the five
// inputs.
void CGameTrigger_Cascade::FailTrigger() {
  if (is_active()) IncreaseTriggerTimes();
}

// ---- settle device

namespace {
constexpr int64_t kStandardFailSignals[] = {SIGNAL::PLAYER_ALL_DEAD, SIGNAL::TIMER_SETTLE, SIGNAL::RETREAT_END};
}

CGameTrigger_ParallelBattleSettle::CGameTrigger_ParallelBattleSettle(const STriggerParam& param, bool is_fail_trigger)
    : CGameTrigger_Parallel(param), is_fail_trigger_(is_fail_trigger) {
  // These come on top of the configured inputs, which must not use the same ids or RegisterSignal
  // asserts.
  if (is_fail_trigger_)
    for (int64_t s : kStandardFailSignals) RegisterSignal(s, [this](const SSignal&) { FailTrigger(); });
}

CGameTrigger_CascadeBattleSettle::CGameTrigger_CascadeBattleSettle(const STriggerParam& param, bool is_fail_trigger)
    : CGameTrigger_Cascade(param), is_fail_trigger_(is_fail_trigger) {
  if (is_fail_trigger_)
    for (int64_t s : kStandardFailSignals) RegisterSignal(s, [this](const SSignal&) { FailTrigger(); });
}

void g_fnCreateBattleSettleDevice(SSettleParam& param) {
  // Both triggers start with the battle, cannot be switched by signals and fire once, whatever the
  // caller put into these fields.
  for (STriggerParam* p : {&param.succeed_param, &param.fail_param}) {
    p->default_on = true;
    p->turn_on_signal = 0;
    p->turn_off_signal = 0;
    p->trigger_times_ceil = 1;
  }
  // The index is what a trigger sends, so these two lines decide which result each one announces.
  param.succeed_param.index = SIGNAL::BATTLE_SUCCEED;
  param.fail_param.index = SIGNAL::BATTLE_FAIL;
  auto build = [](bool parallel, const STriggerParam& p, bool fail) {
    if (parallel)
      CLogicObject::New<CGameTrigger_ParallelBattleSettle>(p, fail);
    else
      CLogicObject::New<CGameTrigger_CascadeBattleSettle>(p, fail);
  };
  build(param.is_succeed_trigger_parallel, param.succeed_param, false);
  build(param.is_fail_trigger_parallel, param.fail_param, true);
  // The two result listeners stop both before the result is set, so the first signal decides.
  struct Listeners {
    CGameTriggerManager::Entry succeed, fail;
    void Stop() {
      for (auto* e : {&succeed, &fail})
        if (*e) {
          (*e)->valid = false;
          e->reset();
        }
    }
  };
  auto listeners = std::make_shared<Listeners>();
  CBattleFieldInstance& f = FieldInstance();
  // The callbacks hold only a weak reference, so they do not keep alive the listeners that hold
  // their entries; the field does that.
  const std::weak_ptr<Listeners> weak = listeners;
  auto settle = [weak](bool win) {
    auto l = weak.lock();
    if (!l) return;
    // Stopping comes first, so that a result signal sent while the result is being set finds no
    // valid listener.
    l->Stop();
    if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance()) field->SetBattleResult(win);
  };
  listeners->succeed = f.mgr_gametrigger.RegisterSignal(SIGNAL::BATTLE_SUCCEED, nullptr, nullptr,
                                                        [settle](const SSignal&) { settle(true); });
  listeners->fail = f.mgr_gametrigger.RegisterSignal(SIGNAL::BATTLE_FAIL, nullptr, nullptr,
                                                     [settle](const SSignal&) { settle(false); });
  f.KeepSettleDevice(listeners);
}

}  // namespace game
