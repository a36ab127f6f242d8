// The AI states of teams: each gives every actor of its team a machine of the team's actor state
// once the battle has started (and every actor appended later); the patrol team walks its road
// points; the player's team holds on request. Also the fixed table of state classes by name.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/road_point.h"

namespace game {

class CAiStateCommonTeam : public CAiState {
 public:
  CAiStateCommonTeam(CLogicObject& object, const SAiParam& param, std::string actor_ai = {},
                     SAiParam actor_ai_param = {});
  void Start(CAiStateMachine& machine) override;
  CLogicTeam& team() const { return *team_; }

 protected:
  virtual void BindActorAi();
  void TryBindActorAi();

 private:
  CLogicTeam* team_;
  std::vector<LogicHandle> table_unbinded_actor_;
  std::string actor_ai_;
  SAiParam actor_ai_param_;
};

class CAiStateTeamChase : public CAiStateCommonTeam {
 public:
  CAiStateTeamChase(CLogicObject& object, const SAiParam& param)
      : CAiStateCommonTeam(object, param, "CAiStateActorChase") {}
};

class CAiStateTeamFlyKite : public CAiStateCommonTeam {
 public:
  CAiStateTeamFlyKite(CLogicObject& object, const SAiParam& param)
      : CAiStateCommonTeam(object, param, "CAiStateActorFlyKite") {}
};

class CAiStateTeamMercenary : public CAiStateCommonTeam {
 public:
  CAiStateTeamMercenary(CLogicObject& object, const SAiParam& param);
};

class CAiStateTeamPatrol : public CAiStateCommonTeam {
 public:
  CAiStateTeamPatrol(CLogicObject& object, const SAiParam& param, std::string actor_ai = "CAiStateActorPatrol");
  void Start(CAiStateMachine& machine) override;
  std::map<std::string, SAiStateRecord> GetStateTable() override;
  // Squared distance of the team to its current point at which the point counts as reached.
  static constexpr double kReachedSquared = 10000;

 protected:
  void BindActorAi() override;

 private:
  void InitPointGroup();
  void MoveToRoadPoint(const std::optional<SScenePosition>& point);
  void Patrol(CAiStateMachine& machine);
  int64_t road_group_index_;
  std::unique_ptr<CRoadPointGroupInstance> road_point_group_;
  std::optional<SScenePosition> current_road_point_;
};

class CAiStateTeamPatrolIsolate : public CAiStateTeamPatrol {
 public:
  CAiStateTeamPatrolIsolate(CLogicObject& object, const SAiParam& param)
      : CAiStateTeamPatrol(object, param, "CAiStateActorPatrolIsolate") {}
};

class CAiStateTeamPlayer : public CAiStateCommonTeam {
 public:
  CAiStateTeamPlayer(CLogicObject& object, const SAiParam& param)
      : CAiStateCommonTeam(object, param, "CAiStatePlayerActor") {}
  std::map<std::string, SAiStateRecord> GetStateTable() override;
};

// Binds the team's default AI: the named team state with { param0 }; nothing outside a battle
// field instance.
void g_fnAttachTeamAi(CLogicTeam& team, const char* state_class, std::optional<int64_t> param0);

}  // namespace game
