/*
 * Runs the city view's entry and exit, carrying the screen stack from one visit to the next in
 * ui_stack_table.
 */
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

// Leaving overwrites the stack recorded on the previous visit, before the base class's own leave
// step.
void CGameStateMainBase::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

}  // namespace game
