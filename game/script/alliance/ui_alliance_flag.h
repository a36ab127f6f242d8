// The flag editor: steps each of the three layers through its ten pictures over two previews and
// hands the composed flag id back to the create and edit screen.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceFlagPrefab(ONE, ARRAY) \
  ONE(img_symbol_1, Image, 300)                         \
  ONE(img_pattern_1, Image, 301)                        \
  ONE(img_bg_1, Image, 302)                             \
  ONE(img_bg_2, Image, 303)                             \
  ONE(img_pattern_2, Image, 304)                        \
  ONE(img_symbol_2, Image, 305)                         \
  ONE(lb_symbol, Label, 101)                            \
  ONE(lb_pattern, Label, 102)                           \
  ONE(lb_background, Label, 103)                        \
  ONE(btn_symbol_prev, Button, 2)                       \
  ONE(btn_symbol_next, Button, 3)                       \
  ONE(btn_pattern_prev, Button, 5)                      \
  ONE(btn_pattern_next, Button, 6)                      \
  ONE(btn_bg_prev, Button, 8)                           \
  ONE(btn_bg_next, Button, 9)                           \
  ONE(btn_done, Button, 12)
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
