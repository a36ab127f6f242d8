/*
 * Records one off-screen drawing at a time. Prepare starts it and gives the camera id that the
 * projection, aim and object calls must pass, and Render counts up to name the image.
 */
#include "engine/scene/render_target.h"

namespace engine {

int OffscreenTarget::Prepare(int width, int height) {
  // Replaces the earlier drawing whole, so no projection, aim or object carries over.
  drawing_ = Drawing{};
  drawing_->camera = next_camera_++;
  drawing_->width = width;
  drawing_->height = height;
  return drawing_->camera;
}

// Null before the first Prepare and for the id of a replaced drawing, which makes late calls with
// an old id do nothing.
OffscreenTarget::Drawing* OffscreenTarget::Camera(int camera) {
  return drawing_ && drawing_->camera == camera ? &*drawing_ : nullptr;
}

void OffscreenTarget::SetClearColor(int r, int g, int b, int a, bool enabled) {
  if (drawing_) drawing_->clear = ClearColor{r, g, b, a, enabled};
}

void OffscreenTarget::Ortho(int camera, double left, double right, double bottom, double top, double near_plane,
                            double far_plane) {
  if (Drawing* d = Camera(camera)) d->ortho = std::array<double, 6>{left, right, bottom, top, near_plane, far_plane};
}

void OffscreenTarget::PerspectiveFov(int camera, double a, double b, double c, double d) {
  if (Drawing* dr = Camera(camera)) dr->perspective = std::array<double, 4>{a, b, c, d};
}

void OffscreenTarget::LookAt(int camera, double x, double y, double z, double tx, double ty, double tz) {
  if (Drawing* d = Camera(camera)) d->look_at = std::array<double, 6>{x, y, z, tx, ty, tz};
}

void OffscreenTarget::AddObject(int camera, int64_t object) {
  if (Drawing* d = Camera(camera)) d->objects.push_back(object);
}

// The second call gives "offscreen:2"; the drawing stays readable afterwards.
std::string OffscreenTarget::Render() { return "offscreen:" + std::to_string(++renders_); }

}  // namespace engine
