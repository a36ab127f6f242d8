#include "engine/core/console.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {

void Console::Line(std::string_view raw) {
  // The terminal shows what it is given: bytes that are not UTF-8 never reach it.
  const std::string valid = IsValidUtf8(raw) ? std::string() : ValidUtf8(raw);
  const std::string_view text = valid.empty() ? raw : std::string_view(valid);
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
  if (listener_)
    listener_(line);
  else
    ++unheard_;
  lines_.push_back(std::move(line));
  if (lines_.size() > kMaxLines) lines_.pop_front();
  unheard_ = std::min(unheard_, lines_.size());
}

void Console::SetListener(std::function<void(const std::string&)> listener) {
  listener_ = std::move(listener);
  if (!listener_) return;
  // A copy: the listener may print lines of its own.
  const std::vector<std::string> unheard(lines_.end() - static_cast<std::ptrdiff_t>(unheard_), lines_.end());
  unheard_ = 0;
  for (const std::string& line : unheard) listener_(line);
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
