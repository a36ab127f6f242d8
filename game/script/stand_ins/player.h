// Stands in for player state and items: the backpack, stamina, VIP.
// The feature that builds player state and items deletes this file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/player/player_attribute.h"
#include "game/script/stand_ins/alliance.h"

namespace game {

struct CProtoAttribute;
struct CProtoVipRewardList;

// Until built: answers the counts put here, as nothing fills them; how many of each item id the
// player holds.
class CBackPack {
 public:
  std::map<int64_t, int64_t> counts;
  // 0 for no id or 0, for an id without a row in the item table and for an item not held.
  int64_t GetItemCountById(std::optional<int64_t> item_id) const;
};

namespace stand_ins {

// Until built: each answers nothing and leaves the player attribute as it is; the steps of
// stamina and VIP.
inline void PlayerStaminaFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerVipFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerSynVipRewards(CPlayerAttribute&, const CProtoVipRewardList&) {}

// Until built: answers the module set-up by putting the backpack on the game client.
void InitPlayerManagers();

}  // namespace stand_ins

}  // namespace game
