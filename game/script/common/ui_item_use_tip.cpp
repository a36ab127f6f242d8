/*
 * Lists the backpack's items for a set of ids and gives each row a use button or a shop button.
 * OpenWithItemList stores the ids and the action in the body before showing it, while
 * ITEM_USE_TIP_OPEN shows the ones stored last. The rows are rebuilt on showing and again whenever
 * the held counts change.
 */
#include "game/script/common/ui_item_use_tip.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

CItemUseTipItemPrefab::CItemUseTipItemPrefab(std::shared_ptr<CItemOne> shown, ItemUseFn use)
    : CPrefabGui(kTypeName), item(std::move(shown)), use_action(std::move(use)) {}

void CItemUseTipItemPrefab::VirtualScrollListInitFinish() {
  lb_desc->text = item->GetItemDesc();
  img_icon->image = item->GetItemIcon();
  lb_value->text = item->GetItemConnerMark();
  lb_name->text = item->GetItemName() + "  " + g_fnHeldCountText(item->GetItemNum());
  const int32_t id = item->GetItemId();
  // The shop button needs both none held and source category "2". A row with none held and another
  // category still gets the use button, whose press then answers with the tooltip.
  if (item->GetItemNum() < 1 && item->GetItemGetSourceCategory() == "2") {
    btn_use->text = g_fnStringFormat("common_item_buy");
    btn_use->image = btn_use->pressed_image = "/image/gui_2/button_02_lv.png";
    btn_use->effect_color = engine::Color{183.0 / 255, 234.0 / 255, 8.0 / 255, 1};
    SetButton(btn_use, [id](const engine::ControlInput&) { Raise(EVTID::SHOP_MAIN_OPEN, id); }, EBtnSoundType::Normal);
    return;
  }
  btn_use->text = g_fnStringFormat("common_item_use");
  btn_use->image = btn_use->pressed_image = "/image/gui_2/button_02_lan.png";
  btn_use->effect_color = engine::Color{89.0 / 255, 191.0 / 255, 200.0 / 255, 1};
  SetButton(btn_use, [this, id](const engine::ControlInput&) {
    // The count at the moment of the press decides.
    CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    // A missing backpack gives null here and ends in the same tooltip as a count of 0.
    std::shared_ptr<CItemOne> now = pack ? pack->FindItemById(id) : nullptr;
    if (now && now->GetItemNum() > 0) {
      if (use_action) use_action(*now);
    } else {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("common_item_not_enough"));
    }
  }, EBtnSoundType::Normal);
}

CItemUseTipPrefab::CItemUseTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::ITEM_USE_TIP_CLOSE); }, EBtnSoundType::Close);
}

void CItemUseTipPrefab::Refresh() {
  lb_title->text = g_fnStringFormat("common_item_use");
  // Cleared before the backpack is checked, so without one the list ends up empty instead of
  // keeping old rows.
  ClearScrollList(scl_list);
  CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return;
  // An id for which the backpack returns null adds no row.
  for (int32_t id : item_ids)
    if (std::shared_ptr<CItemOne> item = pack->FindItemById(id))
      AddScrollListNode<CItemUseTipItemPrefab>(scl_list, 0, std::move(item), use_action);
}

CItemUseTipUI::CItemUseTipUI(std::string name) : CPiecePopupUI(std::move(name), EVTID::ITEM_USE_TIP_CLOSE) {
  SetEventCallback(EVTID::ITEM_USE_TIP_OPEN, [this](const engine::EventArgs&) { Init(); });
  // The argument is ignored and the whole list rebuilt, since a new count can also switch a row
  // between shop and use.
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_main->Refresh(); });
}

void CItemUseTipUI::OpenWithItemList(std::vector<int32_t> ids, ItemUseFn use) {
  // Both are set before Init, because VirtualShow builds the rows from them.
  ui_main->item_ids = std::move(ids);
  ui_main->use_action = std::move(use);
  Init();
}

void CItemUseTipUI::VirtualShow() {
  ui_main->Refresh();
  CCommonPopupUI::VirtualShow();
}

SCREEN_MODULE_SETUP(ui_item_use_tip, CItemUseTipUI)

}  // namespace game
