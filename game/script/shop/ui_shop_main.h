// The item shop window: four category tabs on a big frame over the list page. Its context (the
// category, the price kind, the selected item and whether it returns after a purchase) is kept
// by the screen stack.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/shop/ui_shop_list.h"

namespace game {

class CShopMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CShopMainUI)

  // SHOP_MAIN_OPEN: on the item when the backpack knows it, else on the last category and kind.
  void CShopMainUI_Open(std::optional<int32_t> item);

  CShopListPrefab* ui_list = nullptr;
  // The context of the last opening without an item starts from these.
  int item_type = 1;
  int price_type = 1;
  int32_t item_id = -1;
  bool return_after_purchase = false;

 protected:
  bool VirtualInit(const UIContextPtr& context) override;
  UIContextPtr GetContext() override;
  SCREEN_SHOW_HIDE

 private:
  void RefreshList(bool rebuild = false);
};

SCREEN_MODULE(ui_shop_main)

}  // namespace game
