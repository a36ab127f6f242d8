/*
 * Registers three enumerations under their names; the loading kinds come from kLoginLoadingTypes
 * instead of the enumeration's own member list.
 */
#include "game/login_res/login_enum.h"

namespace game::login_enum {

void Init() {
  auto& enums = g_enums();
  enums.Define("E3rdPfCode", E3rdPfCode_members);
  enums.Define("EGameState", EGameState_members);
  enums.Define("ECommandLoadingType", kLoginLoadingTypes);
}

}  // namespace game::login_enum
