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

class CBackPackSellItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBackPackSellItemPrefab";
  static constexpr const char* kLayout = "/gui/bag_tip.gui";
  static constexpr int kKnobId = 9;
  static constexpr int kTrackId = 10;

  explicit CBackPackSellItemPrefab(engine::Scene* scene);

  ItemPtr item_info;  // the store's own item, so its count is current
  int64_t item_sell_num = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;
  engine::Control* lb_title = nullptr;     // 1
  engine::Control* img_icon = nullptr;     // 2
  engine::Control* lb_name = nullptr;      // 3
  engine::Control* lb_mark = nullptr;      // 4
  engine::Control* lb_will_get = nullptr;  // 5
  engine::Control* lb_gold = nullptr;      // 6
  engine::Control* lb_is_sell = nullptr;   // 7
  engine::Control* btn_less = nullptr;     // 8
  engine::Control* btn_roll = nullptr;     // 9
  engine::Control* btn_add = nullptr;      // 11
  engine::Control* lb_num = nullptr;       // 12
  engine::Control* btn_yes = nullptr;      // 13
  engine::Control* btn_no = nullptr;       // 14

  void CBackPackSellItemPrefab_InitDate(ItemPtr item);
  void CBackPackSellItemPrefab_UpdateSellNum();
  void CBackPackSellItemPrefab_Show();
  void CBackPackSellItemPrefab_OnItemYesClick();
  void CBackPackSellItemPrefab_OnItemNoClick();
  int64_t HeldCount() const { return item_info ? item_info->GetItemNum() : 0; }

 protected:
  // The count follows the knob: the fraction of the held count, rounded down.
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;
};

class CBackPackSellItemUI final : public CCommonPopupUI {
 public:
  static constexpr const char* kTypeName = "CBackPackSellItemUI";
  explicit CBackPackSellItemUI(std::string name);

  CBackPackSellItemPrefab* sell_item = nullptr;
};

namespace ui_back_pack_sell {
// The module's load: registers the dialog.
void Init();
}  // namespace ui_back_pack_sell

}  // namespace game
