#include "game/guide/guide_step_conditions.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_state.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/main_base/game_state_main_base.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/task/task_mgr.h"

namespace game {

namespace {

constexpr int kGuideCategory = 1;  // Guide of ETaskCategory

// The open tutorial-category task of that id, or the finished one waiting for its reward.
TaskPtr GuideTask(int64_t id) {
  const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
  if (!tasks) return nullptr;
  const CTaskList& list = tasks->task_list;
  const TaskMap& open = list.arr_category[kGuideCategory - 1];
  if (auto it = open.find(static_cast<int32_t>(id)); it != open.end()) return it->second;
  if (auto it = list.finished_task.find(static_cast<int32_t>(id)); it != list.finished_task.end()) return it->second;
  return nullptr;
}

}  // namespace

bool g_guideFuncCheckGameState(std::optional<int64_t> state) {
  return state && Eng().states().Current() == *state;
}

bool g_guideFuncIsLoadStateEnd(std::optional<int64_t> state) {
  const int current = Eng().states().Current();
  if (state && *state != current) return false;
  CGameState* object = g_game_client ? g_game_client->GetGameState(static_cast<EGameState>(current)) : nullptr;
  return !object || object->VirtualIsLoadStateEnd();
}

bool g_guideFuncCheckHaveResBuilding(std::optional<int64_t> slot) {
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  return slot && buildings && buildings->GetResBuildingIdByPosition(static_cast<int32_t>(*slot)) != -1;
}

bool g_guideFuncCheckGuideMissionStatus(std::optional<int64_t> task, std::optional<int64_t> status) {
  if (!task || !status) return false;
  TaskPtr found = GuideTask(*task);
  return found && found->status == *status;
}

bool g_guideFuncCheckHasMission(std::optional<int64_t> task, std::optional<std::string_view> expectation) {
  const bool expected = expectation && *expectation == "true";
  const bool present = task && GuideTask(*task) != nullptr;
  return present ? expected : !expected;
}

bool g_guideFuncCheckRecommendTask(std::optional<int64_t> task) {
  const CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  return task && guide && guide->CheckRecommendTask(*task);
}

bool g_guideFuncCheckNoNearestBase() {
  const CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  return !guide || !guide->GetNearestOtherbase();
}

bool g_guideFuncCheckNoNearestResPoint() {
  const CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  return !guide || !guide->GetNearestResPoint();
}

bool g_guideFuncCheckMainBaseBuildingInCamera(int kind, int slot) {
  CGameStateMainBase* city = g_fnGetMainBaseState();
  if (!city || !city->camera) return false;
  auto object = city->GetObject(static_cast<EMainBaseObjectType>(kind), slot);
  if (!object) return false;
  auto box = object->GetBoundingbox();
  if (!box) return false;
  const engine::Vec3 p = object->GetPosition();
  const auto [s1x, s1y] = city->camera->WorldToScreenPos(p.x + (*box)[0], p.y + (*box)[1]);
  const auto [s2x, s2y] = city->camera->WorldToScreenPos(p.x + (*box)[2], p.y + (*box)[3]);
  const engine::Gui& gui = Eng().gui();
  return s1x >= 0 && s1y >= 0 && s2x <= gui.DesignWidth() && s2y <= gui.DesignHeight();
}

bool g_guideFuncCheckPveMissionAccomplished(std::optional<int64_t> mission) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  return mission && pve && *mission <= pve->GetLatestPassedMissionId();
}

bool g_guideFuncCheckPVESelectedHero(std::optional<int64_t> slot) {
  const CPveBattleMgr* battle = game_client::Find(&CGameClient::pve_battle_mgr);
  return slot && battle && battle->GetSelectedHeroId(static_cast<int>(*slot)).has_value();
}

}  // namespace game
