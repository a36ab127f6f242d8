// Feeds arbitrary text to the footprint module reader: a refusal is one short line and no table;
// a table that reads holds only bounded lists of cube offsets with the sum 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto table = game::hexa_content_info::ParseFootprints(text, &why);
  if (!table) {
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 200) __builtin_trap();
    return 0;
  }
  for (const auto& [id, cells] : *table) {
    if (cells.empty() || cells.size() > 1024) __builtin_trap();
    for (const engine::HexCube& c : cells)
      if (c.x + c.y + c.z != 0 || std::abs(c.x) > 64 || std::abs(c.y) > 64) __builtin_trap();
  }
  return 0;
}
