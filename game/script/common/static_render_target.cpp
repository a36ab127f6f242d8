/*
 * Draws chosen engine objects into an image through the engine's off-screen target and looks after
 * the single instance that does so. StartDrawing prepares the target and records its camera id,
 * which the camera and object calls pass on, and EndDrawing renders the image. Without an
 * available target the drawing flag still opens and closes, but nothing is drawn. The game client
 * holds the instance when there is one, otherwise g_held does.
 */
#include "game/script/common/static_render_target.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/game_client_access.h"

namespace game {

bool CStaticRenderTarget::alive_ = false;

namespace {
// Asked for again at each use, so a change in availability is noticed; callers must test for null.
engine::OffscreenTarget* Target() {
  engine::OffscreenTarget& target = Eng().offscreen();
  return target.available() ? &target : nullptr;
}

std::unique_ptr<CStaticRenderTarget> g_held;
}  // namespace

CStaticRenderTarget::CStaticRenderTarget() {
  // When this throws, the destructor does not run for the failed object, so alive_ stays true for
  // the living one.
  g_fnDebugAssert(!alive_, "CStaticRenderTarget: one render target a game load");
  alive_ = true;
}

CStaticRenderTarget::~CStaticRenderTarget() {
  alive_ = false;
  // A destructor cannot raise the script error, so the fault is only reported.
  if (drawing && engine::Engine::Exists()) {
    g_fnDebugPrintStack();
    Eng().console().Line("CStaticRenderTarget: deleted while drawing");
  }
}

void CStaticRenderTarget::StartDrawing(double w, double h) {
  g_fnDebugAssert(!drawing, "CStaticRenderTarget_StartDrawing: a drawing is open");
  drawing = true;
  engine::OffscreenTarget* target = Target();
  if (!target) return;
  // Fractions are dropped: 100.9 by 50.2 prepares 100 by 50.
  drawing_context = DrawingContext{target->Prepare(static_cast<int>(std::floor(w)), static_cast<int>(std::floor(h)))};
  target->SetClearColor(0, 0, 0, 255, true);
}

void CStaticRenderTarget::SetClearColor(int r, int g, int b, int a) {
  if (engine::OffscreenTarget* target = Target()) target->SetClearColor(r, g, b, a, true);
}

std::optional<std::string> CStaticRenderTarget::EndDrawing() {
  g_fnDebugAssert(drawing, "CStaticRenderTarget_EndDrawing: no drawing is open");
  // Cleared before the target is tested, so the next StartDrawing passes its assertion even when
  // there is no image.
  drawing = false;
  engine::OffscreenTarget* target = Target();
  if (!target) return std::nullopt;
  return target->Render();
}

void CStaticRenderTarget::Ortho(double left, double right, double bottom, double top, double near_plane,
                                double far_plane) {
  engine::OffscreenTarget* target = Target();
  if (target && drawing_context)
    target->Ortho(drawing_context->camera_id, left, right, bottom, top, near_plane, far_plane);
}

void CStaticRenderTarget::PerspectiveFov(double a, double b, double c, double d) {
  engine::OffscreenTarget* target = Target();
  if (target && drawing_context) target->PerspectiveFov(drawing_context->camera_id, a, b, c, d);
}

// Looks straight down the z axis: from (5, 7, 10) the camera aims at (5, 7, 0).
void CStaticRenderTarget::LookAt(double x, double y, double z) { LookAt(x, y, z, x, y); }

void CStaticRenderTarget::LookAt(double x, double y, double z, double tx, double ty) {
  engine::OffscreenTarget* target = Target();
  if (target && drawing_context) target->LookAt(drawing_context->camera_id, x, y, z, tx, ty, 0);
}

void CStaticRenderTarget::AddEngineObject(int64_t object) {
  // The context is dereferenced untested because AddObject, the caller, has checked it.
  if (engine::OffscreenTarget* target = Target()) target->AddObject(drawing_context->camera_id, object);
}

namespace static_render_target {

void Init() {
  g_held.reset();
  // The game client holds it and deletes it on exit; without one it is held here.
  if (g_game_client) {
    // The old target must go first: the new one is constructed before the second reset runs, and
    // two alive at once would fail the constructor's assertion.
    g_game_client->static_render_target.reset();
    g_game_client->static_render_target.reset(std::make_unique<CStaticRenderTarget>());
    return;
  }
  g_held = std::make_unique<CStaticRenderTarget>();
}

CStaticRenderTarget* Get() {
  if (CStaticRenderTarget* held = game_client::Find(&CGameClient::static_render_target)) return held;
  return g_held.get();
}

void Reset() {
  // Either place may hold the instance, so both are emptied.
  g_held.reset();
  if (g_game_client) g_game_client->static_render_target.reset();
}

}  // namespace static_render_target

}  // namespace game
