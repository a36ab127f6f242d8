// Feeds arbitrary bytes to the ".hgd" map reader: a refusal is one short line and no map; a map
// that reads has its extent within bounds, writes back to the same bytes, and its conversions
// round-trip on every corner.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/hexmap/hex_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<engine::HexMap> map = engine::HexMap::Parse(93.8, bytes, &why);
  if (!map) {
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 200) __builtin_trap();
    return 0;
  }
  if (map->MaxCol() < 1 || map->MaxCol() > engine::HexMap::kMaxExtent || map->MaxRow() < 1 ||
      map->MaxRow() > engine::HexMap::kMaxExtent)
    __builtin_trap();
  if (map->Serialize() != bytes) __builtin_trap();
  for (int x : {-map->MaxCol(), map->MaxCol() - 1}) {
    for (int y : {-map->MaxRow(), map->MaxRow() - 1}) {
      const engine::HexWorld w = map->OffsetToWorld(x, y);
      if (map->WorldToOffset(w.x, w.y) != engine::HexGrid{x, y}) __builtin_trap();
    }
  }
  return 0;
}
