// Reward sets shown as icons: CBonus over one row of the bonus table, CBonusReward over one
// reward list from the wire, and CBonusMgr handing out CBonus objects by bonus id.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

struct CProtoBonusItem;

#define ENUM_EBonusType(X) X(Resource, 1) X(Item, 2) X(Hero, 3)
GAME_DECLARE_ENUM(EBonusType, ENUM_EBonusType)
#define ENUM_EBonusSubType(X) X(Diamond, 1) X(Gold, 2) X(Res1, 3) X(Res2, 4) X(Res3, 5)
GAME_DECLARE_ENUM(EBonusSubType, ENUM_EBonusSubType)

// The icon of a reward of (type, id); "" for a type or resource the rule does not know.
std::string g_fnBonusIcon(int64_t type, int64_t id);

class CBonus {
 public:
  explicit CBonus(WovRecordPtr row) : row_(std::move(row)) {}
  bool IsValid() const { return row_ != nullptr; }
  // Slots up to the first of count 0 or the first the table lacks; worked out once.
  int GetCount();
  int64_t GetType(int n) const;
  int64_t GetItemId(int n) const;
  int64_t GetCurCount(int n) const;
  bool IsShow(int n) const;
  std::string GetItemImage(int n) const;
  // EbstractItemType of the slot, or none.
  std::optional<int> GetItemRewardType(int n) const;

 private:
  std::optional<int64_t> Cell(int n, const char* part) const;
  WovRecordPtr row_;
  std::optional<int> count_;
};

// A read-only view of a wire list; the list must outlive it.
class CBonusReward {
 public:
  explicit CBonusReward(const game::msgproto::List<CProtoBonusItem>& list) : list_(list) {}
  int GetCount() const;
  int64_t GetItemId(int n) const;
  int64_t GetItemNumber(int n) const;
  std::string GetItemImage(int n) const;
  std::optional<int> GetItemRewardType(int n) const;

 private:
  const CProtoBonusItem* At(int n) const;
  const game::msgproto::List<CProtoBonusItem>& list_;
};

class CBonusMgr {
 public:
  // The held CBonus of the id, built on first request; none, and nothing held, without a row.
  CBonus* GetBonus(int64_t id);

 private:
  std::map<int64_t, std::unique_ptr<CBonus>> bonuses_;
};

namespace bonus_mgr {
// The module load: attaches the bonus manager to the game client.
void Init();
}  // namespace bonus_mgr

}  // namespace game
