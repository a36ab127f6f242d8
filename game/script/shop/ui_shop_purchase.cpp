/*
 * Lets the player choose how many of one item to buy and sends the request. An accepted opening is
 * first parked in a pending record, which the dialog takes over when it is shown. The stepper, the
 * slider and balance updates all lead to CShopPurchasePrefab_UpdateCount, which bounds the count
 * and redraws the number, the cost and the knob. Confirming does not close the dialog; the
 * completed event does.
 */
#include "game/script/shop/ui_shop_purchase.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/shop/shop_mgr.h"
#include "game/script/shop/ui_shop_list.h"

namespace game {

namespace {

std::string Digits(int64_t n) { return g_fnConvertUnitByDigit(n, 6); }

}  // namespace

CShopPurchasePrefab::CShopPurchasePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  DragCtrl(btn_roll->id, img_track->id);
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), EVTID::SHOP_PURCHASE_CLOSE);
  SetButton(btn_yes, [this](const engine::ControlInput&) { CShopPurchasePrefab_OnConfirm(); }, EBtnSoundType::Normal);
  SetButton(btn_no, [](const engine::ControlInput&) { Raise(EVTID::SHOP_PURCHASE_CLOSE); }, EBtnSoundType::Normal);
}

// Looked up afresh on each call, and null while item_id is 0, as it is after the dialog was
// hidden.
ItemPtr CShopPurchasePrefab::Item() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack && item_id > 0 ? pack->FindItemById(item_id) : nullptr;
}

// A price of 0 stands for no item or no price, and CShopPurchasePrefab_Refresh turns it into a
// maximum count of 0.
int64_t CShopPurchasePrefab::UnitPrice() const {
  const ItemPtr item = Item();
  return item ? item->GetDiscountUnitPrice(price_type).value_or(0) : 0;
}

bool CShopPurchasePrefab::CShopPurchasePrefab_Open(int32_t item, int price_kind) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!g_fnShopSells(pack ? pack->FindItemById(item) : nullptr, price_kind)) {
    Eng().console().Line("SHOP_PURCHASE_OPEN: item " + std::to_string(item) + " is not sold for price kind " +
                         std::to_string(price_kind) + "; no dialog");
    return false;
  }
  // Kept apart from the live fields because VirtualHided zeroes those, and hiding an already open
  // dialog would wipe values written to them here.
  opening = Opening{item, price_kind};
  return true;
}

void CShopPurchasePrefab::VirtualShowed() {
  back_btn->EnableThis();
  if (opening) {
    item_id = opening->item_id;
    price_type = opening->price_type;
    count = 1;
    opening.reset();
  }
  const ItemPtr item = Item();
  // A show with no pending opening after a hide still has item_id 0 and ends here.
  if (!item) return;
  lb_title->text = g_fnStringFormat("purchase");
  lb_name->text = item->GetItemName();
  img_icon->image = item->GetItemIcon();
  lb_mark->text = item->GetItemConnerMark();
  img_price->image = item->GetPriceIcon(price_type).value_or("");
  lb_will_cost->text = g_fnStringFormat("will_cost");
  lb_confirming->text = g_fnStringFormat("purchase_comfirming");
  btn_yes->text = g_fnStringFormat("confirm");
  btn_no->text = g_fnStringFormat("cancel");
  CShopPurchasePrefab_Refresh();
}

void CShopPurchasePrefab::VirtualHided() {
  back_btn->DisableThis();
  // The stepper goes with the numbers it was built for; the next refresh makes a new one.
  add_sub_obj.reset();
  item_id = 0;
  price_type = 0;
  count = 0;
  max_count = 0;
}

// Works out how many units the balance pays for and rebuilds the stepper with that limit. With a
// balance of 1050 and a unit price of 100 the maximum is 10, so an earlier count of 12 is cut to
// 10 by the last call.
void CShopPurchasePrefab::CShopPurchasePrefab_Refresh() {
  const int64_t unit = UnitPrice();
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const int64_t balance =
      player ? (price_type == static_cast<int>(EPriceType::Gold) ? player->GetGold() : player->GetDiamond()) : 0;
  // A negative balance counts as 0, and the test of unit avoids a division by zero.
  max_count = unit > 0 ? std::max<int64_t>(balance, 0) / unit : 0;
  add_sub_obj = std::make_unique<CUpdateAddOrSubNumber>(
      &gui->scene(), lb_num, btn_add, btn_less, 0, static_cast<double>(max_count), 1,
      [this](double value, double, int, CUpdateAddOrSubBase*) {
        CShopPurchasePrefab_UpdateCount(static_cast<int64_t>(value));
      },
      1, static_cast<double>(count));
  CShopPurchasePrefab_UpdateCount(count);
}

// A count of 3 out of 12 puts the knob at 0.25. When max_count is 0 the count is 0 as well, and
// the knob goes to the start instead of dividing by zero.
void CShopPurchasePrefab::CShopPurchasePrefab_UpdateCount(int64_t n) {
  count = std::clamp<int64_t>(n, 0, max_count);
  lb_num->text = Digits(count) + g_fnStringFormat("lang_common_slash") + Digits(max_count);
  lb_cost->text = Digits(count * UnitPrice());
  SetDragCtrlProgress(btn_roll->id, max_count > 0 ? static_cast<double>(count) / static_cast<double>(max_count) : 0.0,
                      std::nullopt);
  // Hands a count set by the slider to the stepper, so that its next step starts from there.
  if (add_sub_obj) add_sub_obj->UpdateNowNum(static_cast<double>(count));
}

void CShopPurchasePrefab::VirtualDrageCtrlProgress(int button_id, double progress_x, double) {
  if (button_id != btn_roll->id) return;
  // With a max_count of 7, a knob at 0.5 gives 3.5 and so a count of 3.
  CShopPurchasePrefab_UpdateCount(
      static_cast<int64_t>(std::floor(std::clamp(progress_x, 0.0, 1.0) * static_cast<double>(max_count))));
}

void CShopPurchasePrefab::CShopPurchasePrefab_OnConfirm() {
  CShopMgr* shop = game_client::Find(&CGameClient::mgr_shop);
  // The count is 0 when the balance does not pay for one unit, and then nothing is sent.
  if (count <= 0 || !shop || !Item()) return;
  shop->SendBuyItem(price_type, item_id, static_cast<int32_t>(count));
}

CShopPurchaseUI::CShopPurchaseUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::SHOP_PURCHASE_CLOSE) {
  covers_beneath = true;
  purchase = CreatePopupPiece<CShopPurchasePrefab>();
  SetEventCallback(EVTID::SHOP_PURCHASE_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> kind = WholeNumber(args.Text(1));
    // A price kind that is not a whole number, or an item the dialog refuses, leaves the screen
    // unopened.
    if (!kind || !purchase->CShopPurchasePrefab_Open(args.i, static_cast<int>(*kind))) return;
    Init();
  });
  SetEventCallback(EVTID::SHOP_PURCHASE_COMPLETED, [this](const engine::EventArgs&) { Close(); }, false);
  // The balance may have changed, so the maximum is worked out anew and the count is cut to fit.
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](const engine::EventArgs&) {
    purchase->CShopPurchasePrefab_Refresh();
  }, false);
}

SCREEN_MODULE_SETUP(ui_shop_purchase, CShopPurchaseUI)

}  // namespace game
