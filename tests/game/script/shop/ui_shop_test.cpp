// The item shop over a small item table of its own: which items the sale lists hold and in what
// order, the rows and separators of the list page, the price kind a shop opened on an item starts
// at, the buy button's way on a short balance, and the buy dialog's counts and confirmation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/shop/shop_mgr.h"
#include "game/script/shop/ui_shop_main.h"
#include "game/script/shop/ui_shop_purchase.h"
#include "game/script/ui_common_notification_get_lack_item_in_shop.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Battle sub-category 1 holds five items sold for both kinds, written out of order; 21 is sold
// for diamonds only, 22 for nothing, 51 is a hero material.
constexpr const char* kItems =
    "wov 1\n"
    "Id:INT\tType:STRING\tUse:INT\tBuff_ID:INT\tSale:INT\tParameter:INT\tValue:INT\tValue_diamonds:INT\t"
    "Shop_mult:STRING\tIcon:STRING\tName:STRING\tDesc:STRING\tGet:STRING\tDisplay_num:INT\n"
    "15\t1,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/15.png\tn15\td15\t2\t0\n"
    "11\t1,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/11.png\tn11\td11\t2\t0\n"
    "12\t1,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/12.png\tn12\td12\t2\t0\n"
    "13\t1,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/13.png\tn13\td13\t2\t0\n"
    "14\t1,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/14.png\tn14\td14\t2\t0\n"
    "21\t1,2\t0\t0\t0\t1\t100\t10\t0,1\t/i/21.png\tn21\td21\t2\t0\n"
    "22\t1,3\t0\t0\t0\t1\t100\t10\t0,0\t/i/22.png\tn22\td22\t2\t0\n"
    "31\t2,1\t0\t0\t0\t1\t50\t5\t1,1\t/i/31.png\tn31\td31\t2\t0\n"
    "51\t5,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/51.png\tn51\td51\t2\t0\n"
    "end\n";

std::vector<int32_t> Ids(const std::vector<ItemPtr>& items) {
  std::vector<int32_t> ids;
  for (const ItemPtr& item : items) ids.push_back(item->GetItemId());
  return ids;
}

class ShopTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_purchase.xml", "/language/lang_common_messagebox.xml"});
    // The server's copy at game entry, before the shop's first read.
    ASSERT_TRUE(wov_item->LoadMessageBaseData("item.wov", kItems));
    Balance("950", "25");
    eng_.events().ClearHistory();
  }
  void Balance(const std::string& gold, const std::string& diamonds) {
    CProtoAttribute r;
    r.Name = "Knight";
    r.Gold = gold;
    r.DiamondSys = "0";
    r.DiamondBuy = diamonds;
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
  // Runs the deferred effects of the last touch (native dialogs among them).
  void Settle() { eng_.Frame(); }
  CShopMgr& Shop() { return *g_game_client->mgr_shop; }
  static CShopMainUI& Window() {
    return *dynamic_cast<CShopMainUI*>(CUIManage::Singleton().GetUIController(CShopMainUI::kTypeName));
  }
  static CShopListPrefab& List() { return *Window().ui_list; }
  static CShopPurchasePrefab& Dialog() {
    return *dynamic_cast<CShopPurchaseUI*>(CUIManage::Singleton().GetUIController(CShopPurchaseUI::kTypeName))
                ->purchase;
  }
  // Each list entry: "-" for a separator, else the ids of its row.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    CShopListPrefab& list = List();
    for (int i = 0; i < list.GetScrollListItemCount(list.scl_item); ++i) {
      auto* row = dynamic_cast<CShopRowPrefab*>(list.GetScrollListItem(list.scl_item, i));
      if (!row) {
        out.push_back("-");
        continue;
      }
      std::string ids;
      for (const ItemPtr& item : row->items) ids += (ids.empty() ? "" : " ") + std::to_string(item->GetItemId());
      out.push_back(ids);
    }
    return out;
  }
  std::vector<int32_t> SelectedCells() {
    std::vector<int32_t> ids;
    for (CShopItemPrefab* cell : List().Cells())
      if (cell->img_select->visible) ids.push_back(cell->ItemId());
    return ids;
  }
  void DragKnob(double fraction) {
    CShopPurchasePrefab& d = Dialog();
    const double y = d.btn_roll->y + d.btn_roll->height / 2;
    const double x0 = d.btn_roll->x + d.btn_roll->width / 2;
    const double x1 = d.img_track->x + d.btn_roll->width / 2 + fraction * (d.img_track->width - d.btn_roll->width);
    eng_.gui().Press(*d.btn_roll, engine::MouseAction::Down, x0, y);
    eng_.gui().Press(*d.btn_roll, engine::MouseAction::Move, x1, y);
    eng_.gui().Press(*d.btn_roll, engine::MouseAction::Up, x1, y);
  }
};

TEST_F(ShopTest, TheSaleListsHoldSoldItemsByIdAndNeverAHeroMaterial) {
  const CShopMgr::SubLists* battle = Shop().GetItemArrayTable(static_cast<int>(EItemType::Battle));
  ASSERT_NE(battle, nullptr);
  EXPECT_THAT(Ids((*battle)[0]), ElementsAre(11, 12, 13, 14, 15));
  EXPECT_THAT(Ids((*battle)[1]), ElementsAre(21));
  EXPECT_THAT(Ids((*battle)[2]), IsEmpty());
  EXPECT_THAT(Ids((*Shop().GetItemArrayTable(2))[0]), ElementsAre(31));
  for (int outside : {0, 5, 6}) EXPECT_EQ(Shop().GetItemArrayTable(outside), nullptr) << outside;
  EXPECT_EQ(Shop().FirstMatch(1, static_cast<int>(EPriceType::Gold)), 11);
  EXPECT_EQ(Shop().FirstMatch(3, static_cast<int>(EPriceType::Gold)), std::nullopt);
}

// Sub-category 5 is a category's last and 6 is past it; category 4 is the last the shop has.
TEST_F(ShopTest, TheLastSubCategoryAndTheLastCategoryAreListedAndOnePastTheLastIsNot) {
  const std::string header(kItems, std::string_view(kItems).find("15\t"));
  ASSERT_TRUE(wov_item->LoadMessageBaseData(
      "item.wov", header +
                      "65\t1,5\t0\t0\t0\t1\t100\t10\t1,1\t/i/65.png\tn65\td65\t2\t0\n"
                      "66\t1,6\t0\t0\t0\t1\t100\t10\t1,1\t/i/66.png\tn66\td66\t2\t0\n"
                      "41\t4,1\t0\t0\t0\t1\t100\t10\t1,1\t/i/41.png\tn41\td41\t2\t0\n"
                      "end\n"));
  const CShopMgr::SubLists* battle = Shop().GetItemArrayTable(static_cast<int>(EItemType::Battle));
  ASSERT_NE(battle, nullptr);
  for (int sub = 0; sub < 4; ++sub) EXPECT_THAT(Ids((*battle)[sub]), IsEmpty()) << sub + 1;
  EXPECT_THAT(Ids((*battle)[4]), ElementsAre(65)) << "1,6 has no list";
  const CShopMgr::SubLists* special = Shop().GetItemArrayTable(static_cast<int>(EItemType::Special));
  ASSERT_NE(special, nullptr);
  EXPECT_THAT(Ids((*special)[0]), ElementsAre(41));
  Raise(EVTID::SHOP_MAIN_OPEN);
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_THAT(Entries(), ElementsAre("-", "65", "-")) << "the fifth list is walked";
  Raise(EVTID::SHOP_ITEM_TYPE_CHANGED, engine::Args(static_cast<int>(EItemType::Special)));
  EXPECT_THAT(Entries(), ElementsAre("-", "41", "-"));
  EXPECT_EQ(List().item_id, 41);
}

TEST_F(ShopTest, TheListPutsTwoToARowWithSeparatorsAndSelectsTheFirstMatch) {
  Raise(EVTID::SHOP_MAIN_OPEN);
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_THAT(Entries(), ElementsAre("-", "11 12", "13 14", "15", "-"));
  EXPECT_EQ(List().item_id, 11);
  EXPECT_THAT(SelectedCells(), ElementsAre(11));
  EXPECT_TRUE(List().btn_buy->visible);
  EXPECT_EQ(List().lb_price->text, "100");
  // Diamond prices add item 21's sub-category.
  Touch(List().btn_diamond);
  EXPECT_THAT(Entries(), ElementsAre("-", "11 12", "13 14", "15", "-", "21", "-"));
  EXPECT_EQ(List().lb_price->text, "10");
  // A cell selects its item; the mark moves.
  Touch(List().Cells()[5]->btn_item);
  EXPECT_THAT(SelectedCells(), ElementsAre(21));
  // A category with nothing sold: one separator, no selection, a hidden panel.
  Raise(EVTID::SHOP_ITEM_TYPE_CHANGED, engine::Args(static_cast<int>(EItemType::Speed)));
  EXPECT_THAT(Entries(), ElementsAre("-"));
  EXPECT_FALSE(List().btn_buy->visible);
  EXPECT_FALSE(List().lb_name->visible);
}

TEST_F(ShopTest, AShopOpenedOnAnItemStartsAtAKindThatSellsItAndALaterOpeningKeepsTheLastVisit) {
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(21));
  EXPECT_EQ(Window().price_type, static_cast<int>(EPriceType::Diamond));
  EXPECT_TRUE(Window().return_after_purchase);
  EXPECT_THAT(SelectedCells(), ElementsAre(21));
  Raise(EVTID::SHOP_MAIN_CLOSE);
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(31));
  EXPECT_EQ(Window().price_type, static_cast<int>(EPriceType::Gold));
  EXPECT_EQ(Window().item_type, static_cast<int>(EItemType::Material));
  Raise(EVTID::SHOP_MAIN_CLOSE);
  Raise(EVTID::SHOP_MAIN_OPEN);
  EXPECT_EQ(Window().item_type, static_cast<int>(EItemType::Material));
  EXPECT_EQ(Window().price_type, static_cast<int>(EPriceType::Gold));
  EXPECT_FALSE(Window().return_after_purchase);
  EXPECT_EQ(List().item_id, 31);
}

TEST_F(ShopTest, TheBuyDialogCountsWhatTheBalancePaysForAndSendsOnlyACount) {
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(11));
  Touch(List().btn_buy);
  ASSERT_TRUE(Dialog().GetVisible());
  EXPECT_EQ(Dialog().max_count, 9);
  EXPECT_EQ(Dialog().lb_num->text, "1/9");
  EXPECT_EQ(Dialog().lb_cost->text, "100");
  DragKnob(0.5);
  EXPECT_EQ(Dialog().lb_num->text, "4/9");
  EXPECT_EQ(Dialog().lb_cost->text, "400");
  DragKnob(0);
  EXPECT_EQ(Dialog().count, 0);
  eng_.net().ClearCalls();
  Touch(Dialog().btn_yes);
  EXPECT_THAT(Sent(), IsEmpty());
  DragKnob(1);
  Touch(Dialog().btn_yes);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUY_ITEM_FORM_SHOP)));
  // A smaller balance cuts the count to what it pays for.
  Balance("250", "25");
  EXPECT_EQ(Dialog().lb_num->text, "2/2");
  // A refusal shows its code's text and leaves the dialog open.
  CProtoS2CBuyItemFromShopResp refused;
  refused.Result = static_cast<int32_t>(EPlayerShopErr::GoldNotEnough);
  Arrive(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough gold."));
  EXPECT_TRUE(Dialog().GetVisible());
  CProtoS2CBuyItemFromShopResp done;
  done.Result = 0;
  done.ItemTid = 11;
  done.Count = 2;
  Arrive(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, done);
  EXPECT_FALSE(Dialog().GetVisible());
  // Opened for one item, the shop returns after the purchase.
  EXPECT_FALSE(Window().IsShowing());
}

// A buy reply that cannot be shown as it stands changes nothing: one cut off part-way, one whose
// count is not a purchase, one naming no item; a refusal code without a text says its code.
TEST_F(ShopTest, ABuyReplyThatCannotBeShownChangesNothingAndSaysWhy) {
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(11));
  Touch(List().btn_buy);
  ASSERT_TRUE(Dialog().GetVisible());
  const auto reply = [](int32_t item, int32_t count) {
    CProtoS2CBuyItemFromShopResp r;
    r.Result = 0;
    r.ItemTid = item;
    r.Count = count;
    return r;
  };
  const struct {
    const char* what;
    CProtoS2CBuyItemFromShopResp reply;
    bool cut;
    const char* line;
  } cases[] = {
      {"cut", reply(11, 2), true,
       "CShopMgr::HandleBuyItem refuses the incomplete CProtoS2CBuyItemFromShopResp of S2C_BUY_ITEM_FORM_SHOP_RESP: "
       "nothing changes"},
      {"a count below zero", reply(11, -2), false,
       "CShopMgr::HandleBuyItem refuses the out-of-range CProtoS2CBuyItemFromShopResp of S2C_BUY_ITEM_FORM_SHOP_RESP: "
       "nothing changes"},
      {"no count", reply(11, 0), false,
       "CShopMgr::HandleBuyItem: CProtoS2CBuyItemFromShopResp.Count 0 is out of range (1..); refused"},
      {"no item", reply(4242, 2), false, "CShopMgr::HandleBuyItem: ItemTid 4242 names no item; refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng_.console().Clear();
    eng_.events().ClearHistory();
    Arrive(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, c.reply, c.cut);
    EXPECT_TRUE(eng_.console().Has(c.line));
    EXPECT_THAT(Tooltips(), IsEmpty());
    EXPECT_EQ(RaisedCount(EVTID::SHOP_PURCHASE_COMPLETED), 0);
    EXPECT_TRUE(Dialog().GetVisible());
  }
  CProtoS2CBuyItemFromShopResp odd;
  odd.Result = 977;
  Arrive(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, odd);
  EXPECT_THAT(Tooltips(), ElementsAre("The server refused the request (code 977)."));
  EXPECT_TRUE(Dialog().GetVisible());
}

TEST_F(ShopTest, TheOwnedCountFollowsTheBackpacksPushWhileTheShopShows) {
  CLanguageMgr::Get().AddFileByResource("/language/lang_materials.xml");
  Raise(EVTID::SHOP_MAIN_OPEN);
  Raise(EVTID::SHOP_ITEM_SELECTED, engine::Args(12));
  ASSERT_EQ(List().item_id, 12);
  EXPECT_EQ(List().lb_storage->text, "(owned 0)");
  // The buy reply comes before the backpack's push: the panel shows the count the push brings.
  CProtoS2CBuyItemFromShopResp done;
  done.Result = 0;
  done.ItemTid = 12;
  done.Count = 2;
  Arrive(MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP, done);
  EXPECT_EQ(List().lb_storage->text, "(owned 0)");
  CProtoLogic2ClientNotifyItem push;
  auto& stack = push.AddInventory();
  stack.TableID = 12;
  stack.StackNum = 4;
  Arrive(MSGID::LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM, push);
  EXPECT_EQ(List().lb_storage->text, "(owned 4)");
  EXPECT_EQ(List().item_id, 12) << "the selection stays";
}

TEST_F(ShopTest, TheBuyDialogCoversTheShopAndAnotherOpeningKeepsItsStepperCounting) {
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(11));
  Touch(List().btn_buy);
  ASSERT_TRUE(Dialog().GetVisible());
  Touch(Dialog().btn_add);
  EXPECT_EQ(Dialog().lb_num->text, "2/9");
  // The shop's buy button lies under the dialog: the touch lands on the dialog's background,
  // which closes it, and opens nothing.
  eng_.events().ClearHistory();
  Touch(List().btn_buy);
  EXPECT_EQ(RaisedCount(EVTID::SHOP_PURCHASE_OPEN), 0);
  EXPECT_FALSE(Dialog().GetVisible());
  EXPECT_TRUE(Window().IsShowing());
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains("CShopPurchaseUI covers CShopMainUI: the touch lands on its background"));
  // Hidden, the dialog covers nothing.
  Touch(List().btn_buy);
  ASSERT_TRUE(Dialog().GetVisible());
  EXPECT_EQ(Dialog().lb_num->text, "1/9");
  // An opening while it shows starts it afresh, and its stepper still counts.
  Touch(Dialog().btn_add);
  Raise(EVTID::SHOP_PURCHASE_OPEN, engine::Args(11, "1"));
  ASSERT_TRUE(Dialog().GetVisible());
  EXPECT_EQ(Dialog().lb_num->text, "1/9");
  Touch(Dialog().btn_add);
  Touch(Dialog().btn_add);
  EXPECT_EQ(Dialog().lb_num->text, "3/9");
  EXPECT_EQ(Dialog().count, 3);
}

TEST_F(ShopTest, AShortBalanceOffersDiamondPricesOrTheRechargeWindowInsteadOfTheDialog) {
  Balance("50", "5");
  Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(11));
  Touch(List().btn_buy);
  EXPECT_EQ(RaisedCount(EVTID::SHOP_PURCHASE_OPEN), 0);
  EXPECT_FALSE(Dialog().GetVisible());
  Settle();
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  EXPECT_EQ(eng_.dialogs().Shown()->text, "Not enough gold. Switch to diamond prices?");
  eng_.Call("tap", [&] { EXPECT_TRUE(eng_.dialogs().TapOk()); });
  Settle();
  EXPECT_EQ(List().price_type, static_cast<int>(EPriceType::Diamond));
  // Five diamonds do not pay for one at ten: the offer is the recharge window.
  Touch(List().btn_buy);
  Settle();
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  EXPECT_EQ(eng_.dialogs().Shown()->text, "Not enough diamonds. Get more diamonds?");
  eng_.events().ClearHistory();
  eng_.Call("tap", [&] { EXPECT_TRUE(eng_.dialogs().TapOk()); });
  Settle();
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ElementsAre("0"));
}

// Item 11 costs 100 gold or 10 diamonds: a balance of exactly one price opens the dialog for one,
// one less offers the other way.
TEST_F(ShopTest, ABalanceOfExactlyOnePriceOpensTheBuyDialogForOne) {
  const struct {
    const char *gold, *diamonds;
    bool diamond_prices;
    bool opens;
    const char* offer;  // the native dialog's text when the buy dialog stays shut
  } cases[] = {
      {"100", "0", false, true, nullptr},
      {"99", "0", false, false, "Not enough gold. Switch to diamond prices?"},
      {"0", "10", true, true, nullptr},
      {"0", "9", true, false, "Not enough diamonds. Get more diamonds?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gold) + " gold, " + c.diamonds + " diamonds");
    Balance(c.gold, c.diamonds);
    Raise(EVTID::SHOP_MAIN_OPEN, engine::Args(11));
    if (c.diamond_prices) Raise(EVTID::SHOP_PRICE_TYPE_CHANGED, static_cast<int>(EPriceType::Diamond));
    ASSERT_EQ(List().price_type, static_cast<int>(c.diamond_prices ? EPriceType::Diamond : EPriceType::Gold));
    eng_.events().ClearHistory();
    Touch(List().btn_buy);
    Settle();
    EXPECT_EQ(RaisedCount(EVTID::SHOP_PURCHASE_OPEN), c.opens ? 1 : 0);
    EXPECT_EQ(Dialog().GetVisible(), c.opens);
    if (c.opens) {
      EXPECT_EQ(Dialog().max_count, 1);
      EXPECT_EQ(Dialog().lb_num->text, "1/1");
      EXPECT_EQ(eng_.dialogs().Shown(), nullptr);
    } else {
      ASSERT_NE(eng_.dialogs().Shown(), nullptr);
      EXPECT_EQ(eng_.dialogs().Shown()->text, c.offer);
      eng_.Call("tap", [&] { EXPECT_TRUE(eng_.dialogs().TapCancel()); });
      Settle();
    }
    eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
  }
}

TEST_F(ShopTest, TheLackItemNoticeLeadsToTheShopOnItsItem) {
  auto& notice = *dynamic_cast<CCommonNotificationGetLackItemInShopUI*>(
      CUIManage::Singleton().GetUIController(CCommonNotificationGetLackItemInShopUI::kTypeName));
  // An unknown item or a missing count opens nothing.
  Raise(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN, engine::Args(999, "3"));
  Raise(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN, engine::Args(21));
  EXPECT_FALSE(notice.IsShowing());
  Raise(EVTID::COMMON_NOTIFICTION_GET_LACK_ITEM_IN_SHOP_OPEN, engine::Args(21, "3"));
  ASSERT_TRUE(notice.IsShowing());
  CCommonNotificationGetLackItemInShopPrefab& piece = *notice.notice;
  EXPECT_EQ(piece.lb_text->text, "You lack this item. Buy it in the shop?");
  auto* entry = dynamic_cast<CCommonNotificationGetLackItemInShopItemPrefab*>(piece.GetScrollListItem(piece.scl_list, 0));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->lb_num->text, "3");
  EXPECT_EQ(entry->btn_icon->image, "/i/21.png");
  Touch(piece.btn_ok);
  EXPECT_FALSE(notice.IsShowing());
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(Window().price_type, static_cast<int>(EPriceType::Diamond));
  EXPECT_TRUE(Window().return_after_purchase);
  EXPECT_EQ(List().item_id, 21);
}

}  // namespace
