/*
 * Builds one hero of a reported army from JSON and releases its pictures by the detail level given
 * at construction. InitFromJson has to run first; the getters here then answer nullopt for what
 * the level withholds or for a soldier that was not found.
 */
#include "game/script/army/scouted_army_hero.h"

#include "engine/json/json_reader.h"
#include "game/login_res/common/msgprotoclass/hero.h"

namespace game {

bool CMailContentObjectFullArmyHero::InitFromJson(const engine::JsonValue& base) {
  const int32_t hero_id = base.Int32("HeroTid").value_or(0);
  const int32_t soldier_id = base.Int32("SoldierTid").value_or(0);
  // An absent id reads as 0 as well. The soldier fields are not touched on this path, so the
  // result has to be checked before the object is used.
  if (hero_id == 0 || soldier_id == 0) {
    hero_info = CHeroInfo();
    return false;
  }
  CProtoHeroBaseData data;
  data.HeroId = hero_id;
  data.Level = base.Int32("HeroLevel").value_or(0);
  data.Quality = base.Int32("HeroQuality").value_or(0);
  data.StrengthenLv = base.Int32("HeroStrengthenLv").value_or(0);
  hero_info = CHeroInfo(data);
  soldier_info = CArmyInfoMgr::GetSoldierInfoById(soldier_id);
  soldier_num = base.Int32("SoldierNum").value_or(0);
  max_soldier_num = base.Int32("MaxSoldierNum").value_or(0);
  return true;
}

std::optional<std::pair<std::string, std::string>> CMailContentObjectFullArmyHero::GetHeroIconWithQualityFrame() const {
  if (level < 2) return std::nullopt;
  return std::pair{hero_info.GetHeadImg(), CHeroInfo::GetQualityIcon(hero_info.quality)};
}

std::optional<std::pair<std::string, std::string>> CMailContentObjectFullArmyHero::GetSoldierIconWithBg() const {
  if (level < 1 || !soldier_info) return std::nullopt;
  // The last three digits of the id are the soldier's level, so below detail level 5 the id 12007
  // becomes 12001: the kind is shown and the true level stays hidden.
  const int64_t id = level >= 5 ? soldier_info->GetActorId() : soldier_info->GetActorId() / 1000 * 1000 + 1;
  const SoldierPtr shown = id == soldier_info->GetActorId() ? soldier_info : CArmyInfoMgr::GetSoldierInfoById(id);
  if (!shown) return std::nullopt;
  const CSoldierInfo::Images images = shown->GetSoliderLvImageList();
  return std::pair{images.icon, images.bg};
}

std::optional<std::string> CMailContentObjectFullArmyHero::GetSodierLevelImg() const {
  if (level < 5 || !soldier_info) return std::nullopt;
  return soldier_info->GetSoliderLvImageList().level;
}

}  // namespace game
