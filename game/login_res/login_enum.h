// Enumerations defined when the login stage loads.
#pragma once
#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_E3rdPfCode(X) X(Facebook, 0) X(GameCenter, 1) X(GooglePlay, 2) X(Count, 3)
GAME_DECLARE_ENUM(E3rdPfCode, ENUM_E3rdPfCode)

// The loader's loading kind; the login stage knows only Common, the game stage all four.
#define ENUM_ECommandLoadingType(X) X(Common, 0) X(Gate, 1) X(Radar, 2) X(BattleStart, 3)
GAME_DECLARE_ENUM(ECommandLoadingType, ENUM_ECommandLoadingType)

namespace login_enum {
inline constexpr EnumMember kLoginLoadingTypes[] = {{"Common", 0}};
// Defines E3rdPfCode, the full EGameState and ECommandLoadingType with Common only.
void Init();
}  // namespace login_enum

}  // namespace game
