// The wrapper of the engine's main camera for the state that shows a scene view: limits from a
// view description, eased moves and zooms, screen and world positions, the visible world box,
// touch input and a tick list that runs every frame while the wrapper lives.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/engine.h"
#include "game/login_res/common/base_class.h"

namespace game {

class CGameObject;

// The camera entry of a scene configuration.
struct CMainCameraInfo {
  std::array<double, 2> border_min{-1000.0, -1000.0};
  std::array<double, 2> border_max{1000.0, 1000.0};
  double zoom = 0.6;
  double max_zoom = 0.8;
  double min_zoom = 0.35;
  std::array<double, 2> world_position{0.0, 0.0};
};

class CMainCamera {
 public:
  static constexpr double kDefaultEase = 0.4;
  static constexpr double kDefaultZoomSpeed = 0.5;

  CMainCamera();
  ~CMainCamera();
  CMainCamera(const CMainCamera&) = delete;
  CMainCamera& operator=(const CMainCamera&) = delete;

  std::pair<double, double> GetPosition() const;
  void SetPosition(double x, double y, double z);
  void MoveCamera(double x, double y, double z, std::optional<double> ease_seconds = {});
  double GetEaseDuration() const { return camera_.ease_duration(); }
  double GetZoom() const { return camera_.Zoom(); }
  void SetZoom(double zoom, bool eased, std::optional<double> speed = {});
  double GetZoomSpeed() const { return camera_.zoom_speed(); }
  void SetZoomMax(double zoom, bool flag = false) { camera_.SetZoomMax(zoom, flag); }
  void SetZoomMin(double zoom, bool flag = false) { camera_.SetZoomMin(zoom, flag); }
  double GetZoomMax() const { return camera_.zoom_max(); }
  double GetDetectZoom() const { return camera_.DetectZoom(); }
  double GetScale() const { return 1 / camera_.Zoom(); }
  void SetValidArea(double x, double y, double width, double height) { camera_.SetValidArea(x, y, width, height); }
  engine::WorldRect GetValidArea() const { return camera_.valid_area(); }
  void SetVisible(bool flag) { camera_.SetVisible(flag); }
  void LockZoom() { camera_.SetZoomLocked(true); }
  void UnlockZoom() { camera_.SetZoomLocked(false); }
  void LockDrag() { camera_.SetDragLocked(true); }
  void UnlockDrag() { camera_.SetDragLocked(false); }
  // Zoom, then drag.
  void LockInput() {
    LockZoom();
    LockDrag();
  }
  void UnlockInput() {
    UnlockZoom();
    UnlockDrag();
  }
  std::pair<double, double> WorldToScreenPos(double x, double y) const { return camera_.WorldToScreen(x, y); }
  std::pair<double, double> ScreenToWorldPos(double x, double y) const { return camera_.ScreenToWorld(x, y); }
  // Follows the object's engine object while the object is valid; otherwise clears the focus.
  void SetFocus(const CGameObject* object);
  void SetEaseTriggerDistanceSq(double d) { camera_.SetEaseTriggerDistanceSq(d); }
  bool HandleInput(int kind, int action, int button, double x, double y) {
    return camera_.HandleInput(kind, action, button, x, y);
  }
  engine::WorldBox GetViewAABB() const { return camera_.ViewBox(); }
  // The default description when none is given.
  void InitViaInfo(const std::optional<CMainCameraInfo>& info);

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void SetTickCallback(T* owner, M method) {
    tick_delegate_.AddFunction(owner, method);
  }
  void SetTickCallback(const void* owner, std::function<void()> fn) {
    tick_delegate_.AddFunction(owner, nullptr, std::move(fn));
  }

 private:
  engine::MainCamera& camera_;
  CDelegate<void()> tick_delegate_;
};

}  // namespace game
