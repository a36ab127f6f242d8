/*
 * Creates the hero manager on the game client and hands it out; without a client, set-up does
 * nothing and Heroes gives null.
 */
#include "game/script/stand_ins/heroes.h"

#include <memory>

#include "game/script/game_client.h"

namespace game::stand_ins {

void InitHeroManager() {
  if (g_game_client) g_game_client->mgr_hero_info.reset(std::make_unique<CHeroInfoMgr>());
}

const CHeroInfoMgr* Heroes() { return g_game_client ? g_game_client->mgr_hero_info.get() : nullptr; }

ECorner HeroBadge(std::optional<int64_t>) { return ECorner::None; }

}  // namespace game::stand_ins
