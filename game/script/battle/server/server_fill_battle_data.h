// The server host's init data of a PvP battle from the server's battle data request.
#pragma once
#include <memory>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

// The first army's role plays camp 1, all others camp -1, on the nation-war scene, for the PvP
// duration, won when the foe camp has no counted actor left. A battle id that is not an unsigned
// number gives a console line and sync id 0.
std::shared_ptr<SBattleInitData> g_fnServerFillBattleData(const CProtoS2SBattleDataReq& request);

}  // namespace game
