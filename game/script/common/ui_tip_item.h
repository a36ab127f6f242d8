// The item tip: one item's icon, name, held count, corner mark and description beside the place
// the player tapped, with a way to the hero's details for a hero shard.
#pragma once
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/tip_item.h"

namespace game {

class CItemOne;

#define PREFAB_CONTROLS_CItemTipPrefab LAYOUT_tip_item
class CItemTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CItemTipPrefab, "/gui/tip_item.gui")

  // Fills the tip for the item and places it at (x, y), shifted inside the design screen.
  void Fill(std::shared_ptr<CItemOne> item, double x, double y);
  // The held count from the store: a used-up item has left it with its last count on it.
  void ShowCount();

  std::shared_ptr<CItemOne> item_info;
};

class CItemTipUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CItemTipUI)

  CItemTipPrefab* item_tip = nullptr;
};

SCREEN_MODULE(ui_tip_item)

}  // namespace game
