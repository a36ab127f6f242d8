/*
 * Runs the shop window around the list page: it keeps the category, price kind and selected item,
 * and turns shop events into changes of these followed by a refresh of the page. The page may
 * correct the values, so they are copied back after a refresh. CShopMainUI_Open packs its choice
 * into a context that VirtualInit unpacks, and GetContext writes the same four keys, so the window
 * can be brought back in the state it had.
 */
#include "game/script/shop/ui_shop_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/shop/shop_mgr.h"

namespace game {

namespace {

// The keys are the item type values. on_tab passes them on as the category and SelOneTab uses them
// to pick the tab, so they have to match the categories of the shop manager.
constexpr CSideTabRow kTabs[] = {
    {static_cast<int>(EItemType::Battle), "/image/gui_2/button_2_zhandou1.png", "/image/gui_2/button_2_zhandou2.png"},
    {static_cast<int>(EItemType::Material), "/image/gui_2/button_2_ziyuan1.png", "/image/gui_2/button_2_ziyuan2.png"},
    {static_cast<int>(EItemType::Speed), "/image/gui_2/button_2_jiasu1.png", "/image/gui_2/button_2_jiasu2.png"},
    {static_cast<int>(EItemType::Special), "/image/gui_2/button_2_teshu1.png", "/image/gui_2/button_2_teshu2.png"},
};

int Gold() { return static_cast<int>(EPriceType::Gold); }
int Diamond() { return static_cast<int>(EPriceType::Diamond); }

}  // namespace

CShopMainUI::CShopMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big,
             .close = CloseStack(),
             .back = ReturnBack(),
             .on_tab = [](const ValueKey& key) { Raise(EVTID::SHOP_ITEM_TYPE_CHANGED, static_cast<int>(key.AsInt())); },
             .back_shown = BackButton::WhileReturnable,
             .title = "shop"});
  ui_bg->AddTabs(kTabs);
  ui_list = CreatePrefab<CShopListPrefab>(gui_scene);
  // While the page is hidden, a refresh stores its values without building rows.
  ui_list->Visible(false);
  SetEventCallback(EVTID::SHOP_MAIN_OPEN, [this](const engine::EventArgs& args) {
    CShopMainUI_Open(args.i > 0 ? std::optional<int32_t>(args.i) : std::nullopt);
  });
  SetEventCallback(EVTID::SHOP_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SHOP_PRICE_TYPE_CHANGED, [this](const engine::EventArgs& args) {
    // The page takes the price kind as it is given, so other values are stopped here.
    if (args.i != Gold() && args.i != Diamond()) return;
    price_type = args.i;
    RefreshList();
  }, false);
  SetEventCallback(EVTID::SHOP_ITEM_SELECTED, [this](const engine::EventArgs& args) {
    item_id = args.i;
    RefreshList();
  }, false);
  SetEventCallback(EVTID::SHOP_ITEM_TYPE_CHANGED, [this](const engine::EventArgs& args) {
    if (args.i == item_type || args.i < 1 || args.i > CShopMgr::kCategories) return;
    item_type = args.i;
    // 0 is no valid item id, so the refresh keeps the new category and selects its first item for
    // sale. With the old id left in place, a still sold item would pull the page straight back to
    // its own category.
    item_id = 0;
    ui_bg->SelOneTab(ValueKey(item_type));
    RefreshList();
  }, false);
  // The detail panel shows how many of the item are held, so it has to follow changes of the held
  // counts.
  g_fnFollowHeldCounts(*this, [this](int32_t) { RefreshList(); });
  SetEventCallback(EVTID::SHOP_PURCHASE_COMPLETED, [this](const engine::EventArgs&) {
    // After an opening on a known item, a completed purchase closes the shop instead of refreshing
    // it.
    if (return_after_purchase) {
      Close();
      return;
    }
    RefreshList();
  }, false);
}

// An id the backpack does not know is treated like no id at all. An item sold for both kinds opens
// at gold; diamond is chosen only when it is the item's sole kind.
void CShopMainUI::CShopMainUI_Open(std::optional<int32_t> item) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const ItemPtr known = item && pack ? pack->FindItemById(*item) : nullptr;
  int kind = price_type, category = item_type;
  int32_t selected = -1;
  bool back = false;
  if (known) {
    back = true;
    selected = known->GetItemId();
    category = known->GetType();
    // An item sold for neither kind opens at gold prices with nothing selected.
    kind = known->IsPriceTypeValid(Gold()) || !known->IsPriceTypeValid(Diamond()) ? Gold() : Diamond();
  } else if (CShopMgr* shop = game_client::Find(&CGameClient::mgr_shop)) {
    selected = shop->FirstMatch(category, kind).value_or(-1);
  }
  Init(UIContext::Make({{"item_type", category},
                        {"price_type", kind},
                        {"item_id", selected},
                        {"return_after_purchase", back}}));
}

// Absent keys fall back to the current category and price kind, to no item, and to staying open
// after a purchase.
bool CShopMainUI::VirtualInit(const UIContextPtr& context) {
  item_type = static_cast<int>(context->Get("item_type").AsInt().value_or(item_type));
  price_type = static_cast<int>(context->Get("price_type").AsInt().value_or(price_type));
  item_id = static_cast<int32_t>(context->Get("item_id").AsInt().value_or(-1));
  return_after_purchase = context->Get("return_after_purchase").AsBool().value_or(false);
  // A category outside 1 to 4 has no lists to show, so it is replaced.
  if (item_type < 1 || item_type > CShopMgr::kCategories) item_type = static_cast<int>(EItemType::Battle);
  return true;
}

UIContextPtr CShopMainUI::GetContext() {
  table_context = UIContext::Make({{"item_type", item_type},
                                   {"price_type", price_type},
                                   {"item_id", item_id},
                                   {"return_after_purchase", return_after_purchase}});
  return table_context;
}

// Copying the values back keeps window and page in agreement; otherwise the next refresh or a
// saved context would carry the uncorrected request.
void CShopMainUI::RefreshList(bool rebuild) {
  ui_list->CShopListPrefab_Refresh(price_type, item_type, item_id, rebuild);
  price_type = ui_list->price_type;
  item_type = ui_list->item_type;
  item_id = ui_list->item_id;
  ui_bg->SelOneTab(ValueKey(item_type));
}

void CShopMainUI::VirtualShow() {
  ShowFrame();
  ui_bg->SelOneTab(ValueKey(item_type));
  // Comes before the page is made visible: on a hidden page this only settles the legal values,
  // and the drawing is left to the page's VirtualShowed.
  ui_list->CShopListPrefab_Refresh(price_type, item_type, item_id, true);
  ui_list->Visible(true, true);
  price_type = ui_list->price_type;
  item_type = ui_list->item_type;
  item_id = ui_list->item_id;
}

void CShopMainUI::VirtualHide() {
  ui_list->Visible(false);
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_shop_main, CShopMainUI)

}  // namespace game
