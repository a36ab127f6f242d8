#include "game/script/stand_ins/battle.h"

#include "game/script/game_client.h"

namespace game {

CGameStateBattle::CGameStateBattle() : CStandInState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

void CGameStateBattle::VirtualOnEnter(EGameState) {
  CallLoadScene();
  CallLoadSceneComplete();
  LoadSceneLater([this] { CallEnterStateEnd(); });
}

}  // namespace game

namespace game::stand_ins {

void g_fnPreloadActionProxy(int resource_id) {
  if (!g_game_client || !g_game_client->state_mgr) return;
  if (auto* battle = dynamic_cast<CGameStateBattle*>(g_game_client->GetGameState(EGameState::Battle)))
    battle->preloaded_art.push_back(resource_id);
}

}  // namespace game::stand_ins
