/*
 * Turns wire records into the battle's own data and answers later questions about a unit from live
 * objects and config rows. The army parse fills in role and camp on soldier records, which the
 * unit constructor then reads. A unit holds handles rather than pointers to its teams and towers,
 * so lookups resolve them again and skip objects that are gone or dead. Attribute values are
 * merged once, at construction, from wire values, hero bonuses and scale factors. Lookups that
 * find no config row yield null, zero or an empty value instead of failing.
 */
#include "game/script/battle/battle_unit_data.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/outdoor_building_wov.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

template <class Slot>
std::string Text(const Slot& slot, const char* fallback) {
  return slot.has_value() ? std::string(slot.value()) : std::string(fallback);
}

// Reads a decimal number from an optional text slot. Parsing stops at the first non-digit, so
// "12ab" gives 12; a missing slot, text without leading digits, or a number too large for 64 bits
// gives 0.
template <class Slot>
int64_t ToInt(const Slot& slot) {
  int64_t v = 0;
  if (!slot.has_value()) return 0;
  const std::string text = slot.value();
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() ? v : 0;
}

// Callers must test the result: it is null both when the actor table is not there and when the id
// has no row in it.
WovRecordPtr ActorRow(int64_t actor_id) {
  return wov_actor && wov_actor->IsDataValid(actor_id) ? wov_actor->GetDataSafe(actor_id) : nullptr;
}

}  // namespace

// A key that occurs twice keeps its last value, since entries are assigned and not summed.
CBattleHeroAppendAttrData::CBattleHeroAppendAttrData(const CProtoHeroAttr& attr) {
  for (const auto& kv : attr.KeyValN32) map_append_attr_[kv.Key.value_or(0)] = kv.Val.value_or(0);
}

double CBattleHeroAppendAttrData::GetAppendValueByType(int index) const {
  auto it = map_append_attr_.find(index);
  return it == map_append_attr_.end() ? 0 : it->second;
}

CBattleExtraAttrScaleData::CBattleExtraAttrScaleData(const CProtoExtraAttrScale& scale) {
  // Wire factors are in ten-thousandths: 12500 becomes 1.25. An entry that has a key but no value
  // becomes factor 0, which wipes out the attribute, unlike an absent entry.
  for (const auto& kv : scale.KeyValN32) map_extra_attr_scale_[kv.Key.value_or(0)] = kv.Val.value_or(0) / 10000.0;
}

double CBattleExtraAttrScaleData::GetExtraScaleByType(int index) const {
  auto it = map_extra_attr_scale_.find(index);
  // The neutral factor is 1, not 0, because the result is multiplied into the attribute.
  return it == map_extra_attr_scale_.end() ? 1 : it->second;
}

CBattleActorAttrData::CBattleActorAttrData(const CProtoBattleAttr& a)
    : max_hp(a.MaxHp.value_or(0)),
      min_attack_range(a.MinAttackRange.value_or(0)),
      attack_range(a.AttackRange.value_or(0)),
      attack(a.Attack.value_or(0)),
      sight(a.Sight.value_or(0)),
      move_speed(a.MoveSpeed.value_or(0)),
      defense(a.Defense.value_or(0)),
      attack_frequency(a.AttackFrequency.value_or(0)),
      max_attack_frequency(a.MaxAttackFrequency.value_or(0)),
      defense_type(a.DefenseType.value_or(0)),
      hero_append_data_(a.HeroAttr),
      extra_attr_scale_(a.ExtraAttrScale) {
  for (const auto& s : a.MessageN32) skill_.push_back(s.Value.value_or(0));
  using namespace engine::battle;
  // Seeds indexes 0 to kInitialAttrCount - 1, giving 0 where the hero has no bonus. Bonuses at
  // higher indexes do not enter the array.
  for (int i = 0; i < kInitialAttrCount; ++i) battle_attr_arr_[i] = hero_append_data_.GetAppendValueByType(i);
  const std::pair<int, int64_t> wire[] = {
      {kAttrMaxHpBase, max_hp},          {kAttrAtkRangeBase, attack_range},     {kAttrAtkBase, attack},
      {kAttrScoutRange, sight},          {kAttrAtkSpdBase, attack_frequency},   {kAttrMaxAtkSpd, max_attack_frequency},
      {kAttrMoveSpeedBase, move_speed},  {kAttrDefBase, defense},               {kAttrMinAtkRange, min_attack_range},
      {kAttrDefType, defense_type}};
  // Adds to the hero bonus already in the slot, so this must follow the seeding loop, which
  // assigns.
  for (const auto& [index, value] : wire) battle_attr_arr_[index] += static_cast<double>(value);
  // Scaling comes last so that it covers bonus and wire value together: bonus 100, wire value 400
  // and factor 1.2 give 600. The public fields such as max_hp keep the unscaled wire values.
  for (auto& [index, value] : battle_attr_arr_) value *= extra_attr_scale_.GetExtraScaleByType(index);
}

// The map in the pair is a reference to this object's member, so the pair must not outlive the
// object. The count is the fixed constant, not the size of the map.
std::pair<const std::map<int, double>&, int> CBattleActorAttrData::GetAttrArray() const {
  return {battle_attr_arr_, engine::battle::kInitialAttrCount};
}

CBattleActorAppendAttrData::CBattleActorAppendAttrData(int64_t actor_id, std::optional<SHeroEffectParam> hero,
                                                       int64_t power)
    : actor_id_(actor_id), actor_power_(power) {
  if (hero) {
    actor_hero_base_data_ = std::make_unique<CHeroInfo>();
    actor_hero_base_data_->InitializeManually(hero->HeroTid, hero->HeroLevel, hero->HeroRankLv, hero->HeroRankStar);
  }
}

CBattleBuildingData::CBattleBuildingData(const SBattleBuilding& b)
    : guid(b.BuildingGuid),
      tid(b.BuildingId),
      level(b.Level),
      pos_x(b.PosX),
      pos_y(b.PosY),
      battle_attr_(b.BattleAttr) {}

CBattleUnitData::CBattleUnitData(const CProtoBattleSoldier& r) {
  actor_id_ = r.ActorId.value_or(0);
  is_valid_ = ActorRow(actor_id_) != nullptr;
  // Without an actor row the rest stays at its defaults: ids are 0 and battle_attr_ is null, which
  // the attribute getters below allow for.
  if (!is_valid_) return;
  role_id_ = r.PlayerId;
  hero_id_ = r.HeroTid.value_or(0);
  camp_id_ = r.CampId;
  unit_id_ = g_fnConbimeBattleUnitId(actor_id_, hero_id_);
  actor_num_ = r.ActorNum.value_or(0);
  // The actor id packs type and level: 12003 is type 12, level 3.
  actor_type_ = actor_id_ / 1000;
  actor_lv_ = actor_id_ % 1000;
  battle_attr_ = std::make_unique<CBattleActorAttrData>(r.BattleAttr);
  for (const auto& hp : r.MessageN32) array_initial_hp_.push_back(hp.Value.value_or(0));
}

CBattleUnitData::~CBattleUnitData() {
  // Handles whose object no longer exists resolve to null and are skipped.
  for (const auto* handles : {&array_team_handle_, &array_tower_handle_})
    for (LogicHandle h : *handles)
      if (CLogicObject* obj = CLogicObject::GetScriptObject(h)) obj->Delete();
}

std::vector<int64_t> CBattleUnitData::GetSkillList() const {
  return battle_attr_ ? battle_attr_->GetSkillList() : std::vector<int64_t>{};
}

std::map<int, double> CBattleUnitData::GetBattleAttrArray() const {
  return battle_attr_ ? battle_attr_->GetAttrArray().first : std::map<int, double>{};
}

// Returns the first team still alive. Handles of dead teams stay in the list, so HadTeam can be
// true while this returns null.
CLogicTeam* CBattleUnitData::GetTeam() const {
  for (LogicHandle h : array_team_handle_) {
    auto* team = dynamic_cast<CLogicTeam*>(CLogicObject::GetScriptObject(h));
    if (team && !team->IsDead()) return team;
  }
  return nullptr;
}

void CBattleUnitData::AddTeam(CLogicTeam& team) {
  // A unit has at most one live team at a time; a second live one would be hidden behind the first
  // in GetTeam.
  g_fnDebugAssert(GetTeam() == nullptr, "CBattleUnitData_AddTeam: the unit " + std::to_string(unit_id_) +
                                            " still has a live team");
  array_team_handle_.push_back(*team.GetHandle());
}

std::vector<CIndexedFacilityObject*> CBattleUnitData::GetTowerArray() const {
  std::vector<CIndexedFacilityObject*> out;
  for (LogicHandle h : array_tower_handle_) {
    auto* tower = dynamic_cast<CIndexedFacilityObject*>(CLogicObject::GetScriptObject(h));
    if (tower && !tower->IsDead()) out.push_back(tower);
  }
  return out;
}

void CBattleUnitData::AddTower(CIndexedFacilityObject& tower) { array_tower_handle_.push_back(*tower.GetHandle()); }

// Gives the current HP of living actors. Dead ones leave no gap, so positions here do not line up
// with the initial HP array. Teams take precedence: once the unit has had a team, its towers are
// not looked at.
std::vector<int64_t> CBattleUnitData::GetSurvivingHpArray() const {
  std::vector<int64_t> out;
  if (HadTeam()) {
    if (CLogicTeam* team = GetTeam())
      for (CLogicActor* a : team->GetOriginActorArray())
        if (a->GetHP() > 0) out.push_back(a->GetHP());
  } else if (HadTower()) {
    for (CIndexedFacilityObject* tower : GetTowerArray())
      if (CLogicActor* a = tower->GetActor(); a && a->GetHP() > 0) out.push_back(a->GetHP());
  }
  return out;
}

// Takes the max HP of the first living actor as the value for the whole unit, or 0 when none is
// left.
int64_t CBattleUnitData::GetCurrentMaxHp() const {
  if (HadTeam()) {
    if (CLogicTeam* team = GetTeam())
      for (CLogicActor* a : team->GetOriginActorArray())
        if (!a->IsDead()) return a->GetMaxHP();
  } else {
    for (CIndexedFacilityObject* tower : GetTowerArray())
      if (CLogicActor* a = tower->GetActor(); a && !a->IsDead()) return a->GetMaxHP();
  }
  return 0;
}

WovRecordPtr CBattleUnitData::GetActorWovData() const { return ActorRow(actor_id_); }

std::string CBattleUnitData::GetSoldierName() const {
  const WovRecordPtr row = wov_soldier && wov_soldier->IsDataValid(actor_id_) ? wov_soldier->GetDataSafe(actor_id_) : nullptr;
  const auto name = row ? row->GetString("Name_lang_id") : std::nullopt;
  return name ? g_fnStringFormat(std::string(*name)) : std::string();
}

int64_t CBattleUnitData::GetActorUnitCount() const {
  const WovRecordPtr row = GetActorWovData();
  return row ? row->GetInt("Unit").value_or(0) : 0;
}

// Goes through two tables: the actor row gives Art_Id, which selects the art row. A failure at
// either step gives null.
WovRecordPtr CBattleUnitData::GetActorArtWovData() const {
  const WovRecordPtr row = GetActorWovData();
  if (!row || !wov_actor_art) return nullptr;
  const auto art = row->GetInt("Art_Id");
  return art && wov_actor_art->IsDataValid(*art) ? wov_actor_art->GetDataSafe(*art) : nullptr;
}

WovRecordPtr CBattleUnitData::GetOutBuildingWOV() const { return g_fnGetOutdoorBuildingRow(actor_type_); }

double CBattleUnitData::GetRleaseCD() const {
  const WovRecordPtr row = GetOutBuildingWOV();
  // The CD column is in tenths of a second: 25 gives 2.5.
  return row ? static_cast<double>(row->GetInt("CD").value_or(0)) / 10.0 : 0.0;
}

int64_t CBattleUnitData::GetComsumeEnergy() const {
  const WovRecordPtr row = GetOutBuildingWOV();
  return row ? row->GetInt("Energy").value_or(0) : 0;
}

// Builds the id from the type and the variant, dropping the actor's level: actor 12003 with
// variant 2 gives 10012002.
std::optional<int64_t> CBattleUnitData::GetShadowId(int64_t variant) const {
  if (!ActorRow(actor_id_)) {
    Eng().console().Line("error !!! CBattleUnitData_GetShadowId fail actor_id=" + std::to_string(actor_id_));
    return std::nullopt;
  }
  return actor_type_ * 1000 + 10000000 + variant;
}

// Hero 5 with actor 12003 gives 5012003. Ids stay distinct as long as actor ids are below 1000000.
int64_t g_fnConbimeBattleUnitId(int64_t actor_id, int64_t hero_id) { return hero_id * 1000000 + actor_id; }

SParsedBattleActorData g_fnParseBattleActorData(const game::msgproto::List<CProtoBattleStartArmy>& armies,
                                                const std::string& local_role_id) {
  SParsedBattleActorData out;
  for (const CProtoBattleStartArmy& army : armies) {
    const std::string role = Text(army.RoleId, "0");
    const int camp = role == local_role_id ? 1 : -1;
    for (const CProtoBattleSoldier& s : army.BattleSoldier) {
      const int64_t num = s.ActorNum.value_or(0);
      // Skipped records add to neither list, so unit_data and unit_instance stay parallel, one
      // entry each per kept record.
      if (num <= 0) continue;
      // Role and camp are written to a copy because the input list is const; the unit constructor
      // needs both.
      CProtoBattleSoldier record = s;
      record.PlayerId = role;
      record.CampId = camp;
      out.unit_data.push_back(record);
      SUnitInstanceInit inst;
      inst.role_id = role;
      inst.actor_id = s.ActorId.value_or(0);
      inst.hero_id = s.HeroTid.value_or(0);
      for (int64_t i = 0; i < num; ++i) {
        // Produces exactly num positions. Actors beyond the end of SoldierPos all get the record's
        // own X and Y, and surplus positions are ignored.
        const bool listed = i < static_cast<int64_t>(s.SoldierPos.size());
        inst.array_position.push_back(
            listed ? SScenePosition{static_cast<double>(s.SoldierPos[i].PosX.value_or(0)),
                                    static_cast<double>(s.SoldierPos[i].PosY.value_or(0))}
                   : SScenePosition{static_cast<double>(s.X.value_or(0)), static_cast<double>(s.Y.value_or(0))});
      }
      out.unit_instance.push_back(std::move(inst));
      const WovRecordPtr row = ActorRow(s.ActorId.value_or(0));
      const int64_t unit = row ? row->GetInt("Unit").value_or(0) : 0;
      // Multiplies before the integer division to keep precision: 10 actors, power 50 and Unit 6
      // give 3000 / 120 = 25. The fraction is dropped per record, before summing. A missing actor
      // row adds 0 but still creates the role's entry.
      out.role_power[role] += num * ToInt(s.PowerValParam) * unit / 120;
    }
  }
  return out;
}

CLogicTeam* g_fnBattleGetTeam(std::optional<LogicHandle> actor) {
  CLogicActor* a = CLogicActor::GetActor(actor);
  // The cast also gives null when the actor's container is something other than a team.
  return a ? dynamic_cast<CLogicTeam*>(a->GetContainer()) : nullptr;
}

std::optional<int64_t> g_fnBattleGetTeamId(std::optional<LogicHandle> actor) {
  CLogicTeam* team = g_fnBattleGetTeam(actor);
  return team ? std::optional<int64_t>(team->GetTeamId()) : std::nullopt;
}

bool g_fnBattleCheckIsPlayer(std::optional<LogicHandle> actor) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  CLogicTeam* team = g_fnBattleGetTeam(actor);
  // The team is tested for null first, so an actor without a team does not match an absent player
  // team.
  return field && team && team == field->GetPlayerTeamByIndex(1);
}

bool g_fnBattleIsPlayerCamp(int camp) { return camp == g_fnBattlePlayerCampId(); }
bool g_fnBattleIsNeutralCamp(int camp) { return camp == 0; }
bool g_fnBattleIsFoeCamp(int camp) { return camp == -1; }

bool g_fnBattleCheckNeedStatistics(int64_t actor_id) {
  const WovRecordPtr row = ActorRow(actor_id);
  return row && row->GetInt("Annihilate").value_or(0) == 1;
}

int64_t g_fnBuffCalculator_SetAtkPercent(int64_t level) {
  static constexpr int64_t kPercent[] = {-60, -20, 20, 60, 120, 160};
  // Levels outside 1 to 6 are clamped to keep the index within the table: level 0 gives -60, level
  // 3 gives 20 and level 9 gives 160.
  return kPercent[std::clamp<int64_t>(level, 1, 6) - 1];
}

}  // namespace game
