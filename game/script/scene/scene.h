// Scene configurations: a scene's camera entry and the actional objects placed in it, read as
// data from a data module.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/script/main_camera.h"

namespace game {

inline constexpr std::string_view g_scene_config_key_camera = "camera";
inline constexpr std::string_view g_scene_config_key_actional_object = "actional_object";
// The world map's configuration.
inline constexpr std::string_view g_main_sandtable_scene_config = "/new_scene_content/main_sandtable";

// An object of a scene configuration.
struct SSceneActionalObject {
  int resource_id = 0;
  std::string external_param1;
  std::array<double, 3> world_position{};
  double depth = 0;
};
struct SSceneConfig {
  std::optional<CMainCameraInfo> camera;
  std::vector<SSceneActionalObject> actional_objects;
};
// The camera entry and the object list of a scene configuration data module (its list
// g_scene_content of entries with key and value), read as data: the last "camera"
// entry, every "actional_object" entry in file order, other keys skipped. A module that cannot be
// read, or whose list is not a list, gives an empty configuration; an entry or a field of the
// wrong form is skipped; each with one console line.
SSceneConfig g_fnParseSceneConfig(std::string_view path);
// The same for a module already read; where starts its console lines.
SSceneConfig ParseSceneConfigModule(const nlohmann::json& module, const std::string& where);

}  // namespace game
