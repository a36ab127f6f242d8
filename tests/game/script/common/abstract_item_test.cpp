// Abstract items: icons by kind, owned heroes turned into shards, merging and the tip opener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/common/abstract_item.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using K = EbstractItemType;

// The item functions take and return kinds as plain ints, and so accept numbers outside the enum
// such as the 42 used below.
int Kind(K k) { return static_cast<int>(k); }

class AbstractItemTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
  }
};

TEST_F(AbstractItemTest, IconsByKind) {
  const CAbstractItem diamond = g_fnGetCAbstractItem(Kind(K::DIAMOND), std::nullopt, 50);
  EXPECT_EQ(diamond.GetTableId(), std::nullopt);
  EXPECT_EQ(diamond.GetIcon(), "/image/icon/item/zuanshi.png");
  EXPECT_TRUE(diamond.IsAbstract());
  // Diamond and gold are both made without a table id, yet the two answers differ, so a missing id
  // alone does not make an item abstract.
  EXPECT_FALSE(g_fnGetCAbstractItem(Kind(K::GOLD), std::nullopt, 0).IsAbstract());
  EXPECT_FALSE(g_fnGetCAbstractItem(Kind(K::ITEM), 2001, 5).IsAbstract());
  EXPECT_EQ(g_fnGetCAbstractItem(Kind(K::ITEM), 2001, 5).GetIcon(), "/image/icon/items_2001.png");
  // An item id without an icon gives a fallback path that has no file extension. The unknown kind
  // 42 and the hero id 9 end at the same path.
  EXPECT_EQ(g_fnGetCAbstractItem(Kind(K::ITEM), 4242, 5).GetIcon(), "/image/icon/items_00");
  EXPECT_EQ(g_fnGetCAbstractItem(Kind(K::RESERVE), std::nullopt, 5).GetIcon(), "/image/icon/item/1040.png");
  EXPECT_EQ(g_fnGetCAbstractItem(42, std::nullopt, 5).GetIcon(), "/image/icon/items_00");
}

TEST_F(AbstractItemTest, AnOwnedHeroBecomesItsShardAndAnotherKeepsItsHead) {
  test_support::OwnHeroes({1});
  // Ownership has to be set before this call, because the change to a shard shows in the type and
  // id of the returned item, not just in its icon.
  const CAbstractItem owned = g_fnGetCAbstractItem(Kind(K::HERO), 1, 1);
  EXPECT_EQ(owned.GetType(), Kind(K::ITEM));
  EXPECT_EQ(owned.GetTableId(), 701);
  EXPECT_EQ(owned.GetIcon(), "/image/icon/items_701.png");
  // Passing true still gives the head of hero 1 although the id now reads 701, so the conversion
  // must not lose the original hero.
  EXPECT_EQ(owned.GetIcon(true), "/image/icon/hero_head/head_1.png");
  const CAbstractItem other = g_fnGetCAbstractItem(Kind(K::HERO), 2, 1);
  EXPECT_EQ(other.GetType(), Kind(K::HERO));
  EXPECT_EQ(other.GetIcon(), "/image/icon/hero_head/head_2.png");
  EXPECT_EQ(g_fnGetCAbstractItem(Kind(K::HERO), 9, 1).GetIcon(), "/image/icon/items_00");
}

TEST_F(AbstractItemTest, MergingAddsCountsByKindAndIdAndKeepsDifferentHeroesApart) {
  // Gold merges by kind alone: 100 without an id and 50 with id 7 become one entry of 150 without
  // an id. Items merge by id, so 2 + 3 gives 5, and the entry with count 0 is dropped.
  const auto merged = g_fnCombineAbstractItemList({
      g_fnGetCAbstractItem(Kind(K::GOLD), std::nullopt, 100), g_fnGetCAbstractItem(Kind(K::GOLD), 7, 50),
      g_fnGetCAbstractItem(Kind(K::ITEM), 1001, 2), g_fnGetCAbstractItem(Kind(K::ITEM), 1001, 3),
      g_fnGetCAbstractItem(Kind(K::ITEM), 2001, 0), g_fnGetCAbstractItem(Kind(K::HERO), 1, 1),
      g_fnGetCAbstractItem(Kind(K::HERO), 2, 1)});
  // A missing id is written as -1. The comparison ignores order, so the merged list may come back
  // in a different sequence.
  std::vector<std::string> seen;
  for (const CAbstractItem& e : merged)
    seen.push_back(std::to_string(e.GetType()) + ":" + std::to_string(e.GetTableId().value_or(-1)) + "x" +
                   std::to_string(e.GetNum()));
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre("1:-1x150", "3:1001x5", "7:1x1", "7:2x1"));
}

TEST_F(AbstractItemTest, TheTipOpenerRaisesTheItemTipOrTheHeroDetails) {
  eng_.Call("touch", [] {
    g_fnOptenItemTip(Kind(K::ITEM), 2001, 120, 340);
    g_fnOptenItemTip(Kind(K::HERO), 3, 0, 0);
    g_fnOptenItemTip(Kind(K::GOLD), std::nullopt, 0, 0);
  });
  // Three calls give two events in call order, since the gold call raises neither of them.
  EXPECT_THAT(RaisedIds({EVTID::ITEM_TIP_OPEN, EVTID::HERO_DETAILS_MAIN_OPEN}),
              ::testing::ElementsAre(EVTID::ITEM_TIP_OPEN, EVTID::HERO_DETAILS_MAIN_OPEN));
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::ITEM_TIP_OPEN) {
      // The position travels as text with one decimal place, so the integer 120 arrives as
      // "120.0".
      EXPECT_EQ(r.args.texts, (std::vector<std::string>{"120.0", "340.0"}));
    }
}

}  // namespace
