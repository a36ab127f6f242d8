/*
 * Counts the territory checks asked for in one process-wide counter, which keeps growing until
 * ResetAllianceWar sets it to zero.
 */
#include "game/script/stand_ins/alliance_war.h"

namespace game {

namespace stand_ins {

namespace {
int territory_checks = 0;
}  // namespace

void AllianceSendCheckTerritory() { ++territory_checks; }
int AllianceTerritoryChecks() { return territory_checks; }

void ResetAllianceWar() { territory_checks = 0; }

}  // namespace stand_ins

}  // namespace game
