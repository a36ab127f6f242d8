#include "engine/state/game_states.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
// Built-in event ids of the state service.
constexpr int kStateChangeEnd = 3;
constexpr int kStateEnter = 4;
constexpr int kStateLeave = 5;
}  // namespace

bool GameStates::Create(int id, std::string name, StateCallbacks callbacks) {
  if (objects_.count(id)) return false;
  objects_[id] = Object{std::move(name), std::move(callbacks), {}};
  return true;
}

void GameStates::Destroy(int id) { objects_.erase(id); }

void GameStates::SetTick(int id, std::function<void()> tick) {
  auto it = objects_.find(id);
  if (it != objects_.end()) it->second.tick = std::move(tick);
}

bool GameStates::HasTick(int id) const {
  auto it = objects_.find(id);
  return it != objects_.end() && static_cast<bool>(it->second.tick);
}

void GameStates::Request(int state) {
  if (!pending_.empty() && pending_.back() == state) return;
  pending_.push_back(state);
  engine_.events().Post([this, state] {
    pending_.erase(pending_.begin());
    Switch(state);
  });
}

void GameStates::Switch(int state) {
  const int previous = current_;
  ++switches_;
  if (auto it = objects_.find(previous); it != objects_.end() && it->second.callbacks.leave) {
    auto leave = it->second.callbacks.leave;
    engine_.Guard("state leave", [&] { leave(0); });
  }
  current_ = state;
  if (previous >= 0) engine_.events().Raise(kStateLeave, EventArgs{previous, 0, {}});
  // The entry's report first: what its receivers open comes before what the enter step asks
  // for by its own events (a delayed screen restore sees the screens the report opened).
  engine_.events().Raise(kStateEnter, EventArgs{state, 0, {}});
  if (auto it = objects_.find(state); it != objects_.end() && it->second.callbacks.enter) {
    auto enter = it->second.callbacks.enter;
    engine_.Guard("state enter", [&] { enter(previous); });
  }
  engine_.events().Raise(kStateChangeEnd, EventArgs{state, 0, {std::to_string(previous), std::to_string(state)}});
}

void GameStates::Input(int kind, int action, int button, double x, double y) {
  constexpr int kDown = 0, kUp = 1;
  bool caught = false;
  if (action == kDown || !gesture_caught_) {
    caught = catcher_ && catcher_(kind, action, button, x, y);
    if (action == kDown) gesture_caught_ = caught;
  } else {
    caught = *gesture_caught_;
  }
  if (action == kUp) gesture_caught_.reset();
  if (caught) return;
  auto it = objects_.find(current_);
  if (it == objects_.end() || !it->second.callbacks.input) return;
  auto input = it->second.callbacks.input;
  engine_.Call("state input", [&] { input(kind, action, button, x, y); });
}

void GameStates::Tick() {
  auto it = objects_.find(current_);
  if (it == objects_.end() || !it->second.tick) return;
  auto tick = it->second.tick;
  engine_.Call("state tick", [&] { tick(); });
}

}  // namespace engine
