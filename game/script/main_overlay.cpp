/*
 * Ties screens and actions to the world map and the city view. One function opens or closes a
 * screen as states are entered; the other two run an action at once in the right state, or switch
 * state and run it after the entry.
 */
#include "game/script/main_overlay.h"

#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"

namespace game {

void g_fnMainOverlayFollowStates(CUIBaseController& screen, std::function<void(EGameState)> after_enter) {
  screen.unique_no_manage = true;
  screen.SetEventCallback(EVTID::GE_GAME_STATE_ENTER, [&screen, after_enter](const engine::EventArgs& a) {
    const auto state = static_cast<EGameState>(a.i);
    if (state == EGameState::Main || state == EGameState::MainBase) {
      // Moving between map and city enters a new state with the screen already open, so it must
      // not be initialised again.
      if (!screen.IsShowing()) screen.Init();
    } else if (screen.IsShowing()) {
      // The leave event does not name the next state: the entry of one that is neither closes.
      screen.Close();
    }
    if (after_enter) after_enter(state);
  });
}

void g_fnMainOverlayInCity(std::function<void()> open) {
  if (g_fnCurrentGameState() == EGameState::MainBase || !g_game_client) {
    if (open) open();
    return;
  }
  // The action travels in the context of this one switch, so later entries to the city do not
  // repeat it.
  auto context = std::make_shared<CStateContext>();
  context->enter_state_end_callback = [open](EGameState) {
    if (open) open();
  };
  g_game_client->EnterGameState(EGameState::MainBase, context);
}

void g_fnMainOverlayOnMap(std::function<void()> step) {
  if (g_fnCurrentGameState() == EGameState::Main) {
    if (step) step();
    return;
  }
  CGameStateMain* main = g_fnGetMainState();
  if (!main || !g_game_client) return;
  // Registered before the switch is requested, so that the entry it causes finds the step waiting.
  main->AddPostEnterDelegate(nullptr, [step](const void*) {
    if (step) step();
  });
  g_game_client->EnterGameState(EGameState::Main);
}

}  // namespace game
