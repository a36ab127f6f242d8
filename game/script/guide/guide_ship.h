// The tutorial's ship on the world map: a route from a cell beside the player's base to the
// base, paused at its making, that the steps show, start, pause and resume; it raises
// GUIDE_SHIP_STOP when it reaches the base.
#pragma once
#include <memory>
#include <utility>

#include "game/script/scene/hexagon_map_content/hexa_march_route.h"

namespace game {

// Sets the hide range; on the loaded world map, makes the ship (in place of one that is still
// there) from the first in-map cell range steps left, right, above or below the base.
void g_guideFuncSetOtherBaseHideRange(int range, double speed);
void g_guideFuncCreateSpaceship();
void g_guideFuncMoveSpaceship();
void g_guideFuncPauseSpaceship();
void g_guideFuncResumeSpaceship();

namespace guide_ship {
// The ship while it is on the map; null otherwise.
std::shared_ptr<CHexaGuideMarchRoute> Ship();
std::pair<int, int> StartGrid();
// The module's state at its load: no ship, start grid (0, 0).
void Init();
}  // namespace guide_ship

}  // namespace game
