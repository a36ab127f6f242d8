/*
 * Looks up AI state classes by name and runs the team side of battle AI. A team state queues its
 * actors' handles and, once the battle has started, gives the actors behind them state machines of
 * the class its constructor chose. The start is both checked directly and awaited as a message, so
 * a team can be attached before or after it. A patrolling team then pushes road points into its
 * actors' states from a timer, while the player's team switches its actors' states by name.
 */
#include "game/script/battle/ai_state/ai_state_team.h"

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/ai_state/ai_state_actor.h"
#include "game/script/battle/ai_state/ai_state_summoned.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/game_message.h"

namespace game {

namespace {

CLogicTeam& TeamOf(CLogicObject& object) {
  auto* team = dynamic_cast<CLogicTeam*>(&object);
  g_fnDebugAssert(team != nullptr, "a team state needs a team");
  return *team;
}

// No battle field instance counts as not started, so code guarded by this does nothing in a bare
// logic scene.
bool BattleStarted() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field && field->IsBattleStarted();
}

// Needs a constructor of T callable with just the object and the parameters; further arguments
// must have defaults, as CAiStateTeamPatrol's actor class has.
template <class T>
CAiStateMachine::StateFactory Make() {
  return [](CLogicObject& o, const SAiParam& p) -> std::unique_ptr<CAiState> { return std::make_unique<T>(o, p); };
}

CAiStateMachine* MachineOf(CLogicObject* object) {
  return object ? dynamic_cast<CAiStateMachine*>(object->GetStateMachine()) : nullptr;
}

}  // namespace

// An unknown name yields an empty function, not an exception, so the result has to be tested
// before it is called. A new state class can be found only after it is entered in this table.
std::function<std::unique_ptr<CAiState>(CLogicObject&, const SAiParam&)> g_fnFindAiStateClass(const std::string& name) {
  static const std::map<std::string, CAiStateMachine::StateFactory> kClasses = {
      {"CAiStateTeamChase", Make<CAiStateTeamChase>()},
      {"CAiStateTeamFlyKite", Make<CAiStateTeamFlyKite>()},
      {"CAiStateTeamPatrol", Make<CAiStateTeamPatrol>()},
      {"CAiStateTeamPatrolIsolate", Make<CAiStateTeamPatrolIsolate>()},
      {"CAiStateTeamMercenary", Make<CAiStateTeamMercenary>()},
      {"CAiStateTeamPlayer", Make<CAiStateTeamPlayer>()},
      {"CAiStateActorChase", Make<CAiStateActorChase>()},
      {"CAiStateActorFlyKite", Make<CAiStateActorFlyKite>()},
      {"CAiStateActorMercenary", Make<CAiStateActorMercenary>()},
      {"CAiStateActorPatrol", Make<CAiStateActorPatrol>()},
      {"CAiStateActorPatrolIsolate", Make<CAiStateActorPatrolIsolate>()},
      {"CAiStatePlayerActor", Make<CAiStatePlayerActor>()},
      {"CAiStateDashVehicle", Make<CAiStateDashVehicle>()},
      {"CAiStateGatlin", Make<CAiStateGatlin>()},
      {"CAiStateRefractingCrystal", Make<CAiStateRefractingCrystal>()},
      {"CAiStateScarecrow", Make<CAiStateScarecrow>()},
      {"CAiStateSpider", Make<CAiStateSpider>()},
  };
  auto it = kClasses.find(name);
  return it == kClasses.end() ? nullptr : it->second;
}

void g_fnAttachTeamAi(CLogicTeam& team, const char* state_class, std::optional<int64_t> param0) {
  // The states live on the battle field's messages: a bare logic scene runs its teams without AI.
  if (!g_fnGetBattleFieldInstance()) return;
  SAiParam param;
  if (param0) param["param0"] = *param0;
  CAiStateMachine::CreateStateMachine(&team, state_class, param);
}

// ---- common team

CAiStateCommonTeam::CAiStateCommonTeam(CLogicObject& object, const SAiParam& param, std::string actor_ai,
                                       SAiParam actor_ai_param)
    : CAiState(object, param),
      team_(&TeamOf(object)),
      actor_ai_(std::move(actor_ai)),
      actor_ai_param_(std::move(actor_ai_param)) {}

void CAiStateCommonTeam::Start(CAiStateMachine& machine) {
  for (CLogicActor* a : team_->GetActorArray()) table_unbinded_actor_.push_back(*a->GetHandle());
  machine.RegisterMsg(false, OBJMSGID::TEAM_APPEND_ACTOR, [this](CAiStateMachine&, const CLogicObject::Message& m) {
    table_unbinded_actor_.push_back(m.i1);
    TryBindActorAi();
  });
  machine.RegisterFieldMsg(false, OBJMSGID::BATTLE_START,
                           [this](CAiStateMachine&, const CLogicObject::Message&) { TryBindActorAi(); });
  TryBindActorAi();
}

void CAiStateCommonTeam::TryBindActorAi() {
  if (BattleStarted()) BindActorAi();
}

// Each queued handle is used once. Handles are kept instead of pointers so that an actor deleted
// before the start resolves to null and is skipped: three queued with one gone give two machines.
void CAiStateCommonTeam::BindActorAi() {
  if (actor_ai_.empty()) return;
  // Taken out of the member first: an actor appended while machines are being made goes into the
  // emptied queue, not into the vector this loop walks.
  const std::vector<LogicHandle> handles = std::move(table_unbinded_actor_);
  table_unbinded_actor_.clear();
  for (LogicHandle h : handles)
    if (CLogicObject* actor = CLogicObject::GetScriptObject(h)) CAiStateMachine::CreateStateMachine(actor, actor_ai_, actor_ai_param_);
}

CAiStateTeamMercenary::CAiStateTeamMercenary(CLogicObject& object, const SAiParam& param)
    : CAiStateCommonTeam(object, param, "CAiStateActorMercenary",
                         {{"has_concentrate_target", param.count("has_concentrate_target")
                                                         ? param.at("has_concentrate_target")
                                                         : 0}}) {}

// ---- patrol team

CAiStateTeamPatrol::CAiStateTeamPatrol(CLogicObject& object, const SAiParam& param, std::string actor_ai)
    : CAiStateCommonTeam(object, param, std::move(actor_ai)),
      road_group_index_(param.count("param0") ? param.at("param0") : 0) {}

void CAiStateTeamPatrol::Start(CAiStateMachine& machine) {
  CAiStateCommonTeam::Start(machine);
  machine.RegisterFieldMsg(false, OBJMSGID::BATTLE_START,
                           [this](CAiStateMachine&, const CLogicObject::Message&) { InitPointGroup(); });
  InitPointGroup();
}

void CAiStateTeamPatrol::InitPointGroup() {
  if (!BattleStarted()) return;
  // A group index that names no group leaves the team without points: it stays where it is.
  road_point_group_ = team().field().mgr_roadpoint.GetGroupInstance(road_group_index_);
}

std::map<std::string, SAiStateRecord> CAiStateTeamPatrol::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[](SAiStateRecord&, CAiStateMachine& m) {
                    if (BattleStarted()) {
                      m.SetNextState("patrol");
                      return;
                    }
                    m.RegisterFieldMsg(true, OBJMSGID::BATTLE_START, [](CAiStateMachine& mm, const CLogicObject::Message&) {
                      mm.SetNextState("patrol");
                    });
                  },
                  nullptr,
                  {}};
  t["patrol"] = {[this](SAiStateRecord&, CAiStateMachine& m) { Patrol(m); }, nullptr, {}};
  return t;
}

// Each entry into the state takes the next point and polls the distance every 0.3; reaching the
// point enters the same state again, which is what moves the team along its route. Without a point
// no timer is made and the team stays in this state.
void CAiStateTeamPatrol::Patrol(CAiStateMachine& m) {
  const CRoadPointInstance* point = road_point_group_ ? road_point_group_->GetNext() : nullptr;
  if (!point) return;
  MoveToRoadPoint(SScenePosition{point->x, point->y});
  m.CreateTimer(true, 0.3, -1, [this](CAiStateMachine& mm, const CLogicObject::TimerFiring&) {
    const auto [x, y, z] = team().GetPosition();
    if (current_road_point_) {
      const double dx = x - current_road_point_->x, dy = y - current_road_point_->y;
      // Squares are compared to spare the root: 10000 is a distance of 100, so dx 60 and dy 80
      // (3600 + 6400) just count as reached.
      if (dx * dx + dy * dy <= kReachedSquared) {
        mm.SetNextState("patrol");
        return;
      }
    }
    const CRoadPointInstance* current = road_point_group_ ? road_point_group_->GetCurrent() : nullptr;
    MoveToRoadPoint(current ? std::optional<SScenePosition>(SScenePosition{current->x, current->y}) : std::nullopt);
  });
}

// The point is stored even when it is empty, which switches off the distance check in the timer.
// An actor gets the point plus its own offset, so (500, 200) with offset (-30, 40) becomes (470,
// 240); actors not in a patrol state are skipped.
void CAiStateTeamPatrol::MoveToRoadPoint(const std::optional<SScenePosition>& point) {
  current_road_point_ = point;
  if (!point) return;
  for (int i = 0; i < team().GetActorCount(); ++i) {
    CLogicActor* actor = team().GetActorAt(i);
    CAiStateMachine* machine = MachineOf(actor);
    auto* patrol = machine ? machine->StateAs<CAiStateActorPatrol>() : nullptr;
    if (!patrol) continue;
    const auto [dx, dy] = team().GetOffsetAt(i);
    patrol->SetPatrolPoint(point->x + dx, point->y + dy);
  }
}

// New machines have no point yet, so the stored one is handed out now and not at the next timer
// firing.
void CAiStateTeamPatrol::BindActorAi() {
  CAiStateCommonTeam::BindActorAi();
  MoveToRoadPoint(current_road_point_);
}

// ---- player team

std::map<std::string, SAiStateRecord> CAiStateTeamPlayer::GetStateTable() {
  // Holds this, and copies of it go into the table, so the table must not outlive the state.
  // Actors without a machine are skipped.
  auto set_all = [this](const char* state) {
    for (CLogicActor* a : team().GetActorArray())
      if (CAiStateMachine* m = MachineOf(a)) m->SetNextState(state);
  };
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[](SAiStateRecord&, CAiStateMachine&) {}, nullptr, {}};
  // Entering holds the whole team and leaving returns it to default; an actor appended meanwhile
  // is put on hold through the message.
  t["hold"] = {[set_all](SAiStateRecord&, CAiStateMachine& m) {
                 m.RegisterMsg(true, OBJMSGID::TEAM_APPEND_ACTOR, [](CAiStateMachine&, const CLogicObject::Message& msg) {
                   if (CAiStateMachine* am = MachineOf(CLogicObject::GetScriptObject(msg.i1))) am->SetNextState("hold");
                 });
                 set_all("hold");
               },
               [set_all](SAiStateRecord&, CAiStateMachine&) { set_all("default"); },
               {}};
  return t;
}

}  // namespace game
