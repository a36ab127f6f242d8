// Triggers: battle objects that watch one condition (units in a circle, a side or an actor dying,
// a count of signals, a combination of signals) and send their index on the signal bus when it is
// met; switched on and off by signals. Also the settle device that turns the first of its success
// and failure signals into the battle result.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "game/script/battle/logic_object.h"

namespace game {

struct STriggerParam {
  std::optional<int64_t> index;
  std::optional<int64_t> trigger_times_ceil;  // absent: never switches itself off
  int64_t turn_on_signal = 0;
  int64_t turn_off_signal = 0;
  bool default_on = false;
  // Actor dead: a slot number of the battle's enemy slots.
  int64_t target_actor_id = 0;
  // Counter.
  int64_t count_ceil = 0, add_signal = 0, sub_signal = 0;
  // Parallel and cascade inputs 1 to 5.
  std::array<int64_t, 5> input_signal_on{};
  std::array<int64_t, 5> input_signal_off{};
  std::array<bool, 5> signal_default_on{};
  // Range detectors.
  double x = 0, y = 0, z = 0;
  int trigger_camp_id = 0;
  bool camp_is_include = true;
  bool invisible_detectable = false;
  double trigger_range = 0;
  bool summoned_include = false;
  bool summoned_exclude = false;
};

// Every trigger carries a plain logic object: it stands in the battle field's index table and is
// owned like the other battle objects; a detector trigger's detector sits on that object.
class CGameTrigger : public CLogicObject {
 public:
  explicit CGameTrigger(const STriggerParam& param);
  ~CGameTrigger() override;

  int64_t index() const { return index_; }
  bool is_active() const { return is_active_; }
  int64_t curr_trigger_times() const { return curr_trigger_times_; }

  void ActivateTrigger();
  void DeactivateTrigger();
  void IncreaseTriggerTimes(int64_t v1 = 0, int64_t v2 = 0, int64_t v3 = 0, int64_t v4 = 0, int64_t v5 = 0,
                            const std::string& text = "");
  void DecreaseTriggerTimes(int64_t v1 = 0, int64_t v2 = 0, int64_t v3 = 0, int64_t v4 = 0, int64_t v5 = 0,
                            const std::string& text = "");

 protected:
  virtual void VirtualActivateTrigger() {}
  virtual void VirtualDeactivateTrigger() {}
  void RegisterSignal(int64_t id, std::function<void(const SSignal&)> fn);
  void UnregisterSignal(int64_t id);
  void RegisterMsg(int msg_id, std::function<void(const Message&)> fn);
  void UnregisterMsg(int msg_id);

 private:
  int64_t index_ = 0;
  int64_t trigger_times_ceil_ = -1;
  int64_t curr_trigger_times_ = 0;
  bool is_active_ = false;
  std::map<int, int64_t> msg_delegate_item_table_;
  std::map<int64_t, CGameTriggerManager::Entry> signal_delegate_item_table_;
};

// A team or actor entering the circle fires, leaving counts down; the detector is switched with
// the trigger.
class CGameTrigger_Cpp : public CGameTrigger {
 public:
  CGameTrigger_Cpp(const STriggerParam& param, engine::battle::DetectorKind kind);
  ~CGameTrigger_Cpp() override;
  int trigger_id() const { return trigger_id_; }

 protected:
  void VirtualActivateTrigger() override;
  void VirtualDeactivateTrigger() override;

 private:
  void OnDetect(const TriggerReport& r);
  int trigger_id_ = -1;
};

class CGameTrigger_CppDetectTeamInRange : public CGameTrigger_Cpp {
 public:
  explicit CGameTrigger_CppDetectTeamInRange(const STriggerParam& p)
      : CGameTrigger_Cpp(p, engine::battle::DetectorKind::TeamInRange) {}
};

class CGameTrigger_CppDetectActorInRange : public CGameTrigger_Cpp {
 public:
  explicit CGameTrigger_CppDetectActorInRange(const STriggerParam& p)
      : CGameTrigger_Cpp(p, engine::battle::DetectorKind::ActorInRange) {}
};

// Fires on a team death once the player has had a team and has none left, active or not.
class CGameTrigger_PlayerEliminated : public CGameTrigger {
 public:
  explicit CGameTrigger_PlayerEliminated(const STriggerParam& param);
};

// Fires on the death of an actor of the player's camp when that camp has no counted actor left.
class CGameTrigger_CampEliminated : public CGameTrigger {
 public:
  explicit CGameTrigger_CampEliminated(const STriggerParam& param);
};

// While active, fires on the death of an actor of the slot's actor id (never without one).
class CGameTrigger_ActorDead : public CGameTrigger {
 public:
  explicit CGameTrigger_ActorDead(const STriggerParam& param);

 protected:
  void VirtualActivateTrigger() override;
  void VirtualDeactivateTrigger() override;

 private:
  std::optional<int64_t> target_actor_id_;
};

class CGameTrigger_Counter : public CGameTrigger {
 public:
  explicit CGameTrigger_Counter(const STriggerParam& param);
  int64_t count_curr() const { return count_curr_; }

 protected:
  void VirtualActivateTrigger() override { count_curr_ = 0; }

 private:
  int64_t count_ceil_;
  int64_t count_curr_ = 0;
};

// Any input fires it.
class CGameTrigger_Parallel : public CGameTrigger {
 public:
  explicit CGameTrigger_Parallel(const STriggerParam& param);
  void FailTrigger();
};

// All five latched inputs on fire it; an input going off counts it down.
class CGameTrigger_Cascade : public CGameTrigger {
 public:
  explicit CGameTrigger_Cascade(const STriggerParam& param);
  void FailTrigger();
  int state_bit() const { return state_bit_; }

 private:
  void TurnOn(int64_t id);
  void TurnOff(int64_t id);
  std::array<int64_t, 5> on_{}, off_{};
  int state_bit_ = 31;
};

class CGameTrigger_ParallelBattleSettle : public CGameTrigger_Parallel {
 public:
  CGameTrigger_ParallelBattleSettle(const STriggerParam& param, bool is_fail_trigger);
  bool is_fail_trigger() const { return is_fail_trigger_; }

 private:
  bool is_fail_trigger_;
};

class CGameTrigger_CascadeBattleSettle : public CGameTrigger_Cascade {
 public:
  CGameTrigger_CascadeBattleSettle(const STriggerParam& param, bool is_fail_trigger);
  bool is_fail_trigger() const { return is_fail_trigger_; }

 private:
  bool is_fail_trigger_;
};

struct SSettleParam {
  bool is_succeed_trigger_parallel = true;
  STriggerParam succeed_param;
  bool is_fail_trigger_parallel = true;
  STriggerParam fail_param;
};

// Writes the fixed fields into both records (in place), builds the success trigger under
// BATTLE_SUCCEED and the failure trigger under BATTLE_FAIL, and the listener that settles the
// battle on the first of the two.
void g_fnCreateBattleSettleDevice(SSettleParam& param);

}  // namespace game
