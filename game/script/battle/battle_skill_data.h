// Field skills and energy: the field-skill slots, the player's energy with its timed gain and kill
// reward, the energy tests and charges of a release, the add-soldier rules and the use statistics.
// Releases and release checks go to the skill release manager.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/wov_accessor.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/game_trigger_manager.h"

namespace game {

class CBattleFieldInstance;
class CBattleUnitData;
struct SFieldSkillInit;

inline constexpr int64_t g_invalid_battle_skill_id = 0;

class CBattleSkillData {
 public:
  explicit CBattleSkillData(int64_t skill_id);
  bool CheckDataValid() const { return is_valid_data_; }
  int64_t GetSkillId() const { return skill_id_; }
  int64_t GetSkillTarget() const;
  int64_t GetSkillCD() const;
  int64_t GetSkillLv() const { return skill_id_ % 1000; }
  int64_t GetSkillType() const { return skill_id_ / 1000; }
  bool CheckSkillTypeIsSame(int64_t other) const { return other / 1000 == GetSkillType(); }
  std::string GetIcon() const;
  int64_t GetConsumePoint() const;

 private:
  int64_t skill_id_;
  bool is_valid_data_;
  WovRecordPtr skill_wov_data_;
};

// Data that a skill kind keeps per battle, handed to the registered initialisers and clean-ups.
using SFieldSkillExtra = std::map<std::string, std::shared_ptr<void>>;

class CBattleSkillDataMgr {
 public:
  static void RegisterInitialize(std::function<void(SFieldSkillExtra&)> fn);
  static void RegisterCleanup(std::function<void(SFieldSkillExtra&)> fn);

  explicit CBattleSkillDataMgr(CBattleFieldInstance& field);
  ~CBattleSkillDataMgr();

  void Init();
  // Drops the gain timer's listener (the timer itself is a battle object).
  void Cleanup();
  SFieldSkillExtra& GetExtraData() { return table_extra_; }
  int64_t GetFixSkillId() const { return fix_skill_id_; }

  void SetSkillSlotlist(const std::vector<SFieldSkillInit>& list);
  void ResetSkillList() { skill_slot_list_.clear(); }
  const std::vector<std::unique_ptr<CBattleSkillData>>& GetSkillSlotList() const { return skill_slot_list_; }
  int GetSkillSlotIndexBySkillId(int64_t skill_id) const;

  void ResetEnergy(int64_t energy, std::optional<int64_t> cap, std::optional<int64_t> gain,
                   std::optional<double> interval, std::optional<double> duration);
  int64_t GetTotalEnergy() const { return total_energy_; }
  void AddEnergy(int64_t amount);
  void SubEnergy(int64_t amount) { AddEnergy(-amount); }
  void ActorDead(int64_t actor_id, int camp_id);
  int64_t CheckActorDeadAddEnergy(int64_t actor_id, int camp_id) const;
  bool CheckRleaseEnergyEnough(int64_t skill_id) const;
  bool CheckEnergyEnough(int64_t skill_id) const;
  bool CheckReleaseTowerEnergyEnough(const CBattleUnitData& unit) const;
  void OnRleaseSkillSuccess(int64_t skill_id);

  bool CheckNeedAddSoldier() const;
  int64_t GetFixSkillConsumeEnergy() const;
  bool CheckAddSoldierEnergy() const;
  bool CheckCanAddSoldier() const { return CheckNeedAddSoldier() && CheckAddSoldierEnergy(); }
  int64_t GetFixSkillAddSoldierNum() const;
  void RleaseFixSkill();

  // A missing camp is the player's.
  void ReleaseSkill(int64_t skill_id, double x, double y, double z, std::optional<int> camp_id,
                    EBattleSkillRealserType releaser);
  EBattleSkillRealseState CheckReleaseSkill(int64_t skill_id, double x, double y, double z, std::optional<int> camp_id,
                                            EBattleSkillRealserType releaser);

  void StatisticsSkillUse(const CBattleSkillData& skill);
  void StatisticeAddSoldierUse(int64_t count);
  int64_t GetTotalUseEnergy() const { return total_use_skill_energy_; }
  int64_t GetAddSoldierUseEnergy() const { return add_soldier_use_energy_; }
  int64_t GetAddSoldierTimes() const { return use_add_soldier_times_; }
  const std::map<int64_t, int64_t>& GetSkillReleaseMap() const { return map_release_skill_; }

 private:
  void OnGainTimer(const SSignal& s);
  // The add-soldier lists' slot for unit 1's soldier type, or none.
  std::optional<std::size_t> FixSkillTypeSlot() const;

  CBattleFieldInstance& field_;
  int64_t total_energy_ = 0;
  std::optional<int64_t> time_add_energy_max_, per_time_add_energy_;
  std::optional<double> add_energy_interal_, total_time_;
  int64_t time_add_energy_loop_ = 0;
  int64_t time_add_energy_paid_ = 0;
  CGameTriggerManager::Entry gain_entry_;
  std::vector<std::unique_ptr<CBattleSkillData>> skill_slot_list_;
  int64_t fix_skill_id_;
  int64_t total_use_skill_energy_ = 0;
  std::map<int64_t, int64_t> map_release_skill_;
  int64_t use_add_soldier_times_ = 0;
  int64_t add_soldier_use_energy_ = 0;
  SFieldSkillExtra table_extra_;
  bool initialized_ = false;
};

}  // namespace game
