#include "game/script/stand_ins/battle.h"

#include <memory>

#include "game/script/game_client.h"

namespace game {

namespace stand_ins {

void InitPveMgr() {
  if (g_game_client) g_game_client->mgr_pve.reset(std::make_unique<CPveMgr>());
}

std::optional<std::pair<int32_t, int32_t>> CPveMgr_GetMission(int32_t mission_id) {
  const CPveMission* mission = g_game_client && g_game_client->mgr_pve ? g_game_client->mgr_pve->GetMission(mission_id) : nullptr;
  if (!mission) return std::nullopt;
  return std::make_pair(mission->stage_id, mission->number);
}

void InitPvpFormationMgr() {
  if (g_game_client) g_game_client->pvp_formation_mgr.reset(std::make_unique<CPvpFormationMgr>());
}
}  // namespace stand_ins

}  // namespace game

