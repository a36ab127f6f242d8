// Whether a listed button says what it does: the terminal's rule that every button a player
// presses lists a word (its text, the labels on it or beneath it, its picture's words, or in
// brackets what its field name says), checked on listing lines.
#pragma once
#include <optional>
#include <regex>
#include <string>

namespace test_support {

// The path of a button or ex_button line that lists no word (`button ""`, a bare `[image NAME]`);
// none for a line that does, or that lists no button.
inline std::optional<std::string> WordlessButton(const std::string& line) {
  static const std::regex button(R"re(^\s*(\S+) (?:button|ex_button)( .*)?$)re");
  static const std::regex word(R"re(^ ("(?:[^"\\]|\\.)+"|(?:\[image [^\]]*\] )?\[(?!image )[^\]]+\])( at -?\d+,-?\d+)?( \([a-z, ]+\))?$)re");
  std::smatch m;
  if (!std::regex_match(line, m, button)) return std::nullopt;
  const std::string shows = m[2].str();
  if (std::regex_match(shows, word)) return std::nullopt;
  return m[1].str();
}

}  // namespace test_support
