#include "game/script/stand_ins/battle.h"

namespace game {

CGameStateBattle::CGameStateBattle() : CStandInState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

void CGameStateBattle::VirtualOnEnter(EGameState) {
  CallLoadScene();
  CallLoadSceneComplete();
  LoadSceneLater([this] { CallEnterStateEnd(); });
}

}  // namespace game
