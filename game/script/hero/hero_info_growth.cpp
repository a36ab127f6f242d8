// The hero record's level cap and growth checks: they read the Command Post, the backpack and the
// marching armies, so they stand with the features rather than with the record.
#include <set>

#include "game/script/backpack/back_pack.h"
#include "game/script/game_client_access.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// Without a backpack every count is 0, so the checks built on it report nothing available.
int64_t Held(int64_t item_id) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack ? pack->GetItemCountById(item_id) : 0;
}

}  // namespace

int64_t CHeroInfo::GetMaxLv() const {
  // The player's level is the Command Post's.
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // With no player the level is 0 and so is the cap. A Command Post at level 12 caps heroes at 24.
  const int32_t level = player ? player->GetLevel() : 0;
  return 2 * static_cast<int64_t>(level);
}

// Adds the cost of each level from the current one through the cap, less the experience already
// held, and stops one point short of filling the cap's own row. At level 10 with cap 12, costs
// 100, 110 and 120 and 30 held, the result is 330 - 30 - 1 = 299.
int64_t CHeroInfo::GetExpNumToCurMax() const {
  int64_t cap = GetMaxLv();
  int64_t keep = 1;
  // The last level has no cost of its own, so the sum ends one row lower and no point is held
  // back: the exact amount reaches the last level.
  if (cap == kHeroMaxLevel) {
    cap = kHeroMaxLevel - 1;
    keep = 0;
  }
  int64_t sum = 0;
  for (int64_t l = level; l <= cap; ++l) sum += GetUpLevelExp(l);
  return sum - exp - keep;
}

bool CHeroInfo::CanUseExp() const {
  // The last level takes no experience; there is no row above it to read.
  if (level >= kHeroMaxLevel) return false;
  const int64_t cap = GetMaxLv();
  if (cap > level) return true;
  // At the cap a hero may fill its row up to one point short, the same limit as in
  // GetExpNumToCurMax. With a cost of 120, 118 held still passes and 119 does not.
  return cap == level && GetUpLevelExp() - 1 > exp;
}

bool CHeroInfo::CheckCanUpgrade() const {
  if (level >= GetMaxLv()) return false;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return false;
  int64_t total = 0;
  for (const auto& [item_id, item] : pack->GetAllTypeItemList(static_cast<int>(EItemType::HeroMaterial), EItemSubType::Hero_Exp))
    total += item->GetUseValue() * item->GetItemNum();
  return total >= GetUpLevelExp();
}

bool CHeroInfo::CheckQualityCanUp() const {
  const int64_t need = GetQualityUpNum();
  // A need of 0 has to be refused here, since any count held would satisfy it.
  return need > 0 && Held(GetMedalId()) >= need;
}

bool CHeroInfo::CheckCanEquip() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return false;
  const std::set<int64_t> put(strengthen_item.begin(), strengthen_item.end());
  const std::array<int64_t, 6> need = GetNeedUpItem();
  for (int slot = 1; slot <= 6; ++slot) {
    const int64_t item_id = need[static_cast<std::size_t>(slot - 1)];
    if (put.contains(item_id)) continue;
    bool available = Held(item_id) >= 1;
    if (!available) {
      const ItemPtr item = pack->FindItemById(item_id);
      const auto parts = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
      // An item with no parts cannot be composed; without this start value the loop below would
      // check nothing and let it pass.
      available = !parts.empty();
      for (const auto& [part, count] : parts)
        if (Held(part) < count) available = false;
    }
    if (available && GetEquipUnlockLevelevelBySort(slot) <= level) return true;
  }
  return false;
}

bool CHeroInfo::IsMarching() const {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes && heroes->GetArrMarchingHero().contains(id);
}

}  // namespace game
