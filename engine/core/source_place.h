// The place of a call, taken as a defaulted argument. A small stand-in for std::source_location,
// which not every compiler we build with provides.
#pragma once
#include <cstdint>

namespace engine {

class SourcePlace {
 public:
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                       const char* function = __builtin_FUNCTION()) noexcept {
    return SourcePlace(file, line, function);
  }
  constexpr SourcePlace() noexcept = default;

  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return static_cast<std::uint_least32_t>(line_); }
  constexpr const char* function_name() const noexcept { return function_; }

 private:
  constexpr SourcePlace(const char* file, int line, const char* function) noexcept
      : file_(file), line_(line), function_(function) {}
  const char* file_ = "";
  int line_ = 0;
  const char* function_ = "";
};

}  // namespace engine
