/*
 * Opens, fills and closes a small notice with a single list row. The open event brings the item id
 * as its integer and the lacking count as text; the screen checks both, copies them into the
 * notice and calls Init. When the notice shows, it rebuilds the row from those two fields, and the
 * row looks up its icon in the backpack itself. Confirm and cancel both raise the close event, and
 * confirm raises the shop event after it.
 */
#include "game/script/ui_common_notification_get_lack_item_in_shop.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/common/abstract_item.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

constexpr int kClose = EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_CLOSE;

}  // namespace

void CCommonNotificationGetLackItemInShopItemPrefab::VirtualScrollListInitFinish() {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  // A missing backpack or item leaves the icon's image empty; the count is shown either way.
  const ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr;
  btn_icon->image = item ? item->GetItemIcon() : std::string();
  lb_num->text = g_fnConvertUnitByDigit(lack_num, 6);
  Mouse(btn_icon, [this](engine::Control&, const engine::ControlInput& input) {
    // Reacting to the release alone keeps one tap from opening the tip on the press as well.
    if (input.action != engine::MouseAction::Up) return;
    // The list's own position is added to the input's: x 20 in a list at x 300 opens the tip at
    // 320. Without a list the input position is used as it is.
    const double x = input.x + (ctrl_list ? ctrl_list->x() : 0), y = input.y + (ctrl_list ? ctrl_list->y() : 0);
    g_fnOptenItemTip(static_cast<int>(EbstractItemType::ITEM), item_id, x, y);
  });
}

CCommonNotificationGetLackItemInShopPrefab::CCommonNotificationGetLackItemInShopPrefab(engine::Scene* scene)
    : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), kClose);
  SetButton(btn_ok, [this](const engine::ControlInput&) {
    Raise(kClose);
    Raise(EVTID::SHOP_MAIN_OPEN, item_id);
  }, EBtnSoundType::Normal);
  SetButton(btn_cancel, [](const engine::ControlInput&) { Raise(kClose); }, EBtnSoundType::Normal);
}

void CCommonNotificationGetLackItemInShopPrefab::VirtualShowed() {
  back_btn->EnableThis();
  lb_text->text = g_fnStringFormat("item_lack_notify_go_shop");
  btn_ok->text = g_fnStringFormat("ok");
  btn_cancel->text = g_fnStringFormat("cancel");
  // Clearing first keeps the list at one row however often the notice is shown.
  ClearScrollList(scl_list);
  AddScrollListNode<CCommonNotificationGetLackItemInShopItemPrefab>(scl_list, 0, item_id, lack_num);
}

void CCommonNotificationGetLackItemInShopPrefab::VirtualHided() { back_btn->DisableThis(); }

CCommonNotificationGetLackItemInShopUI::CCommonNotificationGetLackItemInShopUI(std::string name)
    : CUIBaseController(std::move(name)) {
  notice = CreatePrefab<CCommonNotificationGetLackItemInShopPrefab>(gui_scene);
  notice->Visible(false);
  SetEventCallback(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN, [this](const engine::EventArgs& args) {
    const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
    const std::optional<int64_t> lack = args.HasText(1) ? WholeNumber(args.Text(1)) : std::nullopt;
    // Tests whether a count was read, not its size, so a count of 0 still opens the notice.
    if (!lack || !pack || !pack->FindItemById(args.i)) {
      Eng().console().Line("COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN: item " + std::to_string(args.i) +
                           " or its lacking count is unknown; no notice");
      return;
    }
    // Both fields are set before Init because VirtualShowed builds the row from them.
    notice->item_id = args.i;
    notice->lack_num = *lack;
    Init();
  });
  SetEventCallback(kClose, [this](const engine::EventArgs&) { Close(); }, false);
}

void CCommonNotificationGetLackItemInShopUI::VirtualShow() { notice->Visible(true, true); }

void CCommonNotificationGetLackItemInShopUI::VirtualHide() { notice->Visible(false); }

SCREEN_MODULE_SETUP(ui_common_notification_get_lack_item_in_shop, CCommonNotificationGetLackItemInShopUI)

}  // namespace game
