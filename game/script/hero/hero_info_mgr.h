// The hero manager: the owned heroes, a record at maximum values of every hero, the hero groups;
// the hero development requests and look-ups with their replies, and the questions asked of the
// heroes as a whole (sorted lists, marching heroes, group skills, skill texts, the hero badge).
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero_book.h"

namespace game {

struct CProtoS2CHeroListResp;
struct CProtoS2CHeroQualityUpgradeResp;
struct CProtoS2CHeroStrengthenResp;
struct CProtoS2CHeroPutStrengthenItemResp;
struct CProtoS2CHeroUseExpItemResp;
struct CProtoS2CEditSoldierPosResp;
struct CProtoS2CGetActivityHeroPieceResp;
struct CProtoS2CGetActivityHeroResp;

// What changed on a hero: the integer of HERO_INFO_UPDATE.
#define ENUM_EHeroEffect(X) X(None, 0) X(PutEquip, 1) X(StrengthenLvUp, 2) X(QualityUp, 3) X(EXpChange, 4)
GAME_DECLARE_ENUM(EHeroEffect, ENUM_EHeroEffect)

// The colours of a hero's name for one quality, channels 0 to 255: text, then background.
struct SHeroQualityColor {
  std::array<int, 3> text;
  std::array<int, 3> background;
};
// Qualities 1 (white) to 6 (orange); none for any other quality.
std::optional<SHeroQualityColor> EHeroQualityColor(int quality);
// The particle played when a hero reaches a quality; "" for quality 1 and unknown qualities.
std::string g_fnGetQuallityUpEffect(int quality);

#define ENUM_EHeroErr(X)                                                                                  \
  X(Ok, 0) X(NotHave, 2) X(QualityMax, 4) X(LackGold, 6) X(LackItem, 7) X(StrengthenMax, 8)              \
  X(StrengthenLackItem, 10) X(PutItemAlreadyHave, 11) X(PutItemSlotNotMatch, 13) X(PutItemLvLow, 14) \
  X(LvIsMax, 18)
GAME_DECLARE_ENUM(EHeroErr, ENUM_EHeroErr)

// The kind of the level-up popup for a hero.
inline constexpr int kTipUpgradeHero = 3;

using HeroPtr = std::shared_ptr<CHeroInfo>;

struct SHeroGroup {
  int64_t group_id = 0;
  std::string group_name;
  std::vector<int64_t> group_hero_id;
  std::vector<int64_t> group_skill;
};

class CHeroInfoMgr : public CHeroBook {
 public:
  // Registers the hero list push and the seven replies.
  CHeroInfoMgr();

  std::map<int64_t, HeroPtr> arr_hero_have_got;
  std::map<int64_t, HeroPtr> arr_hero_max;
  std::map<int64_t, SHeroGroup> arr_hero_group;
  bool is_show_lv_up_effect = false;
  int64_t last_exp = 0;
  int64_t last_lv = 1;
  struct FormationEdit {
    std::vector<int64_t> array_hero_id;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> array_position_array;
  };
  std::optional<FormationEdit> temp_table_formation_update;
  std::optional<int64_t> hero_id;
  int64_t search_hero_id = 0;

  // The entry's hero list (no pop-up), then the records at maximum values, then the groups.
  void InitFromGameMessage(const CProtoS2CHeroListResp& list, int message_id);
  // Applies the heroes read whole; a list cut short gives a console line.
  void HandleSynChanged(const CProtoS2CHeroListResp* list, int message_id);
  void HandleSynChangedCut(const CProtoS2CHeroListResp* list, int message_id);
  void SetMaxHeroInfo();
  void SetAllHeroGroup();

  // Requests; each is false when it was not sent (a marching hero, nothing to send).
  bool SendQualityUpgrade(int64_t id);
  bool SendStrengthenUpgrade(int64_t id);
  bool SendPutStrengthenItem(int64_t item_id, int64_t id, int64_t slot_id);
  bool SendUseExpItem(const std::map<int64_t, int64_t>& items, int64_t id, bool show_popup);
  bool SendFormationUpdate(const std::vector<int64_t>& hero_ids,
                           const std::vector<std::vector<std::pair<int64_t, int64_t>>>& positions);
  bool SendGetActivity(int64_t id);
  bool GetCreditsHero(int64_t id);

  void HandleQualityUpgrade(const CProtoS2CHeroQualityUpgradeResp* reply, int message_id);
  void HandleStrengthenUpgrade(const CProtoS2CHeroStrengthenResp* reply, int message_id);
  void HandlePutStrengthenItem(const CProtoS2CHeroPutStrengthenItemResp* reply, int message_id);
  void HandleExpChange(const CProtoS2CHeroUseExpItemResp* reply, int message_id);
  void HandleFormationChange(const CProtoS2CEditSoldierPosResp* reply, int message_id);
  void HandleActivity(const CProtoS2CGetActivityHeroPieceResp* reply, int message_id);
  void HandleCreditsHero(const CProtoS2CGetActivityHeroResp* reply, int message_id);

  // Queries.
  CHeroInfo* GetHeroInfoHaveGotById(int64_t id) const override;
  int GetHeroInfoHaveGotCount() const { return static_cast<int>(arr_hero_have_got.size()); }
  std::vector<CHeroInfo*> GetMyAllHeroHaveGot(bool without_marching = false) const;
  std::vector<CHeroInfo*> GetMyAllHeroHaveGotInExpSelect(bool without_marching = false) const;
  CHeroInfo* GetHeroMaxInfoById(int64_t id) const override;
  const std::map<int64_t, HeroPtr>& GetAllHero() const { return arr_hero_max; }
  const SHeroGroup* GetHeroGroupById(int64_t group_id) const;
  const std::map<int64_t, SHeroGroup>& GetAllHeroGroup() const { return arr_hero_group; }
  // The heroes of the armies out on a march, as the armies (a feature above the heroes) tell it
  // through what they hand down at their module load; none before.
  std::set<int64_t> GetArrMarchingHero() const;
  using MarchingHeroes = std::set<int64_t> (*)();
  static void SetMarchingHeroes(MarchingHeroes read);
  // Group skills of one army, given as its slots' hero ids in slot order (0: an empty slot;
  // CArmyInfoMgr::SlotHeroes gives them): two heroes of a group give its first skill, three or
  // four the first two, five all three.
  std::vector<int64_t> GetGroupSkills(const std::vector<int64_t>& slot_heroes) const;
  std::map<int64_t, double> GetGroupSkillsPropertiesId(const std::vector<int64_t>& slot_heroes) const;
  std::vector<double> GetGroupSkillVal(int64_t group_skill_id) const;
  std::string GetGroupSkillName(int64_t group_skill_id) const;
  std::string GetSkillDescById(int64_t skill_id, const std::string& extra = "") const;
  std::string GetSkillTypeName(int64_t skill_id) const;
  static std::string GetEmptyHeroIcon() { return "/image/gui_2/xcz_zhenrong2.png"; }
  ECorner ShowCorner() const;

 private:
  // True (and the tooltip shown) when the owned hero is in a marching army.
  bool CheckHeroIsMarching(int64_t id) const;
  void ResetExpRequest();
};

namespace hero_info_mgr {
// The module's load: puts the hero manager on the game client.
void Init();
}  // namespace hero_info_mgr

}  // namespace game
