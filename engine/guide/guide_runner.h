// The tutorial step runner: holds the loaded guides and the player's progress, starts a guide
// when its start event arrives (or, without one, when its conditions hold), runs its actions one
// after another and raises the built-in guide events. The game reaches it as Engine::guide().
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "engine/event/events.h"
#include "engine/guide/guide_file.h"

namespace engine {

class Engine;
class FrameWait;

// The built-in guide events (their integer: the guide id, or the action index).
constexpr int GE_GUIDE_START = 7;
constexpr int GE_GUIDE_ACTION_START = 8;
constexpr int GE_GUIDE_ACTION_FINISH = 9;
constexpr int GE_GUIDE_FINISH = 10;
constexpr int GE_GUIDE_CANCEL = 11;

class GuideRunner {
 public:
  explicit GuideRunner(Engine& engine) : engine_(engine) {}
  ~GuideRunner();

  // The functions step files may name; kept by the game for the runner's life.
  void SetRegistry(const GuideRegistry* registry) { registry_ = registry; }
  const GuideRegistry* registry() const { return registry_; }

  // The manager's side: events passed on to one callback, timers to another.
  using EventCallback = std::function<void(int id, const EventArgs& args)>;
  using TimerCallback = std::function<void(TimerId timer)>;
  void SetEventCallback(EventCallback callback) { event_callback_ = std::move(callback); }
  // second is a tag the caller keeps; the runner passes the event on either way. An action's
  // start (GE_GUIDE_ACTION_START) reaches the callback at once, before the action is called, so
  // that the manager can still remove the guide at its last action.
  void RegisterEvent(int id, int second = 0);
  void UnregisterAll();
  void SetTimerCallback(TimerCallback callback) { timer_callback_ = std::move(callback); }
  // interval seconds, count (-1 endless); flag: the timer runs on while engine timers are paused.
  TimerId CreateTimer(double interval, int count, bool flag);
  void DestroyTimer(TimerId timer);

  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // Forgets the loaded guides, the progress and the current guide.
  void CleanUp();
  // The progress text: "0" and then hexadecimal digits, digit k's bit b telling whether guide
  // 4k+b is finished. A refused text leaves the progress as it was.
  bool LoadState(std::string_view text);
  std::string SaveState() const;
  // Once this guide is finished, the guides it follows (its after, that guide's after, ...)
  // count as finished too.
  void SetLastGuide(int id) { last_guide_ = id; }
  // Reads the step file (a resource path) or its text; refused, it leaves the guides as they were.
  bool Load(std::string_view path);
  bool LoadText(std::string_view xml, std::string_view name);
  // Ready to start guides: listens for the file's events and starts what may start now.
  void Prepare();

  int CurrentId() const { return current_ ? guides_[current_->guide].id : -1; }
  int CurrentActionIndex() const { return current_ ? current_->action : -1; }
  int CurrentActionCount() const;
  bool Contains(int id) const { return index_.count(id) != 0; }
  // Ends the current guide without marking it finished.
  void RemoveCurrent();
  // Marks the guide finished (and ends it without an event when it is current).
  void Finish(int id);
  bool IsFinished(int id) const;

  // Runs what the guides can do now (the frame loop calls it).
  void Tick();
  // While the current step waits on conditions, the next frame comes within a short slice.
  void AddWaits(FrameWait& wait) const;
  static constexpr double kPollSlice = 1.0 / 30;

 private:
  struct Current {
    std::size_t guide = 0;
    int action = 0;
    bool event_seen = false;
    bool back_seen = false;
    bool end_seen = false;
  };
  void OnEvent(int id);
  bool Holds(const std::vector<GuideCall>& calls) const;
  bool MayStart(const GuideInfo& g) const;
  void Start(std::size_t guide);
  void StartAction();
  bool ActionDone() const;
  void Run();
  void Listen();
  void StopListening();
  bool Polling() const;
  void SetFinished(int id);
  void FinishCurrent();
  bool Ready() const { return enabled_ && prepared_; }

  Engine& engine_;
  const GuideRegistry* registry_ = nullptr;
  EventCallback event_callback_;
  bool action_start_to_manager_ = false;
  TimerCallback timer_callback_;
  std::vector<ReceiverId> manager_receivers_;
  std::vector<ReceiverId> file_receivers_;
  std::set<TimerId> timers_;
  bool enabled_ = false;
  bool prepared_ = false;
  bool running_ = false;
  std::vector<GuideInfo> guides_;
  std::map<int, std::size_t> index_;
  std::vector<uint8_t> finished_;  // one hexadecimal digit each
  int last_guide_ = 0;
  std::optional<Current> current_;
};

}  // namespace engine
