/*
 * Turns a dictionary key and arguments into shown text through a replaceable formatter. Callers go
 * through g_fnStringArgsFormat, which calls g_formatter; at first that is LaunchStringFormat,
 * which translates the key and hands the text to ReplacePlaceholders.
 */
#include "game/launch_res/string_format.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/number_text.h"

namespace game {

namespace {
StringFormatter g_formatter = &LaunchStringFormat;
}

// Only nothing and false count as absent; 0 and an empty text are real values and replace their
// placeholder.
bool FormatArg::Absent() const {
  if (std::holds_alternative<std::monostate>(v_)) return true;
  if (const bool* b = std::get_if<bool>(&v_)) return !*b;
  return false;
}

std::string FormatArg::Text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return NumberText(i); }
    std::string operator()(double d) const { return NumberText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v_);
}

// With the arguments 5 and nothing, "{1}/{2} {0}" becomes "5/{2} {0}". Inserted text is not
// scanned again, so an argument containing "{2}" appears literally.
std::string ReplacePlaceholders(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      std::size_t j = i + 1;
      std::size_t n = 0;
      bool overflow = false;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
        // A long run of digits could wrap n round to a small valid index; the flag keeps such a
        // placeholder as written.
        if (n > 100000) overflow = true;
        n = n * 10 + static_cast<std::size_t>(text[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < text.size() && text[j] == '}') {
        if (!overflow && n >= 1 && n <= args.size() && !args[n - 1].Absent()) {
          out += args[n - 1].Text();
        } else {
          out.append(text.substr(i, j + 1 - i));
        }
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string LaunchStringFormat(std::string_view key, std::span<const FormatArg> args) {
  return ReplacePlaceholders(Eng().dictionary().TranslateView(key), args);
}

// Null selects the launch formatter, so g_formatter can be called without a test.
void SetStringFormatter(StringFormatter formatter) { g_formatter = formatter ? formatter : &LaunchStringFormat; }

std::string g_fnStringArgsFormat(std::string_view key, std::span<const FormatArg> args) {
  return g_formatter(key, args);
}

}  // namespace game
