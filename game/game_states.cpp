#include "game/game_states.h"

#include "game/game_client_enter.h"
#include "game/login_res/common/uimanage.h"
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

void InitClient() { game_client::Init(&Make, game_client::EnterGameFanOut()); }

}  // namespace game::game_states
