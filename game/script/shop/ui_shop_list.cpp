/*
 * Builds the shop's list page as nested scroll lists: the page holds separator lines and rows, a
 * row holds one or two item cells, and the cells share the page's radio group. Clicks on cells and
 * price tabs do not change the page directly; they raise events, and the new state comes back
 * through CShopListPrefab_Refresh, which first makes the request legal and then redraws. The
 * selection is kept as an item id and looked up again when needed, so it survives a rebuild of the
 * cells. RebuildList has to run before ApplySelection, which searches the cells it made.
 */
#include "game/script/shop/ui_shop_list.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/shop/shop_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

constexpr const char* kTabOn = "/image/gui_2/button_fenye_1.png";
constexpr const char* kTabOff = "/image/gui_2/button_fenye_2.png";

// Ids of 0 and below stand for no selection and are turned away before the lookup, as is a call
// made while there is no backpack manager.
ItemPtr Known(int64_t id) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack && id > 0 ? pack->FindItemById(id) : nullptr;
}

std::string Digits(int64_t n) { return g_fnConvertUnitByDigit(n, 6); }

}  // namespace

bool g_fnShopSells(const ItemPtr& item, int price_kind) { return item && item->IsPriceTypeValid(price_kind); }

// The item must not be null, since ItemId and the fill below dereference it unchecked; RebuildList
// passes only items that g_fnShopSells accepted.
CShopItemPrefab::CShopItemPrefab(CGameRadioBoxManager* group, ItemPtr item, int price_kind)
    : CGameRadioBox(kTypeName, group), item_info(std::move(item)), price_type(price_kind) {}

void CShopItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = item_info->GetItemIcon();
  lb_name->text = item_info->GetItemName();
  lb_mark->text = item_info->GetItemConnerMark();
  img_price->image = item_info->GetPriceIcon(price_type).value_or("");
  lb_price->text = Digits(item_info->GetDiscountUnitPrice(price_type).value_or(0));
  img_select->visible = false;
  // The click only announces the id. The page's own item_id changes when a refresh brings that id
  // back.
  SetButton(btn_item, [this](const engine::ControlInput&) { Raise(EVTID::SHOP_ITEM_SELECTED, ItemId()); },
            EBtnSoundType::Normal);
}

void CShopItemPrefab::VirtualOnSelected() { img_select->visible = true; }
void CShopItemPrefab::VirtualOnUnSelected() { img_select->visible = false; }

CShopRowPrefab::CShopRowPrefab(CGameRadioBoxManager* group, std::vector<ItemPtr> row_items, int price_kind)
    : CPrefabGui(kTypeName), radio_group(group), items(std::move(row_items)), price_type(price_kind) {}

// The template has to be registered before the loop, which creates its cells from index 0.
void CShopRowPrefab::VirtualScrollListInitFinish() {
  scl_cell->list()->SetTemplate(0, kCellLayout);
  for (const ItemPtr& item : items) AddScrollListNode<CShopItemPrefab>(scl_cell, 0, radio_group, item, price_type);
}

// The pointers are borrowed from the scroll list, so fetch them again after a rebuild instead of
// keeping them.
std::vector<CShopItemPrefab*> CShopRowPrefab::Cells() {
  std::vector<CShopItemPrefab*> cells;
  for (int i = 0; i < GetScrollListItemCount(scl_cell); ++i)
    if (auto* cell = dynamic_cast<CShopItemPrefab*>(GetScrollListItem(scl_cell, i))) cells.push_back(cell);
  return cells;
}

CShopListPrefab::CShopListPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // RebuildList picks between these two templates by index, so both are registered before a row
  // can be added.
  scl_item->list()->SetTemplate(kRowTemplate, kRowLayout);
  scl_item->list()->SetTemplate(kLineTemplate, kLineLayout);
  const auto normal = EBtnSoundType::Normal;
  // A click on the tab that is already current raises nothing, which spares a refresh without
  // effect.
  SetButton(btn_gold, [this](const engine::ControlInput&) {
    if (price_type != static_cast<int>(EPriceType::Gold))
      Raise(EVTID::SHOP_PRICE_TYPE_CHANGED, static_cast<int>(EPriceType::Gold));
  }, normal);
  SetButton(btn_diamond, [this](const engine::ControlInput&) {
    if (price_type != static_cast<int>(EPriceType::Diamond))
      Raise(EVTID::SHOP_PRICE_TYPE_CHANGED, static_cast<int>(EPriceType::Diamond));
  }, normal);
  SetButton(btn_buy, [this](const engine::ControlInput&) { OnBuyClick(); }, normal);
}

// Draws everything on show, because a refresh that reaches a hidden page stores its values and
// returns before drawing.
void CShopListPrefab::VirtualShowed() {
  btn_gold->text = g_fnStringFormat("gold_shop");
  btn_diamond->text = g_fnStringFormat("diamond_shop");
  btn_buy->text = g_fnStringFormat("shop_buy");
  RebuildList();
  ApplySelection();
  StylePriceTabs();
  FillDetail();
}

// An item sold for the price kind decides the category itself: asked for category 1 with an item
// of type 3, the page moves to category 3. Otherwise the requested category stays and its first
// item sold for the kind is selected, or -1 when there is none. Callers read the corrected values
// back from the page's fields.
void CShopListPrefab::CShopListPrefab_Refresh(int price_kind, int category, int32_t item, bool rebuild) {
  int legal_category = category;
  int32_t legal_item = item;
  if (const ItemPtr known = Known(item); g_fnShopSells(known, price_kind)) {
    legal_category = known->GetType();
  } else {
    CShopMgr* shop = game_client::Find(&CGameClient::mgr_shop);
    legal_item = shop ? shop->FirstMatch(category, price_kind).value_or(-1) : -1;
  }
  // Has to be worked out before the fields are overwritten. A change of item alone keeps the rows
  // and the scroll offset and only moves the selection.
  const bool changed = rebuild || price_kind != price_type || legal_category != item_type;
  price_type = price_kind;
  item_type = legal_category;
  item_id = legal_item;
  if (!GetVisible()) return;
  if (changed) RebuildList();
  ApplySelection();
  StylePriceTabs();
  FillDetail();
}

// Adds up the node heights on the way so that the list can scroll to the selected item. If the
// first sub-category shows three items and the third is selected, its row starts at 20 for the
// line plus 250 for the first row, so target_offset is 270 and target_row is 2.
void CShopListPrefab::RebuildList() {
  ClearScrollList(scl_item);
  target_row.reset();
  CShopMgr* shop = game_client::Find(&CGameClient::mgr_shop);
  const CShopMgr::SubLists* lists = shop ? shop->GetItemArrayTable(item_type) : nullptr;
  double offset = 0, target_offset = 0;
  for (int sub = 0; lists && sub < CShopMgr::kSubCategories; ++sub) {
    std::vector<ItemPtr> shown;
    for (const ItemPtr& item : (*lists)[sub])
      if (g_fnShopSells(item, price_type)) shown.push_back(item);
    // Skipping before the separator is added keeps an empty sub-category from leaving two lines in
    // a row.
    if (shown.empty()) continue;
    AddScrollListNode<CShopLinePrefab>(scl_item, kLineTemplate);
    offset += kLineHeight;
    for (size_t at = 0; at < shown.size(); at += 2) {
      std::vector<ItemPtr> row(shown.begin() + static_cast<std::ptrdiff_t>(at),
                               shown.begin() + static_cast<std::ptrdiff_t>(std::min(at + 2, shown.size())));
      for (const ItemPtr& item : row)
        if (item->GetItemId() == item_id && !target_row) {
          // The row is not in the list yet, so the present node count is the index it is about to
          // get. The first match wins if an item is listed twice.
          target_row = GetScrollListItemCount(scl_item);
          target_offset = offset;
        }
      // The search above has to come first, since the row's items are moved away here.
      AddScrollListNode<CShopRowPrefab>(scl_item, kRowTemplate, radio_group.get(), std::move(row), price_type);
      offset += kRowHeight;
    }
  }
  AddScrollListNode<CShopLinePrefab>(scl_item, kLineTemplate);
  if (target_row) scl_item->list()->offset = target_offset;
}

// Separator lines fail the cast and drop out, which leaves the cells in list order.
std::vector<CShopItemPrefab*> CShopListPrefab::Cells() {
  std::vector<CShopItemPrefab*> cells;
  for (int i = 0; i < GetScrollListItemCount(scl_item); ++i)
    if (auto* row = dynamic_cast<CShopRowPrefab*>(GetScrollListItem(scl_item, i)))
      for (CShopItemPrefab* cell : row->Cells()) cells.push_back(cell);
  return cells;
}

// Stops at the first cell with the selected id; with an item_id of -1 no cell is marked.
void CShopListPrefab::ApplySelection() {
  for (CShopItemPrefab* cell : Cells()) {
    if (cell->ItemId() != item_id) continue;
    cell->OnSelected();
    return;
  }
}

void CShopListPrefab::StylePriceTabs() {
  const bool gold = price_type == static_cast<int>(EPriceType::Gold);
  g_fnUtilsGuiSetButtonImage(btn_gold, gold ? kTabOn : kTabOff);
  g_fnUtilsGuiSetButtonImage(btn_diamond, gold ? kTabOff : kTabOn);
}

ItemPtr CShopListPrefab::SelectedItem() const { return Known(item_id); }

// Without a known item the whole panel is hidden, buy button included, so the texts of the
// previous item do not linger.
void CShopListPrefab::FillDetail() {
  const ItemPtr item = SelectedItem();
  for (engine::Control* c : {lb_name, lb_mark, lb_desc, lb_storage, img_icon, lb_price, img_price, btn_buy})
    c->visible = item != nullptr;
  if (!item) return;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  lb_mark->text = item->GetItemConnerMark();
  lb_name->text = item->GetItemName();
  lb_desc->text = item->GetItemDesc();
  lb_storage->text = g_fnHeldCountText(pack ? pack->GetItemCountById(item_id) : 0);
  img_icon->image = item->GetItemIcon();
  lb_price->text = Digits(item->GetDiscountUnitPrice(price_type).value_or(0));
  img_price->image = item->GetPriceIcon(price_type).value_or("");
}

void CShopListPrefab::OnBuyClick() {
  const ItemPtr item = SelectedItem();
  if (!item) return;
  const int64_t unit = item->GetDiscountUnitPrice(price_type).value_or(0);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const bool gold = price_type == static_cast<int>(EPriceType::Gold);
  const int64_t balance = player ? (gold ? player->GetGold() : player->GetDiamond()) : 0;
  // Asks only whether one unit can be paid, as the count is chosen later in the dialog. The
  // division is whole: 250 / 100 gives 2 and passes, 99 / 100 gives 0 and fails. Testing unit
  // first keeps a price of 0 out of the division.
  if (unit > 0 && balance / unit >= 1) {
    // The price kind travels as text next to the item id, and the purchase screen parses it back
    // into a number.
    Raise(EVTID::SHOP_PURCHASE_OPEN, engine::Args(item_id, std::to_string(price_type)));
  } else if (gold) {
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("currency_not_enough_and_switch_shop_type"),
                             [] { Raise(EVTID::SHOP_PRICE_TYPE_CHANGED, static_cast<int>(EPriceType::Diamond)); },
                             "shop_purchase_tip");
  } else {
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("diamond_not_enough_and_recharge"),
                             [] { Raise(EVTID::PURCHASE_OPEN); }, "shop_purchase_tip");
  }
}

}  // namespace game
