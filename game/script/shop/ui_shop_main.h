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

class CShopMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CShopMainUI";
  explicit CShopMainUI(std::string name);

  // SHOP_MAIN_OPEN: on the item when the backpack knows it, else on the last category and kind.
  void CShopMainUI_Open(std::optional<int32_t> item);

  CVanoCommonBgPrefab* ui_bg = nullptr;
  CShopListPrefab* ui_list = nullptr;
  // The context of the last opening without an item starts from these.
  int item_type = 1;
  int price_type = 1;
  int32_t item_id = -1;
  bool return_after_purchase = false;

 protected:
  bool VirtualInit(const UIContextPtr& context) override;
  UIContextPtr GetContext() override;
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;

 private:
  void RefreshList(bool rebuild = false);
};

namespace ui_shop_main {
// The module load: registers the window.
void Init();
}  // namespace ui_shop_main

}  // namespace game
