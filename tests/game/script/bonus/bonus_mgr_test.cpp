// Reward sets over the sample bonus table and a sweep list from the wire.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/game_enum.h"
#include "support/game_road.h"

namespace {

using namespace game;

// Reads reward sets through two classes: CBonus, taken from the bonus table by id, and
// CBonusReward, built from a list of wire entries. Both number their places from 1. The fixture
// boots to login before loading the game, and Bonuses() then reaches the manager held by the game
// client. One test swaps the table while the game runs to see how a missing id behaves.
class BonusTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
  }
  CBonusMgr& Bonuses() { return *g_game_client->mgr_bonus; }
};

TEST_F(BonusTest, SlotsCountUpToTheFirstEmptyCountAndShowTheirIconsAndKinds) {
  CBonus* one = Bonuses().GetBonus(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetCount(), 3);
  EXPECT_EQ(one->GetItemImage(1), "/image/icon/item/jinbi.png");
  EXPECT_EQ(one->GetItemRewardType(1), static_cast<int>(EbstractItemType::GOLD));
  EXPECT_EQ(one->GetItemImage(2), "/image/icon/items_2001.png");
  EXPECT_EQ(one->GetItemRewardType(2), static_cast<int>(EbstractItemType::ITEM));
  EXPECT_EQ(one->GetCurCount(2), 3);
  // Hero 5 is unknown: no icon, yet the kind is HERO.
  EXPECT_EQ(one->GetItemImage(3), "");
  EXPECT_EQ(one->GetItemRewardType(3), static_cast<int>(EbstractItemType::HERO));
  EXPECT_FALSE(one->IsShow(4));
  // Slot 1 of count 0 ends the set however many follow; ten filled slots count ten.
  EXPECT_EQ(Bonuses().GetBonus(2)->GetCount(), 0);
  EXPECT_EQ(Bonuses().GetBonus(3)->GetCount(), 10);
  // The same pointer comes back, so a bonus once found is kept and not built again.
  EXPECT_EQ(Bonuses().GetBonus(1), one);
}

TEST_F(BonusTest, AMissingBonusIdIsLookedUpAgainEachTime) {
  EXPECT_EQ(Bonuses().GetBonus(77), nullptr);
  // The miss above was not remembered: once row 77 exists, the same id finds it.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "bonusnew.wov", "wov 1\nId:INT\tBonus1_Type:INT\tBonus1_Subtype:INT\tBonus1_Count:INT\n77\t1\t1\t5\nend\n"));
  ASSERT_NE(Bonuses().GetBonus(77), nullptr);
  // The table has one slot only: the count stops there.
  EXPECT_EQ(Bonuses().GetBonus(77)->GetCount(), 1);
  EXPECT_EQ(Bonuses().GetBonus(77)->GetItemImage(1), "/image/icon/item/zuanshi.png");
}

TEST_F(BonusTest, ASweepListKnowsOnlyItemAndHeroKinds) {
  game::msgproto::List<CProtoBonusItem> list(3);
  list[0].BonusType = 1, list[0].SubItemId = 2, list[0].Num = 100;
  list[1].BonusType = 2, list[1].SubItemId = 2001, list[1].Num = 4;
  list[2].BonusType = 9, list[2].SubItemId = 1, list[2].Num = 1;
  CBonusReward reward(list);
  EXPECT_EQ(reward.GetCount(), 3);
  EXPECT_EQ(reward.GetItemImage(1), "/image/icon/item/jinbi.png");
  // Kind 1 has an icon yet no reward type, while kind 9 below has no icon but keeps its id.
  EXPECT_EQ(reward.GetItemRewardType(1), std::nullopt);
  EXPECT_EQ(reward.GetItemRewardType(2), static_cast<int>(EbstractItemType::ITEM));
  EXPECT_EQ(reward.GetItemNumber(2), 4);
  EXPECT_EQ(reward.GetItemImage(3), "");
  EXPECT_EQ(reward.GetItemId(3), 1) << "the last place";
  // Places 0 and 4 lie just outside the three entries and give 0 instead of reading past the list.
  EXPECT_EQ(reward.GetItemId(4), 0);
  EXPECT_EQ(reward.GetItemId(0), 0) << "places count from 1";
  EXPECT_EQ(reward.GetItemRewardType(0), std::nullopt);
}

}  // namespace
