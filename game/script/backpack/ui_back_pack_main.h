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
#include "layouts/bag_main.h"
#include "layouts/bag_main_item02.h"

namespace game {

// The five tabs of the bag window in their order; the kind of a tab is the item type it lists.
const std::vector<CSideTabRow>& g_fnBackPackTabs();

// One item cell of a list row: icon, name, held count and corner mark, with the selection marker.
#define PREFAB_CONTROLS_CItemMainItemPrefab LAYOUT_bag_main_item02
class CItemMainItemPrefab : public CGameRadioBox {
  PREFAB_PIECE(CItemMainItemPrefab)
  CItemMainItemPrefab(CGameRadioBoxManager* group, ItemPtr item);

  ItemPtr item_info;
  double name_max_height = 0;

  int32_t ItemId() const { return item_info->GetItemId(); }
  // The held count from the store.
  void RefreshNum();

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

// A list row of up to two cells.
#define PREFAB_CONTROLS_CItemMainSclPrefab(ONE, ARRAY) ONE(scl_cell, ScrollList, 1)
class CItemMainSclPrefab : public CPrefabGui {
  PREFAB_PIECE(CItemMainSclPrefab)
  static constexpr const char* kCellLayout = "/gui/bag_main_item02.gui";
  CItemMainSclPrefab(CGameRadioBoxManager* group, std::vector<ItemPtr> items);

  CGameRadioBoxManager* radio_group;
  std::vector<ItemPtr> items;

  std::vector<CItemMainItemPrefab*> Cells();

 protected:
  void VirtualScrollListInitFinish() override;
};

// The item list of one type and the details panel of its selected item.
#define PREFAB_CONTROLS_CBackPackMainPrefab LAYOUT_bag_main
class CBackPackMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBackPackMainPrefab, "/gui/bag_main.gui")
  static constexpr const char* kRowLayout = "/gui/bag_main_item.gui";
  static constexpr const char* kLineLayout = "/gui/bag_main_item03.gui";
  static constexpr int kRowTemplate = 0;
  static constexpr int kLineTemplate = 1;

  int type = 0;
  std::map<int, int32_t> arr_select_item_id;  // item type -> selected item id
  std::unique_ptr<CGameRadioBoxManager> radio_group;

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

class CBackPackMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CBackPackMainUI)

  std::optional<int> open_page;

  void CBackPackMainUI_OnOpen();
  void CBackPackMainUI_OnSelectTab(int tab_id);
  void CBackPackMainUI_OnUpdate(int32_t item_id);

 protected:
  SCREEN_SHOW_HIDE

 private:
  // Rebuilds the tabs of the held types and selects the open one.
  void ShowTabs();
  void OnTabSelected(int tab_id);
};

class CBackPackOtherMainUI final : public CUIBaseController {
  PREFAB_SCREEN(CBackPackOtherMainUI)

  CBackPackMainPrefab* back_pack_main = nullptr;

  void CBackPackOtherMainUI_OnOpen(int item_type);
  void CBackPackOtherMainUI_OnUpdate(int32_t item_id);
  void CBackPackOtherMainUI_OnChoose(const std::string& id_text);

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_back_pack_main)

}  // namespace game
