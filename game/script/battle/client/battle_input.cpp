/*
 * Turns mouse events for the focus team into battle commands through a small state machine. A
 * press moves it from None to Judging; from there a release is a tap, a long enough drag leads to
 * Formating, and the timer's Tick leads to Holding once the press has lasted. HandleInput checks
 * the focus team before it dispatches, so a gesture never carries over to another team. Commands
 * go to the field's instruction manager, except that marks go through the battle state when there
 * is one.
 */
#include "game/script/battle/client/battle_input.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"

namespace game {

namespace {

constexpr const char* kMoveParticle = "/effect/jiantou.par";

bool IsMouse(int kind) { return kind == static_cast<int>(EInputDeviceType::MouseInput); }
bool Is(int action, EInputType type) { return action == static_cast<int>(type); }

// Squared distance, which spares the root; the thresholds compared with it are therefore squared
// screen distances too. A threshold of 100 means a move of more than 10.
double Square(double dx, double dy) { return dx * dx + dy * dy; }

// Without a battle camera the screen coordinates are passed on unchanged as world coordinates.
std::pair<double, double> ToWorld(double x, double y) {
  const CMainCamera* camera = g_fnGetBattleCamera();
  return camera ? camera->ScreenToWorldPos(x, y) : std::pair<double, double>{x, y};
}

// Null while there is no battle field instance, so callers test the result and drop the command.
CInstructionManager* Instructions() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field ? field->mgr_instruction.get() : nullptr;
}

// The battle state takes precedence and the queue is used only without one, so a mark is not
// issued twice. In the queued form, no target is written as GUID 0.
void SetMark(const CLogicTeam& team, const CLogicActor* target) {
  if (CGameStateBattle* state = g_fnGetBattleState())
    state->SetMarkTarget(team, target);
  else if (CInstructionManager* queue = Instructions())
    queue->AddInstruction(EInstructionType::ContainerMarkTarget, {team.GetTeamId(), target ? target->GetGuid() : int64_t{0}});
}

}  // namespace

std::tuple<bool, double, double> CCustomFormationGenerator::End() {
  const engine::battle::CustomFormationGenerator::EndResult r = generator_.End();
  return {r.success, r.x, r.y};
}

const std::array<int, 111>& g_developer_pve_difficulty_table() {
  static const std::array<int, 111> table = [] {
    std::array<int, 111> t{};
    t[0] = 100;
    // Each offset adds 3 percent compounded, starting from offset 1: offsets 0 and 1 both give
    // 100, 2 gives 103 and 3 gives 106 (106.09 rounded). The table is built on the first call.
    for (int d = 1; d <= 110; ++d) t[d] = static_cast<int>(std::lround(100 * std::pow(1.03, d - 1)));
    return t;
  }();
  return table;
}

CBattleInput::~CBattleInput() {
  // This object may be destroyed after the engine, and then there is no timer list left to cancel
  // in.
  if (timer_id_ && engine::Engine::Exists()) Eng().timers().Cancel(*timer_id_);
}

void CBattleInput::Init() {
  Reset();
  // A repeated Init replaces the old timer; otherwise two ticks would run and only the newer one
  // could be cancelled.
  if (timer_id_) Eng().timers().Cancel(*timer_id_);
  timer_id_ = Eng().timers().Add(1.0 / 60, -1, [this](engine::TimerId, double) { Tick(); });
}

void CBattleInput::Clean() {
  Reset();
  if (timer_id_) Eng().timers().Cancel(*timer_id_);
  timer_id_.reset();
}

void CBattleInput::Reset() {
  current_team_handle_ = 0;
  state_ = EState::None;
  screen_x_ = screen_y_ = start_time_ = 0;
  custom_formation_generator_.Cancel();
}

bool CBattleInput::HandleInput(int kind, int action, int button, double x, double y) {
  if (!IsMouse(kind)) return false;
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  auto* team = field ? dynamic_cast<CLogicTeam*>(field->GetInputFocusTeam()) : nullptr;
  const int64_t handle = team ? team->GetHandle().value_or(0) : 0;
  // A change of focus, including losing it, drops the gesture in progress. If the focus moves
  // during a drag, the later release arrives in state None and is not used.
  if (handle != current_team_handle_) {
    Reset();
    current_team_handle_ = handle;
  }
  if (!team) return false;
  // An event of another button also aborts the gesture of the first one, including a formation
  // half drawn.
  if (button != static_cast<int>(EButton::Button_0)) {
    Reset();
    return false;
  }
  switch (state_) {
    case EState::None:
      return OnNone(action, x, y);
    case EState::Judging:
      return OnJudging(*team, action, x, y);
    case EState::Formating:
      return OnFormating(*team, action, x, y);
    case EState::Holding:
      return OnHolding(*team, action);
  }
  return false;
}

bool CBattleInput::OnNone(int action, double x, double y) {
  if (!Is(action, EInputType::Down)) return false;
  // Nothing is sent yet, as the press can still become a tap, a drawing or a hold. The position
  // and time stored here are what those decisions are measured against.
  state_ = EState::Judging;
  screen_x_ = x;
  screen_y_ = y;
  start_time_ = Eng().clock().Now();
  return true;
}

bool CBattleInput::OnJudging(CLogicTeam& team, int action, double x, double y) {
  if (Is(action, EInputType::Move)) {
    const double threshold = ZBattleParameter().VANO_PARM_ID_FORMATION_THRESHOLD_SQR.value_or(0);
    // Moves below the threshold are consumed but change nothing, so a slightly shaky press still
    // counts as a tap or a hold. With the ability disabled no drag becomes a drawing, and the
    // release is a tap at the release point.
    if (g_fnAbilityEnabled(EAbility::Formating) && Square(x - screen_x_, y - screen_y_) > threshold) {
      state_ = EState::Formating;
      custom_formation_generator_.Start();
      // The press point goes in first so the line begins where the press was made, not where the
      // threshold was crossed. From here on the stored screen position is the last sampled point.
      const auto [x0, y0] = ToWorld(screen_x_, screen_y_);
      custom_formation_generator_.AppendPoint(x0, y0);
      screen_x_ = x;
      screen_y_ = y;
      const auto [x1, y1] = ToWorld(x, y);
      custom_formation_generator_.AppendPoint(x1, y1);
    }
    return true;
  }
  if (Is(action, EInputType::Up)) {
    Tap(team, x, y);
    return true;
  }
  return false;
}

bool CBattleInput::OnFormating(CLogicTeam& team, int action, double x, double y) {
  if (Is(action, EInputType::Move)) {
    const double threshold = ZBattleParameter().VANO_PARM_ID_FORMATION_SAMPLE_THRESHOLD.value_or(0);
    // Thins out the samples: a point is added only when it is far enough from the last one added,
    // not from the previous event.
    if (Square(x - screen_x_, y - screen_y_) > threshold) {
      const auto [wx, wy] = ToWorld(x, y);
      custom_formation_generator_.AppendPoint(wx, wy);
      screen_x_ = x;
      screen_y_ = y;
    }
    return true;
  }
  if (Is(action, EInputType::Up)) {
    FinishDrawing(team);
    return true;
  }
  return false;
}

bool CBattleInput::OnHolding(CLogicTeam& team, int action) {
  // Only the release ends a hold; moves are reported as unused. The false sent below cancels the
  // true that Tick sent.
  if (!Is(action, EInputType::Up)) return false;
  state_ = EState::None;
  if (CInstructionManager* queue = Instructions())
    queue->AddInstruction(EInstructionType::Holding, {team.GetTeamId(), false});
  return true;
}

void CBattleInput::Tap(CLogicTeam& team, double x, double y) {
  state_ = EState::None;
  const auto [wx, wy] = ToWorld(x, y);
  const auto [gx, gy] = g_fnWorldToGridPosition(wx, wy);
  const CLogicActor* target = nullptr;
  if (g_fnAbilityEnabled(EAbility::FocusTarget)) {
    const std::vector<CLogicActor*> hits = g_fnGetMatchActorInWorld(
        wx, wy, team.GetCampId(), static_cast<int>(engine::battle::SelectFlag::FullCheck),
        g_fnCreateActorFlag(engine::battle::kActorMarkTarget, engine::battle::kCampHostile));
    if (!hits.empty()) target = hits.front();
  }
  // Runs on a miss too, handing on a null target, so a tap on the ground replaces an earlier mark
  // before the move.
  SetMark(team, target);
  if (target) return;
  const uint32_t unaccessible = engine::battle::kGridUnaccessible;
  // The map check comes first, so the grid flags are not queried for a cell outside the map. A
  // refused tap raises the failure event and sends no move.
  if (!g_fnCheckGridInMap(gx, gy) || g_fnExamineLogicGridMapFlag(gx, gy, 5, unaccessible, unaccessible, true)) {
    Raise(EVTID::BATTLE_SOLDIER_MOVE_FAIL);
    return;
  }
  g_fnPlayOnGroundParticle(kMoveParticle, wx, wy, 0, 1, 1, 1, 0, 0, 0, 0, 1, engine::kParticleReplay);
  if (CInstructionManager* queue = Instructions())
    queue->AddInstruction(EInstructionType::MoveTeam, {team.GetTeamId(), wx, wy});
  PlayMoveSound(team.GetTeamId());
  Raise(EVTID::PLAYER_TEAM_MOVE);
}

void CBattleInput::FinishDrawing(CLogicTeam& team) {
  // End has to come before GetSerializedData, which reads the finished formation. A failed drawing
  // sends nothing and only returns the machine to None.
  const auto [success, ax, ay] = custom_formation_generator_.End();
  if (success) {
    const auto [cx, cy] = g_fnWorldToGridToWorld(ax, ay);
    SetMark(team, nullptr);
    if (CInstructionManager* queue = Instructions())
      queue->AddInstruction(EInstructionType::CustomFormation,
                            {team.GetTeamId(), custom_formation_generator_.GetSerializedData(), cx, cy});
    PlayMoveSound(team.GetTeamId());
  }
  state_ = EState::None;
  screen_x_ = screen_y_ = start_time_ = 0;
}

void CBattleInput::Tick() {
  if (!g_fnAbilityEnabled(EAbility::HoldingArmy) || state_ != EState::Judging) return;
  // The time counts from the press and small moves do not restart it: pressed at 10.0 with a
  // threshold of 0.5, the hold begins at the first tick from 10.5 on.
  if (Eng().clock().Now() - start_time_ < ZBattleParameter().HOLDING_THRESHOLD) return;
  // A tick has no event to supply the team, so it is found again by handle; it may have gone since
  // the press.
  auto* team = dynamic_cast<CLogicTeam*>(CLogicObject::GetScriptObject(current_team_handle_));
  if (!team) {
    Reset();
    return;
  }
  state_ = EState::Holding;
  if (CInstructionManager* queue = Instructions())
    queue->AddInstruction(EInstructionType::Holding, {team->GetTeamId(), true});
}

void CBattleInput::PlayMoveSound(int64_t team_id) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  auto* team = dynamic_cast<CLogicTeam*>(g_fnFindContainerById(team_id));
  // Only the focus team is heard, and a missing table, row or sound entry just means silence; the
  // command itself has already been queued.
  if (!field || !team || !g_fnIsLogicTeamInputFocus(*team) || !wov_soldier || !wov_soldier->IsDataValid(team->GetActorId()))
    return;
  const WovRecordPtr row = wov_soldier->GetDataSafe(team->GetActorId());
  if (const auto group = row ? row->GetString("Moving_Sound") : std::nullopt)
    field->glue().LogicObjectPlaySoundGroup(std::string(*group), *team);
}

}  // namespace game
