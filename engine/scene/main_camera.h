// The engine's one main scene camera: position with eased moves, zoom with limits and eased
// zooming, the valid area, drag and zoom locks, focus on an object, screen and world
// conversion, the visible world box, a drag by the primary button and a per-frame tick.
#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "engine/scene/scene_objects.h"

namespace engine {

struct WorldRect {
  double x = 0, y = 0, width = 0, height = 0;
};
struct WorldBox {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

class MainCamera {
 public:
  explicit MainCamera(SceneObjects& scene) : scene_(scene) {}

  // Where the camera is now: the focused object's position, else along an eased move by the
  // engine clock (smooth start and stop), else where it was set.
  Vec3 Position() const;
  void SetPosition(double x, double y, double z);
  // Eases from the current position to the point over the ease duration.
  void MoveTo(double x, double y, double z);
  double ease_duration() const { return ease_duration_; }
  void SetEaseDuration(double seconds) { ease_duration_ = seconds; }

  // Zoom within the limits; an eased zoom moves at the zoom speed (zoom units per second).
  double Zoom() const;
  void SetZoom(double zoom, bool eased);
  double zoom_speed() const { return zoom_speed_; }
  void SetZoomSpeed(double speed) { zoom_speed_ = speed; }
  void SetZoomMax(double zoom, bool flag);
  void SetZoomMin(double zoom, bool flag);
  double zoom_max() const { return zoom_max_; }
  double zoom_min() const { return zoom_min_; }
  // The zoom a battle view starts at: the middle of the limits.
  double DetectZoom() const { return (zoom_min_ + zoom_max_) / 2; }

  void SetValidArea(double x, double y, double width, double height) { area_ = {x, y, width, height}; }
  const WorldRect& valid_area() const { return area_; }
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool zoom_locked() const { return zoom_locked_; }
  void SetZoomLocked(bool locked) { zoom_locked_ = locked; }
  bool drag_locked() const { return drag_locked_; }
  void SetDragLocked(bool locked) { drag_locked_ = locked; }
  // Follows the object while it exists; none clears the focus.
  void SetFocus(std::optional<ObjectHandle> handle) { focus_ = handle; }
  std::optional<ObjectHandle> focus() const { return focus_; }
  // The squared distance a focused object moves before the camera eases after it.
  double ease_trigger_distance_sq() const { return ease_trigger_distance_sq_; }
  void SetEaseTriggerDistanceSq(double d) { ease_trigger_distance_sq_ = d; }

  // The screen's centre shows the camera position; a world unit is zoom screen units.
  std::pair<double, double> WorldToScreen(double x, double y) const;
  std::pair<double, double> ScreenToWorld(double x, double y) const;
  // The world the screen shows.
  WorldBox ViewBox() const;

  // One input event (device 1: mouse or touch; action 0 down, 1 up, 2 move; button 0 the
  // primary pointer, 1 a second one): a primary drag moves the camera by the pointer's way, kept
  // within the valid area, unless dragging is locked. While both pointers are down a move is a
  // pinch: the zoom changes by the ratio of the pointers' distances, within the limits, and the
  // world point under the pinch centre stays under it, unless zooming is locked. True when the
  // camera moved or zoomed.
  bool HandleInput(int kind, int action, int button, double x, double y);

  // Called once a frame by the engine while set; an empty function clears it.
  void SetTickHandler(std::function<void()> tick) { tick_ = std::move(tick); }
  bool HasTickHandler() const { return static_cast<bool>(tick_); }
  void Tick();

 private:
  double Now() const;
  void Settle();
  Vec3 Clamped(Vec3 p) const;
  bool Pinch(int button, double x, double y);

  SceneObjects& scene_;
  Vec3 position_;
  struct Move {
    Vec3 from, to;
    double start = 0, duration = 0;
  };
  std::optional<Move> move_;
  double ease_duration_ = 0.4;
  double zoom_ = 1;
  struct ZoomMove {  // towards zoom_
    double from = 1, start = 0;
  };
  std::optional<ZoomMove> zoom_move_;
  double zoom_speed_ = 0.5;
  double zoom_min_ = 0.1, zoom_max_ = 10;
  WorldRect area_{-1e9, -1e9, 2e9, 2e9};
  bool visible_ = true;
  bool zoom_locked_ = false, drag_locked_ = false;
  std::optional<ObjectHandle> focus_;
  double ease_trigger_distance_sq_ = 40000;
  std::optional<std::pair<double, double>> drag_from_;
  std::optional<std::pair<double, double>> second_pointer_;
  std::function<void()> tick_;
};

}  // namespace engine
