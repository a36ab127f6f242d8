// The lack-item notice: says that an item is short by a count and offers the shop opened on it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/t_tongyong_tip01_item.h"

namespace game {

// The one entry: the item's icon and the lacking count.
#define PREFAB_CONTROLS_CCommonNotificationGetLackItemInShopItemPrefab LAYOUT_t_tongyong_tip01_item
class CCommonNotificationGetLackItemInShopItemPrefab : public CPrefabGui {
  PREFAB_ROW(CCommonNotificationGetLackItemInShopItemPrefab)
  CCommonNotificationGetLackItemInShopItemPrefab(int32_t item, int64_t lack)
      : CPrefabGui(kTypeName), item_id(item), lack_num(lack) {}

  // Set when the row is made; the notice adds a new row at each showing instead of changing an old
  // one.
  int32_t item_id;
  int64_t lack_num;
};

#define PREFAB_CONTROLS_CCommonNotificationGetLackItemInShopPrefab(ONE, ARRAY) \
  ONE(lb_text, Label, 1)                                                     \
  ONE(scl_list, ScrollList, 2)                                               \
  ONE(btn_ok, Button, 3)                                                     \
  ONE(btn_cancel, Button, 4)
// Holds the item and count between the open event and the showing, and keeps the item afterwards
// so that the confirm button can hand it to the shop event.
class CCommonNotificationGetLackItemInShopPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CCommonNotificationGetLackItemInShopPrefab, "/gui/t_tongyong_tip01.gui")
  static constexpr const char* kItemLayout = "/gui/t_tongyong_tip01_item.gui";

  // Stays 0 until the first accepted open event; a rejected one leaves the earlier values in
  // place.
  int32_t item_id = 0;
  int64_t lack_num = 0;
  // VirtualShowed enables it and VirtualHided disables it, so the two must stay paired.
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
};

// Decides whether a notice may appear at all: the item and count are checked in its open handler,
// and the prefab relies on that.
class CCommonNotificationGetLackItemInShopUI final : public CUIBaseController {
  PREFAB_SCREEN(CCommonNotificationGetLackItemInShopUI)

  CCommonNotificationGetLackItemInShopPrefab* notice = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_common_notification_get_lack_item_in_shop)

}  // namespace game
