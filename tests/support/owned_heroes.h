// Heroes put straight into the hero manager of a loaded game, as the server's hero list would.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"
#include "game/script/hero/hero_info_mgr.h"

namespace test_support {

// A hero record as the server sends it.
inline game::CProtoHeroBaseData HeroData(int32_t id, int32_t level = 1, int32_t quality = 1, int32_t rank = 0,
                                         int32_t exp = 0) {
  game::CProtoHeroBaseData data;
  data.HeroId = id;
  data.Level = level;
  data.Exp = exp;
  data.Quality = quality;
  data.StrengthenLv = rank;
  return data;
}

// Owns the heroes (level 1, quality 1) and rebuilds the records at maximum values and the groups.
inline game::CHeroInfoMgr& OwnHeroes(std::initializer_list<int32_t> ids) {
  game::CHeroInfoMgr& heroes = *game::g_game_client->mgr_hero_info;
  for (int32_t id : ids) heroes.arr_hero_have_got[id] = std::make_shared<game::CHeroInfo>(HeroData(id), true);
  heroes.SetMaxHeroInfo();
  heroes.SetAllHeroGroup();
  return heroes;
}

}  // namespace test_support
