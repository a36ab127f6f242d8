// One building of the player's city and one level row of the building tables, with the read-only
// queries the screens, the city view and other features ask of them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/notify_data.h"

namespace game {

struct CProtoBuildingData;

inline constexpr int g_building_max_lv = 30;
inline constexpr int g_building_max_position = 6;
// The material item every building level consumes.
inline constexpr int32_t kBuildingLevelItemId = 1402;
// The audio channel of building work: a sound started there stops what plays on it.
inline constexpr int kBuildingSoundChannel = 2;
// The sound of soldiers joining, by soldier kind 1 to 6 (index 0 unused), played on that channel.
extern const std::vector<std::string> g_add_soldiers_sound;

#define ENUM_EBuildingErr(X) \
  X(NoErr, 0)                \
  X(PlayerError, 1)          \
  X(BuildingNotExist, 2)     \
  X(IsUpgrading, 3)          \
  X(WOVErr, 4)               \
  X(MaxLv, 5)                \
  X(PreConditionErr, 6)      \
  X(Res1NotEnough, 7)        \
  X(Res2NotEnough, 8)        \
  X(Res3NotEnough, 9)        \
  X(ItemNotEnough, 10)       \
  X(IsNotUpgrading, 11)      \
  X(ParamError, 12)          \
  X(DiamondNotEnough, 13)    \
  X(ItemTypeErr, 14)         \
  X(DiaCanotBuy, 15)         \
  X(QueueIsBusy, 16)         \
  X(PosHasBuilding, 17)      \
  X(CannotCreate, 18)        \
  X(ResChanged, 19)
GAME_DECLARE_ENUM(EBuildingErr, ENUM_EBuildingErr)

// One row of the building level table.
struct CBuildingUpgrades {
  int32_t id = 0;
  int32_t level_id = 0;
  int32_t level = 0;
  std::string effect_1, effect_2, effect_3;
  std::string effect_lang_id_0, effect_lang_id_1, effect_lang_id_2, effect_lang_id_3;
  int64_t development = 0;
  std::string buildings_in_need;
  int64_t res1_in_need = 0, res2_in_need = 0, res3_in_need = 0;
  int64_t item_id_in_need = 0, item_count = 0, time_in_need = 0;

  // effect_1, effect_2, effect_3 and effect_lang_id_0, a "0" leaving its place empty; empty when
  // all four are.
  std::vector<std::string> GetEffectArrById() const;
};

// An effect line of a level: a language key and the value it formats, if any.
struct CBuildingEffectDesc {
  std::string key;
  std::optional<std::string> value;
  friend bool operator==(const CBuildingEffectDesc&, const CBuildingEffectDesc&) = default;
};

class CBuildingInfo;
using BuildingPtr = std::shared_ptr<CBuildingInfo>;

// One requirement of a next level: the level id asked for, as cut from the table, and the
// player's building of that kind (possibly a slot placeholder).
struct CNeedBuildingInfo {
  std::string need_id;
  BuildingPtr building_info;
  // The building's level id reaches the one asked for.
  bool IsMet() const;
};

class CBuildingInfo {
 public:
  int32_t id = 0;
  int32_t level_id = 0;
  int32_t level = 0;
  int32_t position = 0;
  int64_t finish_time = 0;
  std::string name, desc, icon;
  int64_t type = 0;
  std::string effect_0_title, effect_1_title, effect_2_title, effect_3_title;
  std::string effect_lang_id_0, effect_lang_id_1, effect_lang_id_2, effect_lang_id_3;
  std::optional<CBuildingUpgrades> upgrades;

  // Takes the record's level id, slot and finish time; re-reads the tables only for a level
  // within 1 to g_building_max_lv.
  void Apply(const CProtoBuildingData& record);

  int32_t GetId() const { return id; }
  int32_t GetLevelId() const { return level_id; }
  int32_t GetLevel() const { return level; }
  int32_t GetPosition() const { return position; }
  const std::string& GetImage() const { return icon; }
  std::string GetName() const;
  std::string GetDesc() const;
  int64_t GetFinishTime() const { return finish_time; }
  bool IsUpgrading() const { return finish_time != 0; }
  bool IsMaxLevel() const { return level >= g_building_max_lv; }
  int64_t GetRemainTime() const;
  int64_t GetUseVipRemainTime() const;
  bool GetUseVipCanFree() const { return GetUseVipRemainTime() == 0; }
  // The next level's row: 0 without one.
  int64_t GetTimeInNeed() const;
  int64_t GetNeedTime() const { return GetTimeInNeed(); }
  int64_t GetNeedItemNum() const;
  int64_t GetRealNeedItemDiamondNum() const;
  // Resources 1, 2 and 3; empty at the maximum level.
  std::vector<int64_t> GetNeedResourse() const;
  bool IsSimple() const;
  std::optional<int64_t> GetDevelopment() const;
  std::vector<CNeedBuildingInfo> GetNeedBuilding() const;
  // Hourly output and capacity of a resource building; 0 and 0 for any other.
  std::pair<int64_t, int64_t> GetResourseNum() const;
  const std::string& GetResOutPutDesc() const { return effect_lang_id_1; }
  const std::string& GetResTotalDesc() const { return effect_lang_id_2; }
  std::vector<std::string> GetEffectTitle() const;
  std::vector<CBuildingEffectDesc> GetEffectDescArrById(int32_t level_id) const;
  std::vector<CBuildingEffectDesc> GetCurEffectDescArr() const { return GetEffectDescArrById(level_id); }
  std::string GetEffectDesc() const;
  static std::string GetLangDesc(int32_t kind);
  void SetFinishTime(int64_t time);
  void Upgrade();

 private:
  WovRecordPtr NextRow() const;
  void ReadKindRow();
};

// One of the three resource building kinds.
bool g_fnIsResourceBuildingKind(int64_t kind);

// The text as a whole number, none unless it is one throughout.
std::optional<int64_t> WholeNumber(std::string_view text);

// The level table's row as a record.
CBuildingUpgrades MakeBuildingUpgrades(const CWovRecord& row);

}  // namespace game
