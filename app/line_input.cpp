/*
 * Poll gathers the descriptor's bytes in partial_ and Split cuts them into the queue that Take
 * empties; end of file or a lasting read error ends input for good.
 */
#include "app/line_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace app {

void LineInput::Poll(double timeout) {
  if (ended_) {
    if (timeout > 0) ::poll(nullptr, 0, static_cast<int>(timeout * 1000));
    return;
  }
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(timeout * 1000));
  if (ready <= 0) return;
  char buf[4096];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    ended_ = true;
    Split(true);
    return;
  }
  partial_.append(buf, static_cast<std::size_t>(n));
  Split(false);
}

void LineInput::Split(bool flush) {
  std::size_t start = 0;
  auto end_line = [&](std::string text) {
    // With dropping_ set, text is only the tail of a line whose start was discarded, so its own
    // length proves nothing.
    const bool too_long = dropping_ || text.size() > kMaxLine;
    lines_.push_back(too_long ? Line{"", true} : Line{std::move(text), false});
    dropping_ = false;
  };
  for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
    end_line(partial_.substr(start, nl - start));
  partial_.erase(0, start);
  // Only an unfinished line is left here; discarding it bounds partial_ however long the line
  // runs.
  if (partial_.size() > kMaxLine) {
    dropping_ = true;
    partial_.clear();
  }
  // Input ending in "a\nb" still yields "b"; after "a\n" no empty line is added.
  if (flush && (dropping_ || !partial_.empty())) end_line(std::exchange(partial_, {}));
}

std::optional<LineInput::Line> LineInput::Take() {
  if (lines_.empty()) return std::nullopt;
  Line line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace app
