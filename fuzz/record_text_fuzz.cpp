// Feeds arbitrary bytes to the record-text reader. What reads is written again: the written
// text must always read back, and from then on writing and reading must be stable (the first
// pass may round reals to the 14 digits of number text).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/login_res/common/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<game::Value> value = game::record_text::Parse(bytes);
  if (!value) return 0;
  std::optional<game::Value> first = game::record_text::Parse(game::serialize_table(*value));
  if (!first) __builtin_trap();
  const std::string text = game::serialize_table(*first);
  std::optional<game::Value> second = game::record_text::Parse(text);
  if (!second || !(*second == *first) || game::serialize_table(*second) != text) __builtin_trap();
  game::g_record_classes().Register("CHero");
  (void)game::g_fnInstanceTableToObject(*second);
  return 0;
}
