/*
 * Runs the world-map state through a faked scene load and lets free functions read and write its
 * fields. Entry restores the screen stack, reports the load start and schedules the rest; leaving
 * records the stack. The free functions find the state through Main on each call, so nothing is
 * cached between them.
 */
#include "game/script/stand_ins/world_map.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "game/script/common/common_function.h"
#include "game/script/game_client.h"

namespace game {

CGameStateMain::CGameStateMain() : CStandInState(EGameState::Main, "CGameStateMain") {}

void CGameStateMain::LoadSceneHexaContentData() { ++hexa_content_loads_; }

void CGameStateMain::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  CallLoadScene();
  // The two remaining callbacks wait for the timer, so the state already reports itself loaded
  // when they run.
  LoadSceneLater([this] {
    engine::Engine::Get().console().Line("CGameStateMain: scene loaded");
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

void CGameStateMain::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  // The base call cancels a pending load, so a map left before that frame does not report
  // completion.
  CStandInState::VirtualOnLeave(value);
}

}  // namespace game

namespace game::stand_ins {

namespace {
// Gives null without a client or state manager, and also when the state registered as Main is of
// another type.
CGameStateMain* Main() {
  return g_game_client && g_game_client->state_mgr ? dynamic_cast<CGameStateMain*>(g_game_client->GetGameState(EGameState::Main)) : nullptr;
}
}  // namespace

std::optional<int> ContentKindInGrid(int x, int y) {
  CGameStateMain* main = Main();
  if (!main) return std::nullopt;
  // With {3, 4} mapped to 2, grid (3, 4) answers 2 and grid (4, 3) answers nothing.
  auto it = main->content_kinds.find({x, y});
  return it == main->content_kinds.end() ? std::nullopt : std::optional(it->second);
}

bool AnyArmyUnderWay() {
  CGameStateMain* main = Main();
  return main && main->armies_under_way > 0;
}

std::optional<std::pair<int64_t, int>> NestInfo() {
  CGameStateMain* main = Main();
  return main ? main->nest : std::nullopt;
}

void PlayPar(const std::string& file, int x, int y) {
  if (CGameStateMain* main = Main()) main->particles.push_back(file + " " + std::to_string(x) + " " + std::to_string(y));
}

void MoveMainCamera(int x, int y) {
  if (CGameStateMain* main = Main()) main->camera_moves.emplace_back(x, y);
}

void GotoNest() {
  if (CGameStateMain* main = Main()) ++main->nest_moves;
}

}  // namespace game::stand_ins

namespace game::stand_ins {

bool CSandtablePlayerMgr_ScoutAvailable() {
  CGameStateMain* main = Main();
  // Without a map state the scout counts as available, whereas AnyArmyUnderWay answers false then.
  return !main || !main->scout_under_way;
}

bool CSandtablePlayerMgr_TransportAvailable() {
  CGameStateMain* main = Main();
  return !main || !main->transport_under_way;
}

}  // namespace game::stand_ins
