/*
 * Runs the two-press exit button as a small state machine and gives battle screens one optional
 * frame timer. Presses move the button from None to Confirming to Confirmed, and Update both
 * expires the confirm window and writes the matching text. On the screen side, StartFrames creates
 * the timer and VirtualTimer turns its ticks into Frame calls for the subclass.
 */
#include "game/script/battle/client/battle_overlay_ui.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/string_format.h"

namespace game {

CBattleExitPrefab::CBattleExitPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout,
                                     Texts texts, std::function<void()> leave)
    : CPrefabGui(type_name), texts_(texts), leave_(std::move(leave)) {
  Load(scene, layout);
  SetButton(btn_exit, [this](const engine::ControlInput&) { OnPress(); }, EBtnSoundType::Normal);
  Visible(false);
}

void CBattleExitPrefab::Reset() {
  exit_state = EExitState::None;
  exit_cancel_time = 0;
  Update();
}

void CBattleExitPrefab::OnPress() {
  if (exit_state == EExitState::None) {
    exit_state = EExitState::Confirming;
    exit_cancel_time = Eng().clock().Now() + kConfirmWindow;
  } else if (exit_state == EExitState::Confirming) {
    // With the state at Confirmed no branch above matches, so leave_ cannot run again until Reset.
    exit_state = EExitState::Confirmed;
    leave_();
  }
  Update();
}

void CBattleExitPrefab::Update() {
  const double now = Eng().clock().Now();
  if (exit_state == EExitState::Confirming && now >= exit_cancel_time) {
    exit_state = EExitState::None;
    exit_cancel_time = 0;
  }
  btn_exit->enabled = exit_state != EExitState::Confirmed;
  switch (exit_state) {
    case EExitState::None:
      btn_exit->text = g_fnStringFormat(texts_.idle);
      break;
    case EExitState::Confirming:
      // Rounded up, so with the window ending at 105 the text shows 5 at 100 and 1 at 104.2. It
      // does not reach 0, because the check above has already returned to None by then.
      btn_exit->text = g_fnStringFormat(texts_.confirming, static_cast<int64_t>(std::ceil(exit_cancel_time - now)));
      break;
    case EExitState::Confirmed:
      btn_exit->text = g_fnStringFormat(texts_.confirmed);
      break;
  }
}

CBattleOverlayUI::CBattleOverlayUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  CloseOnStateLeave(static_cast<int>(EGameState::Battle));
}

void CBattleOverlayUI::StartFrames(double interval, bool rate) {
  // Keeps at most one frame timer: a restart replaces the old one.
  StopFrames();
  frame_timer_ = CreateTimer(interval, -1, rate, false);
}

void CBattleOverlayUI::StopFrames() {
  if (frame_timer_) DestroyTimer(*frame_timer_);
  frame_timer_.reset();
}

void CBattleOverlayUI::VirtualTimer(engine::TimerId id, double, double, double, double) {
  // Other timers of the same screen arrive here too, so the id decides.
  if (frame_timer_ && id == *frame_timer_) Frame();
}

}  // namespace game
