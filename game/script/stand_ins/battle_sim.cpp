/*
 * Answers the battle simulation's outside queries with fixed values, except for the local player's
 * role and camp, which SetBattleLocalPlayer stores in process-wide variables for the two getters.
 */
#include "game/script/stand_ins/battle_sim.h"

#include <utility>

#include "game/launch_res/debug/launch_debug.h"

namespace game {

namespace {
std::string g_local_role_id = "0";
int g_local_camp_id = 1;
}  // namespace

std::string g_fnGetPlayerId() { return g_local_role_id; }
int g_fnGetPlayerCampId() { return g_local_camp_id; }
void SetBattleLocalPlayer(std::string role_id, int camp_id) {
  g_local_role_id = std::move(role_id);
  g_local_camp_id = camp_id;
}

// The assertion fails for every slot id; the 0 is what a caller gets if the assertion returns.
int64_t g_fnGetSlotActorId(int64_t slot_id) {
  g_fnDebugAssert(false, "g_fnGetSlotActorId: the battle has no enemy slot " + std::to_string(slot_id));
  return 0;
}

// Callers must accept a null pointer here.
std::unique_ptr<CForbiddenZoneDisplayer> g_fnCreateForbiddenZoneDisplayer() { return nullptr; }


int64_t g_fnOutdoorBuildingColumn(int64_t, const char*) { return 0; }




namespace {
int g_preloads = 0;
}
void g_fnPreloadActorResource(int64_t, int, const std::vector<int64_t>&) { ++g_preloads; }
int PreloadedActorResources() { return g_preloads; }

}  // namespace game
