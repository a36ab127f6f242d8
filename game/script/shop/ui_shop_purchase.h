// The shop's buy dialog: a count from 0 up to what the balance pays for, set by a stepper or a
// slider, and the confirmation that sends the buy request.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"

namespace game {

#define PREFAB_CONTROLS_CShopPurchasePrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                               \
  ONE(img_icon, Image, 2)                               \
  ONE(lb_name, Label, 3)                                \
  ONE(lb_mark, Label, 4)                                \
  ONE(lb_will_cost, Label, 5)                           \
  ONE(img_price, Image, 6)                              \
  ONE(lb_cost, Label, 7)                                \
  ONE(lb_confirming, Label, 8)                          \
  ONE(btn_less, Button, 9)                              \
  ONE(btn_roll, Button, 10)                             \
  ONE(img_track, Image, 11)                             \
  ONE(btn_add, Button, 12)                              \
  ONE(lb_num, Label, 13)                                \
  ONE(btn_yes, Button, 14)                              \
  ONE(btn_no, Button, 15)
class CShopPurchasePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CShopPurchasePrefab, "/gui/shop_tip.gui")

  int32_t item_id = 0;
  int price_type = 0;
  int64_t count = 0;
  int64_t max_count = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
  // What the last accepted opening asked for, until the dialog shows.
  struct Opening {
    int32_t item_id;
    int price_type;
  };
  std::optional<Opening> opening;

  // False, with a console line, unless the item is known and sold for the price kind; else the
  // dialog takes the item, the kind and a count of 1 when it shows next (an opening over an open
  // dialog hides it first, which clears it).
  bool CShopPurchasePrefab_Open(int32_t item, int price_kind);
  void CShopPurchasePrefab_Refresh();
  void CShopPurchasePrefab_UpdateCount(int64_t n);
  void CShopPurchasePrefab_OnConfirm();
  ItemPtr Item() const;
  int64_t UnitPrice() const;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
  // The count follows the knob: the fraction of max_count, rounded down.
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;
};

class CShopPurchaseUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CShopPurchaseUI)

  CShopPurchasePrefab* purchase = nullptr;
};

SCREEN_MODULE(ui_shop_purchase)

}  // namespace game
