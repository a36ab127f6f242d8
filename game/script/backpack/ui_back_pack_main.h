// The bag: a window with one side tab per item type the player holds, and beside it the list of
// one type's items grouped by sub type, with the selected item's details and its use, sell and
// hero buttons.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/common_prefab.h"

namespace game {

// One tab of the bag window.
struct CBackPackTab {
  int tab_id;
  int item_type;
  const char* selected_img;
  const char* unselected_img;
};
// The five tabs in their order.
const std::vector<CBackPackTab>& g_fnBackPackTabs();

// One item cell of a list row: icon, name, held count and corner mark, with the selection marker.
class CItemMainItemPrefab : public CGameRadioBox {
 public:
  static constexpr const char* kTypeName = "CItemMainItemPrefab";
  CItemMainItemPrefab(CGameRadioBoxManager* group, ItemPtr item);

  ItemPtr item_info;
  double name_max_height = 0;
  engine::Control* btn_item = nullptr;    // 0
  engine::Control* img_icon = nullptr;    // 1
  engine::Control* lb_name = nullptr;     // 2
  engine::Control* lb_num = nullptr;      // 3
  engine::Control* lb_mark = nullptr;     // 4
  engine::Control* img_select = nullptr;  // 5

  int32_t ItemId() const { return item_info->GetItemId(); }
  // The held count from the store.
  void RefreshNum();

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

// A list row of up to two cells.
class CItemMainSclPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CItemMainSclPrefab";
  static constexpr const char* kCellLayout = "/gui/bag_main_item02.gui";
  CItemMainSclPrefab(CGameRadioBoxManager* group, std::vector<ItemPtr> items);

  CGameRadioBoxManager* radio_group;
  std::vector<ItemPtr> items;
  engine::Control* scl_cell = nullptr;  // 1

  std::vector<CItemMainItemPrefab*> Cells();

 protected:
  void VirtualScrollListInitFinish() override;
};

// The item list of one type and the details panel of its selected item.
class CBackPackMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBackPackMainPrefab";
  static constexpr const char* kLayout = "/gui/bag_main.gui";
  static constexpr const char* kRowLayout = "/gui/bag_main_item.gui";
  static constexpr const char* kLineLayout = "/gui/bag_main_item03.gui";
  static constexpr int kRowTemplate = 0;
  static constexpr int kLineTemplate = 1;

  explicit CBackPackMainPrefab(engine::Scene* scene);

  int type = 0;
  std::map<int, int32_t> arr_select_item_id;  // item type -> selected item id
  std::unique_ptr<CGameRadioBoxManager> radio_group;
  engine::Control* scl_item = nullptr;  // 1
  engine::Control* img_icon = nullptr;  // 2
  engine::Control* lb_name = nullptr;   // 3
  engine::Control* lb_desc = nullptr;   // 4
  engine::Control* lb_num = nullptr;    // 5
  engine::Control* lb_mark = nullptr;   // 6
  engine::Control* btn_use = nullptr;   // 7
  engine::Control* btn_sell = nullptr;  // 8
  engine::Control* btn_hero = nullptr;  // 9

  void CBackPackMainPrefab_Init(int item_type);
  void CBackPackMainPrefab_RefreshItemList(int32_t id);
  void CBackPackMainPrefab_ShowDate();
  void CBackPackMainPrefab_ControlShowItemInfo(bool shown);
  void CBackPackMainPrefab_OnUseBtnClick();
  void CBackPackMainPrefab_OnSellBtnClick();
  void CBackPackMainPrefab_OnHeorInfoBtnClick();
  // The held item the type has selected, or none.
  ItemPtr SelectedItem() const;
  std::vector<CItemMainItemPrefab*> Cells();
};

class CBackPackMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBackPackMainUI";
  explicit CBackPackMainUI(std::string name);

  CVanoCommonBgPrefab* com_bg = nullptr;
  std::optional<int> open_page;

  void CBackPackMainUI_OnOpen();
  void CBackPackMainUI_OnSelectTab(int tab_id);
  void CBackPackMainUI_OnUpdate(int32_t item_id);

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;

 private:
  // Rebuilds the tabs of the held types and selects the open one.
  void ShowTabs();
  void OnTabSelected(int tab_id);
};

class CBackPackOtherMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBackPackOtherMainUI";
  explicit CBackPackOtherMainUI(std::string name);

  CBackPackMainPrefab* back_pack_main = nullptr;

  void CBackPackOtherMainUI_OnOpen(int item_type);
  void CBackPackOtherMainUI_OnUpdate(int32_t item_id);
  void CBackPackOtherMainUI_OnChoose(const std::string& id_text);

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_back_pack_main {
// The module's load: registers both screens.
void Init();
}  // namespace ui_back_pack_main

}  // namespace game
