// Feeds arbitrary bytes to the formula computing: it answers a finite number or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/login_res/common/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<game::Value> value = game::record_text::Compute(bytes);
  if (!value) return 0;
  auto number = value->AsNumber();
  if (!number || !std::isfinite(*number)) __builtin_trap();
  return 0;
}
