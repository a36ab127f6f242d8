// The not-enough-diamonds tip: says that diamonds are short and leads to the store's products.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_event.h"
#include "layouts/tip_warehouse_2_item_2.h"

namespace game {

// The one text row with the diamond image.
#define PREFAB_CONTROLS_CGetDiamondTipItemPrefab LAYOUT_tip_warehouse_2_item_2
class CGetDiamondTipItemPrefab : public CPrefabGui {
  PREFAB_ROW(CGetDiamondTipItemPrefab)
  explicit CGetDiamondTipItemPrefab(std::string text);
  std::string text;
};

// Two labels of the layout stay hidden.
#define PREFAB_CONTROLS_CGetDiamondTipPrefab(ONE, ARRAY) \
  ONE(scl_content, ScrollList, 3)                        \
  ARRAY(lb_unused, Any, 5, 2)                            \
  ONE(btn_ok, Button, 7)
class CGetDiamondTipPrefab : public CCommonTipPrefab {
  PREFAB_SCENE_PIECE(CGetDiamondTipPrefab, "/gui/tip_warehouse_2.gui")
  static constexpr const char* kRowLayout = "/gui/tip_warehouse_2_item_2.gui";
  static constexpr int kOpenEvent = EVTID::GET_DIAMOND_TIP_OPEN;
  static constexpr int kCloseEvent = EVTID::GET_DIAMOND_TIP_CLOSE;
  bool VirtualOpen(const engine::EventArgs& args) override;
  void Fill();

 protected:
  // Leads to the store's products.
  void VirtualConfirm() override;
};

class CGetDiamondTipUI final : public CCommonTipUI<CGetDiamondTipPrefab> {
  PREFAB_TYPE(CGetDiamondTipUI)
  using CCommonTipUI::CCommonTipUI;
};

SCREEN_MODULE(ui_tip_get_diamond)

}  // namespace game
