#include "game/script/stand_ins/alliance_war.h"

namespace game {

namespace {

std::vector<stand_ins::FortInit>& Forts() {
  static std::vector<stand_ins::FortInit> forts;
  return forts;
}

std::vector<stand_ins::LogRequest>& LogRequests() {
  static std::vector<stand_ins::LogRequest> requests;
  return requests;
}

std::vector<stand_ins::RallyRequest>& Rallies() {
  static std::vector<stand_ins::RallyRequest> requests;
  return requests;
}

std::vector<std::pair<int, int>>& Occupations() {
  static std::vector<std::pair<int, int>> grids;
  return grids;
}

}  // namespace

void CAllianceFortMgr_SendFortOccupy(int x, int y) { Occupations().emplace_back(x, y); }

bool CRallySponsor_SponsorEnemyPlayer(int target_type, const std::string& selected_uid) {
  Rallies().push_back({target_type, selected_uid});
  return false;
}

void CBattleLog_RequestLogById(const std::string& report_id, bool share) { LogRequests().push_back({report_id, share}); }

void CAllianceFortMgr_InitFort(int64_t building_id, const std::string& spot_uid, EFortType fort_type) {
  Forts().push_back({building_id, spot_uid, fort_type});
}

namespace stand_ins {

const std::vector<FortInit>& InitFortCalls() { return Forts(); }
const std::vector<RallyRequest>& RallyRequests() { return Rallies(); }
const std::vector<std::pair<int, int>>& FortOccupyRequests() { return Occupations(); }

namespace {
int territory_checks = 0;
}  // namespace

void AllianceSendCheckTerritory() { ++territory_checks; }
int AllianceTerritoryChecks() { return territory_checks; }

const std::vector<LogRequest>& BattleLogRequests() { return LogRequests(); }

void ResetAllianceWar() {
  Forts().clear();
  LogRequests().clear();
  Rallies().clear();
  Occupations().clear();
  territory_checks = 0;
}

}  // namespace stand_ins

}  // namespace game
