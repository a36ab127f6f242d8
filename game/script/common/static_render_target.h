// The one off-screen render target of a game load: draws chosen game objects into an image
// through the engine's off-screen target, one drawing at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

class CStaticRenderTarget {
 public:
  struct DrawingContext {
    int camera_id = 0;
  };

  // A second instance while one lives fails the assertion.
  CStaticRenderTarget();
  // Deleting it while a drawing is open is reported with the call stack.
  ~CStaticRenderTarget();
  CStaticRenderTarget(const CStaticRenderTarget&) = delete;
  CStaticRenderTarget& operator=(const CStaticRenderTarget&) = delete;

  // Opens a drawing of floor(w) by floor(h) pixels on an opaque black background.
  void StartDrawing(double w, double h);
  void SetClearColor(int r, int g, int b, int a);
  // Closes the drawing and gives the rendered image; none without the engine's target.
  std::optional<std::string> EndDrawing();
  void Ortho(double left, double right, double bottom, double top, double near_plane, double far_plane);
  void PerspectiveFov(double a, double b, double c, double d);
  // Aims the drawing camera from (x, y, z) at (tx, ty, 0).
  void LookAt(double x, double y, double z = 10);
  void LookAt(double x, double y, double z, double tx, double ty);
  // Makes the game object's engine object visible to the drawing camera.
  template <class GameObject>
  void AddObject(const GameObject& game_object) {
    if (drawing_context) AddEngineObject(game_object.GetObject());
  }

  bool drawing = false;
  std::optional<DrawingContext> drawing_context;

 private:
  void AddEngineObject(int64_t object);
  static bool alive_;
};

namespace static_render_target {
// The module's set-up: makes the game load's render target (replacing the last load's).
void Init();
// The render target of this game load, or null; the game client holds it when it exists.
CStaticRenderTarget* Get();
void Reset();
}  // namespace static_render_target

}  // namespace game
