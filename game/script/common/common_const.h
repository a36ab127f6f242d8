// Constants of the game stage.
#pragma once

namespace game {

// The square root of 3, for the hexagon geometry of the world map.
inline constexpr double g_const_sqrt_3 = 1.7320508075688772;

}  // namespace game
