/*
 * Runs the city view from entry to leave. Entering parses the scene configuration when none is
 * held yet, preloads its actions, builds the objects and the camera, and sets load_state_end_
 * last; until then ticks and input are dropped. A tick updates the valid objects, while a tap
 * becomes a world position that is offered to the picked buildings. Leaving records the camera
 * position first and then tears the scene down, and the next entry moves its new camera back
 * there.
 */
#include "game/script/main_base/game_state_main_base.h"

#include <set>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client.h"
#include "game/script/battle/client/battle_client.h"

namespace game {

CGameStateMainBase::CGameStateMainBase()
    : CGameState(EGameState::MainBase, "CGameStateMainBase"), click_judge_(std::make_unique<CInputClickJudge>()) {
  EnableTick();
}

CGameStateMainBase::~CGameStateMainBase() { CleanScene(); }

std::shared_ptr<CMainBaseObject> CGameStateMainBase::GetObject(EMainBaseObjectType type, int slot) const {
  for (const auto& object : array_object)
    if (object->GetType() == type && object->GetSlot() == slot) return object;
  return nullptr;
}

void CGameStateMainBase::LockCameraInput() {
  if (camera) camera->LockInput();
}

void CGameStateMainBase::UnlockCameraInput() {
  if (camera) camera->UnlockInput();
}

void CGameStateMainBase::VirtualOnEnter(EGameState) {
  const std::optional<CStateReturnRecord::Position> camera_position = return_record_.Restore(*this);
  if (!scene_content_data) LoadSceneContentData();
  AddProloadActionalCommand();
  LoadScene();
  // LoadScene has just put the new camera at the configured position; with no ease time given,
  // this move back to the recorded one uses the camera's default of 0.4 seconds.
  if (camera && camera_position) camera->MoveCamera(camera_position->first, camera_position->second, 0);
  CallLoadScene();
  CallLoadSceneComplete();
  CallEnterStateEnd();
  SetContext(nullptr);
  load_state_end_ = true;
}

void CGameStateMainBase::VirtualOnLeave(int64_t value) {
  // The position must be read before CleanScene, which resets the camera; without a camera an
  // empty position is recorded.
  return_record_.Record(*this, camera ? std::optional(camera->GetPosition()) : std::nullopt);
  CleanScene();
  CGameState::VirtualOnLeave(value);
}

void CGameStateMainBase::VirtualHandleInput(int kind, int action, int button, double x, double y) {
  if (!load_state_end_) return;
  if (click_judge_->Judge(kind, action, button, x, y)) PickGraphics(x, y);
  // The tap may have left the state.
  if (camera) camera->HandleInput(kind, action, button, x, y);
}

void CGameStateMainBase::VirtualTick() {
  if (!load_state_end_) return;
  // An update may change the list (a tutorial step); walk a copy.
  const std::vector<std::shared_ptr<CMainBaseObject>> objects = array_object;
  // The copied pointers keep the objects alive through the walk, but an earlier update may have
  // destroyed one, hence the check just before its call.
  for (const auto& object : objects)
    if (object->IsValid()) object->VirtualUpdate();
}

void CGameStateMainBase::LoadSceneContentData() { scene_content_data = g_fnParseSceneConfig(kSceneConfig); }

void CGameStateMainBase::AddProloadActionalCommand() {
  // Entries can share an art id, and each id is preloaded once: 6526, 6526, 6527 makes two calls.
  std::set<int> done;
  for (const auto& object : scene_content_data->actional_objects)
    if (done.insert(object.resource_id).second) g_fnPreloadActionProxy(std::to_string(object.resource_id));
}

// Needs scene_content_data filled and the previous scene already cleaned, since the lists are only
// cleared here and their objects are not destroyed.
void CGameStateMainBase::LoadScene() {
  array_object.clear();
  array_decoration.clear();
  for (const SSceneActionalObject& entry : scene_content_data->actional_objects) {
    std::shared_ptr<CActionalObject> made;
    if (const std::optional<EMainBaseObjectType> type = g_fnMainBaseObjectTypeOf(entry.resource_id)) {
      const SMainBaseObjectParam param{*type, g_fnMainBaseSlotOf(entry.external_param1), entry.resource_id};
      std::shared_ptr<CMainBaseObject> object;
      switch (*type) {
        case EMainBaseObjectType::Scout:
        case EMainBaseObjectType::Transport:
        case EMainBaseObjectType::Army: object = CGameObject::Create<CMainBaseArmy>(param); break;
        case EMainBaseObjectType::Resource: object = CGameObject::Create<CMainBaseResourceBuilding>(param); break;
        default: object = CGameObject::Create<CMainBaseBuilding>(param); break;
      }
      array_object.push_back(object);
      made = object;
    } else {
      made = CGameObject::Create<CActionalObject>(entry.resource_id);
      array_decoration.push_back(made);
    }
    made->SetPosition(entry.world_position[0], entry.world_position[1], entry.world_position[2]);
    made->SetDepth(entry.depth);
  }
  // The old camera must be gone by now: the new wrapper is built before the assignment deletes the
  // old one, whose destructor would clear the tick handler just set.
  camera = std::make_unique<CMainCamera>();
  camera->InitViaInfo(scene_content_data->camera);
}

// May run again on a scene already cleaned, as when the state is destroyed after a leave: the
// lists are empty and the camera is null.
void CGameStateMainBase::CleanScene() {
  for (const auto& object : array_object)
    if (object->IsValid()) object->Destroy();
  for (const auto& object : array_decoration)
    if (object->IsValid()) object->Destroy();
  array_object.clear();
  array_decoration.clear();
  camera.reset();
  load_state_end_ = false;
}

bool CGameStateMainBase::PickGraphics(double x, double y) {
  if (!camera) return false;
  const auto [world_x, world_y] = camera->ScreenToWorldPos(x, y);
  const uint32_t mask = engine::SceneObjects::PickMask(static_cast<int>(EPick::MainBase));
  for (const engine::ObjectHandle handle : Eng().scene().Pick(world_x, world_y, mask)) {
    // Army figures carry the same pick mask but are not CMainBaseBuilding, so the cast gives null
    // and the next handle is tried.
    auto building = std::dynamic_pointer_cast<CMainBaseBuilding>(CGameObject::FindByHandle(handle));
    if (!building || !building->CanSelectInWorld(world_x, world_y)) continue;
    if (building->VirtualSelect()) return true;
  }
  return false;
}

CGameStateMainBase* g_fnGetMainBaseState() {
  if (!g_game_client || !g_game_client->state_mgr) return nullptr;
  return dynamic_cast<CGameStateMainBase*>(g_game_client->GetGameState(EGameState::MainBase));
}

}  // namespace game
