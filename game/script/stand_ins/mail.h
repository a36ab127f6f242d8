// Stands in for mail: what other screens name of it and the marks the badges ask for.
// The feature that builds mail deletes this file.
#pragma once
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/hero/hero_info.h"

namespace game {

// Until built: answers the send types of the compose screen with the numbers the server uses.
#define ENUM_EMailSendType(X) X(Normal, 0) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailSendType, ENUM_EMailSendType)

// Until built: answers the mail tabs with the numbers the server uses.
#define ENUM_EMailType(X) X(System, 1) X(Report, 2) X(Alliance, 3) X(Person, 4) X(Favored, 5)
GAME_DECLARE_ENUM(EMailType, ENUM_EMailType)

// Until built: answers None, as no mail is kept; one mail.
struct CMailMsg {
  ECorner ShowCorner() const { return ECorner::None; }
};

// Until built: answers None, as no thread is kept; one person-mail thread.
struct CPersonMailMsgListData {
  ECorner ShowCorner() const { return ECorner::None; }
};

// Until built: answers the army-hero record of the scouting reports, revealing by scout level
// what the mail reports reveal: the hero's name always, its rank from 2, the soldier count from
// 3, the hero's level from 4 and the soldier's level from 5.
struct CMailContentObjectFullArmyHero {
  explicit CMailContentObjectFullArmyHero(int32_t scout_level) : level(scout_level) {}
  std::string GetHeroName() const { return hero_info.GetName(); }
  std::optional<int64_t> GetHeroStrengthenLevel() const {
    return level >= 2 ? std::optional(hero_info.GetStrengthenLv()) : std::nullopt;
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
// Until built: answers None, as no mail is kept; the mark of one mail tab (of EMailType).
inline ECorner MailTabCorner(int) { return ECorner::None; }
// Until built: answers None, as no mail is kept; the mark of the whole mail box.
inline ECorner MailBoxCorner() { return ECorner::None; }
}  // namespace stand_ins

}  // namespace game
