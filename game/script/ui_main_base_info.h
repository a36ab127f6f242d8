// The main screen's information panel: name, VIP, stamina, coins and diamonds with their
// shortcuts, and the countdown to a server shutdown less than a day away.
#pragma once
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/main_base_info.h"
#include "layouts/tingfu_main.h"

namespace game {

#define PREFAB_CONTROLS_CMainBaseInfoPrefab LAYOUT_main_base_info
class CMainBaseInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainBaseInfoPrefab, "/gui/main_base_info.gui")

  // Nothing while hidden.
  void Update();
};

#define PREFAB_CONTROLS_CMainStopServerTimeFunPrefab LAYOUT_tingfu_main
class CMainStopServerTimeFunPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainStopServerTimeFunPrefab, "/gui/tingfu_main.gui")

  void RefreshTimer();
};

class CMainBaseInfoUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainBaseInfoUI)

  CMainBaseInfoPrefab* main_base_info = nullptr;
  CMainStopServerTimeFunPrefab* stop_server_fun = nullptr;
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_main_base_info)

}  // namespace game
