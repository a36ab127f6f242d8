/*
 * Hands out the game client and six of its managers by reference; each manager accessor goes
 * through Client() first, so a missing client fails that assertion before the manager's own field
 * is examined.
 */
#include "game/script/game_client_access.h"

namespace game::game_client {

CGameClient& Client() {
  g_fnDebugAssert(g_game_client != nullptr, "no game client");
  return *g_game_client;
}

CPlayerAttribute& Player() { return Need(Client().player_attribute, "player_attribute"); }
CTechMgr& Research() { return Need(Client().mgr_tech, "mgr_tech"); }
CBuildingInfoMgr& Buildings() { return Need(Client().mgr_building_info, "mgr_building_info"); }
CHeroInfoMgr& Heroes() { return Need(Client().mgr_hero_info, "mgr_hero_info"); }
CBackPack& Pack() { return Need(Client().mgr_back_pack, "mgr_back_pack"); }
CArmyInfoMgr& Armies() { return Need(Client().mgr_army_info, "mgr_army_info"); }

}  // namespace game::game_client
