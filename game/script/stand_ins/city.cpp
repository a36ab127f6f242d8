#include "game/script/stand_ins/city.h"

#include <memory>

#include "game/script/game_client.h"

namespace game {

CGameStateMainBase::CGameStateMainBase() : CStandInState(EGameState::MainBase, "CGameStateMainBase") { EnableTick(); }

void CGameStateMainBase::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  LoadSceneLater([this] {
    CallLoadScene();
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

void CGameStateMainBase::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

}  // namespace game

namespace game::stand_ins {

void InitUpgradeEffectMgr() {
  if (g_game_client) g_game_client->mgr_upgrade_effect.reset(std::make_unique<CUpgradeEffectMgr>());
}

}  // namespace game::stand_ins
