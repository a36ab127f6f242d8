/*
 * Builds a mission's steps from the data tables and moves each one along by the trigger signals of
 * the battle. Steps start to listen when the battle starts, or at once if it already has. Each
 * goes from Sleep to Running and ends as Completed or Failed, after which it hears no more
 * signals. A signal id of 0 means that the signal is not used.
 */
#include "game/script/battle/client/battle_mission.h"

#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {
// The signal manager belongs to the battle field, so it is null when there is no field; a step can
// still be destroyed then.
CGameTriggerManager* Signals() {
  CBattleLogicScene* field = g_fnGetBattleField();
  return field ? &field->mgr_gametrigger : nullptr;
}
}  // namespace

CBattleMissionStep::CBattleMissionStep(int64_t step_index, WovRecordPtr wov_data, SMissionStepParam param)
    : step_index_(step_index), wov_data_(std::move(wov_data)), param_(param) {}

// The registered callbacks hold this, so they must be gone before the step is.
CBattleMissionStep::~CBattleMissionStep() { UnregisterAll(); }

EBattleMissionStepType CBattleMissionStep::Type() const {
  // A missing row or an empty Type counts as type 1.
  return static_cast<EBattleMissionStepType>(wov_data_ ? wov_data_->GetInt("Type").value_or(1) : 1);
}

void CBattleMissionStep::OnBattleStarted() {
  if (param_.activate_signal == 0) {
    Activate();
    return;
  }
  // The member's address is passed as an extra key, and Activate passes the same one to remove
  // this registration.
  if (CGameTriggerManager* s = Signals())
    s->RegisterSignal(param_.activate_signal, this, &param_.activate_signal, [this](const SSignal&) { Activate(); });
}

void CBattleMissionStep::Activate() {
  // A second activation is ignored; it would register the handlers below twice.
  if (state_ != EBattleMissionStepState::Sleep) return;
  CGameTriggerManager* s = Signals();
  if (!s) return;
  if (param_.activate_signal != 0) s->UnregisterSignal(param_.activate_signal, this, &param_.activate_signal);
  // Set before the handlers are registered, because they assert that the step is running.
  state_ = EBattleMissionStepState::Running;
  const auto on = [&](int64_t id, auto fn) {
    // The callback copies fn, since it is called long after this helper has gone out of scope.
    if (id != 0) s->RegisterSignal(id, this, nullptr, [this, fn](const SSignal&) {
        g_fnDebugAssert(state_ == EBattleMissionStepState::Running, "CBattleMissionStep: a signal of a step not running");
        fn();
      });
  };
  on(param_.complete_signal, [this] { Finish(EBattleMissionStepState::Completed); });
  on(param_.fail_signal, [this] { Finish(EBattleMissionStepState::Failed); });
  on(param_.reset_signal, [this] { current_count_ = 0; });
  // Counting stops at the target: with a target of 3, four signals give 1, 2, 3, 3. Reaching it
  // does not complete the step; only the complete signal does.
  on(param_.add_signal, [this] { current_count_ = std::min(current_count_ + 1, param_.target_count); });
  on(param_.sub_signal, [this] { current_count_ = std::max<int64_t>(current_count_ - 1, 0); });
}

void CBattleMissionStep::Finish(EBattleMissionStepState state) {
  state_ = state;
  UnregisterAll();
}

void CBattleMissionStep::UnregisterAll() {
  CGameTriggerManager* s = Signals();
  if (!s) return;
  for (int64_t id : {param_.activate_signal, param_.complete_signal, param_.fail_signal, param_.reset_signal,
                     param_.add_signal, param_.sub_signal})
    if (id != 0) s->UnregisterSignal(id, this);
}

std::string CBattleMissionStep::GetDesc() const {
  std::string desc = wov_data_ ? g_fnStringFormat(std::string(wov_data_->GetString("Desc_String").value_or(""))) : "";
  if (wov_data_ && wov_data_->GetInt("Optional").value_or(0) != 0) desc += g_fnStringFormat("optional mission");
  return desc;
}

std::string CBattleMissionStep::GetProgressDesc() const {
  switch (Type()) {
    case EBattleMissionStepType::Time:
      // Shows what is left, not what has passed: a target of 90 with a count of 30 is formatted as
      // 60.
      return g_convert_time_to_str(static_cast<double>(param_.target_count - current_count_));
    case EBattleMissionStepType::Count:
      return std::to_string(current_count_) + g_fnStringFormat("lang_common_slash") + std::to_string(param_.target_count);
    case EBattleMissionStepType::Bool:
      break;
  }
  return "";
}

CBattleMission::CBattleMission(const SMissionBoardParam& param) : mission_id_(param.mission_id) {
  const WovRecordPtr row =
      wov_battle_mission && wov_battle_mission->IsDataValid(mission_id_) ? wov_battle_mission->GetDataSafe(mission_id_) : nullptr;
  // An unknown mission stays empty: it has no steps and adds no start action.
  if (!row) return;
  if (const auto recon = row->GetString("Step_Recon"))
    for (const auto& v : g_fnSplitStringToIntArray(*recon, ","))
      if (v) array_prepare_index_.push_back(*v);
  for (int i = 0; i < 5; ++i) {
    const int64_t step = row->GetInt("Step_" + std::to_string(i + 1)).value_or(0);
    if (step <= 0) continue;
    const WovRecordPtr step_row = wov_battle_mission_step && wov_battle_mission_step->IsDataValid(step)
                                      ? wov_battle_mission_step->GetDataSafe(step)
                                      : nullptr;
    // The parameters are matched by column, not by position in the array: if Step_2 is empty,
    // Step_3 still takes step_param[2]. A step without parameters gets the defaults.
    array_mission_step_.push_back(
        std::make_unique<CBattleMissionStep>(step, step_row, param.step_param[i].value_or(SMissionStepParam{})));
  }
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const auto start = [this] {
    for (const auto& s : array_mission_step_) s->OnBattleStarted();
  };
  if (field && field->IsBattleStarted()) {
    start();
  } else if (field) {
    // The field may run this action after the mission is destroyed. The weak pointer to alive_ has
    // then expired, and start, which holds this, is not called.
    field->AddStartAction([alive = std::weak_ptr<const int>(alive_), start] {
      if (!alive.expired()) start();
    });
  }
}

CBattleMissionStep* CBattleMission::GetStep(int64_t step_index) const {
  // Searches by the step's table id, not its position; the mission keeps ownership of the result.
  for (const auto& s : array_mission_step_)
    if (s->GetIndex() == step_index) return s.get();
  return nullptr;
}

}  // namespace game
