// The item-use tip: the items that serve one purpose, each with a button that hands the item to
// the caller's use action, or opens the shop on it when none is held and the shop sells it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/item_use_tip_item.h"

namespace game {

class CItemOne;
using ItemUseFn = std::function<void(const CItemOne&)>;

#define PREFAB_CONTROLS_CItemUseTipItemPrefab LAYOUT_item_use_tip_item
class CItemUseTipItemPrefab : public CPrefabGui {
  PREFAB_ROW(CItemUseTipItemPrefab)
  CItemUseTipItemPrefab(std::shared_ptr<CItemOne> item, ItemUseFn use);

  std::shared_ptr<CItemOne> item;
  ItemUseFn use_action;
};

#define PREFAB_CONTROLS_CItemUseTipPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                             \
  ONE(scl_list, ScrollList, 2)                        \
  ONE(btn_close, Button, 6)
class CItemUseTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CItemUseTipPrefab, "/gui/item_use_tip.gui")
  static constexpr const char* kItemLayout = "/gui/item_use_tip_item.gui";

  // One row per id in the order given, each with the held item or a count-0 one.
  void Refresh();

  std::vector<int32_t> item_ids;
  ItemUseFn use_action;
};

class CItemUseTipUI final : public CPiecePopupUI<CItemUseTipPrefab> {
  PREFAB_SCREEN(CItemUseTipUI)

  void OpenWithItemList(std::vector<int32_t> ids, ItemUseFn use);

 protected:
  void VirtualShow() override;
};

SCREEN_MODULE(ui_item_use_tip)

}  // namespace game
