// The AI state machine a logic object carries: one state object with a table of named states, the
// current state, and the triggers, frame timers and messages registered for the machine or for the
// current state alone (dropped when the state is left). No tick: states run on timers, triggers
// and messages.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/script/battle/logic_object.h"

namespace game {

class CAiStateMachine;
class CAiState;
struct SAiStateRecord;
using SAiParam = std::map<std::string, int64_t>;

// The state class of that name from the fixed table of the AI states, or null.
std::function<std::unique_ptr<CAiState>(CLogicObject&, const SAiParam&)> g_fnFindAiStateClass(const std::string& name);

// One state: its enter and leave handlers and its own storage, kept across visits.
struct SAiStateRecord {
  std::function<void(SAiStateRecord&, CAiStateMachine&)> OnEnter;
  std::function<void(SAiStateRecord&, CAiStateMachine&)> OnLeave;
  std::map<std::string, int64_t> fields;
};

// SAiParam: the parameter record of a state object (param0, has_concentrate_target ...).

class CAiState {
 public:
  CAiState(CLogicObject& object, const SAiParam& param) : object_(&object), param_(param) {}
  virtual ~CAiState() = default;
  CAiState(const CAiState&) = delete;
  CAiState& operator=(const CAiState&) = delete;

  // The base: one state "default" with an empty enter handler.
  virtual std::map<std::string, SAiStateRecord> GetStateTable();
  virtual void Start(CAiStateMachine&) {}

  // Fills the table from the most-derived class (a second step after construction).
  void BuildTable();
  const std::map<std::string, SAiStateRecord>& table_state() const { return table_state_; }
  std::map<std::string, SAiStateRecord>& table_state() { return table_state_; }

 protected:
  CLogicObject& object() const { return *object_; }
  const SAiParam& param() const { return param_; }

 private:
  void AppendState(const std::string& name, SAiStateRecord record);
  CLogicObject* object_;
  SAiParam param_;
  std::map<std::string, SAiStateRecord> table_state_;
};

// Registration ids in ascending order in one contiguous list: a machine holds a few of each kind.
template <class T>
class CAiIdSet {
 public:
  void insert(T id) {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it == ids_.end() || *it != id) ids_.insert(it, id);
  }
  void erase(T id) {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it != ids_.end() && *it == id) ids_.erase(it);
  }
  void clear() { ids_.clear(); }
  typename std::vector<T>::const_iterator begin() const { return ids_.begin(); }
  typename std::vector<T>::const_iterator end() const { return ids_.end(); }

 private:
  std::vector<T> ids_;
};

class CAiStateMachine : public CLogicStateMachine {
 public:
  using StateFactory = std::function<std::unique_ptr<CAiState>(CLogicObject&, const SAiParam&)>;

  // Binds a machine of the named class (the fixed table of the AI states) to the object, deleting
  // the one it held, and starts it now when the object lives, else on its born message. Null with
  // a console line for an unknown class or no object.
  static CAiStateMachine* CreateStateMachine(CLogicObject* object, const std::string& state_class,
                                             const SAiParam& param = {});
  static CAiStateMachine* CreateStateMachine(CLogicObject* object, const StateFactory& factory,
                                             const SAiParam& param = {});

  ~CAiStateMachine() override;

  CLogicObject& script_object() const { return *script_object_; }
  CAiState& state_object() const { return *state_object_; }
  const std::string& GetCurrentStateName() const { return current_state_name_; }
  bool HasState(const std::string& name) const { return state_object_->table_state().count(name) != 0; }
  // A name the table lacks is refused with a console line; the current state stays.
  void SetNextState(const std::string& name);
  void ClearCurrentStateContent();

  int RegisterTrigger(bool local, const engine::battle::DetectorSetup& trigger,
                      std::function<void(CAiStateMachine&, const CLogicObject::TriggerReport&)> handler);
  void UnregisterTrigger(int id);
  int CreateTimer(bool local, double interval, int64_t loops,
                  std::function<void(CAiStateMachine&, const CLogicObject::TimerFiring&)> handler);
  void UnregisterTimer(int id);
  int64_t RegisterMsg(bool local, int msg_id,
                      std::function<void(CAiStateMachine&, const CLogicObject::Message&)> handler);
  void UnregisterMsg(int64_t id);
  int64_t RegisterFieldMsg(bool local, int msg_id,
                           std::function<void(CAiStateMachine&, const CLogicObject::Message&)> handler);
  void UnregisterFieldMsg(int64_t id);

  // The state object as the given class, or null.
  template <class T>
  T* StateAs() const {
    return dynamic_cast<T*>(state_object_.get());
  }

 private:
  explicit CAiStateMachine(CLogicObject& object) : script_object_(&object) {}
  void Start();

  CLogicObject* script_object_;
  std::unique_ptr<CAiState> state_object_;
  SAiStateRecord* current_state_ = nullptr;
  std::string current_state_name_ = "None";
  CAiIdSet<int> set_trigger_, set_timer_, set_local_trigger_, set_local_timer_;
  CAiIdSet<int64_t> set_msg_delegate_, set_field_msg_delegate_, set_local_msg_delegate_,
      set_local_field_msg_delegate_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
