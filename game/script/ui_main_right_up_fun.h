// The main screen's scene switch between the world map and the city view, and the resource bar
// with the three resources against their storage and the buff shortcut.
#pragma once
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/main_map_fun.h"
#include "layouts/main_resources.h"

namespace game {

#define PREFAB_CONTROLS_CMainMapFunPrefab LAYOUT_main_map_fun
class CMainMapFunPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainMapFunPrefab, "/gui/main_map_fun.gui")

  void ToggleBtnImage(EGameState state);
  void EnableClick();

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CMainResourcePrefab LAYOUT_main_resources
class CMainResourcePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainResourcePrefab, "/gui/main_resources.gui")

  // Sets the three icons.
  void Init();
  void Update();
};

class CMainRightUpFunUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainRightUpFunUI)

  CMainMapFunPrefab* scene_switch_prefab = nullptr;
  CMainResourcePrefab* main_resource = nullptr;
  engine::TimerId timer = -1;
  std::optional<engine::TimerId> next_frame_timer;
  std::optional<engine::TimerId> delay_enable_click_timer;

 protected:
  SCREEN_SHOW_HIDE_TIMER

 private:
  void ToggleGameState();
  void OnStateLoadCompleted();
  void DestroyTimer();
  void Drop(std::optional<engine::TimerId>& timer_id);
};

SCREEN_MODULE(ui_main_right_up_fun)

}  // namespace game
