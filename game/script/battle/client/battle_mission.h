// A level's mission board: up to five objectives, each driven only by battle signals (activate,
// complete, fail, reset, add, sub) and shown by the battle screens; it decides nothing about
// victory.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/wov_accessor.h"

namespace game {

enum class EBattleMissionStepType : int { Bool = 1, Count = 2, Time = 3 };
enum class EBattleMissionStepState : int { Sleep = 1, Running = 2, Completed = 3, Failed = 4 };

struct SMissionStepParam {
  int64_t activate_signal = 0, complete_signal = 0, fail_signal = 0;
  int64_t reset_signal = 0, add_signal = 0, sub_signal = 0;
  int64_t target_count = 0;
};

struct SMissionBoardParam {
  int64_t mission_id = 0;
  std::array<std::optional<SMissionStepParam>, 5> step_param;  // step_param_1 .. _5
};

class CBattleMissionStep {
 public:
  CBattleMissionStep(int64_t step_index, WovRecordPtr wov_data, SMissionStepParam param);
  ~CBattleMissionStep();
  CBattleMissionStep(const CBattleMissionStep&) = delete;
  CBattleMissionStep& operator=(const CBattleMissionStep&) = delete;

  int64_t GetIndex() const { return step_index_; }
  EBattleMissionStepState GetState() const { return state_; }
  int64_t current_count() const { return current_count_; }
  void OnBattleStarted();
  std::string GetDesc() const;
  std::string GetProgressDesc() const;

 private:
  void Activate();
  void Finish(EBattleMissionStepState state);
  void UnregisterAll();
  EBattleMissionStepType Type() const;

  int64_t step_index_;
  WovRecordPtr wov_data_;
  SMissionStepParam param_;
  EBattleMissionStepState state_ = EBattleMissionStepState::Sleep;
  int64_t current_count_ = 0;
};

class CBattleMission {
 public:
  // The steps of the mission row's Step_1 .. Step_5 (0 or less: none); they start with the
  // battle, or at once when it runs already.
  explicit CBattleMission(const SMissionBoardParam& param);

  const std::vector<std::unique_ptr<CBattleMissionStep>>& GetStepArray() const { return array_mission_step_; }
  const std::vector<int64_t>& GetPrepareStepIndexArray() const { return array_prepare_index_; }
  CBattleMissionStep* GetStep(int64_t step_index) const;
  int64_t mission_id() const { return mission_id_; }

 private:
  int64_t mission_id_;
  std::vector<int64_t> array_prepare_index_;
  std::vector<std::unique_ptr<CBattleMissionStep>> array_mission_step_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace game
