/*
 * Runs the bag as two screens joined by events: a window with the side tabs, and a list screen
 * with the items of one type and the details of the chosen one. Choosing a tab raises an event
 * with the tab key, whose handler turns it into an item type and raises the event that fills and
 * opens the list. A chosen cell raises another event, and the list screen stores its id as the
 * choice for that type. Both screens also follow changes of the held counts, the window to drop
 * tabs or close, the list to refresh or rebuild itself.
 */
#include "game/script/backpack/ui_back_pack_main.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_prefab.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero_book.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// A missing pack reads as holding nothing, so callers need no check of their own.
bool HoldsType(int type) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack && !pack->GetItemList(type).empty();
}
bool HoldsAnything() { return HoldsType(static_cast<int>(EItemType::All)); }
std::string HeldText(int64_t count) { return g_fnStringFormat("common_item_have_num", g_fnConvertUnitByDigit(count, 6)); }

// The returned pointer leads into the static tab table, so it stays valid after the call.
const CSideTabRow* TabById(int tab_id) {
  for (const CSideTabRow& tab : g_fnBackPackTabs())
    if (tab.key == tab_id) return &tab;
  return nullptr;
}

// EItemType::All is refused here, since no tab carries it.
bool IsTabType(int type) {
  const auto& tabs = g_fnBackPackTabs();
  return std::any_of(tabs.begin(), tabs.end(), [type](const CSideTabRow& t) { return t.kind == type; });
}

}  // namespace

// The key names the tab and the kind names the item type. The numbers agree in this table, but the
// events differ: BACKPACK_MAIN_SELECT_TAB carries the key and BACKPACK_ITEM_OPEN the kind.
const std::vector<CSideTabRow>& g_fnBackPackTabs() {
  static const std::vector<CSideTabRow> kTabs = {
      {.key = 1, .selected_img = "/image/gui_2/button_2_zhandou1.png",
       .unselected_img = "/image/gui_2/button_2_zhandou2.png", .kind = static_cast<int>(EItemType::Battle)},
      {.key = 2, .selected_img = "/image/gui_2/button_2_ziyuan1.png",
       .unselected_img = "/image/gui_2/button_2_ziyuan2.png", .kind = static_cast<int>(EItemType::Material)},
      {.key = 3, .selected_img = "/image/gui_2/button_2_jiasu1.png",
       .unselected_img = "/image/gui_2/button_2_jiasu2.png", .kind = static_cast<int>(EItemType::Speed)},
      {.key = 4, .selected_img = "/image/gui_2/button_2_teshu1.png",
       .unselected_img = "/image/gui_2/button_2_teshu2.png", .kind = static_cast<int>(EItemType::Special)},
      {.key = 5, .selected_img = "/image/gui_2/button_2_xingcunzhe_new1.png",
       .unselected_img = "/image/gui_2/button_2_xingcunzhe_new2.png",
       .kind = static_cast<int>(EItemType::HeroMaterial)},
  };
  return kTabs;
}

// ---------------------------------------------------------------- cells and rows

CItemMainItemPrefab::CItemMainItemPrefab(CGameRadioBoxManager* group, ItemPtr item)
    : CGameRadioBox(kTypeName, group), item_info(std::move(item)) {}

void CItemMainItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = item_info->GetItemIcon();
  lb_name->text = item_info->GetItemName();
  // The label's height is kept before it is changed and serves as the upper limit. In a label 40
  // high, a text of 22 shrinks it to 22, while a text of 60 leaves it at 40.
  name_max_height = lb_name->height;
  g_fnUtilsGuiSetControlHeight(lb_name, std::min(Eng().gui().metrics().TextHeight(*lb_name), name_max_height));
  lb_mark->text = item_info->GetItemConnerMark();
  img_select->visible = false;
  RefreshNum();
  SetButton(btn_item, [this](const engine::ControlInput&) { OnSelected(); }, EBtnSoundType::Normal);
}

// The count is asked from the pack by id, so a cell can be brought up to date without being
// rebuilt.
void CItemMainItemPrefab::RefreshNum() {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  lb_num->text = HeldText(pack ? pack->GetItemCountById(ItemId()) : 0);
}

// The id travels as text behind a leading 0, and the list screen reads it back with Text(1). The
// event also follows when the list preselects a cell, not just on a tap.
void CItemMainItemPrefab::VirtualOnSelected() {
  img_select->visible = true;
  Raise(EVTID::BACKPACK_ITEM_CHOOSE, engine::Args(0, std::to_string(ItemId())));
}

void CItemMainItemPrefab::VirtualOnUnSelected() { img_select->visible = false; }

CItemMainSclPrefab::CItemMainSclPrefab(CGameRadioBoxManager* group, std::vector<ItemPtr> row_items)
    : CPrefabGui(kTypeName), radio_group(group), items(std::move(row_items)) {}

void CItemMainSclPrefab::VirtualScrollListInitFinish() {
  scl_cell->list()->SetTemplate(0, kCellLayout);
  // The cells join the group handed in by the whole list instead of one per row, so cells in
  // different rows take part in the same choice.
  for (const ItemPtr& item : items) AddScrollListNode<CItemMainItemPrefab>(scl_cell, 0, radio_group, item);
}

std::vector<CItemMainItemPrefab*> CItemMainSclPrefab::Cells() {
  std::vector<CItemMainItemPrefab*> cells;
  for (int i = 0; i < GetScrollListItemCount(scl_cell); ++i)
    if (auto* cell = dynamic_cast<CItemMainItemPrefab*>(GetScrollListItem(scl_cell, i))) cells.push_back(cell);
  return cells;
}

// ---------------------------------------------------------------- list and details

CBackPackMainPrefab::CBackPackMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_item->list()->SetTemplate(kRowTemplate, kRowLayout);
  scl_item->list()->SetTemplate(kLineTemplate, kLineLayout);
  SetButton(btn_use, [this](const engine::ControlInput&) { CBackPackMainPrefab_OnUseBtnClick(); }, EBtnSoundType::Normal);
  SetButton(btn_sell, [this](const engine::ControlInput&) { CBackPackMainPrefab_OnSellBtnClick(); }, EBtnSoundType::Normal);
  SetButton(btn_hero, [this](const engine::ControlInput&) { CBackPackMainPrefab_OnHeorInfoBtnClick(); },
            EBtnSoundType::Normal);
  // Nothing is chosen yet, so the details stay hidden until ShowDate finds an item.
  CBackPackMainPrefab_ControlShowItemInfo(false);
}

// The scroll list also holds the divider lines between groups; the cast passes over them.
std::vector<CItemMainItemPrefab*> CBackPackMainPrefab::Cells() {
  std::vector<CItemMainItemPrefab*> cells;
  for (int i = 0; i < GetScrollListItemCount(scl_item); ++i)
    if (auto* row = dynamic_cast<CItemMainSclPrefab*>(GetScrollListItem(scl_item, i)))
      for (CItemMainItemPrefab* cell : row->Cells()) cells.push_back(cell);
  return cells;
}

// Rebuilds the whole list for a type and settles which item is chosen. The type is stored first,
// because the choice, the details and the check in OnChoose depend on it.
void CBackPackMainPrefab::CBackPackMainPrefab_Init(int item_type) {
  type = item_type;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return;
  // Read before the list is cleared and written back at the very end, so that a rebuild after a
  // used-up item leaves the player at the same scroll position.
  const double offset = scl_item->list()->offset;
  // The rows hold a raw pointer to the radio group, so they are cleared before the group is
  // replaced.
  ClearScrollList(scl_item);
  radio_group = std::make_unique<CGameRadioBoxManager>();
  const std::vector<std::vector<ItemPtr>> groups = pack->GetOrderTypeItemList(type);
  const auto remembered = arr_select_item_id.find(type);
  // A remembered choice stands only while the item is still held. Otherwise the first item of the
  // first group takes its place, or the entry goes when there are no groups. Taking front() twice
  // counts on no group being empty.
  if (remembered == arr_select_item_id.end() || pack->GetItemCountById(remembered->second) == 0) {
    if (groups.empty()) arr_select_item_id.erase(type);
    else arr_select_item_id[type] = groups.front().front()->GetItemId();
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The divider goes in front of each group but the first, so three groups get two lines.
    if (g > 0) AddScrollListNode<CBuildingComLinePrefab>(scl_item, kLineTemplate);
    const std::vector<ItemPtr>& group = groups[g];
    // Two items share a row, and a group of five gives rows of 2, 2 and 1. The min keeps the last
    // range from running past the group's end.
    for (std::size_t i = 0; i < group.size(); i += 2) {
      std::vector<ItemPtr> pair(group.begin() + static_cast<std::ptrdiff_t>(i),
                                group.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, group.size())));
      AddScrollListNode<CItemMainSclPrefab>(scl_item, kRowTemplate, radio_group.get(), std::move(pair));
    }
  }
  if (const auto sel = arr_select_item_id.find(type); sel != arr_select_item_id.end())
    for (CItemMainItemPrefab* cell : Cells())
      if (cell->ItemId() == sel->second) cell->OnSelected();
  // The choice also reaches the list screen as an event; the details show at once all the same.
  CBackPackMainPrefab_ShowDate();
  scl_item->list()->offset = offset;
}

// Updates the counts in place, without clearing the rows or moving the scroll position. The id
// becomes the choice whether it comes from a tap or from a count change, so the details turn to
// that item.
void CBackPackMainPrefab::CBackPackMainPrefab_RefreshItemList(int32_t id) {
  arr_select_item_id[type] = id;
  for (CItemMainItemPrefab* cell : Cells()) cell->RefreshNum();
  CBackPackMainPrefab_ShowDate();
}

// The item is looked up on each call, so the details and the buttons work with the pack's present
// state. Null when nothing is remembered for the type, the pack is absent or it has no such item.
ItemPtr CBackPackMainPrefab::SelectedItem() const {
  const auto sel = arr_select_item_id.find(type);
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (sel == arr_select_item_id.end() || !pack) return nullptr;
  return pack->FindItemById(sel->second);
}

void CBackPackMainPrefab::CBackPackMainPrefab_ControlShowItemInfo(bool shown) {
  for (engine::Control* c : {img_icon, lb_name, lb_desc, lb_num, lb_mark, btn_use, btn_sell}) c->visible = shown;
  // The hero button is only ever hidden here; showing it depends on the item's category, which
  // ShowDate checks.
  if (!shown) btn_hero->visible = false;
}

void CBackPackMainPrefab::CBackPackMainPrefab_ShowDate() {
  const ItemPtr item = SelectedItem();
  // This comes before the lines below because it shows the use and sell buttons together with the
  // rest; run later, it would bring back a button that CanUse or CanSale had hidden.
  CBackPackMainPrefab_ControlShowItemInfo(item != nullptr);
  if (!item) return;
  img_icon->image = item->GetItemIcon();
  lb_name->text = item->GetItemName();
  lb_desc->text = item->GetItemDesc();
  lb_num->text = HeldText(item->GetItemNum());
  lb_mark->text = item->GetItemConnerMark();
  btn_use->text = g_fnStringFormat("buff_use");
  btn_use->visible = item->CanUse();
  btn_sell->text = g_fnStringFormat("backpack_sell");
  btn_sell->visible = item->CanSale();
  btn_hero->visible = item->MatchType(static_cast<int>(EItemType::HeroMaterial), EItemSubType::Hero_Fragment);
}

void CBackPackMainPrefab::CBackPackMainPrefab_OnUseBtnClick() {
  const ItemPtr item = SelectedItem();
  if (!item) return;
  // Direct items are sent for use at once, while hero experience first needs a hero and opens the
  // selection. Any other use type does nothing.
  switch (item->GetUseType()) {
    case static_cast<int>(EItemUseType::DirectUsable):
      game_client::Pack().SendItemUse(item->GetItemId());
      break;
    case static_cast<int>(EItemUseType::HeroExp):
      Raise(EVTID::HERO_SELECT_OPEN, engine::Args(item->GetItemId()));
      break;
    default:
      break;
  }
}

void CBackPackMainPrefab::CBackPackMainPrefab_OnSellBtnClick() {
  const ItemPtr item = SelectedItem();
  if (!item) return;
  // Nothing is sold here: the event hands the sell window the id and the present count as texts.
  Raise(EVTID::BACKPACK_ITEM_SELL_OPEN,
        engine::Args(0, std::to_string(item->GetItemId()), std::to_string(item->GetItemNum())));
}

void CBackPackMainPrefab::CBackPackMainPrefab_OnHeorInfoBtnClick() {
  const ItemPtr item = SelectedItem();
  if (!item) return;
  // The hero id comes from the Parameter column here, not from the item id as in the fragment's
  // name. An id the hero book does not know opens nothing.
  const int64_t hero_id = item->GetItemParameter();
  const CHeroBook* heroes = hero_book::Find();
  if (heroes && heroes->GetHeroMaxInfoById(hero_id))
    Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(hero_id), "1"));
}

// ---------------------------------------------------------------- bag window

CBackPackMainUI::CBackPackMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big,
             .close = CloseStack(),
             .back = ReturnBack(),
             .on_tab = [this](const ValueKey& key) { OnTabSelected(key.AsInt()); },
             .back_shown = BackButton::WhileReturnable,
             .title = "my_backpack"});
  SetEventCallback(EVTID::BACKPACK_MAIN_OPEN, [this](const engine::EventArgs&) { CBackPackMainUI_OnOpen(); });
  SetEventCallback(EVTID::BACKPACK_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // The window handles the same event that its own tab click raises, so a tab picked by an event
  // takes the same path as a click.
  SetEventCallback(EVTID::BACKPACK_MAIN_SELECT_TAB,
                   [this](const engine::EventArgs& args) { CBackPackMainUI_OnSelectTab(args.i); }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t id) { CBackPackMainUI_OnUpdate(id); });
}

void CBackPackMainUI::CBackPackMainUI_OnOpen() {
  if (IsShowing()) return;  // not stacked twice
  // An empty bag would have no tab to select, so the player gets a tip instead of a window.
  if (!HoldsAnything()) {
    Raise(EVTID::BACKPACK_MAIN_CLOSE);
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("backpack_is_null"));
    return;
  }
  Init();
}

// Rebuilds the tabs so that only types with held items have one, and selects the open page. If
// page 3 was open and its items are gone while types 1 and 2 are held, tabs 1 and 2 appear and
// page 1 opens.
void CBackPackMainUI::ShowTabs() {
  ui_bg->ClearTab();
  if (open_page) {
    const CSideTabRow* open = TabById(*open_page);
    if (!open || !HoldsType(open->kind)) open_page.reset();
  }
  bool added = false;
  for (const CSideTabRow& tab : g_fnBackPackTabs()) {
    if (!HoldsType(tab.kind)) continue;
    ui_bg->AddOneTab(ValueKey(tab.key), tab.selected_img, tab.unselected_img);
    if (!open_page) open_page = tab.key;
    added = true;
  }
  // When a tab was added, open_page has a value, since the loop fills an empty one with the first
  // tab. With no tab there is nothing to select.
  if (added) ui_bg->SelOneTab(ValueKey(*open_page));
}

// The old list is closed before the new tab is announced; in the other order the close would hit
// the list just opened.
void CBackPackMainUI::OnTabSelected(int tab_id) {
  Raise(EVTID::BACKPACK_ITEM_CLOSE);
  open_page = tab_id;
  Raise(EVTID::BACKPACK_MAIN_SELECT_TAB, engine::Args(tab_id));
}

void CBackPackMainUI::CBackPackMainUI_OnSelectTab(int tab_id) {
  const CSideTabRow* tab = TabById(tab_id);
  if (!tab) {
    Eng().console().Line("BACKPACK_MAIN_SELECT_TAB: " + std::to_string(tab_id) + " is no bag tab; nothing opens");
    return;
  }
  Raise(EVTID::BACKPACK_ITEM_OPEN, engine::Args(tab->kind));
  ui_bg->SetTitle(g_fnStringFormat("my_backpack"));
}

// The empty bag is handled first and closes the window. Otherwise the tabs are rebuilt only when
// the changed item's type has run out, which leaves the open page alone on ordinary changes.
void CBackPackMainUI::CBackPackMainUI_OnUpdate(int32_t item_id) {
  if (!HoldsAnything()) {
    Close();
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("backpack_item_has_null"));
    return;
  }
  const ItemPtr item = game_client::Pack().FindItemById(item_id);
  if (item && !HoldsType(item->GetType())) ShowTabs();
}

void CBackPackMainUI::VirtualShow() {
  ShowFrame();
  ShowTabs();
}

// The list is a screen of its own, so hiding the window has to close it by event.
void CBackPackMainUI::VirtualHide() {
  HideFrame();
  Raise(EVTID::BACKPACK_ITEM_CLOSE);
}

// ---------------------------------------------------------------- list screen

CBackPackOtherMainUI::CBackPackOtherMainUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  // The list prefab is made once with the screen, so the choice remembered for each type outlives
  // closing and opening. It also has to exist before the handlers below use it.
  back_pack_main = CreatePrefab<CBackPackMainPrefab>(gui_scene);
  SetEventCallback(EVTID::BACKPACK_ITEM_OPEN,
                   [this](const engine::EventArgs& args) { CBackPackOtherMainUI_OnOpen(args.i); });
  SetEventCallback(EVTID::BACKPACK_ITEM_CLOSE, [this](const engine::EventArgs&) {
    Raise(EVTID::BACKPACK_ITEM_SELL_CLOSE);
    Close();
  }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t id) { CBackPackOtherMainUI_OnUpdate(id); });
  SetEventCallback(EVTID::BACKPACK_ITEM_CHOOSE,
                   [this](const engine::EventArgs& args) { CBackPackOtherMainUI_OnChoose(args.Text(1)); }, false);
}

void CBackPackOtherMainUI::CBackPackOtherMainUI_OnOpen(int item_type) {
  if (!IsTabType(item_type)) {
    Eng().console().Line("BACKPACK_ITEM_OPEN: " + std::to_string(item_type) + " is no bag item type; nothing opens");
    return;
  }
  // The list is filled before the screen is opened, so VirtualShow already finds the type and
  // choice it displays.
  back_pack_main->CBackPackMainPrefab_Init(item_type);
  Init();
}

// Changes to items of another type are ignored. An item still held is refreshed in place, while
// one that is used up needs a rebuild to remove its cell. When the whole type has run out nothing
// is done here, as the window then rebuilds its tabs and opens another page.
void CBackPackOtherMainUI::CBackPackOtherMainUI_OnUpdate(int32_t item_id) {
  CBackPackMainPrefab& list = *back_pack_main;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr;
  if (!item || item->GetType() != list.type) return;
  if (item->GetItemNum() > 0) {
    list.CBackPackMainPrefab_RefreshItemList(item_id);
  } else if (HoldsType(list.type)) {
    list.CBackPackMainPrefab_Init(list.type);
  }
}

void CBackPackOtherMainUI::CBackPackOtherMainUI_OnChoose(const std::string& id_text) {
  const std::optional<int64_t> id = WholeNumber(id_text);
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const ItemPtr item = id && pack ? pack->FindItemById(*id) : nullptr;
  // The id must belong to an item that is held now and is of the open type, so a choice that no
  // longer fits the list cannot replace the remembered one.
  if (!item || item->GetItemNum() <= 0 || item->GetType() != back_pack_main->type) {
    Eng().console().Line("BACKPACK_ITEM_CHOOSE: \"" + id_text + "\" is no held item of the open type; the choice stays");
    return;
  }
  back_pack_main->CBackPackMainPrefab_RefreshItemList(item->GetItemId());
}

void CBackPackOtherMainUI::VirtualShow() {
  back_pack_main->Visible(true, true);
  // The details are read again on each show, since the counts may have changed while the screen
  // was hidden.
  back_pack_main->CBackPackMainPrefab_ShowDate();
}

void CBackPackOtherMainUI::VirtualHide() {
  back_pack_main->Visible(false);
  // The sell window belongs to the item chosen in this list, so it closes along with it.
  Raise(EVTID::BACKPACK_ITEM_SELL_CLOSE);
}

SCREEN_MODULE_SETUP(ui_back_pack_main, CBackPackMainUI, CBackPackOtherMainUI)

}  // namespace game
