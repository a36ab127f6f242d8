/*
 * Checks and carries out field skill releases. The manager turns a skill id into a short-lived
 * object of the kind its table row names, and that object serves one check or one release. Both
 * paths store the parameters and let the kind choose its target; a check then answers a state and
 * tips the player on failure, while a release casts, charges the energy and counts the use. A
 * release does not repeat the check. Only the defectation kind keeps data between releases, in a
 * per-battle record held by the field's skill data manager.
 */
#include "game/script/battle/battle_skill_release.h"

#include <algorithm>

#include "engine/battle/logic_grid.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

using engine::battle::CampRelation;

CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }

constexpr const char* kDefectationKey = "CDefectationSkillData";

// Objects are kept here by handle and not by pointer, so one that has been deleted is found
// missing on lookup. A timer handle of 0 means that no carrier has been made yet.
struct SDefectationRecord {
  LogicHandle timer_object_handle = 0;
  std::map<LogicHandle, CDefectationSkillData::SWaiting> table_defectation_target;
};

// Null without a running field or skill manager, and also before the manager's Init or after its
// clean-up, so callers have to test it. The cast holds because InitRecord stores this very type
// under the key.
SDefectationRecord* DefectationRecord() {
  CBattleFieldInstance* field = Field();
  if (!field || !field->mgr_fieldskill) return nullptr;
  auto& extra = field->mgr_fieldskill->GetExtraData();
  auto it = extra.find(kDefectationKey);
  return it == extra.end() ? nullptr : static_cast<SDefectationRecord*>(it->second.get());
}

// The footprint radius of an actor: Grid_Radius of the art row its actor row names.
int FootprintRadius(int64_t actor_id) {
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(actor_id) : nullptr;
  const int64_t art = row ? row->GetInt("Art_Id").value_or(0) : 0;
  const WovRecordPtr art_row = wov_actor_art && art ? wov_actor_art->GetDataSafe(art) : nullptr;
  const int64_t r = art_row ? art_row->GetInt("Grid_Radius").value_or(0) : 0;
  // A missing row or column arrives here as 0, and the limit also keeps a negative or huge table
  // value from spoiling the grid rectangles built from the radius.
  return static_cast<int>(std::clamp<int64_t>(r, 0, 64));
}

// Both ends of a range are included, and a type keeps its distance from the low end when it is
// converted.
struct SConversion {
  int64_t from_low, from_high, to_low;
};
constexpr SConversion kConversions[] = {
    {401, 409, 401}, {550, 558, 401}, {411, 411, 411}, {511, 515, 511}, {571, 571, 411}, {572, 576, 511},
};

}  // namespace

bool g_fnIsPlacementMineType(int64_t type_id) {
  return type_id == 561 || type_id == 562 || type_id == 602 || type_id == 603;
}

bool CCampMgr::CCampMgr_IsPlayer(int camp) { return camp == g_fnBattlePlayerCampId(); }

// ---- the base ----

CBattleSkillReleaseData::CBattleSkillReleaseData(int64_t skill_id)
    : skill_base_data_(std::make_unique<CBattleSkillData>(skill_id)) {}

CBattleSkillReleaseData::~CBattleSkillReleaseData() = default;

// Only releases made by the player are counted, though the charge before this call is made for any
// releaser.
void CBattleSkillReleaseData::Virtual_StatisticsUse() {
  if (releaser_ != EBattleSkillRealserType::Player) return;
  if (CBattleFieldInstance* field = Field(); field && field->mgr_fieldskill)
    field->mgr_fieldskill->StatisticsSkillUse(*skill_base_data_);
}

// Has to run before the kind's own initialisation, whose target search reads the position and camp
// stored here. The height is not kept; Cast passes 0 for it.
void CBattleSkillReleaseData::CBSRD_InitCommonData(const SSkillReleaseParam& param) {
  cast_pos_x_ = param.pos_x;
  cast_pos_y_ = param.pos_y;
  camp_id_ = param.camp_id;
  releaser_ = param.releaser;
}

bool CBattleSkillReleaseData::CBSRD_CheckRleaseEnergy() const {
  // Energy is asked only of the player's camp. For that camp a missing field or skill manager
  // counts as not enough.
  if (!CCampMgr::CCampMgr_IsPlayer(camp_id_)) return true;
  CBattleFieldInstance* field = Field();
  return field && field->mgr_fieldskill && field->mgr_fieldskill->CheckEnergyEnough(SkillId());
}

bool CBattleSkillReleaseData::CBSRD_CheckRleasePosPossible(double x, double y) const {
  const CBattleLogicScene* field = g_fnGetBattleField();
  return field && field->mgr_forbidden.CheckPosPassable(x, y);
}

void CBattleSkillReleaseData::CBSRD_TipRleaseFail(EBattleSkillRealseState state) {
  using S = EBattleSkillRealseState;
  CBattleFieldInstance* field = Field();
  // Only failures of place or target get the general sound and tip; lack of energy gets neither
  // here. The kind's own tip follows in any case, so OnlyTower shows the general tip and then the
  // tower one.
  if (field && (state == S::PosInvalid || state == S::TargetInvalid || state == S::CannotPlaced || state == S::OnlyTower)) {
    field->glue().PlaySfx("/sound/button_4.wav");
    field->glue().ToolTip("battle_skill_release_pos_error");
  }
  Virtual_TipRleaseFail(state);
}

// The order matters: the kind's initialisation searches with the stored position and camp, and the
// check then judges the target it found. Only a failure tips the player, so an Ok check makes no
// sound or message.
EBattleSkillRealseState CBattleSkillReleaseData::CBSRD_CheckRleaseSkill(const SSkillReleaseParam& param) {
  CBSRD_InitCommonData(param);
  Virtual_InitRleaseBattleSkill(param);
  const EBattleSkillRealseState state = Virtual_CheckRleaseBattleSkill();
  if (state != EBattleSkillRealseState::Ok) CBSRD_TipRleaseFail(state);
  return state;
}

void CBattleSkillReleaseData::CBSRD_ToRleaseSkill(const SSkillReleaseParam& param) {
  CBSRD_InitCommonData(param);
  Virtual_InitRleaseBattleSkill(param);
  Virtual_RleaseBattleSkill();
  // A kind clears this flag when its target is gone at the time of the cast; the release then
  // costs nothing and is not counted.
  if (!acted_) return;
  // Paid by every camp and releaser, also where the check asked no energy.
  if (CBattleFieldInstance* field = Field(); field && field->mgr_fieldskill)
    field->mgr_fieldskill->OnRleaseSkillSuccess(SkillId());
  Virtual_StatisticsUse();
}

void CBattleSkillReleaseData::Cast(std::optional<int64_t> skill_id, const std::vector<CLogicActor*>& targets) const {
  g_fnCastFieldSkill(skill_id.value_or(SkillId()), camp_id_, cast_pos_x_, cast_pos_y_, 0, targets);
}

// Searches around the cast position with the skill's target rule. A filter may store something
// about the actor it accepts, as the plague kind does, so a second acceptance would overwrite that
// with another actor's data. The wrapper therefore refuses whatever comes after the first
// acceptance.
CLogicActor* CBattleSkillReleaseData::ChooseActor(const std::function<bool(CLogicActor&)>& filter) const {
  CBattleFieldInstance* field = Field();
  if (!field) return nullptr;
  bool accepted = false;
  // The filter is never asked again once it has accepted.
  auto once = [&](CLogicActor& actor) {
    if (accepted) return false;
    accepted = filter(actor);
    return accepted;
  };
  return field->glue().GetMatchActorInWorld(cast_pos_x_, cast_pos_y_, once, camp_id_,
                                            static_cast<int>(engine::battle::SelectFlag::FullCheck),
                                            skill_base_data_->GetSkillTarget());
}

// Looks at the square of the summoned actor's radius around the cast cell: radius 2 at cell (10,
// 10) spans 8 to 12 on both axes. Anything there that is not a hostile mine, a mine of the own
// side included, sets the flag. The flag is never cleared here, so the caller starts it at false.
std::vector<CLogicActor*> CBattleSkillReleaseData::HostileMinesUnder(int64_t summoned_actor_id,
                                                                     bool* other_object) const {
  const auto [gx, gy] = g_fnWorldToGridPosition(cast_pos_x_, cast_pos_y_);
  const int r = FootprintRadius(summoned_actor_id);
  std::vector<CLogicActor*> mines;
  for (CLogicObject* object : g_fnGetLogicObjectInGrid(gx - r, gy - r, gx + r, gy + r)) {
    auto* actor = dynamic_cast<CLogicActor*>(object);
    if (actor && g_fnCampRelation(camp_id_, actor->GetCampId()) == CampRelation::Hostile &&
        g_fnIsPlacementMineType(actor->GetTypeId()))
      mines.push_back(actor);
    else if (other_object)
      *other_object = true;
  }
  return mines;
}

// Two tests: the ground under the footprint must not be map edge or inaccessible, and no object
// but hostile mines may stand there. Hostile mines do not block, because SetOffMines can deal with
// them during the release.
bool CBattleSkillReleaseData::CheckCanPlaced(int64_t summoned_actor_id) const {
  const auto [gx, gy] = g_fnWorldToGridPosition(cast_pos_x_, cast_pos_y_);
  const int r = FootprintRadius(summoned_actor_id);
  if (!g_fnExamineLogicGridMapFlag(gx, gy, r, engine::battle::kGridEdge | engine::battle::kGridUnaccessible, 0, true))
    return false;
  bool other = false;
  HostileMinesUnder(summoned_actor_id, &other);
  return !other;
}

void CBattleSkillReleaseData::SetOffMines(int64_t summoned_actor_id) const {
  // The list is complete before the first mine casts, so what a cast changes on the grid does not
  // disturb the search. A mine casts on itself, and one without an active skill in place 0 is
  // passed over.
  for (CLogicActor* mine : HostileMinesUnder(summoned_actor_id, nullptr))
    if (const auto skill = mine->GetActiveSkillId(0)) mine->ForceCastSkill(*skill, mine);
}

// ---- the kinds ----

EBattleSkillRealseState CNormalBattleSkillData::Virtual_CheckRleaseBattleSkill() {
  // The first failing test decides the state, so lack of energy is reported even when the position
  // is bad too.
  if (!CBSRD_CheckRleaseEnergy()) return EBattleSkillRealseState::LackEnergy;
  if (!CBSRD_CheckRleasePosPossible(cast_pos_x_, cast_pos_y_)) return EBattleSkillRealseState::PosInvalid;
  return EBattleSkillRealseState::Ok;
}

EBattleSkillRealseState CSignalSkillData::Virtual_CheckRleaseBattleSkill() {
  if (!CBSRD_CheckRleaseEnergy()) return EBattleSkillRealseState::LackEnergy;
  const CBattleFieldInstance* field = Field();
  // This kind needs at least one living mercenary. The test comes before the position, so without
  // one the player is told that and not that the place is wrong.
  if (!field || field->GetMercenaryAliveCount() <= 0) return EBattleSkillRealseState::SkillInvalid;
  if (!CBSRD_CheckRleasePosPossible(cast_pos_x_, cast_pos_y_)) return EBattleSkillRealseState::PosInvalid;
  return EBattleSkillRealseState::Ok;
}

void CSignalSkillData::Virtual_TipRleaseFail(EBattleSkillRealseState state) {
  // The general tip leaves SkillInvalid out, so this message is what the player sees for it.
  if (state == EBattleSkillRealseState::SkillInvalid)
    if (CBattleFieldInstance* field = Field()) field->glue().ToolTip("battle_no_mercenary");
}

EBattleSkillRealseState CPlacingSkillData::Virtual_CheckRleaseBattleSkill() {
  if (!CBSRD_CheckRleaseEnergy()) return EBattleSkillRealseState::LackEnergy;
  if (!CBSRD_CheckRleasePosPossible(cast_pos_x_, cast_pos_y_)) return EBattleSkillRealseState::PosInvalid;
  // Tested last because it needs a grid and object search, while the tests above may already have
  // settled the result.
  if (!CheckCanPlaced(summoned_actor_id)) return EBattleSkillRealseState::CannotPlaced;
  return EBattleSkillRealseState::Ok;
}

// The summoning cast goes first, then the hostile mines under the footprint are set off for kinds
// that have the flag. The footprint is that of the summoned actor, the same one the check used.
void CPlacingSkillData::Virtual_RleaseBattleSkill() {
  Cast();
  if (sets_off_mines_) SetOffMines(summoned_actor_id);
}

// Only the handle is kept and the actor is looked up at each use, so a target that vanished after
// the search gives null instead of a stale pointer.
CLogicActor* CTargetSkillData::select_actor_obj() const { return select_actor_ ? CLogicActor::GetActor(select_actor_) : nullptr; }

// Shared by the kinds that need a target. The caller names the state for a missing one, which
// decides the tip: OnlyTower for defectation, TargetInvalid for refraction and plague.
EBattleSkillRealseState CTargetSkillData::CheckTarget(EBattleSkillRealseState missing) {
  if (!CBSRD_CheckRleaseEnergy()) return EBattleSkillRealseState::LackEnergy;
  if (!CBSRD_CheckRleasePosPossible(cast_pos_x_, cast_pos_y_)) return EBattleSkillRealseState::PosInvalid;
  if (!select_actor_obj()) return missing;
  return EBattleSkillRealseState::Ok;
}

CLogicActor* CTargetSkillData::CastOnTarget(std::optional<int64_t> skill_id) {
  CLogicActor* target = select_actor_obj();
  if (!target) {
    // Tells CBSRD_ToRleaseSkill to stop before the charge and the statistics.
    acted_ = false;
    return nullptr;
  }
  Cast(skill_id, {target});
  return target;
}

std::optional<int64_t> CDefectationSkillData::ConvertedType(int64_t type_id) {
  for (const SConversion& c : kConversions)
    if (type_id >= c.from_low && type_id <= c.from_high) return c.to_low + (type_id - c.from_low);
  return std::nullopt;
}

void CDefectationSkillData::Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) {
  // Only actors whose type has a conversion are accepted, so no target here means that nothing
  // convertible was found at the spot.
  CLogicActor* actor = ChooseActor([](CLogicActor& a) { return ConvertedType(a.GetTypeId()).has_value(); });
  select_actor_ = actor ? actor->GetHandle() : std::nullopt;
}

EBattleSkillRealseState CDefectationSkillData::Virtual_CheckRleaseBattleSkill() {
  return CheckTarget(EBattleSkillRealseState::OnlyTower);
}

void CDefectationSkillData::Virtual_TipRleaseFail(EBattleSkillRealseState state) {
  if (state == EBattleSkillRealseState::OnlyTower)
    if (CBattleFieldInstance* field = Field()) field->glue().ToolTip("battle_skill_release_tower_error");
}

void CDefectationSkillData::Virtual_RleaseBattleSkill() {
  // Recorded before the cast, whose skill scripts may start the conversion at once.
  if (CLogicActor* target = select_actor_obj()) Prepare(*target, SkillId() % 100, camp_id_);
  CastOnTarget();
}

void CDefectationSkillData::InitRecord(SFieldSkillExtra& extra) {
  // The timer carrier is made with the first conversion, so that a battle without one keeps its
  // object handles.
  extra[kDefectationKey] = std::make_shared<SDefectationRecord>();
}

void CDefectationSkillData::CleanRecord(SFieldSkillExtra& extra) {
  // Safe to run without a record, since a missing key ends it at once. After the erase,
  // DefectationRecord answers null and conversions still asked for do nothing.
  auto it = extra.find(kDefectationKey);
  if (it == extra.end()) return;
  // The carrier goes with the battle field's objects.
  static_cast<SDefectationRecord*>(it->second.get())->table_defectation_target.clear();
  extra.erase(it);
}

const std::map<LogicHandle, CDefectationSkillData::SWaiting>* CDefectationSkillData::Waiting() {
  SDefectationRecord* record = DefectationRecord();
  return record ? &record->table_defectation_target : nullptr;
}

void CDefectationSkillData::Prepare(const CLogicActor& actor, int64_t level, int camp_id) {
  SDefectationRecord* record = DefectationRecord();
  if (!record || !actor.GetHandle()) return;
  // One entry per actor: a second release on the same target before its conversion replaces the
  // level and camp of the first.
  record->table_defectation_target[*actor.GetHandle()] = {level, camp_id};
}

// Second half of a conversion, for an actor that Prepare has recorded; one without an entry or
// with a type that does not convert is left alone. The new id, position and camp are worked out
// now, while the old actor still exists. The replacement itself waits in a frame timer until the
// old object is gone or no longer active.
void CDefectationSkillData::Defect(const CLogicActor& actor) {
  SDefectationRecord* record = DefectationRecord();
  if (!record || !actor.GetHandle()) return;
  const LogicHandle handle = *actor.GetHandle();
  auto it = record->table_defectation_target.find(handle);
  const auto type = ConvertedType(actor.GetTypeId());
  if (it == record->table_defectation_target.end() || !type) return;
  const int64_t new_id = CLogicActor::GetActorIdByTypeIdAndLevel(*type, it->second.level);
  const auto [x, y, z] = actor.GetPosition();
  const int camp = it->second.camp_id;
  // The carrier only serves to hold the timers. It is found again through its handle and made anew
  // if it no longer exists, so later conversions share one.
  CLogicObject* carrier = record->timer_object_handle ? CLogicObject::GetScriptObject(record->timer_object_handle) : nullptr;
  if (!carrier) {
    carrier = CLogicObject::NewPlain();
    record->timer_object_handle = carrier->GetHandle().value_or(0);
  }
  // The callback is built before CreateFrameTimer answers the timer's id, so it cannot hold the id
  // itself. Both sides share this number, which is filled in by the assignment and read when the
  // callback ends the timer.
  auto timer = std::make_shared<int>(-1);
  *timer = carrier->CreateFrameTimer(1.0 / 60, -1, record, [handle, new_id, x = x, y = y, camp, timer](const CLogicObject::TimerFiring&) {
    CLogicObject* old = CLogicObject::GetScriptObject(handle);
    // While the old object is still active the callback does nothing and waits for the next
    // firing, so the new facility is not created beside a standing old one.
    if (old && old->IsActived()) return;
    // Record and carrier are looked up afresh because the callback runs in later frames, when what
    // Defect found may have been removed.
    SDefectationRecord* rec = DefectationRecord();
    if (!rec) return;
    CLogicObject* carrier_now = CLogicObject::GetScriptObject(rec->timer_object_handle);
    // The waiting entry goes before the new facility is created, so code run by the creation no
    // longer sees this conversion as pending.
    rec->table_defectation_target.erase(handle);
    SFacilityParam p;
    p.actor_id = new_id;
    p.position = {x, y};
    p.camp_id = camp;
    g_fnCreatePveIndexedFacility(p);
    // Ends the repeating timer; without this the next firing would find the old object gone again
    // and create another facility.
    if (carrier_now) carrier_now->UnregisterFrameTimer(*timer);
  });
}

// Loads the results of the conversions ahead of time for both sides. Several ranges lead to the
// same types, and the set removes the repeats: 30 source types come down to 15 (401 to 409, 411,
// 511 to 515), so 30 loads for two camps.
void CDefectationSkillData::Preload() {
  std::set<int64_t> types;
  for (const SConversion& c : kConversions)
    for (int64_t t = c.from_low; t <= c.from_high; ++t) types.insert(*ConvertedType(t));
  for (int64_t t : types)
    for (int camp : {1, -1}) g_fnPreloadActorResource(CLogicActor::GetActorIdByTypeIdAndLevel(t, 0), camp, {});
}

void CRefractionSkillData::Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) {
  // The filter accepts any actor, so the choice rests on the world search and the skill's target
  // rule.
  CLogicActor* actor = ChooseActor([](CLogicActor&) { return true; });
  select_actor_ = actor ? actor->GetHandle() : std::nullopt;
}

EBattleSkillRealseState CRefractionSkillData::Virtual_CheckRleaseBattleSkill() {
  return CheckTarget(EBattleSkillRealseState::TargetInvalid);
}

void CRefractionSkillData::Virtual_RleaseBattleSkill() { CastOnTarget(); }

void CPlagueSkillData::Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) {
  // Besides accepting, the filter notes which variant to cast: 1 for an ally, 0 for a hostile
  // actor. Any other relation is refused.
  CLogicActor* actor = ChooseActor([this](CLogicActor& a) {
    const CampRelation relation = g_fnCampRelation(camp_id_, a.GetCampId());
    if (relation == CampRelation::Ally) {
      skill_type_ = 1;
      return true;
    }
    if (relation == CampRelation::Hostile) {
      skill_type_ = 0;
      return true;
    }
    return false;
  });
  select_actor_ = actor ? actor->GetHandle() : std::nullopt;
}

EBattleSkillRealseState CPlagueSkillData::Virtual_CheckRleaseBattleSkill() {
  return CheckTarget(EBattleSkillRealseState::TargetInvalid);
}

// The last digit of the skill id is replaced by the variant: for id 1237 and an ally it is 1230 +
// 1 = 1231. Only the cast uses this id; the charge and the statistics keep the released one.
void CPlagueSkillData::Virtual_RleaseBattleSkill() { CastOnTarget(SkillId() / 10 * 10 + skill_type_); }

EBattleSkillRealseState CAddSoldierSkillData::Virtual_CheckRleaseBattleSkill() {
  // No position is tested, so RleaseFixSkill can pass zeros.
  return CBSRD_CheckRleaseEnergy() ? EBattleSkillRealseState::Ok : EBattleSkillRealseState::LackEnergy;
}

void CAddSoldierSkillData::Virtual_StatisticsUse() {
  // Replaces the base count, so these releases enter the add-soldier counters and not the map of
  // released skills.
  if (CBattleFieldInstance* field = Field(); field && field->mgr_fieldskill)
    field->mgr_fieldskill->StatisticeAddSoldierUse(1);
}

void CRetreatBattleSkillData::Virtual_RleaseBattleSkill() {
  CBattleFieldInstance* field = Field();
  if (!field) return;
  std::vector<CLogicTeam*> teams = field->GetPlayerTeams();
  // In team order, so that a replay lists the targets alike.
  std::sort(teams.begin(), teams.end(), [](const CLogicTeam* a, const CLogicTeam* b) { return a->GetTeamId() < b->GetTeamId(); });
  std::vector<CLogicActor*> actors;
  for (CLogicTeam* team : teams)
    for (CLogicActor* actor : team->GetActorArray()) actors.push_back(actor);
  // One cast covers the actors of all the player's teams, at position 0 since they are the targets
  // themselves. With nobody left to cast on, the retreat is set on the field and its end signal
  // sent right here.
  if (!actors.empty()) {
    g_fnCastFieldSkill(SkillId(), camp_id_, 0, 0, 0, actors);
    return;
  }
  field->SetBattleRetreat();
  field->mgr_gametrigger.SendSignal(SIGNAL::RETREAT_END);
}

// ---- the manager ----

CBattleSkillReleaseMgr& CBattleSkillReleaseMgr::Get() {
  // Built on the first call and then shared by later battles, so the constructor registers its
  // hooks once per process. A second registration would run them twice for a battle.
  static CBattleSkillReleaseMgr mgr;
  return mgr;
}

CBattleSkillReleaseMgr::CBattleSkillReleaseMgr() {
  InitSkillClassTable();
  CBattleSkillDataMgr::RegisterInitialize(&CDefectationSkillData::InitRecord);
  CBattleSkillDataMgr::RegisterCleanup(&CDefectationSkillData::CleanRecord);
}

void CBattleSkillReleaseMgr::InitSkillClassTable() {
  using T = EBattleSkillScriptType;
  // Enters a factory under the number of its type, which is what the Script_Type column is
  // compared with. A new kind needs an entry here and, when its number is above 9, a wider range
  // in GetSkillClass.
  auto kind = [this](T type, Factory f) { skill_class_table_[static_cast<int>(type)] = std::move(f); };
  kind(T::Normal, [](int64_t id) { return std::make_unique<CNormalBattleSkillData>(id); });
  kind(T::Signal, [](int64_t id) { return std::make_unique<CSignalSkillData>(id); });
  kind(T::Scarecrow, [](int64_t id) { return std::make_unique<CScarecrowSkillData>(id); });
  kind(T::DashVehicle, [](int64_t id) { return std::make_unique<CDashVehicleSkillData>(id); });
  kind(T::Defectation, [](int64_t id) { return std::make_unique<CDefectationSkillData>(id); });
  kind(T::Refraction, [](int64_t id) { return std::make_unique<CRefractionSkillData>(id); });
  kind(T::Plague, [](int64_t id) { return std::make_unique<CPlagueSkillData>(id); });
  kind(T::MachineGun, [](int64_t id) { return std::make_unique<CMachineGunSkillData>(id); });
  kind(T::AddSoldier, [](int64_t id) { return std::make_unique<CAddSoldierSkillData>(id); });
  kind(T::Retreat, [](int64_t id) { return std::make_unique<CRetreatBattleSkillData>(id); });
}

EBattleSkillScriptType CBattleSkillReleaseMgr::GetSkillClass(int64_t skill_id) const {
  const WovRecordPtr row =
      wov_skill_battlefield && wov_skill_battlefield->IsDataValid(skill_id) ? wov_skill_battlefield->GetDataSafe(skill_id) : nullptr;
  const int64_t type = row ? row->GetInt("Script_Type").value_or(0) : 0;
  // A skill without a row or a type reads as 0, and a number outside 0 to 9 or without a factory
  // falls back to Normal.
  if (type < 0 || type > 9 || !skill_class_table_.count(static_cast<int>(type))) return EBattleSkillScriptType::Normal;
  return static_cast<EBattleSkillScriptType>(type);
}

std::unique_ptr<CBattleSkillReleaseData> CBattleSkillReleaseMgr::CreateSkillInstance(int64_t skill_id) const {
  // The lookup cannot fail: GetSkillClass answers either a type found in the table or Normal,
  // which the constructor enters.
  return skill_class_table_.at(static_cast<int>(GetSkillClass(skill_id)))(skill_id);
}

EBattleSkillRealseState CBattleSkillReleaseMgr::CBSRMgr_CheckReleaseSkill(int64_t skill_id, const SSkillReleaseParam& param) {
  // The object lives only for this call, so a target found by the check is not carried over; the
  // release searches for its target again.
  return CreateSkillInstance(skill_id)->CBSRD_CheckRleaseSkill(param);
}

void CBattleSkillReleaseMgr::CBSRMgr_ReleaseSkill(int64_t skill_id, const SSkillReleaseParam& param) {
  CreateSkillInstance(skill_id)->CBSRD_ToRleaseSkill(param);
}

}  // namespace game
