/*
 * Drives at most one guide at a time through its actions and keeps the finished guides as bits.
 * LoadText replaces the guides, and Prepare must follow before anything can start, since it
 * registers for their events and sets the flag that Ready asks for. Events mostly just set flags
 * on the current guide; Run, reached from Prepare, Tick and OnEvent, acts on them and moves the
 * guide forward. Run does not nest, so whatever a step's own call sets off is picked up by the
 * loop already running.
 */
#include "engine/guide/guide_runner.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/frame_wait.h"

namespace engine {

namespace {

// Four guides share a digit, so ids up to 65535 need 65535 / 4 + 1 = 16384 digits.
constexpr std::size_t kMaxStateDigits = kMaxGuideId / 4 + 1;
// Steps one Tick or event may run before it yields to the next frame: a file whose actions all
// end at once still runs, and a loop of guides cannot hold the frame.
constexpr int kMaxStepsPerRun = 1000;

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The receivers and timers hold callbacks that capture this, so they have to go before the runner
// does.
GuideRunner::~GuideRunner() {
  StopListening();
  UnregisterAll();
  for (TimerId t : timers_) engine_.timers().Cancel(t);
}

void GuideRunner::RegisterEvent(int id, int) {
  // This event gets no receiver of its own: StartAction calls the callback directly, which fixes
  // its place before the action's call.
  if (id == GE_GUIDE_ACTION_START) {
    action_start_to_manager_ = true;
    return;
  }
  manager_receivers_.push_back(engine_.events().Register(id, [this](int event, const EventArgs& args) {
    if (event_callback_) event_callback_(event, args);
  }));
}

void GuideRunner::UnregisterAll() {
  for (ReceiverId r : manager_receivers_) engine_.events().Unregister(r);
  manager_receivers_.clear();
  action_start_to_manager_ = false;
}

TimerId GuideRunner::CreateTimer(double interval, int count, bool flag) {
  // A count of 0 means one firing, and any negative count means endless. The callback below
  // captures the adjusted count.
  if (count == 0) count = 1;
  TimerId id = engine_.timers().Add(
      interval, count < 0 ? -1 : count,
      [this, count](TimerId timer, double) {
        // A counted timer that has run out is forgotten before the callback, so timers_ holds only
        // timers that may still need cancelling.
        if (count > 0 && !engine_.timers().IsActive(timer)) timers_.erase(timer);
        if (timer_callback_) timer_callback_(timer);
      },
      flag);
  timers_.insert(id);
  return id;
}

void GuideRunner::DestroyTimer(TimerId timer) {
  // Only timers created through this runner are cancelled; any other id is ignored.
  if (timers_.erase(timer)) engine_.timers().Cancel(timer);
}

void GuideRunner::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled_ && current_) {
    // Cleared before the event, so that CurrentId already answers -1 when GE_GUIDE_CANCEL is
    // raised.
    current_.reset();
    engine_.events().Raise(GE_GUIDE_CANCEL);
  }
}

// The registry, the callbacks, the manager's receivers, the timers and the last guide's id all
// stay.
void GuideRunner::CleanUp() {
  StopListening();
  if (current_) engine_.events().Raise(GE_GUIDE_CANCEL);
  current_.reset();
  guides_.clear();
  index_.clear();
  finished_.clear();
  prepared_ = false;
}

bool GuideRunner::LoadState(std::string_view text) {
  if (text.empty() || text[0] != '0' || text.size() - 1 > kMaxStateDigits) {
    engine_.console().Line("guide runner: the progress text is refused (not \"0\" and hexadecimal digits)");
    return false;
  }
  // Collected apart from finished_, so that a bad character halfway leaves the old progress whole.
  // "05" gives one digit, 5, whose bits 0 and 2 mark guides 0 and 2; "0" alone clears all
  // progress.
  std::vector<uint8_t> digits;
  digits.reserve(text.size() - 1);
  for (char c : text.substr(1)) {
    int d = Digit(c);
    if (d < 0) {
      engine_.console().Line("guide runner: the progress text is refused (not \"0\" and hexadecimal digits)");
      return false;
    }
    digits.push_back(static_cast<uint8_t>(d));
  }
  finished_ = std::move(digits);
  return true;
}

std::string GuideRunner::SaveState() const {
  std::string out = "0";
  for (uint8_t d : finished_) out += "0123456789abcdef"[d & 15];
  return out;
}

bool GuideRunner::Load(std::string_view path) {
  FileRead read = engine_.ReadResourceFile(path, kMaxGuideFileBytes);
  if (!read.ok()) {
    engine_.console().Line("guide runner: cannot read the step file " + std::string(path) + ": " + read.why);
    return false;
  }
  return LoadText(read.bytes, path);
}

bool GuideRunner::LoadText(std::string_view xml, std::string_view name) {
  if (!registry_) {
    engine_.console().Line("guide runner: no function registry, the step file " + std::string(name) + " is refused");
    return false;
  }
  std::string error;
  auto file = ParseGuideFile(xml, *registry_, engine_.events(), &error);
  if (!file) {
    engine_.console().Line("guide runner: the step file " + std::string(name) + " is refused: " + error);
    return false;
  }
  // The new guides are valid from here on. The old receivers go because they were chosen from the
  // old file, and the current guide is dropped without a cancel event, since its index would mean
  // another guide. Progress in finished_ is kept.
  StopListening();
  current_.reset();
  prepared_ = false;
  guides_ = std::move(file->guides);
  index_.clear();
  for (std::size_t k = 0; k < guides_.size(); ++k) index_[guides_[k].id] = k;
  return true;
}

// Listening comes before Run so that events raised by the first steps are not missed, and
// prepared_ must be set by then because Run checks Ready.
void GuideRunner::Prepare() {
  Listen();
  prepared_ = true;
  Run();
}

int GuideRunner::CurrentActionCount() const {
  return current_ ? static_cast<int>(guides_[current_->guide].actions.size()) : 0;
}

void GuideRunner::RemoveCurrent() { current_.reset(); }

void GuideRunner::Finish(int id) {
  SetFinished(id);
  if (CurrentId() == id) current_.reset();
}

// Looks at the guide's own bit first, then walks back from the last guide. If 5 is the last guide
// and finished, 5 follows 3 and 3 follows 1, then 3 and 1 count as finished without bits of their
// own.
bool GuideRunner::IsFinished(int id) const {
  auto bit = [this](int g) {
    if (g < 0) return false;
    const std::size_t k = static_cast<std::size_t>(g) / 4;
    return k < finished_.size() && (finished_[k] >> (g % 4) & 1) != 0;
  };
  if (bit(id)) return true;
  if (last_guide_ <= 0 || !bit(last_guide_)) return false;
  // The guides the last one follows, one after another, led up to it.
  int g = last_guide_;
  // The bound ends the walk even if the guides follow one another in a circle.
  for (std::size_t step = 0; step < guides_.size(); ++step) {
    const auto it = index_.find(g);
    if (it == index_.end() || !guides_[it->second].after) return false;
    g = *guides_[it->second].after;
    if (g == id) return true;
  }
  return false;
}

// Guide 6 sits in digit 6 / 4 = 1 at bit 6 % 4 = 2, so 4 is or-ed into that digit. The list grows
// as needed, and ids out of range are ignored.
void GuideRunner::SetFinished(int id) {
  if (id < 0 || id > kMaxGuideId) return;
  const std::size_t k = static_cast<std::size_t>(id) / 4;
  if (finished_.size() <= k) finished_.resize(k + 1, 0);
  finished_[k] = static_cast<uint8_t>(finished_[k] | (1 << (id % 4)));
}

void GuideRunner::FinishCurrent() {
  // The id is read before current_ is cleared, and the event comes last, so that a listener finds
  // the guide finished and no longer current.
  const int id = guides_[current_->guide].id;
  SetFinished(id);
  current_.reset();
  engine_.events().Raise(GE_GUIDE_FINISH, id);
}

void GuideRunner::Tick() {
  if (Ready()) Run();
}

void GuideRunner::AddWaits(FrameWait& wait) const {
  if (Polling()) wait.WakeWithin(kPollSlice);
}

// Tells whether something could change without an event arriving. A step that waits for an event
// alone needs no polling, as OnEvent runs it. With no current guide, only unfinished guides
// without a start event whose predecessor is finished count; their conditions are not called here.
bool GuideRunner::Polling() const {
  if (!Ready() || running_) return false;
  if (current_) {
    const GuideAction& a = guides_[current_->guide].actions[current_->action];
    return !a.until.empty() || !a.done_if.empty();
  }
  return std::any_of(guides_.begin(), guides_.end(), [this](const GuideInfo& g) {
    return !g.start_event && !IsFinished(g.id) && (!g.after || IsFinished(*g.after));
  });
}

void GuideRunner::Listen() {
  // Makes a second Prepare replace the receivers instead of doubling them.
  StopListening();
  // A set, so that an event named in several places gets one receiver and OnEvent runs once for
  // it.
  std::set<int> ids;
  for (const GuideInfo& g : guides_) {
    if (g.start_event) ids.insert(*g.start_event);
    if (g.end_event) ids.insert(*g.end_event);
    for (const GuideAction& a : g.actions) {
      if (a.until_event) ids.insert(*a.until_event);
      if (a.back_event) ids.insert(*a.back_event);
    }
  }
  // Lower than every screen: a screen that an event opens is open when the runner looks.
  for (int id : ids)
    file_receivers_.push_back(engine_.events().Register(id, [this](int event, const EventArgs&) { OnEvent(event); },
                                                        {}, -1000));
}

void GuideRunner::StopListening() {
  for (ReceiverId r : file_receivers_) engine_.events().Unregister(r);
  file_receivers_.clear();
}

// An empty list holds. The calls stop at the first false answer, so later conditions may not be
// asked.
bool GuideRunner::Holds(const std::vector<GuideCall>& calls) const {
  return std::all_of(calls.begin(), calls.end(), [](const GuideCall& c) { return Invoke(c); });
}

// The conditions come last, so the game's functions are not called for a guide that its progress
// already rules out.
bool GuideRunner::MayStart(const GuideInfo& g) const {
  return !IsFinished(g.id) && (!g.after || IsFinished(*g.after)) && Holds(g.conditions);
}

void GuideRunner::OnEvent(int id) {
  if (!Ready()) return;
  if (current_) {
    const GuideInfo& g = guides_[current_->guide];
    const GuideAction& a = g.actions[current_->action];
    // An unset optional equals no id, so a step without such an event is never marked.
    if (a.until_event == id) current_->event_seen = true;
    if (a.back_event == id) current_->back_seen = true;
    if (g.end_event == id) current_->end_seen = true;
  } else {
    // The first guide in file order that may start wins. The event that starts a guide does not
    // also count as the until event of its first action.
    for (std::size_t k = 0; k < guides_.size(); ++k)
      if (guides_[k].start_event == id && MayStart(guides_[k])) {
        Start(k);
        break;
      }
  }
  // When the event came from within a step this returns at once, and the outer loop sees the flags
  // set above.
  Run();
}

void GuideRunner::Start(std::size_t guide) {
  current_ = Current{guide, 0, false, false, false};
  engine_.events().Raise(GE_GUIDE_START, guides_[guide].id);
  StartAction();
}

void GuideRunner::StartAction() {
  const GuideInfo& g = guides_[current_->guide];
  const int index = current_->action;
  // Cleared before the start is announced, so an event raised by the announcement or by the
  // action's own call already counts. end_seen stays, as it belongs to the whole guide.
  current_->event_seen = current_->back_seen = false;
  engine_.events().Raise(GE_GUIDE_ACTION_START, index);
  if (action_start_to_manager_ && event_callback_) event_callback_(GE_GUIDE_ACTION_START, EventArgs{index, 0, {}});
  // Uses g and index rather than current_, which a callback may just have cleared through
  // RemoveCurrent; the action is called even then.
  const GuideAction& a = g.actions[static_cast<std::size_t>(index)];
  if (a.call) Invoke(*a.call);
}

bool GuideRunner::ActionDone() const {
  const GuideAction& a = guides_[current_->guide].actions[current_->action];
  // What the action is there for may be done by other means: it waits no longer.
  if (!a.done_if.empty() && Holds(a.done_if)) return true;
  // The event and the conditions are both needed. An action with neither is done as soon as it has
  // been called.
  return (!a.until_event || current_->event_seen) && Holds(a.until);
}

void GuideRunner::Run() {
  if (running_) return;  // a call made by a step raised what led back here
  running_ = true;
  // Ready is asked again each round, because a step may disable the runner or load another file.
  for (int step = 0; step < kMaxStepsPerRun && Ready(); ++step) {
    if (current_) {
      const GuideInfo& g = guides_[current_->guide];
      // The end event goes before the back event, and both before the action's own end, so a guide
      // that is over does not jump back.
      if (current_->end_seen) {
        // What the guide was there for is over: the waiting action ends and the guide counts as passed.
        engine_.events().Raise(GE_GUIDE_ACTION_FINISH, current_->action);
        FinishCurrent();
        continue;
      }
      if (current_->back_seen) {
        // Back: the waiting action ends unfinished and the earlier one starts again.
        engine_.events().Raise(GE_GUIDE_ACTION_FINISH, current_->action);
        current_->action = g.actions[static_cast<std::size_t>(current_->action)].back_to;
        // This also clears back_seen; otherwise the next round would jump back again.
        StartAction();
        continue;
      }
      // Still waiting: the next Tick or event takes up the same action, without calling it again.
      if (!ActionDone()) break;
      engine_.events().Raise(GE_GUIDE_ACTION_FINISH, current_->action);
      if (current_->action + 1 < static_cast<int>(g.actions.size())) {
        ++current_->action;
        StartAction();
      } else {
        FinishCurrent();
      }
      continue;
    }
    // Guides without a start event are tried in file order, so the earlier one goes first when
    // several may start.
    auto next = std::find_if(guides_.begin(), guides_.end(),
                             [this](const GuideInfo& g) { return !g.start_event && MayStart(g); });
    if (next == guides_.end()) break;
    Start(static_cast<std::size_t>(next - guides_.begin()));
  }
  running_ = false;
}

}  // namespace engine
