// The text formatter: a dictionary key and arguments become the shown text. The boot installs
// the launch copy; the login stage installs the full formatter over it.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace game {

// One argument of a formatted text: nothing, a boolean, an integer, a real or a text.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullopt_t) {}
  FormatArg(bool v) : v_(v) {}
  FormatArg(int v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(long v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(long long v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(double v) : v_(v) {}
  FormatArg(const char* v) : v_(std::string(v)) {}
  FormatArg(std::string v) : v_(std::move(v)) {}
  FormatArg(std::string_view v) : v_(std::string(v)) {}

  // Nothing or false: its placeholder stays as written.
  bool Absent() const;
  // The argument text (texts unchanged, numbers as number text).
  std::string Text() const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string> v_;
};

// Replaces, left to right in one pass, every "{N}" by the text of argument N (1-based) when it
// is given and not absent; other placeholders stay exactly as written.
std::string ReplacePlaceholders(std::string_view text, std::span<const FormatArg> args);

using StringFormatter = std::string (*)(std::string_view key, std::span<const FormatArg> args);
// The launch copy: the dictionary text of the key, placeholders replaced.
std::string LaunchStringFormat(std::string_view key, std::span<const FormatArg> args);
void SetStringFormatter(StringFormatter formatter);

// The formatter in force, with the arguments as one array.
std::string g_fnStringArgsFormat(std::string_view key, std::span<const FormatArg> args);

// The formatter in force, for a caller that holds its arguments as a list.
inline std::string g_fnStringFormat(std::string_view key, std::span<const FormatArg> args) {
  return g_fnStringArgsFormat(key, args);
}

// The formatter in force, each argument a number, a boolean, a text or nothing.
template <class... A>
  requires(std::is_constructible_v<FormatArg, A &&> && ...)
std::string g_fnStringFormat(std::string_view key, A&&... args) {
  if constexpr (sizeof...(A) == 0) {
    return g_fnStringArgsFormat(key, {});
  } else {
    const FormatArg list[] = {FormatArg(std::forward<A>(args))...};
    return g_fnStringArgsFormat(key, list);
  }
}

}  // namespace game
