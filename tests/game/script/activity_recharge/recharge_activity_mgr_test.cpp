// The recharge offers over the sample chest, fund and cycle tables: which offers are live, what a
// sync keeps, what a gift purchase, a growth-fund pick and a cycle-fund pick change, and the
// first-recharge flag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/recharge_offers.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
constexpr int32_t kGrowth = static_cast<int32_t>(ERechargeActivity::DevelopFund);
constexpr int32_t kSpeed = static_cast<int32_t>(ERechargeActivity::SpeedGift);

// Runs the manager on a loaded game with the clock at kNow. Server replies come in through Arrive,
// and results are read from the manager, the raised events, the tooltips and the sent messages.
class RechargeActivityMgrTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_purchase_activities.xml", "/language/lang_common_messagebox.xml"});
    // Loading may leave events and sends behind; clearing both lets the tests compare whole lists
    // and exact counts.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CRechargeActivityManager& Mgr() { return *g_game_client->mgr_recharge_activity; }
  // Prints each reward as type, table id and count, so a list compares in one line: type 3, table
  // id 2001 and count 3 give 3:2001x3. A reward without a table id prints 0 there, as in 2:0x600.
  std::vector<std::string> Rewards() {
    std::vector<std::string> out;
    for (const CAbstractItem& r : g_game_client->mgr_tip_get_reward->GetRewardArray())
      out.push_back(std::to_string(r.Type) + ":" + std::to_string(r.TableId.value_or(0)) + "x" +
                    std::to_string(r.Num));
    return out;
  }
  // Sets the flags on the offer itself, with no message or event. A growth-fund offer must already
  // be in the manager, since the lookup is dereferenced unchecked.
  void PickAllGrowthLevels() {
    for (auto& [level, item] : Mgr().GetActivityInfo(kGrowth)->recharge_info->arr_has_got) item.has_got = 1;
  }
};

// The end time is exclusive: an offer ending at kNow is over, one ending at kNow + 60 is live. For
// a bought growth fund neither the end nor the open flag decides, only whether a level is left to
// pick; the last two rows show both sides.
TEST_F(RechargeActivityMgrTest, AnOfferIsLiveByItsKindsRule) {
  struct Case {
    const char* name;
    int32_t tid, chest;
    int64_t end;
    int32_t open;
    bool bought;
    bool all_picked;
    bool live;
  } cases[] = {
      {"a gift in its time", kSpeed, 6, kNow + 60, 1, false, false, true},
      {"no time left: exactly 0", kSpeed, 6, kNow, 1, false, false, false},
      {"closed by the server", kSpeed, 6, kNow + 60, 0, false, false, false},
      {"no chest row", kSpeed, 99, kNow + 60, 1, false, false, false},
      {"growth fund unbought in time", kGrowth, 5, kNow + 60, 1, false, false, true},
      {"growth fund unbought, run out while open", kGrowth, 5, kNow - 1, 1, false, false, false},
      {"growth fund bought, past its end, levels left", kGrowth, 5, kNow - 100, 0, true, false, true},
      {"growth fund bought, every level picked", kGrowth, 5, kNow + 60, 1, true, true, false},
  };
  for (const Case& c : cases) {
    // The arguments are kind, chest, start, end and open flag. The start lies ten seconds back, so
    // no row fails for not having begun.
    CRechargeActivity& offer = test_support::Offer(c.tid, c.chest, kNow - 10, c.end, c.open);
    if (c.bought) offer.UpdateDevelopFundBuyInfo(1);
    if (c.all_picked) PickAllGrowthLevels();
    EXPECT_EQ(offer.IsStart(), c.live) << c.name;
    // DevelopFundIsOver reads the other way round from its name: it is true while levels remain
    // and false once all are picked. The gift rows, which have no picks, expect true as well.
    EXPECT_EQ(offer.DevelopFundIsOver(), !c.all_picked) << c.name;
    // Several rows share a kind, so the list is emptied to keep one row's purchase and picks out
    // of the next. The offer reference must not be used after this.
    Mgr().recharge_activity_list.clear();
  }
  EXPECT_EQ(test_support::Offer(kSpeed, 99, 0, kNow + 60).GetName(), "") << "no row, no name";
  EXPECT_EQ(test_support::Offer(kSpeed, 6, 0, kNow + 60).GetName(), "Speed-up pack");
  EXPECT_EQ(test_support::Offer(1003, 3, 0, kNow + 60).GetRechargePrice(), "200");
}

TEST_F(RechargeActivityMgrTest, TheEnterReplyBuildsOffersFundsAndTheGrowthFundsPicks) {
  CProtoLogic2ClientPickRoleEnterGameResp reply;
  // Two entries of one kind, chest 7 and then chest 6, so the order in the list decides which one
  // stays.
  reply.RechargeActivityList.RechargeActivityInfo.push_back(test_support::OfferInfo(kSpeed, 7, 0, kNow + 60));
  reply.RechargeActivityList.RechargeActivityInfo.push_back(test_support::OfferInfo(kSpeed, 6, 0, kNow + 60));
  // Ended a second ago, so this offer can be live only through the purchase that GrowUpFundData
  // reports further down.
  reply.RechargeActivityList.RechargeActivityInfo.push_back(test_support::OfferInfo(kGrowth, 5, 0, kNow - 1));
  CProtoActiveFundData month;
  month.CycleTid = 1, month.IsBuy = 1, month.LeftDays = 20, month.HasPicked = 0;
  reply.ActiveFundList.ActiveFundData.push_back(month);
  reply.GrowUpFundData.HasBuy = 1;
  CProtoMessageN32 picked;
  // The value is the level picked, so level 5 must come out as collected and level 1 as still
  // open.
  picked.Value = 5;
  reply.GrowUpFundData.GrowUpFundPickedId.push_back(picked);
  Mgr().InitFromGameMessage(reply);
  EXPECT_EQ(Mgr().GetActivityInfo(kSpeed)->chest_id, 6) << "a later entry of the same kind replaces";
  const CRechargeActivity* growth = Mgr().GetActivityInfo(kGrowth);
  EXPECT_TRUE(growth->DevelopFundHasBought());
  EXPECT_TRUE(growth->GetDevelopFundItemInfo(5)->HasGot());
  EXPECT_FALSE(growth->GetDevelopFundItemInfo(1)->HasGot());
  EXPECT_TRUE(growth->IsStart()) << "bought, with levels left, past its end";
  // Three entries give two offers: the speed gift counts once, and the growth fund counts despite
  // its past end because it is bought with levels left.
  EXPECT_EQ(Mgr().GetCurrentRechargeActivities().size(), 2u);
  const CRechargeFund& fund = Mgr().GetAllRechargeCycleInfoArr().at(1);
  EXPECT_EQ(fund.GetLeftDays(), 20);
  EXPECT_EQ(fund.GetBuyStr(), "Collect");
  EXPECT_EQ(fund.DayGetDiamond(), 50);
  EXPECT_EQ(fund.GetVipPoint(), 300);
}

// The sync record carries the offer's times and chest but neither the purchase nor the picks, so
// these must survive it. The checks read through a reference taken before the sync, which relies
// on the offer keeping its place in memory.
TEST_F(RechargeActivityMgrTest, ASyncReplacesTheFieldsItCarriesAndKeepsTheGrowthFund) {
  CRechargeActivity& growth = test_support::Offer(kGrowth, 5, 100, kNow + 60);
  growth.UpdateDevelopFundBuyInfo(1);
  growth.UpdateDevelopFundGetInfo(1);
  CProtoS2CSynRechargeAcList sync;
  sync.RechargeActivityInfo = test_support::OfferInfo(kGrowth, 5, 150, kNow + 900);
  Arrive(MSGID::S2C_SYN_RECHARGE_ACTIVITY_LIST, sync);
  EXPECT_EQ(growth.end_time, kNow + 900);
  EXPECT_EQ(growth.start_time, 150);
  EXPECT_TRUE(growth.DevelopFundHasBought());
  EXPECT_TRUE(growth.GetDevelopFundItemInfo(1)->HasGot());
  sync.RechargeActivityInfo = test_support::OfferInfo(kSpeed, 6, 200, kNow + 60);
  Arrive(MSGID::S2C_SYN_RECHARGE_ACTIVITY_LIST, sync);
  ASSERT_NE(Mgr().GetActivityInfo(kSpeed), nullptr) << "a new kind is added";
  // Nothing cleared the history in between, so the two updates are one for the growth fund's sync
  // and one for the speed gift's.
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_UPDATE), 2);

  // A cut record keeps the old values of what it lost.
  sync.RechargeActivityInfo = test_support::OfferInfo(kSpeed, 7, 300, kNow + 999);
  // The last argument has the record arrive cut short. The end stays at kNow + 60 instead of kNow
  // + 999 and the chest stays 6 instead of 7.
  Arrive(MSGID::S2C_SYN_RECHARGE_ACTIVITY_LIST, sync, true);
  EXPECT_EQ(Mgr().GetActivityInfo(kSpeed)->end_time, kNow + 60);
  EXPECT_EQ(Mgr().GetActivityInfo(kSpeed)->chest_id, 6);
}

TEST_F(RechargeActivityMgrTest, AGiftPurchaseTipsTheOldChestsRewardsAndShowsTheNextChest) {
  test_support::Offer(kSpeed, 6, 0, kNow + 60);
  CProtoS2CBuyRechargeGiftResp refused;
  // A refusal shows its reason as a tooltip and raises no update, as the offer has not changed.
  refused.Result = static_cast<int32_t>(ERechargeAcErr::HeroDiaNotEnough);
  Arrive(MSGID::S2C_BUY_RECHARGE_GIFT_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough diamonds for this gift pack."));
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_UPDATE), 0);
  // The checks after the purchase list one tooltip and an exact event order, so what the refusal
  // left must go first.
  eng_.events().ClearHistory();

  CProtoS2CBuyRechargeGiftResp bought;
  bought.Result = 0;
  bought.RechargeGiftData.Tid = kSpeed;
  // The offer stands at chest 6 and the reply names 7 as ChestId. The reward tip has to show what
  // was just paid for, while the offer's price already belongs to the next chest.
  bought.RechargeGiftData.GroupId = 6;
  bought.RechargeGiftData.ChestId = 7;
  Arrive(MSGID::S2C_BUY_RECHARGE_GIFT_RESP, bought);
  EXPECT_THAT(Tooltips(), ElementsAre("Gift pack bought."));
  EXPECT_THAT(Rewards(), ElementsAre("3:2001x3", "3:102x2")) << "the rewards of chest 6";
  EXPECT_EQ(Mgr().GetActivityInfo(kSpeed)->GetRechargePrice(), "120") << "chest 7 now";
  // ElementsAre compares in order: the update must be raised before the reward tip opens.
  EXPECT_THAT(RaisedIds({EVTID::RECHARGE_ACTIVITY_UPDATE, EVTID::TIP_GET_REWARD_OPEN}),
              ElementsAre(EVTID::RECHARGE_ACTIVITY_UPDATE, EVTID::TIP_GET_REWARD_OPEN));
}

TEST_F(RechargeActivityMgrTest, AGrowthFundPickGivesItsDiamondsAndTheLastPickEndsTheFund) {
  CProtoS2CPickGrowUpFundResp pick;
  pick.Result = 0;
  pick.Id = 10;
  CProtoS2CNotifyGrowUpFundBuyStatus status;
  status.HasBuy = 1;
  // No offer has been added yet, so both replies reach a manager without a growth fund and must
  // pass without an event.
  Arrive(MSGID::S2C_NOTIFY_GROWUP_FUND_BUY_STATUS, status);
  Arrive(MSGID::S2C_PICK_GROWUP_FUND_RESP, pick);
  EXPECT_THAT(RaisedIds(), IsEmpty()) << "without a growth-fund offer both are ignored";

  // Already past its end, so it is live only between the purchase and the last pick.
  CRechargeActivity& growth = test_support::Offer(kGrowth, 5, 0, kNow - 5);
  Arrive(MSGID::S2C_NOTIFY_GROWUP_FUND_BUY_STATUS, status);
  EXPECT_TRUE(growth.DevelopFundHasBought());
  // Levels 1 and 5 are marked directly, which leaves 10 as the last of the sample levels and makes
  // the reply below the final pick.
  growth.UpdateDevelopFundGetInfo(1);
  growth.UpdateDevelopFundGetInfo(5);
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PICK_GROWUP_FUND_RESP, pick);
  EXPECT_THAT(Rewards(), ElementsAre("2:0x600"));
  EXPECT_THAT(RaisedLines(EVTID::RECHARGE_ACTIVITY_UPDATE), ElementsAre("1"));
  EXPECT_FALSE(growth.IsStart()) << "every level picked";
  // The same level again, now refused: the player gets a tooltip.
  pick.Result = static_cast<int32_t>(ERechargeAcErr::GrowUpFundHasPicked);
  Arrive(MSGID::S2C_PICK_GROWUP_FUND_RESP, pick);
  EXPECT_THAT(Tooltips(), ElementsAre("You have already collected this growth fund level."));
}

TEST_F(RechargeActivityMgrTest, FundSyncsAndPicksUpdateTheCycleFunds) {
  CProtoS2CSynActiveFundList empty;
  Arrive(MSGID::S2C_SYN_ACTIVE_FUND_LIST, empty);
  // The update is raised by the arrival itself, not by a change in a fund.
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_UPDATE), 1) << "even an empty list";
  CProtoS2CPickActiveFundResp pick;
  pick.Result = 0;
  pick.ActiveFundData.CycleTid = 2;
  pick.ActiveFundData.IsBuy = 1;
  pick.ActiveFundData.HasPicked = 1;
  pick.ActiveFundData.LeftDays = 89;
  Arrive(MSGID::S2C_PICK_ACTIVE_FUND_RESP, pick);
  const CRechargeFund& quarter = Mgr().GetAllRechargeCycleInfoArr().at(2);
  EXPECT_TRUE(quarter.HasGot());
  EXPECT_EQ(quarter.GetLeftDays(), 89);
  EXPECT_THAT(g_game_client->mgr_tip_get_reward->GetRewardArray(), IsEmpty()) << "the page flies them itself";
  pick.ActiveFundData.CycleTid = 7;  // no such fund: nothing to change
  Arrive(MSGID::S2C_PICK_ACTIVE_FUND_RESP, pick);
  // One update for the empty sync, one for fund 2 and one for the unknown fund 7: a granted pick
  // raises the event even when no fund matches.
  EXPECT_EQ(RaisedCount(EVTID::RECHARGE_ACTIVITY_UPDATE), 3);
}

TEST_F(RechargeActivityMgrTest, FirstRechargeIsPickedOnlyByOneOrTheServersYes) {
  CFirstRechargeMgr& first = *g_game_client->mgr_first_recharge;
  // The status is compared with 1, not tested for being non-zero: 2 and -1 leave the reward
  // unpicked just as 0 does.
  for (int64_t value : {0, 2, -1}) {
    first.SetPickStatus(value);
    EXPECT_FALSE(first.HasPicked()) << value;
  }
  // Sending the request does not set the flag. It stays false through the refusal and turns true
  // with the reply whose Result is 0.
  first.SendPickRechargeReward();
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_RECHARGE_REWARD)));
  CProtoS2CPickRechargeRewardResp reply;
  reply.Result = static_cast<int32_t>(ERechargeAcErr::RewardNoRecharge);
  Arrive(MSGID::S2C_PICK_RECHARGE_REWARD_RESP, reply);
  EXPECT_FALSE(first.HasPicked());
  reply.Result = 0;
  Arrive(MSGID::S2C_PICK_RECHARGE_REWARD_RESP, reply);
  EXPECT_TRUE(first.HasPicked());
  first.SetPickStatus(1);
  EXPECT_TRUE(first.HasPicked());
}

// No offer is added here, so the manager sends these without looking for a live one. The list is
// compared in order, one message for each call.
TEST_F(RechargeActivityMgrTest, RequestsGoOutUnderTheirIds) {
  Mgr().SendBuyHeroGift(kSpeed, 6);
  Mgr().SendGetDevelopFund(5);
  Mgr().SendGetRechargeFund(1);
  Mgr().SendGetHeroGift(21);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUY_RECHARGE_GIFT), SendOf(MSGID::C2S_PICK_GROWUP_FUND),
                                  SendOf(MSGID::C2S_PICK_ACTIVE_FUND), SendOf(MSGID::C2S_GET_RECHARGE_HERO_DATA)));
}

}  // namespace
