/*
 * Changes the state of an engine scene object on behalf of CActionalObject. The setters and
 * queries go straight to the engine object from GetObject() and hold no copy, apart from the art
 * id given at construction. Once the object is destroyed that pointer is null, so setters do
 * nothing and queries give false, 0 or nothing.
 */
#include "game/script/object_base/action_object.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/common/ui_timer.h"

namespace game {

engine::SceneObject& CActionalObject::ObjectCreate(int art_id) {
  engine::Engine& eng = Eng();
  if (art_id == -1) {
    eng.console().Line("actional object resource invalid!!!!!!!!");
    g_fnDebugPrintStack();
  }
  return eng.scene().Create(engine::ObjectKind::Animated, art_id);
}

CActionalObject::CActionalObject(engine::SceneObject& object, int art_id)
    : CGameObject(object), actional_art_id_(art_id) {}

void CActionalObject::SetGraphicsData(int64_t value) {
  if (GetObject()) GetObject()->graphics_data = value;
}
void CActionalObject::SetRelativeLookAt(double x, double y, double z) {
  if (GetObject()) GetObject()->look_at = {x, y, z};
}
void CActionalObject::SetRelativeFootAt(double x, double y, double z) {
  if (GetObject()) GetObject()->foot_at = {x, y, z};
}
void CActionalObject::SetAction(int action) {
  if (GetObject()) GetObject()->action = action;
}
bool CActionalObject::CanSelectInWorld(double world_x, double world_y) const {
  return GetObject() && GetObject()->HitsAt(world_x, world_y);
}
// Leaves actional_art_id_ alone, so GetResourceId() can differ from the art now on the object.
void CActionalObject::SetupResource(int art_id) {
  if (GetObject()) GetObject()->SetArt(art_id);
}
// Counts requests instead of setting a flag, so two calls add 2.
void CActionalObject::ForceUpdate() {
  if (GetObject()) ++GetObject()->force_updates;
}

void CActionalObject::PlayCurveAnim(const std::optional<std::string>& file, std::optional<bool> flag1,
                                    std::optional<bool> flag2, std::function<void()> completion) {
  if (!file || !GetObject()) return;
  if (completion) {
    // A file whose duration can't be loaded counts as 0 seconds, and the completion still goes
    // through CTimerData instead of being called here. The lambda holds its own copy of the
    // completion and no pointer to this object, so it does not depend on the object's life.
    const double seconds = Eng().gui().LoadCurveDuration(*file).value_or(0);
    CTimerData::Singleton().AddFun(seconds, [completion](const std::vector<Value>&) { completion(); });
  }
  GetObject()->curves.push_back({*file, flag1.value_or(false), flag2.value_or(false)});
}

void CActionalObject::SetBrushColor(double r, double g, double b, double a) {
  if (GetObject()) GetObject()->brush_color = {r, g, b, a};
}

std::optional<std::array<double, 4>> CActionalObject::GetBoundingbox() const {
  if (!GetObject()) return std::nullopt;
  const auto box = GetObject()->PickBox();
  if (!box) return std::nullopt;
  return std::array<double, 4>{box->min_x, box->min_y, box->max_x, box->max_y};
}

bool CActionalObject::IsVisible() const { return GetObject() && GetObject()->art_visible; }
double CActionalObject::GetFaceOrientation() const { return GetObject() ? GetObject()->face_orientation : 0; }
void CActionalObject::SetFaceOrientation(double orientation) {
  if (GetObject()) GetObject()->face_orientation = orientation;
}

}  // namespace game
