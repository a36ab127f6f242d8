// Feeds arbitrary text to the terrain reader: a refusal is one short line and no terrain; a
// terrain that reads answers any point with one of its names or "".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/terrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<engine::Terrain> t = engine::Terrain::Parse(text, &why);
  if (!t) {
    if (why.empty() || why.find('\n') != std::string::npos || why.size() > 200) __builtin_trap();
    return 0;
  }
  if (t->cols() < 1 || t->rows() < 1 || t->cols() > engine::Terrain::kMaxSide || t->rows() > engine::Terrain::kMaxSide)
    __builtin_trap();
  for (double x : {-1e9, -1.0, 0.0, 0.5, 3.0, 1e9})
    for (double y : {-1e9, 0.0, 0.5, 2.0, 1e9}) (void)t->TopTextureAt(x, y).size();
  return 0;
}
