/*
 * Takes a purchase from the tap to the server's verdict: the product is ordered from the server,
 * the order reply is handed to the store, and a separate pay-result message decides success or
 * failure. Products come from the recharge table, held by row id, with the server's purchase
 * counts laid over them. The table must be read before the counts, which otherwise find no item.
 * ordering names the product whose order is still open; the order reply, a matching verdict or the
 * end of the extra wait clears it, and each of them checks or resets it so the player hears one
 * outcome.
 */
#include "game/script/purchase_mgr.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_client.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

WovRecordPtr Row(int32_t id) { return wov_recharge ? wov_recharge->GetDataSafe(id) : nullptr; }

int64_t RowInt(const WovRecordPtr& row, std::string_view column) {
  return row ? row->GetInt(column).value_or(0) : 0;
}

void Line(const std::string& text) { Eng().console().Line("\r\n" + text + "\r\n"); }

// Every refusal of the flow ends here: without it a tap on a product the store cannot sell
// would show the player nothing at all.
void TellUnavailable() { Tip(g_fnStringFormat("purchase_unavailable")); }

// Null until SetPayAnswered is called; verdicts are handled without it as well.
CPurchaseMgr::PayAnswered g_pay_answered = nullptr;

}  // namespace

// Nothing means the row is gone, while an empty string means a row without a ProductID; the
// verdict matching compares against both.
std::optional<std::string> CPurchaseItem::GetSku() const {
  const WovRecordPtr row = Row(id);
  if (!row) return std::nullopt;
  return std::string(row->GetString("ProductID").value_or(""));
}

std::string CPurchaseItem::GetPrice_TextWithCurrency() const {
  const std::optional<std::string> sku = GetSku();
  return sku ? Eng().store().PriceText(*sku).value_or("") : "";
}

int64_t CPurchaseItem::GetPrice_IntMul100() const {
  const std::optional<std::string> sku = GetSku();
  return sku ? Eng().store().PriceIntMul100(*sku).value_or(0) : 0;
}

// The limited bonus applies up to and including the limit. With Number 60, Limit 1, Limit_Number
// 60 and Reward_number 6, a count of 1 gives 120 and a count of 2 gives 66. Without a row the sum
// is 0.
int64_t CPurchaseItem::DiamondsOfPurchase() const {
  const WovRecordPtr row = Row(id);
  const int64_t bonus = purchase_count <= RowInt(row, "Limit") ? RowInt(row, "Limit_Number")
                                                                 : RowInt(row, "Reward_number");
  return RowInt(row, "Number") + bonus;
}

CPurchaseMgr::CPurchaseMgr() {
  CGameClient& client = game_client::Client();
  client.RegNetMessage<&CPurchaseMgr::SyncPurchaseLimit>(MSGID::S2C_RECHARGE_DATA_SYN, this, Refuse::Incomplete, true);
  client.RegNetMessage<&CPurchaseMgr::HandleServerOrderResp>(MSGID::S2C_PREPARE_PAY_RESP, this,
                                                             &CPurchaseMgr::HandleServerOrderCut, false);
  client.RegNetMessage<&CPurchaseMgr::HandleServerPayResultResp>(MSGID::S2C_NOTIFY_PAY_RESULT, this, Refuse::Incomplete, true);
  client.RegNetMessage<&CPurchaseMgr::NotifyAfterRecharge>(MSGID::S2C_NOTIFY_AFTER_RECHARGE, this, Refuse::Incomplete, true);
}

// The order matters: the sync only updates items that the table reading has created.
void CPurchaseMgr::InitFromGameMessage(const CProtoS2CRechargeDataSyn& sync) {
  InitRechargeWov();
  SyncPurchaseLimit(&sync);
}

// Every item is made anew, so a second run loses the purchase counts until the next sync and
// invalidates pointers to the old items.
void CPurchaseMgr::InitRechargeWov() {
  const int rows = wov_recharge ? wov_recharge->GetRowCount().value_or(0) : 0;
  bool seen = false;
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_recharge->GetRowDataSafe(row);
    const std::optional<int64_t> id = data ? data->GetInt("ID") : std::nullopt;
    if (!id) continue;
    seen = true;
    product_map[static_cast<int32_t>(*id)] = std::make_unique<CPurchaseItem>(static_cast<int32_t>(*id));
    Eng().store().RequestProductInfo(std::string(data->GetString("ProductID").value_or("")));
  }
  // The product requests are gathered row by row and committed once, and not at all if no row had
  // an id.
  if (seen) Eng().store().CommitProductInfoRequests();
}

// Also runs as a push on its own. Entries lacking an id or count, and ids not in the table, are
// skipped; items not mentioned keep their count.
void CPurchaseMgr::SyncPurchaseLimit(const CProtoS2CRechargeDataSyn* record, int) {
  if (!record) return;
  for (const CProtoRechargeData& data : record->RechargeData) {
    if (!data.Id.has_value() || !data.LimitCount.has_value()) continue;
    auto it = product_map.find(data.Id.value());
    if (it != product_map.end()) it->second->purchase_count = data.LimitCount.value();
  }
}

void CPurchaseMgr::NotifyAfterRecharge(const CProtoS2CNotifyAfterRecharge* record, int) {
  const int32_t value = record ? record->AddContributeVal.value_or(0) : 0;
  if (value > 0) Tip(g_fnStringFormat("tip_after_recharge", value));
}

// True means the order is under way, not that anything is paid; the outcome arrives through the
// handlers.
bool CPurchaseMgr::QueryServerOrder(int32_t product_id) {
  auto it = product_map.find(product_id);
  if (it == product_map.end()) {
    Line("--[purchase] preparepay failed! invalid wov id " + std::to_string(product_id) + ".");
    TellUnavailable();
    return false;
  }
  const std::string sku = it->second->GetSku().value_or("");
  // A purchase the store has not finished for the same product blocks a new order, so the two
  // cannot overlap.
  if (Eng().store().UnfinishedPurchases(sku) > 0) {
    Line("--[purchase] preparepay failed! pre-order still uncompleted! product id: " + sku + ".");
    TellUnavailable();
    return false;
  }
  CProtoC2SPreparePay request;
  request.Index = product_id;
  const auto now = static_cast<uint32_t>(Eng().server_clock().Now());
  request.UParam = now;
  // Returns false only if the send fails while an earlier order's answer is still owed. ordering
  // is then left alone, because it still belongs to that earlier product.
  if (!game_client::Client().SendNetMessage(MSGID::C2S_PREPARE_PAY, request) &&
      game_client::Client().IsAnswerOwed(MSGID::C2S_PREPARE_PAY))
    return false;
  ordering = product_id;
  Line("--[purchase] preparepay send c2s netmsg! wov id " + std::to_string(product_id) + ". timestamp " +
       std::to_string(now) + ".");
  return true;
}

// On success no event is raised here, since the store takes over; on failure listeners get the
// result code, or a bare -1 when there is no record.
void CPurchaseMgr::HandleServerOrderResp(const CProtoS2CPreparePayResp* record, int) {
  // Cleared on every path, since any answer, even a failed one, ends the wait for this order.
  ordering.reset();
  if (!record) {
    Raise(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP, -1);
    TellUnavailable();
    return;
  }
  // A reply without a result counts as failed, so the store is never opened on it.
  const int32_t result = record->Result.value_or(-1);
  if (result != 0) {
    Raise(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP,
          engine::Args(result, record->OrderID.value_or(""), record->ProductID.value_or(""),
                       record->CustomInfo.value_or("")));
    TellUnavailable();
    return;
  }
  engine::StorePurchase purchase;
  purchase.order_id = record->OrderID.value_or("");
  purchase.custom_info = record->CustomInfo.value_or("");
  purchase.product_id = record->ProductID.value_or("");
  // An unknown price goes to the store as 0 and does not stop the purchase. The role and server
  // fields below likewise keep their defaults when their source is absent.
  purchase.price_mul100 = Eng().store().PriceIntMul100(purchase.product_id).value_or(0);
  if (CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute)) {
    purchase.role_name = player->GetName();
    purchase.role_id = player->GetRoleIdString();
    purchase.role_level = player->GetLevel();
    purchase.vip_level = player->GetVipLevel();
  }
  if (g_login_client) {
    if (const std::optional<CServerRecord> server = g_login_client->GetSelectedServer()) {
      purchase.server_id = server->id;
      purchase.server_name = server->name;
    }
  }
  Eng().store().Purchase(purchase);
}

void CPurchaseMgr::HandleServerOrderCut(const CProtoS2CPreparePayResp*, int) {
  // Without its whole reply the order cannot be paid, but the server may still settle the
  // purchase: its verdict is awaited one wait time-out before the player hears the answer was
  // unreadable, so that a verdict that comes tells only itself.
  if (!ordering) return;
  Line("--[purchase] the order reply of wov id " + std::to_string(*ordering) +
       " could not be read; the server's verdict is awaited.");
  // ordering stays set during this wait, so that HandleServerPayResultResp can match the verdict
  // against it. The callback holds this, so the manager must outlive the wait.
  game_client::Client().handle_msg->Wait(SendWait{MSGID::S2C_NOTIFY_PAY_RESULT, 0,
                                                  [this] {
                                                    // An empty ordering means the verdict has already
                                                    // settled the purchase, and the unreadable-reply tip
                                                    // would contradict it.
                                                    if (!ordering) return;
                                                    ordering.reset();
                                                    g_fnTipUnreadableReply();
                                                  },
                                                  false});
}

// Holds one listener; a later call replaces it and null removes it.
void CPurchaseMgr::SetPayAnswered(PayAnswered forget) { g_pay_answered = forget; }

// Handles verdicts for any product, including ones not ordered in this session, so nothing below
// the matching step depends on ordering.
void CPurchaseMgr::HandleServerPayResultResp(const CProtoS2CNotifyPayResult* record, int) {
  if (!record) return;
  // The verdict settles the purchase: an order reply still awaited has nothing left to say, and
  // its running out would tell of a server that did answer.
  if (ordering) {
    auto it = product_map.find(*ordering);
    // Matches by row id or by store product. With order 5 open, a verdict without WovTid reads as
    // 0 but still matches if its ProductID is that of row 5. A verdict for another product leaves
    // the order open.
    if (record->WovTid.value_or(0) == *ordering ||
        (it != product_map.end() && it->second->GetSku() == record->ProductID.value_or(""))) {
      Line("--[purchase] the verdict came before the order reply of wov id " + std::to_string(*ordering) +
           ", which is no longer awaited.");
      // Ends the wait for the order reply before ordering is cleared, so its time-out cannot
      // report a failure after the verdict.
      g_fnNetCancelWaitMsg(MSGID::S2C_PREPARE_PAY_RESP);
      ordering.reset();
    }
  }
  // The server has answered for the product: its fund pages may order it again.
  if (g_pay_answered) {
    // Called before the result is looked at, so a failed payment frees the product too. The
    // listener may get 0 and may get the same id twice, here and from the loop, which covers every
    // row sharing the store product.
    g_pay_answered(record->WovTid.value_or(0));
    for (const auto& [id, item] : product_map)
      if (item->GetSku() == record->ProductID.value_or("")) g_pay_answered(id);
  }
  // A missing result reads as -1 and takes the error path, so success is announced only on an
  // explicit 0.
  const int32_t result = record->Result.value_or(-1);
  if (result != 0) {
    Raise(EVTID::PURCHASE_FINALLY_ERROR, engine::Args(result, record->ErrorInfo.value_or("")));
    return;
  }
  const int32_t product = record->WovTid.value_or(0);
  Raise(EVTID::PURCHASE_FINALLY_SUCCEEDED,
        engine::Args(result, record->OrderID.value_or(""), std::to_string(product), record->ProductID.value_or(""),
                     std::to_string(record->Amount.value_or(0)), std::to_string(record->PayWay.value_or(0))));
  if (CEventsLogger* logger = game_client::Find(&CGameClient::player_event_logger))
    logger->HandlePurchaseMessage(*record);
  HandleRechatgeSuccess(product);
}

// Only tells the player and raises the refresh event; no diamonds are added here.
void CPurchaseMgr::HandleRechatgeSuccess(int32_t product_id) {
  // Tested before the range below, so the fund never gets a card's text. Funds and cards return
  // early and skip the VIP event.
  if (product_id == kGrowUpFundProductId) {
    Tip(g_fnStringFormat("iap_complete_3"));
    return;
  }
  if (product_id > kLastDiamondProductId) {
    // Any id above the diamond range that is neither the month nor the quarter fund gets the third
    // card text, so a new product there needs its own case.
    const char* card = product_id == kMonthFundProductId     ? "recharge_cards_1"
                       : product_id == kQuarterFundProductId ? "recharge_cards_2"
                                                             : "recharge_cards_3";
    Tip(g_fnStringFormat("iap_complete_2", g_fnStringFormat(card)));
    return;
  }
  auto it = product_map.find(product_id);
  if (it == product_map.end()) {
    // No row to count diamonds from: the server has granted them; only the VIP header re-reads.
    Eng().console().Line("--[purchase] pay result for unknown wov id " + std::to_string(product_id));
  } else {
    Tip(g_fnStringFormat("iap_complete_1", g_fnNumberToSeparatorString(it->second->DiamondsOfPurchase())));
  }
  Raise(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE);
}

namespace purchase_mgr {

// The client must exist first, because the manager registers its handlers in its constructor.
void Init() {
  if (!g_game_client) return;
  g_game_client->mgr_purchase.reset(std::make_unique<CPurchaseMgr>());
  // The store's own report, passed on with whatever status it gives. It is separate from the
  // server's verdict, which alone leads to the success tips.
  Eng().store().SetPaidCallback([](int status, const std::string& product_id) {
    Raise(EVTID::USER_PAID_SUCCESS, engine::Args(status, product_id));
  });
}

}  // namespace purchase_mgr

}  // namespace game
