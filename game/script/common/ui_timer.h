// The screen side of the delayed calls (timer_data.h): the one-shot timers belong to a hidden
// screen's scene.
#pragma once
#include <set>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/timer_data.h"

namespace game {

// The hidden screen whose scene owns the timers of the delayed calls.
class CTimerUI final : public CUIHiddenController {
  PREFAB_SCREEN(CTimerUI)

  std::set<engine::TimerId> map_timer_data;  // created and not fired yet

 protected:
  void VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) override;

 private:
  void OnAdd(const engine::EventArgs& args);
};

SCREEN_MODULE(ui_timer)

}  // namespace game
