// The world map's way home: while the player's base lies outside the camera's view, an arrow on
// a circle points to it and a label gives the distance; a tap brings the camera back.
#pragma once
#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/sandtable_jididaohang.h"

namespace game {

#define PREFAB_CONTROLS_CSandtableBaseNavigationPrefab LAYOUT_sandtable_jididaohang
class CSandtableBaseNavigationPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableBaseNavigationPrefab, "/gui/sandtable_jididaohang.gui")

  // The label, the arrow's place on its circle and its rotation for the base at (bx, by).
  void Update(double bx, double by);

  double distance = 1;
  double radius = 60, central_x = 80, central_y = 80;
  double narrow_pos_x = 0, narrow_pos_y = 0;
  double angle = 0;
};

class CSandtableBaseNavigationUI final : public CUIBaseController {
  PREFAB_SCREEN(CSandtableBaseNavigationUI)

  CSandtableBaseNavigationPrefab* ui_main = nullptr;
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER

 private:
  void Tick();
};

SCREEN_MODULE(ui_sandtable_base_navigation)

}  // namespace game
