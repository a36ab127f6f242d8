// Stands in for the battle presentation: its game state. The simulation's stand-ins (the client
// glue's local player and enemy slots, the forbidden-zone display, the skill release manager, the
// outdoor building table and the script skills) are in battle_sim.h.
// The feature that builds the battle game state deletes this file.
#pragma once
#include "game/script/stand_ins/battle_sim.h"
#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It ticks, calls both scene callbacks at once on
// entry and enter_state_end_callback when its loading steps have run, one frame later.
class CGameStateBattle : public CStandInState {
 public:
  CGameStateBattle();

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

}  // namespace game
