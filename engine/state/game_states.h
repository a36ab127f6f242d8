// Game states: the engine runs one state at a time. The game creates state objects for its own
// states (enter, leave, input and tick callbacks); every other id is a state of the engine's own.
// A switch asked for during an engine call is carried out after that call returns.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct StateCallbacks {
  std::function<void(int last_state)> enter;
  std::function<void(int64_t value)> leave;
  std::function<void(int kind, int action, int button, double x, double y)> input;
};

class GameStates {
 public:
  explicit GameStates(Engine& engine) : engine_(engine) {}

  // A state object for the id; false (nothing changes) when the id has one already.
  bool Create(int id, std::string name, StateCallbacks callbacks);
  // Removes the id's state object; the state should not be current.
  void Destroy(int id);
  bool HasObject(int id) const { return objects_.count(id) != 0; }
  // The tick callback of a state object, called once a frame while it is current; an empty
  // function removes it.
  void SetTick(int id, std::function<void()> tick);
  bool HasTick(int id) const;

  // Switches to the state: the current state object is left (value 0, then
  // GE_GAME_STATE_LEAVE), the new one entered with the id left, and GE_GAME_STATE_CHANGE_END
  // reports both ids. GE_GAME_STATE_ENTER is raised just before the enter callback runs: it is
  // delivered after the callback, ahead of the events the callback raised. Asked during an
  // engine call, after that call; a request for the state that the latest switch not yet
  // carried out goes to adds nothing.
  void Request(int state);
  int Current() const { return current_; }
  int switches() const { return switches_; }

  // Input of the player, handed to the current state object unless the input catcher takes it.
  void Input(int kind, int action, int button, double x, double y);
  // A cover over the screen (the tutorial's highlight) asked first for each report; true keeps it
  // from the state. A press it takes keeps the rest of its gesture, to the release, from the
  // state too, and a press it lets through keeps the rest with the state.
  using InputCatcher = std::function<bool(int kind, int action, int button, double x, double y)>;
  void SetInputCatcher(InputCatcher catcher) { catcher_ = std::move(catcher); }
  // The frame loop's tick of the current state object.
  void Tick();

 private:
  struct Object {
    std::string name;
    StateCallbacks callbacks;
    std::function<void()> tick;
  };
  void Switch(int state);

  Engine& engine_;
  std::map<int, Object> objects_;
  int current_ = -1;
  int switches_ = 0;
  std::vector<int> pending_;  // the switches asked for and not yet carried out, oldest first
  InputCatcher catcher_;
  std::optional<bool> gesture_caught_;  // while a press is held: whether the catcher took it
};

}  // namespace engine
