// The enter-game fan-out: the enter reply handed to every manager, one row each in a fixed order.
// It reads the managers of every feature, so it stands above them all and is handed down to the
// game client by its module's set-up (game/game_states).
#pragma once
#include <span>

#include "game/script/game_client.h"

namespace game::game_client {
// The fan-out in its fixed order: the tutorial first, the player attribute second, the world
// map's static content last.
std::span<const FanOutEntry> EnterGameFanOut();
}  // namespace game::game_client
