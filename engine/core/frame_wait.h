// The frame loop's sleep between two frames: whatever has work coming adds the descriptor whose
// input the next frame handles, or the time within which that frame is due; Sleep() is one
// poll() over the descriptors with the earliest of those times as its time-out.
#pragma once
#include <optional>
#include <vector>

namespace engine {

class FrameWait {
 public:
  // The next frame is due once fd is readable, hangs up or fails (with write: writable too).
  void Watch(int fd, bool write = false);
  // The next frame is due within seconds at the latest; 0 or less: at once.
  void WakeWithin(double seconds);
  // The earliest time-out asked for; none when only a descriptor can wake the loop.
  std::optional<double> timeout() const { return timeout_; }
  const std::vector<int>& watched() const { return fds_; }

  // Blocks until a watched descriptor is ready or the time-out passes, at most longest seconds.
  // A descriptor watched twice is polled once, for everything asked of it.
  void Sleep(double longest);
  // Whether fd was ready when Sleep returned.
  bool Ready(int fd) const;

 private:
  std::vector<int> fds_;
  std::vector<bool> write_;
  std::vector<int> ready_;
  std::optional<double> timeout_;
};

}  // namespace engine
