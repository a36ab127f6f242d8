/*
 * Gives team actors their behaviour as tables of named states that a CAiStateMachine runs. Chasing
 * and patrolling wait a random moment in "default", then repeat Detect in "loop": it picks a
 * target, and Follow orders a move when something relevant has changed. The derived kinds replace
 * just the choice of target or of destination and share the rest. The last target and cell, kept
 * between detections, spare a moving actor repeated orders. The player's actors instead change
 * state on messages about orders, motion and marks.
 */
#include "game/script/battle/ai_state/ai_state_actor.h"

#include <cmath>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_team.h"

namespace game {

namespace {

using engine::battle::MotionState;

// The state constructors use this, so a state made for an object that is no actor trips the assert
// there and not later in a detection.
CLogicActor& ActorOf(CLogicObject& object) {
  auto* actor = dynamic_cast<CLogicActor*>(&object);
  g_fnDebugAssert(actor != nullptr, "an actor state needs an actor");
  return *actor;
}

double RandomFloat(double low, double high) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field ? field->RandomFloat(low, high) : g_fnBattleRandomFloat(low, high);
}

std::pair<double, double> Xy(const CLogicObject& o) {
  const auto [x, y, z] = o.GetPosition();
  return {x, y};
}

bool Moving(const CLogicActor& a) { return a.GetMotionStateType() == MotionState::Move; }

// Heads for destination() once the target, its cell or the actor's stand changed since the last
// look; with no place to attack from, the actor stops where it is (a standing one only when
// stop_standing).
template <class Destination>
void Follow(CLogicActor& actor, CLogicActor& target, const std::optional<LogicHandle>& last_target,
            std::optional<std::pair<int, int>>& last_cell, bool stop_standing, Destination destination) {
  const auto cell = target.GetGridPosition();
  // Only a moving actor may skip. A standing one is looked at afresh in each detection, so it
  // notices a target that slipped out of reach within the same cell. The callers store the new
  // last target after this call, so the comparison here still sees the previous one.
  if (Moving(actor) && target.GetHandle() == last_target && cell == last_cell) return;
  last_cell = cell;
  if (const auto move = destination()) {
    actor.TryMoveWithRange(move->x, move->y, move->range, move->target_x, move->target_y);
  } else if (stop_standing || Moving(actor)) {
    const auto [x, y] = Xy(actor);
    // Ordering a move to the actor's own position ends the path it is on.
    actor.TryMove(x, y);
  }
}

SAiStateRecord Delay(double scale, std::function<void(CAiStateMachine&)> then) {
  return {[scale, then](SAiStateRecord&, CAiStateMachine& m) {
            m.CreateTimer(true, RandomFloat(1, CAiStateActorChase::initialize_time * 100) * scale, 1,
                          [then](CAiStateMachine& mm, const CLogicObject::TimerFiring&) { then(mm); });
          },
          nullptr,
          {}};
}

// The detection, a small callable, is held in the timer's own function without a wrapper of its
// own: every actor's detection timer fires through one fewer object.
template <class Detect>
SAiStateRecord Loop(Detect detect) {
  // The first detection runs on entering, the next ones each detection_interval. The timer belongs
  // to the state and ends with it.
  return {[detect](SAiStateRecord&, CAiStateMachine& m) {
            detect();
            m.CreateTimer(true, CAiStateActorChase::detection_interval, -1,
                          [detect](CAiStateMachine&, const CLogicObject::TimerFiring&) { detect(); });
          },
          nullptr,
          {}};
}

}  // namespace

CLogicActor* g_fnAi_FindEnemyInTeam(CLogicActor& actor) {
  if (CLogicActor* mark = actor.GetMarkTarget()) return mark;
  if (CLogicActor* near = actor.GetNearestEnemyInScout()) return near;
  auto* team = dynamic_cast<CLogicTeam*>(actor.GetContainer());
  if (!team) return nullptr;
  const auto [px, py] = Xy(actor);
  double best = 99999999;
  CLogicActor* chosen = nullptr;
  for (CLogicActor* mate : team->GetActorArray()) {
    if (mate == &actor) continue;
    // A mate sees no farther than its scout range: one whose range ends at least as far away as
    // the best so far cannot give a nearer enemy, and its search is left out (less a hair for
    // rounding).
    const auto [mx, my] = Xy(*mate);
    const double reach = std::sqrt((mx - px) * (mx - px) + (my - py) * (my - py)) -
                         static_cast<double>(mate->GetAttrInt(engine::battle::kAttrScoutRange)) - 1e-6;
    // A mate 30 away with scout range 10 sees nothing nearer than 20, so once an enemy at 15 is
    // known (400 against 225) its search is skipped. The test for reach above 0 is needed because
    // a mate close by gives a negative reach, whose square could wrongly rule it out.
    if (reach > 0 && reach * reach >= best) continue;
    CLogicActor* enemy = mate->GetNearestEnemyInScout();
    if (!enemy) continue;
    const auto [ex, ey] = Xy(*enemy);
    const double d2 = (ex - px) * (ex - px) + (ey - py) * (ey - py);
    // The strict comparison lets the earlier mate's enemy win a tie.
    if (d2 < best) {
      best = d2;
      chosen = enemy;
    }
  }
  return chosen;
}

std::optional<SAttackMove> g_fnAi_FindPositionToAttack(CLogicActor& actor, CLogicActor& target) {
  const auto [px, py] = Xy(actor);
  const auto [tx, ty] = Xy(target);
  const double dx = tx - px, dy = ty - py, d2 = dx * dx + dy * dy;
  const double r = actor.GetAttackRange(), ra = actor.GetRadius(), rt = target.GetRadius();
  // Past this line the distance is above 0, so the division by d below is sound.
  if (d2 <= (r + rt) * (r + rt)) return std::nullopt;
  // The actor stops at its attack range from the target's centre, but no nearer than the two radii
  // allow. From (0, 0) to a target at (10, 0) with range 3 and radii of 1, keep is 3, f is 0.7 and
  // the point is (7, 0).
  const double keep = std::max(r, ra + rt), d = std::sqrt(d2);
  const double f = 1 - keep / d;
  return SAttackMove{px + f * dx, py + f * dy, r, tx, ty};
}

std::optional<SAttackMove> g_fnAi_FindIdealPositionToAttack(CLogicActor& actor, CLogicActor& target) {
  const auto [px, py] = Xy(actor);
  const auto [tx, ty] = Xy(target);
  const double dx = tx - px, dy = ty - py, d2 = dx * dx + dy * dy;
  const double r = actor.GetAttackRange(), ra = actor.GetRadius(), rt = target.GetRadius();
  // The actor is content between near and far. With range 6 and radii of 1 that is 4 to 7, so at
  // distance 5 it stays.
  const double far = r + rt, near = std::max(r - ra - rt, ra + rt);
  if (near * near <= d2 && d2 <= far * far) return std::nullopt;
  const double keep = std::max(r, ra + rt), d = std::sqrt(d2);
  double x, y;
  // So close to the target, the direction between the two is unreliable, and at distance 0
  // undefined. The actor's own facing is used instead, and the step is measured from the actor.
  if (d < 0.5) {
    const auto [ux, uy] = actor.GetOrientVectUnit();
    x = px + keep * ux;
    y = py + keep * uy;
  } else {
    // The same formula serves both directions. With keep 6, a target 10 away gives f = 0.4, a step
    // of 4 towards it; one 2 away gives f = -2, a step of 4 back. Both end 6 from the target.
    const double f = 1 - keep / d;
    x = px + f * dx;
    y = py + f * dy;
  }
  // Backing off is given up when the valid position for the point lies beyond far, as the actor
  // would lose its reach.
  if (d2 < near * near) {
    const auto [vx, vy] = actor.GetValidPosition(x, y);
    if ((vx - tx) * (vx - tx) + (vy - ty) * (vy - ty) > far * far) return std::nullopt;
  }
  return SAttackMove{x, y, r, tx, ty};
}

// ---- chase

CAiStateActorChase::CAiStateActorChase(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), actor_(&ActorOf(object)) {
  actor_->SetSkillPriorToMovement(true);
}

std::map<std::string, SAiStateRecord> CAiStateActorChase::GetStateTable() {
  return {{"default", Delay(0.01, [](CAiStateMachine& m) { m.SetNextState("loop"); })},
          {"loop", Loop([this] { Detect(); })}};
}

CLogicActor* CAiStateActorChase::GetTarget() { return g_fnAi_FindEnemyInTeam(*actor_); }

std::optional<SAttackMove> CAiStateActorChase::GetDestination(CLogicActor& actor, CLogicActor& target) {
  return g_fnAi_FindPositionToAttack(actor, target);
}

void CAiStateActorChase::Detect() {
  // An actor that cannot move keeps the remembered target and cell untouched until it can.
  if (!actor_->GetCanMove()) return;
  CLogicActor* target = GetTarget();
  if (target)
    Follow(*actor_, *target, last_target_, last_target_grid_position_, false,
           [&] { return GetDestination(*actor_, *target); });
  // Without a target the memory is emptied, so the next target found counts as new even in the
  // same cell. A move under way is not stopped here.
  last_target_ = target ? target->GetHandle() : std::nullopt;
}

std::optional<SAttackMove> CAiStateActorFlyKite::GetDestination(CLogicActor& actor, CLogicActor& target) {
  return g_fnAi_FindIdealPositionToAttack(actor, target);
}

// A missing parameter counts as 0, which leaves the mercenary with the common target rule.
CAiStateActorMercenary::CAiStateActorMercenary(CLogicObject& object, const SAiParam& param)
    : CAiStateActorChase(object, param),
      has_concentrate_target_(param.count("has_concentrate_target") && param.at("has_concentrate_target") != 0) {}

CLogicActor* CAiStateActorMercenary::GetTarget() {
  if (CLogicActor* mark = actor().GetMarkTarget()) return mark;
  if (!has_concentrate_target_) return g_fnAi_FindEnemyInTeam(actor());
  // Concentrated: a teammate's mark (the last in team order), else the own nearest enemy, made
  // the whole team's mark.
  CLogicActor* chosen = nullptr;
  auto* team = dynamic_cast<CLogicTeam*>(actor().GetContainer());
  if (team)
    for (CLogicActor* mate : team->GetActorArray())
      if (CLogicActor* mark = mate->GetMarkTarget()) chosen = mark;
  if (!chosen) chosen = actor().GetNearestEnemyInScout();
  // Marking the team passes the choice on, so mates that look later find a mark before searching
  // for themselves.
  if (chosen && team) team->SetMarkTarget(chosen);
  return chosen;
}

// ---- patrol

CAiStateActorPatrol::CAiStateActorPatrol(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), actor_(&ActorOf(object)) {
  actor_->SetSkillPriorToMovement(true);
}

std::map<std::string, SAiStateRecord> CAiStateActorPatrol::GetStateTable() {
  return {{"default", Delay(0.1, [](CAiStateMachine& m) { m.SetNextState("loop"); })},
          {"loop", Loop([this] { Detect(); })}};
}

void CAiStateActorPatrol::Detect() {
  if (!actor_->GetCanMove()) return;
  CLogicActor* target = GetTarget();
  if (target) {
    // Unlike a chaser, a standing patroller with nowhere to go is also ordered to its own
    // position.
    Follow(*actor_, *target, last_target_, last_target_grid_position_, true,
           [&] { return g_fnAi_FindPositionToAttack(*actor_, *target); });
  } else if (patrol_point_) {
    const auto cell = g_fnWorldToGridPosition(patrol_point_->first, patrol_point_->second);
    // While walking to the same cell no new order is given. The remembered cell is shared with
    // Follow, so after a lost target it normally differs and the actor turns back to its patrol
    // point.
    if (!Moving(*actor_) || cell != last_target_grid_position_) {
      last_target_grid_position_ = cell;
      actor_->TryMove(patrol_point_->first, patrol_point_->second);
    }
  }
  last_target_ = target ? target->GetHandle() : std::nullopt;
}

// Leaves out the teammates' enemies, so this kind reacts to its own mark and its own scout range
// alone.
CLogicActor* CAiStateActorPatrolIsolate::GetTarget() {
  if (CLogicActor* mark = actor().GetMarkTarget()) return mark;
  return actor().GetNearestEnemyInScout();
}

// ---- the player's actors

CAiStatePlayerActor::CAiStatePlayerActor(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), actor_(&ActorOf(object)) {}

std::map<std::string, SAiStateRecord> CAiStatePlayerActor::GetStateTable() {
  CLogicActor* a = actor_;
  std::map<std::string, SAiStateRecord> t;
  // Switches on while still being entered, which SetNextState allows.
  t["default"] = {[](SAiStateRecord&, CAiStateMachine& m) { m.SetNextState("alert"); }, nullptr, {}};
  t["alert"] = {[a](SAiStateRecord&, CAiStateMachine& m) {
                  a->ActionAlert();
                  m.RegisterMsg(true, engine::battle::kMsgMoveOrdered,
                                [](CAiStateMachine& mm, const CLogicObject::Message&) { mm.SetNextState("move"); });
                },
                nullptr,
                {}};
  t["move"] = {[a](SAiStateRecord&, CAiStateMachine& m) {
                 a->ActionNothing();
                 // Standing by counts as arrival only for this actor and with no path left; a
                 // pause between parts of a path keeps the state.
                 m.RegisterMsg(true, engine::battle::kMsgMotionChanged, [a](CAiStateMachine& mm, const CLogicObject::Message& msg) {
                   if (msg.first == a->GetHandle() && msg.i1 == static_cast<int64_t>(MotionState::Standby) &&
                       !a->HasMovingPath())
                     mm.SetNextState("alert");
                 });
                 m.RegisterMsg(true, engine::battle::kMsgMarkTargetSet, [](CAiStateMachine& mm, const CLogicObject::Message& msg) {
                   if (msg.i1 > 0) mm.SetNextState("alert");
                 });
               },
               nullptr,
               {}};
  // No state of this table leads to "hold" or away from it; the change has to be asked for by
  // name. Leaving it undoes the holding action.
  t["hold"] = {[a](SAiStateRecord&, CAiStateMachine&) { a->ActionHolding(); },
               [a](SAiStateRecord&, CAiStateMachine&) { a->ActionNothing(); },
               {}};
  return t;
}

}  // namespace game
