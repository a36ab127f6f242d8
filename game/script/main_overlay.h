// What the main-screen overlays share: each opens when the world map or the city view is entered
// and closes when a state that is neither is entered, so moving between the two leaves it open.
#pragma once
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// Marks the screen as an overlay outside the stack and registers its open and close on the state
// changes.
void g_fnMainOverlayFollowStates(CUIBaseController& screen);

}  // namespace game
