/*
 * Turns reward data into icons, counts and item types for display. A table row (CBonus) and a wire
 * list (CBonusReward) both number their slots from 1 and draw their icon from one shared rule,
 * which asks the backpack for items and the hero book for heroes. CBonusMgr looks a row up on the
 * first request for an id and keeps the resulting object, so later requests share it and its
 * cached slot count. Missing rows, cells and entries read as 0, an empty string or none instead of
 * failing.
 */
#include "game/script/bonus/bonus_mgr.h"

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero_book.h"

namespace game {

// The meaning of id depends on type: a resource kind, an item id or a hero id. An item without a
// backpack manager and a hero the book lacks also give "".
std::string g_fnBonusIcon(int64_t type, int64_t id) {
  switch (type) {
    case static_cast<int>(EBonusType::Resource):
      switch (id) {
        case static_cast<int>(EBonusSubType::Res1): return std::string(ECommonIcon::Res1);
        case static_cast<int>(EBonusSubType::Res2): return std::string(ECommonIcon::Res2);
        case static_cast<int>(EBonusSubType::Res3): return std::string(ECommonIcon::Res3);
        case static_cast<int>(EBonusSubType::Gold): return std::string(ECommonIcon::GoldBig);
        case static_cast<int>(EBonusSubType::Diamond): return std::string(ECommonIcon::DiamondBig);
      }
      return "";
    case static_cast<int>(EBonusType::Item):
      return g_game_client && g_game_client->mgr_back_pack ? g_game_client->mgr_back_pack->GetItemImgById(id) : "";
    case static_cast<int>(EBonusType::Hero): {
      const CHeroBook* heroes = hero_book::Find();
      const CHeroInfo* hero = heroes ? heroes->GetHeroMaxInfoById(id) : nullptr;
      return hero ? hero->GetIcon() : "";
    }
  }
  return "";
}

// Builds the column name from slot and part, so slot 2 and "Count" read "Bonus2_Count".
std::optional<int64_t> CBonus::Cell(int n, const char* part) const {
  if (!row_) return std::nullopt;
  return row_->GetInt("Bonus" + std::to_string(n) + "_" + part);
}

int CBonus::GetCount() {
  if (!count_) {
    int n = 0;
    while (true) {
      const auto count = Cell(n + 1, "Count");
      // Counting stops at the first gap: with slots 1, 2 and 4 filled and slot 3 at count 0 the
      // result is 2, and slot 4 is not reached by a loop up to GetCount.
      if (!count || *count == 0) break;
      ++n;
    }
    count_ = n;
  }
  return *count_;
}

int64_t CBonus::GetType(int n) const { return Cell(n, "Type").value_or(0); }
int64_t CBonus::GetItemId(int n) const { return Cell(n, "Subtype").value_or(0); }
int64_t CBonus::GetCurCount(int n) const { return Cell(n, "Count").value_or(0); }
bool CBonus::IsShow(int n) const { return GetCurCount(n) != 0 && GetType(n) != 0 && GetItemId(n) != 0; }
std::string CBonus::GetItemImage(int n) const { return g_fnBonusIcon(GetType(n), GetItemId(n)); }

std::optional<int> CBonus::GetItemRewardType(int n) const {
  switch (GetType(n)) {
    case static_cast<int>(EBonusType::Hero): return static_cast<int>(EbstractItemType::HERO);
    case static_cast<int>(EBonusType::Item): return static_cast<int>(EbstractItemType::ITEM);
    case static_cast<int>(EBonusType::Resource):
      switch (GetItemId(n)) {
        case static_cast<int>(EBonusSubType::Res1): return static_cast<int>(EbstractItemType::RES1);
        case static_cast<int>(EBonusSubType::Res2): return static_cast<int>(EbstractItemType::RES2);
        case static_cast<int>(EBonusSubType::Res3): return static_cast<int>(EbstractItemType::RES3);
        case static_cast<int>(EBonusSubType::Gold): return static_cast<int>(EbstractItemType::GOLD);
        case static_cast<int>(EBonusSubType::Diamond): return static_cast<int>(EbstractItemType::DIAMOND);
      }
  }
  return std::nullopt;
}

int CBonusReward::GetCount() const { return static_cast<int>(list_.size()); }

// Slots are numbered from 1 while the list starts at 0, so n = 1 gives list_[0]; 0 or GetCount() +
// 1 gives null, which the getters turn into 0, "" or none.
const CProtoBonusItem* CBonusReward::At(int n) const {
  return n >= 1 && n <= GetCount() ? &list_[static_cast<size_t>(n - 1)] : nullptr;
}

int64_t CBonusReward::GetItemId(int n) const {
  const CProtoBonusItem* e = At(n);
  return e ? e->SubItemId.value_or(0) : 0;
}

int64_t CBonusReward::GetItemNumber(int n) const {
  const CProtoBonusItem* e = At(n);
  return e ? e->Num.value_or(0) : 0;
}

std::string CBonusReward::GetItemImage(int n) const {
  const CProtoBonusItem* e = At(n);
  return e ? g_fnBonusIcon(e->BonusType.value_or(0), e->SubItemId.value_or(0)) : "";
}

// Heroes and items alone map to a type here; a resource entry gives none.
std::optional<int> CBonusReward::GetItemRewardType(int n) const {
  const CProtoBonusItem* e = At(n);
  if (!e) return std::nullopt;
  if (e->BonusType.value_or(0) == static_cast<int>(EBonusType::Hero)) return static_cast<int>(EbstractItemType::HERO);
  if (e->BonusType.value_or(0) == static_cast<int>(EBonusType::Item)) return static_cast<int>(EbstractItemType::ITEM);
  return std::nullopt;
}

CBonus* CBonusMgr::GetBonus(int64_t id) {
  if (auto it = bonuses_.find(id); it != bonuses_.end()) return it->second.get();
  WovRecordPtr row = wov_bonus ? wov_bonus->GetDataSafe(id) : nullptr;
  // A missing row is not remembered, so the next request for the id asks the table again.
  if (!row) return nullptr;
  // The map owns the object and drops no entry, so the returned pointer holds as long as the
  // manager does.
  return bonuses_.emplace(id, std::make_unique<CBonus>(std::move(row))).first->second.get();
}

namespace bonus_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_bonus.reset(std::make_unique<CBonusMgr>());
}
}  // namespace bonus_mgr

}  // namespace game
