// One hero as the client knows it: its growth (level, experience, quality, rank and the items put
// into the rank's slots), its formation, and what its table rows say about names, images, stats,
// skills and the next rank. The battle's unit data keep one filled by hand, so this header and
// hero_info.cpp stand in the battle simulation's layer; the growth checks, which read the city,
// the backpack and the armies, are defined with the features in hero_info_growth.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/wov_accessor.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoHeroBaseData;

inline constexpr int64_t kHeroMaxLevel = static_cast<int64_t>(EHeroMaxAttr::MaxLevel);
inline constexpr int64_t kHeroMaxStrengthenLv = static_cast<int64_t>(EHeroMaxAttr::MaxStrengthenLv);
inline constexpr int64_t kHeroMaxQuality = static_cast<int64_t>(EHeroMaxAttr::MaxQuality);

// The item that raises a hero's quality (its shard) is the hero id plus this.
inline constexpr int64_t kHeroShardOffset = 700;

// A level as cards, pages and skill names show it: the short level word and the number.
std::string g_fnHeroLevelText(int64_t level);

class CHeroInfo {
 public:
  // An empty record: id 0, no rows, not obtained.
  CHeroInfo() = default;
  // From the server's record (fields it lacks count 0); rows are loaded when the id is not 0.
  explicit CHeroInfo(const CProtoHeroBaseData& data, bool obtained = false);

  // Filled by hand for a battle: no rows, no server data. The rank star stands as the quality.
  void InitializeManually(int64_t hero_id, int64_t level_, int64_t rank_level, int64_t rank_star);

  int64_t id = 0;
  int64_t level = 0;
  int64_t exp = 0;
  int64_t quality = 0;
  int64_t strengthenLv = 0;
  std::vector<int64_t> strengthen_item;
  WovRecordPtr hero_wov;
  WovRecordPtr hero_quality_wov;
  bool show_sign = false;
  std::vector<std::pair<int64_t, int64_t>> array_position;

  // Plain fields.
  int64_t GetId() const { return id; }
  int64_t GetLevel() const { return level; }
  int64_t GetEXP() const { return exp; }
  int64_t GetQuality() const { return quality; }
  int64_t GetStrengthenLv() const { return strengthenLv; }
  const std::vector<int64_t>& GetStrengthenItem() const { return strengthen_item; }
  bool GetShowSign() const { return show_sign; }
  const std::vector<std::pair<int64_t, int64_t>>& GetPositionArray() const { return array_position; }
  void SetExp(int64_t value) { exp = value; }
  // True when the new level is above the old one.
  bool SetLevel(int64_t value);
  void SetStrengthenItem(int64_t item_id) { strengthen_item.push_back(item_id); }
  void ClearStrengthenItem() { strengthen_item.clear(); }
  void UpdatePositionArray(std::vector<std::pair<int64_t, int64_t>> positions) { array_position = std::move(positions); }
  void QualityUp();
  void StrengthenLvUp() { ++strengthenLv; }

  // The hero row; 0 or "" without it.
  int64_t GetSoldierId() const;
  std::string GetName() const;
  int64_t GetGroupId() const;
  std::string GetIcon() const;
  int64_t GetMedalId() const;
  std::pair<int64_t, int64_t> GetBasicsUpHpAndAtk() const;
  int64_t GetQualityAbility() const;
  int64_t GetQualityUpNum() const;

  // Images.
  std::string GetHeadImg() const;
  std::string GetBustImg() const;
  std::string GetMedalImg() const;
  static std::string GetQualityIcon(int64_t q);
  std::string GetSeJieImg() const;
  std::array<std::string, 3> GetBoardIcon() const;
  std::string GetRankImg() const;
  std::string GetActorImg() const;

  // The soldier kind.
  std::string GetSoldierName() const;
  int64_t GetSoldierUnit() const;
  int64_t GetSoldierAddEnergy() const;

  // Skills: the six of the current rank; the field skill is the base row of the first.
  std::vector<int64_t> GetSkills() const;
  int GetHeroSkillCount() const { return static_cast<int>(GetSkills().size()); }
  static WovRecordPtr GetSkillById(int64_t skill_id);
  static std::string GetSkillIcon(int64_t skill_id);
  // n counts from 1.
  std::string GetSkillName(int n) const;
  std::string GetSkilLvDesc() const;
  std::string GetStrengthenLvDesc() const;
  std::string GetFieldSkillImg() const;
  std::string GetFieldSkillFullName() const;
  int64_t GetFieldSkillEnergy() const;

  // Levels and experience: a missing row gives 0.
  static int64_t GetLevelExp(int64_t l);
  // The experience that fills level l (the hero's when not given).
  int64_t GetUpLevelExp(std::optional<int64_t> l = std::nullopt) const;
  static int64_t GetLevelAbilityByLevel(int64_t l);

  // Strengthening.
  bool IsStrengthenLvMax() const { return strengthenLv == kHeroMaxStrengthenLv; }
  int64_t GetEquipStrengthenLv() const;
  std::array<int64_t, 6> GetNeedUpItem() const;
  static int64_t GetRankItemByIdAndSlot(int64_t row, int slot);
  static int64_t GetRankAbilityById(int64_t row);
  static int64_t GetEquipLevelById(int64_t row);
  int64_t GetEquipUnlockLevelevelBySort(int slot) const;
  int64_t GetEquipUpNumByInventoryId(int slot) const;
  int64_t GetQualityMaterialId() const { return kHeroShardOffset + id; }
  // The row of the rank part of the stats; none when there is no rank part.
  std::optional<int64_t> GetRankAbilityRow() const;

  // Hit points and attack at the level (the hero's when not given), each rounded up.
  std::pair<int64_t, int64_t> GetHpAndAtk(std::optional<int64_t> l = std::nullopt) const;

  // These read the city, the backpack and the armies (hero_info_growth.cpp).
  int64_t GetMaxLv() const;
  int64_t GetExpNumToCurMax() const;
  bool CanUseExp() const;
  bool CheckCanUpgrade() const;
  bool CheckQualityCanUp() const;
  bool CheckCanEquip() const;
  bool IsMarching() const;

 private:
  void LoadRows();
};

}  // namespace game
