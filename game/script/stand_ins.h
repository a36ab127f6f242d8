// What later subsystems will provide, in one place: the state objects of the world map, battle
// and city view as stand-ins that only report their scene load, the tutorial's gates with the
// tutorial off, the screens the road looks up (none exist yet, so lookups find nothing), and the
// enter-game fan-out's entries of managers that are not built yet. Each later feature replaces
// its own entry here.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "game/script/common/game_state.h"

namespace game {

// A state whose scene finishes loading on the frame after its entry, unless it is left first.
class CStandInState : public CGameState {
 public:
  using CGameState::CGameState;
  ~CStandInState() override;
  bool VirtualIsLoadStateEnd() override { return loaded_; }

 protected:
  void LoadSceneLater(std::function<void()> loaded);
  void VirtualOnLeave(int64_t value) override;

 private:
  bool loaded_ = false;
  std::optional<engine::TimerId> load_timer_;
};

// World map (stand-in): calls load_scene_callback on entry, then load_scene_complete_callback
// and enter_state_end_callback once its scene has loaded, one frame later.
class CGameStateMain : public CStandInState {
 public:
  CGameStateMain();
  // Loads the world map's static content list (stand-in: counts the calls).
  void LoadSceneHexaContentData();
  int hexa_content_loads() const { return hexa_content_loads_; }

  // The world map's range in offset grid coordinates; none until the map is loaded.
  std::optional<int> map_min_x, map_max_x, map_min_y, map_max_y;

 protected:
  void VirtualOnEnter(EGameState last_state) override;

 private:
  int hexa_content_loads_ = 0;
};

// Battle (stand-in): ticks; calls both scene callbacks at once on entry and
// enter_state_end_callback when its loading steps have run, one frame later.
class CGameStateBattle : public CStandInState {
 public:
  CGameStateBattle();

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

// City view (stand-in): ticks; once its scene has loaded, one frame after entry, calls the
// three callbacks in order.
class CGameStateMainBase : public CStandInState {
 public:
  CGameStateMainBase();

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

namespace stand_ins {

// The state objects the state manager holds.
std::vector<std::unique_ptr<CGameState>> MakeGameStates();

// The screen stack is closed when a state is left (no screens exist yet).
void CloseScreenStack();
// The GUI layer initialises every screen's GUI scene (no screens exist yet).
void InitAllScreenScenes();

}  // namespace stand_ins

}  // namespace game
