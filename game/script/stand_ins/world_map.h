// Stands in for the world map: its game state.
// The feature that builds the world map deletes this file.
#pragma once
#include <cstdint>
#include <optional>

#include "game/login_res/common/uimanage.h"
#include "game/script/stand_ins/states.h"

namespace game {

// Until built: answers with the scene load alone. It calls load_scene_callback on entry, then
// load_scene_complete_callback and enter_state_end_callback once its scene has loaded, one frame
// later. It records the screen stack when it is left and hands it back for a delayed restore when
// it is entered again.
class CGameStateMain : public CStandInState {
 public:
  CGameStateMain();
  // Until built: answers nothing but counts the loads of the static content list.
  void LoadSceneHexaContentData();
  int hexa_content_loads() const { return hexa_content_loads_; }

  std::optional<CUIManage::RecordedStack> ui_stack_table;

  // Until built: answers none, as a map that is not loaded; its range in offset grid coordinates.
  std::optional<int> map_min_x, map_max_x, map_min_y, map_max_y;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;

 private:
  int hexa_content_loads_ = 0;
};

namespace stand_ins {
// Until built: answers none, as a map that is not loaded; the distance between two cells in
// offset hexagon coordinates, 1000 units per grid step.
inline std::optional<int64_t> g_fnCalcHexagonMapOffsetGridDistance(int, int, int, int) { return std::nullopt; }
}  // namespace stand_ins

}  // namespace game
