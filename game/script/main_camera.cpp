/*
 * Drives the engine's one main camera through a wrapper that holds it by reference and lends it a
 * tick handler for its own lifetime. Settings made here stay in the engine's camera, so
 * InitViaInfo sets limits, zoom and position afresh for each view.
 */
#include "game/script/main_camera.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/object_base/game_object.h"

namespace game {

CMainCamera::CMainCamera() : camera_(Eng().camera()) {
  camera_.SetTickHandler([this] { tick_delegate_.Run(); });
}

// Any wrapper's end clears the camera's tick, whichever wrapper set it.
CMainCamera::~CMainCamera() {
  // The reference points into the engine, so it may be used only while the engine exists.
  if (engine::Engine::Exists()) camera_.SetTickHandler({});
}

std::pair<double, double> CMainCamera::GetPosition() const {
  const engine::Vec3 p = camera_.Position();
  return {p.x, p.y};
}

void CMainCamera::SetPosition(double x, double y, double z) { camera_.SetPosition(x, y, z); }

void CMainCamera::MoveCamera(double x, double y, double z, std::optional<double> ease_seconds) {
  // Written on each call, so an ease given once does not carry over to the next move.
  camera_.SetEaseDuration(ease_seconds.value_or(kDefaultEase));
  camera_.MoveTo(x, y, z);
}

void CMainCamera::SetZoom(double zoom, bool eased, std::optional<double> speed) {
  camera_.SetZoomSpeed(speed.value_or(kDefaultZoomSpeed));
  camera_.SetZoom(zoom, eased);
}

void CMainCamera::SetFocus(const CGameObject* object) {
  if (object && object->IsValid())
    camera_.SetFocus(object->GetHandle());
  else
    camera_.SetFocus(std::nullopt);
}

void CMainCamera::InitViaInfo(const std::optional<CMainCameraInfo>& info) {
  const CMainCameraInfo view = info.value_or(CMainCameraInfo{});
  // The area takes a corner and a size: the default borders of -1000 and 1000 give a corner at
  // -1000 and a width of 2000. Limits go in before zoom and position, so that neither is set under
  // an earlier view's limits.
  SetValidArea(view.border_min[0], view.border_min[1], view.border_max[0] - view.border_min[0],
               view.border_max[1] - view.border_min[1]);
  SetZoomMax(view.max_zoom, false);
  SetZoomMin(view.min_zoom, false);
  SetZoom(view.zoom, false);
  SetPosition(view.world_position[0], view.world_position[1], 0);
}

}  // namespace game
