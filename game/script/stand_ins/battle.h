// Stands in for the battle presentation: its game state and the campaign mission look-up. The
// simulation's stand-ins (the client glue's local player and enemy slots, the forbidden-zone
// display and the outdoor building table) are in battle_sim.h.
// The feature that builds the battle game state deletes this file.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/script/stand_ins/battle_sim.h"
#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It ticks, calls both scene callbacks at once on
// entry and enter_state_end_callback when its loading steps have run, one frame later.
class CGameStateBattle : public CStandInState {
 public:
  CGameStateBattle();

  // Until built: records the art ids asked for, in order, as no art is loaded.
  std::vector<int> preloaded_art;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

namespace stand_ins {
// Until built: answers from the day start alone, as the campaign manager will; the seconds until
// the daily counters reset, from 86400 down to 1 (CPveMgr_GetSweepTimeRecoverLeft).
inline int64_t GetSweepTimeRecoverLeft(int64_t day_pass_time, int64_t now) {
  constexpr int64_t kDay = 86400;
  const int64_t into = ((now - day_pass_time) % kDay + kDay) % kDay;
  return kDay - into;
}
// Until built: answers no mission, as no campaign is kept; the stage id and mission number of a
// campaign mission (CPveMgr_GetMission).
inline std::optional<std::pair<int32_t, int32_t>> CPveMgr_GetMission(int32_t) { return std::nullopt; }
// Until built: answers by recording the art id on the battle state object (nothing without one),
// as no art is loaded; asks the engine to preload an art resource.
void g_fnPreloadActionProxy(int resource_id);
}  // namespace stand_ins

}  // namespace game
