#include "game/script/main_overlay.h"

#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"

namespace game {

void g_fnMainOverlayFollowStates(CUIBaseController& screen, std::function<void(EGameState)> after_enter) {
  screen.unique_no_manage = true;
  screen.SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [&screen, after_enter](const engine::EventArgs& a) {
    const auto state = static_cast<EGameState>(a.i);
    if (state == EGameState::Main || state == EGameState::MainBase) {
      if (!screen.IsShowing()) screen.Init();
    } else if (screen.IsShowing()) {
      // The leave event does not name the next state: the entry of one that is neither closes.
      screen.Close();
    }
    if (after_enter) after_enter(state);
  });
}

}  // namespace game
