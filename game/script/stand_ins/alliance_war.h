// Stands in for alliance war and territory: the war and territory entries the badges ask about
// and the territory check, the rally sponsor and the battle log request of a shared link.
// The feature that builds alliance war and fortresses deletes this file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Until built (Alliance war and fortresses: rallies, ...): answers by recording the battle log id
// and the share flag; asking the server for
// one alliance battle log entry (a shared log's link).
void CBattleLog_RequestLogById(const std::string& report_id, bool share);

// Until built (Alliance war and fortresses: rallies): answers false, as no rally can be started,
// and records the target type and the selected object's uid; the rally sponsor's start of a rally
// against the selected object.
bool CRallySponsor_SponsorEnemyPlayer(int target_type, const std::string& selected_uid);

// Until built (Alliance war and fortresses: territories): answers none, as no territory is kept;
// a territory's name, resource kind and hourly increase by its table id.
struct STerritoryInfo {
  std::string name;
  int resource_type = 0;
  int64_t hourly_increase = 0;
};
inline std::optional<STerritoryInfo> CAllianceTerritoryMgr_GetInfoByTid(int64_t) { return std::nullopt; }

namespace stand_ins {
struct RallyRequest {
  int target_type = 0;
  std::string selected_uid;
  friend bool operator==(const RallyRequest&, const RallyRequest&) = default;
};
// Until built: answers with the rally requests so far, oldest first.
const std::vector<RallyRequest>& RallyRequests();
struct LogRequest {
  std::string report_id;
  bool share = false;
  friend bool operator==(const LogRequest&, const LogRequest&) = default;
};
// Until built: answers with the battle log requests so far, oldest first.
const std::vector<LogRequest>& BattleLogRequests();
// Until built: answers the info tab's territory check by counting it; nothing is sent, as no
// territory is kept.
void AllianceSendCheckTerritory();
int AllianceTerritoryChecks();
// Until built: answers by forgetting the recorded requests and the territory checks.
void ResetAllianceWar();
}  // namespace stand_ins

}  // namespace game
