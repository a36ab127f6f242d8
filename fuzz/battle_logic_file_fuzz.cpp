// Feeds arbitrary text to the battle logic file reader and every read object to the parameter
// readers of the logic kinds (nothing is created): a refusal is one short line; a file that reads
// holds at most the object limit, each with a kind that is a name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/script/battle/battle_logic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::SBattleLogicFileRead read = game::g_fnReadBattleLogicFile(text);
  if (!read.objects) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos || read.error.size() > 400) __builtin_trap();
    return 0;
  }
  if (read.objects->size() > game::kMaxLogicFileObjects) __builtin_trap();
  const game::SceneObjectKinds& kinds = game::g_fnLogicSceneObjectKinds();
  for (const game::SSceneObjectRecord& object : *read.objects) {
    if (object.kind.empty()) __builtin_trap();
    const auto kind = kinds.find(object.kind);
    if (kind == kinds.end()) continue;
    std::string why;
    const auto create = kind->second(object.params, why);
    if (!create && (why.empty() || why.find('\n') != std::string::npos)) __builtin_trap();
  }
  return 0;
}
