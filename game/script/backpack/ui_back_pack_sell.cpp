/*
 * Runs the sell dialog around one number, item_sell_num, which the stepper, the slider and changes
 * of the held count all alter. The open event checks the item id against the bag, then hands the
 * item to the piece, which resets the number and builds a stepper for it. Each change ends in
 * CBackPackSellItemPrefab_UpdateSellNum, which brings the number back into range and redraws knob,
 * gold, count and buttons together. Confirming passes the number to the bag, and cancelling raises
 * the close event.
 */
#include "game/script/backpack/ui_back_pack_sell.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

std::string Digits(int64_t n) { return g_fnConvertUnitByDigit(n, 6); }
void SetLook(engine::Control* button, bool enabled) {
  if (enabled) g_fnUtilsGuiSetButtonEnable(EColorType::YELLOW1, button);
  else g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, button);
}

}  // namespace

CBackPackSellItemPrefab::CBackPackSellItemPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  DragCtrl(btn_roll->id, img_track->id);
  SetButton(btn_yes, [this](const engine::ControlInput&) { CBackPackSellItemPrefab_OnItemYesClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_no, [this](const engine::ControlInput&) { CBackPackSellItemPrefab_OnItemNoClick(); },
            EBtnSoundType::Normal);
}

// The item must not be null, since CBackPackSellItemPrefab_Show reads it unchecked. The item and
// the starting number of 1 are set first because the stepper takes its top from HeldCount and its
// start from item_sell_num. A new stepper replaces the one of the item shown before.
void CBackPackSellItemPrefab::CBackPackSellItemPrefab_InitDate(ItemPtr item) {
  item_info = std::move(item);
  item_sell_num = 1;
  add_sub_obj = std::make_unique<CUpdateAddOrSubNumber>(
      &gui->scene(), lb_num, btn_add, btn_less, 0, static_cast<double>(HeldCount()), 1,
      [this](double value, double, int, CUpdateAddOrSubBase*) {
        item_sell_num = static_cast<int64_t>(value);
        CBackPackSellItemPrefab_UpdateSellNum();
      },
      1, static_cast<double>(item_sell_num));
  CBackPackSellItemPrefab_Show();
  CBackPackSellItemPrefab_UpdateSellNum();
}

int64_t CBackPackSellItemPrefab::HeldCount() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return item_info && pack ? pack->GetItemCountById(item_info->GetItemId()) : 0;
}

// With 10 chosen of 12 and the held count falling to 4, the stepper's top becomes 4 and the number
// is cut to 4. This may run before an item was ever chosen: there is no stepper then, and the
// update returns at once.
void CBackPackSellItemPrefab::CBackPackSellItemPrefab_FollowHeld() {
  if (add_sub_obj) add_sub_obj->SetMaxValue(static_cast<double>(HeldCount()));
  CBackPackSellItemPrefab_UpdateSellNum();
}

void CBackPackSellItemPrefab::CBackPackSellItemPrefab_Show() {
  img_icon->image = item_info->GetItemIcon();
  lb_title->text = g_fnStringFormat("backpack_sell");
  btn_yes->text = g_fnStringFormat("confirm");
  btn_no->text = g_fnStringFormat("cancel");
  lb_mark->text = item_info->GetItemConnerMark();
  lb_will_get->text = g_fnStringFormat("backpack_will_get");
  lb_is_sell->text = g_fnStringFormat("backpack_is_sell");
}

void CBackPackSellItemPrefab::CBackPackSellItemPrefab_UpdateSellNum() {
  if (!item_info) return;
  const int64_t held = HeldCount();
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs ordered bounds.
  item_sell_num = std::clamp<int64_t>(item_sell_num, 0, std::max<int64_t>(held, 0));
  // 3 chosen of 12 puts the knob at 0.25; with none held the division is left out and the knob
  // rests at 0.
  SetDragCtrlProgress(btn_roll->id, held > 0 ? static_cast<double>(item_sell_num) / static_cast<double>(held) : 0.0,
                      std::nullopt);
  lb_name->text = item_info->GetItemName();
  lb_gold->text = Digits(item_info->CalcShopValue(static_cast<int>(EPriceType::Gold), item_sell_num).value_or(0));
  lb_num->text = Digits(item_sell_num) + g_fnStringFormat("lang_common_slash") + Digits(held);
  SetLook(btn_less, item_sell_num > 0);
  SetLook(btn_add, item_sell_num < held);
  // The stepper keeps a number of its own, so it is told the result too; otherwise its next step
  // after a drag would start from the old number.
  if (add_sub_obj) add_sub_obj->UpdateNowNum(static_cast<double>(item_sell_num));
}

void CBackPackSellItemPrefab::VirtualDrageCtrlProgress(int button_id, double progress_x, double) {
  if (button_id != btn_roll->id) return;
  // With 7 held, a knob at 0.5 gives 3.5 and so 3; the update then moves the knob to 3/7. Only the
  // far end gives all 7.
  item_sell_num =
      static_cast<int64_t>(std::floor(std::clamp(progress_x, 0.0, 1.0) * static_cast<double>(HeldCount())));
  CBackPackSellItemPrefab_UpdateSellNum();
}

void CBackPackSellItemPrefab::CBackPackSellItemPrefab_OnItemYesClick() {
  CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!item_info || !pack) return;
  pack->SellItem(item_info->GetItemId(), static_cast<int32_t>(item_sell_num));
}

void CBackPackSellItemPrefab::CBackPackSellItemPrefab_OnItemNoClick() {
  Raise(EVTID::BACKPACK_ITEM_SELL_CLOSE);
}

CBackPackSellItemUI::CBackPackSellItemUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::BACKPACK_ITEM_SELL_CLOSE) {
  sell_item = CreatePopupPiece<CBackPackSellItemPrefab>();
  SetEventCallback(EVTID::BACKPACK_ITEM_SELL_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> id = WholeNumber(args.Text(1));
    const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    ItemPtr item = id && pack ? pack->FindItemById(*id) : nullptr;
    // An item can still be found with a count of 0, so the count is checked as well; the dialog
    // then stays as it was.
    if (!item || item->GetItemNum() <= 0) {
      Eng().console().Line("BACKPACK_ITEM_SELL_OPEN: \"" + args.Text(1) + "\" is no held item; nothing to sell");
      return;
    }
    sell_item->CBackPackSellItemPrefab_InitDate(std::move(item));
    Init();
  });
  // The changed item's id is ignored: the count of the shown item is simply read again.
  g_fnFollowHeldCounts(*this, [this](int32_t) { sell_item->CBackPackSellItemPrefab_FollowHeld(); });
}

SCREEN_MODULE_SETUP(ui_back_pack_sell, CBackPackSellItemUI)

}  // namespace game
