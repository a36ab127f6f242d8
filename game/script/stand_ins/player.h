// Stands in for the player's stamina and VIP.
// The feature that builds stamina and VIP deletes this file.
#pragma once
#include <cstdint>

#include "game/script/player/player_attribute.h"
#include "game/script/stand_ins/alliance.h"

namespace game {

struct CProtoAttribute;
struct CProtoVipRewardList;

namespace stand_ins {

// Until built: each answers nothing and leaves the player attribute as it is; the steps of
// stamina and VIP.
inline void PlayerStaminaFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerVipFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerSynVipRewards(CPlayerAttribute&, const CProtoVipRewardList&) {}

}  // namespace stand_ins

}  // namespace game
