// The shop window's list page: the gold and diamond tabs, the items of one category sold for the
// current price kind in rows of two, and the detail panel of the selected item with its buy
// button.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/script/backpack/back_pack.h"
#include "layouts/shop_main.h"
#include "layouts/shop_main_item02.h"

namespace game {

#define PREFAB_CONTROLS_CShopItemPrefab LAYOUT_shop_main_item02
class CShopItemPrefab : public CGameRadioBox {
  PREFAB_PIECE(CShopItemPrefab)
  CShopItemPrefab(CGameRadioBoxManager* group, ItemPtr item, int price_kind);

  ItemPtr item_info;
  int price_type;

  int32_t ItemId() const { return item_info->GetItemId(); }

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

#define PREFAB_CONTROLS_CShopRowPrefab(ONE, ARRAY) ONE(scl_cell, ScrollList, 1)
class CShopRowPrefab : public CPrefabGui {
  PREFAB_PIECE(CShopRowPrefab)
  static constexpr const char* kCellLayout = "/gui/shop_main_item02.gui";
  CShopRowPrefab(CGameRadioBoxManager* group, std::vector<ItemPtr> items, int price_kind);

  CGameRadioBoxManager* radio_group;
  std::vector<ItemPtr> items;
  int price_type;

  std::vector<CShopItemPrefab*> Cells();

 protected:
  void VirtualScrollListInitFinish() override;
};

// A separator row.
class CShopLinePrefab : public CPrefabGui {
  PREFAB_TYPE(CShopLinePrefab)
  CShopLinePrefab() : CPrefabGui(kTypeName) {}
};

#define PREFAB_CONTROLS_CShopListPrefab LAYOUT_shop_main
class CShopListPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CShopListPrefab, "/gui/shop_main.gui")
  static constexpr const char* kRowLayout = "/gui/shop_main_item.gui";
  static constexpr const char* kLineLayout = "/gui/shop_main_item03.gui";
  static constexpr int kRowTemplate = 0, kLineTemplate = 1;
  static constexpr double kRowHeight = 250, kLineHeight = 20;

  int price_type = 1;
  int item_type = 1;
  int32_t item_id = -1;
  std::unique_ptr<CGameRadioBoxManager> radio_group = std::make_unique<CGameRadioBoxManager>();
  // The list position of the selected item's row, none when it is not listed.
  std::optional<int> target_row;

  // Sets the page to (price kind, category, item) made legal, then rebuilds when the price kind
  // or category changed (always when rebuild), selects and fills the panel.
  void CShopListPrefab_Refresh(int price_kind, int category, int32_t item, bool rebuild = false);
  // The item shown in the panel, none when no known item is selected.
  ItemPtr SelectedItem() const;
  std::vector<CShopItemPrefab*> Cells();

 protected:
  void VirtualShowed() override;

 private:
  void RebuildList();
  void ApplySelection();
  void StylePriceTabs();
  void FillDetail();
  void OnBuyClick();
};

// Whether the item is a known one sold for the price kind.
bool g_fnShopSells(const ItemPtr& item, int price_kind);

}  // namespace game
