// Feeds arbitrary text to the scene configuration reader: whatever the module holds, the reader
// gives a configuration of finite numbers, one console line at most per entry, and never throws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/script/scene/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine eng({});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json module = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (module.is_discarded()) return 0;
  eng.console().Clear();
  const game::SSceneConfig config = game::ParseSceneConfigModule(module, "fuzz");
  const auto entries = module.is_object() && module.contains("g_scene_content") && module["g_scene_content"].is_array()
                           ? module["g_scene_content"].size()
                           : 1;
  if (eng.console().Count() > entries) __builtin_trap();
  if (config.camera && (!std::isfinite(config.camera->zoom) || !std::isfinite(config.camera->border_min[0])))
    __builtin_trap();
  for (const game::SSceneActionalObject& o : config.actional_objects)
    if (o.resource_id < 0 || !std::isfinite(o.depth) || !std::isfinite(o.world_position[0])) __builtin_trap();
  return 0;
}
