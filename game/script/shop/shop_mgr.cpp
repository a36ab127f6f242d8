/*
 * Sorts the items on sale into lists by category and sub-category, and handles buying. The lists
 * are built on the first GetItemArrayTable call, which FirstMatch also goes through. SendBuyItem
 * only sends the request; the outcome arrives later in HandleBuyItem, which the constructor
 * registers and which shows the tooltip and raises the event.
 */
#include "game/script/shop/shop_mgr.h"

#include <algorithm>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/figure_range.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EPlayerShopErr", EPlayerShopErr_members);
  return check;
}

}  // namespace

CShopMgr::CShopMgr() {
  game_client::Client().RegNetMessage<&CShopMgr::HandleBuyItem>(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, this, Refuse::Incomplete, false);
}

// Refills the lists from scratch, so it can be called again without doubling items.
void CShopMgr::SetShopList() {
  built = true;
  for (SubLists& lists : table_item)
    for (std::vector<ItemPtr>& list : lists) list.clear();
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const int rows = wov_item && pack ? wov_item->GetRowCount().value_or(0) : 0;
  // Table rows are counted from 1 here.
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_item->GetRowDataSafe(row);
    if (!data) continue;
    const auto type = g_fnParseTwoWholeNumbers(data->GetString("Type").value_or(""));
    const std::string_view mult = data->GetString("Shop_mult").value_or("");
    const auto comma = mult.find(',');
    if (!type || comma == std::string_view::npos) continue;
    // Only a pair of two zeros excludes a row: "0,0" is skipped, "0,5" stays. Text without a comma
    // was already skipped above.
    if (mult.substr(0, comma) == "0" && mult.substr(comma + 1) == "0") continue;
    const auto [category, sub] = *type;
    // Hero materials are never sold; a row outside the 4 x 5 lists has nowhere to go.
    if (category < 1 || category > kCategories || sub < 1 || sub > kSubCategories) continue;
    // Type numbers start at 1 and the arrays at 0, so category 2, sub 3 lands in table_item[1][2].
    // An id the backpack manager cannot resolve is left out.
    if (ItemPtr item = pack->FindItemById(data->id())) table_item[category - 1][sub - 1].push_back(std::move(item));
  }
  for (SubLists& lists : table_item)
    for (std::vector<ItemPtr>& list : lists)
      std::stable_sort(list.begin(), list.end(),
                       [](const ItemPtr& a, const ItemPtr& b) { return a->GetItemId() < b->GetItemId(); });
}

const CShopMgr::SubLists* CShopMgr::GetItemArrayTable(int category) {
  // The range check comes first, so a wrong category neither triggers a build nor indexes outside
  // the array.
  if (category < 1 || category > kCategories) return nullptr;
  if (!built) SetShopList();
  return &table_item[category - 1];
}

std::optional<int32_t> CShopMgr::FirstMatch(int category, int price_kind) {
  const SubLists* lists = GetItemArrayTable(category);
  if (!lists) return std::nullopt;
  // Sub-lists are searched in order, so a match with id 900 in the first wins over id 100 in the
  // second.
  for (const std::vector<ItemPtr>& list : *lists)
    for (const ItemPtr& item : list)
      if (item->IsPriceTypeValid(price_kind)) return item->GetItemId();
  return std::nullopt;
}

void CShopMgr::SendBuyItem(int price_kind, int32_t item_id, int32_t count) {
  CProtoC2SBuyItemFromShop request;
  request.SellType = price_kind;
  request.ItemTid = item_id;
  request.Count = count;
  game_client::Client().SendNetMessage(MSGID::C2S_BUY_ITEM_FORM_SHOP, request);
}

void CShopMgr::HandleBuyItem(const CProtoS2CBuyItemFromShopResp* reply, int) {
  // A reply without a Result is dropped silently; it counts as neither success nor error.
  if (!reply || !reply->Result.has_value()) return;
  if (!ErrCheck()(reply->Result.value())) return;
  static constexpr std::string_view kWhere = "CShopMgr::HandleBuyItem";
  // A missing Count is treated as 0 and still goes through the range check.
  const int32_t count = reply->Count.value_or(0);
  if (!g_fnFigureInRange(kWhere, CProtoS2CBuyItemFromShopResp::kName, "Count", count, 1)) return;
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const int32_t id = reply->ItemTid.value_or(0);
  // The id is checked against the item table before the lookup. The item can still be null
  // afterwards, in which case the tooltip shows an empty name.
  if (!pack || !wov_item || !wov_item->IsDataValid(int64_t{id})) {
    Eng().console().Line(std::string(kWhere) + ": ItemTid " + std::to_string(id) + " names no item; refused");
    return;
  }
  const ItemPtr item = pack->FindItemById(id);
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("shop_purchase_completed", item ? item->GetItemName() : std::string(),
                                                       g_fnConvertUnitByDigit(count, 10)));
  // Reached only when every check above has passed, so listeners hear of completed purchases
  // alone.
  Raise(EVTID::SHOP_PURCHASE_COMPLETED);
}

namespace shop_mgr {

void Init() {
  // Does nothing without a game client; a repeated call installs a new manager whose lists are not
  // built yet.
  if (g_game_client) g_game_client->mgr_shop.reset(std::make_unique<CShopMgr>());
}

}  // namespace shop_mgr

}  // namespace game
