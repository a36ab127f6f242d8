// Feeds arbitrary text to the static map content reader: a refusal is one short line and no list;
// a list that reads holds entries that each cover at least one grid and name a content id above 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/script/scene/hexagon_map_content/hexa_static_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto entries = game::hexa_static_content::Parse(text, &why);
  if (!entries) {
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 200) __builtin_trap();
    return 0;
  }
  if (entries->size() > size) __builtin_trap();
  for (const game::SHexaContentEntry& e : *entries)
    if (e.occupied_grids.empty() || e.occupied_grids.size() > size || e.resource_id <= 0) __builtin_trap();
  return 0;
}
