/*
 * Builds a bar of tabs on top of a CCommonTabMgr and lets callers address each tab by key. An
 * operation asks SideTabBar() for the bar, finds the key's 1-based position in map_key_2_idx, and
 * then reaches the row through arr_item or, for a selection, through tab_mgr. Selections travel
 * the other way: the row's VirtualOnSelected calls item_param.fnOnSelected, which passes the key
 * to the bar's fn_selected. The scroll list, the map and the vector have to describe the same tabs
 * in the same order, so adding and clearing update all three.
 */
#include "game/script/common/common_side_tab.h"

#include <fmt/format.h>

#include "game/script/utils/gui_layout.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Accepts null because the icons, the lock and the texts are optional controls that a row layout
// may lack.
void SetShown(engine::Control* control, bool visible) {
  if (control) control->visible = visible;
}

}  // namespace

// ---------------------------------------------------------------- tab row

CCommonSideTabItemPrefab::CCommonSideTabItemPrefab(CGameRadioBoxManager* group, CCommonSideTabParam param)
    : CGameRadioBox(kTypeName, group), item_param(std::move(param)) {
  // Reads item_param, not param, which has already been moved from at this point.
  prefab_name = fmt::format("common_side_tab_item_{}", item_param.idx);
}

void CCommonSideTabItemPrefab::VirtualScrollListInitFinish() {
  img_corner->visible = false;
  SetText("");
  g_fnUtilsGuiSetButtonImage(btn_type, item_param.unselected_img);
  SetShown(img_icon1, false);
  SetShown(img_icon_black, false);
  ShowTexts(false);
  SetShown(img_lock, false);
  SetButton(btn_type, [this](const engine::ControlInput&) { OnSelected(); }, EBtnSoundType::Normal);
}

// Exactly one of the two texts shows at a time. SetText writes both, so a change of selection only
// has to swap visibility.
void CCommonSideTabItemPrefab::ShowTexts(bool selected) {
  SetShown(lb_text1, !selected);
  SetShown(lb_text2, selected);
}

void CCommonSideTabItemPrefab::VirtualOnSelected() {
  g_fnUtilsGuiSetButtonImage(btn_type, item_param.selected_img);
  SetShown(img_icon_black, false);
  ShowTexts(true);
  // The callback may delete this row, for example by clearing the bar, so the token is taken first
  // and checked before any member is touched again.
  std::weak_ptr<const int> alive = Alive();
  if (item_param.fnOnSelected) item_param.fnOnSelected(item_param.idx);
  // Hides the badge without changing show_corner, so it can return when the tab is unselected.
  if (!alive.expired()) img_corner->visible = false;
}

void CCommonSideTabItemPrefab::VirtualOnUnSelected() {
  g_fnUtilsGuiSetButtonImage(btn_type, item_param.unselected_img);
  UpdateIconState(false);
  ShowTexts(false);
  std::weak_ptr<const int> alive = Alive();
  if (item_param.fnOnUnSelected) item_param.fnOnUnSelected(item_param.idx);
  // show_corner is read after the callback, so a badge changed inside the callback is the one that
  // shows.
  if (!alive.expired()) img_corner->visible = show_corner;
}

// The wish is stored even while the tab is selected. With show true on a selected tab,
// NeedShowCorner() gives false and the badge stays hidden, until VirtualOnUnSelected shows it from
// show_corner.
void CCommonSideTabItemPrefab::SetCorner(bool show, std::optional<bool> red_dot, std::optional<bool> is_new) {
  show_corner = show;
  img_corner->visible = NeedShowCorner();
  g_fnEasySetCornerImg(img_corner, red_dot, is_new);
}

void CCommonSideTabItemPrefab::SetIcon(const std::string& image) {
  if (img_icon1) {
    img_icon1->image = image;
    img_icon1->visible = !image.empty();
  }
  // Has to follow the change to img_icon1, because UpdateIconState derives the second icon from
  // the first one's visibility. An empty image therefore hides both.
  UpdateIconState(IsSelected());
}

void CCommonSideTabItemPrefab::SetText(const std::string& text) {
  if (lb_text1) lb_text1->text = text;
  if (lb_text2) lb_text2->text = text;
}

void CCommonSideTabItemPrefab::SetCtrlVisible(int control_id, bool visible) {
  SetShown(GetControlSafe(control_id), visible);
}

void CCommonSideTabItemPrefab::UpdateIconState(bool selected) {
  SetShown(img_icon_black, !selected && img_icon1 && img_icon1->visible);
}

// ---------------------------------------------------------------- bar

const char* CCommonSideTabMgr::LayoutOf(EBgPrefabTabType tmpl) {
  return tmpl == EBgPrefabTabType::Chat ? "/gui/chat_main_item1.gui" : "/gui/t_tongyongdiban_tab_item.gui";
}

CCommonSideTabMgr::CCommonSideTabMgr(CPrefabGui* owner, engine::Control* list, SelectedFn selected)
    : tab_mgr(std::make_unique<CCommonTabMgr>(owner, list)), fn_selected(std::move(selected)) {
  // Registers each layout under the same number that AddOneTab later passes as the template
  // number.
  for (EBgPrefabTabType tmpl : {EBgPrefabTabType::Normal, EBgPrefabTabType::Chat})
    list->list()->SetTemplate(static_cast<int>(tmpl), LayoutOf(tmpl));
  list->touch_through = true;
}

CCommonSideTabMgr::~CCommonSideTabMgr() = default;

// ---------------------------------------------------------------- operations by key

void CCommonSideTabOps::ClearTab() {
  CCommonSideTabMgr* bar = SideTabBar();
  if (!bar) return;
  // The rows are deleted here, so the pointers in arr_item must go as well. Emptying the vector
  // also makes the next tab start again at position 1.
  bar->tab_mgr->ClearTab();
  bar->arr_item.clear();
  bar->map_key_2_idx.clear();
}

// Results are ignored: a repeated key keeps the images of its first row, and a row that cannot be
// made does not stop the ones after it.
void CCommonSideTabOps::AddTabs(std::span<const CSideTabRow> rows, EBgPrefabTabType tmpl) {
  for (const CSideTabRow& row : rows) AddOneTab(ValueKey(row.key), row.selected_img, row.unselected_img, tmpl);
}

void CCommonSideTabOps::SetTabBadges(std::span<const CSideTabRow> rows) {
  for (const CSideTabRow& row : rows) {
    // A RedPoint badge, for instance, becomes show true, red_dot true and is_new false. None gives
    // false for all three, which also takes away an earlier badge.
    const ECorner badge = row.badge ? row.badge() : ECorner::None;
    SetTabCorner(ValueKey(row.key), badge != ECorner::None, badge == ECorner::RedPoint, badge == ECorner::New);
  }
}

int CCommonSideTabOps::AddOneTab(const ValueKey& key, const std::string& selected_img,
                                 const std::string& unselected_img, EBgPrefabTabType tmpl) {
  CCommonSideTabMgr* bar = SideTabBar();
  if (!bar) return -1;
  // For a key already present, the images and template of this call are ignored.
  if (auto it = bar->map_key_2_idx.find(key); it != bar->map_key_2_idx.end()) return it->second;
  // Positions start at 1: with two tabs present the new one gets 3 and is stored at arr_item[2].
  const int idx = static_cast<int>(bar->arr_item.size()) + 1;
  CCommonSideTabParam param;
  param.idx = idx;
  param.selected_img = selected_img;
  param.unselected_img = unselected_img;
  // The key is captured by value because the parameter is a reference that ends with this call.
  // The weak pointer keeps the callback from touching the bar once the bar is gone.
  param.fnOnSelected = [bar, alive = std::weak_ptr<const int>(bar->alive_), key](int) {
    if (alive.expired()) return;
    // A copy is called, so the callable stays intact even if it replaces fn_selected while
    // running.
    if (CCommonSideTabMgr::SelectedFn fn = bar->fn_selected) fn(key);
  };
  param.fnOnUnSelected = [](int) {};
  auto* row = bar->tab_mgr->AddOneTab<CCommonSideTabItemPrefab>(static_cast<int>(tmpl), std::move(param));
  if (!row) return -1;  // the list has no row layout of the template
  // Recorded only once the row exists, so a failed add leaves the map and vector as they were and
  // the next add gets the same position.
  bar->map_key_2_idx[key] = idx;
  bar->arr_item.push_back(row);
  return idx;
}

CCommonSideTabItemPrefab* CCommonSideTabOps::ItemOf(const ValueKey& key) {
  CCommonSideTabMgr* bar = SideTabBar();
  if (!bar) return nullptr;
  auto it = bar->map_key_2_idx.find(key);
  return it == bar->map_key_2_idx.end() ? nullptr : bar->arr_item[static_cast<std::size_t>(it->second - 1)];
}

// Selects through the radio group instead of the row itself, so that the tab selected before is
// unselected.
void CCommonSideTabOps::SelOneTab(const ValueKey& key) {
  CCommonSideTabMgr* bar = SideTabBar();
  if (!bar) return;
  if (auto it = bar->map_key_2_idx.find(key); it != bar->map_key_2_idx.end()) bar->tab_mgr->SelOneTab(it->second);
}

void CCommonSideTabOps::SetTabCorner(const ValueKey& key, bool show, std::optional<bool> red_dot,
                                     std::optional<bool> is_new) {
  if (CCommonSideTabItemPrefab* item = ItemOf(key)) item->SetCorner(show, red_dot, is_new);
}

void CCommonSideTabOps::SetTabIcon(const ValueKey& key, const std::string& image) {
  if (CCommonSideTabItemPrefab* item = ItemOf(key)) item->SetIcon(image);
}

void CCommonSideTabOps::SetTabText(const ValueKey& key, const std::string& text) {
  if (CCommonSideTabItemPrefab* item = ItemOf(key)) item->SetText(text);
}

void CCommonSideTabOps::SetCtrlVisible(const ValueKey& key, int control_id, bool visible) {
  if (CCommonSideTabItemPrefab* item = ItemOf(key)) item->SetCtrlVisible(control_id, visible);
}

}  // namespace game
