// Stands in for alliance war and territory: the war and territory entries the badges ask about.
// The feature that builds alliance war and fortresses deletes this file.
#pragma once
#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers New when the flag put here is set, else None; one alliance war entry.
struct CAllianceWarEntry {
  bool corner_new = false;
  ECorner ShowCorner() const { return corner_new ? ECorner::New : ECorner::None; }
};

// Until built: answers New when the flag put here is set, else None; one territory entry.
struct CAllianceTerritoryInfo {
  bool corner_new = false;
  ECorner ShowCorner() const { return corner_new ? ECorner::New : ECorner::None; }
};

}  // namespace game
