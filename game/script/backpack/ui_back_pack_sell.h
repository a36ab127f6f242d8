// The sell dialog: a chosen number, 0 up to the held count, of one item sold for gold, set by a
// stepper or a slider.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"

namespace game {

// The count is set by the stepper (btn_less, btn_add) or by dragging btn_roll along img_track.
#define PREFAB_CONTROLS_CBackPackSellItemPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                   \
  ONE(img_icon, Image, 2)                                   \
  ONE(lb_name, Label, 3)                                    \
  ONE(lb_mark, Label, 4)                                    \
  ONE(lb_will_get, Label, 5)                                \
  ONE(lb_gold, Label, 6)                                    \
  ONE(lb_is_sell, Label, 7)                                 \
  ONE(btn_less, Button, 8)                                  \
  ONE(btn_roll, Button, 9)                                  \
  ONE(img_track, Image, 10)                                 \
  ONE(btn_add, Button, 11)                                  \
  ONE(lb_num, Label, 12)                                    \
  ONE(btn_yes, Button, 13)                                  \
  ONE(btn_no, Button, 14)
class CBackPackSellItemPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBackPackSellItemPrefab, "/gui/bag_tip.gui")

  ItemPtr item_info;
  int64_t item_sell_num = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;

  void CBackPackSellItemPrefab_InitDate(ItemPtr item);
  void CBackPackSellItemPrefab_UpdateSellNum();
  void CBackPackSellItemPrefab_Show();
  void CBackPackSellItemPrefab_OnItemYesClick();
  void CBackPackSellItemPrefab_OnItemNoClick();
  // The stepper's top and the counts again, after the held count changed.
  void CBackPackSellItemPrefab_FollowHeld();
  // The store's count now: an item used up has left it, with its last count still on it.
  int64_t HeldCount() const;

 protected:
  // The count follows the knob: the fraction of the held count, rounded down.
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;
};

class CBackPackSellItemUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CBackPackSellItemUI)

  CBackPackSellItemPrefab* sell_item = nullptr;
};

SCREEN_MODULE(ui_back_pack_sell)

}  // namespace game
