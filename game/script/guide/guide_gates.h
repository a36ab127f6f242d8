// The tutorial's gates that the main screen reads: its show checks (what the world map hides is
// the world map's, game_state_main). The step conditions are the registry's, above the features (game/guide/).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/guide_function.h"

namespace game {

// The command post's level against parameter rows 5031 and 5032; whether guide 180 is finished.
bool g_guideFuncCheckShowActivity();
bool g_guideFuncCheckShowRank();
bool g_guideFuncCheckShowHero();

// The step condition the show checks share: the building's level within the bounds.
bool g_guideFuncCheckBuildingLevel(int64_t building, std::optional<double> minimum, std::optional<double> maximum);

}  // namespace game
