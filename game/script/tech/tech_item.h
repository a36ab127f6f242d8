// One technology of the research tree and one category of it, with the read-only queries the
// research screens, the speed-up screens and the barracks ask of them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

// The material item every research consumes.
inline constexpr int32_t kResearchItemId = 1401;

#define ENUM_ETechTreeErr(X) \
  X(NoErr, 0)                \
  X(PlayerError, 1)          \
  X(TechIsNotExist, 2)       \
  X(WOVErr, 3)               \
  X(MaxLv, 4)                \
  X(QueueIsBusy, 5)          \
  X(IsUpgrading, 6)          \
  X(PreTechErr, 7)           \
  X(BuildingLvErr, 8)        \
  X(GoldNotEnough, 9)        \
  X(Res1NotEnough, 10)       \
  X(Res2NotEnough, 11)       \
  X(Res3NotEnough, 12)       \
  X(TechIsNoUpdating, 13)    \
  X(ParamError, 14)          \
  X(DiamondNotEnough, 15)    \
  X(ItemNotEnough, 16)       \
  X(ItemTypeErr, 17)         \
  X(DiaCanotBuy, 18)         \
  X(ResChanged, 19)
GAME_DECLARE_ENUM(ETechTreeErr, ENUM_ETechTreeErr)

#define ENUM_ETechCategory(X) \
  X(Category1, 1)             \
  X(Category2, 2)             \
  X(Category3, 3)             \
  X(Category4, 4)
GAME_DECLARE_ENUM(ETechCategory, ENUM_ETechCategory)
inline constexpr int kTechCategoryCount = 4;

class CTechItem;
using TechPtr = std::shared_ptr<CTechItem>;

// A technology a next level asks for, at the level it asks.
struct CTechNeed {
  TechPtr tech;
  int32_t need_level = 0;
};

class CTechItem {
 public:
  explicit CTechItem(WovRecordPtr tree_row) : wov(std::move(tree_row)) {}

  WovRecordPtr wov;
  int32_t level = 0;
  WovRecordPtr level_wov;
  std::optional<int64_t> finish_time;
  std::vector<TechPtr> pre_items;
  std::optional<std::vector<std::weak_ptr<CTechItem>>> next_items;

  int32_t GetId() const;
  int32_t GetCategoryId() const;
  int32_t GetMaxLevel() const;
  int32_t GetLevel() const { return level; }
  int32_t GetX() const;
  int32_t GetY() const;
  int32_t GetIdWithLevel() const { return GetId() * 100 + level; }
  bool IsMaxLevel() const { return level == GetMaxLevel(); }
  bool IsUnlocked() const { return level_wov != nullptr; }
  bool IsHideLevel() const;
  bool NeedShowCurrentLevelEffect() const { return !IsHideLevel() && level != 0; }
  bool HasNextItem() const;
  bool HasNextItemUnlocked() const;
  const std::vector<TechPtr>& GetPreconditions() const { return pre_items; }
  bool IsUpgradePreconditionTech(const CTechItem& other) const;
  bool IsUpgrading() const;
  bool CanUpgrade() const;
  // The technology centre level and the technologies the next level asks for; 0 and none without
  // a next row.
  std::pair<int64_t, std::vector<CTechNeed>> GetUpgradeTechPreconditions() const;
  // Resources 1 to 3 of the next row; empty without one.
  std::vector<int64_t> GetUpgradeConsumePreconditions() const;
  bool IsSimple() const;
  // Of the next row; 0 without one.
  int64_t GetNeedItemNum() const;
  int64_t GetDevelopmentValue(std::optional<int32_t> at = std::nullopt) const;
  std::string GetName() const;
  std::string GetNameByLv(int32_t at) const;
  std::string GetNextName() const { return GetNameByLv(level + 1); }
  std::string GetUpgradeEffectLevel(std::optional<int32_t> at = std::nullopt) const;
  std::string GetUpgradeEffectLangLevel(std::optional<int32_t> at = std::nullopt) const;
  std::string GetUpgradeEffectTitle() const;
  std::string GetEffectLevel() const;
  std::pair<std::string, std::string> GetBgAndFgIcon() const;
  int64_t GetRemainTime() const;
  int64_t GetUpgradeTimeNeed() const;
  int64_t GetUpgradeTimeMax() const;
  int64_t GetUseVipRemainTime() const;
  int64_t GetUpgradeDiamondNeed() const;
  int64_t GetRealNeedItemDiamondNum() const;
  void SetFinishTime(std::optional<int64_t> time);

  // The level row of the key Id × 100 + at; null without one.
  WovRecordPtr Row(int32_t at) const;
  WovRecordPtr NextRow() const { return Row(level + 1); }

 private:
  bool Running() const;
};

class CTechCategory {
 public:
  explicit CTechCategory(WovRecordPtr row) : wov(std::move(row)) {}

  WovRecordPtr wov;
  std::vector<std::vector<TechPtr>> item_tree;

  int32_t GetID() const;
  std::string GetName() const;
  std::string GetIcon() const;
  int64_t GetPreconditionLevel() const;
  std::string GetPreconditionTech() const;
  bool IsUpgrading() const;
  int GetTreeLevelCount() const { return static_cast<int>(item_tree.size()); }
  // The technologies of a tree level counted from 1; empty outside the tree.
  std::vector<TechPtr> GetTreeLevelItems(int tree_level) const;
};

}  // namespace game
