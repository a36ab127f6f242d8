/*
 * Computes the camera's place and zoom on demand from the engine clock, so eased changes need no
 * per-frame update. A move or zoom is stored as its start and target, and Position and Zoom work
 * out the point in between whenever they are asked. Settle turns a running move into a fixed
 * position before something else changes it. Pointer events enter through HandleInput, which drags
 * the camera itself or passes two-pointer moves to Pinch.
 */
#include "engine/scene/main_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Smooth start and stop over t in 0..1.
double Ease(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double MainCamera::Now() const { return scene_.engine().clock().Now(); }

// Focus wins over a move, and a focused object that no longer exists falls through to the stored
// position. For a move from 0 to 100, a quarter of the time gives a factor of 0.15625, so 15.625.
Vec3 MainCamera::Position() const {
  if (focus_)
    if (const SceneObject* object = scene_.Find(*focus_)) return object->position;
  if (!move_) return position_;
  // A zero duration counts as finished, which also avoids dividing by it.
  const double t = move_->duration > 0 ? (Now() - move_->start) / move_->duration : 1;
  if (t >= 1) return move_->to;
  const double k = Ease(std::max(0.0, t));
  return {move_->from.x + (move_->to.x - move_->from.x) * k, move_->from.y + (move_->to.y - move_->from.y) * k,
          move_->from.z + (move_->to.z - move_->from.z) * k};
}

// Position must be read while the move is still set. With a focused object, its place becomes the
// stored position.
void MainCamera::Settle() {
  position_ = Position();
  move_.reset();
}

void MainCamera::SetPosition(double x, double y, double z) {
  move_.reset();
  position_ = {x, y, z};
}

void MainCamera::MoveTo(double x, double y, double z) {
  // Starting from the settled point lets a move that interrupts another go on from where the
  // camera is, without a jump.
  Settle();
  move_ = Move{position_, {x, y, z}, Now(), std::max(0.0, ease_duration_)};
}

// zoom_ already holds the target; the way there is linear. From 1 to 2 at speed 0.5 the zoom is
// 1.5 after one second and 2 after two. A speed of zero or less jumps to the target.
double MainCamera::Zoom() const {
  if (!zoom_move_) return zoom_;
  const double way = std::abs(zoom_ - zoom_move_->from);
  const double gone = zoom_speed_ > 0 ? (Now() - zoom_move_->start) * zoom_speed_ : way;
  if (gone >= way) return zoom_;
  return zoom_move_->from + (zoom_ > zoom_move_->from ? gone : -gone);
}

void MainCamera::SetZoom(double zoom, bool eased) {
  // Read before zoom_ changes, since Zoom() depends on it.
  const double from = Zoom();
  // The limits are set separately and may be crossed for a while, but std::clamp needs them in
  // order.
  const double lo = std::min(zoom_min_, zoom_max_), hi = std::max(zoom_min_, zoom_max_);
  zoom_ = std::isfinite(zoom) ? std::clamp(zoom, lo, hi) : from;
  zoom_move_.reset();
  if (eased) zoom_move_ = ZoomMove{from, Now()};
}

// Changing a limit leaves the current zoom alone; it takes effect at the next SetZoom.
void MainCamera::SetZoomMax(double zoom, bool) { zoom_max_ = zoom; }
void MainCamera::SetZoomMin(double zoom, bool) { zoom_min_ = zoom; }

std::pair<double, double> MainCamera::WorldToScreen(double x, double y) const {
  const Vec3 p = Position();
  const double z = Zoom();
  const DeviceInfo& device = scene_.engine().device();
  return {(x - p.x) * z + device.design_width / 2, (y - p.y) * z + device.design_height / 2};
}

// The inverse of WorldToScreen: at zoom 2, a point 20 screen units right of the centre lies 10
// world units right of the camera.
std::pair<double, double> MainCamera::ScreenToWorld(double x, double y) const {
  const Vec3 p = Position();
  const double z = Zoom();
  const DeviceInfo& device = scene_.engine().device();
  return {(x - device.design_width / 2) / z + p.x, (y - device.design_height / 2) / z + p.y};
}

WorldBox MainCamera::ViewBox() const {
  const auto [x0, y0] = ScreenToWorld(0, 0);
  const DeviceInfo& device = scene_.engine().device();
  const auto [x1, y1] = ScreenToWorld(device.design_width, device.design_height);
  return {x0, y0, x1, y1};
}

Vec3 MainCamera::Clamped(Vec3 p) const {
  const DeviceInfo& device = scene_.engine().device();
  const double z = Zoom();
  const double half_w = device.design_width / 2 / z, half_h = device.design_height / 2 / z;
  // When the view is larger than the area the bounds cross, and the middle is used: an area from 0
  // to 1000 under a view 1280 wide gives 640 and 360, so 500.
  auto fit = [](double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  p.x = fit(p.x, area_.x + half_w, area_.x + area_.width - half_w);
  p.y = fit(p.y, area_.y + half_h, area_.y + area_.height - half_h);
  return p;
}

bool MainCamera::HandleInput(int kind, int action, int button, double x, double y) {
  if (kind != 1 || (button != 0 && button != 1)) return false;
  auto& pointer = button == 0 ? drag_from_ : second_pointer_;
  if (action == 0) {
    pointer = {x, y};
    return false;
  }
  if (action == 1) {
    pointer.reset();
    return false;
  }
  if (action != 2 || !pointer) return false;
  // Comes before the drag lock and focus tests, so those do not stop a pinch.
  if (drag_from_ && second_pointer_) return Pinch(button, x, y);
  if (button != 0) {
    pointer = {x, y};
    return false;
  }
  if (drag_locked_ || focus_) return false;
  const double z = Zoom();
  Settle();
  const Vec3 before = position_;
  // The camera goes against the pointer so the world follows it: 30 screen units to the right at
  // zoom 0.5 move it 60 world units left.
  position_ = Clamped({position_.x - (x - drag_from_->first) / z, position_.y - (y - drag_from_->second) / z, position_.z});
  drag_from_ = {x, y};
  return position_.x != before.x || position_.y != before.y;
}

// Both pointers must be down, as HandleInput ensures.
bool MainCamera::Pinch(int button, double x, double y) {
  auto& moved = button == 0 ? drag_from_ : second_pointer_;
  const auto& other = button == 0 ? *second_pointer_ : *drag_from_;
  const auto distance = [](std::pair<double, double> a, std::pair<double, double> b) {
    return std::hypot(a.first - b.first, a.second - b.second);
  };
  const double before = distance(*moved, other), after = distance({x, y}, other);
  const std::pair<double, double> centre_before{(moved->first + other.first) / 2, (moved->second + other.second) / 2};
  const std::pair<double, double> centre_after{(x + other.first) / 2, (y + other.second) / 2};
  // Stored even when zooming is locked, so the next pinch measures from the latest place. The
  // distances and centres above need the old one.
  moved = {x, y};
  if (zoom_locked_ || !(before > 0) || !(after > 0) || !std::isfinite(after / before)) return false;
  // Taken with the old zoom and position, before either changes.
  const auto [wx, wy] = ScreenToWorld(centre_before.first, centre_before.second);
  const double old_zoom = Zoom();
  Settle();
  const Vec3 old_position = position_;
  // Not eased, so zoom_ is the zoom in effect for the lines below. Distances going from 100 to 150
  // turn 0.6 into 0.9, if the limits allow it.
  SetZoom(old_zoom * after / before, false);
  // The world point under the old centre goes under the new one.
  const DeviceInfo& device = scene_.engine().device();
  position_ = Clamped({wx - (centre_after.first - device.design_width / 2) / zoom_,
                       wy - (centre_after.second - device.design_height / 2) / zoom_, position_.z});
  return zoom_ != old_zoom || position_.x != old_position.x || position_.y != old_position.y;
}

void MainCamera::Tick() {
  if (!tick_) return;
  // Run from a copy, so the handler may replace or clear itself.
  std::function<void()> tick = tick_;
  scene_.engine().Call("camera tick", tick);
}

}  // namespace engine
