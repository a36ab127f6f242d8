#include "game/script/stand_ins/world_map.h"

#include "engine/core/engine.h"

namespace game {

CGameStateMain::CGameStateMain() : CStandInState(EGameState::Main, "CGameStateMain") {}

void CGameStateMain::LoadSceneHexaContentData() { ++hexa_content_loads_; }

void CGameStateMain::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  CallLoadScene();
  LoadSceneLater([this] {
    engine::Engine::Get().console().Line("CGameStateMain: scene loaded");
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

void CGameStateMain::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

}  // namespace game
