// Lines from a file descriptor (standard input) without blocking the frame loop.
#pragma once
#include <deque>
#include <optional>
#include <string>

#include "engine/core/frame_wait.h"

namespace app {

class LineInput {
 public:
  static constexpr std::size_t kMaxLine = 64 * 1024;

  explicit LineInput(int fd) : fd_(fd) {}

  // Waits up to timeout seconds for input, and reads what has come.
  void Poll(double timeout);
  // The frame loop's sleep: wakes for this input while it goes on; then reads what came.
  void AddWaits(engine::FrameWait& wait) const {
    if (!ended_) wait.Watch(fd_);
  }
  void ReadReady(const engine::FrameWait& wait) {
    if (!ended_ && wait.Ready(fd_)) Poll(0);
  }
  // The next whole line (a last line without its line break counts once the input has ended).
  // A line longer than kMaxLine is dropped whole and comes as too_long.
  struct Line {
    std::string text;
    bool too_long = false;
  };
  std::optional<Line> Take();
  // The input has ended and every line was taken.
  bool Done() const { return ended_ && lines_.empty(); }

 private:
  void Split(bool flush);

  int fd_;
  std::string partial_;
  std::deque<Line> lines_;
  bool ended_ = false;
  bool dropping_ = false;  // inside a line that is too long
};

}  // namespace app
