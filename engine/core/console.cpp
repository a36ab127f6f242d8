#include "engine/core/console.h"

#include <cstdio>

namespace engine {

void Console::Line(std::string_view text) {
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      Push(std::string(text.substr(start)));
      return;
    }
    Push(std::string(text.substr(start, nl - start)));
    start = nl + 1;
  }
}

void Console::Push(std::string line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (listener_) listener_(line);
  lines_.push_back(std::move(line));
  if (lines_.size() > kMaxLines) lines_.pop_front();
}

std::vector<std::string> Console::Lines() const { return {lines_.begin(), lines_.end()}; }

bool Console::Has(std::string_view text) const {
  for (const auto& l : lines_)
    if (l == text) return true;
  return false;
}

bool Console::HasPart(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
