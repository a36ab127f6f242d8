// Stands in for the parts of the mail box that later features build: the report kinds with
// their views.
// The mail-reports feature deletes this file.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/script/army/army_info_mgr.h"
#include "game/script/hero/hero_info.h"
#include "game/script/mail/mail_msg.h"

namespace game {

// Until built: answers the army-hero record of the scouting reports, revealing by scout level
// what the mail reports reveal: the hero's name always, its rank from 2, the soldier count from
// 3, the hero's level from 4 and the soldier's level from 5.
struct CMailContentObjectFullArmyHero {
  explicit CMailContentObjectFullArmyHero(int32_t scout_level) : level(scout_level) {}
  std::string GetHeroName() const { return hero_info.GetName(); }
  std::optional<int64_t> GetHeroStrengthenLevel() const {
    return level >= 2 ? std::optional(hero_info.GetStrengthenLv()) : std::nullopt;
  }
  // The hero's head image and the frame of its quality.
  std::optional<std::pair<std::string, std::string>> GetHeroIconWithQualityFrame() const {
    if (level < 2) return std::nullopt;
    return std::pair{hero_info.GetHeadImg(), CHeroInfo::GetQualityIcon(hero_info.quality)};
  }
  // The soldier's icon and background: below level 5 those of the first level of its kind.
  std::optional<std::pair<std::string, std::string>> GetSoldierIconWithBg() const {
    if (level < 1 || !soldier_info) return std::nullopt;
    const int64_t id = level >= 5 ? soldier_info->GetActorId() : soldier_info->GetActorId() / 1000 * 1000 + 1;
    const SoldierPtr shown = id == soldier_info->GetActorId() ? soldier_info : CArmyInfoMgr::GetSoldierInfoById(id);
    if (!shown) return std::nullopt;
    const CSoldierInfo::Images images = shown->GetSoliderLvImageList();
    return std::pair{images.icon, images.bg};
  }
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

  int32_t level = 0;
  CHeroInfo hero_info;
  SoldierPtr soldier_info;
  int64_t soldier_num = 0;
  int64_t max_soldier_num = 0;
};

namespace stand_ins {


// Until built (Mail reports: battle, rally, ...): answers every report kind with the base report
// (its coordinate and name parameter, no kind's data) and no report view.
std::unique_ptr<CReportMailMsg> MakeReportMail(const CProtoMailInfo& record);

}  // namespace stand_ins

}  // namespace game
