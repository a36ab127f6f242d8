#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyClock::SteadyClock() : start_ns_(SteadyNs()) {}

double SteadyClock::Now() const { return static_cast<double>(SteadyNs() - start_ns_) / 1e9; }

double SteadyClock::CpuNow() const { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

int64_t SteadyClock::CalendarNow() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ServerClock::Set(int64_t server_seconds) {
  base_ = server_seconds;
  set_at_ = clock_.Now();
  set_ = true;
}

int64_t ServerClock::Now() const {
  if (!set_) return clock_.CalendarNow();
  // A clock advanced in many small steps carries rounding: a whole second passed may read as
  // 0.9999999, so a micro-second of slack keeps whole seconds whole.
  return base_ + static_cast<int64_t>(std::floor(clock_.Now() - set_at_ + 1e-6));
}

}  // namespace engine
