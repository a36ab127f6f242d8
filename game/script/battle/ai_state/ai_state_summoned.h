// The AI states of the actors that skills summon: the dash vehicle, the machine gun, the
// refracting crystal, the scarecrow and the spider. An actor's "action" is the battle logic's
// action mode: none while it is Nothing, which is how every summoned actor is made; a message of
// the changed action (its first integer the new one) tells when an action ends.
#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/logic_actor.h"

namespace game {

// The dash vehicle's mine types (the placement's and 560, 601).
bool g_fnIsDashVehicleMineType(int64_t type_id);

class CAiStateDashVehicle : public CAiState {
 public:
  CAiStateDashVehicle(CLogicObject& object, const SAiParam& param);
  ~CAiStateDashVehicle() override;
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  void Start(CAiStateMachine& machine) override;
  bool DefectFront() const;
  void March();
  void Stop();
  void TryAttack();
  const std::optional<std::pair<int, int>>& last_grid() const { return last_grid_; }

 private:
  void UpdateMapFlag();
  bool Hostile(const CLogicActor& other) const;
  CLogicActor& vehicle_;
  int grid_radius_;
  std::set<LogicHandle> processed_handle_;
  std::vector<LogicHandle> target_list_;
  std::optional<std::pair<int, int>> last_grid_;
};

class CAiStateGatlin : public CAiState {
 public:
  static bool IsPriorityType(int64_t type_id);
  CAiStateGatlin(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;

 private:
  void Tick(const SAiStateRecord& record);
  CLogicActor& gatlin_;
};

class CAiStateRefractingCrystal : public CAiState {
 public:
  CAiStateRefractingCrystal(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  double range_max() const { return range_max_; }
  double range_min() const { return range_min_; }

 private:
  CLogicActor& crystal_;
  int64_t target_type_id_;
  std::optional<int64_t> skill_id_;
  int64_t target_type_ = 0;
  double range_max_ = 0, range_min_ = 0;
};

class CAiStateScarecrow : public CAiState {
 public:
  CAiStateScarecrow(CLogicObject& object, const SAiParam& param);
  ~CAiStateScarecrow() override;
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  void Start(CAiStateMachine& machine) override;
  // Releases every actor this scarecrow taunts; a second call finds nothing.
  void ReleaseTaunts();

 private:
  void Taunt(CLogicActor& actor);
  CLogicActor& scarecrow_;
  LogicHandle handle_;
};

class CAiStateSpider : public CAiState {
 public:
  CAiStateSpider(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  bool triggered() const { return triggered_; }

 private:
  void GoOff();
  CLogicActor& spider_;
  std::optional<int64_t> skill_id_;
  bool triggered_ = false;
  engine::battle::ActionState action_state_;
  std::pair<int, int> target_grid_position_;
};

}  // namespace game
