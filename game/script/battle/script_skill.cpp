/*
 * Carries out battle effects that skill scripts call with a list of numbers: summoning teams and
 * facilities, changing health, counting casts, raising events. The handlers take the attacker,
 * position, camp or victims from the skill in progress, and their numbers through Arg, IntArg or
 * CountArg. State that outlives a call sits in the battle field's SScriptSkillData.
 * g_fnInitializeScriptSkillData must set that up first; until then Data() is null and the handlers
 * that need it do no work. New teams come from Summon, which may run callbacks, so table entries
 * are looked up again after it.
 */
#include "game/script/battle/script_skill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/battle/logic_grid.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/battle_skill_release.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"

namespace game {

namespace {

using engine::battle::Orientation;

CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }

// Null both when there is no battle field and when the field's data has not been initialized, so
// one test covers both cases. The pointer goes into the field and must not be kept beyond the
// call.
SScriptSkillData* Data() {
  CBattleFieldInstance* field = Field();
  return field && field->GetScriptSkillData().initialized ? &field->GetScriptSkillData() : nullptr;
}

// Reduces a camp to the three keys of the summon table: camps 1 and 3 share key 1, camp -2 uses
// -1.
int CampSign(int camp) { return camp > 0 ? 1 : (camp < 0 ? -1 : 0); }

// A missing argument and a NaN or infinite one both give the fallback, so scripts may leave out
// trailing arguments.
double Arg(const ScriptArgs& args, std::size_t i, double fallback = 0) {
  return i < args.size() && std::isfinite(args[i]) ? args[i] : fallback;
}
int64_t IntArg(const ScriptArgs& args, std::size_t i, int64_t fallback = 0) {
  const double v = Arg(args, i, static_cast<double>(fallback));
  return v > 1e15 || v < -1e15 ? fallback : static_cast<int64_t>(v);
}
// A count of actors from the skill data: 0 to the most a team holds.
int64_t CountArg(const ScriptArgs& args, std::size_t i) {
  return std::clamp<int64_t>(IntArg(args, i), 0, engine::battle::LogicScene::kTeamCeiling);
}

// Soldiers per actor of the row, or none (with a console line) for an id the table lacks.
std::optional<int64_t> UnitOf(int64_t actor_id, const char* who) {
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  // A row without Unit, or with a Unit of 0 or less, is treated like an absent row, so a caller
  // never multiplies by zero.
  const int64_t unit = row ? row->GetInt("Unit").value_or(0) : 0;
  if (unit > 0) return unit;
  Eng().console().Line(std::string(who) + ": actor " + std::to_string(actor_id) + " has no actor row");
  return std::nullopt;
}

SFormationInfo Rect2x2() {
  SFormationInfo f;
  f.formation_type = engine::battle::FormationKind::Rectangle;
  f.grid_interval = 1;
  f.width = 2;
  f.height = 2;
  f.rect_dir = static_cast<int>(engine::battle::FormationDirection::Right);
  return f;
}

// A summoned team of count actors; none when the actor row is missing.
CLogicTeam* Summon(int64_t actor_id, int64_t count, double x, double y, int camp, int orientation,
                   const SFormationInfo& formation, bool manual, const char* who,
                   const std::map<int, double>& custom_attr = {}) {
  const auto unit = UnitOf(actor_id, who);
  if (!unit) return nullptr;
  STeamParam p;
  p.actor_id = actor_id;
  // The skill counts actors while the team parameter counts soldiers: 3 actors of a row with Unit
  // 5 give 15.
  p.actor_count = count * *unit;
  p.position = {x, y};
  p.camp_id = camp;
  p.orientation = orientation;
  p.formation_info = formation;
  p.summoned = true;
  // With manual set the caller finishes the birth itself: it sets flags and masks on the first
  // actor and then calls Born on the team.
  p.custom_ai = manual;
  p.manual_born = manual;
  p.custom_attr = custom_attr;
  return CLogicObject::New<CLogicTeam>(p);
}

// Accepts a null team, so callers can test the actor alone after a Summon.
CLogicActor* FirstActor(CLogicTeam* team) { return team ? team->GetActorAt(0) : nullptr; }

void Preload(int64_t actor_id) {
  // Loads for both sides, since the camp that will cast the skill is not passed in.
  for (int camp : {1, -1}) g_fnPreloadActorResource(actor_id, camp, {});
}

// The host's one spawn try: a whole batch when the host lives, the battle runs, something is owed
// and the batch fits under the cap.
void TrySpawn(LogicHandle host_handle) {
  SScriptSkillData* data = Data();
  CBattleFieldInstance* field = Field();
  if (!data || !field) return;
  auto it = data->table_host_capacity.find(host_handle);
  CLogicActor* host = CLogicActor::GetActor(host_handle);
  if (it == data->table_host_capacity.end() || !host || host->IsDead() || !field->IsBattleStarted()) return;
  SHostCapacity& record = it->second;
  if (record.gene_count <= 0) return;
  // A negative capacity means no cap. A batch is not split: with capacity 4, 3 alive and batches
  // of 2, 3 + 2 is over 4, so the host waits for another death.
  if (record.capacity >= 0 && record.current_count + record.count_per_batch > record.capacity) return;
  // Camp and facing are the host's at this moment, while the position is the one stored by its
  // first cast.
  CLogicTeam* team = Summon(record.actor_id, record.count_per_batch, record.x, record.y, host->GetCampId(),
                            host->GetFaceOrientation(), Rect2x2(), false, "g_fsSkillMilitaryCampCreateActorTeam");
  if (!team) return;
  const std::vector<CLogicActor*> actors = team->GetActorArray();
  // The callback captures just the handle. By the time an actor dies the host may be gone or the
  // data reset, so host, data and record are all looked up afresh.
  for (CLogicActor* actor : actors)
    actor->RegisterMessage(engine::battle::kMsgObjectDead, actor, [host_handle](const CLogicObject::Message&) {
      SScriptSkillData* d = Data();
      if (!d) return;
      auto rec = d->table_host_capacity.find(host_handle);
      if (rec == d->table_host_capacity.end()) return;
      // With the host object gone nothing more can spawn, so its record goes too. A host that is
      // dead but still present keeps its record, and TrySpawn turns it down.
      if (!CLogicObject::GetScriptObject(host_handle)) {
        d->table_host_capacity.erase(rec);
        return;
      }
      // The death is counted before the new try, since the freed place may be what lets the next
      // batch fit.
      --rec->second.current_count;
      TrySpawn(host_handle);
    });
  // Looked up again: the team's birth may have run callbacks.
  it = data->table_host_capacity.find(host_handle);
  if (it == data->table_host_capacity.end()) return;
  // Counts the actors really made, not the batch size asked for. What is left in gene_count stays
  // owed until a later cast or death.
  it->second.current_count += static_cast<int64_t>(actors.size());
  it->second.gene_count -= static_cast<int64_t>(actors.size());
}

void RaiseEvent(int event_id) {
  if (CBattleFieldInstance* field = Field()) field->glue().SendGameEvent(event_id, {});
}

}  // namespace

void g_fnInitializeScriptSkillData() {
  CBattleFieldInstance* field = Field();
  if (!field) return;
  SScriptSkillData& data = field->GetScriptSkillData();
  // Replaces the whole record, so hosts, cast counters and summons of an earlier run are
  // forgotten. The flag comes after the assignment, which would otherwise overwrite it.
  data = SScriptSkillData{};
  data.initialized = true;
  // Indexing creates an empty table for each of the three values CampSign can give.
  for (int sign : {-1, 0, 1}) data.table_camp_wholeSceneSkillSummoned[sign];
}

void g_fnClearScriptSkillData() {}

// Arguments are the actor id and the number of actors. With an attacker the id is swapped for the
// same type at the attacker's level; without one the id is used as given and the team faces
// Bottom.
void g_fsSkillCreateActorTeam(const ScriptArgs& args) {
  const int64_t id = IntArg(args, 0);
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  const auto [x, y, z] = g_fnGetSkillScriptCurrentPosition();
  const int64_t actor_id =
      attacker ? CLogicActor::GetActorIdByTypeIdAndLevel(CLogicActor::GetTypeIdByActorId(id), attacker->GetLevel()) : id;
  const int orientation = attacker ? attacker->GetFaceOrientation() : static_cast<int>(Orientation::Bottom);
  Summon(actor_id, CountArg(args, 1), x, y, g_fnGetSkillScriptCurrentCampId(), orientation, Rect2x2(), false,
         "g_fsSkillCreateActorTeam");
}

// Arguments are the actor id, the actors per batch and an optional cap counted in batches. Each
// cast adds one batch to what the host owes and makes one spawn try; later tries come from
// TrySpawn's death callback.
void g_fsSkillMilitaryCampCreateActorTeam(const ScriptArgs& args) {
  CLogicActor* host = g_fnGetSkillScriptCurrentAttacker();
  SScriptSkillData* data = Data();
  if (!host || !host->GetHandle() || !data) return;
  const LogicHandle handle = *host->GetHandle();
  const int64_t per_batch = CountArg(args, 1);
  if (per_batch <= 0) return;
  auto it = data->table_host_capacity.find(handle);
  // The first cast fixes actor, level, batch size, cap and position for this host. Later casts
  // only add to the debt, whatever their arguments say, as long as their batch size is above 0.
  if (it == data->table_host_capacity.end()) {
    SHostCapacity record;
    record.actor_id = CLogicActor::GetActorIdByTypeIdAndLevel(CLogicActor::GetTypeIdByActorId(IntArg(args, 0)),
                                                              host->GetLevel());
    record.count_per_batch = per_batch;
    // The cap is turned from batches into actors: 3 batches of 4 give 12. An argument of -1 gives
    // -4, which still means no cap, and 0 lets nothing spawn. The upper clamp keeps the product in
    // range.
    record.capacity = args.size() > 2 ? std::clamp<int64_t>(IntArg(args, 2, -1), -1, 1000000) * per_batch : -1;
    const auto [x, y, z] = g_fnGetSkillScriptCurrentPosition();
    record.x = x;
    record.y = y;
    it = data->table_host_capacity.emplace(handle, record).first;
  }
  // With batches of 2 and a cap of 4, two casts fill the host. A third leaves 2 owed, and they
  // appear after the second death, when 2 + 2 fits again.
  it->second.gene_count += it->second.count_per_batch;
  TrySpawn(handle);
}

void g_fsCreateSpider(const ScriptArgs&) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!attacker) return;
  const auto [tx, ty, tz] = g_fnGetSkillScriptCurrentPosition();
  const auto [ax, ay, az] = attacker->GetPosition();
  // Born where the caster stands; it walks to the point the caster's skill aimed at.
  CLogicTeam* team = Summon(attacker->GetDataId() + 2000, 1, ax, ay, attacker->GetCampId(),
                            attacker->GetFaceOrientation(), {}, true, "g_fsCreateSpider");
  CLogicActor* spider = FirstActor(team);
  if (!spider) return;
  // The flag and both masks are set while the team is still unborn, so they are in place when Born
  // runs.
  spider->ToggleSelectableFlag(engine::battle::kSelectInvincible, true);
  spider->SetOccupiedMask(engine::battle::kGridEdge);
  spider->SetPathFindingMask(engine::battle::kGridEdge);
  team->Born();
  spider->ActionNothing();
  // The state machine is given the target as grid coordinates, while TryMove below takes the world
  // position.
  const auto [gx, gy] = g_fnWorldToGridPosition(tx, ty);
  CAiStateMachine::CreateStateMachine(spider, "CAiStateSpider", {{"target_grid_position_x", gx}, {"target_grid_position_y", gy}});
  spider->TryMove(tx, ty);
}

// The argument is the crystal's level. The camp is negated: for a caster of camp 1 the crystal
// belongs to camp -1, while its state machine still receives 1 as target_ally_camp_id.
void g_fnScriptSkill_CreateRefractingCrystal(const ScriptArgs& args) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!attacker) return;
  const auto [x, y, z] = g_fnGetSkillScriptCurrentPosition();
  CLogicTeam* team = Summon(CLogicActor::GetActorIdByTypeIdAndLevel(13, IntArg(args, 0)), 1, x, y,
                            -attacker->GetCampId(), static_cast<int>(Orientation::Right), {}, true,
                            "g_fnScriptSkill_CreateRefractingCrystal");
  CLogicActor* crystal = FirstActor(team);
  if (!crystal) return;
  crystal->SetSelectableFlag(engine::battle::kSelectInvincible);
  crystal->SetOccupiedMask(engine::battle::kGridEdge);
  // Movement is barred before Born, so the crystal has no moment in which it could walk.
  crystal->SetCanMove(false, engine::battle::MoveRestriction::Physical);
  team->Born();
  crystal->ActionNothing();
  CAiStateMachine::CreateStateMachine(crystal, "CAiStateRefractingCrystal",
                                      {{"target_type_id", attacker->GetTypeId()},
                                       {"target_ally_camp_id", attacker->GetCampId()}});
}

// Needs no attacker: level comes from the argument, position and camp from the current skill. A
// missing actor row ends in a null vehicle, and nothing more is done.
void g_fnScriptSkill_CreateDashVehicle(const ScriptArgs& args) {
  const auto [x, y, z] = g_fnGetSkillScriptCurrentPosition();
  CLogicTeam* team = Summon(CLogicActor::GetActorIdByTypeIdAndLevel(12, IntArg(args, 0)), 1, x, y,
                            g_fnGetSkillScriptCurrentCampId(), static_cast<int>(Orientation::TopRight), {}, true,
                            "g_fnScriptSkill_CreateDashVehicle");
  CLogicActor* vehicle = FirstActor(team);
  if (!vehicle) return;
  vehicle->SetSelectableFlag(engine::battle::kSelectInvincible);
  vehicle->SetOccupiedMask(0);
  vehicle->SetPathFindingMask(0);
  team->Born();
  vehicle->ActionNothing();
  CAiStateMachine::CreateStateMachine(vehicle, "CAiStateDashVehicle");
}

namespace {
// Shared by the machine gun and the scarecrow, which differ only in type and state class. The
// argument is the level. Unlike the summoned teams, a facility gets no Born call here.
void CreateFacilityWithAi(int64_t type, const ScriptArgs& args, const char* state_class) {
  const auto [x, y, z] = g_fnGetSkillScriptCurrentPosition();
  SFacilityParam p;
  p.actor_id = CLogicActor::GetActorIdByTypeIdAndLevel(type, IntArg(args, 0));
  p.position = {x, y};
  p.camp_id = g_fnGetSkillScriptCurrentCampId();
  CLogicFacility* facility = g_fnCreatePveIndexedFacility(p);
  if (!facility) return;
  CLogicActor* actor = facility->GetActor();
  if (!actor) return;
  actor->SetFaceOrientation(static_cast<int>(Orientation::Right));
  actor->ActionNothing();
  CAiStateMachine::CreateStateMachine(actor, state_class);
}
}  // namespace

void g_fnScriptSkill_CreateMachineGun(const ScriptArgs& args) { CreateFacilityWithAi(10, args, "CAiStateGatlin"); }
void g_fnScriptSkill_CreateScarecrow(const ScriptArgs& args) { CreateFacilityWithAi(11, args, "CAiStateScarecrow"); }

// Keeps one summon per camp sign and actor id, however many casts ask for it. The first call
// creates it and later ones only raise the count; pair each call with
// g_fnWholeSceneSkillSummonedReleaseRef.
void g_fnWholeSceneSkillSummonedAddRef(const ScriptArgs& args) {
  SScriptSkillData* data = Data();
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!data || !attacker) return;
  const int camp = g_fnGetSkillScriptCurrentCampId();
  const int64_t actor_id = IntArg(args, 0);
  auto& summons = data->table_camp_wholeSceneSkillSummoned[CampSign(camp)];
  auto it = summons.find(actor_id);
  if (it == summons.end()) {
    // The attack value is copied from the caster that triggers the creation. Later callers share
    // the summon without changing it.
    CLogicTeam* team = Summon(actor_id, 1, 0, 0, camp, static_cast<int>(Orientation::TopRight), {}, true,
                              "g_fnWholeSceneSkillSummonedAddRef",
                              {{engine::battle::kAttrAtkBase,
                                static_cast<double>(attacker->GetAttrInt(engine::battle::kAttrAtkBase))}});
    CLogicActor* actor = FirstActor(team);
    // Leaves no entry behind, so a later release for this id finds nothing and returns.
    if (!actor) return;
    actor->SetSelectableFlag(engine::battle::kSelectInvincible);
    team->Born();
    // The entry starts at 0 because the line after the block counts this call as well, making it
    // 1.
    it = data->table_camp_wholeSceneSkillSummoned[CampSign(camp)].emplace(actor_id, SWholeSceneSummon{*actor->GetHandle(), 0}).first;
  }
  ++it->second.ref;
}

void g_fnWholeSceneSkillSummonedReleaseRef(const ScriptArgs& args) {
  SScriptSkillData* data = Data();
  if (!data) return;
  auto& summons = data->table_camp_wholeSceneSkillSummoned[CampSign(g_fnGetSkillScriptCurrentCampId())];
  auto it = summons.find(IntArg(args, 0));
  if (it == summons.end()) return;
  // After two add calls the first release leaves 1 and stops here; the second reaches 0 and goes
  // on.
  if (--it->second.ref > 0) return;
  // The handle is copied out because erase destroys the entry. Erasing comes before SetHP(0), so
  // whatever the death sets off no longer finds the summon in the table.
  const LogicHandle handle = it->second.handle;
  summons.erase(it);
  if (CLogicActor* actor = CLogicActor::GetActor(handle)) actor->SetHP(0);
}

// The id is preloaded as given and is not moved to a caster's level.
void g_fsSkillPreloadActorTeam(const ScriptArgs& args) { Preload(IntArg(args, 0)); }
void g_fsPreloadSpider(const ScriptArgs&) { Preload(563000); }
void g_fnScriptSkill_Preload_CreateRefractingCrystal(const ScriptArgs&) { Preload(13000); }
void g_fnScriptSkill_Preload_MachineGun(const ScriptArgs&) { Preload(10000); }
void g_fnScriptSkill_Preload_Scarecrow(const ScriptArgs&) { Preload(11000); }
void g_fnScriptSkill_PreloadDashVehicle(const ScriptArgs&) { Preload(12000); }
void g_fnScriptSkill_Preload_WholeSceneSkillSummoned(const ScriptArgs& args) { Preload(IntArg(args, 0)); }
void g_fnScriptSkill_Preload_Defectation(const ScriptArgs&) { CDefectationSkillData::Preload(); }

// Any value but 0 shows the victims; 0 or a missing argument hides them.
void g_fnBuffSetActorVisible(const ScriptArgs& args) {
  for (CLogicActor* victim : g_fnGetSkillScriptCurrentVictims()) victim->SetVisible(Arg(args, 0) != 0);
}

// The sense is turned round: argument 1 means selectable and clears the invincible flag, while 0
// or no argument sets it. It acts on the attacker, not on the victims.
void g_fnBuffSetActorSelectable(const ScriptArgs& args) {
  if (CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker())
    attacker->ToggleSelectableFlag(engine::battle::kSelectInvincible, Arg(args, 0) == 0);
}

// The argument is a percentage of maximum health, not of current health: 300 of 1000 with argument
// 15 gives 450. The sum is rounded down before it is converted.
void g_fsRestoreHealthPointByPercentOfHealthPointCeiling(const ScriptArgs& args) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!attacker) return;
  const double hp = static_cast<double>(attacker->GetHP());
  const double max = static_cast<double>(attacker->GetMaxHP());
  attacker->SetHP(g_fnAttrToLogic(std::floor(hp + Arg(args, 0) * max / 100.0)));
}

void g_fsPlayerTeamRestoreActor(const ScriptArgs&) {
  CBattleFieldInstance* field = Field();
  CLogicTeam* team = field ? field->GetPlayerTeamByIndex(1) : nullptr;
  if (!team) return;
  // The appended actor is born first and gets its buff afterwards; if none could be appended, both
  // steps are skipped.
  CLogicActor* actor = team->AppendActor(false);
  if (!actor) return;
  actor->Born();
  actor->AppendBuff(actor->GetCampId(), actor, 50000);
}

void g_fnColossusAddActorCounterIncrease(const ScriptArgs& args) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  SScriptSkillData* data = Data();
  if (!attacker || !data) {
    Eng().console().Line("g_fnColossusAddActorCounterIncrease: no casting actor; nothing counted");
    return;
  }
  // The container need not be a team, so the cast may give null, and then nothing is counted.
  auto* team = dynamic_cast<CLogicTeam*>(attacker->GetContainer());
  if (!team || !team->GetHandle() || team->GetActorCount() > team->GetActorCeiling()) return;
  // The count is kept per team, so casts by different members add up. Indexing starts a new team
  // at 0.
  int64_t& count = data->add_actor_count[*team->GetHandle()];
  // With argument 3 the first two casts only count and the third adds an actor and starts over.
  // With 0 or no argument each cast adds one.
  if (++count < IntArg(args, 0)) return;
  count = 0;
  if (CLogicActor* actor = team->AppendActor(false)) actor->Born();
}

// Works on the victims and hands over the caster's camp, whereas g_fnScriptSkill_Defectation acts
// on its own attacker.
void g_fnScriptSkill_Prepare_Defectation(const ScriptArgs& args) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!attacker) return;
  for (CLogicActor* victim : g_fnGetSkillScriptCurrentVictims())
    CDefectationSkillData::Prepare(*victim, IntArg(args, 0), attacker->GetCampId());
}

void g_fnScriptSkill_Defectation(const ScriptArgs&) {
  CLogicActor* attacker = g_fnGetSkillScriptCurrentAttacker();
  if (!attacker) return;
  attacker->SetDeadSkill(67000);
  CDefectationSkillData::Defect(*attacker);
}

// The victims go first, then the retreat is recorded, then the signal is sent, so whoever reacts
// to RETREAT_END finds both already done. The victims are deleted even without a battle field.
void g_fnDestroyPlayerActorOnRetreat(const ScriptArgs&) {
  for (CLogicActor* victim : g_fnGetSkillScriptCurrentVictims()) victim->Delete();
  if (CBattleFieldInstance* field = Field()) {
    field->SetBattleRetreat();
    field->mgr_gametrigger.SendSignal(SIGNAL::RETREAT_END);
  }
}

// Negative amounts are passed on as well. The clamp limits one call to a billion either way.
void g_fnScriptSkill_ChangeEnergy(const ScriptArgs& args) {
  if (CBattleFieldInstance* field = Field(); field && field->mgr_fieldskill)
    field->mgr_fieldskill->AddEnergy(std::clamp<int64_t>(IntArg(args, 0), -1000000000, 1000000000));
}

void g_fnScriptSkill_BossPrewarningStart(const ScriptArgs&) { RaiseEvent(EVTID::BATTLE_BOSS_PREWARNING_OPEN); }
void g_fnScriptSkill_BossPrewarningEnd(const ScriptArgs&) { RaiseEvent(EVTID::BATTLE_BOSS_PREWARNING_CLOSE); }
void g_fnElecTowerAttack(const ScriptArgs&) { RaiseEvent(EVTID::ELEC_TOWER_ATTACK); }

}  // namespace game
