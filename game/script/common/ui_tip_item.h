// The item tip: one item's icon, name, held count, corner mark and description beside the place
// the player tapped, with a way to the hero's details for a hero shard.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"

namespace game {

class CItemOne;

#define PREFAB_CONTROLS_CItemTipPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 0)                        \
  ONE(lb_title, Label, 1)                          \
  ONE(img_item, Image, 2)                          \
  ONE(lb_desc, Label, 3)                           \
  ONE(img_check, Image, 4)                         \
  ONE(lb_name, Label, 5)                           \
  ONE(lb_num, Label, 6)                            \
  ONE(lb_value, Label, 7)                          \
  ONE(btn_hero, Button, 8)                         \
  ONE(img_bg, Image, 9)
class CItemTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CItemTipPrefab, "/gui/tip_item.gui")

  // Fills the tip for the item and places it at (x, y), shifted inside the design screen.
  void Fill(std::shared_ptr<CItemOne> item, double x, double y);

  std::shared_ptr<CItemOne> item_info;
};

class CItemTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CItemTipUI)

  CItemTipPrefab* item_tip = nullptr;
};

SCREEN_MODULE(ui_tip_item)

}  // namespace game
