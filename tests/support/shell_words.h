// A line split into words at blanks, as a shell does for the README's and the scenarios' command
// lines: double quotes keep blanks and are dropped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline std::vector<std::string> ShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace test_support
