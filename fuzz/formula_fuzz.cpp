// Feeds arbitrary bytes to both formula forms: each answers a finite number or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/login_res/common/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Ids below 100 have a value, which may be huge; others have none.
  const game::record_text::OperandFn operand = [](int64_t id) -> std::optional<double> {
    if (id < 0 || id >= 100) return std::nullopt;
    return id % 2 ? 1e300 : static_cast<double>(id);
  };
  if (std::optional<double> real = game::record_text::ComputeWith(bytes, operand))
    if (!std::isfinite(*real)) __builtin_trap();
  std::optional<game::Value> value = game::record_text::Compute(bytes);
  if (!value) return 0;
  auto number = value->AsNumber();
  if (!number || !std::isfinite(*number)) __builtin_trap();
  return 0;
}
