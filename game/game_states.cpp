#include "game/game_states.h"

#include "game/game_client_enter.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/game_client.h"
#include "game/script/game_state_battle.h"
#include "game/script/game_state_main.h"
#include "game/script/main_base/game_state_main_base.h"

namespace game::game_states {

std::vector<std::unique_ptr<CGameState>> Make() {
  std::vector<std::unique_ptr<CGameState>> states;
  states.push_back(std::make_unique<CGameStateMain>());
  states.push_back(std::make_unique<CGameStateBattle>());
  states.push_back(std::make_unique<CGameStateMainBase>());
  // Every state closes the screen stack when it is left.
  for (auto& state : states) state->SetLeaveStep(&uimanage::CloseStackOnLeave);
  return states;
}

void InitClient() {
  game_client::Init(&Make, game_client::EnterGameFanOut());
  // The shared reward and upgrade effects every feature shows.
  g_game_client->mgr_tip_get_reward.reset(std::make_unique<CTipGetRewardMgr>());
  g_game_client->mgr_upgrade_effect.reset(std::make_unique<CUpgradeEffectMgr>());
}

}  // namespace game::game_states
