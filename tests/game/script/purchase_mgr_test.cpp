// The store purchase flow: the product list from the server's "recharge.wov", the refused and
// sent order requests, the order reply that starts the store's purchase, and the server's pay
// verdict with its tooltip, driven through the dispatcher as the server would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/purchase_mgr.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// Columns are separated by tabs, the header gives name and type, and "end" closes the table.
// Product 1 has a limit of 1 with different extra amounts for the two sides of it, which the
// tooltip test needs; product 2 has limit 0.
constexpr const char* kTable =
    "wov 1\n"
    "ID:INT\tProductID:STRING\tNumber:INT\tLimit:INT\tLimit_Number:INT\tReward_number:INT\n"
    "1\tdiamonds_500\t500\t1\t500\t50\n"
    "2\tdiamonds_60\t60\t0\t60\t6\n"
    "2001\tfund_month\t0\t0\t0\t0\n"
    "10000\tfund_growth\t0\t0\t0\t0\n"
    "end\n";

// Takes pairs of product id and count. The ids need no table row, which lets a test send a count
// for a product that does not exist.
CProtoS2CRechargeDataSyn Counts(std::initializer_list<std::pair<int32_t, int32_t>> counts) {
  CProtoS2CRechargeDataSyn sync;
  for (auto [id, count] : counts) {
    CProtoRechargeData& d = sync.RechargeData.emplace_back();
    d.Id = id;
    d.LimitCount = count;
  }
  return sync;
}

// WovTid carries the table id, while ProductID is the store's name. The fixed "sku" matches no row
// in the table, so a result built here can be tied to a product only through its id.
CProtoS2CNotifyPayResult PayResult(int32_t result, int32_t product, const char* error = "") {
  CProtoS2CNotifyPayResult r;
  r.Result = result;
  r.OrderID = "ORD-1";
  r.PayWay = 1;
  r.Amount = 99;
  r.ProductID = "sku";
  r.ErrorInfo = error;
  r.WovTid = product;
  return r;
}

// The clock is fixed at kNow, because one of the console lines checked below includes the time.
class PurchaseMgrTest : public test_support::GameRoad {
 protected:
  void SetUp() override { LoadGameAt(kNow, {"/language/lang_purchase.xml"}); }
  CPurchaseMgr& Mgr() { return *g_game_client->mgr_purchase; }
  // A null table leaves the products unloaded. Store prices must be configured before this call,
  // as setting up the products is what asks the store for them. The event and network logs are
  // cleared afterwards but the store's calls are not, so those product requests remain visible to
  // StoreCalls().
  void Fill(const char* table = kTable, CProtoS2CRechargeDataSyn counts = {}) {
    if (table) { ASSERT_TRUE(wov_recharge->LoadMessageBaseData("recharge.wov", table)); }
    eng_.Call("enter", [&] { Mgr().InitFromGameMessage(counts); });
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  // The result tells whether an order request went out; false means that the flow refused the
  // product before sending.
  bool Query(int32_t id) {
    bool sent = false;
    eng_.Call("touch", [&] { sent = Mgr().QueryServerOrder(id); });
    return sent;
  }
  // The store's purchase calls, without the boot's sign-in.
  std::vector<std::string> StoreCalls() {
    std::vector<std::string> out;
    for (const std::string& call : eng_.store().Calls())
      if (call != "SilentSignIn") out.push_back(call);
    return out;
  }
  // The flow's lines start and end with a line break of their own.
  bool FramedLine(const std::string& text) {
    const std::vector<std::string> lines = eng_.console().Lines();
    // Both neighbours of a line are compared, so the search leaves out the first and the last
    // line. Writing the bound as i + 1 < size also keeps it right for an empty console, where size
    // - 1 would wrap around.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
      if (lines[i - 1] == "\r" && lines[i] == text + "\r" && lines[i + 1].empty()) return true;
    return false;
  }
};

// With no products there is nothing to request, and the commit must be left out as well. A request
// for an id without a row ends at the lookup, before the network.
TEST_F(PurchaseMgrTest, AnEmptyTableGivesNoProductsNoCommitAndRefusesEveryRequest) {
  Fill(nullptr);
  EXPECT_TRUE(Mgr().GetPurchaseItems().empty());
  EXPECT_THAT(StoreCalls(), IsEmpty());
  EXPECT_FALSE(Query(1));
  EXPECT_TRUE(FramedLine("--[purchase] preparepay failed! invalid wov id 1."));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(PurchaseMgrTest, TheTableAsksTheStoreForEveryProductOnceAndTheServerSetsTheCounts) {
  // This has to come before Fill, since the price is taken from the store's answer to the product
  // request.
  eng_.store().config().products["diamonds_500"] = {"$4.99", 499};
  Fill(kTable, Counts({{1, 2}, {77, 5}}));
  ASSERT_EQ(Mgr().GetPurchaseItems().size(), 4u);
  // The requests follow the order of the table, and the single commit comes after the last of
  // them.
  EXPECT_THAT(StoreCalls(), ElementsAre("RequestProductInfo diamonds_500", "RequestProductInfo diamonds_60",
                                        "RequestProductInfo fund_month", "RequestProductInfo fund_growth",
                                        "CommitProductInfoRequests"));
  // The reference is kept across the later push on purpose: the count changes in the item itself,
  // and the item is not replaced by a new one.
  const CPurchaseItem& item = *Mgr().GetPurchaseItems().at(1);
  EXPECT_EQ(item.Getpurchase_count(), 2);
  EXPECT_EQ(item.GetSku(), "diamonds_500");
  EXPECT_EQ(item.GetPrice_TextWithCurrency(), "$4.99");
  EXPECT_EQ(item.GetPrice_IntMul100(), 499);
  // A product the store has no answer for shows no price.
  EXPECT_EQ(Mgr().GetPurchaseItems().at(2)->GetPrice_TextWithCurrency(), "");
  EXPECT_EQ(Mgr().GetPurchaseItems().at(2)->GetPrice_IntMul100(), 0);
  // A later push replaces the count; an unknown id is ignored.
  Arrive(MSGID::S2C_RECHARGE_DATA_SYN, Counts({{1, 3}, {5, 1}}));
  EXPECT_EQ(item.Getpurchase_count(), 3);
  EXPECT_EQ(Mgr().GetPurchaseItems().size(), 4u);
}

// The check is made per product. A purchase left open for product 1 refuses that one before
// anything is sent, while product 2 goes through.
TEST_F(PurchaseMgrTest, AnUnfinishedStorePurchaseHoldsBackOnlyItsOwnProduct) {
  eng_.store().config().unfinished["diamonds_500"] = 1;
  Fill();
  // Nothing reaches the server here, so no order is created that the store could not serve.
  EXPECT_FALSE(Query(1));
  EXPECT_TRUE(FramedLine("--[purchase] preparepay failed! pre-order still uncompleted! product id: diamonds_500."));
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_TRUE(Query(2));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PREPARE_PAY)));
  EXPECT_TRUE(FramedLine("--[purchase] preparepay send c2s netmsg! wov id 2. timestamp " + std::to_string(kNow) + "."));
}

TEST_F(PurchaseMgrTest, TheOrderReplyStartsTheStorePurchaseOrReportsItsRefusalOnce) {
  eng_.store().config().products["diamonds_500"] = {"$4.99", 499};
  Fill();
  ASSERT_TRUE(Query(1));
  // A refusal is passed on as an event with result, order id, product and custom info, and the
  // store is never called.
  CProtoS2CPreparePayResp refused;
  refused.Result = 3;
  refused.OrderID = "O-3";
  refused.CustomInfo = "C-3";
  refused.ProductID = "diamonds_500";
  Arrive(MSGID::S2C_PREPARE_PAY_RESP, refused);
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP), ElementsAre("3 O-3 diamonds_500 C-3"));
  EXPECT_TRUE(eng_.store().Purchases().empty());

  eng_.events().ClearHistory();
  // The first reply ended the earlier order, so a new request is needed before a second reply can
  // arrive.
  ASSERT_TRUE(Query(1));
  CProtoS2CPreparePayResp ok = refused;
  ok.Result = 0;
  Arrive(MSGID::S2C_PREPARE_PAY_RESP, ok);
  // An accepted order raises no such event, because the flow continues in the store and its
  // outcome is reported from there.
  EXPECT_EQ(RaisedCount(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP), 0);
  ASSERT_EQ(eng_.store().Purchases().size(), 1u);
  // Order id, custom info and product are handed on from the reply unchanged. The price is not
  // part of the reply: 499 is what the store gave for this product.
  const engine::StorePurchase& p = eng_.store().Purchases().front();
  EXPECT_EQ(p.order_id, "O-3");
  EXPECT_EQ(p.custom_info, "C-3");
  EXPECT_EQ(p.product_id, "diamonds_500");
  EXPECT_EQ(p.price_mul100, 499);
  EXPECT_EQ(p.quantity, 1);
  EXPECT_EQ(p.reserved, 0);
  EXPECT_EQ(p.extra, "");
  // The store's log names the product only; its completion arrives as the game event.
  EXPECT_EQ(StoreCalls().back(), "Purchase diamonds_500");
  // The completion is not looked for until a frame has run after the purchase was started.
  eng_.Frame();
  EXPECT_THAT(RaisedLines(EVTID::USER_PAID_SUCCESS), ElementsAre("1 diamonds_500"));
}

// Every way the flow refuses a product tells the player that it cannot be bought, once; a sent
// order and a cancelled store dialog say nothing.
TEST_F(PurchaseMgrTest, AProductTheStoreCannotSellShowsItsTipOnce) {
  struct Case {
    const char* name;
    int32_t product;
    const char* unfinished;         // a store product id with an unfinished purchase, or none
    std::optional<int32_t> result;  // the order reply's result; none: the reply carries no message
    bool answered;                  // an order reply arrives
    bool tip;
  };
  // The first two rows are refused before sending and so have no reply. The last is the only one
  // to reach the store, and it must show no tip even though the dialog is cancelled.
  const Case cases[] = {
      {"no table row", 99, nullptr, 0, false, true},
      {"an unfinished store purchase", 1, "diamonds_500", 0, false, true},
      {"an order the server refuses", 1, nullptr, 3, true, true},
      {"an order reply without a message", 1, nullptr, std::nullopt, true, true},
      {"an order the server takes", 1, nullptr, 0, true, false},
  };
  eng_.store().config().products["diamonds_500"] = {"$4.99", 499};
  // The outcome is set to cancel so that the accepted order does not end in a payment, and any tip
  // seen would have to come from the flow itself.
  eng_.store().config().outcome = engine::StorePurchaseOutcome::Cancel;
  Fill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unfinished purchase of the second row would otherwise refuse product 1 in all the rows
    // after it.
    eng_.store().config().unfinished.clear();
    if (c.unfinished) eng_.store().config().unfinished[c.unfinished] = 1;
    eng_.events().ClearHistory();
    Query(c.product);
    if (c.answered) {
      if (c.result) {
        CProtoS2CPreparePayResp reply;
        reply.Result = *c.result;
        reply.ProductID = "diamonds_500";
        Arrive(MSGID::S2C_PREPARE_PAY_RESP, reply);
      } else {
        // A missing message is given to the handler directly, because Arrive always delivers a
        // record.
        eng_.Call("no reply", [&] { Mgr().HandleServerOrderResp(nullptr); });
      }
    }
    // The frame runs before the tooltips are read, so a tip that comes late, or comes twice, is
    // counted as well.
    eng_.Frame();
    if (c.tip)
      EXPECT_THAT(Tooltips(), ElementsAre("This product cannot be bought now."));
    else
      EXPECT_THAT(Tooltips(), IsEmpty());
  }
}

TEST_F(PurchaseMgrTest, ACancelledStoreDialogReportsNothing) {
  eng_.store().config().outcome = engine::StorePurchaseOutcome::Cancel;
  Fill();
  ASSERT_TRUE(Query(1));
  CProtoS2CPreparePayResp ok;
  ok.Result = 0;
  ok.ProductID = "diamonds_500";
  Arrive(MSGID::S2C_PREPARE_PAY_RESP, ok);
  eng_.Frame();
  // The purchase was started and is recorded, so the missing paid event is due to the cancelled
  // dialog and not to an order that never reached the store.
  EXPECT_EQ(eng_.store().Purchases().size(), 1u);
  EXPECT_EQ(RaisedCount(EVTID::USER_PAID_SUCCESS), 0);
}

// A verdict that comes while its product's order still awaits the reply ends that wait; one on
// another product, or with no order awaited, cancels nothing.
TEST_F(PurchaseMgrTest, AVerdictBeforeItsOrderReplyEndsTheOrdersWaitAlone) {
  Fill();
  // The network log shows an ended wait as this text with the awaited message id, so only a
  // cancelled wait for the order reply can match.
  const std::string cancel = "CancelWait " + std::to_string(MSGID::S2C_PREPARE_PAY_RESP);
  ASSERT_TRUE(Query(1));
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(0, 2));
  EXPECT_THAT(eng_.net().Calls(), Not(Contains(cancel))) << "another product's verdict";
  // With a WovTid of 0 the verdict names no table row, so it has to be matched by its store
  // product id instead.
  CProtoS2CNotifyPayResult by_sku = PayResult(0, 0);
  by_sku.ProductID = "diamonds_500";
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, by_sku);
  EXPECT_THAT(eng_.net().Calls(), Contains(cancel)) << "its store product's";
  eng_.net().ClearCalls();
  // This verdict does name product 1, but the order stopped being awaited with the verdict before
  // it, so there is no wait left to cancel.
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(0, 1));
  EXPECT_THAT(eng_.net().Calls(), Not(Contains(cancel))) << "no order awaited any more";

  ASSERT_TRUE(Query(1));
  // Even a reply with nothing filled in ends the waiting. The later verdict on the same product
  // then finds no order to end.
  Arrive(MSGID::S2C_PREPARE_PAY_RESP, CProtoS2CPreparePayResp{});
  eng_.net().ClearCalls();
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(0, 1));
  EXPECT_THAT(eng_.net().Calls(), Not(Contains(cancel))) << "the order's reply came first";
}

TEST_F(PurchaseMgrTest, ThePayResultNamesTheProductKindInItsTooltip) {
  struct Case {
    int32_t product;
    int32_t count;  // the server's count of product 1 when the result arrives
    const char* tooltip;
    int vip_updates;
  };
  // Products 2002, 2003 and 2999 have no row in the table, so the kind of card follows from the id
  // alone, and 2999 still counts as a year card. For product 1 the count decides: at the limit of
  // 1 it adds 500 + 500 = 1,000 diamonds, above it 500 + 50 = 550.
  const Case cases[] = {
      {10000, 0, "Purchase complete: the growth fund is active.", 0},
      {2001, 0, "Purchase complete: Month card is active.", 0},
      {2002, 0, "Purchase complete: Quarter card is active.", 0},
      {2003, 0, "Purchase complete: Year card is active.", 0},
      {2999, 0, "Purchase complete: Year card is active.", 0},
      // A count equal to Limit still earns the bonus; one above it earns the reward.
      {1, 1, "Purchase complete: 1,000 diamonds added.", 1},
      {1, 2, "Purchase complete: 550 diamonds added.", 1},
  };
  Fill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // The count has to be in place before the result arrives, because the tooltip is worked out
    // from it at that moment.
    Arrive(MSGID::S2C_RECHARGE_DATA_SYN, Counts({{1, c.count}}));
    eng_.events().ClearHistory();
    Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(0, c.product));
    EXPECT_THAT(Tooltips(), ElementsAre(c.tooltip));
    EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE), c.vip_updates);
    // The line holds result, order id, table id, store product, amount and pay way, in that order.
    EXPECT_THAT(RaisedLines(EVTID::PURCHASE_FINALLY_SUCCEEDED),
                ElementsAre("0 ORD-1 " + std::to_string(c.product) + " sku 99 1"));
  }
}

TEST_F(PurchaseMgrTest, ARejectedOrIncompletePayResultGrantsNothing) {
  Fill();
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(5, 1));
  // The line ends in a blank because the error text that follows the result is empty.
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_FINALLY_ERROR), ElementsAre("5 "));
  EXPECT_THAT(Tooltips(), IsEmpty());

  eng_.events().ClearHistory();
  // The last argument cuts the message short. It says that payment succeeded, yet an incomplete
  // record must raise neither the success nor the error event.
  Arrive(MSGID::S2C_NOTIFY_PAY_RESULT, PayResult(0, 1), true);
  EXPECT_TRUE(eng_.console().HasPart("CPurchaseMgr::HandleServerPayResultResp refuses the incomplete"));
  EXPECT_EQ(RaisedCount(EVTID::PURCHASE_FINALLY_SUCCEEDED), 0);
  EXPECT_EQ(RaisedCount(EVTID::PURCHASE_FINALLY_ERROR), 0);
  EXPECT_THAT(Tooltips(), IsEmpty());
}

// A gain of 0 is a valid message and simply has nothing to tell the player.
TEST_F(PurchaseMgrTest, TheContributionTooltipNeedsAGain) {
  Fill();
  CProtoS2CNotifyAfterRecharge after;
  after.AddContributeVal = 0;
  Arrive(MSGID::S2C_NOTIFY_AFTER_RECHARGE, after);
  EXPECT_THAT(Tooltips(), IsEmpty());
  after.AddContributeVal = 40;
  Arrive(MSGID::S2C_NOTIFY_AFTER_RECHARGE, after);
  EXPECT_THAT(Tooltips(), ElementsAre("Your alliance contribution grew by 40."));
}

// Needs no game, as it only turns records into text. Such text may end up in logs, where an order
// id must not be readable.
TEST(PaymentRecordText, OrderIdsAndCustomInfoAreHidden) {
  CProtoS2CPreparePayResp order;
  order.OrderID = "ORD-SECRET";
  order.CustomInfo = "CUSTOM-SECRET";
  order.ProductID = "sku";
  CProtoS2CNotifyPayResult result;
  result.OrderID = "ORD-SECRET";
  // Both record types are checked, since each carries an order id of its own. The second
  // expectation asks for the placeholder, so a field that was silently left out would fail too.
  for (const std::string& text : {msgproto::RecordText(order), msgproto::RecordText(result)}) {
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_NE(text.find(msgproto::kHiddenText), std::string::npos) << text;
  }
}

}  // namespace
