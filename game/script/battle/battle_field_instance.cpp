/*
 * Runs a battle from loading to settlement. Loading turns the init data into unit records by role
 * and unit id; teams and towers are made from these records, and a table from container id back to
 * unit credits births, deaths and damage to the right one. StartBattle sets up triggers and
 * clocks, marks the battle as running and announces it, and SetBattleResult ends it and calls the
 * result callback. Scene messages and frame timers enter through two callbacks and are handed out
 * from tables kept here. LoadSceneFile must precede the other loading steps, as it wipes the
 * previous battle.
 */
#include "game/script/battle/battle_field_instance.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/battle/battle_files.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/instruction/player_instructions.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/game_message.h"
#include "game/script/battle/ai_state/ai_state_team.h"

namespace game {

namespace {

using engine::battle::Message;
using engine::battle::ObjectType;
using engine::battle::TimerFiring;

constexpr uint32_t kLandedMask = engine::battle::kGridEdge | engine::battle::kGridImpassable |
                                 engine::battle::kGridUnaccessible | engine::battle::kGridLanding |
                                 engine::battle::kGridOccupied;
constexpr uint32_t kStandingMask = engine::battle::kGridOccupied | engine::battle::kGridEdge |
                                   engine::battle::kGridImpassable | engine::battle::kGridUnaccessible;

}  // namespace

// Null also when the current scene is a bare CBattleLogicScene; the camp and player id functions
// below then fall back on that scene's own fields.
CBattleFieldInstance* g_fnGetBattleFieldInstance() { return dynamic_cast<CBattleFieldInstance*>(g_fnGetBattleField()); }

int g_fnBattlePlayerCampId() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (field) return field->glue().GetPlayerCampId();
  const CBattleLogicScene* bare = g_fnGetBattleField();
  return bare ? bare->local_player_camp_id : 1;
}

std::string g_fnBattlePlayerId() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (field) return field->GetPlayerId();
  const CBattleLogicScene* bare = g_fnGetBattleField();
  return bare ? bare->local_player_id : std::string("0");
}

std::optional<int64_t> g_fnBattleSlotActorId(int64_t slot_id) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field ? field->glue().GetSlotActorId(slot_id) : std::nullopt;
}

void g_fnPreloadActorResource(int64_t actor_id, int camp_id, const std::optional<std::vector<int64_t>>& skills) {
  if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance()) field->glue().PreloadActorResource(actor_id, camp_id, skills);
}

CBattleFieldInstance::CBattleFieldInstance(std::unique_ptr<CBattleGlue> glue, std::shared_ptr<SBattleInitData> init_data,
                                           ResultCallback result_callback, const std::vector<SInstructionRecord>* record)
    : glue_(std::move(glue)), init_battle_data_(std::move(init_data)), battle_result_callback_(std::move(result_callback)) {
  g_fnDebugAssert(glue_ != nullptr, "CBattleFieldInstance: a battle field needs its side's glue");
  if (!init_battle_data_) init_battle_data_ = std::make_shared<SBattleInitData>();
  mgr_forbidden.SetDisplayer(glue_->CreateForbiddenZoneDisplayer());
  script_skill_data_ = std::make_unique<SScriptSkillData>();
  mgr_fieldskill = std::make_unique<CBattleSkillDataMgr>(*this);
  g_fnRegisterPlayerInstructions();
  mgr_instruction = std::make_unique<CInstructionManager>();
  if (record) mgr_instruction->LoadRecord(*record);
}

CBattleFieldInstance::~CBattleFieldInstance() {
  // Cleanup still uses mgr_fieldskill, so it runs before the managers are released. The
  // field-skill manager was built on this field, so it goes here, while the other members are
  // alive.
  CleanupBattle();
  mgr_instruction.reset();
  mgr_fieldskill.reset();
}

void CBattleFieldInstance::CleanupBattle() {
  CBattleLogicScene* running = g_fnGetBattleField();
  // Makes this the current field for the teardown, so that code reaching it through
  // g_fnGetBattleField works on this battle; the previous one is put back at the end.
  g_fnSetBattleField(this);
  // The field-skill manager's timer and listeners go with the objects below.
  if (mgr_fieldskill) mgr_fieldskill->Cleanup();
  // Copied out first because Delete may change the table being walked. Indexed objects go before
  // the others.
  std::vector<CLogicObject*> indexed;
  for (const auto& [index, obj] : GetIndexedObjectTable()) indexed.push_back(obj);
  for (CLogicObject* obj : indexed) Delete(obj);
  // Takes the first entry afresh each round because one Delete may remove further objects. The
  // assert demands that the table shrinks, as the loop would otherwise not end.
  while (!GetLogicObjectTable().empty()) {
    CLogicObject* obj = GetLogicObjectTable().begin()->second;
    const std::size_t before = GetLogicObjectTable().size();
    Delete(obj);
    g_fnDebugAssert(GetLogicObjectTable().size() < before, "CBattleFieldInstance: a script object outlives its battle");
  }
  // Units go after the objects made from them, so a handler run by a deletion can still find its
  // unit by container id.
  CleanupUnitData();
  g_fnClearScriptSkillData();
  ResetScriptSkillData();
  mercenary_teams_.clear();
  glue_->CleanBattleFieldData(*this);
  tbl_unit_camp_alive_.clear();
  table_robot_actor_consumption_.clear();
  damage_dealt_.clear();
  damage_taken_.clear();
  map_release_tower_.clear();
  table_frame_timer_.clear();
  scene_messages_.Clear();
  input_focus_team_handle_ = 0;
  prepare_timer_ = battle_timer_ = nullptr;
  in_battle = false;
  settle_devices_.clear();
  g_fnSetBattleField(running);
}

void CBattleFieldInstance::CleanupUnitData() {
  // This table holds raw pointers to units owned by tbl_role_unit_data_, so it is emptied before
  // they are destroyed. Roles are then cleared in the order they were first given.
  table_container_unit_data_.clear();
  for (const std::string& role : array_role_id_) tbl_role_unit_data_[role].clear();
  tbl_role_unit_data_.clear();
  tbl_array_role_unit_id_.clear();
  array_role_id_.clear();
}

void CBattleFieldInstance::SetInitData(std::shared_ptr<SBattleInitData> init_data, ResultCallback result_callback) {
  init_battle_data_ = init_data ? std::move(init_data) : std::make_shared<SBattleInitData>();
  battle_result_callback_ = std::move(result_callback);
}

// ---- loading steps

void CBattleFieldInstance::LoadSceneFile() {
  const SBattleInitData& d = *init_battle_data_;
  if (!d.scene_file) return;
  // The file is loaded only when its name changes; the same scene is merely reset. Battles on a,
  // a, b give load, reset, load. Either way the cleanup comes before the glue touches the scene.
  if (d.scene_file != scene_file_loaded_) {
    // A scene of its own: what an earlier battle left on this field goes first.
    CleanupBattle();
    scene_file_loaded_ = d.scene_file;
    glue_->LoadBattleSceneFile(*this, *d.scene_file);
  } else {
    CleanupBattle();
    glue_->ResetBattleScene(*this);
  }
  ResetValidIndex();
  battle_result_win_.reset();
  battle_result_random_seed_.reset();
  battle_result_retreat_ = false;
  // Start actions have to be added between this step and StartBattle; earlier ones are dropped
  // here.
  tbl_start_action_.clear();
  // A record seeds where its live battle did, before the units load (the battle state's fire).
  if (d.type != EBattleType::Record) RandomSeed(d.battle_random_seed);
  logic().SetSceneMessage([this](const Message& m) { OnSceneMessage(m); });
  logic().SetSceneFrameTimer([this](const TimerFiring& f) { OnSceneTimer(f); });
}

void CBattleFieldInstance::InitBattleLog() {
  const uint64_t id = init_battle_data_->battle_syn_id.value_or(0);
  // The log takes a signed id. An id of 9223372036854775808 would turn negative in the cast, so
  // anything above INT64_MAX opens log 0, as a missing id does.
  if (id > static_cast<uint64_t>(INT64_MAX)) {
    Eng().console().Line("CBattleFieldInstance: battle sync id " + std::to_string(id) +
                         " is out of the battle log's range; the log opens under 0");
    g_fnInitBattleLog(0);
    return;
  }
  g_fnInitBattleLog(static_cast<int64_t>(id));
}

// Goes after LoadSceneFile, whose cleanup clears the registered handlers, and before units are
// created, since births already reported are not counted.
void CBattleFieldInstance::InitStatistics() {
  tbl_unit_camp_alive_.clear();
  RegisterMessage(engine::battle::kMsgObjectBorn, this, [this](const Message& m) { OnStatistics(m); });
  RegisterMessage(engine::battle::kMsgObjectDead, this, [this](const Message& m) { OnStatistics(m); });
}

void CBattleFieldInstance::LoadLogicFile() {
  const auto& file = init_battle_data_->logic_file;
  if (!file || file == logic_file_loaded_) return;
  logic_file_loaded_ = file;
  glue_->LoadBattleLogicFile(*this, *file);
}

void CBattleFieldInstance::LoadForbiddenFile() {
  const SBattleInitData& d = *init_battle_data_;
  CForbiddenZoneDisplayerBase* displayer = mgr_forbidden.GetDisplayer();
  if (d.forbidden_file && d.forbidden_file != forbidden_file_loaded_) {
    forbidden_file_loaded_ = d.forbidden_file;
    if (displayer) displayer->ReadLandingAreaObjectFile(*d.forbidden_file);
  }
  if (displayer) displayer->SetVisible(d.forbidden_show);
}

// Fills three structures that must stay in step: roles in order of appearance, units by role and
// id, and each role's unit ids in order. The last one defines the unit index used by the queries.
void CBattleFieldInstance::LoadUnitData() {
  CleanupUnitData();
  const auto& records = init_battle_data_->unit_data_init;
  if (!records) return;
  for (const CProtoBattleSoldier& record : *records) {
    auto unit = std::make_unique<CBattleUnitData>(record);
    if (!unit->IsValid()) continue;
    const std::string role = unit->GetRoleId();
    if (!tbl_role_unit_data_.count(role)) {
      array_role_id_.push_back(role);
      tbl_role_unit_data_[role];
      tbl_array_role_unit_id_[role];
    }
    const int64_t unit_id = unit->GetUnitId();
    auto& units = tbl_role_unit_data_[role];
    // Skipping a repeated id keeps index and unit one to one: ids 11, 12, 11 give the order 11,
    // 12.
    if (units.count(unit_id)) {
      Eng().console().Line("CBattleFieldInstance: unit " + std::to_string(unit_id) + " of role " + role +
                           " is given twice; the first is kept");
      continue;
    }
    units.emplace(unit_id, std::move(unit));
    tbl_array_role_unit_id_[role].push_back(unit_id);
  }
}

void CBattleFieldInstance::LoadUnitInstance() {
  const auto& instances = init_battle_data_->unit_instance_init;
  if (!instances) return;
  // LoadUnitData has to run first: a unit without a record gets no team or tower.
  for (const SUnitInstanceInit& i : *instances) CreateUnitInstance(i.role_id, i.actor_id, i.hero_id, i.array_position, i.index);
}

void CBattleFieldInstance::LoadFieldSkillData() {
  if (!mgr_fieldskill) return;
  const SBattleInitData& d = *init_battle_data_;
  g_fnLoadBattleSkillTable();
  mgr_fieldskill->Init();
  mgr_fieldskill->ResetEnergy(d.energy_init.value_or(0), d.time_add_energy_max, d.per_time_add_energy,
                              d.add_energy_interal, d.time_init);
  mgr_fieldskill->SetSkillSlotlist(d.field_skill_init);
}

// The order matters. Triggers and clocks exist before the start actions run, and the battle is
// marked as running before BATTLE_START goes out, because the team AI checks in its handlers
// whether the battle has started.
void CBattleFieldInstance::StartBattle() {
  Eng().console().Line("CBattleFieldInstance:StartBattle");
  InitLevelSignalObject();
  // Actions added while these run (none should be) run too.
  for (std::size_t i = 0; i < tbl_start_action_.size(); ++i) {
    // Called through a copy: an action that adds another can move the stored functions while one
    // of them runs.
    auto action = tbl_start_action_[i];
    action();
  }
  g_fnSetInBattle(true);
  g_fnSendLogicGameMessage(0, 0, OBJMSGID::BATTLE_START);
  LoadTimingFunc();
  SendEvent(EVTID::BATTLE_START,
            engine::EventArgs{static_cast<int>(init_battle_data_->type.value_or(EBattleType::Invalid)), 0, {}});
}

// ---- units, teams and towers

void CBattleFieldInstance::CreateUnitInstance(const std::string& role, int64_t actor_id, int64_t hero_id,
                                              const std::vector<SScenePosition>& positions,
                                              std::optional<int64_t> index) {
  const int64_t unit_id = g_fnConbimeBattleUnitId(actor_id, hero_id);
  const WovRecordPtr row = wov_actor && wov_actor->IsDataValid(actor_id) ? wov_actor->GetDataSafe(actor_id) : nullptr;
  // A missing row or column reads as 0 and leads to the towers below, as does each value other
  // than 256.
  if (row && row->GetInt("Actor_type").value_or(0) == 256) {
    CreateTeamInstance(role, unit_id, positions);
    return;
  }
  // One index names one object: the first tower takes it, the others automatic ones.
  for (std::size_t i = 0; i < positions.size(); ++i)
    CreateTower(role, unit_id, positions[i].x, positions[i].y, i == 0 ? index : std::nullopt);
}

void CBattleFieldInstance::CreateTeamInstance(const std::string& role, int64_t unit_id,
                                              const std::vector<SScenePosition>& positions) {
  if (positions.empty()) return;
  CBattleUnitData* unit = GetUnitDataByUnitId(role, unit_id);
  if (!unit) {
    Eng().console().Line("CBattleFieldInstance:CreateActorInstance can not create instance:player_id=" + role +
                         ",unit_id=" + std::to_string(unit_id));
    return;
  }
  // While the unit has a team, later calls append to it. A new team is made without a formation,
  // so it starts empty and gets its actors from the loop below.
  CLogicTeam* team = unit->GetTeam();
  if (!team)
    team = CreateTeam(role, unit_id, false, nullptr, positions[0].x, positions[0].y, "CAiStateTeamChase", std::nullopt);
  if (!team) return;
  const auto& hp = unit->GetInitialHpArray();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // A recorded 0 is raised to 1 because CreateTeamActor reads values up to 0 as no value given.
    // With hp {50, 0} and three positions the actors get 50, 1 and -1, the last keeping the hit
    // points it was made with.
    const int64_t points = i < hp.size() ? std::max<int64_t>(1, hp[i]) : -1;
    CreateTeamActor(*team, positions[i].x, positions[i].y, true, points);
  }
}

// The steps are ordered around Born: the team is tied to its unit, given its handlers and AI, and
// only then born. An unknown unit gives null. The position is passed on as a world point, unlike a
// tower's.
CLogicTeam* CBattleFieldInstance::CreateTeam(const std::string& role, int64_t unit_id, bool landing,
                                             const SFormationInfo* formation, double x, double y,
                                             const char* state_class, std::optional<int64_t> ai_param) {
  CBattleUnitData* unit = GetUnitDataByUnitId(role, unit_id);
  if (!unit) return nullptr;
  STeamParam p;
  p.actor_id = unit->GetActorId();
  if (formation) p.formation_info = *formation;
  p.custom_attr = unit->GetBattleAttrArray();
  p.custom_skill = unit->GetSkillList();
  p.actor_count = unit->GetActorNum() * unit->GetActorUnitCount();
  p.position = {x, y};
  p.camp_id = unit->GetCampId();
  p.custom_ai = state_class != nullptr;
  p.manual_born = true;
  p.orientation = static_cast<int>(x > 0 ? engine::battle::Orientation::Left : engine::battle::Orientation::Right);
  p.player_id = role;
  p.empty_team = formation == nullptr;
  CLogicTeam* team = CLogicObject::New<CLogicTeam>(p);
  unit->AddTeam(*team);
  // Entered before Born because CountedUnit looks the unit up by this id when the born messages
  // arrive.
  table_container_unit_data_[team->GetTeamId()] = unit;
  const bool player = role == GetPlayerId();
  // Actors that come with the formation get the sound handlers here, and just for landing teams;
  // actors appended later get them through TEAM_APPEND_ACTOR.
  if (landing)
    for (CLogicActor* a : team->GetActorArray()) {
      a->SetOccupiedMask(kLandedMask);
      a->SetOccupiedFlag(engine::battle::kGridLanding);
      if (player) RegisterPlayerActorMessages(*a);
    }
  team->RegisterMessage(OBJMSGID::TEAM_APPEND_ACTOR, this, [this, team, player](const Message& m) {
    if (CLogicActor* a = CLogicActor::GetActor(m.i1); a && player) RegisterPlayerActorMessages(*a);
    (void)team;
  });
  if (state_class) g_fnAttachTeamAi(*team, state_class, ai_param);
  team->Born();
  // The Landing bit is used just for the placing: from here the actors have the standing mask,
  // whether the team landed or not.
  for (CLogicActor* a : team->GetActorArray()) {
    a->SetOccupiedMask(kStandingMask);
    a->SetOccupiedFlag(0);
  }
  return team;
}

// The origin flag decides whether the actor enters its unit's counts, as CountedUnit turns away
// other actors of an existing team. Position, mask and hit points are set before Born; a value of
// 0 or less leaves the hit points alone.
CLogicActor* CBattleFieldInstance::CreateTeamActor(CLogicTeam& team, double x, double y, bool origin,
                                                   int64_t hit_points) {
  CLogicActor* actor = team.AppendActor(origin);
  if (!actor) return nullptr;
  actor->SetPosition(x, y, 0);
  actor->SetOccupiedMask(engine::battle::kGridEdge | engine::battle::kGridImpassable |
                         engine::battle::kGridUnaccessible | engine::battle::kGridOccupied);
  if (hit_points > 0) actor->SetHP(hit_points);
  actor->Born();
  return actor;
}

CIndexedFacilityObject* CBattleFieldInstance::CreateTower(const std::string& role, int64_t unit_id, double x, double y,
                                                          std::optional<int64_t> index) {
  CBattleUnitData* unit = GetUnitDataByUnitId(role, unit_id);
  if (!unit) return nullptr;
  SFacilityParam p;
  // Integer division drops the last three digits: actor 12034005 has data id 12034.
  p.data_id = unit->GetActorId() / 1000;
  // A tower's position is its grid cell, not the world point; the doubles hold whole cell numbers.
  const auto [gx, gy] = g_fnWorldToGridPosition(x, y);
  p.position = {static_cast<double>(gx), static_cast<double>(gy)};
  p.camp_id = unit->GetCampId();
  p.player_id = role;
  p.index = index;
  p.actor_id = unit->GetActorId();
  p.attr_arr = unit->GetBattleAttrArray();
  p.skill_arr = unit->GetSkillList();
  CIndexedFacilityObject* tower = CLogicObject::New<CIndexedFacilityObject>(p);
  unit->AddTower(*tower);
  table_container_unit_data_[tower->GetId()] = unit;
  return tower;
}

void CBattleFieldInstance::RegisterPlayerActorMessages(CLogicActor& actor) {
  const int64_t actor_id = actor.GetDataId();
  CLogicObject* container = actor.GetEverContainer();
  // Kept as a handle because the team can be gone when a handler fires; play then does nothing. It
  // is also silent when the soldier row or the named column is missing.
  const std::optional<LogicHandle> team_handle = container ? container->GetHandle() : std::nullopt;
  auto play = [this, actor_id, team_handle](const char* column) {
    CLogicObject* team = CLogicObject::GetScriptObject(team_handle);
    if (!team || !wov_soldier || !wov_soldier->IsDataValid(actor_id)) return;
    const WovRecordPtr row = wov_soldier->GetDataSafe(actor_id);
    if (const auto group = row ? row->GetString(column) : std::nullopt)
      glue_->LogicObjectPlaySoundGroup(std::string(*group), *team);
  };
  actor.RegisterMessage(engine::battle::kMsgObjectDead, this, [play](const Message&) { play("Dead_Sound"); });
  actor.RegisterMessage(engine::battle::kMsgMarkTargetSet, this, [this, play, team_handle](const Message& m) {
    // Only the team with input focus is heard moving; the focus is compared at the time of the
    // message, not of registration.
    if (m.i4 > 0 && team_handle && input_focus_team_handle_ == *team_handle) play("Moving_Sound");
  });
}

// ---- queries

std::string CBattleFieldInstance::GetPlayerId() const { return glue_->GetPlayerId(*this); }

bool CBattleFieldInstance::CanSendArmy() const { return init_battle_data_->time_send_army_init.value_or(0) > 0; }

std::optional<int64_t> CBattleFieldInstance::GetUnitIdByIndex(const std::string& role, int n) const {
  auto it = tbl_array_role_unit_id_.find(role);
  // Indexes count from 1: with three units 1 to 3 are valid, and 0 or 4 gives nullopt.
  if (it == tbl_array_role_unit_id_.end() || n < 1 || n > static_cast<int>(it->second.size())) return std::nullopt;
  return it->second[n - 1];
}

std::optional<int> CBattleFieldInstance::GetUnitIndexByUnitId(const std::string& role, int64_t unit_id) const {
  auto it = tbl_array_role_unit_id_.find(role);
  if (it == tbl_array_role_unit_id_.end()) return std::nullopt;
  for (std::size_t i = 0; i < it->second.size(); ++i)
    if (it->second[i] == unit_id) return static_cast<int>(i) + 1;
  return std::nullopt;
}

// Takes an optional id so that GetUnitDataByIndex can pass a failed index lookup straight through.
// The field owns the unit, and the pointer ends with CleanupUnitData.
CBattleUnitData* CBattleFieldInstance::GetUnitDataByUnitId(const std::string& role,
                                                           std::optional<int64_t> unit_id) const {
  if (!unit_id) return nullptr;
  auto it = tbl_role_unit_data_.find(role);
  if (it == tbl_role_unit_data_.end()) return nullptr;
  auto u = it->second.find(*unit_id);
  return u == it->second.end() ? nullptr : u->second.get();
}

CBattleUnitData* CBattleFieldInstance::GetUnitDataByIndex(const std::string& role, int n) const {
  return GetUnitDataByUnitId(role, GetUnitIdByIndex(role, n));
}

CBattleUnitData* CBattleFieldInstance::GetUnitDataByContainerId(int64_t container_id) const {
  auto it = table_container_unit_data_.find(container_id);
  return it == table_container_unit_data_.end() ? nullptr : it->second;
}

std::vector<CBattleUnitData*> CBattleFieldInstance::GetUnitDataArray(const std::string& role) const {
  std::vector<CBattleUnitData*> out;
  auto it = tbl_array_role_unit_id_.find(role);
  if (it == tbl_array_role_unit_id_.end()) return out;
  for (int64_t id : it->second)
    if (CBattleUnitData* u = GetUnitDataByUnitId(role, id)) out.push_back(u);
  return out;
}

std::map<std::string, std::vector<CBattleUnitData*>> CBattleFieldInstance::GetAllUnitDataArray() const {
  std::map<std::string, std::vector<CBattleUnitData*>> out;
  for (const std::string& role : array_role_id_) out[role] = GetUnitDataArray(role);
  return out;
}

int64_t CBattleFieldInstance::GetUnitInitCountByUnitId(const std::string& role, int64_t unit_id) const {
  const CBattleUnitData* u = GetUnitDataByUnitId(role, unit_id);
  return u ? u->GetActorNum() : 0;
}

int64_t CBattleFieldInstance::GetUnitInitCountByIndex(const std::string& role, int n) const {
  const CBattleUnitData* u = GetUnitDataByIndex(role, n);
  return u ? u->GetActorNum() : 0;
}

namespace {
// A unit that had a team counts that team's actors, or 0 once the team is gone; towers are looked
// at just for units without one. A unit not yet fielded also gives 0, so 0 alone does not tell
// dead from unused.
int64_t AliveCount(const CBattleUnitData* u) {
  if (!u) return 0;
  if (u->HadTeam()) {
    const CLogicTeam* team = u->GetTeam();
    return team ? team->GetActorCount() : 0;
  }
  if (u->HadTower()) return static_cast<int64_t>(u->GetTowerArray().size());
  return 0;
}
}  // namespace

int64_t CBattleFieldInstance::GetUnitAliveCountByUnitId(const std::string& role, int64_t unit_id) const {
  return AliveCount(GetUnitDataByUnitId(role, unit_id));
}

int64_t CBattleFieldInstance::GetUnitAliveCountByIndex(const std::string& role, int n) const {
  return AliveCount(GetUnitDataByIndex(role, n));
}

CLogicTeam* CBattleFieldInstance::GetTeamByUnitId(const std::string& role, int64_t unit_id) const {
  const CBattleUnitData* u = GetUnitDataByUnitId(role, unit_id);
  return u ? u->GetTeam() : nullptr;
}

CLogicTeam* CBattleFieldInstance::GetTeamByIndex(const std::string& role, int n) const {
  const CBattleUnitData* u = GetUnitDataByIndex(role, n);
  return u ? u->GetTeam() : nullptr;
}

std::vector<CLogicTeam*> CBattleFieldInstance::GetPlayerTeams() const {
  std::vector<CLogicTeam*> out;
  for (const CBattleUnitData* u : GetPlayerUnitDataArray())
    if (CLogicTeam* t = u->GetTeam()) out.push_back(t);
  return out;
}

bool CBattleFieldInstance::PlayerHadTeam() const {
  for (const CBattleUnitData* u : GetPlayerUnitDataArray())
    if (u->HadTeam()) return true;
  return false;
}

// ---- indexes and the generator

void CBattleFieldInstance::RandomSeed(std::optional<int64_t> seed) {
  if (seed) logic().Random().Seed(*seed);
}
// Draws from the scene's shared generator, so an added or dropped call shifts the draws after it;
// a record replays alike only with the same sequence of calls.
int64_t CBattleFieldInstance::RandomInt(int64_t low, int64_t high) { return logic().Random().Int(low, high); }
double CBattleFieldInstance::RandomFloat(double low, double high) { return logic().Random().Real(low, high); }

// ---- messages and frame timers

int64_t CBattleFieldInstance::RegisterMessage(int msg_id, const void* owner, MessageFn fn) {
  return scene_messages_.Register(msg_id, owner, std::move(fn));
}

void CBattleFieldInstance::UnregisterMessage(int64_t item_id) { scene_messages_.Unregister(item_id); }

void CBattleFieldInstance::OnSceneMessage(const Message& m) { scene_messages_.Dispatch(m); }

int CBattleFieldInstance::CreateFrameTimer(double interval, int64_t loops, const void*, TimerFn fn, bool flag1,
                                           bool flag2) {
  const int id = logic().CreateFrameTimer(0, interval, loops, flag1, flag2);
  if (id >= 0) table_frame_timer_[id] = std::move(fn);
  return id;
}

void CBattleFieldInstance::DestroyFrameTimer(int timer_id) {
  // Ids not in the table are ignored, so a timer that has ended or was destroyed before can be
  // passed again.
  auto it = table_frame_timer_.find(timer_id);
  if (it == table_frame_timer_.end()) return;
  logic().DestroyFrameTimer(timer_id);
  table_frame_timer_.erase(it);
}

void CBattleFieldInstance::OnSceneTimer(const TimerFiring& f) {
  auto it = table_frame_timer_.find(f.id);
  if (it == table_frame_timer_.end()) return;
  // Copied because the callback may destroy its own timer, which would erase the function while it
  // runs.
  TimerFn fn = it->second;
  fn(f);
  // The logic forgets a timer after its last firing.
  if (!logic().HasFrameTimer(f.id)) table_frame_timer_.erase(f.id);
}

// ---- statistics

CBattleUnitData* CBattleFieldInstance::CountedUnit(const Message& m) const {
  // Decides whether a birth or death belongs to a unit's own count. The robot player, containers
  // without a unit and team actors that are not origin actors are left out; when the team is
  // already gone the origin test is passed over and the unit is credited.
  if (m.text == g_fnGetBattleRobotPlayerId()) return nullptr;
  const engine::battle::Guid guid = engine::battle::AnalyseGuid(m.i2);
  CBattleUnitData* unit = GetUnitDataByContainerId(guid.container_id);
  if (!unit) return nullptr;
  if (guid.container_type == engine::battle::ContainerType::Team) {
    const CLogicTeam* team = unit->GetTeam();
    if (team && !team->IsOriginActor(m.first)) return nullptr;
  }
  return unit;
}

// Camp -1 falling to 0 sends the elimination signal, and does so again after new births: two born
// and both dead run 1, 2, 1, 0 and signal once, a third born and dead signals a second time.
// Actors excluded from statistics change nothing.
void CBattleFieldInstance::ChangeCampAlive(int camp, int64_t actor_id, int change) {
  if (!g_fnBattleCheckNeedStatistics(actor_id)) return;
  int64_t& count = tbl_unit_camp_alive_[camp];
  count += change;
  if (camp == -1 && count == 0) mgr_gametrigger.SendSignal(SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED);
}

int64_t CBattleFieldInstance::GetCampAlive(int camp) const {
  auto it = tbl_unit_camp_alive_.find(camp);
  return it == tbl_unit_camp_alive_.end() ? 0 : it->second;
}

void CBattleFieldInstance::OnStatistics(const Message& m) {
  const auto type = static_cast<ObjectType>(m.i1);
  const bool dead = m.id == engine::battle::kMsgObjectDead;
  const int camp = static_cast<int>(m.i3);
  const int64_t actor_id = m.i4;
  if (type == ObjectType::Actor) {
    const std::optional<int64_t> team_id = g_fnBattleGetTeamId(m.first);
    if (dead) {
      // Deaths outside a running battle are not recorded as losses, yet they still lower the camp
      // count below.
      if (in_battle) {
        std::optional<SScenePosition> at;
        if (CLogicActor* a = CLogicActor::GetActor(m.first)) {
          const auto [gx, gy] = a->GetGridPosition();
          at = SScenePosition{static_cast<double>(gx), static_cast<double>(gy)};
        }
        if (m.text == g_fnGetBattleRobotPlayerId())
          table_robot_actor_consumption_[actor_id].push_back(at);
        else if (CBattleUnitData* unit = CountedUnit(m))
          unit->AppendConsumption(at);
      }
      ChangeCampAlive(camp, actor_id, -1);
      if (mgr_fieldskill) mgr_fieldskill->ActorDead(actor_id, camp);
    } else {
      if (CBattleUnitData* unit = CountedUnit(m)) unit->AccumulateCreating();
      ChangeCampAlive(camp, actor_id, +1);
    }
    SendEvent(dead ? EVTID::BATTLE_ACTOR_DEAD : EVTID::BATTLE_ACTOR_BORN,
              engine::EventArgs{static_cast<int>(actor_id), 0,
                                {std::to_string(camp), team_id ? std::to_string(*team_id) : "",
                                 std::to_string(m.first)}});
  } else if (type == ObjectType::Team) {
    SendEvent(dead ? EVTID::BATTLE_TEAM_DEAD : EVTID::BATTLE_TEAM_BORN,
              engine::EventArgs{static_cast<int>(m.first), 0, {}});
  }
}

std::map<std::string, std::map<int64_t, SUnitDamage>> CBattleFieldInstance::GetDamageStatistics() {
  std::map<std::string, std::map<int64_t, SUnitDamage>> out;
  // Amounts are added to running totals kept across calls, so each record must be taken once. An
  // attacker id of 0 credits nobody but still counts as taken: 30 from 0 and 20 from 9, both on 7,
  // give taken[7] = 50 and dealt[9] = 20.
  for (const engine::battle::DamageRecord& r : logic().TakeDamageStats()) {
    damage_taken_[r.container_id] += r.amount;
    if (r.attacker_container_id != 0) damage_dealt_[r.attacker_container_id] += r.amount;
  }
  // Totals are kept per container and summed per unit here, so several towers of one unit end in
  // one entry. Containers without a unit are left out.
  for (const auto& [container_id, amount] : damage_dealt_)
    if (const CBattleUnitData* u = GetUnitDataByContainerId(container_id))
      out[u->GetRoleId()][u->GetUnitId()].damage += amount;
  for (const auto& [container_id, amount] : damage_taken_)
    if (const CBattleUnitData* u = GetUnitDataByContainerId(container_id))
      out[u->GetRoleId()][u->GetUnitId()].damage_take += amount;
  return out;
}

void CBattleFieldInstance::StatisticsTowerRelease(const CBattleUnitData* unit) {
  if (unit) ++map_release_tower_[unit->GetActorId()];
}

// ---- clocks, end conditions and settlement

void CBattleFieldInstance::InitLevelSignalObject() {
  const SBattleInitData& d = *init_battle_data_;
  if (d.can_alldead_end && d.can_campdead_end)
    Eng().console().Line(
        "CBattleFieldInstance: can_alldead_end and can_campdead_end are both set; only the player-eliminated "
        "trigger is built");
  if (d.can_alldead_end) {
    STriggerParam p;
    p.index = SIGNAL::PLAYER_ALL_DEAD;
    p.trigger_times_ceil = 1;
    // Starts asleep until an army is sent: before that the player may have nothing alive and the
    // condition would already hold. The camp trigger below is on from the start.
    p.turn_on_signal = SIGNAL::BATTLE_SEND_ARMY;
    CLogicObject::New<CGameTrigger_PlayerEliminated>(p);
  } else if (d.can_campdead_end) {
    STriggerParam p;
    p.index = SIGNAL::PLAYER_ALL_DEAD;
    p.trigger_times_ceil = 1;
    p.default_on = true;
    CLogicObject::New<CGameTrigger_CampEliminated>(p);
  }
  if (d.manual_settle_param) {
    SSettleParam settle = *d.manual_settle_param;
    g_fnCreateBattleSettleDevice(settle);
  }
  const bool prepared = d.time_send_army_init.value_or(0) > 0;
  // Preparation runs once for time_send_army_init. The timer is turned off by the signal that
  // bears its own index, so an early TIMER_BATTLE_START from elsewhere ends it too.
  if (prepared) {
    STimerParam p;
    p.index = SIGNAL::TIMER_BATTLE_START;
    p.interval = *d.time_send_army_init;
    p.loop_count = 1;
    p.turn_off_signal = SIGNAL::TIMER_BATTLE_START;
    p.default_on = true;
    prepare_timer_ = CLogicObject::New<CGameTimer>(p);
  }
  // With a preparation phase the clocks wait for TIMER_BATTLE_START, without one they run at once;
  // BATTLE_END stops them. For 30 of preparation and a battle time of 180, the settle timer fires
  // once 180 after the 30, and the display timer fires 180 times at 1 apart.
  auto clock = [&](int64_t index, double interval, int64_t loops) {
    STimerParam p;
    p.index = index;
    p.interval = interval;
    p.loop_count = loops;
    p.turn_on_signal = prepared ? SIGNAL::TIMER_BATTLE_START : 0;
    p.default_on = !prepared;
    p.turn_off_signal = SIGNAL::BATTLE_END;
    return CLogicObject::New<CGameTimer>(p);
  };
  if (d.can_timeout_end) battle_timer_ = clock(SIGNAL::TIMER_SETTLE, d.time_init.value_or(0), 1);
  // A battle time of 0 (the tutorial battle's) has no second to count: no display timer.
  if (d.time_init.value_or(0) > 0) clock(SIGNAL::TIMER_BATTLE_DISPLAY, 1, static_cast<int64_t>(*d.time_init));
}

void CBattleFieldInstance::LoadTimingFunc() {
  battle_running_time_ = 0;
  // Instructions are processed 30 times per second, as the interval is 1/30, and -1 sets no end.
  CreateFrameTimer(0.03333333333333333, -1, this, [this](const TimerFiring&) { mgr_instruction->Tick(); });
  CreateFrameTimer(1, -1, this, [this](const TimerFiring&) {
    if (in_battle) ++battle_running_time_;
  });
  g_fnSetLogicTick(true);
}

// The battle stops counting as running before anything is told, and BATTLE_END switches off the
// clocks so that a timeout cannot follow the result. battle_result_win_ is set after the signal
// and the event, so handlers called directly by them run before the outcome is stored.
void CBattleFieldInstance::SetBattleResult(bool win) {
  g_fnSetInBattle(false);
  mgr_gametrigger.SendSignal(SIGNAL::BATTLE_END);
  SendEvent(EVTID::BATTLE_SETTLE_RESULT);
  battle_result_win_ = win;
  glue_->BattleEndSetSoldierCannotMove(*this);
  battle_result_random_seed_ = g_fnGetBattleRandomSeed();
  if (battle_result_callback_) {
    // Copied because the callback may call SetInitData, which replaces the stored function while
    // it runs.
    ResultCallback callback = battle_result_callback_;
    callback(win);
  }
}

void CBattleFieldInstance::Retreat() {
  // Does not settle by itself: the retreat is a field skill queued as an instruction, so it passes
  // through the instruction manager.
  const int64_t skill = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_RETREAT_SKILL_ID_HAS_TEAM).AsInt();
  mgr_instruction->AddInstruction(EInstructionType::CastFieldSkill, {SInstructionValue(skill)});
}

void CBattleFieldInstance::AddMercenaryTeam(const CLogicTeam& team) {
  // Stored as a handle: adding a team twice counts it once, and a deleted team resolves to null
  // and adds nothing to the alive count.
  if (team.GetHandle()) mercenary_teams_.insert(*team.GetHandle());
}

int64_t CBattleFieldInstance::GetMercenaryAliveCount() const {
  int64_t alive = 0;
  for (LogicHandle h : mercenary_teams_)
    if (const auto* team = dynamic_cast<const CLogicTeam*>(ScriptObjectOf(h)))
      for (const CLogicActor* actor : team->GetActorArray()) alive += !actor->IsDead();
  return alive;
}

void CBattleFieldInstance::ResetScriptSkillData() { *script_skill_data_ = SScriptSkillData{}; }

void CBattleFieldInstance::SetInputFocusTeam(const CLogicTeam* team) {
  // 0 stands for no focus, which a null team or one without a handle sets.
  input_focus_team_handle_ = team && team->GetHandle() ? *team->GetHandle() : 0;
}

CLogicObject* CBattleFieldInstance::GetInputFocusTeam() const {
  return input_focus_team_handle_ ? ScriptObjectOf(input_focus_team_handle_) : nullptr;
}

void CBattleFieldInstance::SendEvent(int event_id, engine::EventArgs args) { glue_->SendGameEvent(event_id, args); }

#ifndef NDEBUG
// Exists in debug builds only. Absent numbers are written as nil, absent file names as empty
// strings, and the two unit lists as their lengths alone.
bool CBattleFieldInstance::SaveInitData() const {
  const SBattleInitData& d = *init_battle_data_;
  std::string text = "init_battle_data = {\n";
  auto opt = [](const auto& v) { return v ? std::to_string(*v) : std::string("nil"); };
  text += "  type = " + (d.type ? std::to_string(static_cast<int>(*d.type)) : std::string("nil")) + ",\n";
  text += "  player_id = \"" + d.player_id + "\",\n";
  text += "  scene_file = \"" + d.scene_file.value_or("") + "\",\n";
  text += "  logic_file = \"" + d.logic_file.value_or("") + "\",\n";
  text += "  battle_random_seed = " + opt(d.battle_random_seed) + ",\n";
  text += "  battle_syn_id = " + opt(d.battle_syn_id) + ",\n";
  text += "  unit_data_init = " + std::to_string(d.unit_data_init ? d.unit_data_init->size() : 0) + ",\n";
  text += "  unit_instance_init = " + std::to_string(d.unit_instance_init ? d.unit_instance_init->size() : 0) + ",\n";
  text += "  time_init = " + opt(d.time_init) + ",\n";
  text += "  time_send_army_init = " + opt(d.time_send_army_init) + ",\n";
  text += std::string("  can_timeout_end = ") + (d.can_timeout_end ? "true" : "false") + ",\n";
  text += std::string("  can_alldead_end = ") + (d.can_alldead_end ? "true" : "false") + ",\n";
  text += std::string("  can_campdead_end = ") + (d.can_campdead_end ? "true" : "false") + ",\n";
  text += "}\n";
  return g_fnWriteBattleFile("battle_diagnostics", "battle_init_data.data", text, "CBattleFieldInstance_SaveInitData");
}
#endif

}  // namespace game
