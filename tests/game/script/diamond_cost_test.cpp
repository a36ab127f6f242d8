/*
 * Checks the diamond prices worked out from the cost tables and the VIP level's free time. The
 * fixture puts one two-row table in place of the time, resource and reserve tables, so a single
 * list of prices holds for the bare curve and for buying a resource. The tests go from the curve,
 * through tables that give no price, to the total over time and resources. A missing price is
 * nullopt, which differs from a price of 0.
 */
#include <gtest/gtest.h>

#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/game_wov.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/game_message.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/game_road.h"

namespace {

using namespace game;

constexpr const char* kTwoRows = "wov 1\nId:INT\tEffect:INT\tCost:INT\n1\t60\t1\n2\t3600\t20\nend\n";

class DiamondCostTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    for (const char* t : {"diamonds_time.wov", "diamonds_resources.wov", "diamonds_reserve.wov"})
      ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(t, kTwoRows));
  }
  // The own VIP level; the sample table's level 1 gives 600 free seconds.
  void Vip(int32_t level) {
    CProtoAttribute r;
    r.VipLevel = level;
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
};

TEST_F(DiamondCostTest, TheCurveRoundsUpOnlyInsideItsSegmentAndExtendsTheLastRatio) {
  // Between the rows the price rises 19 over 3540 units: 1830 is 1770 units in, which makes 9.5,
  // rounded up to 10 and added to the first row's 1. Past the last row a diamond covers 3600 / 20
  // = 180 units, so 7201 costs 41.
  const std::pair<int64_t, int64_t> cases[] = {{-5, 0},   {0, 0},     {1, 1},     {30, 1},    {59, 1},
                                               {60, 1},   {61, 2},    {1830, 11}, {3599, 20}, {3600, 20},
                                               {7200, 40}, {7201, 41}};
  for (const auto& [amount, price] : cases) {
    EXPECT_EQ(g_fnCalcDiamondCurve(wov_diamonds_time, amount), price) << amount;
    EXPECT_EQ(g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Reserve), amount), price) << amount;
  }
  EXPECT_EQ(g_fnCalcDiamondCurve(wov_diamonds_time, INT64_MAX), INT64_MAX / 180 + 1) << "no overflow on the way";
}

TEST_F(DiamondCostTest, BrokenTablesGiveNoPrice) {
  const char* broken[] = {
      "wov 1\nId:INT\tEffect:INT\tCost:INT\nend\n",
      "wov 1\nId:INT\tEffect:INT\tCost:INT\n1\t0\t5\nend\n",
      "wov 1\nId:INT\tEffect:INT\tCost:INT\n1\t60\t1\n2\t0\t0\nend\n",
  };
  for (const char* table : broken) {
    ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("diamonds_resources.wov", table));
    // 70 lies past the third table's good first row, so its price depends on the zero row.
    EXPECT_EQ(g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Resource2), 70), std::nullopt) << table;
    EXPECT_EQ(g_fnCalcDiamondNeed(std::nullopt, 70), std::nullopt) << table;
    EXPECT_EQ(g_fnCalcDiamondNeed(std::nullopt, 0, 0, 0), 0) << "an amount of 0 needs no row: " << table;
  }
}

TEST_F(DiamondCostTest, TimeLessTheVipFreeTimeAndEachResourcePricedApart) {
  Vip(1);
  EXPECT_EQ(g_fnCalcDiamondNeed(600), 0) << "the free time covers it";
  EXPECT_EQ(g_fnCalcDiamondNeed(-30), 0);
  EXPECT_EQ(g_fnCalcDiamondNeed(601), 1);
  // Three amounts of 1 cost 1 apiece; priced as one amount of 3 they would cost 1 in total.
  EXPECT_EQ(g_fnCalcDiamondNeed(std::nullopt, 1, 1, 1), 3);
  // 4200 less the free 600 leaves 3600 for 20, and 61 costs 2; the absent and the negative amount
  // add nothing.
  EXPECT_EQ(g_fnCalcDiamondNeed(4200, 61, std::nullopt, -4), 22);
  for (ECurrencyType t : {ECurrencyType::Gold, ECurrencyType::Diamond_All, ECurrencyType::Diamond_Buy})
    EXPECT_EQ(g_fnCalcDiamondBuyRes(static_cast<int>(t), 100), std::nullopt);
  EXPECT_EQ(g_fnCalcDiamondBuyRes(static_cast<int>(ECurrencyType::Resource1), 1830), 11);
}

}  // namespace
