/*
 * Keeps timers by id with absolute due times on the engine clock. FireDue takes a snapshot of what
 * is due and looks each id up again before its call, so callbacks may add, cancel or pause timers;
 * one added during the pass waits for a later FireDue.
 */
#include "engine/core/timers.h"

#include <algorithm>
#include <vector>

namespace engine {

TimerId Timers::Add(double period, int repeat, Fn fn, bool runs_while_paused) {
  if (period < 0) period = 0;
  TimerId id = next_id_++;
  double now = clock_.Now();
  // Only a positive repeat is counted down; 0 or less runs until Cancel.
  timers_.emplace(id, Timer{period, repeat, now + period, now, std::move(fn), runs_while_paused});
  return id;
}

void Timers::Pause() {
  if (paused_) return;
  paused_ = true;
  paused_at_ = clock_.Now();
}

void Timers::Continue() {
  if (!paused_) return;
  paused_ = false;
  const double held = std::max(0.0, clock_.Now() - paused_at_);
  for (auto& entry : timers_) {
    Timer& t = entry.second;
    if (t.runs_while_paused) continue;
    // Paused at 10 and continued at 14, a timer due at 12 moves to 16; shifting last as well keeps
    // the held time out of elapsed.
    t.due += held;
    t.last += held;
  }
}

void Timers::Cancel(TimerId id) { timers_.erase(id); }

std::optional<double> Timers::NextDue() const {
  std::optional<double> best;
  for (const auto& [id, t] : timers_)
    if (!Held(t) && (!best || t.due < *best)) best = t.due;
  return best;
}

void Timers::FireDue(double now, const std::function<void(const std::function<void()>&)>& run) {
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& [id, t] : timers_)
    if (t.due <= now && !Held(t)) due.emplace_back(t.due, id);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const TimerId id = entry.second;
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;  // cancelled by an earlier callback
    Timer& t = it->second;
    if (Held(t)) continue;  // paused by an earlier callback
    double elapsed = now - t.last;
    t.last = now;
    Fn fn = t.fn;  // the callback may cancel its own timer
    // The last repeat is erased before its call, so IsActive is already false inside the callback.
    if (t.remaining > 0 && --t.remaining == 0) {
      timers_.erase(it);
    } else {
      // Missed periods are dropped, as a frame-driven timer does.
      t.due = std::max(t.due + t.period, now);
      // Without this, a second FireDue at the same now would fire a zero-period timer again.
      if (t.period <= 0) t.due = now + 1e-9;
    }
    run([&] { fn(id, elapsed); });
  }
}

}  // namespace engine
