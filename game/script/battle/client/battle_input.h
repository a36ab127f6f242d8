// The campaign battle's touch input: a tap marks an enemy or moves the focus team, a drag draws a
// custom formation, a press held still holds the team. Every command is a player instruction.
// Also the handle on the custom formation generator and the difficulty table of the balancing log.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/battle/custom_formation_generator.h"
#include "engine/core/timers.h"

namespace game {

class CLogicTeam;

class CCustomFormationGenerator {
 public:
  void Start() { generator_.Start(); }
  bool AppendPoint(double x, double y) { return generator_.AppendPoint(x, y); }
  // Success and the anchor's world point.
  std::tuple<bool, double, double> End();
  void Cancel() { generator_.Cancel(); }
  const std::optional<engine::battle::FormationParam>& GetData() const { return generator_.GetData(); }
  // The last formation in its byte form, "" without one; the CustomFormation instruction keeps
  // it as text.
  std::string GetSerializedData() const { return generator_.GetSerializedData(); }

 private:
  engine::battle::CustomFormationGenerator generator_;
};

// Strength factor in percent by the mission's difficulty offset 0 to 110.
const std::array<int, 111>& g_developer_pve_difficulty_table();

class CBattleInput {
 public:
  enum class EState : int { None = 1, Judging = 2, Formating = 3, Holding = 4 };

  CBattleInput() = default;
  ~CBattleInput();
  CBattleInput(const CBattleInput&) = delete;
  CBattleInput& operator=(const CBattleInput&) = delete;

  // Resets and starts the 1/60-second tick.
  void Init();
  // True when the event was used.
  bool HandleInput(int kind, int action, int button, double x, double y);
  // Resets and stops the tick.
  void Clean();
  // The hold check the tick runs.
  void Tick();

  EState state() const { return state_; }
  bool initialised() const { return timer_id_.has_value(); }

 private:
  void Reset();
  bool OnNone(int action, double x, double y);
  bool OnJudging(CLogicTeam& team, int action, double x, double y);
  bool OnFormating(CLogicTeam& team, int action, double x, double y);
  bool OnHolding(CLogicTeam& team, int action);
  void Tap(CLogicTeam& team, double x, double y);
  void FinishDrawing(CLogicTeam& team);
  void PlayMoveSound(int64_t team_id);

  CCustomFormationGenerator custom_formation_generator_;
  EState state_ = EState::None;
  int64_t current_team_handle_ = 0;
  double screen_x_ = 0, screen_y_ = 0, start_time_ = 0;
  std::optional<engine::TimerId> timer_id_;
};

}  // namespace game
