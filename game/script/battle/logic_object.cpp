/*
 * Ties a script object to one native logic object so that the end of either brings the end of the
 * other. Construction enters the handle in the field's table and routes the native callbacks here.
 * Messages and trigger reports are passed on through this object's own tables, while timers are
 * fired by the logic directly. Destruction cuts the callbacks before it destroys the native
 * object, and tells the destroy listeners last.
 */
#include "game/script/battle/logic_object.h"

#include <algorithm>
#include <vector>

#include "game/launch_res/debug/launch_debug.h"

namespace game {

namespace {

// Registration keys: each message registration is its own entry, found by its id alone.

CBattleLogicScene& Running() {
  CBattleLogicScene* field = g_fnGetBattleField();
  // Constructors take their field from here once and keep it, so script objects can be made only
  // while a battle field runs.
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  return *field;
}

// The entry of a timer table (ascending ids) for the id, or where it would go.
template <class Table>
auto TimerSlot(Table& table, int timer_id) {
  // With ids 3 and 7, asking for 5 yields the entry of 7, so callers must compare the id before
  // using the entry. Inserting at this place keeps the order the binary search needs.
  return std::lower_bound(table.begin(), table.end(), timer_id, [](const auto& e, int id) { return e.first < id; });
}

}  // namespace

CLogicObject::CLogicObject(PlainTag) : CLogicObject(Running().logic().CreatePlain()) {}

CLogicObject::CLogicObject(LogicHandle native) : field_(&Running()) {
  logic_handle_ = native;
  // One handle has one script object; a second would replace the first one's table entry and
  // callbacks.
  g_fnDebugAssert(!field_->table_logic_object_.count(native),
                  "CLogicObject: handle " + std::to_string(native) + " already has a script object");
  field_->EnterHandle(native, this);
  engine::battle::ObjectCallbacks callbacks;
  // When the native object is destroyed from the logic's side, its script object is deleted with
  // it. The lambdas hold a bare this, so the destructor must withdraw them.
  callbacks.destroy = [this] { Delete(); };
  callbacks.message = [this](const Message& m) { OnMessage(m); };
  callbacks.trigger = [this](const TriggerReport& r) { OnTrigger(r); };
  logic().SetCallbacks(native, std::move(callbacks));
}

CLogicObject::~CLogicObject() {
  // The state machine goes first, while the handle and the native object can still be used by its
  // destructor.
  SetStateMachine(nullptr);
  if (logic_handle_) {
    const LogicHandle h = *logic_handle_;
    if (logic().Find(h)) {
      // Emptying the callbacks first keeps Destroy from calling back into Delete on an object
      // already being destructed.
      logic().SetCallbacks(h, {});
      logic().Destroy(h);
    }
    // The entry is removed only if it still names this object, so another object's entry under the
    // same handle survives.
    if (field_->ScriptObjectOf(h) == this) field_->LeaveHandle(h);
  }
  // Listeners can still read the handle, which is reset just after, but the native object and the
  // derived class's members are already gone.
  delegate_destroy_.Run();
  logic_handle_.reset();
  table_frame_timer_.clear();
  messages_.Clear();
  table_trigger_.clear();
}

CLogicObject* CLogicObject::GetScriptObject(std::optional<LogicHandle> handle) {
  CBattleLogicScene* field = g_fnGetBattleField();
  if (!handle || !field) return nullptr;
  return field->ScriptObjectOf(*handle);
}

// The field owns the object, so deletion goes through it; callers must not count on the object
// existing afterwards.
void CLogicObject::Delete() { field_->Delete(this); }

// Looked up anew at each call, because a kept pointer could outlive the native object.
engine::battle::LogicObject* CLogicObject::GetObject() const {
  return logic_handle_ ? logic().Find(*logic_handle_) : nullptr;
}

std::optional<engine::battle::ObjectType> CLogicObject::GetType() const {
  const auto* o = GetObject();
  return o ? std::optional(o->type) : std::nullopt;
}

// A missing native object gives the origin, which cannot be told from an object really standing
// there.
std::tuple<double, double, double> CLogicObject::GetPosition() const {
  const auto* o = GetObject();
  return o ? std::tuple(o->x, o->y, o->z) : std::tuple(0.0, 0.0, 0.0);
}

void CLogicObject::SetPosition(double x, double y, double z) {
  if (logic_handle_) logic().SetPosition(*logic_handle_, x, y, z);
}

bool CLogicObject::IsActived() const { return logic_handle_ && logic().IsActive(*logic_handle_); }

// False also when the native object is gone, so this does not tell a living object from a removed
// one.
bool CLogicObject::IsDead() const {
  const auto* o = GetObject();
  return o && o->dead;
}

void CLogicObject::RegisterDestroy(const void* owner, const void* key, std::function<void()> fn) {
  delegate_destroy_.AddFunction(owner, key, std::move(fn));
}

void CLogicObject::UnregisterDestroy(const void* owner, const void* key) { delegate_destroy_.SubFunction(owner, key); }

int64_t CLogicObject::RegisterMessage(int msg_id, const void* owner, std::function<void(const Message&)> fn) {
  return messages_.Register(msg_id, owner, std::move(fn));
}

void CLogicObject::UnregisterMessage(int64_t registration_id) { messages_.Unregister(registration_id); }

// Each trigger gets a delegate of its own, so its id alone is enough to unregister it. The entry
// is stored after AddTrigger returns; a report sent during that call would find no listener.
int CLogicObject::RegisterTrigger(const engine::battle::DetectorSetup& trigger, const void* owner,
                                  std::function<void(const TriggerReport&)> fn, bool active) {
  if (!logic_handle_) return -1;
  const int id = logic().AddTrigger(*logic_handle_, trigger, active);
  if (id < 0) return id;
  auto d = std::make_unique<TriggerDelegate>();
  d->AddFunction(owner, nullptr, std::move(fn));
  table_trigger_[id] = std::move(d);
  return id;
}

void CLogicObject::UnregisterTrigger(int trigger_id) {
  auto it = table_trigger_.find(trigger_id);
  if (it == table_trigger_.end()) return;
  logic().RemoveTrigger(trigger_id);
  table_trigger_.erase(it);
}

// The owner argument is not used: a timer is found by its id alone.
int CLogicObject::CreateFrameTimer(double interval, int64_t loops, const void*,
                                   std::function<void(const TimerFiring&)> fn, bool option1, bool option2) {
  if (!logic_handle_) return -1;
  // The logic fires the function itself; the table keeps it while the timer is registered here.
  auto d = std::make_shared<const TimerFn>(std::move(fn));
  const int id = logic().CreateFrameTimer(*logic_handle_, interval, loops, option1, option2, d);
  if (id < 0) return id;
  auto slot = TimerSlot(table_frame_timer_, id);
  // Entries leave this table only by unregistering, not when a timer's loops run out. An id handed
  // out again therefore replaces the old entry instead of standing twice.
  if (slot != table_frame_timer_.end() && slot->first == id) slot->second = std::move(d);
  else table_frame_timer_.emplace(slot, id, std::move(d));
  return id;
}

const std::shared_ptr<const CLogicObject::TimerFn>* CLogicObject::FindTimer(int timer_id) const {
  auto slot = TimerSlot(table_frame_timer_, timer_id);
  return slot != table_frame_timer_.end() && slot->first == timer_id ? &slot->second : nullptr;
}

// An id not registered on this object is ignored, so one object cannot destroy another's timer
// through this call.
void CLogicObject::UnregisterFrameTimer(int timer_id) {
  auto slot = TimerSlot(table_frame_timer_, timer_id);
  if (slot == table_frame_timer_.end() || slot->first != timer_id) return;
  logic().DestroyFrameTimer(timer_id);
  table_frame_timer_.erase(slot);
}

double CLogicObject::GetTimerRunningTime(int timer_id) const {
  return FindTimer(timer_id) ? logic().TimerRunningTime(timer_id) : 0.0;
}

// Destroy listeners and the state machine stay. The logic is told first, since clearing the tables
// loses the ids it needs.
void CLogicObject::UnregisterAll() {
  for (const auto& [id, d] : table_frame_timer_) logic().DestroyFrameTimer(id);
  for (const auto& [id, d] : table_trigger_) logic().RemoveTrigger(id);
  // A delegate running now survives its removal: its run ends after the current call.
  table_frame_timer_.clear();
  messages_.Clear();
  table_trigger_.clear();
}

void CLogicObject::SetStateMachine(std::unique_ptr<CLogicStateMachine> machine) {
  // The old machine is destroyed before the new one becomes visible, so during its destructor
  // GetStateMachine gives null. Passing null just removes the machine.
  state_machine_.reset();
  state_machine_ = std::move(machine);
}

void CLogicObject::OnMessage(const Message& m) { messages_.Dispatch(m); }

void CLogicObject::OnTrigger(const TriggerReport& r) {
  // A report for a trigger that has been unregistered meanwhile finds no entry and is dropped.
  auto it = table_trigger_.find(r.trigger_id);
  if (it != table_trigger_.end()) it->second->Run(r);
}

}  // namespace game
