/*
 * Chooses the music from game-state and screen events and drives CAudioEffectMgr from one
 * repeating timer. State entries and the opening or hiding of the world-map screen go straight to
 * g_fnPlayBgm. The end of a change into Login restores the main volumes and starts the timer;
 * until then this screen ticks nothing.
 */
#include "game/login_res/common/audio_effect_ui.h"

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"

namespace game {

CAudioEffectUI::CAudioEffectUI(std::string name) : CUIHiddenController(std::move(name)) {
  unique_no_manage = true;
  reg_common_after_init_callback = false;
  SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [this](const engine::EventArgs& a) { OnStateEnter(a); });
  SetEventCallback(EVTID::UI_OPEN_FINAL, [](const engine::EventArgs& a) {
    if (a.Text(1) == kSandtableMapUI) g_fnPlayBgm(EBgm::Worldmap);
  });
  SetEventCallback(EVTID::UI_HIDE_FINAL, [](const engine::EventArgs& a) {
    if (a.Text(1) == kSandtableMapUI) g_fnPlayBgm(EBgm::Sandtable);
  });
  SetEventCallback(EVTID::GE_GAME_STATE_CHANGE_END, [this](const engine::EventArgs& a) { OnChangeEnd(a); });
  gui_scene->SetResetCallback([] { CAudioEffectMgr::Singleton().Reset(); });
}

void CAudioEffectUI::OnStateEnter(const engine::EventArgs& args) {
  switch (static_cast<EGameState>(args.i)) {
    case EGameState::Login: g_fnPlayBgm(EBgm::Login); break;
    // Hiding the world map picks this same row, so closing the map in Main brings back the music
    // Main started with.
    case EGameState::Main: g_fnPlayBgm(EBgm::Sandtable); break;
    case EGameState::MainBase: g_fnPlayBgm(EBgm::MainBase); break;
    case EGameState::Battle: g_fnPlayBgm(EBgm::Battle); break;
    default: break;
  }
}

void CAudioEffectUI::OnChangeEnd(const engine::EventArgs& args) {
  const auto reached = ParseNumber(args.Text(2));
  // A second argument that is missing, not a number or not whole is ignored like any state other
  // than Login.
  if (!reached || !reached->is_int || reached->i != static_cast<int64_t>(EGameState::Login)) return;
  g_audio.fnRestore();
  StartTicks();
}

void CAudioEffectUI::StartTicks() {
  // One tick timer at a time: a later change into Login replaces the earlier timer. The new
  // timer's clock starts again at 0, so the manager forgets the old one's last time.
  if (timer_id != -1) DestroyTimer(timer_id);
  CAudioEffectMgr::Singleton().last_run_time.reset();
  timer_id = CreateTimer(kTickPeriod);
}

void CAudioEffectUI::VirtualTimer(engine::TimerId id, double, double elapsed, double, double) {
  // The manager gets the timer's running time, not a step, which is why StartTicks clears
  // last_run_time for each new timer.
  if (id == timer_id) CAudioEffectMgr::Singleton().Tick(elapsed);
}

namespace audio {

void Init() {
  Reset();
  g_fnCheckCallUI<CAudioEffectUI>();
}

CAudioEffectUI* Screen() {
  if (!CUIManage::Exists()) return nullptr;
  // The cast gives null both when no controller has the name and when it is of another type.
  return dynamic_cast<CAudioEffectUI*>(CUIManage::Singleton().GetUIController(CAudioEffectUI::kTypeName));
}

}  // namespace audio

}  // namespace game
