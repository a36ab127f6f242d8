// The AI states of actors in teams: chasing (and its fly-kite and mercenary kinds), patrolling
// (and its isolated kind), and the player's actors; and the target and position rules they share.
#pragma once
#include <optional>
#include <utility>

#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/logic_actor.h"

namespace game {

struct SAttackMove {
  double x = 0, y = 0, range = 0, target_x = 0, target_y = 0;
};

// Mark target, else the nearest enemy in scout range, else the teammates' enemy nearest to this
// actor (squared distance below 99,999,999; the first in team order wins a tie), else none.
CLogicActor* g_fnAi_FindEnemyInTeam(CLogicActor& actor);
// The point at attack distance on the way to the target, or none when it is within reach.
std::optional<SAttackMove> g_fnAi_FindPositionToAttack(CLogicActor& actor, CLogicActor& target);
// The point that keeps the actor between near and far of the target, or none.
std::optional<SAttackMove> g_fnAi_FindIdealPositionToAttack(CLogicActor& actor, CLogicActor& target);

class CAiStateActorChase : public CAiState {
 public:
  static constexpr double initialize_time = 0.3;
  static constexpr double detection_interval = 0.25;

  CAiStateActorChase(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  virtual CLogicActor* GetTarget();
  virtual std::optional<SAttackMove> GetDestination(CLogicActor& actor, CLogicActor& target);

 protected:
  CLogicActor& actor() const { return *actor_; }

 private:
  void Detect();
  CLogicActor* actor_;
  std::optional<LogicHandle> last_target_;
  std::optional<std::pair<int, int>> last_target_grid_position_;
};

class CAiStateActorFlyKite : public CAiStateActorChase {
 public:
  using CAiStateActorChase::CAiStateActorChase;
  std::optional<SAttackMove> GetDestination(CLogicActor& actor, CLogicActor& target) override;
};

class CAiStateActorMercenary : public CAiStateActorChase {
 public:
  CAiStateActorMercenary(CLogicObject& object, const SAiParam& param);
  CLogicActor* GetTarget() override;

 private:
  bool has_concentrate_target_;
};

class CAiStateActorPatrol : public CAiState {
 public:
  CAiStateActorPatrol(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  void SetPatrolPoint(double x, double y) { patrol_point_ = std::pair(x, y); }
  const std::optional<std::pair<double, double>>& patrol_point() const { return patrol_point_; }

 protected:
  virtual CLogicActor* GetTarget() { return g_fnAi_FindEnemyInTeam(*actor_); }
  CLogicActor& actor() const { return *actor_; }

 private:
  void Detect();
  CLogicActor* actor_;
  std::optional<std::pair<double, double>> patrol_point_;
  std::optional<LogicHandle> last_target_;
  std::optional<std::pair<int, int>> last_target_grid_position_;
};

class CAiStateActorPatrolIsolate : public CAiStateActorPatrol {
 public:
  using CAiStateActorPatrol::CAiStateActorPatrol;

 protected:
  CLogicActor* GetTarget() override;
};

class CAiStatePlayerActor : public CAiState {
 public:
  CAiStatePlayerActor(CLogicObject& object, const SAiParam& param);
  std::map<std::string, SAiStateRecord> GetStateTable() override;

 private:
  CLogicActor* actor_;
};

}  // namespace game
