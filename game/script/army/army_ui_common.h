// What the army code shares: the player's hero by id and the tooltip of a dictionary key.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/hero/hero_info_mgr.h"

namespace game::army_ui {

// The player's hero, or null (also while the hero manager is missing).
inline const CHeroInfo* OwnedHero(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
}
inline void Tip(std::string_view key) { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key)); }

}  // namespace game::army_ui
