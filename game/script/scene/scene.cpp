/*
 * Turns a data module's entry list into a scene configuration, dropping bad entries one by one and
 * keeping the rest. g_fnParseSceneConfig loads the module and ParseSceneConfigModule passes each
 * value to ReadCamera or ReadObject by its key. Both rely on field readers that keep the default
 * when a field is absent and fail when it is malformed, and such a failure discards the whole
 * entry.
 */
#include "game/script/scene/scene.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/launch_res/common/engine_access.h"
#include "game/script/common/common_function.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads an optional field; false when it is there in another form.
bool ReadNumber(const Json& value, const char* name, double& out) {
  auto it = value.find(name);
  if (it == value.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<double>();
  // out is already overwritten when this returns false, so a caller must drop the record it was
  // filling, as both do.
  return std::isfinite(out);
}

// Accepts from least to N numbers and fills the rest with 0: a world_position of [12.5, 8] read
// into three places becomes {12.5, 8, 0}.
template <std::size_t N>
bool ReadPoint(const Json& value, const char* name, std::array<double, N>& out, std::size_t least) {
  auto it = value.find(name);
  if (it == value.end()) return true;
  if (!it->is_array() || it->size() < least || it->size() > N) return false;
  // Read into a local array first, so a bad element leaves out untouched.
  std::array<double, N> read{};
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) return false;
    read[i] = (*it)[i].get<double>();
    if (!std::isfinite(read[i])) return false;
  }
  out = read;
  return true;
}

std::optional<CMainCameraInfo> ReadCamera(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  CMainCameraInfo info;
  // Stops at the first malformed field; the partly filled info is then thrown away.
  const bool ok = ReadPoint(value, "border_min", info.border_min, 2) && ReadPoint(value, "border_max", info.border_max, 2) &&
                  ReadNumber(value, "zoom", info.zoom) && ReadNumber(value, "max_zoom", info.max_zoom) &&
                  ReadNumber(value, "min_zoom", info.min_zoom) &&
                  ReadPoint(value, "world_position", info.world_position, 2);
  return ok ? std::optional(info) : std::nullopt;
}

std::optional<SSceneActionalObject> ReadObject(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  SSceneActionalObject object;
  auto id = value.find("resource_id");
  if (id == value.end() || !id->is_number_integer()) return std::nullopt;
  const int64_t resource = id->get<int64_t>();
  // Checked in 64 bits before the narrowing cast; 0 is accepted.
  if (resource < 0 || resource > INT32_MAX) return std::nullopt;
  object.resource_id = static_cast<int>(resource);
  if (auto param = value.find("external_param1"); param != value.end()) {
    if (!param->is_string()) return std::nullopt;
    object.external_param1 = param->get<std::string>();
  }
  if (!ReadPoint(value, "world_position", object.world_position, 2) || !ReadNumber(value, "depth", object.depth))
    return std::nullopt;
  return object;
}

}  // namespace

SSceneConfig g_fnParseSceneConfig(std::string_view path) {
  const std::optional<Json> module = g_fnDofileInResource(path);
  if (!module) return {};
  return ParseSceneConfigModule(*module, "g_fnParseSceneConfig: \"" + std::string(path) + "\"");
}

SSceneConfig ParseSceneConfigModule(const nlohmann::json& module_json, const std::string& where) {
  SSceneConfig config;
  const Json* module = &module_json;
  engine::Console& console = Eng().console();
  if (!module->is_object()) {
    console.Line(where + " is not a data module; the scene is empty");
    return config;
  }
  auto list = module->find("g_scene_content");
  if (list == module->end() || !list->is_array()) {
    console.Line(where + " holds no list of entries; the scene is empty");
    return config;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string at = where + " entry " + std::to_string(i + 1);
    // The order matters: operator[] on a const JSON object requires the key to exist, so contains
    // has to come first.
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("value")) {
      console.Line(at + " is not a key and a value; skipped");
      continue;
    }
    const std::string key = entry["key"].get<std::string>();
    if (key == g_scene_config_key_camera) {
      // A later camera replaces an earlier one, while a malformed one leaves the earlier camera in
      // place.
      if (std::optional<CMainCameraInfo> camera = ReadCamera(entry["value"]))
        config.camera = *camera;
      else
        console.Line(at + ": the camera is not of the camera's form; skipped");
    } else if (key == g_scene_config_key_actional_object) {
      if (std::optional<SSceneActionalObject> object = ReadObject(entry["value"]))
        config.actional_objects.push_back(std::move(*object));
      else
        console.Line(at + ": the object is not of an object's form; skipped");
    }
  }
  // Entries with any other key have passed through the loop without a console line.
  return config;
}

}  // namespace game
