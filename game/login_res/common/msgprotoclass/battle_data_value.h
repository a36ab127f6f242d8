// What the battle start data of a PvP replay mean: the army the replay is viewed from and the
// power an army shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/battle_data.h"

namespace game {

// The index of the army a replay is viewed from: the first army of the player's alliance when
// the player has one (an id other than "" and "0"), else the player's own army, else the first
// army. Nothing without armies: such data cannot be replayed.
std::optional<std::size_t> PvpViewpointArmy(const CProtoBattleStartData& data, std::string_view own_role_id,
                                            std::string_view own_alliance_id);

// The power an army shows: over its groups with soldiers, ActorNum times PowerValParam times the
// Unit of the soldier's actor row (`unit_of(ActorId)`), divided by 120 and rounded down per
// group. A group whose product passes 64 bits adds nothing.
int64_t BattleArmyPower(const CProtoBattleStartArmy& army, const std::function<int64_t(int32_t)>& unit_of);

}  // namespace game
