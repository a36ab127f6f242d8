// The base of the screens over a running battle: they stay out of the screen stack, close when
// the battle state is left and may run a frame timer while they show. And their exit button,
// which leaves on a second press within a confirm window.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// A first press asks for a second within the confirm window, which leaves; the button is off
// from then on. Its owner calls Update on each frame to count the window down.
#define PREFAB_CONTROLS_CBattleExitPrefab(ONE, ARRAY) ONE(btn_exit, Button, 1)
class CBattleExitPrefab : public CPrefabGui {
 public:
  static constexpr double kConfirmWindow = 5;
  enum class EExitState { None = 1, Confirming = 2, Confirmed = 3 };
  // The button's text keys: before a press, while it waits for the second (with the seconds left)
  // and after it.
  struct Texts {
    const char* idle;
    const char* confirming;
    const char* confirmed;
  };

  CBattleExitPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout, Texts texts,
                    std::function<void()> leave);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleExitPrefab)

  void Reset();
  // Ends a window that has passed and shows the state.
  void Update();

  EExitState exit_state = EExitState::None;
  double exit_cancel_time = 0;

 private:
  void OnPress();

  Texts texts_;
  std::function<void()> leave_;
};

class CBattleOverlayUI : public CUIBaseController {
 protected:
  explicit CBattleOverlayUI(std::string name);

  // Starts the frame timer, or starts it again; rate: the engine's rate-driven timer.
  void StartFrames(double interval, bool rate);
  void StopFrames();
  // Each tick of the frame timer.
  virtual void Frame() {}

  void VirtualTimer(engine::TimerId id, double, double, double, double) override;

 private:
  std::optional<engine::TimerId> frame_timer_;
};

}  // namespace game
