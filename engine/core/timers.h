// Repeating and one-shot timers on the engine clock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/clock.h"

namespace engine {

using TimerId = int64_t;

class Timers {
 public:
  // fn receives the timer id and the seconds since the timer's previous call (or its start).
  using Fn = std::function<void(TimerId, double elapsed)>;

  explicit Timers(const Clock& clock) : clock_(clock) {}

  // Calls fn every period seconds, repeat times (-1: until cancelled). Ids are never reused.
  // A timer that runs while paused fires on through Pause.
  TimerId Add(double period, int repeat, Fn fn, bool runs_while_paused = false);
  // One call of fn after delay seconds.
  TimerId Once(double delay, Fn fn) { return Add(delay, 1, std::move(fn)); }
  void Cancel(TimerId id);
  bool IsActive(TimerId id) const { return timers_.count(id) != 0; }
  std::size_t Count() const { return timers_.size(); }

  // Holds every timer but those that run while paused; Continue moves their due times on by the
  // time they were held, so none fires for the held time. Both are no-ops when already so.
  void Pause();
  void Continue();
  bool paused() const { return paused_; }

  // The earliest due time of any timer.
  std::optional<double> NextDue() const;
  // Fires, in due order (ties by id), every timer due at or before now, each at most once.
  // run wraps each call (the engine's callback boundary).
  void FireDue(double now, const std::function<void(const std::function<void()>&)>& run);

 private:
  struct Timer {
    double period;
    int remaining;
    double due;
    double last;
    Fn fn;
    bool runs_while_paused = false;
  };
  bool Held(const Timer& t) const { return paused_ && !t.runs_while_paused; }
  const Clock& clock_;
  std::map<TimerId, Timer> timers_;
  TimerId next_id_ = 1;
  bool paused_ = false;
  double paused_at_ = 0;
};

}  // namespace engine
