// What the barracks screens share: the managers they read and the tooltip of a dictionary key.
#pragma once
#include <string_view>

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"

namespace game::army_ui {

inline engine::Engine& Eng() { return engine::Engine::Get(); }
inline CArmyInfoMgr& Armies() { return game_client::Need(game_client::Client().mgr_army_info, "mgr_army_info"); }
inline CPlayerAttribute& Player() {
  return game_client::Need(game_client::Client().player_attribute, "player_attribute");
}
// The player's hero, or null.
inline const CHeroInfo* OwnedHero(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Client().mgr_hero_info.get();
  return heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
}
inline void Tip(std::string_view key) { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key)); }

}  // namespace game::army_ui
