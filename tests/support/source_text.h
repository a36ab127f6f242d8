// The C++ sources of the tree as tests read them: each file's text with its comments blanked
// (line breaks kept, so offsets still give lines), the string literals of such a text, and a
// file's bytes.
#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The text with every comment turned into blanks; string and character literals stay whole.
inline std::string BlankComments(const std::string& text) {
  std::string out = text;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') out[i++] = ' ';
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? n : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else if (c == 'R' && i + 1 < n && text[i + 1] == '"') {
      const std::size_t open = text.find('(', i + 2);
      if (open == std::string::npos) return out;
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open);
      i = end == std::string::npos ? n : end + close.size();
    } else if (c == '"' || c == '\'') {
      for (++i; i < n && text[i] != c && text[i] != '\n'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

// A file's bytes, "" when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 1-based line of an offset.
inline int LineOf(const std::string& text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

struct StringLiteral {
  std::string value;   // as written between the quotes, escapes untouched
  std::size_t offset;  // of the opening quote
};

// The ordinary string literals of a text whose comments are blanked, in order.
inline std::vector<StringLiteral> StringLiterals(const std::string& text) {
  std::vector<StringLiteral> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'') {
      for (++i; i < text.size() && text[i] != '\'' && text[i] != '\n'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      const std::size_t open = text.find('(', i + 1);
      if (open == std::string::npos) break;
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const std::size_t end = text.find(close, open);
      if (end == std::string::npos) break;
      out.push_back({text.substr(open + 1, end - open - 1), i});
      i = end + close.size();
    } else if (c == '"') {
      const std::size_t start = i;
      std::string value;
      for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) value += text[i++];
        value += text[i];
      }
      out.push_back({value, start});
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

// Every .h and .cpp file under the folders of root, by its path relative to root, with its
// comments blanked.
inline std::map<std::string, std::string> SourceFiles(const std::filesystem::path& root,
                                                      const std::vector<std::string>& folders) {
  std::map<std::string, std::string> files;
  for (const std::string& folder : folders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      files[std::filesystem::relative(entry.path(), root).generic_string()] = BlankComments(ReadFileText(entry.path()));
    }
  return files;
}

}  // namespace test_support
