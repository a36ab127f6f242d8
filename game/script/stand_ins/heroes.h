// Stands in for heroes: the owned heroes, the hero reference data, and the hero record that the
// battle's unit data fills by hand.
// The feature that builds heroes deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers the fields put here, or the four values the battle's unit data gives by
// hand (no hero row, no growth, no server data); one hero of the hero table.
class CHeroInfo {
 public:
  int64_t id = 0;
  std::string name;
  std::string icon;
  int64_t hero_level = 0;
  int64_t hero_rank_level = 0;
  int64_t hero_rank_star = 0;
  std::string GetIcon() const { return icon; }
  std::string GetHeadImg() const { return "/image/icon/hero_head/head_" + std::to_string(id) + ".png"; }

  void InitializeManually(int64_t hero_id, int64_t level, int64_t rank_level, int64_t rank_star) {
    id = hero_id;
    hero_level = level;
    hero_rank_level = rank_level;
    hero_rank_star = rank_star;
  }
  int64_t hero_id() const { return id; }
  int64_t level() const { return hero_level; }
  int64_t rank_level() const { return hero_rank_level; }
  int64_t rank_star() const { return hero_rank_star; }
};

// Until built: answers "no hero" unless heroes are put here; the owned heroes and every hero at
// its maximum values.
class CHeroInfoMgr {
 public:
  std::map<int64_t, CHeroInfo> owned;
  std::map<int64_t, CHeroInfo> all;
  const CHeroInfo* GetHeroInfoHaveGotById(int64_t id) const {
    auto it = owned.find(id);
    return it == owned.end() ? nullptr : &it->second;
  }
  const CHeroInfo* GetHeroMaxInfoById(int64_t id) const {
    auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
  }
};

namespace stand_ins {
// Until built: answers the module set-up by putting an empty hero manager on the game client.
void InitHeroManager();
// The hero manager, or none before the game load.
const CHeroInfoMgr* Heroes();
// Until built: answers None, as no hero can grow yet; the hero badge: without an id the hero
// manager's mark, with the id of an owned hero RedPoint when it can rise in quality, level up or
// equip, and None for a hero not owned.
ECorner HeroBadge(std::optional<int64_t> hero_id);
}  // namespace stand_ins

}  // namespace game
