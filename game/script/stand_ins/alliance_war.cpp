#include "game/script/stand_ins/alliance_war.h"

namespace game {

namespace {

std::vector<stand_ins::FortInit>& Forts() {
  static std::vector<stand_ins::FortInit> forts;
  return forts;
}

std::vector<std::pair<int, int>>& Occupations() {
  static std::vector<std::pair<int, int>> grids;
  return grids;
}

}  // namespace

void CAllianceFortMgr_SendFortOccupy(int x, int y) { Occupations().emplace_back(x, y); }

void CAllianceFortMgr_InitFort(int64_t building_id, const std::string& spot_uid, EFortType fort_type) {
  Forts().push_back({building_id, spot_uid, fort_type});
}

namespace stand_ins {

const std::vector<FortInit>& InitFortCalls() { return Forts(); }
const std::vector<std::pair<int, int>>& FortOccupyRequests() { return Occupations(); }

namespace {
int territory_checks = 0;
}  // namespace

void AllianceSendCheckTerritory() { ++territory_checks; }
int AllianceTerritoryChecks() { return territory_checks; }

void ResetAllianceWar() {
  Forts().clear();
  Occupations().clear();
  territory_checks = 0;
}

}  // namespace stand_ins

}  // namespace game
