// The battle's display scene, headless and recorded: one scene object per live actor and team of
// the attached battle logic, reported to a callback; the logic's 30 Hz frames run from the
// display's tick; state bars with image slots over display objects; 8-way facing; landing areas
// read from the logic grid's Landing cells; the input capture and the team holding the input
// focus; selection messages; and the reader of a battle scene's configuration file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/battle/logic_scene.h"
#include "engine/core/timers.h"
#include "engine/scene/scene_objects.h"

namespace engine {

// "/scene_config/<scene>.xml": <scene_config><camera x="" y="" zoom="" zoom_min="" zoom_max=""
// detect_zoom=""/></scene_config>. Every attribute may be left out (the defaults below).
struct BattleSceneConfig {
  double camera_x = 0, camera_y = 0;
  double zoom = 0.6, zoom_min = 0.35, zoom_max = 0.8, detect_zoom = 0.5;
};
// The configuration, or none with why in one line: not XML, no scene_config, a number that does
// not read, limits out of order or a zoom outside them.
std::optional<BattleSceneConfig> ParseBattleSceneConfig(std::string_view text, std::string* why);

struct StateBarSlot {
  std::string image;
  double left = 0, top = 0, width = 0, height = 0;
};

struct StateBar {
  ObjectHandle owner = 0;
  bool visible = false;
  std::vector<StateBarSlot> slots;
  std::function<void()> tick;  // every display tick while the bar lives
};

struct LandingArea {
  int area_arg = 0;
  double half_width = 0;
  std::vector<std::pair<int, int>> cells;  // the Landing cells, in row order
  std::array<double, 4> color{1, 1, 1, 1};
  std::array<double, 4> contour{1, 1, 1, 1};
  bool active = true;
  std::function<void()> on_destroy;
};

class BattleDisplay {
 public:
  // Message ids sent to a display object's message callback on selection.
  static constexpr int64_t kMsgSelected = 1001;
  static constexpr int64_t kMsgUnselected = 1002;

  using CreateFn = std::function<void(ObjectHandle display, battle::Handle logic, battle::ObjectType type)>;

  // While the timers are paused (the tutorial holds the game) the logic runs no frame.
  BattleDisplay(SceneObjects& scene, const Timers& timers) : scene_(scene), timers_(timers) {}
  ~BattleDisplay();
  BattleDisplay(const BattleDisplay&) = delete;
  BattleDisplay& operator=(const BattleDisplay&) = delete;

  // Shows this logic; null (or another logic) first destroys every display object, bar and area.
  void Attach(battle::LogicScene* logic);
  battle::LogicScene* logic() const { return logic_; }
  // Told of each display object made from now on.
  void SetCreateCallback(CreateFn fn) { on_create_ = std::move(fn); }

  // Runs the logic frames due at 30 Hz since the logic's tick went on, or last went on again
  // after a pause of the timers (by the clock's seconds), then syncs the display objects and
  // ticks the bars.
  void Tick(double now);
  // While the logic ticks, the clock's time at which Tick next has a logic frame to run (at
  // once before its first Tick); none while it does not tick or the timers are paused.
  std::optional<double> NextFrameDue() const;
  // Makes display objects for live actors and teams without one (ascending handle: teams and
  // actors in creation order) and destroys those whose logic object is gone or dead.
  void Sync();
  // 0 for none.
  ObjectHandle DisplayOf(battle::Handle logic) const;
  battle::Handle LogicOf(ObjectHandle display) const;
  std::vector<ObjectHandle> DisplayObjects() const;

  int CreateStateBar(ObjectHandle owner);
  void DestroyStateBar(int bar);
  StateBar* FindStateBar(int bar);
  const std::map<int, StateBar>& state_bars() const { return bars_; }

  // Facing 0..7 of a display object (direction d is d * 45 degrees).
  void SetFacing(ObjectHandle display, int direction);
  int Facing(ObjectHandle display) const;

  // An area of the attached logic grid's Landing cells; its id. The area argument and the
  // half-width are kept as given.
  int ReadLandingArea(int area_arg, double half_width);
  // The destroy callback runs only when asked.
  void DestroyLandingArea(int area, bool run_callback);
  LandingArea* FindLandingArea(int area);

  // The scene's ground particle player: a particle at a world point (the request's offset), its
  // handle counting from 1 per scene; stopping an unknown handle does nothing.
  int PlayGroundParticle(ParticleRequest request);
  void StopGroundParticle(int particle, bool at_once);
  const std::map<int, ParticleRequest>& ground_particles() const { return ground_particles_; }

  void SetInputCaptured(bool captured) { input_captured_ = captured; }
  bool input_captured() const { return input_captured_; }
  void SetInputFocus(ObjectHandle team) { input_focus_ = team; }
  ObjectHandle input_focus() const { return input_focus_; }

  // Sends the selection message to the object; a selected object is unselected first.
  void Select(ObjectHandle display);
  void Unselect();
  ObjectHandle selected() const { return selected_; }

 private:
  void Clear();
  void DestroyDisplay(battle::Handle logic);

  SceneObjects& scene_;
  const Timers& timers_;
  battle::LogicScene* logic_ = nullptr;
  CreateFn on_create_;
  std::map<battle::Handle, ObjectHandle> display_of_;
  std::map<ObjectHandle, battle::Handle> logic_of_;
  std::map<ObjectHandle, int> facing_;
  std::map<int, StateBar> bars_;
  int next_bar_ = 1;
  std::map<int, LandingArea> areas_;
  int next_area_ = 1;
  std::map<int, ParticleRequest> ground_particles_;
  int next_ground_particle_ = 1;
  bool input_captured_ = false;
  ObjectHandle input_focus_ = 0;
  ObjectHandle selected_ = 0;
  std::optional<double> tick_started_;
  int64_t frames_run_ = 0;
};

}  // namespace engine
