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

class CMainMapFunPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainMapFunPrefab";
  static constexpr const char* kLayout = "/gui/main_map_fun.gui";
  explicit CMainMapFunPrefab(engine::Scene* scene);

  void ToggleBtnImage(EGameState state);
  void EnableClick();

  engine::Control* btn_map = nullptr;     // 1
  engine::Control* img_corner = nullptr;  // 2
  engine::Control* img_bg = nullptr;      // 3

 protected:
  void VirtualShowed() override;
};

class CMainResourcePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainResourcePrefab";
  static constexpr const char* kLayout = "/gui/main_resources.gui";
  explicit CMainResourcePrefab(engine::Scene* scene);

  // Sets the three icons.
  void Init();
  void Update();

  engine::Control* lb_crystal = nullptr;      // 11
  engine::Control* pgb_crystal = nullptr;     // 12
  engine::Control* img_crystal = nullptr;     // 13
  engine::Control* img_crystal_bg = nullptr;  // 14
  engine::Control* btn_crystal = nullptr;     // 15
  engine::Control* lb_gas = nullptr;          // 21
  engine::Control* pgb_gas = nullptr;         // 22
  engine::Control* img_gas = nullptr;         // 23
  engine::Control* img_gas_bg = nullptr;      // 24
  engine::Control* btn_gas = nullptr;         // 25
  engine::Control* lb_metal = nullptr;        // 31
  engine::Control* pgb_metal = nullptr;       // 32
  engine::Control* img_metal = nullptr;       // 33
  engine::Control* img_metal_bg = nullptr;    // 34
  engine::Control* btn_metal = nullptr;       // 35
  engine::Control* btn_buff = nullptr;        // 41
  engine::Control* btn_buff_fake = nullptr;   // 42
};

class CMainRightUpFunUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CMainRightUpFunUI";
  explicit CMainRightUpFunUI(std::string name);

  CMainMapFunPrefab* scene_switch_prefab = nullptr;
  CMainResourcePrefab* main_resource = nullptr;
  engine::TimerId timer = -1;
  std::optional<engine::TimerId> next_frame_timer;
  std::optional<engine::TimerId> delay_enable_click_timer;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;

 private:
  void ToggleGameState();
  void OnStateLoadCompleted();
  void DestroyTimer();
  void Drop(std::optional<engine::TimerId>& timer_id);
};

namespace ui_main_right_up_fun {
// The module load: registers the switch and the resource bar.
void Init();
}  // namespace ui_main_right_up_fun

}  // namespace game
