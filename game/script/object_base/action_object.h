// A scene object with animated art made from an art resource id: actions, curve animations,
// look-at and facing, picking by its art's pick rectangle.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "game/script/object_base/game_object.h"

namespace game {

class CActionalObject : public CGameObject {
 public:
  // Art id -1 writes a console line with the call stack and makes the object all the same.
  static engine::SceneObject& ObjectCreate(int art_id);
  CActionalObject(engine::SceneObject& object, int art_id);

  void SetGraphicsData(int64_t value);
  void SetRelativeLookAt(double x, double y, double z);
  void SetRelativeFootAt(double x, double y, double z);
  void SetAction(int action);
  bool CanSelectInWorld(double world_x, double world_y) const;
  // Other art for the object; the id it was made with stays its resource id.
  void SetupResource(int art_id);
  int GetResourceId() const { return actional_art_id_; }
  void ForceUpdate();
  // Without a file nothing happens. A completion runs once, after the curve's duration, as a
  // delayed call, even if the animation stops earlier.
  void PlayCurveAnim(const std::optional<std::string>& file, std::optional<bool> flag1 = {},
                     std::optional<bool> flag2 = {}, std::function<void()> completion = {});
  void SetBrushColor(double r, double g, double b, double a);
  // min x, min y, max x, max y relative to the position; none without a pick rectangle.
  std::optional<std::array<double, 4>> GetBoundingbox() const;
  bool IsVisible() const;
  double GetFaceOrientation() const;
  void SetFaceOrientation(double orientation);

 private:
  int actional_art_id_;
};

}  // namespace game
