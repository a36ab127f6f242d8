// The server host's init data of a PvP battle from the server's battle data request.
#pragma once
#include <memory>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

// The PvP battle data seen from the first army's role, without type or role power (the host shows
// nothing). A battle id that is not an unsigned
// number gives a console line and sync id 0.
std::shared_ptr<SBattleInitData> g_fnServerFillBattleData(const CProtoS2SBattleDataReq& request);

}  // namespace game
