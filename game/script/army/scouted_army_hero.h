// The reported hero of a scouted army, which the scout reports and the world map's warnings
// share: its details released by a detail level.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/script/army/army_info_mgr.h"
#include "game/script/hero/hero_info.h"

namespace engine {
class JsonValue;
}

namespace game {

// One hero of a reported army: the hero's name always, its face and rank from detail level 2,
// the soldier count from 3, the hero's level from 4 and the exact soldier with its level from 5;
// the generic soldier of its kind from 1.
struct CMailContentObjectFullArmyHero {
  explicit CMailContentObjectFullArmyHero(int32_t scout_level) : level(scout_level) {}
  // False for a record without hero or soldier (id 0), which the owner drops.
  bool InitFromJson(const engine::JsonValue& base);

  std::string GetHeroName() const { return hero_info.GetName(); }
  std::optional<int64_t> GetHeroStrengthenLevel() const {
    return level >= 2 ? std::optional(hero_info.GetStrengthenLv()) : std::nullopt;
  }
  // The rank image of the strengthen level.
  std::optional<std::string> GetHeroRankImg() const {
    return level >= 2 ? std::optional(hero_info.GetRankImg()) : std::nullopt;
  }
  // The hero's head image and the frame of its quality.
  std::optional<std::pair<std::string, std::string>> GetHeroIconWithQualityFrame() const;
  // The soldier's icon and background: below level 5 those of the first level of its kind.
  std::optional<std::pair<std::string, std::string>> GetSoldierIconWithBg() const;
  std::optional<int64_t> GetHeroLevel() const {
    return level >= 4 ? std::optional(hero_info.GetLevel()) : std::nullopt;
  }
  std::optional<std::pair<int64_t, int64_t>> GetSoldierNumber() const {
    return level >= 3 ? std::optional(std::pair{soldier_num, max_soldier_num}) : std::nullopt;
  }
  std::optional<int64_t> GetSodierLevel() const {
    if (level < 5 || !soldier_info) return std::nullopt;
    return soldier_info->GetActorId() % 1000;
  }
  // The soldier's level image.
  std::optional<std::string> GetSodierLevelImg() const;

  int32_t level = 0;
  CHeroInfo hero_info;
  SoldierPtr soldier_info;
  int64_t soldier_num = 0;
  int64_t max_soldier_num = 0;
};

}  // namespace game
