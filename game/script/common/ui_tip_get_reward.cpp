#include "game/script/common/ui_tip_get_reward.h"

#include "game/script/game_enum.h"
#include "game/script/stand_ins/heroes.h"

namespace game {

namespace {

using K = EbstractItemType;

constexpr int64_t kShardOffset = 700;

std::optional<std::string_view> RewardIcon(int kind) {
  switch (static_cast<K>(kind)) {
    case K::RES1: return ERewardIcon::AddRes1;
    case K::RES2: return ERewardIcon::AddRes2;
    case K::RES3: return ERewardIcon::AddRes3;
    case K::RESERVE: return ERewardIcon::AddResrve;
    case K::TILI: return ERewardIcon::AddTili;
    default: return std::nullopt;
  }
}

}  // namespace

void CTipGetRewardMgr::AddReward(int kind, int64_t count, std::optional<int64_t> table_id) {
  if (count <= 0) return;
  const int64_t id = table_id.value_or(0);
  if (kind == static_cast<int>(K::HERO)) {
    const CHeroInfoMgr* heroes = stand_ins::Heroes();
    const bool owned = heroes && heroes->GetHeroInfoHaveGotById(id);
    const int64_t shards = owned ? count : count - 1;
    if (shards <= 0) return;
    kind = static_cast<int>(K::ITEM);
    count = shards;
    table_id = id + kShardOffset;
  } else {
    for (CAbstractItem& entry : array_reward) {
      if (entry.Type != kind) continue;
      if (kind == static_cast<int>(K::ITEM) && entry.TableId.value_or(0) != id) continue;
      entry.AddNum(count);
      return;
    }
    table_id = id;
  }
  CAbstractItem item = g_fnGetCAbstractItem(kind, table_id, count);
  if (std::optional<std::string_view> icon = RewardIcon(kind)) item.Icon = std::string(*icon);
  array_reward.push_back(std::move(item));
}

}  // namespace game
