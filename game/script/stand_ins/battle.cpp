#include "game/script/stand_ins/battle.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/game_trigger.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_client.h"
#include "game/script/game_state_battle.h"

namespace game {

namespace stand_ins {

void InitPvpFormationMgr() {
  if (g_game_client) g_game_client->pvp_formation_mgr.reset(std::make_unique<CPvpFormationMgr>());
}

void LoadLevelLogicFile(CBattleFieldInstance&, const std::string& logic_file) {
  const CGameStateBattle* state = g_fnGetBattleState();
  const int slots = state ? state->GetSlotCount() : 0;
  if (slots == 0) return;
  Eng().console().Line("stand_ins::LoadLevelLogicFile: " + logic_file + " as the sample level of " +
                       std::to_string(slots) + " enemy slots");
  for (int slot = 1; slot <= slots; ++slot) {
    STeamParam p;
    p.actor_slot_id = slot;
    p.actor_count = 3;
    p.position = {600.0 + 96.0 * (slot - 1), 480.0};
    p.camp_id = -1;
    p.player_id = "0";
    p.index = 9000 + slot;
    CLogicObject::New<CLogicTeam_Indexed>(p);
  }
  SSettleParam settle;
  settle.succeed_param.input_signal_on[0] = SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED;
  g_fnCreateBattleSettleDevice(settle);
}

}  // namespace stand_ins

}  // namespace game
