// Feeds arbitrary bytes to the battle skill table reader: a refusal is one short line and no
// table; a table that reads holds only skills a cast can use safely.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/battle/battle_files.h"
#include "engine/battle/logic_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const engine::battle::SkillTableRead read = engine::battle::ReadSkillTable(bytes);
  if (!read.table) {
    if (read.error.empty() || read.error.find('\n') != std::string::npos || read.error.size() > 400) __builtin_trap();
    return 0;
  }
  if (!read.error.empty() || read.table->size() > engine::battle::kMaxSkills) __builtin_trap();
  for (const auto& [id, skill] : *read.table) {
    if (id != skill.id || id <= 0) __builtin_trap();
    if (!std::isfinite(skill.radius) || skill.radius < 0) __builtin_trap();
    if (skill.buff_attr < 0 || skill.buff_attr >= engine::battle::kAttrCount) __builtin_trap();
    if (skill.kind == engine::battle::SkillKind::Script && skill.callback.empty()) __builtin_trap();
  }
  return 0;
}
