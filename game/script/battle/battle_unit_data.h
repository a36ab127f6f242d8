// One battle unit (a hero with its soldier kind, or one kind of tower, of one role) in battle
// form: its attribute record built from the wire attributes, the teams or towers made from it and
// its created and consumed counts; the parse of PvP armies into unit records, and the small camp
// helpers and buff calculator of the battle.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/road_point.h"
#include "game/script/hero/hero_info.h"

namespace game {

class CLogicTeam;
class CIndexedFacilityObject;

// Attribute index -> hero bonus.
class CBattleHeroAppendAttrData {
 public:
  explicit CBattleHeroAppendAttrData(const CProtoHeroAttr& attr);
  const std::map<int, double>& GetAppendMap() const { return map_append_attr_; }
  double GetAppendValueByType(int index) const;

 private:
  std::map<int, double> map_append_attr_;
};

// Attribute index -> factor (wire value / 10000).
class CBattleExtraAttrScaleData {
 public:
  explicit CBattleExtraAttrScaleData(const CProtoExtraAttrScale& scale);
  const std::map<int, double>& GetExtraScaleMap() const { return map_extra_attr_scale_; }
  double GetExtraScaleByType(int index) const;

 private:
  std::map<int, double> map_extra_attr_scale_;
};

// The ten wire values, the hero bonus and extra factors, the skills and the attribute array
// (hero bonus plus wire value, times the factor, per index).
class CBattleActorAttrData {
 public:
  explicit CBattleActorAttrData(const CProtoBattleAttr& attr);
  const std::vector<int64_t>& GetSkillList() const { return skill_; }
  // The array and the attribute count.
  std::pair<const std::map<int, double>&, int> GetAttrArray() const;
  const CBattleHeroAppendAttrData& hero_append_data() const { return hero_append_data_; }
  const CBattleExtraAttrScaleData& extra_attr_scale() const { return extra_attr_scale_; }

  int64_t max_hp = 0, min_attack_range = 0, attack_range = 0, attack = 0, sight = 0, move_speed = 0, defense = 0,
          attack_frequency = 0, max_attack_frequency = 0, defense_type = 0;

 private:
  CBattleHeroAppendAttrData hero_append_data_;
  CBattleExtraAttrScaleData extra_attr_scale_;
  std::vector<int64_t> skill_;
  std::map<int, double> battle_attr_arr_;
};

struct SHeroEffectParam {
  int64_t HeroTid = 0, HeroLevel = 0, HeroRankLv = 0, HeroRankStar = 0;
};

class CBattleActorAppendAttrData {
 public:
  CBattleActorAppendAttrData(int64_t actor_id, std::optional<SHeroEffectParam> hero, int64_t power);
  // A hero record filled by hand, or null without a hero parameter.
  const CHeroInfo* GetHeroInfo() const { return actor_hero_base_data_.get(); }
  int64_t GetPowerInfo() const { return actor_power_; }
  int64_t actor_id() const { return actor_id_; }

 private:
  int64_t actor_id_;
  std::unique_ptr<CHeroInfo> actor_hero_base_data_;
  int64_t actor_power_;
};

struct SBattleBuilding {
  std::string BuildingGuid;
  int64_t BuildingId = 0, Level = 0, PosX = 0, PosY = 0;
  CProtoBattleAttr BattleAttr;
};

class CBattleBuildingData {
 public:
  explicit CBattleBuildingData(const SBattleBuilding& building);
  const CBattleActorAttrData& GetBattleAttr() const { return battle_attr_; }
  const std::vector<int64_t>& GetBuildSkill() const { return battle_attr_.GetSkillList(); }
  std::pair<const std::map<int, double>&, int> GetBattleAttrArray() const { return battle_attr_.GetAttrArray(); }

  std::string guid;
  int64_t tid = 0, level = 0, pos_x = 0, pos_y = 0;
  int area = 2;

 private:
  CBattleActorAttrData battle_attr_;
};

class CBattleUnitData {
 public:
  // PlayerId and CampId of the record must be filled in.
  explicit CBattleUnitData(const CProtoBattleSoldier& record);
  // Deletes the script object of every team and tower that still has one.
  ~CBattleUnitData();
  CBattleUnitData(const CBattleUnitData&) = delete;
  CBattleUnitData& operator=(const CBattleUnitData&) = delete;

  bool IsValid() const { return is_valid_; }
  int64_t GetUnitId() const { return unit_id_; }
  const std::string& GetRoleId() const { return role_id_; }
  int GetCampId() const { return camp_id_; }
  int64_t GetActorId() const { return actor_id_; }
  int64_t GetActorType() const { return actor_type_; }
  int64_t GetActorLv() const { return actor_lv_; }
  int64_t GetActorNum() const { return actor_num_; }
  int64_t GetHeroId() const { return hero_id_; }
  const std::vector<int64_t>& GetInitialHpArray() const { return array_initial_hp_; }
  const CBattleActorAttrData* GetBattleAttr() const { return battle_attr_.get(); }
  std::vector<int64_t> GetSkillList() const;
  std::map<int, double> GetBattleAttrArray() const;

  bool HadTeam() const { return !array_team_handle_.empty(); }
  CLogicTeam* GetTeam() const;
  void AddTeam(CLogicTeam& team);
  bool HadTower() const { return !array_tower_handle_.empty(); }
  std::vector<CIndexedFacilityObject*> GetTowerArray() const;
  void AddTower(CIndexedFacilityObject& tower);

  void AccumulateCreating() { ++creating_count_; }
  void AppendConsumption(std::optional<SScenePosition> position) { array_consumption_.push_back(position); }
  const std::vector<std::optional<SScenePosition>>& GetConsumption() const { return array_consumption_; }
  int64_t GetSurvivingCount() const {
    return creating_count_ - static_cast<int64_t>(array_consumption_.size());
  }
  std::vector<int64_t> GetSurvivingHpArray() const;
  int64_t GetCurrentMaxHp() const;

  WovRecordPtr GetActorWovData() const;
  int64_t GetActorUnitCount() const;
  // The translated name of the soldier row of the actor id; "" without one.
  std::string GetSoldierName() const;
  WovRecordPtr GetActorArtWovData() const;
  // The outdoor building row of the actor's type; null without one.
  WovRecordPtr GetOutBuildingWOV() const;
  // The tower's release cooldown (seconds) and energy cost, from that row; 0 without it.
  double GetRleaseCD() const;
  int64_t GetComsumeEnergy() const;
  std::optional<int64_t> GetShadowId(int64_t variant = 0) const;

 private:
  bool is_valid_ = false;
  std::string role_id_;
  int64_t hero_id_ = 0, actor_id_ = 0, unit_id_ = 0, actor_num_ = 0, actor_type_ = 0, actor_lv_ = 0;
  int camp_id_ = 0;
  std::unique_ptr<CBattleActorAttrData> battle_attr_;
  std::vector<int64_t> array_initial_hp_;
  std::vector<std::optional<SScenePosition>> array_consumption_;
  int64_t creating_count_ = 0;
  std::vector<LogicHandle> array_team_handle_, array_tower_handle_;
};

struct SUnitInstanceInit {
  std::string role_id;
  int64_t actor_id = 0;
  int64_t hero_id = 0;
  std::vector<SScenePosition> array_position;
  std::optional<int64_t> index;
};

struct SParsedBattleActorData {
  game::msgproto::List<CProtoBattleSoldier> unit_data;
  std::vector<SUnitInstanceInit> unit_instance;
  std::map<std::string, int64_t> role_power;
};

int64_t g_fnConbimeBattleUnitId(int64_t actor_id, int64_t hero_id);
// Camp 1 for the local role's armies, -1 for the others; records without actors are skipped.
SParsedBattleActorData g_fnParseBattleActorData(const game::msgproto::List<CProtoBattleStartArmy>& armies,
                                                const std::string& local_role_id);
CLogicTeam* g_fnBattleGetTeam(std::optional<LogicHandle> actor);
std::optional<int64_t> g_fnBattleGetTeamId(std::optional<LogicHandle> actor);
bool g_fnBattleCheckIsPlayer(std::optional<LogicHandle> actor);
bool g_fnBattleIsPlayerCamp(int camp);
bool g_fnBattleIsNeutralCamp(int camp);
bool g_fnBattleIsFoeCamp(int camp);
// True when the actor's row exists and has Annihilate = 1.
bool g_fnBattleCheckNeedStatistics(int64_t actor_id);
int64_t g_fnBuffCalculator_SetAtkPercent(int64_t level);

}  // namespace game
