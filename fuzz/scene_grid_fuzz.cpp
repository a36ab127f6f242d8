// Feeds arbitrary bytes to the scene grid reader: a refusal is one short line and no grid; a grid
// that reads has a bounded size and only the static flags.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/battle/battle_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const engine::battle::GridRead read = engine::battle::ReadSceneGrid(bytes);
  if (!read.grid) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos || read.error.size() > 400) __builtin_trap();
    return 0;
  }
  const engine::battle::LogicGrid& g = *read.grid;
  if (g.Width() < 1 || g.Height() < 1 || g.Width() > engine::battle::kMaxGridSide ||
      g.Height() > engine::battle::kMaxGridSide)
    __builtin_trap();
  for (int y = 0; y < g.Height(); ++y)
    for (int x = 0; x < g.Width(); ++x)
      if (g.Flags(x, y) & engine::battle::kGridOccupied) __builtin_trap();
  return 0;
}
