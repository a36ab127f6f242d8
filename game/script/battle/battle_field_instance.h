// The owner of one battle on the battle logic: built from an init-data table, it loads the scene,
// the units and the field skills step by step, creates teams, team actors and towers from unit
// data, answers the queries about players, units and teams, dispatches the scene's messages and
// frame timers, keeps the clocks and statistics, builds the end conditions and settles the battle.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/game_timer.h"
#include "game/script/battle/game_trigger.h"
#include "game/script/battle/logic_message_bus.h"
#include "game/script/battle/logic_team.h"

namespace game {

class CBattleSkillDataMgr;
class CInstructionManager;
struct SInstructionRecord;
class CLogicTeam;
class CIndexedFacilityObject;
struct SScriptSkillData;

struct SFieldSkillInit {
  int64_t SkillId = 0;
  int64_t SlotId = 0;
};

struct SBattleInitData {
  std::optional<EBattleType> type;
  std::string player_id;
  std::optional<std::string> scene_file;
  std::optional<std::string> logic_file;
  std::optional<std::string> forbidden_file;
  bool forbidden_show = false;
  std::optional<int64_t> battle_random_seed;
  std::optional<uint64_t> battle_syn_id;
  std::optional<game::msgproto::List<CProtoBattleSoldier>> unit_data_init;
  std::optional<std::vector<SUnitInstanceInit>> unit_instance_init;
  std::vector<SFieldSkillInit> field_skill_init;
  std::optional<int64_t> energy_init;
  std::optional<int64_t> time_add_energy_max;
  std::optional<int64_t> per_time_add_energy;
  std::optional<double> add_energy_interal;
  std::optional<double> time_init;
  std::optional<double> time_send_army_init;
  bool can_timeout_end = false;
  bool can_alldead_end = false;
  bool can_campdead_end = false;
  std::optional<SSettleParam> manual_settle_param;
  std::map<std::string, int64_t> role_power;
  // A campaign battle's row and difficulty offset, kept so that its record finds its enemy slots.
  std::optional<int64_t> battle_wov_id;
  std::optional<int64_t> difficulty;
  // Written while loading: the camera's start position and the zoom it eases to at the start.
  std::optional<std::pair<double, double>> camera_pos;
  std::optional<double> camera_zoom;
};

struct SUnitDamage {
  int64_t damage = 0;
  int64_t damage_take = 0;
};

class CBattleFieldInstance : public CBattleLogicScene {
 public:
  using ResultCallback = std::function<void(bool win)>;
  using MessageFn = std::function<void(const engine::battle::Message&)>;
  using TimerFn = std::function<void(const engine::battle::TimerFiring&)>;

  CBattleFieldInstance(std::unique_ptr<CBattleGlue> glue, std::shared_ptr<SBattleInitData> init_data,
                       ResultCallback result_callback, const std::vector<SInstructionRecord>* record = nullptr);
  ~CBattleFieldInstance() override;

  void SetInitData(std::shared_ptr<SBattleInitData> init_data, ResultCallback result_callback);
  CBattleGlue& glue() const { return *glue_; }
  SBattleInitData& init_battle_data() const { return *init_battle_data_; }

  // Loading steps, in this order.
  void LoadSceneFile();
  void InitBattleLog();
  void InitStatistics();
  void LoadLogicFile();
  void LoadForbiddenFile();
  void LoadUnitData();
  void LoadUnitInstance();
  void LoadFieldSkillData();
  void StartBattle();

  // Units, teams and towers.
  void CreateUnitInstance(const std::string& role, int64_t actor_id, int64_t hero_id,
                          const std::vector<SScenePosition>& positions, std::optional<int64_t> index);
  // state_class: the AI state of the team's machine, none for a team without one.
  CLogicTeam* CreateTeam(const std::string& role, int64_t unit_id, bool landing,
                         const SFormationInfo* formation, double x, double y, const char* state_class,
                         std::optional<int64_t> ai_param);
  CLogicActor* CreateTeamActor(CLogicTeam& team, double x, double y, bool origin, int64_t hit_points);
  CIndexedFacilityObject* CreateTower(const std::string& role, int64_t unit_id, double x, double y,
                                      std::optional<int64_t> index);

  // Queries.
  std::string GetPlayerId() const;
  const std::vector<std::string>& GetRoles() const { return array_role_id_; }
  std::optional<EBattleType> GetBattleType() const { return init_battle_data_->type; }
  bool IsBattleStarted() const { return in_battle; }
  bool CanSendArmy() const;
  std::optional<int64_t> GetUnitIdByIndex(const std::string& role, int n) const;
  std::optional<int> GetUnitIndexByUnitId(const std::string& role, int64_t unit_id) const;
  CBattleUnitData* GetUnitDataByUnitId(const std::string& role, std::optional<int64_t> unit_id) const;
  CBattleUnitData* GetUnitDataByIndex(const std::string& role, int n) const;
  CBattleUnitData* GetPlayerUnitDataByIndex(int n) const { return GetUnitDataByIndex(GetPlayerId(), n); }
  CBattleUnitData* GetUnitDataByContainerId(int64_t container_id) const;
  std::vector<CBattleUnitData*> GetUnitDataArray(const std::string& role) const;
  std::vector<CBattleUnitData*> GetPlayerUnitDataArray() const { return GetUnitDataArray(GetPlayerId()); }
  using RoleUnitData = std::map<std::string, std::map<int64_t, std::unique_ptr<CBattleUnitData>>>;
  // Every role's unit data by unit id.
  const RoleUnitData& GetAllUnitData() const { return tbl_role_unit_data_; }
  // Every role's unit data in load order.
  std::map<std::string, std::vector<CBattleUnitData*>> GetAllUnitDataArray() const;
  int64_t GetUnitInitCountByUnitId(const std::string& role, int64_t unit_id) const;
  int64_t GetUnitInitCountByIndex(const std::string& role, int n) const;
  int64_t GetPlayerUnitInitCountByIndex(int n) const { return GetUnitInitCountByIndex(GetPlayerId(), n); }
  int64_t GetUnitAliveCountByUnitId(const std::string& role, int64_t unit_id) const;
  int64_t GetUnitAliveCountByIndex(const std::string& role, int n) const;
  int64_t GetPlayerUnitAliveCountByIndex(int n) const { return GetUnitAliveCountByIndex(GetPlayerId(), n); }
  CLogicTeam* GetTeamByUnitId(const std::string& role, int64_t unit_id) const;
  CLogicTeam* GetTeamByIndex(const std::string& role, int n) const;
  CLogicTeam* GetPlayerTeamByUnitId(int64_t unit_id) const { return GetTeamByUnitId(GetPlayerId(), unit_id); }
  CLogicTeam* GetPlayerTeamByIndex(int n) const { return GetTeamByIndex(GetPlayerId(), n); }
  std::vector<CLogicTeam*> GetPlayerTeams() const;
  bool PlayerHadTeam() const;
  // Mercenaries: the actors of the teams that secondary actors were sent into.
  void AddMercenaryTeam(const CLogicTeam& team);
  int64_t GetMercenaryAliveCount() const;
  // The script skills' per-battle data, empty until g_fnInitializeScriptSkillData fills it.
  SScriptSkillData& GetScriptSkillData() { return *script_skill_data_; }
  void ResetScriptSkillData();

  // Indexed objects and start actions.
  CLogicObject* GetObjectByIndex(int64_t index) const { return GetIndexedObject(index); }
  void AddStartAction(std::function<void()> action) { tbl_start_action_.push_back(std::move(action)); }

  void RandomSeed(std::optional<int64_t> seed);
  int64_t RandomInt(int64_t low, int64_t high);
  double RandomFloat(double low, double high);

  // Messages and frame timers of the scene.
  int64_t RegisterMessage(int msg_id, const void* owner, MessageFn fn);
  void UnregisterMessage(int64_t item_id);
  int CreateFrameTimer(double interval, int64_t loops, const void* owner, TimerFn fn, bool flag1 = false,
                       bool flag2 = false);
  void DestroyFrameTimer(int timer_id);

  // Clocks, statistics and settlement.
  int64_t GetBattleRunningTime() const { return battle_running_time_; }
  int64_t GetCampAlive(int camp) const;
  std::map<std::string, std::map<int64_t, SUnitDamage>> GetDamageStatistics();
  void StatisticsTowerRelease(const CBattleUnitData* unit);
  const std::map<int64_t, int64_t>& GetTowerReleaseMap() const { return map_release_tower_; }
  const std::map<int64_t, std::vector<std::optional<SScenePosition>>>& GetRobotActorConsumption() const {
    return table_robot_actor_consumption_;
  }
  void SetBattleResult(bool win);
  std::optional<bool> GetBattleResult() const { return battle_result_win_; }
  std::optional<int64_t> GetBattleResultRandomSeed() const { return battle_result_random_seed_; }
  bool IsBattleRetread() const { return battle_result_retreat_; }
  void SetBattleRetreat() { battle_result_retreat_ = true; }
  void Retreat();
  void SetInputFocusTeam(const CLogicTeam* team);
  CLogicObject* GetInputFocusTeam() const;
  // Holds what a settle device needs beyond its two triggers, for the battle's length.
  void KeepSettleDevice(std::shared_ptr<void> device) { settle_devices_.push_back(std::move(device)); }
  // Holds a scene object that is no logic object (a triggered field skill), for the battle's length.
  void KeepSceneObject(std::shared_ptr<void> object) { settle_devices_.push_back(std::move(object)); }
  CGameTimer* prepare_timer() const { return prepare_timer_; }
  CGameTimer* battle_timer() const { return battle_timer_; }

#ifndef NDEBUG
  // Debug builds only: writes "init_battle_data = " and the init data to battle_init_data.data in
  // the fixed folder battle_diagnostics of the working directory, through a temporary file and a
  // rename, never through a link; false with a console line when it cannot.
  bool SaveInitData() const;
#endif

  CGameTimerManager mgr_gametimer;
  std::unique_ptr<CBattleSkillDataMgr> mgr_fieldskill;
  std::unique_ptr<CInstructionManager> mgr_instruction;

 private:
  void CleanupBattle();
  void CleanupUnitData();
  void OnSceneMessage(const engine::battle::Message& m);
  void OnSceneTimer(const engine::battle::TimerFiring& f);
  void OnStatistics(const engine::battle::Message& m);
  CBattleUnitData* CountedUnit(const engine::battle::Message& m) const;
  void ChangeCampAlive(int camp, int64_t actor_id, int change);
  void InitLevelSignalObject();
  void LoadTimingFunc();
  void RegisterPlayerActorMessages(CLogicActor& actor);
  void CreateTeamInstance(const std::string& role, int64_t unit_id, const std::vector<SScenePosition>& positions);
  void SendEvent(int event_id, engine::EventArgs args = {});

  std::unique_ptr<CBattleGlue> glue_;
  std::shared_ptr<SBattleInitData> init_battle_data_;
  ResultCallback battle_result_callback_;
  std::optional<std::string> scene_file_loaded_, logic_file_loaded_, forbidden_file_loaded_;
  std::vector<std::function<void()>> tbl_start_action_;
  RoleUnitData tbl_role_unit_data_;
  std::vector<std::string> array_role_id_;
  std::map<std::string, std::vector<int64_t>> tbl_array_role_unit_id_;
  std::map<int64_t, CBattleUnitData*> table_container_unit_data_;
  std::map<int, int64_t> tbl_unit_camp_alive_;
  std::map<int64_t, std::vector<std::optional<SScenePosition>>> table_robot_actor_consumption_;
  std::map<int64_t, int64_t> map_release_tower_;
  std::map<int64_t, int64_t> damage_dealt_;  // container id -> hit points its actors dealt, over the battle
  std::map<int64_t, int64_t> damage_taken_;  // container id -> hit points taken, over the battle
  std::optional<bool> battle_result_win_;
  bool battle_result_retreat_ = false;
  std::optional<int64_t> battle_result_random_seed_;
  int64_t battle_running_time_ = 0;
  CLogicMessageBus scene_messages_;
  std::map<int, TimerFn> table_frame_timer_;
  LogicHandle input_focus_team_handle_ = 0;
  CGameTimer* prepare_timer_ = nullptr;
  CGameTimer* battle_timer_ = nullptr;
  std::vector<std::shared_ptr<void>> settle_devices_;
  std::set<LogicHandle> mercenary_teams_;
  std::unique_ptr<SScriptSkillData> script_skill_data_;
};

// The running battle field as a battle field instance, or null.
CBattleFieldInstance* g_fnGetBattleFieldInstance();

}  // namespace game
