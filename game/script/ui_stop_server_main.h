// The server stop notice: a panel that greets the player and counts down to the announced stop
// and to the reopening, refreshed every second, over a back button that closes it.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/tingfu_tanchu.h"

namespace game {

#define PREFAB_CONTROLS_CStopServerMainPrefab LAYOUT_tingfu_tanchu
class CStopServerMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CStopServerMainPrefab, "/gui/tingfu_tanchu.gui")

  // The text anew: "update_notice" until the reopening, then what it last showed.
  void Refresh();

  std::unique_ptr<CPimBackBtnPrefab> back_btn;

 protected:
  // Enables the back button, fills the text and sizes the panel to it.
  void VirtualShowed() override;
  void VirtualHided() override;
};

class CStopServerMainUI final : public CUIBaseController {
  PREFAB_SCREEN(CStopServerMainUI)

  CStopServerMainPrefab* stop_server_main = nullptr;
  engine::TimerId timer = -1;

 protected:
  // The panel shows only while the stop is still ahead; the text is refreshed every second while
  // the screen shows.
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId timer_id, double v1, double elapsed, double v3, double v4) override;
};

SCREEN_MODULE(ui_stop_server_main)

}  // namespace game
