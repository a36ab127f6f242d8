/*
 * The tests deliver server messages to the loaded game, move the server clock by hand, and then
 * check the player's getters together with the raised events, sent messages and tooltips. Stamina
 * is not stored as a running value: a record gives an amount, an hourly rate and a base time, and
 * the expected reading follows from the clock. The engine and player are shared state within a
 * test, so event history and network calls are cleared just before the step being counted. The
 * reward tests build on the same fixture but swap in small VIP and hero tables, so that each
 * reward list can be worked out from the rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/notify_data.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;

class TiliVipTest : public test_support::GameRoad {
 protected:
  TiliVipTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_player_detail.xml"});
  }
  // An attribute push of stamina and VIP; level 0 of the sample VIP table has a maximum of 100.
  void Push(int32_t tili, int32_t inc, int64_t base, int32_t vip = 0, int32_t exp = 0, int32_t buys = 0,
            int64_t diamonds = 0) {
    // Every field is filled on each push, so an omitted argument sends an explicit 0. A later push
    // without buys or diamonds therefore carries 0 for them, not the amounts of the push before.
    CProtoAttribute r;
    r.TiliVal = tili;
    r.TiliInc = inc;
    // The record holds the base time in 32 bits. The largest base used here, kNow + 1000, is still
    // below 2147483647, so the cast loses nothing.
    r.TiliTimeOffset = static_cast<int32_t>(base);
    r.VipLevel = vip;
    r.VipExp = exp;
    r.BuyTiliTimes = buys;
    r.DiamondSys = std::to_string(diamonds);
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  // The full-stamina notice's delay while it is pending.
  std::optional<int64_t> Notice() {
    // No entry gives nullopt, which keeps "nothing scheduled" apart from a notice whose delay is
    // 0.
    const auto& pending = eng_.local_notifications().PendingById();
    const auto it = pending.find("Notify_Tili");
    return it == pending.end() ? std::nullopt : std::optional<int64_t>(it->second.delay);
  }
};

TEST_F(TiliVipTest, StaminaGrowsToTheMaximumAndRaisesTheFullEventOnce) {
  Push(95, 12, kNow);
  EXPECT_EQ(Player().GetTiliMax(), 100);
  // The push itself can raise the full event, because the first record is compared with a maximum
  // of 0. Clearing here leaves only what growth raises.
  eng_.events().ClearHistory();
  EXPECT_EQ(Player().GetTili().whole, 95);
  // Half an hour at 12 an hour adds 6, and 95 + 6 = 101 is cut to 100. After a full hour the uncut
  // sum would be 107. Both readings are past the maximum, yet the event count stays at one.
  eng_.server_clock().Set(kNow + 1800);
  EXPECT_EQ(Player().GetTili().whole, 100);
  EXPECT_DOUBLE_EQ(Player().GetTili().exact, 100);
  eng_.server_clock().Set(kNow + 3600);
  EXPECT_EQ(Player().GetTili().whole, 100) << "growth never passes the maximum";
  EXPECT_EQ(RaisedCount(EVTID::TILI_TO_MAX), 1);

  // An amount already above the maximum is neither cut to 100 nor grown: it reads 130 at the base
  // time, an hour later and a day later, and no full event comes from growth.
  Push(130, 12, kNow);
  eng_.events().ClearHistory();
  for (int64_t later : {0, 3600, 86400}) {
    eng_.server_clock().Set(kNow + later);
    EXPECT_EQ(Player().GetTili().whole, 130) << later;
  }
  EXPECT_EQ(RaisedCount(EVTID::TILI_TO_MAX), 0);
}

TEST_F(TiliVipTest, AFutureBaseTimeCountsAsNowAndAZeroRateHasNoRecoveryTime) {
  // 36 an hour is one point in 100 seconds. The base lies 1000 seconds ahead, yet the recovery
  // time for one point is 100 and not 1100.
  Push(50, 36, kNow + 1000);
  EXPECT_EQ(Player().GetTili().whole, 50) << "no growth before the base time, and no loss either";
  EXPECT_EQ(Player().GetTiliRecoveryTime(51), 100);
  // Now 50 seconds past the base, half a point has grown. The missing half point takes 50 seconds,
  // and the 49.5 points up to 100 take 4950.
  eng_.server_clock().Set(kNow + 1050);
  EXPECT_DOUBLE_EQ(Player().GetTili().exact, 50.5);
  EXPECT_EQ(Player().GetTiliRecoveryTime(51), 50);
  EXPECT_EQ(Player().GetTiliRecoveryTime(100), 4950);

  // With a rate of 0 the target is never reached, so the answer is an empty optional and not a
  // number of seconds.
  Push(50, 0, kNow);
  EXPECT_EQ(Player().GetTiliRecoveryTime(51), std::nullopt);
  EXPECT_EQ(Notice(), std::nullopt) << "a rate of 0 schedules no full-stamina notice";
  // The clock still stands at kNow + 1050 from above. Filling takes 60 * 360 = 21600 seconds from
  // the base, of which 1050 have already passed.
  Push(40, 10, kNow);
  EXPECT_EQ(Notice(), 21600 - 1050) << "60 points at 10 an hour from the base time";
}

// 7 an hour is one point in 514 2/7 seconds: the recovery time rounds up, and a need that
// divides evenly gets no extra second.
TEST_F(TiliVipTest, ARateThatDoesNotDivideAnHourRoundsTheRecoveryTimeUp) {
  Push(50, 7, kNow);
  struct Case {
    int64_t later, target, seconds;
  };
  const Case cases[] = {
      {0, 51, 515},     // 3600 / 7 = 514.29
      {0, 100, 25715},  // 50 * 3600 / 7 = 25714.29
      {100, 51, 415},   // 2900 / 7 = 414.29
      {514, 51, 1},     // 2 / 7
      {0, 57, 3600},    // 7 * 3600 / 7: no second more
  };
  // At 7 an hour each second adds 7 of the 3600 parts of a point. After 100 seconds 3600 - 700 =
  // 2900 parts are missing, after 514 seconds only 2, and even those still cost a whole second.
  for (const Case& c : cases) {
    eng_.server_clock().Set(kNow + c.later);
    EXPECT_EQ(Player().GetTiliRecoveryTime(c.target), c.seconds) << c.later << " to " << c.target;
  }
  // The notice's delay counts from the current clock, so the clock must stand at the base time for
  // the full 60 points to be left.
  eng_.server_clock().Set(kNow);
  Push(40, 7, kNow);
  EXPECT_EQ(Notice(), 30858) << "60 * 3600 / 7 = 30857.14";
}

TEST_F(TiliVipTest, ARecordAtTheMaximumRaisesTheFullEventAndTheFirstFillComparesWithZero) {
  eng_.events().ClearHistory();
  Push(20, 10, kNow);
  EXPECT_EQ(RaisedCount(EVTID::TILI_TO_MAX), 1) << "the first record compares against a maximum of 0";
  eng_.events().ClearHistory();
  // These three records reach the maximum, repeat it and drop below it. Together they give one
  // event, so a repeated full record must not raise another.
  Push(100, 10, kNow);
  Push(100, 10, kNow);
  Push(90, 10, kNow);
  EXPECT_EQ(RaisedCount(EVTID::TILI_TO_MAX), 1);
}

TEST_F(TiliVipTest, BuyingAsksThePriceFirstThenTheDailyLimit) {
  // The sample price is 50 diamonds; level 0 allows 5 buys.
  struct Case {
    int64_t diamonds;
    int32_t buys;
    int event;
    bool sent;
  };
  // With 49 diamonds and all 5 buys used both conditions fail, and only the price event may
  // appear, which fixes the order of the checks. Exactly 50 diamonds are enough, and with 4 buys
  // used the fifth is still allowed. An event of 0 means that neither event is expected.
  const Case cases[] = {
      {49, 5, EVTID::GET_DIAMOND_TIP_OPEN, false},
      {49, 0, EVTID::GET_DIAMOND_TIP_OPEN, false},
      {50, 5, EVTID::PLAYER_TILI_BUY_LIMIT_COUNT, false},
      {50, 4, 0, true},
  };
  for (const Case& c : cases) {
    Push(10, 10, kNow, 0, 0, c.buys, c.diamonds);
    // Cleared after the push, so that only the events and calls of the buy itself are compared.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Call([&] { Player().SendTiliBuy(); });
    EXPECT_EQ(RaisedIds({EVTID::GET_DIAMOND_TIP_OPEN, EVTID::PLAYER_TILI_BUY_LIMIT_COUNT}),
              c.event ? std::vector<int>{c.event} : std::vector<int>{})
        << c.diamonds << " " << c.buys;
    EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{SendOf(MSGID::C2S_BUY_TILI)} : std::vector<std::string>{});
  }
  // The last case sent a purchase, but the used count is still the 4 of the record: sending a
  // request does not count as a buy.
  EXPECT_EQ(Player().BuyTiliCountLimit().used, 4);
  EXPECT_EQ(Player().BuyTiliCountLimit().allowed, 5);
}

TEST_F(TiliVipTest, TheBuyReplyShowsItsTipAndAlwaysRaisesTheUpdate) {
  struct Case {
    int32_t result;
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {0, {"Stamina bought"}},
      {3, {"No stamina purchases left today"}},
      {4, {"Stamina is at its limit"}},
      {7, {}},
  };
  // No purchase is sent before these replies, so the tip depends on the result code alone. Code 7
  // has no text of its own and shows nothing, but listeners still get their update.
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    CProtoS2CBuyTiliResp reply;
    reply.Result = c.result;
    Arrive(MSGID::S2C_BUY_TILI_RESP, reply);
    EXPECT_EQ(Tooltips(), c.tips) << c.result;
    EXPECT_EQ(RaisedCount(EVTID::PLAYER_TILI_BUY_UPDATE), 1) << c.result;
  }
}

TEST_F(TiliVipTest, VipSyncTakesTheLevelsBenefitsAndQueuesAPopupOnlyAfterEntry) {
  CUpgradeEffectMgr& popups = *g_game_client->mgr_upgrade_effect;
  // While this flag is off, the new level's benefits apply at once (maximum 120, 8 buys a day with
  // 1 used), but no popup is queued.
  g_game_client->valid_for_enter = false;
  Push(10, 10, kNow, 2, 600, 1);
  EXPECT_EQ(Player().GetTiliMax(), 120);
  EXPECT_EQ(Player().GetTiliCount(), std::make_pair(int32_t{1}, int64_t{8}));
  EXPECT_THAT(popups.arr_upgrade_effect, IsEmpty()) << "a level reached during the fill shows no popup";

  g_game_client->valid_for_enter = true;
  eng_.events().ClearHistory();
  // Level 2 to 3 after entry queues one popup. Its values are the old and the new level, with the
  // other three of the five places blank.
  Push(10, 10, kNow, 3, 2100);
  ASSERT_EQ(popups.arr_upgrade_effect.size(), 1u);
  EXPECT_EQ(popups.arr_upgrade_effect[0].upgrade_type, CUpgradeEffectMgr::kVip);
  EXPECT_THAT(popups.arr_upgrade_effect[0].values, ElementsAre("2", "3", "", "", ""));
  const auto& raised = eng_.events().History();
  auto vip = std::find_if(raised.begin(), raised.end(), [](auto& r) { return r.id == EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE; });
  ASSERT_NE(vip, raised.end());
  // The event's number is 1 when the level changed. Its texts are the old and new level, followed
  // by the old and new points.
  EXPECT_EQ(vip->args.i, 1);
  EXPECT_EQ(vip->args.texts, (std::vector<std::string>{"2", "3", "600", "2100"}));

  eng_.events().ClearHistory();
  // This record repeats the known level and points. The VIP event is raised all the same, but with
  // 0 for "no level change", and the popup count stays at 1.
  CProtoAttribute resources_only;
  resources_only.VipLevel = 3;
  resources_only.VipExp = 2100;
  resources_only.Gold = "500";
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, resources_only);
  ASSERT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE), 1);
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE) {
      EXPECT_EQ(r.args.i, 0);
    }
  EXPECT_EQ(popups.arr_upgrade_effect.size(), 1u);
}

TEST_F(TiliVipTest, VipTableQueries) {
  EXPECT_EQ(Player().GetMinMaxVipLevel(), std::make_pair(std::optional<int64_t>(0), std::optional<int64_t>(4)));
  EXPECT_EQ(Player().GetVipLevelUpPoints(2), 2000);
  EXPECT_EQ(Player().GetVipLevelUpPoints(4), 5000) << "the highest level shows the points of the one below";
  // Level 9 has no row. The points query reports that as an empty optional, while the free time
  // falls back to 0, so callers must treat the two differently.
  EXPECT_EQ(Player().GetVipLevelUpPoints(9), std::nullopt);
  EXPECT_EQ(Player().GetVipFreeTime(3), 1200);
  EXPECT_EQ(Player().GetVipFreeTime(9), 0);
  EXPECT_EQ(Player().GetVipSweepTimes(1), 4);
  EXPECT_EQ(Player().GetVipDesc(2),
            "Free speed-up 15 min; 8 stamina purchases a day; stamina up to 120; 5 sweeps a day; 2 more troops. A "
            "second build queue.");
  // No record has been pushed yet at this point, and the player does not count as being at the top
  // level. Level 4 is the table's maximum.
  EXPECT_FALSE(Player().IsVipLevelMax());
  Push(10, 10, kNow, 4);
  EXPECT_TRUE(Player().IsVipLevelMax());
}

// The tables are replaced after the base SetUp has loaded the game. Level 1 has more rewards than
// can be listed, level 2 has only a hero, and level 3 mixes valid entries with ones that must be
// dropped.
class VipRewardTest : public TiliVipTest {
 protected:
  void SetUp() override {
    TiliVipTest::SetUp();
    const std::string vip = std::string("wov 1\nId:INT\tLevel:INT\tPoints:INT\tStrengthMax:INT\tStrengthCount:INT\tHero:INT\t") +
                            "Item1:INT\tItem1_Quantity:INT\tItem2:INT\tItem2_Quantity:INT\tItem3:INT\tItem3_Quantity:INT\tGold:INT\n" +
                            "1\t1\t10\t100\t5\t11\t101\t1\t102\t2\t1701\t3\t500\n" +
                            "2\t2\t20\t100\t5\t12\t0\t0\t0\t0\t0\t0\t0\n" +
                            "3\t3\t30\t100\t5\t99\t101\t0\t555\t4\t1701\t1\t50\n" + "end\n";
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("vip.wov", vip));
    // Only heroes 11 and 12 exist in this table, which makes hero 99 of VIP level 3 unknown.
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("hero.wov", "wov 1\nId:INT\n11\n12\nend\n"));
  }
};

TEST_F(VipRewardTest, RewardsListTheHeroAndItemsInOrderUpToThree) {
  struct Case {
    int64_t level;
    std::vector<std::pair<int, int64_t>> rewards;  // kind, table id
  };
  // Level 1 stops after hero 11 and items 101 and 102, so item 1701 and the 500 gold no longer
  // fit. In level 3 the dropped entries take no place, which leaves room for item 1701 and the
  // gold. Gold has no table id and is compared as 0.
  const Case cases[] = {
      {1, {{7, 11}, {3, 101}, {3, 102}}},
      {2, {{7, 12}}},
      {3, {{3, 1701}, {1, 0}}},  // a hero without a row, a count of 0 and an item without a row are left out
  };
  for (const Case& c : cases) {
    auto got = Player().GetRewardsByVipLevel(c.level);
    ASSERT_TRUE(got) << c.level;
    std::vector<std::pair<int, int64_t>> kinds;
    for (const CAbstractItem& r : got->rewards) kinds.emplace_back(r.Type, r.TableId.value_or(0));
    EXPECT_EQ(kinds, c.rewards) << c.level;
  }
  // A level without a row gives no result at all, as opposed to a result with an empty list.
  EXPECT_EQ(Player().GetRewardsByVipLevel(8), std::nullopt);
}

TEST_F(VipRewardTest, ClaimingAnUnownedHeroOnlyOpensAnEmptyTipAndTakenLevelsSendNothing) {
  // The level's single reward is hero 12, which the player does not own. The request is still
  // sent, but nothing is kept for the tip.
  Call([&] { Player().ReceiveVipReward(2); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_RECEIVE_VIP_REWARD)));
  EXPECT_THAT(Player().GetVipRewardGetting(), IsEmpty());
  eng_.events().ClearHistory();
  CProtoS2CReceiveVipRewardResp reply;
  reply.Result = 0;
  reply.VipLv = 2;
  Arrive(MSGID::S2C_RECEIVE_VIP_REWARD_RESP, reply);
  EXPECT_EQ(RaisedIds({EVTID::PLAYER_ATTRIBUTE_VIP_REWARD_UPDATE, EVTID::TIP_GET_REWARD_OPEN}),
            (std::vector<int>{EVTID::PLAYER_ATTRIBUTE_VIP_REWARD_UPDATE, EVTID::TIP_GET_REWARD_OPEN}));
  EXPECT_THAT(g_game_client->mgr_tip_get_reward->GetRewardArray(), IsEmpty());
  EXPECT_TRUE(Player().GetRewardsByVipLevel(2)->taken);

  eng_.net().ClearCalls();
  // Level 2 is now marked as taken and level 8 has no row, so neither call may send a request.
  Call([&] { Player().ReceiveVipReward(2); });
  Call([&] { Player().ReceiveVipReward(8); });
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(VipRewardTest, AFailedClaimKeepsTheRewardsAndASuccessFillsTheTip) {
  // Hero 11 is dropped and items 101 and 102 are kept until the reply arrives.
  Call([&] { Player().ReceiveVipReward(1); });
  ASSERT_EQ(Player().GetVipRewardGetting().size(), 2u) << "the unowned hero is dropped";
  CProtoS2CReceiveVipRewardResp reply;
  reply.Result = 5;
  reply.VipLv = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_RECEIVE_VIP_REWARD_RESP, reply);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 0);
  EXPECT_THAT(Tooltips(), ElementsAre("The server refused the request (code 5)."));
  EXPECT_FALSE(Player().GetRewardsByVipLevel(1)->taken);
  EXPECT_EQ(Player().GetVipRewardGetting().size(), 2u);
  // The claim is not sent again: the list kept through the failed reply is what the successful one
  // moves into the tip. The second entry's count of 2 is Item2_Quantity from the table.
  reply.Result = 0;
  Arrive(MSGID::S2C_RECEIVE_VIP_REWARD_RESP, reply);
  const auto& tip = g_game_client->mgr_tip_get_reward->GetRewardArray();
  ASSERT_EQ(tip.size(), 2u);
  EXPECT_EQ(tip[0].TableId, 101);
  EXPECT_EQ(tip[1].GetNum(), 2);
  EXPECT_THAT(Player().GetVipRewardGetting(), IsEmpty());
}

TEST_F(VipRewardTest, TakenLevelsComeWithTheEnterReply) {
  // The handler is called directly with levels 1 and 3. The gap at 2 shows that the list holds the
  // level numbers themselves, not a highest level reached.
  CProtoVipRewardList list;
  list.AddMessageN8().Value = 1;
  list.AddMessageN8().Value = 3;
  Player().HandleSynVipRewards(list);
  EXPECT_THAT(Player().GetVipReceivedRewards(), ElementsAre(1, 3));
}

}  // namespace
