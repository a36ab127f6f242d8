/*
 * Runs one state object per logic object: its table maps names to enter and leave functions, and
 * SetNextState moves between them. Triggers, timers and messages are registered through the
 * machine, which records their ids. Local ones end with the current state, the others with the
 * machine. CreateStateMachine gives the machine to the object, builds the state and its table, and
 * starts it at "default" once the object is alive and born.
 */
#include "game/script/battle/ai_state/ai_state_machine.h"

#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

// The base table has just an idle "default", the one state CreateStateMachine insists on.
std::map<std::string, SAiStateRecord> CAiState::GetStateTable() {
  return {{"default", {[](SAiStateRecord&, CAiStateMachine&) {}, nullptr, {}}}};
}

// Kept out of the constructor, where the virtual GetStateTable would not reach the derived class's
// table.
void CAiState::BuildTable() {
  for (auto& [name, record] : GetStateTable()) AppendState(name, std::move(record));
}

void CAiState::AppendState(const std::string& name, SAiStateRecord record) {
  // SetNextState calls OnEnter without a check, so it is required; OnLeave may be empty. A name
  // added twice keeps the later record.
  g_fnDebugAssert(static_cast<bool>(record.OnEnter), "CAiState: state " + name + " has no OnEnter");
  table_state_[name] = std::move(record);
}

CAiStateMachine* CAiStateMachine::CreateStateMachine(CLogicObject* object, const std::string& state_class,
                                                     const SAiParam& param) {
  const StateFactory factory = g_fnFindAiStateClass(state_class);
  // A null object is let through on purpose: the overload below reports it with its own message.
  if (object && !factory) {
    Eng().console().Line("State machine error: state class is not inherit from CAiState!\n");
    return nullptr;
  }
  return CreateStateMachine(object, factory, param);
}

CAiStateMachine* CAiStateMachine::CreateStateMachine(CLogicObject* object, const StateFactory& factory,
                                                     const SAiParam& param) {
  if (!object) {
    Eng().console().Line("State machine error: object'type can not cast to CLogicObject!\n");
    return nullptr;
  }
  // The old machine goes (with its registrations and state object) before the new state exists.
  auto owned = std::unique_ptr<CAiStateMachine>(new CAiStateMachine(*object));
  // The plain pointer is taken before ownership moves to the object, since the rest of the setup
  // still needs the machine.
  CAiStateMachine* machine = owned.get();
  object->SetStateMachine(std::move(owned));
  machine->state_object_ = factory(*object, param);
  machine->state_object_->BuildTable();
  g_fnDebugAssert(machine->HasState("default"), "CAiState: a state table has no default state");
  // A team or actor that has not entered the battle yet (manual born) counts as dead until born.
  const engine::battle::LogicObject* native = object->GetObject();
  // Plain objects and those without a native object are never treated as unborn.
  const bool unborn = native && native->type != engine::battle::ObjectType::Plain && !native->born;
  if (!object->IsDead() && !unborn) {
    machine->Start();
  } else {
    const engine::battle::Handle handle = object->GetHandle().value_or(0);
    // Not local, so state changes leave it in place and each later birth of this object starts the
    // machine at "default" again. Births of other objects are told apart by the handle.
    machine->RegisterMsg(false, engine::battle::kMsgObjectBorn, [handle](CAiStateMachine& m, const CLogicObject::Message& msg) {
      if (msg.first == handle) m.Start();
    });
  }
  return machine;
}

// The registered handlers hold plain pointers to the machine, and many to its state object, so
// they are withdrawn before the state object goes. Field messages are withdrawn only while a
// battle field still exists. The current state's OnLeave is not run.
CAiStateMachine::~CAiStateMachine() {
  for (int id : set_trigger_) script_object_->UnregisterTrigger(id);
  for (int id : set_timer_) script_object_->UnregisterFrameTimer(id);
  for (int64_t id : set_msg_delegate_) script_object_->UnregisterMessage(id);
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance())
    for (int64_t id : set_field_msg_delegate_) field->UnregisterMessage(id);
  set_trigger_.clear();
  set_timer_.clear();
  set_msg_delegate_.clear();
  set_field_msg_delegate_.clear();
  set_local_trigger_.clear();
  set_local_timer_.clear();
  set_local_msg_delegate_.clear();
  set_local_field_msg_delegate_.clear();
  state_object_.reset();
}

void CAiStateMachine::Start() {
  state_object_->Start(*this);
  SetNextState("default");
}

// An unknown name is logged and changes nothing. Naming the current state leaves and enters it
// again, which also renews its local registrations.
void CAiStateMachine::SetNextState(const std::string& name) {
  auto it = state_object_->table_state().find(name);
  if (it == state_object_->table_state().end()) {
    Eng().console().Line("CAiStateMachine: no state " + name + "; the state stays " + current_state_name_);
    return;
  }
  // The pointer stays good because a std::map does not move its entries.
  SAiStateRecord* next = &it->second;
  current_state_name_ = name;
  // OnLeave may destroy this machine. The weak pointer lives on the stack and tells so without
  // touching a member.
  const std::weak_ptr<int> alive = alive_;
  if (current_state_) {
    if (current_state_->OnLeave) current_state_->OnLeave(*current_state_, *this);
    if (alive.expired()) return;
    // Comes after OnLeave, so local registrations made while leaving are removed as well, and
    // before OnEnter, so those of the new state survive.
    ClearCurrentStateContent();
  }
  // Set before OnEnter because that may call SetNextState itself, as a "default" that hands
  // straight on does. Nothing of the machine is touched after OnEnter returns.
  current_state_ = next;
  next->OnEnter(*next, *this);
}

// Each local id is also in the full set and is erased from both, so the destructor does not
// withdraw it a second time.
void CAiStateMachine::ClearCurrentStateContent() {
  for (int id : set_local_trigger_) {
    script_object_->UnregisterTrigger(id);
    set_trigger_.erase(id);
  }
  for (int id : set_local_timer_) {
    script_object_->UnregisterFrameTimer(id);
    set_timer_.erase(id);
  }
  for (int64_t id : set_local_msg_delegate_) {
    script_object_->UnregisterMessage(id);
    set_msg_delegate_.erase(id);
  }
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  for (int64_t id : set_local_field_msg_delegate_) {
    // With the battle field gone there is nothing to withdraw from, and the id is merely
    // forgotten.
    if (field) field->UnregisterMessage(id);
    set_field_msg_delegate_.erase(id);
  }
  set_local_trigger_.clear();
  set_local_timer_.clear();
  set_local_msg_delegate_.clear();
  set_local_field_msg_delegate_.clear();
}

int CAiStateMachine::RegisterTrigger(bool local, const engine::battle::DetectorSetup& trigger,
                                     std::function<void(CAiStateMachine&, const CLogicObject::TriggerReport&)> handler) {
  const int id = script_object_->RegisterTrigger(
      trigger, this, [this, handler = std::move(handler)](const CLogicObject::TriggerReport& r) { handler(*this, r); }, true);
  // A negative id means the registration failed; it goes back to the caller and is not recorded.
  if (id < 0) return id;
  set_trigger_.insert(id);
  if (local) set_local_trigger_.insert(id);
  return id;
}

void CAiStateMachine::UnregisterTrigger(int id) {
  script_object_->UnregisterTrigger(id);
  set_trigger_.erase(id);
  set_local_trigger_.erase(id);
}

// A local timer ends with the state even if loops remain. A failed creation returns its negative
// id unrecorded.
int CAiStateMachine::CreateTimer(bool local, double interval, int64_t loops,
                                 std::function<void(CAiStateMachine&, const CLogicObject::TimerFiring&)> handler) {
  const int id = script_object_->CreateFrameTimer(
      interval, loops, this, [this, handler = std::move(handler)](const CLogicObject::TimerFiring& f) { handler(*this, f); });
  if (id < 0) return id;
  set_timer_.insert(id);
  if (local) set_local_timer_.insert(id);
  return id;
}

void CAiStateMachine::UnregisterTimer(int id) {
  script_object_->UnregisterFrameTimer(id);
  set_timer_.erase(id);
  set_local_timer_.erase(id);
}

int64_t CAiStateMachine::RegisterMsg(bool local, int msg_id,
                                     std::function<void(CAiStateMachine&, const CLogicObject::Message&)> handler) {
  g_fnDebugAssert(msg_id != 0, "CStateMachine_RegisterMsg: no message id");
  const int64_t id =
      script_object_->RegisterMessage(msg_id, this, [this, handler = std::move(handler)](const CLogicObject::Message& m) {
        handler(*this, m);
      });
  set_msg_delegate_.insert(id);
  if (local) set_local_msg_delegate_.insert(id);
  return id;
}

// Works for local and lasting registrations alike, since erasing an id that a set does not hold
// does nothing.
void CAiStateMachine::UnregisterMsg(int64_t id) {
  script_object_->UnregisterMessage(id);
  set_msg_delegate_.erase(id);
  set_local_msg_delegate_.erase(id);
}

// Needs a battle field instance, as the assert demands. The ids have sets of their own because the
// field hands them out, not the object, and they must be withdrawn there.
int64_t CAiStateMachine::RegisterFieldMsg(bool local, int msg_id,
                                          std::function<void(CAiStateMachine&, const CLogicObject::Message&)> handler) {
  g_fnDebugAssert(msg_id != 0, "CStateMachine_RegisterFieldMsg: no message id");
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  g_fnDebugAssert(field != nullptr, "CStateMachine_RegisterFieldMsg: no battle field instance");
  const int64_t id = field->RegisterMessage(
      msg_id, this, [this, handler = std::move(handler)](const CLogicObject::Message& m) { handler(*this, m); });
  set_field_msg_delegate_.insert(id);
  if (local) set_local_field_msg_delegate_.insert(id);
  return id;
}

void CAiStateMachine::UnregisterFieldMsg(int64_t id) {
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance()) field->UnregisterMessage(id);
  set_field_msg_delegate_.erase(id);
  set_local_field_msg_delegate_.erase(id);
}

}  // namespace game
