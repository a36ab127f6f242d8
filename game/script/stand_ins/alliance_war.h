// Stands in for alliance war and territory: the war and territory entries the badges ask about,
// the territory check and the fortress war's end that the points activity window counts to.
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

enum class EFortType : int { Fort = 1, CentralFort = 2 };

// Until built: answers by recording the fort's building id, spot uid and kind.
void CAllianceFortMgr_InitFort(int64_t building_id, const std::string& spot_uid, EFortType fort_type);

// Until built (Alliance war and fortresses: rallies, ...): answers by recording the battle log id
// and the share flag; asking the server for
// one alliance battle log entry (a shared log's link).
void CBattleLog_RequestLogById(const std::string& report_id, bool share);

// Until built (Alliance war and fortresses: rallies): answers false, as no rally can be started,
// and records the target type and the selected object's uid; the rally sponsor's start of a rally
// against the selected object.
bool CRallySponsor_SponsorEnemyPlayer(int target_type, const std::string& selected_uid);

// Until built (Alliance war and fortresses): answers that the fortress war is closed (0), no
// restricted-zone points (0), that no tile may be occupied, no cooldown and that the own base
// stands in no restricted zone; the fortress queries of the restricted-zone popup.
inline int CAllianceFortMgr_GetFortWarStatus() { return 0; }
inline int64_t CAllianceFortMgr_GetRestrictedZonePoint(int, int) { return 0; }
inline bool CAllianceFortMgr_CheckRestrictedZoneCanOccupy(int, int) { return false; }
struct SFortCd {
  int64_t left = 0;
  bool running = false;
};
inline SFortCd CAllianceFortMgr_GetCd() { return {}; }
inline bool CAllianceFortMgr_CheckPlayerAtRestrictedZone() { return false; }
// Until built: answers by recording the grid; no C2S_FORTRESS_OCCUPY goes out, as the fortress
// war is not kept; the occupation of a restricted-zone tile.
void CAllianceFortMgr_SendFortOccupy(int x, int y);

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
// Until built: answers with the occupied grids so far, oldest first.
const std::vector<std::pair<int, int>>& FortOccupyRequests();
struct LogRequest {
  std::string report_id;
  bool share = false;
  friend bool operator==(const LogRequest&, const LogRequest&) = default;
};
// Until built: answers with the battle log requests so far, oldest first.
const std::vector<LogRequest>& BattleLogRequests();
// Until built: answers 0, as no fortress war is known; the end of the fortress war season in
// server seconds.
inline int64_t FortWarEndTime() { return 0; }
struct FortInit {
  int64_t building_id = 0;
  std::string spot_uid;
  EFortType fort_type = EFortType::Fort;
  friend bool operator==(const FortInit&, const FortInit&) = default;
};
// Until built: answers with the forts registered so far, oldest first.
const std::vector<FortInit>& InitFortCalls();
// Until built: answers the info tab's territory check by counting it; nothing is sent, as no
// territory is kept.
void AllianceSendCheckTerritory();
int AllianceTerritoryChecks();
// Until built: answers by forgetting the registered forts and the territory checks.
void ResetAllianceWar();
}  // namespace stand_ins

}  // namespace game
