#include "game/script/stand_ins.h"

#include "engine/core/engine.h"

namespace game {

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }

}  // namespace

CStandInState::~CStandInState() {
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
}

void CStandInState::LoadSceneLater(std::function<void()> loaded) {
  loaded_ = false;
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
  load_timer_ = Eng().timers().Once(0, [this, loaded = std::move(loaded)](engine::TimerId, double) {
    load_timer_.reset();
    loaded_ = true;
    loaded();
  });
}

void CStandInState::VirtualOnLeave(int64_t) {
  loaded_ = false;
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
  load_timer_.reset();
}

CGameStateMain::CGameStateMain() : CStandInState(EGameState::Main, "CGameStateMain") {}

void CGameStateMain::LoadSceneHexaContentData() { ++hexa_content_loads_; }

void CGameStateMain::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  CallLoadScene();
  LoadSceneLater([this] {
    Eng().console().Line("CGameStateMain: scene loaded");
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

void CGameStateMain::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

CGameStateBattle::CGameStateBattle() : CStandInState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

void CGameStateBattle::VirtualOnEnter(EGameState) {
  CallLoadScene();
  CallLoadSceneComplete();
  LoadSceneLater([this] { CallEnterStateEnd(); });
}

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

namespace stand_ins {

std::vector<std::unique_ptr<CGameState>> MakeGameStates() {
  std::vector<std::unique_ptr<CGameState>> states;
  states.push_back(std::make_unique<CGameStateMain>());
  states.push_back(std::make_unique<CGameStateBattle>());
  states.push_back(std::make_unique<CGameStateMainBase>());
  return states;
}

void CloseScreenStack() { uimanage::CloseStackOnLeave(); }

void InitAllScreenScenes() { Eng().gui().InitAllScenes(); }

}  // namespace stand_ins

}  // namespace game
