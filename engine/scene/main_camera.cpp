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

Vec3 MainCamera::Position() const {
  if (focus_)
    if (const SceneObject* object = scene_.Find(*focus_)) return object->position;
  if (!move_) return position_;
  const double t = move_->duration > 0 ? (Now() - move_->start) / move_->duration : 1;
  if (t >= 1) return move_->to;
  const double k = Ease(std::max(0.0, t));
  return {move_->from.x + (move_->to.x - move_->from.x) * k, move_->from.y + (move_->to.y - move_->from.y) * k,
          move_->from.z + (move_->to.z - move_->from.z) * k};
}

void MainCamera::Settle() {
  position_ = Position();
  move_.reset();
}

void MainCamera::SetPosition(double x, double y, double z) {
  move_.reset();
  position_ = {x, y, z};
}

void MainCamera::MoveTo(double x, double y, double z) {
  Settle();
  move_ = Move{position_, {x, y, z}, Now(), std::max(0.0, ease_duration_)};
}

double MainCamera::Zoom() const {
  if (!zoom_move_) return zoom_;
  const double way = std::abs(zoom_ - zoom_move_->from);
  const double gone = zoom_speed_ > 0 ? (Now() - zoom_move_->start) * zoom_speed_ : way;
  if (gone >= way) return zoom_;
  return zoom_move_->from + (zoom_ > zoom_move_->from ? gone : -gone);
}

void MainCamera::SetZoom(double zoom, bool eased) {
  const double from = Zoom();
  const double lo = std::min(zoom_min_, zoom_max_), hi = std::max(zoom_min_, zoom_max_);
  zoom_ = std::isfinite(zoom) ? std::clamp(zoom, lo, hi) : from;
  zoom_move_.reset();
  if (eased) zoom_move_ = ZoomMove{from, Now()};
}

void MainCamera::SetZoomMax(double zoom, bool) { zoom_max_ = zoom; }
void MainCamera::SetZoomMin(double zoom, bool) { zoom_min_ = zoom; }

std::pair<double, double> MainCamera::WorldToScreen(double x, double y) const {
  const Vec3 p = Position();
  const double z = Zoom();
  const DeviceInfo& device = scene_.engine().device();
  return {(x - p.x) * z + device.design_width / 2, (y - p.y) * z + device.design_height / 2};
}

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
  auto fit = [](double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  p.x = fit(p.x, area_.x + half_w, area_.x + area_.width - half_w);
  p.y = fit(p.y, area_.y + half_h, area_.y + area_.height - half_h);
  return p;
}

bool MainCamera::HandleInput(int kind, int action, int button, double x, double y) {
  if (kind != 1 || button != 0) return false;
  if (action == 0) {
    drag_from_ = {x, y};
    return false;
  }
  if (action == 1) {
    drag_from_.reset();
    return false;
  }
  if (action != 2 || !drag_from_ || drag_locked_ || focus_) return false;
  const double z = Zoom();
  Settle();
  const Vec3 before = position_;
  position_ = Clamped({position_.x - (x - drag_from_->first) / z, position_.y - (y - drag_from_->second) / z, position_.z});
  drag_from_ = {x, y};
  return position_.x != before.x || position_.y != before.y;
}

void MainCamera::Tick() {
  if (!tick_) return;
  std::function<void()> tick = tick_;
  scene_.engine().Call("camera tick", tick);
}

}  // namespace engine
