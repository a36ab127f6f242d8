// A whole PvP battle on the server host, from the server's battle data request to its result:
// the battle runs on a field of its own and leaves the running battle field as it found it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

struct SHostBattleResult {
  std::optional<bool> win;  // none when the battle did not settle within its frames
  int64_t frame = 0;        // the settlement frame
  uint32_t end_seed = 0;    // the generator's seed at settlement
  uint64_t hash = 0;        // the logic's state hash at settlement
  std::string error;        // why the battle was not played; "" when it was
};

// Runs at most max_frames logic frames (the PvP duration and one second by default). When no data
// tables are open it opens them from the engine's resource root for the battle and closes them
// after; tables that do not open give the error and no battle.
SHostBattleResult g_fnRunHostBattle(const CProtoS2SBattleDataReq& request, int64_t max_frames = 901 * 30);
// The same from init data already filled.
SHostBattleResult g_fnRunHostBattle(std::shared_ptr<SBattleInitData> init_data, int64_t max_frames = 901 * 30);

}  // namespace game
