// A scene object whose engine object is a terrain loaded from a ".btr" resource; it names the
// texture on top at a world point.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/terrain.h"
#include "game/script/object_base/game_object.h"

namespace game {

// The world map's terrain.
inline constexpr std::string_view g_main_scene_terrain = "/terrain/sandtable.btr";

class CTerrain : public CGameObject {
 public:
  static constexpr const char* kTypeName = "terrain";

  static engine::SceneObject& ObjectCreate(std::string_view) { return CGameObject::ObjectCreate(); }
  // A file that is missing or does not decode gives one console line and a terrain that names
  // nothing.
  CTerrain(engine::SceneObject& object, std::string_view path);

  // The name of the top-layer texture at the world point; "" off the terrain or without one.
  std::string GetDesc(double x, double y) const;
  bool loaded() const { return terrain_.has_value(); }

 private:
  std::optional<engine::Terrain> terrain_;
};

}  // namespace game
