/*
 * Puts a new formation manager, with no armies recorded, on the game client if one exists.
 */
#include "game/script/stand_ins/battle.h"

#include <memory>

#include "game/script/game_client.h"

namespace game {

namespace stand_ins {

void InitPvpFormationMgr() {
  if (g_game_client) g_game_client->pvp_formation_mgr.reset(std::make_unique<CPvpFormationMgr>());
}

}  // namespace stand_ins

}  // namespace game
