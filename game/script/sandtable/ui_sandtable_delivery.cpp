/*
 * Runs the two teleport dialogs. The confirmation opens from an event that carries the target
 * grid, shows either the held item count or the diamond price, and sends the move when confirmed.
 * It looks the item up again whenever player attributes or held counts change, and Confirm relies
 * on the item that the latest Update stored. The failure dialog opens from its own event, whose
 * number is turned into a message by the sandtable player manager.
 */
#include "game/script/sandtable/ui_sandtable_delivery.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/sandtable/sandtable_popup.h"

namespace game {

namespace {
constexpr const char* kTeleporterIcon = "/image/icon/item/1501.png";
}  // namespace

CSandtableDeliveryConfirmPrefab::CSandtableDeliveryConfirmPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_DELIVERY_CONFIRM_CLOSE); },
            EBtnSoundType::Close);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { Confirm(); }, EBtnSoundType::Normal);
}

void CSandtableDeliveryConfirmPrefab::Update() {
  lb_title->text = g_fnStringFormat("delivery_confirm");
  lb_confirm->text = g_fnStringFormat("confirm");
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  // Kept as a member because Confirm reads count and price from it later; Update must therefore
  // run before the button can be used, which the open event sees to.
  item = pack ? pack->FindItemById(CItemOne::Teleporter) : nullptr;
  const int32_t count = item ? item->GetItemNum() : 0;
  const std::optional<int64_t> price = item ? item->GetUnitPrice(static_cast<int>(EPriceType::Diamond)) : std::nullopt;
  lb_price->text = price ? std::to_string(*price) : std::string();
  // Price and confirm label take turns on the button: with no item held the diamond icon and price
  // show, with one or more the word does.
  img_diamond->visible = lb_price->visible = count < 1;
  lb_confirm->visible = count >= 1;
  lb_desc->text = g_fnStringFormat("delivery_desc") + g_fnPopupCoordinateText(x, y);
  lb_name->text = item ? item->GetItemName() : std::string();
  lb_storage->text = g_fnHeldCountText(count);
}

void CSandtableDeliveryConfirmPrefab::Confirm() {
  const int32_t count = item ? item->GetItemNum() : 0;
  const std::optional<int64_t> price = item ? item->GetUnitPrice(static_cast<int>(EPriceType::Diamond)) : std::nullopt;
  // Diamonds matter only when no item is held. With count 0 and a price of 200, a balance of 150
  // raises the diamond tip and leaves the dialog open, while exactly 200 goes through. With count
  // 1 the balance isn't considered.
  if (count < 1 && game_client::Player().GetDiamond() < price.value_or(0)) {
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
    return;
  }
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player)) mgr->SendDeliveryPos(x, y);
  CUIManage::Singleton().CloseStack();
}

// The picture is a fixed path rather than taken from the item, so it appears even when the
// backpack has no such item.
void CSandtableDeliveryConfirmPrefab::VirtualShowed() { img_item->image = kTeleporterIcon; }

CSandtableDeliveryConfirmUI::CSandtableDeliveryConfirmUI(std::string name)
    : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_DELIVERY_CONFIRM_CLOSE) {
  SetEventCallback(EVTID::SANDTABLE_DELIVERY_CONFIRM_OPEN, [this](const engine::EventArgs& args) {
    // The coordinates must be set before Update, which writes them into the description. Text that
    // isn't a whole number becomes 0.
    ui_main->x = static_cast<int32_t>(WholeNumber(args.Text(1)).value_or(0));
    ui_main->y = static_cast<int32_t>(WholeNumber(args.Text(2)).value_or(0));
    ui_main->Update();
    Init();
  });
  // Both followers refresh the dialog in place, so buying or using an item elsewhere switches the
  // button between price and confirm label.
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_main->Update(); });
}

CSandtableDeliveryFailPrefab::CSandtableDeliveryFailPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_confirm, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_DELIVERY_FAIL_CLOSE); },
            EBtnSoundType::Close);
}

void CSandtableDeliveryFailPrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("delivery_fail");
  lb_confirm->text = g_fnStringFormat("confirm");
}

CSandtableDeliveryFailUI::CSandtableDeliveryFailUI(std::string name)
    : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_DELIVERY_FAIL_CLOSE) {
  SetEventCallback(EVTID::SANDTABLE_DELIVERY_FAIL_OPEN, [this](const engine::EventArgs& args) {
    const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
    const std::optional<std::string> text = mgr ? mgr->GetDeliveryErrMsg(args.i) : std::nullopt;
    // A result without a message opens nothing, so the dialog can't appear with the text of an
    // earlier failure.
    if (!text) return;
    ui_main->lb_desc->text = *text;
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_sandtable_delivery, CSandtableDeliveryConfirmUI, CSandtableDeliveryFailUI)

}  // namespace game
