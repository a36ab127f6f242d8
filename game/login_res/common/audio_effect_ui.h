// The sound module's screen side (the sound itself is in audio.h): the screen that chooses the
// music and ticks the fades, and the module's set-up, which registers it.
#pragma once
#include <string>
#include <string_view>

#include "game/login_res/common/audio.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// The invisible screen that picks the music by game state and world-map screen and ticks the
// fades and ambient sounds on a 1/30-second timer.
class CAudioEffectUI final : public CUIHiddenController {
  PREFAB_SCREEN(CAudioEffectUI)
  static constexpr double kTickPeriod = 1.0 / 30;
  static constexpr std::string_view kSandtableMapUI = "CSandtableMapUI";

  engine::TimerId timer_id = -1;

 protected:
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;

 private:
  void OnStateEnter(const engine::EventArgs& args);
  void OnChangeEnd(const engine::EventArgs& args);
  void StartTicks();
};

namespace audio {
// The module's set-up: g_audio and the managers at their start, and the screen registered.
void Init();
// The registered screen, or null.
CAudioEffectUI* Screen();
}  // namespace audio

}  // namespace game
