/*
 * Runs the engine's frames and gives the program one current engine to reach. A frame fires due
 * timers, polls the services for finished work, then ticks states, camera and guide. Timer
 * callbacks and the guide go through Call, which reports exceptions and delivers queued events
 * once the outermost call is done. With a manual clock, Advance first walks time from one due
 * timer to the next. Resource reads go through one path check that keeps names under the resource
 * root.
 */
#include "engine/core/engine.h"

#include <cassert>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
Engine* g_current = nullptr;

std::unique_ptr<Clock> MakeClock(bool manual) {
  if (manual) return std::make_unique<ManualClock>();
  return std::make_unique<SteadyClock>();
}

std::filesystem::path UserFile(const std::filesystem::path& dir, const char* name) {
  return dir.empty() ? std::filesystem::path() : dir / name;
}

// A message of some megabytes is written into one buffer and decoded into blocks that all go when
// it is done with. The heap keeps what they free, up to a frame's size, for the next one, rather
// than handing it back to the system and faulting it in again page by page.
void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
  // Under glibc, blocks below 32 MiB now come from the heap rather than their own mapping, and up
  // to 64 MiB free at its top is kept.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  // Xorshift never leaves a zero state, so the one seed that mixes to zero starts from 1 instead.
  state_ = seed ^ 0x9E3779B97F4A7C15ull;
  if (state_ == 0) state_ = 1;
}

uint64_t Random::Next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Both ends are included: for 1 to 6 the span is 6, and a remainder of 0 to 5 gives 1 to 6. An
// empty or reversed range returns lo without advancing the sequence.
int64_t Random::Range(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int64_t>(span == 0 ? Next() : Next() % span);
}


// g_current is set in the body, after all members are built, so their constructors must use the
// reference they are given and not Get().
Engine::Engine(Options options)
    : resource_root_(std::move(options.resource_root)),
      console_(options.echo_console),  // before the stores, whose loads may report
      clock_(MakeClock(options.manual_clock)),
      manual_(options.manual_clock ? static_cast<ManualClock*>(clock_.get()) : nullptr),
      server_clock_(*clock_),
      timers_(*clock_),
      events_(*this),
      gui_(*this),
      tables_(*this),
      dictionary_(*this),
      settings_(console_, UserFile(options.user_data_dir, kSettingsFile)),
      credentials_(console_, UserFile(options.user_data_dir, kCredentialsFile)),
      dialogs_(*this),
      clipboard_(*this),
      net_login_(*this),
      store_(*this),
      net_(*this),
      states_(*this),
      audio_(*this),
      http_(*this) {
  assert(g_current == nullptr && "one engine at a time");
  g_current = this;
  KeepFreedHeapForReuse();
}

Engine::~Engine() {
  // Members are destroyed after this body, so Exists() is already false in their destructors.
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current != nullptr && "no engine");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

std::optional<std::filesystem::path> Engine::ResolveResource(std::string_view path) const {
  std::filesystem::path rel(std::string(path.empty() || path[0] != '/' ? path : path.substr(1)));
  // Normalising comes before the test: "a/../b" becomes "b" and passes, while "../b" keeps its
  // ".." and is refused. One leading slash was dropped above, so "/b" means "b".
  rel = rel.lexically_normal();
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return resource_root_ / rel;
}

FileRead Engine::ReadResourceFile(std::string_view path, std::size_t max_bytes) const {
  auto full = ResolveResource(path);
  if (!full) {
    FileRead outside;
    outside.why = "outside the resource root";
    return outside;
  }
  return ReadFileBounded(*full, max_bytes);
}

std::optional<std::string> Engine::ReadResource(std::string_view path) const {
  FileRead read = ReadResourceFile(path, kMaxResourceBytes);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

void Engine::ReportError(std::string_view where, const std::string& message) {
  if (error_handler_) {
    error_handler_(where, message);
    return;
  }
  console_.Line("script error in " + std::string(where) + ": " + message);
}

void Engine::Guard(std::string_view where, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ScriptError& e) {
    ReportError(where, e.what());
  } catch (const std::exception& e) {
    ReportError(where, std::string("unexpected error: ") + e.what());
  }
}

// Nested calls leave their events to the outermost one. depth_ is still 1 during delivery, so a
// Call made by an event handler runs at depth 2 and starts no second delivery.
void Engine::Call(std::string_view where, const std::function<void()>& fn) {
  ++depth_;
  Guard(where, fn);
  if (depth_ == 1) events_.DeliverPending();
  --depth_;
}

void Engine::Advance(double seconds) {
  if (!manual_) {
    Frame();
    return;
  }
  // From time 10 with seconds 1, a timer due at 10.3 fires with the clock at 10.3, and the clock
  // then ends at 11. NextDue is asked anew each round, so timers started by a callback also fire
  // if due by target.
  const double target = manual_->Now() + seconds;
  auto run = [this](const std::function<void()>& f) { Call("timer", f); };
  while (true) {
    auto due = timers_.NextDue();
    if (!due || *due > target) break;
    // An overdue timer fires at the present time; the clock is never set back.
    if (*due > manual_->Now()) manual_->SetNow(*due);
    timers_.FireDue(manual_->Now(), run);
  }
  manual_->SetNow(target);
  // Nothing is due by target any more: the frame fires no timer, and polls and ticks.
  Frame();
}

void Engine::Frame() {
  timers_.FireDue(clock_->Now(), [this](const std::function<void()>& f) { Call("timer", f); });
  net_.Poll();
  http_.Poll();
  translation_.Poll();
  social_.Poll();
  community_.Poll();
  ++frame_number_;
  states_.Tick();
  scene_.camera().Tick();
  Call("frame", [this] { guide_.Tick(); });
}

void Engine::AddWaits(FrameWait& wait) const {
  const double now = clock_->Now();
  net_.AddWaits(wait);
  // Due times are absolute and waits are relative: due at 12.5 with now at 12.0 asks to wake
  // within 0.5 seconds.
  if (auto due = timers_.NextDue()) wait.WakeWithin(*due - now);
  if (auto due = battle_display_.NextFrameDue()) wait.WakeWithin(*due - now);
  if (translation_.Pending() > 0) wait.WakeWithin(0);
  guide_.AddWaits(wait);
  if (http_.Pending() > 0) wait.WakeWithin(kHttpSlice);
}

}  // namespace engine
