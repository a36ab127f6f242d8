// The flag editor: steps each of the three layers through its ten pictures over two previews and
// hands the composed flag id back to the create and edit screen.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_create_icon.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceFlagPrefab LAYOUT_alliance_create_icon
class CAllianceFlagPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceFlagPrefab, "/gui/alliance_create_icon.gui")

  void SetFlag(int64_t flag_id);
  void Draw();

  int32_t cur_sy_id = 0;
  int32_t cur_pa_id = 0;
  int32_t cur_bg_id = 0;

 protected:
  void VirtualShowed() override;
};

class CAllianceFlagUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceFlagUI)
  CAllianceFlagPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_alliance_flag)

}  // namespace game
