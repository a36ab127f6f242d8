// Store purchases and the item shop end to end with the purchase sample: a diamond product bought
// through the store and granted only by the server's pushes, an order the server refuses, and an
// item bought for gold through the shop window reached from the main-base panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr const char* kOrderId = "ORD-7001-SECRET";
constexpr const char* kCustomInfo = "CUSTOM-SECRET-1001";

class PurchaseEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("purchase.json", {"/language/lang_purchase.xml", "/language/lang_materials.xml"});
    eng_.events().ClearHistory();
  }
  CPurchaseMgr& Purchases() { return *g_game_client->mgr_purchase; }
  CPlayerAttribute& Player() { return *g_game_client->player_attribute; }
  bool Showing(const char* screen) { return CUIManage::Singleton().GetUIController(screen)->IsShowing(); }
  bool NoLineHasASecret(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (line.find(kOrderId) != std::string::npos || line.find(kCustomInfo) != std::string::npos) {
        ADD_FAILURE() << line;
        return false;
      }
    return true;
  }
};

TEST_F(PurchaseEndToEnd, ADiamondProductIsGrantedByTheServersPushesAndNoLogHoldsTheOrder) {
  ASSERT_EQ(Purchases().GetPurchaseItems().size(), 10u);
  eng_.Call("touch", [&] { EXPECT_TRUE(Purchases().QueryServerOrder(1)); });
  ASSERT_TRUE(Pump([&] { return !eng_.store().Purchases().empty(); }));
  const engine::StorePurchase& bought = eng_.store().Purchases().front();
  EXPECT_EQ(bought.order_id, kOrderId);
  EXPECT_EQ(bought.custom_info, kCustomInfo);
  EXPECT_EQ(bought.product_id, "diamonds_60");
  EXPECT_EQ(bought.quantity, 1);
  EXPECT_EQ(bought.role_id, "1001");
  EXPECT_EQ(bought.role_name, "Knight");
  EXPECT_EQ(bought.server_id, 1);
  EXPECT_EQ(bought.server_name, "T1");
  EXPECT_EQ(bought.vip_level, 2);
  // The store's completion only reports the payment; the diamonds wait for the server.
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::USER_PAID_SUCCESS); }));
  EXPECT_EQ(Player().GetDiamond(), 100);
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 220; }));
  ASSERT_TRUE(Pump([&] { return Purchases().GetPurchaseItems().at(1)->Getpurchase_count() == 1; }));
  // The first purchase earns the bonus: 60 and 60.
  EXPECT_THAT(Tooltips(), Contains("Purchase complete: 120 diamonds added."));
  EXPECT_EQ(ui_touch::Lookup("CMainBaseInfoUI/CMainBaseInfoPrefab/503")->text, "220");
  EXPECT_TRUE(NoLineHasASecret(eng_.console().Lines()));
  EXPECT_TRUE(NoLineHasASecret(server_->log()));
  EXPECT_TRUE(NoLineHasASecret(eng_.store().Calls()));
  EXPECT_TRUE(server_->failures().empty());
}

// The purchase sample played through its screens: every figure follows every purchase and reward
// from what the screens showed before it, the product's card and the second purchase's notice
// follow the server's count of purchases, and the first purchase opens the first-purchase reward.
TEST_F(PurchaseEndToEnd, EveryPurchaseMovesTheFiguresFromWhatTheScreensShowed) {
  CLanguageMgr::Get().AddFileByResource("/language/lang_purchase_activities.xml");
  const auto shown = [](const char* path) {
    const engine::Control* control = ui_touch::Lookup(path);
    return control ? std::string(control->text) : std::string("(none)");
  };
  const auto tap = [&](const char* path) {
    ASSERT_TRUE(ui_touch::Touch(path)) << path;
    Settle();
  };
  const auto diamonds = [&] { return shown("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond"); };
  const auto gold = [&] { return shown("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_coin"); };
  ASSERT_EQ(diamonds(), "100");
  ASSERT_EQ(gold(), "950");

  // Two metal packs for 60 gold in the shop.
  tap("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop");
  tap("CShopMainUI/CVanoCommonBgPrefab/scl_tab[Materials]/btn_type");
  tap("CShopMainUI/CShopListPrefab/scl_item[7]/scl_cell[0]/btn_item");
  tap("CShopMainUI/CShopListPrefab/btn_buy");
  tap("CShopPurchaseUI/CShopPurchasePrefab/btn_add");
  tap("CShopPurchaseUI/CShopPurchasePrefab/btn_yes");
  ASSERT_TRUE(Pump([&] { return gold() == "890"; }));
  tap("CShopMainUI/CVanoCommonBgPrefab/btn_close");

  // The speed-up pack for 100 diamonds, then the month fund's 50.
  tap("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_chongzhi");
  ASSERT_TRUE(Pump([&] { return Showing("CRechargeActivityUI"); }));
  EXPECT_EQ(shown("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/btn_main"), "Make any purchase first");
  tap("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/scl_activity[Speed-up pack]/btn_select");
  tap("CRechargeActivityUI/CRechargeGiftPrefab1006/btn_buy");
  tap("CRechargeActivityDiamondTipUI/CRechargeActivityDiamondTipnPrefab/btn_confirm");
  ASSERT_TRUE(Pump([&] { return diamonds() == "0"; }));
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(102), 6) << "two from the shop, two from the pack";
  tap("CRechargeActivityUI/CRechargeGiftPrefab1006/scl_activity[Diamond funds]/btn_select");
  tap("CRechargeActivityUI/CRechargeFundActivityPrefab/btn_buy[0]");
  ASSERT_TRUE(Pump([&] { return diamonds() != "0"; }));
  EXPECT_EQ(diamonds(), "50");
  tap("CRechargeActivityUI/CVanoCommonBgPrefab/btn_close");

  // Product 1 twice: the first earns its once-only bonus, the second the regular one.
  tap("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond");
  ASSERT_TRUE(Pump([&] { return Showing("CPurchaseUI"); }));
  EXPECT_EQ(shown("CPurchaseUI/CPurchasePrefab/lb_points"), "600/2000");
  EXPECT_EQ(shown("CPurchaseUI/CPurchasePrefab/lb_diamond[0]"), "60+60");
  tap("CPurchaseUI/CPurchasePrefab/btn_buy[0]");
  ASSERT_TRUE(Pump([&] { return diamonds() != "50"; }));
  EXPECT_EQ(diamonds(), "170");
  EXPECT_THAT(Tooltips(), Contains("Purchase complete: 120 diamonds added."));
  EXPECT_EQ(shown("CPurchaseUI/CPurchasePrefab/lb_points"), "660/2000") << "the product's 60 VIP points";
  EXPECT_EQ(shown("CPurchaseUI/CPurchasePrefab/lb_diamond[0]"), "60+6") << "the bonus is spent";
  EXPECT_FALSE(ui_touch::Lookup("CPurchaseUI/CPurchasePrefab/img_once[0]")->visible);
  EXPECT_EQ(gold(), "890") << "the attribute push keeps the gold spent";
  eng_.events().ClearHistory();
  tap("CPurchaseUI/CPurchasePrefab/btn_buy[0]");
  ASSERT_TRUE(Pump([&] { return diamonds() != "170"; }));
  EXPECT_EQ(diamonds(), "236");
  EXPECT_THAT(Tooltips(), Contains("Purchase complete: 66 diamonds added."));
  EXPECT_EQ(shown("CPurchaseUI/CPurchasePrefab/lb_points"), "720/2000");

  // VIP 2's reward: 2,000 gold, two metal packs and five speed-up packs.
  tap("CPurchaseUI/CPurchasePrefab/btn_vip");
  tap("CPurchaseUI/CVipPrefab/btn_claim");
  ASSERT_TRUE(Pump([&] { return gold() != "890"; }));
  EXPECT_EQ(gold(), "2,890");
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(102), 8);
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(2001), 8);
  tap("CPurchaseUI/CVanoCommonBgPrefab/btn_close");

  // The first-purchase reward can be collected now: its hero, 500 gold and three speed-up packs.
  tap("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_chongzhi");
  tap("CRechargeActivityUI/CRechargeFundActivityPrefab/scl_activity[First purchase reward]/btn_select");
  EXPECT_EQ(shown("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/btn_main"), "Collect");
  tap("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/btn_main");
  ASSERT_TRUE(Pump([&] { return gold() != "2,890"; }));
  EXPECT_EQ(gold(), "3,390");
  EXPECT_EQ(shown("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/btn_main"), "Collected");
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(2001), 11) << "the pack's three, VIP 2's five, the reward's three";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(PurchaseEndToEnd, AnOrderTheServerRefusesOpensNoStoreDialog) {
  eng_.Call("touch", [&] { EXPECT_TRUE(Purchases().QueryServerOrder(2)); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP); }));
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_QUERY_SERVER_ORDER_RESP), ::testing::ElementsAre("3  diamonds_300 "));
  Settle();
  EXPECT_TRUE(eng_.store().Purchases().empty());
  EXPECT_EQ(Player().GetDiamond(), 100);
}

TEST_F(PurchaseEndToEnd, AnItemIsBoughtForGoldThroughTheShopWindow) {
  ASSERT_TRUE(ui_touch::Touch("CMainBaseInfoUI/CMainBaseInfoPrefab/601"));
  ASSERT_TRUE(Pump([&] { return Showing("CShopMainUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CShopMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  Settle();
  // Materials at gold prices: sub-categories 1 to 4, item 102 alone in the third.
  ASSERT_TRUE(ui_touch::Touch("CShopMainUI/CShopListPrefab/3[7]/1[0]/0"));
  Settle();
  EXPECT_EQ(ui_touch::Lookup("CShopMainUI/CShopListPrefab/10")->text, "30");
  ASSERT_TRUE(ui_touch::Touch("CShopMainUI/CShopListPrefab/11"));
  ASSERT_TRUE(Pump([&] { return Showing("CShopPurchaseUI"); }));
  EXPECT_EQ(ui_touch::Lookup("CShopPurchaseUI/CShopPurchasePrefab/13")->text, "1/31");
  ASSERT_TRUE(ui_touch::Touch("CShopPurchaseUI/CShopPurchasePrefab/12"));
  Settle();
  EXPECT_EQ(ui_touch::Lookup("CShopPurchaseUI/CShopPurchasePrefab/13")->text, "2/31");
  ASSERT_TRUE(ui_touch::Touch("CShopPurchaseUI/CShopPurchasePrefab/14"));
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_back_pack->GetItemCountById(102) == 4; }));
  ASSERT_TRUE(Pump([&] { return Player().GetGold() == 890; }));
  EXPECT_FALSE(Showing("CShopPurchaseUI"));
  EXPECT_EQ(ui_touch::Lookup("CShopMainUI/CShopListPrefab/8")->text, "(owned 4)") << "the count the server pushed";
  // Opened without an item, the shop stays.
  EXPECT_TRUE(Showing("CShopMainUI"));
  EXPECT_EQ(RaisedCount(EVTID::SHOP_PURCHASE_COMPLETED), 1);
  EXPECT_EQ(server_->CountOf(MSGID::C2S_BUY_ITEM_FORM_SHOP), 1);
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
