// Clocks: the engine's monotonic time, processor time and calendar time, and the server clock.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since the engine started.
  virtual double Now() const = 0;
  // Processor time in seconds (the step-wise loader's budget reads it).
  virtual double CpuNow() const = 0;
  // Calendar time in whole seconds since 1970.
  virtual int64_t CalendarNow() const = 0;
};

// Test clock: nothing moves until the test says so.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  double CpuNow() const override { return cpu_; }
  int64_t CalendarNow() const override { return calendar_ + static_cast<int64_t>(now_); }
  void SetNow(double now) { now_ = now; }
  void AdvanceCpu(double seconds) { cpu_ += seconds; }
  void SetCalendarBase(int64_t seconds) { calendar_ = seconds; }

 private:
  double now_ = 0;
  double cpu_ = 0;
  int64_t calendar_ = 1767225600;  // 2026-01-01 00:00:00 UTC
};

// The app's clock: std::chrono steady and system clocks, processor time from clock().
class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() const override;
  double CpuNow() const override;
  int64_t CalendarNow() const override;

 private:
  int64_t start_ns_;
};

// Server time in whole seconds: set from the server, then running on the engine clock.
class ServerClock {
 public:
  explicit ServerClock(const Clock& clock) : clock_(clock) {}
  void Set(int64_t server_seconds);
  int64_t Now() const;
  bool IsSet() const { return set_; }

 private:
  const Clock& clock_;
  int64_t base_ = 0;
  double set_at_ = 0;
  bool set_ = false;
};

}  // namespace engine
