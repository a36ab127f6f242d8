// The gift-pack window driven as a player would over the sample offer tables: which offer an
// opening shows, the diamond purchase rule and its confirmation, the payment reports that hold a
// fund's order, the growth-fund rows and the cycle-fund pick with its flight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/activity_recharge/recharge_pages.h"
#include "game/script/activity_recharge/ui_recharge_activity.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"
#include "game/script/ui_control_fly.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/recharge_offers.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
constexpr int32_t kFund = static_cast<int32_t>(ERechargeActivity::RechargeFund);
constexpr int32_t kGrowth = static_cast<int32_t>(ERechargeActivity::DevelopFund);
constexpr int32_t kSpeed = static_cast<int32_t>(ERechargeActivity::SpeedGift);
constexpr int32_t kSoldier = static_cast<int32_t>(ERechargeActivity::SoldierGift);

// Drives the window through raised events and touches on its controls, and reads the result from
// the controls' texts and visibility. SetUp leaves the player with 150 diamonds, the balance the
// purchase tests reckon with.
class RechargeActivityUITest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_purchase_activities.xml", "/language/lang_common_messagebox.xml",
                      "/language/lang_materials.xml", "/language/lang_login.xml", "/language/lang_activity.xml"});
    // The payment reports name a product, and this table gives its ID: fund_growth is 10000, the
    // key under which a paid order is looked up later. The rows must be in place before
    // InitRechargeWov runs. If loading fails, the assertion keeps the test body from running.
    ASSERT_TRUE(wov_recharge->LoadMessageBaseData(
        "recharge.wov", "wov 1\nID:INT\tProductID:STRING\n2001\tfund_month\n10000\tfund_growth\nend\n"));
    g_game_client->mgr_purchase->InitRechargeWov();
    Diamonds(150);
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  // The balance is split over two fields. With one at zero, n is the whole sum and can be compared
  // with a price directly.
  void Diamonds(int32_t n) {
    g_game_client->player_attribute->diamond_sys = 0;
    g_game_client->player_attribute->diamond_buy = n;
  }
  CRechargeActivityManager& Mgr() { return *g_game_client->mgr_recharge_activity; }
  // Looks the controller up on each call and dereferences the cast unchecked, so the controller
  // must exist and be of this class.
  static CRechargeActivityUI& Window() {
    return *dynamic_cast<CRechargeActivityUI*>(CUIManage::Singleton().GetUIController(CRechargeActivityUI::kTypeName));
  }
  static CRechargeActivityDiamondTipUI& Tip() {
    return *dynamic_cast<CRechargeActivityDiamondTipUI*>(
        CUIManage::Singleton().GetUIController(CRechargeActivityDiamondTipUI::kTypeName));
  }
  // Finds the page by kind and casts it to the class the caller expects; a wrong class gives a
  // null pointer that is dereferenced. One class can serve several kinds, as CRechargeGiftPrefab
  // does for the speed and soldier gifts, and each kind has its own page object.
  template <class T>
  static T& Page(int32_t kind) {
    return *dynamic_cast<T*>(Window().arr_ui_recharge_main_prefab.at(kind));
  }
  // A failed assertion leaves only this helper; the calling test goes on to its next line.
  void Touch(engine::Control* c) { ASSERT_TRUE(eng_.gui().Touch(*c)); }
  // The kinds of the current page's title rows.
  std::vector<int32_t> Titles() {
    std::vector<int32_t> out;
    CRechargeActivityPrefab* page = Window().ui_main;
    // Without a current page the loop does not run and the result is empty.
    for (int i = 0; page && i < page->GetScrollListItemCount(page->scl_activity); ++i)
      out.push_back(dynamic_cast<CRechargeActivityTitlePrefab*>(page->GetScrollListItem(page->scl_activity, i))
                        ->activity->GetId());
    return out;
  }
  CDevelopFundPrefab& Growth() { return Page<CDevelopFundPrefab>(kGrowth); }
  // Gives each row as its level and button text, for example 5 Not bought, so one comparison
  // covers which levels are listed, in what order and in what state.
  std::vector<std::string> GrowthRows() {
    std::vector<std::string> out;
    for (int i = 0; i < Growth().GetScrollListItemCount(Growth().scl_list); ++i) {
      auto* row = dynamic_cast<CDevelopFundItemPrefab*>(Growth().GetScrollListItem(Growth().scl_list, i));
      out.push_back(std::to_string(row->level) + " " + row->btn_pick->text);
    }
    return out;
  }
};

TEST_F(RechargeActivityUITest, WithNoLiveOfferTheWindowSaysSoAndCloses) {
  test_support::Offer(kSpeed, 6, 0, kNow);  // no time left: not live
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  // A frame runs before the window is looked at, so a close that takes effect with the frame
  // counts too.
  eng_.Frame();
  EXPECT_THAT(Tooltips(), ElementsAre("No gift pack is on offer now."));
  EXPECT_FALSE(Window().IsShowing());
}

TEST_F(RechargeActivityUITest, AnOpeningShowsTheLastOfferWhileLiveAndTheHeroScreensChoose) {
  test_support::Offer(kSpeed, 6, 0, kNow + 100);
  test_support::Offer(kSoldier, 8, 0, kNow + 100);
  // The fund is added last yet heads the titles below, so the rows do not follow the order of
  // adding.
  test_support::Offer(kFund, 2, 0, kNow + 100);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(Window().select, kFund) << "the first live offer";
  EXPECT_THAT(Titles(), ElementsAre(kFund, kSpeed, kSoldier));
  EXPECT_EQ(Window().ui_bg->lb_title->text, "Gift packs");
  // The event's argument is the kind, not the row's index.
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(kSoldier));
  EXPECT_EQ(Window().ui_main, &Page<CRechargeGiftPrefab>(kSoldier));
  EXPECT_FALSE(Page<CRechargeGiftPrefab>(kSoldier).lb_countdown->visible) << "a soldier gift has no countdown";
  Raise(EVTID::RECHARGE_ACTIVITY_CLOSE);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  EXPECT_EQ(Window().select, kSoldier) << "still live";
  Raise(EVTID::RECHARGE_ACTIVITY_CLOSE);
  // The end is set on the offer without any event, so the opening that follows must check by
  // itself whether the remembered offer is still live.
  Mgr().GetActivityInfo(kSoldier)->end_time = kNow;
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  EXPECT_EQ(Window().select, kFund) << "ended: the first live one";
  Raise(EVTID::RECHARGE_ACTIVITY_CLOSE);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(kSpeed));
  EXPECT_EQ(Window().ui_main, &Page<CRechargeGiftPrefab>(kSpeed));
  // In the hero-gift test this kind has an offer and gets its page. Here it has no offer, and the
  // page shown before must not stay in place.
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(1003));
  EXPECT_EQ(Window().ui_main, nullptr) << "a kind without an offer or a page shows no page";
}

TEST_F(RechargeActivityUITest, TheItemGiftGroupsItsRewardsAndBuysByTheDiamondRule) {
  test_support::Offer(kSpeed, 6, 0, kNow + 100);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  CRechargeGiftPrefab& page = Page<CRechargeGiftPrefab>(kSpeed);
  // The group header is an item of the same list, so one kind of reward makes two items.
  ASSERT_EQ(page.GetScrollListItemCount(page.scl_list), 2) << "one group header and one row";
  EXPECT_EQ(dynamic_cast<CRechargeGiftGroupPrefab*>(page.GetScrollListItem(page.scl_list, 0))->lb_name->text,
            "Materials");
  EXPECT_EQ(page.lb_price->text, "100");
  // 100 seconds are left, shown as 1 minute 40; after one second the 99 left read 01:39.
  EXPECT_EQ(page.lb_countdown->text, "01:40");
  eng_.Advance(1.0);
  EXPECT_EQ(page.lb_countdown->text, "01:39") << "the one-second countdown";

  // The 150 diamonds cover the price of 100, so the touch asks for confirmation and not for more
  // diamonds. The event's last two numbers are the chest, 6, and that price.
  Touch(page.btn_buy);
  EXPECT_THAT(RaisedLines(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_OPEN), ElementsAre("0 1006 6 100"));
  ASSERT_TRUE(Tip().IsShowing());
  // The reference is used again after the tip is closed and reopened, so it relies on the prefab
  // outliving the cancel.
  CRechargeActivityDiamondTipnPrefab& tip = *Tip().ui_diamond_tip;
  EXPECT_EQ(tip.rlb_desc->text, "Spend 100 diamonds on Speed-up pack?");
  EXPECT_EQ(tip.btn_toggle->image, CRechargeActivityDiamondTipnPrefab::kOn);
  // The toggle changes only the picture for now. The manager's setting is written on confirm,
  // which is why the cancel leaves it on.
  Touch(tip.btn_toggle);
  EXPECT_EQ(tip.btn_toggle->image, CRechargeActivityDiamondTipnPrefab::kOff);
  Touch(tip.btn_cancel);
  EXPECT_FALSE(Tip().IsShowing());
  EXPECT_TRUE(Mgr().IsShowDiamondTip()) << "a cancel keeps the confirmation on";
  EXPECT_THAT(Sent(), IsEmpty());

  Touch(page.btn_buy);
  // One touch must turn the toggle off, so the reopened tip has to start from on again. Had it
  // kept the off of the cancelled round, this touch would turn it on and the confirm would leave
  // the setting unchanged.
  Touch(tip.btn_toggle);
  Touch(tip.btn_confirm);
  EXPECT_FALSE(Mgr().IsShowDiamondTip());
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUY_RECHARGE_GIFT)));
  eng_.events().ClearHistory();
  // One diamond short of the price of 100. The confirmation is switched off by now, so the touch
  // goes straight to the shortage tip.
  Diamonds(99);
  Touch(page.btn_buy);
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_DIAMOND_TIP_OPEN), 0);
  EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), 1) << "the price exceeds the diamonds";
}

TEST_F(RechargeActivityUITest, APaidReportHoldsTheFundsOrderUntilTheServerAnswers) {
  test_support::Offer(kGrowth, 5, 0, kNow + 100);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  // Each report has one thing wrong: the first a status that does not count, with a known product,
  // the second a product the table lacks. Neither may hold an order.
  Raise(EVTID::USER_PAID_SUCCESS, engine::Args(2, "fund_growth"));
  Raise(EVTID::USER_PAID_SUCCESS, engine::Args(1, "no_such_product"));
  EXPECT_THAT(Mgr().wait_pay_success, IsEmpty()) << "another status, an unknown product";
  // With nothing held, the same button starts a payment; this is the behaviour the report below
  // must block.
  Touch(Growth().btn_buy);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PREPARE_PAY)));
  eng_.net().ClearCalls();
  // Status 20 counts as paid, and fund_growth is booked once under its table ID 10000. From then
  // on the buy button answers with a tooltip and sends nothing, so the player cannot order twice.
  Raise(EVTID::USER_PAID_SUCCESS, engine::Args(20, "fund_growth"));
  EXPECT_EQ(Mgr().wait_pay_success.at(10000), 1);
  Touch(Growth().btn_buy);
  EXPECT_THAT(Tooltips(), ElementsAre("Your payment is being checked. Please wait."));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(RechargeActivityUITest, APickedGrowthLevelStaysListedUntilTheNextFullRefresh) {
  CRechargeActivity& growth = test_support::Offer(kGrowth, 5, 0, kNow + 100);
  // Level 1 is picked before the window opens, so the opening leaves it out and lists 5 and 10.
  growth.UpdateDevelopFundGetInfo(1);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  EXPECT_THAT(GrowthRows(), ElementsAre("5 Not bought", "10 Not bought"));
  Touch(dynamic_cast<CDevelopFundItemPrefab*>(Growth().GetScrollListItem(Growth().scl_list, 0))->btn_pick);
  EXPECT_EQ(Growth().show_buy_plays, 1) << "an unbought fund points at its buy button";
  EXPECT_THAT(Sent(), IsEmpty());

  growth.UpdateDevelopFundBuyInfo(1);
  growth.UpdateDevelopFundGetInfo(5);
  CProtoBuildingList city;
  // Level 7 lies between the two listed levels: it satisfies 5 and falls short of 10.
  city.BuildingData.push_back(test_support::BuildingRec(1107));  // the command post at level 7
  g_game_client->mgr_building_info->InitFromGameMessage(city);
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
  // Level 5 is picked by now but keeps its row, whereas level 1, picked before the opening, never
  // had one. The update changes the texts of the existing rows and does not build the list anew.
  EXPECT_THAT(GrowthRows(), ElementsAre("5 Collected", "10 Not reached")) << "refreshed in place";
  // Level 10 is exactly what the last row asks for, so reaching the level is enough.
  city.BuildingData[0] = test_support::BuildingRec(1110);
  g_game_client->mgr_building_info->InitFromGameMessage(city);
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
  // The next line touches the row at index 1, so the test stops here if the rows are not as
  // expected.
  ASSERT_THAT(GrowthRows(), ElementsAre("5 Collected", "10 Collect"));
  Touch(dynamic_cast<CDevelopFundItemPrefab*>(Growth().GetScrollListItem(Growth().scl_list, 1))->btn_pick);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_GROWUP_FUND)));
  // Once bought, the fund no longer depends on its end time and cannot be bought again, so both
  // controls are hidden.
  EXPECT_FALSE(Growth().lb_countdown->visible);
  EXPECT_FALSE(Growth().btn_buy->visible);
  CProtoS2CPickGrowUpFundResp pick;
  pick.Result = 0;
  pick.Id = 10;
  // This pick takes the last level, so the offer stops being live while its page is still on
  // screen. The page must stay so that the player sees the level turn to Collected.
  Arrive(MSGID::S2C_PICK_GROWUP_FUND_RESP, pick);
  EXPECT_FALSE(growth.IsStart());
  EXPECT_EQ(Window().ui_main, &Growth()) << "the page stays after the last pick";
  EXPECT_THAT(GrowthRows(), ElementsAre("5 Collected", "10 Collected"));
  // A plain update, raised without arguments, and then a frame: with no live offer left the window
  // closes.
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
  eng_.Frame();
  EXPECT_FALSE(Window().IsShowing()) << "the next update finds nothing live";
}

TEST_F(RechargeActivityUITest, ACycleFundPickFliesItsDiamondsOnceTheServerGrantsThem) {
  CProtoS2CSynActiveFundList funds;
  for (int32_t id : {1, 2}) {
    CProtoActiveFundData data;
    // The comparison gives IsBuy, so fund 1 is bought and fund 2 is not.
    data.CycleTid = id, data.IsBuy = id == 1, data.LeftDays = 20, data.HasPicked = 0;
    funds.ActiveFundData.push_back(data);
  }
  Arrive(MSGID::S2C_SYN_ACTIVE_FUND_LIST, funds);
  test_support::Offer(kFund, 2, 0, kNow + 100);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  CRechargeFundActivityPrefab& page = Page<CRechargeFundActivityPrefab>(kFund);
  // The controls are indexed from 0 and the funds from 1: index 0 shows fund 1 and index 1 shows
  // fund 2.
  EXPECT_EQ(page.btn_buy[0]->text, "Collect");
  EXPECT_TRUE(page.lb_left[0]->visible);
  EXPECT_FALSE(page.lb_left[1]->visible) << "not bought";
  EXPECT_EQ(page.lb_duration[0]->text, "x30d");
  auto& fly = *dynamic_cast<CControlFlyUI*>(CUIManage::Singleton().GetUIController(CControlFlyUI::kTypeName));
  Touch(page.btn_buy[0]);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_ACTIVE_FUND)));
  EXPECT_TRUE(fly.map_fly_ui.empty()) << "nothing flies before the server grants the pick";
  CProtoS2CPickActiveFundResp refused;
  // A refusal must leave the flight list empty; otherwise the player would see diamonds that were
  // not given.
  refused.Result = static_cast<int32_t>(ERechargeAcErr::ActiveFundHasPicked);
  Arrive(MSGID::S2C_PICK_ACTIVE_FUND_RESP, refused);
  EXPECT_TRUE(fly.map_fly_ui.empty());
  CProtoS2CPickActiveFundResp granted;
  granted.Result = 0;
  // Starts from the synced record of fund 1, so the pick flag is the only field that changes.
  granted.ActiveFundData = funds.ActiveFundData[0];
  granted.ActiveFundData.HasPicked = 1;
  Arrive(MSGID::S2C_PICK_ACTIVE_FUND_RESP, granted);
  EXPECT_EQ(fly.map_fly_ui.size(), 1u) << "the first of the diamonds takes off at once";
  EXPECT_TRUE(page.btn_buy[0]->grey) << "picked today";
  eng_.net().ClearCalls();
  Touch(page.btn_buy[0]);
  EXPECT_THAT(Sent(), IsEmpty()) << "a picked fund does nothing";
}

TEST_F(RechargeActivityUITest, AHeroGiftPresentsItsHeroAndListsRewardsInRowsOfThree) {
  // The hero maximum data must be filled before the pages open, since the test itself reads hero
  // 21 from it without a null check.
  g_game_client->mgr_hero_info->SetMaxHeroInfo();
  test_support::Offer(1003, 3, 0, kNow + 100);  // bonus 1: three rewards, hero 21
  test_support::Offer(1004, 9, 0, kNow + 100);  // bonus 3: ten rewards, hero 75
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(1003));
  auto& small = Page<CHeroRechargeActivityPrefab>(1003);
  ASSERT_EQ(Window().ui_main, &small);
  // Rows are filled by threes and a last, partly filled row counts: 3 rewards make 1 row, 10 make
  // 4. An exact multiple must not add an empty one.
  EXPECT_EQ(small.GetScrollListItemCount(small.scl_rewards), 1) << "three rewards fill one row, no empty row after";
  EXPECT_EQ(small.lb_price->text, "200");
  EXPECT_EQ(small.lb_offer_name->text, "Hero pack");
  EXPECT_EQ(small.img_bust->image, g_game_client->mgr_hero_info->GetHeroMaxInfoById(21)->GetBustImg());
  EXPECT_EQ(small.btn_buy->image, "/image/gui_2/chongzhi_anniulv.png");
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(1004));
  auto& big = Page<CHeroRechargeActivityPrefab>(1004);
  ASSERT_EQ(Window().ui_main, &big);
  EXPECT_EQ(big.GetScrollListItemCount(big.scl_rewards), 4) << "ten rewards: 3, 3, 3 and 1";
  // With the confirmation off, a touch either sends the purchase or reports the shortage, with no
  // tip in between.
  Mgr().ChangeDiamondTipSetting(false);
  Touch(big.btn_buy);
  EXPECT_EQ(RaisedCount(EVTID::GET_DIAMOND_TIP_OPEN), 1) << "500 is more than 150 and the player does not own 75";
  // Exactly the price: a balance equal to it is enough, only a smaller one is refused.
  Diamonds(500);
  Touch(big.btn_buy);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUY_RECHARGE_GIFT)));
}

// One button has three states, told apart by the money paid so far and the picked flag: it opens
// the store, sends the pick, or just shows a tooltip.
TEST_F(RechargeActivityUITest, TheFirstRechargeButtonLeadsToTheStoreThenPicksThenOnlyTells) {
  test_support::Offer(1000, 1, 0, kNow + 100);
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  auto& page = Page<CFirstRechargeActivityPrefab>(1000);
  ASSERT_EQ(Window().ui_main, &page);
  EXPECT_TRUE(page.btn_main->visible);
  EXPECT_FALSE(page.btn_hero_buy->visible);
  EXPECT_EQ(page.btn_main->text, "Make any purchase first");
  Touch(page.btn_main);
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ElementsAre("0"));
  EXPECT_THAT(Sent(), IsEmpty());
  // The sum is set without an event, so the page still shows its old text. It is drawn again when
  // the store closes and the window beneath returns.
  g_game_client->player_attribute->total_recharge_money = 99;
  Raise(EVTID::PURCHASE_CLOSE);  // back from the store page to the window beneath
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(page.btn_main->text, "Collect");
  Touch(page.btn_main);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_RECHARGE_REWARD)));
  CProtoS2CPickRechargeRewardResp picked;
  picked.Result = 0;
  Arrive(MSGID::S2C_PICK_RECHARGE_REWARD_RESP, picked);
  EXPECT_EQ(page.btn_main->text, "Collected");
  eng_.net().ClearCalls();
  Touch(page.btn_main);
  EXPECT_THAT(Tooltips(), ElementsAre("Collected"));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(RechargeActivityUITest, SelectingANewOfferClearsItsBadgeOnce) {
  game::msgproto::List<CProtoCornerData> corners;
  for (ECornerType kind : {ECornerType::SpeedGift, ECornerType::RechargeFund}) {
    CProtoCornerData r;
    r.CornerType = static_cast<int32_t>(kind);
    r.CornerState = static_cast<int32_t>(ECorner::None);
    // Both kinds were last read at 100. An offer that started later than that is marked New, so
    // the starts of 50 and 5000 below fall on either side.
    r.LastReadTime = 100;
    corners.push_back(r);
  }
  eng_.Call("enter", [&] { g_game_client->mgr_corner->InitFromGameMessage(corners); });
  test_support::Offer(kFund, 2, 50, kNow + 100);     // started before its last read
  test_support::Offer(kSpeed, 6, 5000, kNow + 100);  // started after: New
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  // Fetches the row from the current page on each call, as selecting another offer changes
  // ui_main. Index 0 is the fund and index 1 the speed gift.
  auto row = [&](int i) {
    return dynamic_cast<CRechargeActivityTitlePrefab*>(Window().ui_main->GetScrollListItem(Window().ui_main->scl_activity, i));
  };
  EXPECT_TRUE(row(1)->img_new->visible) << "the speed gift is new";
  EXPECT_TRUE(row(0)->img_selected->visible);
  // Removes what the opening sent, so the list below holds only what the selections cause.
  eng_.net().ClearCalls();
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(kSpeed));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_CLEAR_CORNER)));
  // The fund was not new, so selecting it sends nothing. The history is not cleared in between,
  // and the single message is still the speed gift's.
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(kFund));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_CLEAR_CORNER))) << "once";
  EXPECT_FALSE(row(1)->img_new->visible) << "drawn afterwards without its New mark";
}

TEST_F(RechargeActivityUITest, AHeroBuyWhoseFirstRewardIsAHeroUsesTheFirstRechargePage) {
  g_game_client->mgr_hero_info->SetMaxHeroInfo();
  test_support::Offer(1010, 10, 0, kNow + 100);  // bonus 5: hero 21 first
  // The offer's kind is 1010, yet the page comes from kind 1000: the first reward decides the
  // page, not the kind alone. On that shared page the hero purchase button takes the place of the
  // main button.
  Raise(EVTID::RECHARGE_ACTIVITY_OPEN);
  auto& page = Page<CFirstRechargeActivityPrefab>(1000);
  ASSERT_EQ(Window().ui_main, &page);
  EXPECT_FALSE(page.btn_main->visible);
  EXPECT_TRUE(page.btn_hero_buy->visible);
  EXPECT_EQ(page.lb_price->text, "800");
  EXPECT_EQ(page.GetScrollListItemCount(page.scl_skill),
            static_cast<int>(std::min<size_t>(6, g_game_client->mgr_hero_info->GetHeroMaxInfoById(21)->GetSkills().size())));
  // The same kind again with another chest. The update must choose the page anew from the first
  // reward and not keep the one chosen at the opening.
  test_support::Offer(1010, 4, 0, kNow + 100);  // bonus 1: gold first
  Raise(EVTID::RECHARGE_ACTIVITY_UPDATE);
  EXPECT_EQ(Window().ui_main, &Page<CHeroRechargeActivityPrefab>(1010)) << "an item first: the hero gift page";
}

}  // namespace
