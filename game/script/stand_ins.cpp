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
  CallLoadScene();
  LoadSceneLater([this] {
    Eng().console().Line("CGameStateMain: scene loaded");
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

CGameStateBattle::CGameStateBattle() : CStandInState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

void CGameStateBattle::VirtualOnEnter(EGameState) {
  CallLoadScene();
  CallLoadSceneComplete();
  LoadSceneLater([this] { CallEnterStateEnd(); });
}

CGameStateMainBase::CGameStateMainBase() : CStandInState(EGameState::MainBase, "CGameStateMainBase") { EnableTick(); }

void CGameStateMainBase::VirtualOnEnter(EGameState) {
  LoadSceneLater([this] {
    CallLoadScene();
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

namespace stand_ins {

std::vector<std::unique_ptr<CGameState>> MakeGameStates() {
  std::vector<std::unique_ptr<CGameState>> states;
  states.push_back(std::make_unique<CGameStateMain>());
  states.push_back(std::make_unique<CGameStateBattle>());
  states.push_back(std::make_unique<CGameStateMainBase>());
  return states;
}

void CloseScreenStack() {}

void InitAllScreenScenes() {}

}  // namespace stand_ins

}  // namespace game
