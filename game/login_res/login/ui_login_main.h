// The login screen: the title background, the enter button that connects to the selected server
// and the store-account button that signs in to the store account. It opens when the Login state
// is entered, gives way to the server list while that is open, and closes when the state ends.
#pragma once
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/login_main_1.h"

namespace game {

// Stretches a layout of the login screens horizontally on screens of 16:9 and wider.
void g_fnLoginWideScreen(engine::Layout* layout);

#define PREFAB_CONTROLS_CBackGroundPrefabGui(ONE, ARRAY) \
  ONE(img_logo, Image, 0)
class CBackGroundPrefabGui final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBackGroundPrefabGui, "/gui/back_ground_loading.gui")

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CLoginMainPrefab LAYOUT_login_main_1
class CLoginMainPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CLoginMainPrefab, "/gui/login_main_1.gui")
  static constexpr const char* kGooglePlayLogo = "/image/gui_2/denglu_button_4_1.png";
  static constexpr const char* kGameCenterLogo = "/image/gui_2/denglu_button_4_2.png";

  void OnRefresh();
  void EnterGameSever();
  void On3rdLoginClick();

 protected:
  void VirtualShowed() override { OnRefresh(); }
};

class CLoginMainUI final : public CUIBaseController {
  PREFAB_SCREEN(CLoginMainUI)

  CBackGroundPrefabGui* background = nullptr;
  CLoginMainPrefab* panel = nullptr;

  // ESC_MSG: the platform's error notice, then the exit.
  void EventEscMsg(const engine::EventArgs& args);

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_login_main)

}  // namespace game
