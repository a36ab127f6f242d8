// The script object of one battle-logic object: it holds the object's handle, stands in the
// battle field's handle table, hands the object's callbacks and timers to registered listeners and
// carries the object's AI state machine.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/battle/logic_scene.h"
#include "game/login_res/common/base_class.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/logic_message_bus.h"

namespace game {

// The AI state machine an object carries; built by the AI feature.
class CLogicStateMachine {
 public:
  virtual ~CLogicStateMachine() = default;
};

class CLogicObject {
 public:
  using Message = engine::battle::Message;
  using TriggerReport = engine::battle::TriggerReport;
  using TimerFiring = engine::battle::TimerFiring;
  using MessageDelegate = CDelegate<void(const Message&)>;
  using TriggerDelegate = CDelegate<void(const TriggerReport&)>;
  using TimerFn = std::function<void(const TimerFiring&)>;

  // Makes a script object owned by the running battle field.
  template <class T, class... A>
  static T* New(A&&... args) {
    auto obj = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    T* raw = obj.get();
    raw->field_->Own(std::move(obj));
    return raw;
  }
  // A bare carrier object.
  static CLogicObject* NewPlain() { return New<CLogicObject>(PlainTag{}); }

  virtual ~CLogicObject();
  CLogicObject(const CLogicObject&) = delete;
  CLogicObject& operator=(const CLogicObject&) = delete;

  // The script object under the handle in the running battle field, or null.
  static CLogicObject* GetScriptObject(std::optional<LogicHandle> handle);
  // Deletes this script object (and, through it, the native object).
  void Delete();

  bool IsValid() const { return logic_handle_.has_value(); }
  engine::battle::LogicObject* GetObject() const;
  std::optional<LogicHandle> GetHandle() const { return logic_handle_; }
  std::optional<engine::battle::ObjectType> GetType() const;
  std::tuple<double, double, double> GetPosition() const;
  void SetPosition(double x, double y, double z);
  bool IsActived() const;
  bool IsDead() const;

  void RegisterDestroy(const void* owner, const void* key, std::function<void()> fn);
  void UnregisterDestroy(const void* owner, const void* key);
  // Registration ids run 1, 2, 3 ... across all message ids of this object, never reused.
  int64_t RegisterMessage(int msg_id, const void* owner, std::function<void(const Message&)> fn);
  void UnregisterMessage(int64_t registration_id);
  // The logic's trigger id, negative (and nothing stored) when it refuses the detector.
  int RegisterTrigger(const engine::battle::DetectorSetup& trigger, const void* owner,
                      std::function<void(const TriggerReport&)> fn, bool active);
  void UnregisterTrigger(int trigger_id);
  // The logic's timer id, negative (and nothing stored) when it refuses the timer.
  int CreateFrameTimer(double interval, int64_t loops, const void* owner, std::function<void(const TimerFiring&)> fn,
                       bool option1 = false, bool option2 = false);
  void UnregisterFrameTimer(int timer_id);
  double GetTimerRunningTime(int timer_id) const;
  void UnregisterAll();
  void SetStateMachine(std::unique_ptr<CLogicStateMachine> machine);
  CLogicStateMachine* GetStateMachine() const { return state_machine_.get(); }

  // The preload hook of indexed objects (teams and facilities have one): the battle state calls
  // VirtualPreload, as a loader step, for every indexed object whose HasPreload holds.
  virtual bool HasPreload() const { return false; }
  virtual void VirtualPreload() {}

  CBattleLogicScene& field() const { return *field_; }
  bool HasMessageDelegate(int msg_id) const { return messages_.Has(msg_id); }

 protected:
  struct PlainTag {};
  explicit CLogicObject(PlainTag);
  // Wraps a native object already made by a derived class's factory step.
  explicit CLogicObject(LogicHandle native);
  engine::battle::LogicScene& logic() const { return field_->logic(); }
  // Expires when this object is deleted (for code that runs callbacks which may delete it).
  std::weak_ptr<int> AliveToken() const { return alive_; }

 private:
  void OnMessage(const Message& m);
  void OnTrigger(const TriggerReport& r);
  const std::shared_ptr<const TimerFn>* FindTimer(int timer_id) const;

  CBattleLogicScene* field_;
  std::optional<LogicHandle> logic_handle_;
  // In ascending id order; the logic fires each function without a look here. A function
  // unregistered while it runs lives until its call ends.
  std::vector<std::pair<int, std::shared_ptr<const TimerFn>>> table_frame_timer_;
  CLogicMessageBus messages_;
  std::map<int, std::unique_ptr<TriggerDelegate>> table_trigger_;
  CDelegate<void()> delegate_destroy_;
  std::unique_ptr<CLogicStateMachine> state_machine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
