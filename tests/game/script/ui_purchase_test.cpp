// The recharge and VIP window driven as a player would: which page an opening shows, the product
// slots' bonus texts, the VIP page's shown level, arrows, reward slots and claim button, and the
// header at the highest level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/purchase_mgr.h"
#include "game/script/ui_purchase.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Level 0 has no rewards, 1 one (gold), 2 two items, 3 two items and gold, 4 one item.
constexpr const char* kVip =
    "wov 1\n"
    "Id:INT\tLevel:INT\tPoints:INT\tStrengthMax:INT\tStrengthCount:INT\tFree_time:INT\tHardCount:INT\t"
    "Introduction:STRING\tSoldier:INT\tFunction:STRING\tHero:INT\tItem1:INT\tItem1_Quantity:INT\tItem2:INT\t"
    "Item2_Quantity:INT\tItem3:INT\tItem3_Quantity:INT\tGold:INT\n"
    "0\t0\t0\t100\t5\t300\t3\tvip_function_0\t0\tvip_function_0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "1\t1\t100\t110\t6\t600\t4\tvip_function_1\t1\tvip_function_1\t0\t0\t0\t0\t0\t0\t0\t1000\n"
    "2\t2\t500\t120\t8\t900\t5\tvip_function_2\t2\tvip_function_2\t0\t101\t1\t102\t2\t0\t0\t0\n"
    "3\t3\t2000\t130\t10\t1200\t6\tvip_function_3\t3\tvip_function_3\t0\t101\t3\t102\t4\t0\t0\t5000\n"
    "4\t4\t5000\t150\t10\t1800\t8\tvip_function_4\t5\tvip_function_4\t0\t2001\t5\t0\t0\t0\t0\t0\n"
    "end\n";

// Percent_Limit applies while a product still has limited purchases left, and Percent afterwards.
// Product 1 at 100 percent gives 60+60; product 2, once its limit of 1 is used up, gives 300+30 at
// 10 percent. The columns are separated by tabs and must keep the order of the header.
constexpr const char* kRecharge =
    "wov 1\n"
    "ID:INT\tProductID:STRING\tNumber:INT\tLimit:INT\tLimit_Number:INT\tReward_number:INT\tPercent_Limit:FLOAT\t"
    "Percent:FLOAT\tVip_point:INT\n"
    "1\tdiamonds_60\t60\t1\t60\t6\t100\t10\t60\n"
    "2\tdiamonds_300\t300\t1\t300\t30\t100\t10\t300\n"
    "3\tdiamonds_680\t680\t1\t680\t68\t100\t10\t680\n"
    "4\tdiamonds_1280\t1280\t1\t1280\t128\t100\t12.5\t1280\n"
    "5\tdiamonds_3280\t3280\t1\t3280\t328\t100\t15\t3280\n"
    "6\tdiamonds_6480\t6480\t1\t6480\t648\t100\t20\t6480\n"
    "end\n";

// Puts the window on small VIP and recharge tables of known content, with the player at VIP 3 and
// 700 points. The tests open a page through PURCHASE_OPEN and then read and touch the prefab's
// members directly rather than by path.
class PurchaseUITest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_purchase_activities.xml", "/language/lang_player_detail.xml",
                            "/language/lang_common_messagebox.xml"});
    // The game is loaded first, and these tables are read afterwards, before any window opens. A
    // failed load ends SetUp, since every expected number depends on them.
    ASSERT_TRUE(wov_vip->LoadMessageBaseData("vip.wov", kVip));
    ASSERT_TRUE(wov_recharge->LoadMessageBaseData("recharge.wov", kRecharge));
    CProtoS2CRechargeDataSyn counts;
    CProtoRechargeData bought;
    // One purchase of product 2 meets its limit of 1; product 1 is absent from the message and so
    // counts as not bought.
    bought.Id = 2, bought.LimitCount = 1;
    counts.RechargeData.push_back(bought);
    g_game_client->mgr_purchase->InitFromGameMessage(counts);
    Vip(3, 700);
    // Loading and setup leave events and messages behind; clearing them lets the tests compare
    // complete lists.
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  // Writes the fields directly and raises no event, so an open window learns of the change through
  // an event the test raises itself.
  void Vip(int32_t level, int32_t points) {
    g_game_client->player_attribute->vip_level = level;
    g_game_client->player_attribute->vip_exp = points;
  }
  // Returns a reference to the registered window, so the name must resolve to a CPurchaseUI; the
  // window need not be showing.
  static CPurchaseUI& Window() {
    return *dynamic_cast<CPurchaseUI*>(CUIManage::Singleton().GetUIController(CPurchaseUI::kTypeName));
  }
  static CVipPrefab& VipPage() { return *Window().vip_page; }
  // The assertion inside this helper leaves the helper alone. After a failed touch the test is
  // marked as failed but goes on with its next line.
  void Touch(engine::Control* c) { ASSERT_TRUE(eng_.gui().Touch(*c)); }
  // The first argument, 1, selects the VIP page. The level goes along as text when it is given,
  // and without it the page picks the player's own level.
  void OpenVip(std::optional<int> level = std::nullopt) {
    Raise(EVTID::PURCHASE_OPEN, level ? engine::Args(1, std::to_string(*level)) : engine::Args(1));
  }
  // The 1-based slots whose icon shows.
  std::vector<int> FilledSlots() {
    std::vector<int> out;
    // The icons are stored from 0 while the slots are counted from 1, so btn_icon[1] is slot 2.
    for (int k = 0; k < CVipPrefab::kSlots; ++k)
      if (VipPage().btn_icon[static_cast<size_t>(k)]->visible) out.push_back(k + 1);
    return out;
  }
};

TEST_F(PurchaseUITest, AnOpeningWithoutAPageShowsPurchaseAndItsProductsBonuses) {
  Raise(EVTID::PURCHASE_OPEN);
  ASSERT_TRUE(Window().IsShowing());
  EXPECT_EQ(Window().current_page, EPurchaseUIPage::Purchase);
  CPurchasePrefab& p = *Window().purchase_page;
  EXPECT_TRUE(p.GetVisible());
  // The pages share one window, so showing one has to hide the other.
  EXPECT_FALSE(VipPage().GetVisible());
  EXPECT_EQ(Window().ui_bg->lb_title->text, "Recharge");
  // Product 1 has not been bought: its bonus; product 2 has reached its limit.
  EXPECT_TRUE(p.img_once[0]->visible);
  EXPECT_EQ(p.lb_once[0]->text, "Once only");
  EXPECT_EQ(p.lb_gift[0]->text, "+100%");
  EXPECT_EQ(p.lb_diamond[0]->text, "60+60");
  EXPECT_FALSE(p.img_once[1]->visible);
  EXPECT_FALSE(p.lb_once[1]->visible);
  EXPECT_EQ(p.lb_gift[1]->text, "+10%");
  EXPECT_EQ(p.lb_diamond[1]->text, "300+30");
  EXPECT_EQ(p.lb_vip_point[1]->text, "300");
  EXPECT_EQ(p.lb_price[1]->text, "") << "the store has no price yet";
  EXPECT_EQ(p.lb_points->text, "700/2000");
  // 700 of the 2000 points in the row of level 3 fill 0.35 of the bar.
  EXPECT_DOUBLE_EQ(p.bar_vip->progress, 0.35);
  // Reaching the limit ends the first-purchase bonus, not the sale: product 2 can still be bought
  // and the touch starts a payment.
  Touch(p.btn_buy[1]);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PREPARE_PAY)));
}

TEST_F(PurchaseUITest, TheVipPageShowsAtMostOneLevelBeyondThePlayers) {
  struct Case {
    std::optional<int> asked;
    int64_t shown;
    bool next;
  } cases[] = {{12, 4, false}, {3, 3, true}, {std::nullopt, 3, true}};
  // unused
  for (const Case& c : cases) {
    Raise(EVTID::PURCHASE_CLOSE);
    OpenVip(c.asked);
    ASSERT_TRUE(VipPage().GetVisible());
    EXPECT_EQ(VipPage().shown_level, c.shown) << c.asked.value_or(-1);
    EXPECT_EQ(VipPage().lb_title->text, "VIP" + std::to_string(c.shown) + " Privileges");
    EXPECT_EQ(VipPage().btn_next->visible, c.next);
    EXPECT_EQ(VipPage().lb_next_touch->visible, c.next);
  }
  EXPECT_EQ(Window().ui_bg->lb_title->text, "Privileges");
}

TEST_F(PurchaseUITest, RewardSlotsFollowTheRewardCountAndTheArrowsMoveTheLevel) {
  Vip(4, 0);
  OpenVip(0);
  EXPECT_FALSE(VipPage().btn_prev->visible) << "the lowest level";
  EXPECT_FALSE(VipPage().lb_prev_touch->visible);
  EXPECT_FALSE(VipPage().par_left->visible);
  EXPECT_THAT(FilledSlots(), IsEmpty());
  EXPECT_FALSE(VipPage().btn_claim->visible) << "a level without rewards";
  EXPECT_TRUE(VipPage().par_right->visible) << "levels 1 to 4 can be claimed";
  struct Case {
    int64_t level;
    std::vector<int> slots;
  } cases[] = {{1, {2}}, {2, {4, 5}}, {3, {1, 2, 3}}, {4, {2}}};
  for (const Case& c : cases) {
    Touch(VipPage().lb_next_touch->visible ? VipPage().lb_next_touch : VipPage().btn_next);
    ASSERT_EQ(VipPage().shown_level, c.level);
    EXPECT_EQ(FilledSlots(), c.slots) << c.level;
    EXPECT_EQ(VipPage().lb_prev->text, "VIP" + std::to_string(c.level - 1));
    EXPECT_TRUE(VipPage().btn_claim->visible);
    EXPECT_FALSE(VipPage().btn_claim->grey);
    EXPECT_EQ(VipPage().btn_claim->text, "Claim");
  }
  EXPECT_FALSE(VipPage().btn_next->visible) << "the highest level";
  EXPECT_EQ(VipPage().lb_count[1]->text, "5");
  EXPECT_TRUE(VipPage().lb_count[1]->visible) << "a plain item shows its count";
  EXPECT_DOUBLE_EQ(VipPage().bar_vip->progress, 1.0);
  EXPECT_EQ(VipPage().lb_points->text, "0/2000") << "the highest level counts the points of the one below";
  Touch(VipPage().btn_icon[1]);
  EXPECT_THAT(RaisedLines(EVTID::ITEM_TIP_OPEN), ::testing::SizeIs(1));
}

TEST_F(PurchaseUITest, TheClaimOfAHigherLevelTellsTheLevelAndOfTheOwnSendsThenGreys) {
  OpenVip(4);
  ASSERT_EQ(VipPage().shown_level, 4);
  EXPECT_TRUE(VipPage().btn_claim->grey);
  EXPECT_EQ(VipPage().btn_claim->text, "Claim");
  Touch(VipPage().btn_claim);
  EXPECT_THAT(Tooltips(), ElementsAre("Reach VIP 4 to claim these rewards"));
  EXPECT_THAT(Sent(), IsEmpty());
  Touch(VipPage().btn_prev);
  ASSERT_EQ(VipPage().shown_level, 3);
  Touch(VipPage().btn_claim);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_RECEIVE_VIP_REWARD)));
  CProtoS2CReceiveVipRewardResp reply;
  reply.Result = 0;
  reply.VipLv = 3;
  Arrive(MSGID::S2C_RECEIVE_VIP_REWARD_RESP, reply);
  EXPECT_EQ(VipPage().shown_level, 3);
  EXPECT_TRUE(VipPage().btn_claim->grey);
  EXPECT_EQ(VipPage().btn_claim->text, "Claimed");
}

TEST_F(PurchaseUITest, AVipLevelUpMovesTheOpenVipPageToTheLevelAfterTheNewOne) {
  Vip(2, 400);
  OpenVip(1);
  ASSERT_EQ(VipPage().shown_level, 1);
  Vip(3, 100);
  Raise(EVTID::PLAYER_ATTRIBUTE_VIP_UPDATE, engine::Args(1, "2", "3", "400", "100"));
  EXPECT_EQ(Window().cur_lv, 4);
  EXPECT_EQ(VipPage().shown_level, 4);
  EXPECT_EQ(VipPage().lb_level->text, "3");
  Raise(EVTID::PURCHASE_OPEN, engine::Args(0));
  EXPECT_TRUE(Window().purchase_page->GetVisible()) << "the page buttons switch pages on the open window";
  EXPECT_FALSE(VipPage().GetVisible()) << "in place of the other, whose buttons would lie under it";
  EXPECT_EQ(Window().current_page, EPurchaseUIPage::Purchase);
  Touch(Window().purchase_page->btn_vip);
  EXPECT_EQ(Window().current_page, EPurchaseUIPage::VIP);
  EXPECT_TRUE(VipPage().GetVisible());
  EXPECT_FALSE(Window().purchase_page->GetVisible());
}

}  // namespace
