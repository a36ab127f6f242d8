// Feeds arbitrary text to the battle scene configuration reader: a refusal is one short line; a
// configuration that reads has finite numbers, limits in order and both zooms within them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/battle_display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto config = engine::ParseBattleSceneConfig(text, &why);
  if (!config) {
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 400) __builtin_trap();
    return 0;
  }
  for (double v : {config->camera_x, config->camera_y, config->zoom, config->zoom_min, config->zoom_max,
                   config->detect_zoom})
    if (!std::isfinite(v)) __builtin_trap();
  if (!(config->zoom_min > 0) || config->zoom_min > config->zoom_max || config->zoom < config->zoom_min ||
      config->zoom > config->zoom_max || config->detect_zoom < config->zoom_min || config->detect_zoom > config->zoom_max)
    __builtin_trap();
  return 0;
}
