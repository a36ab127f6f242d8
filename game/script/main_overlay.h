// What the main-screen overlays share: each opens when the world map or the city view is entered
// and closes when a state that is neither is entered, so moving between the two leaves it open.
#pragma once
#include <functional>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// Marks the screen as an overlay outside the stack and registers its open and close on the state
// changes; after_enter, when given, runs on every state entered, after the open or close.
void g_fnMainOverlayFollowStates(CUIBaseController& screen, std::function<void(EGameState)> after_enter = {});

// Runs the action in the city view: at once there, else once the city view has been entered, so
// that the switch does not sweep the screen it opens away.
void g_fnMainOverlayInCity(std::function<void()> open);
// Runs the action on the world map: at once there, else right after the map is next entered.
void g_fnMainOverlayOnMap(std::function<void()> step);

}  // namespace game
