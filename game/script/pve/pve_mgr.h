// The campaign: difficulties, stages and missions built from the campaign tables, which of them
// are unlocked (from the latest passed mission the server keeps), today's plays per mission, the
// entry check before a play or a sweep, and the mission-information and sweep requests.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_EMissionErr(X) \
  X(NoErr, 0)               \
  X(DataError, 1)           \
  X(MissionNotUnlock, 3)    \
  X(LeftTimesNotEnough, 4)  \
  X(LackTiLi, 5)            \
  X(VipLvErr, 6)            \
  X(HeroNumError, 100)      \
  X(HeroError, 101)         \
  X(HeroBusy, 102)          \
  X(InBattle, 103)          \
  X(NoBattle, 200)
GAME_DECLARE_ENUM(EMissionErr, ENUM_EMissionErr)

// True for 0; any other code shows the tooltip "EMissionErr.<name>" and gives false.
bool g_fnCheckPveMsg(int64_t code);

class CBonus;
class CBonusReward;
class CPveStage;
class CPveMgr;

class CPveMission {
 public:
  CPveMission(WovRecordPtr row, WovRecordPtr battle_row, std::optional<int32_t> last_id, std::optional<int32_t> next_id);

  int32_t GetId() const { return id_; }
  int32_t GetIdWithoutDifficulty() const { return id_ % 1000; }
  int32_t GetDifficulty() const { return id_ / 1000 + 1; }
  int64_t GetDifficultyVal() const;
  // The stage number within the difficulty.
  int32_t GetStageId() const;
  // The stage id with its difficulty (stage number + (difficulty - 1) x 10).
  int32_t GetDifficultyStageId() const { return GetStageId() + (GetDifficulty() - 1) * 10; }
  CPveStage* GetStage() const;
  int32_t GetNum() const;
  std::string GetTitle() const;
  std::string GetName() const;
  std::string GetIcon() const;
  std::pair<int64_t, int64_t> GetCoordinate() const;
  int64_t GetTili() const;
  // The reward row: Bonus_ID once passed, First_Bonus_ID before.
  CBonus* GetBonus() const;
  bool IsPassed() const;
  bool IsUnlocked() const { return unlocked_; }
  void Unlock() { unlocked_ = true; }
  CPveMission* GetLastMission() const;
  CPveMission* GetNextMission() const;
  std::optional<int32_t> last_mission_id() const { return last_id_; }
  std::optional<int32_t> next_mission_id() const { return next_id_; }
  int64_t GetMaxPassTimes() const;
  int64_t GetLeftPassTimes() const { return GetMaxPassTimes() - pass_times_; }
  int64_t pass_times() const { return pass_times_; }
  void SetPassTimes(int64_t n) { pass_times_ = n; }
  void AddPassTimes(int64_t n) { pass_times_ += n; }
  // Whether the mission may be played that many times now; else shows why (a dialog or a tooltip).
  bool CheckCanEnter(int64_t times = 1) const;
  // The last sweep reply's rewards: one list per sweep.
  int GetLastSweepBonusTimes() const { return static_cast<int>(sweep_bonus_ ? sweep_bonus_->size() : 0); }
  std::optional<CBonusReward> GetLastSweepBonus(int i = 1) const;
  void SetSweepBonus(std::vector<msgproto::List<CProtoBonusItem>> bonus) { sweep_bonus_ = std::move(bonus); }
  bool HasBattle() const { return battle_row_ != nullptr; }
  std::string GetSceneFile() const;
  std::string GetLogicFile() const;
  std::string GetForbiddenFile() const { return GetSceneFile(); }
  bool IsForbiddenShow() const { return true; }
  double GetTime() const;
  int64_t GetEnergyInit() const;
  int64_t GetBattleId() const;
  std::shared_ptr<SBattleInitData> GetBattlePreviewData() const;

 private:
  WovRecordPtr row_, battle_row_;
  int32_t id_ = 0;
  std::optional<int32_t> last_id_, next_id_;
  bool unlocked_ = false;
  int64_t pass_times_ = 0;
  std::optional<std::vector<msgproto::List<CProtoBonusItem>>> sweep_bonus_;
};

class CPveStage {
 public:
  CPveStage(int32_t id, WovRecordPtr row) : id_(id), row_(std::move(row)) {}
  int32_t GetId() const { return id_; }
  int64_t GetDifficulty() const;
  int64_t GetStageOrder() const { return id_ - (GetDifficulty() - 1) * 10; }
  std::string GetName() const;
  CPveMission* GetMissionAt(int32_t n) const;
  const std::map<int32_t, CPveMission*>& missions() const { return array_mission_; }
  bool IsUnlocked() const { return unlocked_; }
  void SetMission(CPveMission* mission);
  void Unlock() { unlocked_ = true; }

 private:
  int32_t id_;
  WovRecordPtr row_;
  std::map<int32_t, CPveMission*> array_mission_;
  bool unlocked_ = false;
};

class CPveDifficulty {
 public:
  explicit CPveDifficulty(int32_t diff) : diff_(diff) {}
  int32_t GetDifficulty() const { return diff_; }
  std::string GetName() const;
  const std::map<int32_t, std::unique_ptr<CPveStage>>& GetStage() const { return table_stage_; }
  CPveStage* GetStageAt(int32_t number) const;
  void SetStage(int32_t number, std::unique_ptr<CPveStage> stage) { table_stage_[number] = std::move(stage); }
  bool IsUnlocked() const { return unlocked_; }
  void Unlock() { unlocked_ = true; }

 private:
  int32_t diff_;
  std::map<int32_t, std::unique_ptr<CPveStage>> table_stage_;
  bool unlocked_ = false;
};

class CPveMgr {
 public:
  CPveMgr();

  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  CPveMission* GetMission(int64_t id) const;
  // By stage id with difficulty.
  CPveStage* GetStage(int64_t stage_id) const;
  const std::map<int32_t, std::unique_ptr<CPveDifficulty>>& GetMapDifficulty() const { return map_difficult_; }
  bool GetDifficultyUnlocked(int32_t difficulty) const;
  std::vector<CPveStage*> GetUnlockedStage(int32_t difficulty) const;
  std::vector<CPveStage*> GetLockedStage(int32_t difficulty) const;
  int32_t GetLatestPassedMissionId() const { return latest_passed_mission_id_; }
  int32_t GetLatestUnlockedMissionId() const { return latest_unlocked_mission_id_; }
  int32_t GetNewestMissionId() const { return newest_mission_id_; }
  CPveDifficulty* GetNewestDifficulty() const;
  CPveStage* GetNewestStage() const;
  int64_t GetSweepTimeRecoverLeft() const;
  void MissionPassed(int32_t mission_id);
  void SendRequestMissionDetail(const CPveMission& mission);
  void SendSweepMission(const CPveMission& mission, int32_t times = 1);

 private:
  void Build();
  void ApplyLatestPassed(int32_t passed);
  void OnMissionInfo(const CProtoS2CPveGetMissionInfoResp* reply, int);
  void OnSweep(const CProtoS2CPveSweepResp* reply, int);
  CPveMission* NewestOrPassed() const;

  std::map<int64_t, std::unique_ptr<CPveMission>> table_mission_;
  std::map<int32_t, std::unique_ptr<CPveDifficulty>> map_difficult_;
  int32_t latest_passed_mission_id_ = -1;
  int32_t latest_unlocked_mission_id_ = -1;
  int32_t newest_mission_id_ = -1;
};

// Seconds until the daily play counts restart, 86400 down to 1.
int64_t g_fnPveSweepTimeRecoverLeft(int64_t day_pass_time, int64_t now);

namespace pve_mgr {
// The module's load: puts the campaign manager on the game client.
void Init();
}  // namespace pve_mgr

}  // namespace game
