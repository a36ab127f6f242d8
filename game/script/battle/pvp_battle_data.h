// The battle data of a PvP battle from its start data, seen from one role: the same battle on the
// server host and in a client's replay.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

// The viewer's armies play camp 1, all others camp -1, on the nation-war scene, for the PvP
// duration, won when the foe camp has no counted actor left; each role's power is kept. A battle
// id that is not an unsigned number gives a console line and sync id 0.
std::shared_ptr<SBattleInitData> g_fnFillPvpBattleData(const CProtoBattleStartData& start,
                                                       const std::optional<std::string>& battle_id,
                                                       const std::string& viewer);

}  // namespace game
