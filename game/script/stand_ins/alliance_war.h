// Stands in for alliance territories: the territory entry the badges ask about and the info
// tab's territory check. The feature that builds alliance territories deletes this file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers New when the flag put here is set, else None; one territory entry.
struct CAllianceTerritoryInfo {
  bool corner_new = false;
  ECorner ShowCorner() const { return corner_new ? ECorner::New : ECorner::None; }
};

// Until built (Alliance management: territories): answers none, as no territory is kept;
// a territory's name, resource kind and hourly increase by its table id.
struct STerritoryInfo {
  std::string name;
  int resource_type = 0;
  int64_t hourly_increase = 0;
};
inline std::optional<STerritoryInfo> CAllianceTerritoryMgr_GetInfoByTid(int64_t) { return std::nullopt; }

namespace stand_ins {
// Until built: answers the info tab's territory check by counting it; nothing is sent, as no
// territory is kept.
void AllianceSendCheckTerritory();
int AllianceTerritoryChecks();
// Until built: answers by forgetting the territory checks.
void ResetAllianceWar();
}  // namespace stand_ins

}  // namespace game
