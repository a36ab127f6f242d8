// The states of the game stage: the world map (Main), the battle and the city view (MainBase).
// They read their features, so they are made here, above every feature, and handed down to the
// game client's state manager.
#pragma once
#include <memory>
#include <vector>

#include "game/script/common/game_state.h"

namespace game::game_states {
// The state objects as the state manager holds them; each closes the screen stack when it is left.
std::vector<std::unique_ptr<CGameState>> Make();
// The module load of script/client_game: the game client's, with these states and the enter
// reply's fan-out, then the reward and upgrade effects on it.
void InitClient();
}  // namespace game::game_states
