// The main screen's scene switch between the world map and the city view, and the resource bar
// with the three resources against their storage and the buff shortcut.
#pragma once
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

#define PREFAB_CONTROLS_CMainMapFunPrefab(ONE, ARRAY) \
  ONE(btn_map, Button, 1)                             \
  ONE(img_corner, Image, 2)                           \
  ONE(img_bg, Image, 3)
class CMainMapFunPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainMapFunPrefab, "/gui/main_map_fun.gui")

  void ToggleBtnImage(EGameState state);
  void EnableClick();

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CMainResourcePrefab(ONE, ARRAY) \
  ONE(lb_crystal, Label, 11)                            \
  ONE(pgb_crystal, Progress, 12)                        \
  ONE(img_crystal, Image, 13)                           \
  ONE(img_crystal_bg, Image, 14)                        \
  ONE(btn_crystal, Button, 15)                          \
  ONE(lb_gas, Label, 21)                                \
  ONE(pgb_gas, Progress, 22)                            \
  ONE(img_gas, Image, 23)                               \
  ONE(img_gas_bg, Image, 24)                            \
  ONE(btn_gas, Button, 25)                              \
  ONE(lb_metal, Label, 31)                              \
  ONE(pgb_metal, Progress, 32)                          \
  ONE(img_metal, Image, 33)                             \
  ONE(img_metal_bg, Image, 34)                          \
  ONE(btn_metal, Button, 35)                            \
  ONE(btn_buff, Button, 41)                             \
  ONE(btn_buff_fake, Button, 42)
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
