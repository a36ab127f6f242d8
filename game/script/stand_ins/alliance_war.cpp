#include "game/script/stand_ins/alliance_war.h"

namespace game {

namespace {

std::vector<stand_ins::LogRequest>& LogRequests() {
  static std::vector<stand_ins::LogRequest> requests;
  return requests;
}

std::vector<stand_ins::RallyRequest>& Rallies() {
  static std::vector<stand_ins::RallyRequest> requests;
  return requests;
}

}  // namespace

bool CRallySponsor_SponsorEnemyPlayer(int target_type, const std::string& selected_uid) {
  Rallies().push_back({target_type, selected_uid});
  return false;
}

void CBattleLog_RequestLogById(const std::string& report_id, bool share) { LogRequests().push_back({report_id, share}); }

namespace stand_ins {

const std::vector<RallyRequest>& RallyRequests() { return Rallies(); }

namespace {
int territory_checks = 0;
}  // namespace

void AllianceSendCheckTerritory() { ++territory_checks; }
int AllianceTerritoryChecks() { return territory_checks; }

const std::vector<LogRequest>& BattleLogRequests() { return LogRequests(); }

void ResetAllianceWar() {
  LogRequests().clear();
  Rallies().clear();
  territory_checks = 0;
}

}  // namespace stand_ins

}  // namespace game
