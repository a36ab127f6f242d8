/*
 * Drives five kinds of summoned actors, each through a table of named states whose enter handlers
 * register timers, triggers and messages on the machine. Registrations made as local end with
 * their state, so changing state is also what stops a polling loop or a wait. The vehicle and the
 * scarecrow write to shared data as well, the grid's impassable flags and the field's taunt
 * registries, and take their entries back in their destructors. The handlers capture the state
 * object by pointer, so it has to stay alive as long as they can run.
 */
#include "game/script/battle/ai_state/ai_state_summoned.h"

#include <algorithm>

#include "engine/battle/logic_grid.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_release.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

using engine::battle::ActionState;
using engine::battle::CampRelation;
using engine::battle::MotionState;
using Message = CLogicObject::Message;
using Firing = CLogicObject::TimerFiring;

// Shared interval of the polling timers below; it sets how soon a polled condition is noticed.
constexpr double kTick = 1.0 / 60;
constexpr int kFullCheck = static_cast<int>(engine::battle::SelectFlag::FullCheck);

// The states keep the returned reference as a member, so the object must already be a CLogicActor
// when its state is constructed.
CLogicActor& ActorOf(CLogicObject& object) {
  auto* actor = dynamic_cast<CLogicActor*>(&object);
  g_fnDebugAssert(actor != nullptr, "a summoned actor's state needs an actor");
  return *actor;
}

bool Idle(const CLogicActor& actor) { return actor.GetActionStateType() == ActionState::Nothing; }

// Goes to the next state now when the actor has no action, else when its action ends.
void WhenIdle(CAiStateMachine& m, const CLogicActor& actor, const std::string& next) {
  // An idle actor has no action whose end could be reported, so waiting for the message here would
  // leave the machine stuck.
  if (Idle(actor)) {
    m.SetNextState(next);
    return;
  }
  // Local, so that an action ending after the state was left some other way cannot pull the
  // machine to this target. The name is captured by value because the handler runs after this
  // function has returned.
  m.RegisterMsg(true, engine::battle::kMsgActionChanged, [next](CAiStateMachine& mm, const Message& msg) {
    if (msg.i1 == static_cast<int64_t>(ActionState::Nothing)) mm.SetNextState(next);
  });
}

// A column of the skill's row in the skill table, 0 when absent.
int64_t SkillColumn(std::optional<int64_t> skill_id, const char* column) {
  // A missing skill, an unloaded table and an unknown id all give 0, so callers cannot tell them
  // from a column that really holds 0.
  if (!skill_id || !wov_skill || !wov_skill->IsDataValid(*skill_id)) return 0;
  const WovRecordPtr row = wov_skill->GetDataSafe(*skill_id);
  return row ? row->GetInt(column).value_or(0) : 0;
}

// Empty slots are skipped: slots of none, 7, 9 give 7. The result is empty when no slot is filled.
std::optional<int64_t> FirstSkill(const CLogicActor& actor) {
  for (const auto& skill : actor.GetSkillArray())
    if (skill) return skill;
  return std::nullopt;
}

// Null when there is no battle field instance, as can happen during teardown; callers must check
// it.
SScriptSkillData* Registries() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field ? &field->GetScriptSkillData() : nullptr;
}

std::vector<CLogicActor*> ActorsIn(int x1, int y1, int x2, int y2) {
  std::vector<CLogicActor*> out;
  for (CLogicObject* o : g_fnGetLogicObjectInGrid(x1, y1, x2, y2))
    if (auto* a = dynamic_cast<CLogicActor*>(o)) out.push_back(a);
  return out;
}

}  // namespace

bool g_fnIsDashVehicleMineType(int64_t type_id) {
  return type_id == 560 || type_id == 601 || g_fnIsPlacementMineType(type_id);
}

// ---- dash vehicle ----

CAiStateDashVehicle::CAiStateDashVehicle(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), vehicle_(ActorOf(object)), grid_radius_(vehicle_.GetGridRadius()) {}

// Clears the flags around the last marked cell, not the present position, because that is where
// they were set. Without this the cells would stay impassable after the vehicle is gone. The
// battle field is checked first since it may already have been removed.
CAiStateDashVehicle::~CAiStateDashVehicle() {
  if (last_grid_ && g_fnGetBattleField())
    g_fnSetLogicGridMapFlagByRadius(last_grid_->first, last_grid_->second, grid_radius_, engine::battle::kGridImpassable, 0);
  processed_handle_.clear();
}

bool CAiStateDashVehicle::Hostile(const CLogicActor& other) const {
  return g_fnCampRelation(vehicle_.GetCampId(), other.GetCampId()) == CampRelation::Hostile;
}

// Marks the cells at once instead of waiting for the first timer firing. The timer is not local,
// so the marking follows the vehicle through all its states.
void CAiStateDashVehicle::Start(CAiStateMachine& machine) {
  UpdateMapFlag();
  machine.CreateTimer(false, kTick, -1, [this](CAiStateMachine&, const Firing&) { UpdateMapFlag(); });
}

// Moves the impassable mark to the vehicle's present cell and sets off hostile mines there. When
// the cell has not changed it returns early, so mines are looked for only on entering a new cell.
void CAiStateDashVehicle::UpdateMapFlag() {
  const auto cell = vehicle_.GetGridPosition();
  const int r = grid_radius_;
  if (last_grid_ && *last_grid_ == cell) return;
  // The old area is cleared before the new one is set. After a short step the two overlap, and the
  // reverse order would wipe the shared cells.
  if (last_grid_) g_fnSetLogicGridMapFlagByRadius(last_grid_->first, last_grid_->second, r, engine::battle::kGridImpassable, 0);
  last_grid_ = cell;
  g_fnSetLogicGridMapFlagByRadius(cell.first, cell.second, r, engine::battle::kGridImpassable,
                                  engine::battle::kGridImpassable);
  for (CLogicActor* actor : ActorsIn(cell.first - r, cell.second - r, cell.first + r, cell.second + r)) {
    // The vehicle covers the same mine over several steps; the recorded handle makes it go off
    // once. TryAttack shares this set.
    if (!actor->GetHandle() || processed_handle_.count(*actor->GetHandle())) continue;
    if (!Hostile(*actor) || !g_fnIsDashVehicleMineType(actor->GetTypeId())) continue;
    processed_handle_.insert(*actor->GetHandle());
    // The mine is both the caster and the target of its own skill.
    if (const auto skill = actor->GetActiveSkillId(0)) actor->ForceCastSkill(*skill, actor);
  }
}

// Returns true when the way ahead is clear, which the stay and march states poll.
bool CAiStateDashVehicle::DefectFront() const {
  const auto [gx, gy] = vehicle_.GetGridPosition();
  const int r = grid_radius_;
  // Ahead means towards smaller y: at gy 20 with radius 2 the tested row is 17.
  const int front = gy - r - 1;
  for (int x = gx - r; x <= gx + r - 1; ++x)
    if (!g_fnExamineLogicGridMapFlag(x, front, 0, engine::battle::kGridUnaccessible | engine::battle::kGridEdge, 0, true))
      return false;
  // This rectangle also takes in row gy - r, which the vehicle itself occupies, hence the skip of
  // its own object.
  for (CLogicObject* o : g_fnGetLogicObjectInGrid(gx - r, gy - r - 1, gx + r, gy - r)) {
    if (o == &vehicle_) continue;
    auto* a = dynamic_cast<CLogicActor*>(o);
    // Hostile mines do not block, so the vehicle drives onto them and UpdateMapFlag sets them off.
    // Anything else blocks, including friendly actors and objects that are not actors.
    if (!a || !Hostile(*a) || !g_fnIsDashVehicleMineType(a->GetTypeId())) return false;
  }
  return true;
}

// The goal lies 1000 cells ahead in the same column, so a single order serves the whole march; the
// march state's timer decides when to end it.
void CAiStateDashVehicle::March() {
  const auto [gx, gy] = vehicle_.GetGridPosition();
  const auto [x, y] = g_fnGridToWorldPosition(gx, gy - 1000);
  vehicle_.TryMove(x, y);
}

// Stopping is a move order to the position of the vehicle's own cell. Some motion may remain after
// the call, which is why the stop state waits for Standby.
void CAiStateDashVehicle::Stop() {
  const auto [gx, gy] = vehicle_.GetGridPosition();
  const auto [x, y] = g_fnGridToWorldPosition(gx, gy);
  vehicle_.TryMove(x, y);
}

// Gathers enemy facilities in the rows at the vehicle's front and casts the inactive skill on them
// together. A handle recorded here is not picked again by a later attack.
void CAiStateDashVehicle::TryAttack() {
  target_list_.clear();
  const auto [gx, gy] = vehicle_.GetGridPosition();
  const int r = grid_radius_;
  std::vector<CLogicActor*> targets;
  for (CLogicActor* actor : ActorsIn(gx - r, gy - r - 1, gx + r, gy - r)) {
    if (actor == &vehicle_ || !actor->GetHandle() || processed_handle_.count(*actor->GetHandle())) continue;
    // Actors that are not hostile are recorded too, so later attacks skip them without another
    // camp check.
    if (!Hostile(*actor)) {
      processed_handle_.insert(*actor->GetHandle());
      continue;
    }
    // An actor that fails this test is not recorded and is tested again next time, so a facility
    // that cannot be selected now may still be hit by a later attack.
    if (actor->GetContainerType() == engine::battle::ContainerType::Facility &&
        !g_fnIsDashVehicleMineType(actor->GetTypeId()) && actor->SelectableCheck(vehicle_.GetCampId(), kFullCheck)) {
      processed_handle_.insert(*actor->GetHandle());
      target_list_.push_back(*actor->GetHandle());
      targets.push_back(actor);
    }
  }
  // The cast is made even when the target list is empty.
  if (const auto skill = vehicle_.GetInactiveSkillId(0)) vehicle_.ForceCastSkillWithTargetArray(*skill, targets);
}

// After default the states form a cycle: try_attack, stay, march, stop and back to try_attack.
std::map<std::string, SAiStateRecord> CAiStateDashVehicle::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[this](SAiStateRecord&, CAiStateMachine& m) { WhenIdle(m, vehicle_, "try_attack"); }, nullptr, {}};
  t["try_attack"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                       // The attack comes before the idle check because the cast may start an
                       // action. In the reverse order an idle vehicle would leave for stay before
                       // it had attacked.
                       TryAttack();
                       WhenIdle(m, vehicle_, "stay");
                     },
                     nullptr,
                     {}};
  t["stay"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                 m.CreateTimer(true, kTick, -1, [this](CAiStateMachine& mm, const Firing&) {
                   if (DefectFront()) mm.SetNextState("march");
                 });
               },
               nullptr,
               {}};
  t["march"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                  // The front is tested again on entry, since it may have been blocked since stay
                  // saw it clear. The return keeps a move order and a timer from being issued
                  // after the change of state.
                  if (!DefectFront()) {
                    m.SetNextState("stop");
                    return;
                  }
                  March();
                  m.CreateTimer(true, kTick, -1, [this](CAiStateMachine& mm, const Firing&) {
                    if (!DefectFront()) mm.SetNextState("stop");
                  });
                },
                nullptr,
                {}};
  t["stop"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                 Stop();
                 // Checked after Stop because a vehicle already in Standby may send no motion
                 // change, and the wait below would then not end.
                 if (vehicle_.GetMotionStateType() == MotionState::Standby) {
                   m.SetNextState("try_attack");
                   return;
                 }
                 m.RegisterMsg(true, engine::battle::kMsgMotionChanged, [](CAiStateMachine& mm, const Message& msg) {
                   if (msg.i1 == static_cast<int64_t>(MotionState::Standby)) mm.SetNextState("try_attack");
                 });
               },
               nullptr,
               {}};
  return t;
}

// ---- machine gun ----

bool CAiStateGatlin::IsPriorityType(int64_t type_id) {
  // Both ranges include their ends: 586 and 611 count, 587 does not.
  return (type_id >= 581 && type_id <= 586) || (type_id >= 611 && type_id <= 616);
}

CAiStateGatlin::CAiStateGatlin(CLogicObject& object, const SAiParam& param) : CAiState(object, param), gatlin_(ActorOf(object)) {}

// Makes at most one shot per firing, and only in battle, while idle, and once the cooldown value
// has reached the attack period: 0.4 against a period of 0.5 waits, 0.5 passes.
void CAiStateGatlin::Tick(const SAiStateRecord& record) {
  if (!g_fnGetInBattle() || !Idle(gatlin_) || gatlin_.GetSkillCooldown() < gatlin_.GetAttackPeriod()) return;
  // The id is absent when the actor had no skill on entering skill_loop; the timer then runs
  // without effect. The skill_range read below relies on skill_loop storing both fields in the
  // same visit.
  const auto skill_it = record.fields.find("skill_id");
  if (skill_it == record.fields.end()) return;
  const int64_t range = record.fields.at("skill_range");
  double max = 0, min = 0;
  // A positive range is a percentage of the actor's own range: 150 with an attack range of 8 gives
  // 12. Zero or a negative value is a fixed distance with no minimum: -300 gives 300.
  if (range > 0) {
    max = gatlin_.GetAttackRange() * static_cast<double>(range) * 0.01;
    min = gatlin_.GetMinAttackRange() * static_cast<double>(range) * 0.01;
  } else {
    max = static_cast<double>(-range);
  }
  const auto [x, y, z] = gatlin_.GetPosition();
  CLogicActor* chosen = nullptr;
  CLogicActor* in_team = nullptr;
  CLogicActor* in_facility = nullptr;
  for (CLogicActor* c : g_fnGetMatchActorInRange(x, y, max, min, gatlin_.GetCampId(), kFullCheck,
                                                 SkillColumn(skill_it->second, "Trigger_Target"), true)) {
    // The first priority type in the list wins outright and ends the search. Otherwise the first
    // team member is taken, and a facility only when no team member was found.
    if (IsPriorityType(c->GetTypeId())) {
      chosen = c;
      break;
    }
    const auto kind = c->GetContainerType();
    if (!in_team && kind == engine::battle::ContainerType::Team) in_team = c;
    if (!in_facility && kind == engine::battle::ContainerType::Facility) in_facility = c;
  }
  if (!chosen) chosen = in_team ? in_team : in_facility;
  if (!chosen) return;
  gatlin_.ForceCastSkill(skill_it->second, chosen);
  if (gatlin_.GetMarkTarget() != chosen) gatlin_.SetMarkTarget(chosen);
}

std::map<std::string, SAiStateRecord> CAiStateGatlin::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[](SAiStateRecord&, CAiStateMachine& m) { m.SetNextState("skill_loop"); }, nullptr, {}};
  t["skill_loop"] = {[this](SAiStateRecord& record, CAiStateMachine& m) {
                       const auto skill = FirstSkill(gatlin_);
                       // Fields survive from one visit to the next, so a skill_id left from an
                       // earlier visit would still be fired if the actor no longer had a skill.
                       record.fields.clear();
                       if (skill) record.fields["skill_id"] = *skill;
                       record.fields["camp_id"] = gatlin_.GetCampId();
                       record.fields["skill_range"] = SkillColumn(skill, "Range");
                       // The record sits in the state object's table, a std::map whose entries do
                       // not move, so the pointer stays good for the later timer firings.
                       SAiStateRecord* kept = &record;
                       m.CreateTimer(true, kTick, -1, [this, kept](CAiStateMachine&, const Firing&) { Tick(*kept); });
                     },
                     nullptr,
                     {}};
  return t;
}

// ---- refracting crystal ----

CAiStateRefractingCrystal::CAiStateRefractingCrystal(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), crystal_(ActorOf(object)) {
  // Without the parameter the wanted type is 0.
  const auto type = param.find("target_type_id");
  target_type_id_ = type == param.end() ? 0 : type->second;
  skill_id_ = FirstSkill(crystal_);
  target_type_ = SkillColumn(skill_id_, "Target");
  // The range is worked out once, at construction, so later changes to the crystal's attack range
  // have no effect here; the machine gun reads its range anew for each shot.
  const int64_t range = SkillColumn(skill_id_, "Range");
  if (range > 0) {
    range_max_ = crystal_.GetAttackRange() * static_cast<double>(range);
    range_min_ = crystal_.GetMinAttackRange() * static_cast<double>(range);
  } else {
    range_max_ = static_cast<double>(-range);
  }
}

// The states run once in a straight line: default, skill, try_destroy, dead. The crystal gets a
// single cast and is then deleted.
std::map<std::string, SAiStateRecord> CAiStateRefractingCrystal::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                    m.CreateTimer(true, kTick, -1, [this](CAiStateMachine& mm, const Firing&) {
                      if (!crystal_.IsDead() && Idle(crystal_)) mm.SetNextState("skill");
                    });
                  },
                  nullptr,
                  {}};
  t["skill"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                  const auto [x, y, z] = crystal_.GetPosition();
                  std::vector<CLogicActor*> victims;
                  for (CLogicActor* a : g_fnGetMatchActorInRange(x, y, range_max_, range_min_, crystal_.GetCampId(),
                                                                 kFullCheck, target_type_, false))
                    if (a->GetTypeId() == target_type_id_) victims.push_back(a);
                  // With no skill or no victim nothing is cast, but the crystal still goes on to
                  // its destruction.
                  if (skill_id_ && !victims.empty()) crystal_.ForceCastSkillWithTargetArray(*skill_id_, victims);
                  m.SetNextState("try_destroy");
                },
                nullptr,
                {}};
  t["try_destroy"] = {[this](SAiStateRecord&, CAiStateMachine& m) {
                        m.CreateTimer(true, kTick, -1, [this](CAiStateMachine& mm, const Firing&) {
                          // Waits for the cast to finish, so that deletion does not cut it short.
                          // If nothing was cast the crystal is already idle and goes at the first
                          // firing. A crystal held in a container is removed by deleting the
                          // container.
                          if (!Idle(crystal_)) return;
                          mm.SetNextState("dead");
                          // Deleting the crystal deletes this machine: nothing may follow.
                          CLogicObject* container = crystal_.GetContainer();
                          (container ? container : static_cast<CLogicObject*>(&crystal_))->Delete();
                        });
                      },
                      nullptr,
                      {}};
  t["dead"] = {[](SAiStateRecord&, CAiStateMachine&) {}, nullptr, {}};
  return t;
}

// ---- scarecrow ----

CAiStateScarecrow::CAiStateScarecrow(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), scarecrow_(ActorOf(object)), handle_(scarecrow_.GetHandle().value_or(0)) {}

// Covers a scarecrow that is removed without a death message. ReleaseTaunts works from the stored
// handle and does not touch the actor, so it does not depend on how far the actor's own teardown
// has got.
CAiStateScarecrow::~CAiStateScarecrow() { ReleaseTaunts(); }

void CAiStateScarecrow::Start(CAiStateMachine& machine) {
  const LogicHandle handle = handle_;
  // Not local, so the taunts are released whichever state the machine is in. The handle check
  // ignores a death message about another object.
  machine.RegisterMsg(false, engine::battle::kMsgObjectDead, [this, handle](CAiStateMachine&, const Message& msg) {
    if (msg.first == handle) ReleaseTaunts();
  });
}

// Writes two registries that mirror each other: taunt_stack lists the taunting scarecrows of each
// actor, newest last, and taunted_by lists the actors of each scarecrow. ReleaseTaunts goes from
// the second to the first, so an entry missing from either would leave a taunt behind.
void CAiStateScarecrow::Taunt(CLogicActor& actor) {
  SScriptSkillData* r = Registries();
  if (!r || !actor.GetHandle()) return;
  r->taunt_stack[*actor.GetHandle()].push_back(handle_);
  r->taunted_by[handle_].insert(*actor.GetHandle());
  actor.SetMarkTarget(&scarecrow_);
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance())
    field->glue().LogicActorPlayCurveAnim(actor, "/curve_anim/buff_ganrao.ca");
}

void CAiStateScarecrow::ReleaseTaunts() {
  SScriptSkillData* r = Registries();
  if (!r) return;
  auto set_it = r->taunted_by.find(handle_);
  if (set_it == r->taunted_by.end()) return;
  // The set is moved out and its entry erased before the loop, so a further call made meanwhile
  // finds nothing and cannot disturb the iteration.
  const std::set<LogicHandle> taunted = std::move(set_it->second);
  r->taunted_by.erase(set_it);
  for (LogicHandle h : taunted) {
    auto stack_it = r->taunt_stack.find(h);
    if (stack_it == r->taunt_stack.end()) continue;
    auto& stack = stack_it->second;
    // Removes every occurrence, not just the newest: a stack of 5, 9, 5 released by scarecrow 5
    // becomes 9.
    stack.erase(std::remove(stack.begin(), stack.end(), handle_), stack.end());
    CLogicActor* actor = CLogicActor::GetActor(h);
    if (!actor || stack.empty()) {
      r->taunt_stack.erase(stack_it);
      continue;
    }
    // The mark goes to the newest taunt still in force. With a stack of 5, 9, releasing 9 marks 5
    // again, while releasing 5 leaves 9 as the mark.
    actor->SetMarkTarget(CLogicActor::GetActor(stack.back()));
  }
}

std::map<std::string, SAiStateRecord> CAiStateScarecrow::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  t["default"] = {[](SAiStateRecord&, CAiStateMachine& m) { m.SetNextState("taunt"); }, nullptr, {}};
  t["taunt"] = {[this](SAiStateRecord&, CAiStateMachine&) {
                  // The sweep is made once, on entry, and no timer repeats it; outside battle it
                  // taunts nobody.
                  if (!g_fnGetInBattle()) return;
                  const int camp = scarecrow_.GetCampId();
                  // A team is checked by its own camp and then actor by actor for range; a
                  // facility is judged by its single actor.
                  for (CLogicObject* container : g_fnGetBattleFieldContainers()) {
                    if (auto* team = dynamic_cast<CLogicTeam*>(container)) {
                      if (g_fnCampRelation(camp, team->GetCampId()) != CampRelation::Hostile) continue;
                      for (CLogicActor* a : team->GetActorArray())
                        if (g_fnInAttackRange(a, &scarecrow_)) Taunt(*a);
                    } else if (auto* facility = dynamic_cast<CLogicFacility*>(container)) {
                      CLogicActor* a = facility->GetActor();
                      // A facility may have no actor, or its actor may be this very scarecrow.
                      if (a && a != &scarecrow_ && g_fnCampRelation(camp, a->GetCampId()) == CampRelation::Hostile &&
                          g_fnInAttackRange(a, &scarecrow_))
                        Taunt(*a);
                    }
                  }
                },
                nullptr,
                {}};
  return t;
}

// ---- spider ----

CAiStateSpider::CAiStateSpider(CLogicObject& object, const SAiParam& param)
    : CAiState(object, param), spider_(ActorOf(object)), action_state_(spider_.GetActionStateType()) {
  skill_id_ = FirstSkill(spider_);
  g_fnDebugAssert(skill_id_.has_value(), "CAiStateSpider: the spider has no skill");
  auto get = [&param](const char* key) {
    const auto it = param.find(key);
    return it == param.end() ? 0 : static_cast<int>(it->second);
  };
  // A coordinate missing from the parameters counts as 0.
  target_grid_position_ = {get("target_grid_position_x"), get("target_grid_position_y")};
  spider_.SetSkillPriorToMovement(true);
}

// Casts at the spider's own position. The flag is cleared so that the end of this cast, reported
// as a change back to Nothing, does not set off another one.
void CAiStateSpider::GoOff() {
  const auto [x, y, z] = spider_.GetPosition();
  if (skill_id_) spider_.ForceCastSkillAtPosition(*skill_id_, x, y, z);
  triggered_ = false;
}

std::map<std::string, SAiStateRecord> CAiStateSpider::GetStateTable() {
  std::map<std::string, SAiStateRecord> t;
  // The spider goes off when two things hold: a trigger has reported and no action is running.
  // Whichever comes second makes the cast, so both the trigger handler and the message handler
  // test for it.
  t["default"] = {[this](SAiStateRecord& record, CAiStateMachine& m) {
                    auto fire = [this, &record](CAiStateMachine& mm, const CLogicObject::TriggerReport&) {
                      // The first report removes both triggers, so the other one cannot cause a
                      // second cast. The value -1 marks an id as already unregistered, and the
                      // find allows for an id that has not been stored yet.
                      for (const char* key : {"trigger_id_grid_detector", "trigger_id_grid_arrive"}) {
                        auto it = record.fields.find(key);
                        if (it != record.fields.end() && it->second >= 0) mm.UnregisterTrigger(static_cast<int>(it->second));
                        record.fields[key] = -1;
                      }
                      triggered_ = true;
                      // A busy spider only remembers the trigger here; the action message below
                      // makes the cast when the action ends.
                      if (action_state_ == ActionState::Nothing) GoOff();
                    };
                    record.fields["trigger_id_grid_detector"] = m.RegisterTrigger(
                        true,
                        g_fnCreateTriggerActorGridDetector(
                            spider_, engine::battle::kGridEdge | engine::battle::kGridImpassable | engine::battle::kGridUnaccessible, 0, false),
                        fire);
                    record.fields["trigger_id_grid_arrive"] = m.RegisterTrigger(
                        true, g_fnCreateTriggerActorArriveGrid(spider_, target_grid_position_.first, target_grid_position_.second),
                        fire);
                    m.RegisterMsg(true, engine::battle::kMsgActionChanged, [this](CAiStateMachine&, const Message& msg) {
                      // The constructor takes the first value and these messages keep it current,
                      // so it must be updated before the test that follows.
                      action_state_ = static_cast<ActionState>(msg.i1);
                      if (action_state_ == ActionState::Nothing && triggered_) GoOff();
                    });
                  },
                  nullptr,
                  {}};
  return t;
}

}  // namespace game
