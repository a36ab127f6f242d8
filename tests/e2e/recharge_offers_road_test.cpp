// The recharge window and the gift-pack window end to end with the purchase sample, reached from
// the main-base panel: a diamond product bought from its slot, a diamond gift bought through the
// confirmation, a cycle fund's diamonds picked and flown to the counter, the growth fund ordered
// and then held while the server checks the payment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/ui_control_fly.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Drives the shop windows by touching controls through paths such as "Window/Prefab/id", then
// checks the shown texts, the player's data and the messages the local server counted. SetUp
// enters the game and clears the event history, so later checks see what the test itself caused. A
// touch is followed by a Pump that waits for the window or balance to change, because the server's
// answer comes back over the connection and not within the touch. The fixture derived from this
// one puts a relay in between to hold one reply back.
class RechargeOffersEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    // The language files are named because the tests compare shown texts and notices word for
    // word.
    EnterOn("purchase.json", {"/language/lang_purchase.xml", "/language/lang_purchase_activities.xml",
                              "/language/lang_materials.xml", "/language/lang_login.xml"});
    eng_.events().ClearHistory();
  }
  CPlayerAttribute& Player() { return *g_game_client->player_attribute; }
  CRechargeActivityManager& Offers() { return *g_game_client->mgr_recharge_activity; }
  // The controller is used without a null check, so the name must be one that CUIManage knows.
  bool Showing(const char* screen) { return CUIManage::Singleton().GetUIController(screen)->IsShowing(); }
  // ASSERT_TRUE needs a void function and returns from this helper alone; the calling test runs on
  // after a missed touch and stops at its own next ASSERT.
  void Tap(const std::string& path) {
    ASSERT_TRUE(ui_touch::Touch(path)) << path;
    Settle();
  }
  // Opens the gift-pack window on an offer, as the hero screens do.
  void OpenOn(int kind) {
    // The window must be showing before the selection event is raised, as the event picks the
    // offer inside the open window.
    Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/605");
    ASSERT_TRUE(Pump([&] { return Showing("CRechargeActivityUI"); }));
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(kind));
    Settle();
  }
};

TEST_F(RechargeOffersEndToEnd, AProductBoughtFromTheRechargeWindowIsGrantedByTheServer) {
  Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/504");
  ASSERT_TRUE(Pump([&] { return Showing("CPurchaseUI"); }));
  EXPECT_EQ(ui_touch::Lookup("CPurchaseUI/CPurchasePrefab/31")->text, "60+60");
  Tap("CPurchaseUI/CPurchasePrefab/11");
  // The account starts with 100 diamonds, and the product brings 60 plus a first-purchase bonus of
  // 60: 100 + 120 = 220.
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 220; }));
  EXPECT_THAT(Tooltips(), Contains("Purchase complete: 120 diamonds added."));
  // The counter on the main panel has to follow the balance too, not just the player's data.
  EXPECT_EQ(ui_touch::Lookup("CMainBaseInfoUI/CMainBaseInfoPrefab/503")->text, "220");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(RechargeOffersEndToEnd, TheRechargeWindowPricesSixProductsAndTheVipPageCountsTowardsTheNextLevel) {
  Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/504");
  ASSERT_TRUE(Pump([&] { return Showing("CPurchaseUI"); }));
  struct Slot {
    const char* price;
    const char* diamonds;
    // The bonus as a share of the base amount: 30 on 300 reads +10%, 980 on 980 reads +100%.
    const char* gift;
  };
  // Product 2 was bought once already: its first-purchase bonus is spent.
  const Slot slots[] = {{"$0.99", "60+60", "+100%"},      {"$4.99", "300+30", "+10%"},
                        {"$14.99", "980+980", "+100%"},   {"$29.99", "1980+1980", "+100%"},
                        {"$49.99", "3280+3280", "+100%"}, {"$99.99", "6480+6480", "+100%"}};
  // The control ids are a base plus the slot number: slot 2 has its price at 22, its diamonds at
  // 32 and its bonus at 82, while the array counts from 0.
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const std::string page = "CPurchaseUI/CPurchasePrefab/";
    EXPECT_EQ(ui_touch::Lookup(page + std::to_string(20 + k))->text, slots[k - 1].price);
    EXPECT_EQ(ui_touch::Lookup(page + std::to_string(30 + k))->text, slots[k - 1].diamonds);
    EXPECT_EQ(ui_touch::Lookup(page + std::to_string(80 + k))->text, slots[k - 1].gift);
  }
  Tap("CPurchaseUI/CPurchasePrefab/4");
  EXPECT_EQ(ui_touch::Lookup("CPurchaseUI/CVanoCommonBgPrefab/95")->text, "Privileges");
  EXPECT_EQ(ui_touch::Lookup("CPurchaseUI/CVipPrefab/12")->text, "VIP2 Privileges");
  EXPECT_EQ(ui_touch::Lookup("CPurchaseUI/CVipPrefab/2")->text, "600/2000") << "VIP 2 completes at 2,000 points";
  // The bar shows the same figures as the text: 600 / 2000 = 0.3.
  EXPECT_DOUBLE_EQ(ui_touch::Lookup("CPurchaseUI/CVipPrefab/1")->progress, 0.3);
}

TEST_F(RechargeOffersEndToEnd, TheFirstRechargeOfferCountsDownTheDaysItHasLeft) {
  Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/605");
  ASSERT_TRUE(Pump([&] { return Showing("CRechargeActivityUI"); }));
  const engine::Control* countdown = ui_touch::Lookup("CRechargeActivityUI/CFirstRechargeActivityPrefab1000/12");
  ASSERT_NE(countdown, nullptr);
  // Hour 03 is accepted beside 04 because the clock runs on while the window opens: one second
  // after 3d 04:00:00 it reads 3d 03:59:59.
  EXPECT_THAT(countdown->text, ::testing::MatchesRegex("3d 0[34]:[0-5][0-9]:[0-5][0-9]")) << "it ends in 3 days 4 hours";
}

// The two purchases share one test so that the balance proves each step: the gift takes all 100
// diamonds, and the fund's 50 are then counted up from 0.
TEST_F(RechargeOffersEndToEnd, AGiftIsBoughtThroughTheConfirmationAndTheCycleFundsDiamondsFly) {
  OpenOn(static_cast<int>(ERechargeActivity::SpeedGift));
  EXPECT_EQ(ui_touch::Lookup("CRechargeActivityUI/CRechargeGiftPrefab1006/8")->text, "100");
  Tap("CRechargeActivityUI/CRechargeGiftPrefab1006/7");
  ASSERT_TRUE(Pump([&] { return Showing("CRechargeActivityDiamondTipUI"); }));
  Tap("CRechargeActivityDiamondTipUI/CRechargeActivityDiamondTipnPrefab/2");
  // The balance falls after the confirmation window's button, not at the gift's own button, which
  // just opens that window.
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 0; }));
  EXPECT_THAT(Tooltips(), Contains("Gift pack bought."));
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(2001), 3);
  EXPECT_EQ(Offers().GetActivityInfo(1006)->chest_id, 7) << "the server's next chest";
  // The slot now shows the price of the next chest, up from 100, so the view was redrawn from the
  // server's answer.
  EXPECT_EQ(ui_touch::Lookup("CRechargeActivityUI/CRechargeGiftPrefab1006/8")->text, "120");

  auto& fly = *dynamic_cast<CControlFlyUI*>(CUIManage::Singleton().GetUIController(CControlFlyUI::kTypeName));
  // The window is still open, so raising the selection is enough to move on to the fund.
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(1001));
  Settle();
  EXPECT_EQ(ui_touch::Lookup("CRechargeActivityUI/CRechargeFundActivityPrefab/91")->text, "Collect");
  Tap("CRechargeActivityUI/CRechargeFundActivityPrefab/91");
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 50; })) << "the pack's 100 stay spent";
  // Either sign is accepted, since the flight may already have left the map when Pump looks.
  ASSERT_TRUE(Pump([&] { return !fly.map_fly_ui.empty() || Raised(EVTID::MAIN_DIAMOND_FIRE); }))
      << "the diamonds fly once the pick is granted";
  EXPECT_TRUE(Offers().GetAllRechargeCycleInfoArr().at(1).HasGot());
  // One tap must send one pick request.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PICK_ACTIVE_FUND), 1);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(RechargeOffersEndToEnd, TheGrowthFundIsOrderedOnceAndBoughtByTheServersPush) {
  OpenOn(static_cast<int>(ERechargeActivity::DevelopFund));
  Tap("CRechargeActivityUI/CDevelopFundPrefab1005/7");
  // The store's report comes before the server's push; the test needs this gap to tap a second
  // time while the payment is still being checked.
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::USER_PAID_SUCCESS); }));
  Settle();
  EXPECT_EQ(Offers().wait_pay_success.count(10000), 1u) << "the store's report marks the product";
  // Cleared so that what is checked next stems from the second tap.
  eng_.events().ClearHistory();
  Tap("CRechargeActivityUI/CDevelopFundPrefab1005/7");
  EXPECT_THAT(Tooltips(), Contains("Your payment is being checked. Please wait."));
  ASSERT_TRUE(Pump([&] { return Offers().GetActivityInfo(1005)->DevelopFundHasBought(); }));
  // Once the fund is bought its button is hidden, so it cannot be ordered again.
  ASSERT_TRUE(Pump([&] { return !ui_touch::Lookup("CRechargeActivityUI/CDevelopFundPrefab1005/7")->visible; }));
  // The second tap was answered by the notice alone: still one order after two taps.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PREPARE_PAY), 1);
  // The fund's order id and custom info reach the store only.
  std::vector<std::string> lines = eng_.console().Lines();
  // The client's console, the server's log and the list of store calls are joined so that one loop
  // searches all three.
  lines.insert(lines.end(), server_->log().begin(), server_->log().end());
  lines.insert(lines.end(), eng_.store().Calls().begin(), eng_.store().Calls().end());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("ORD-7002-SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("CUSTOM-SECRET-1002"), std::string::npos) << line;
  }
  EXPECT_TRUE(server_->failures().empty());
}

// The order's reply lost on the way (the relay holds it) while the server's verdict on the
// purchase arrives: the purchase is told complete, and its wait ends with it, so that neither its
// mask nor a notice that the server has not answered follows.
class RechargeOrderLost : public RechargeOffersEndToEnd {
 protected:
  // The base SetUp is not called: the relay has to stand between client and server before the game
  // is entered. The event history is therefore not cleared here, and the test does it itself.
  void SetUp() override {
    StartRelayed(Account("purchase.json"), test_support::FaultRelay::Fault::Hold, MSGID::S2C_PREPARE_PAY_RESP);
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_purchase.xml");
  }
};

TEST_F(RechargeOrderLost, APurchaseWhoseVerdictCameEndsItsOrdersWaitWithoutANotice) {
  Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/504");
  ASSERT_TRUE(Pump([&] { return Showing("CPurchaseUI"); }));
  eng_.events().ClearHistory();
  Tap("CPurchaseUI/CPurchasePrefab/11");
  // Waiting for the relay first makes sure the order's reply is really being held when the balance
  // changes.
  ASSERT_TRUE(Pump([&] { return relay_->played(); }));
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 220; }));
  EXPECT_THAT(Tooltips(), Contains("Purchase complete: 120 diamonds added."));
  EXPECT_FALSE(eng_.net().IsInputBlocked()) << "the verdict ended the order's wait";
  // Moves the clock by the full waiting time, so a wait left running would expire here and show
  // its notice.
  eng_.Advance(eng_.net().wait_timeout());
  Settle();
  EXPECT_THAT(Tooltips(), Not(Contains("The server has not answered yet. Its answer is still awaited.")));
  EXPECT_TRUE(eng_.net().IsConnected());
  relay_->Release();
  // The console line proves that the released reply arrived and found nobody waiting; without this
  // step the store check below could pass simply because the reply was still on its way.
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("has no receiver"); }));
  EXPECT_THAT(eng_.store().Calls(), Not(Contains(HasSubstr("Purchase ")))) << "the late order reaches no store";
}

}  // namespace
