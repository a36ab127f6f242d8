/*
 * Gathers descriptors and the earliest wake-up time, then blocks once in ppoll and keeps the
 * descriptors that reported events. Sleep resets only that result: the watched set and the
 * time-out stay for the next call.
 */
#include "engine/core/frame_wait.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

void FrameWait::Watch(int fd, bool write) {
  if (fd < 0) return;
  const auto at = std::find(fds_.begin(), fds_.end(), fd);
  if (at != fds_.end()) {
    // Write interest is sticky: a later read-only Watch of the same fd does not drop it.
    if (write) write_[static_cast<std::size_t>(at - fds_.begin())] = true;
    return;
  }
  fds_.push_back(fd);
  write_.push_back(write);
}

void FrameWait::WakeWithin(double seconds) {
  seconds = std::max(seconds, 0.0);
  if (!timeout_ || seconds < *timeout_) timeout_ = seconds;
}

void FrameWait::Sleep(double longest) {
  ready_.clear();
  std::vector<pollfd> polled;
  polled.reserve(fds_.size());
  for (std::size_t i = 0; i < fds_.size(); ++i)
    polled.push_back({fds_[i], static_cast<short>(POLLIN | (write_[i] ? POLLOUT : 0)), 0});
  // Rounded up to the microsecond, so that the loop never wakes just before what it waits for.
  const double seconds = std::clamp(timeout_.value_or(longest), 0.0, longest);
  // For example, 1.5000002 s becomes 1500001 microseconds, passed on as 1 s and 500001000 ns.
  const auto micros = static_cast<long long>(std::ceil(seconds * 1e6));
  const timespec ts{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
  // A time-out, an error and an interrupting signal all leave ready_ empty.
  if (::ppoll(polled.data(), polled.size(), &ts, nullptr) <= 0) return;
  for (const pollfd& p : polled)
    if (p.revents != 0) ready_.push_back(p.fd);
}

bool FrameWait::Ready(int fd) const { return std::find(ready_.begin(), ready_.end(), fd) != ready_.end(); }

}  // namespace engine
