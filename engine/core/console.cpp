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
      Push(text.substr(start));
      return;
    }
    Push(text.substr(start, nl - start));
    start = nl + 1;
  }
}

void Console::Push(std::string_view line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (listener_)
    listener_(std::string(line));
  else
    ++unheard_;
  text_.append(line);
  ends_.push_back(base_ + text_.size());
  if (ends_.size() > kMaxLines) {
    start_ = ends_.front();
    ends_.pop_front();
    // The bytes let go are dropped once they are half the text, so each byte moves at most once
    // on average.
    const std::size_t dropped = start_ - base_;
    if (dropped > text_.size() / 2) {
      text_.erase(0, dropped);
      base_ = start_;
    }
  }
  unheard_ = std::min(unheard_, ends_.size());
}

std::string_view Console::LineAt(std::size_t i) const {
  const std::size_t begin = i == 0 ? start_ : ends_[i - 1];
  return std::string_view(text_).substr(begin - base_, ends_[i] - begin);
}

void Console::Clear() {
  text_.clear();
  ends_.clear();
  base_ = start_ = 0;
  unheard_ = 0;
}

void Console::SetListener(std::function<void(const std::string&)> listener) {
  listener_ = std::move(listener);
  if (!listener_) return;
  // A copy: the listener may print lines of its own.
  std::vector<std::string> unheard;
  for (std::size_t i = ends_.size() - unheard_; i < ends_.size(); ++i) unheard.emplace_back(LineAt(i));
  unheard_ = 0;
  for (const std::string& line : unheard) listener_(line);
}

std::vector<std::string> Console::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) lines.emplace_back(LineAt(i));
  return lines;
}

bool Console::Has(std::string_view text) const {
  for (std::size_t i = 0; i < ends_.size(); ++i)
    if (LineAt(i) == text) return true;
  return false;
}

bool Console::HasPart(std::string_view part) const {
  for (std::size_t i = 0; i < ends_.size(); ++i)
    if (LineAt(i).find(part) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine
