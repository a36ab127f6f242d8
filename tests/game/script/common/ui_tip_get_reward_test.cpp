#include <gtest/gtest.h>

#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "game/script/stand_ins/heroes.h"
#include "support/game_road.h"

namespace {

using namespace game;
using K = EbstractItemType;

class RewardQueueTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
  }
  CTipGetRewardMgr& Queue() { return *g_game_client->mgr_tip_get_reward; }
  std::vector<std::tuple<int, int64_t, int64_t>> Entries() {
    std::vector<std::tuple<int, int64_t, int64_t>> out;
    for (const CAbstractItem& e : Queue().GetRewardArray()) out.emplace_back(e.Type, e.TableId.value_or(0), e.GetNum());
    return out;
  }
  static int I(K k) { return static_cast<int>(k); }
};

TEST_F(RewardQueueTest, LikeRewardsMergeAndHeroesBecomeShards) {
  const_cast<CHeroInfoMgr*>(stand_ins::Heroes())->owned[20] = CHeroInfo{20, "", ""};
  struct Add {
    K kind;
    int64_t count;
    int64_t id;
  };
  struct Case {
    const char* what;
    std::vector<Add> adds;
    std::vector<std::tuple<int, int64_t, int64_t>> entries;
  };
  const Case cases[] = {
      {"gold merges", {{K::GOLD, 100, 0}, {K::GOLD, 50, 0}}, {{I(K::GOLD), 0, 150}}},
      {"two items", {{K::ITEM, 1, 1001}, {K::ITEM, 1, 1002}}, {{I(K::ITEM), 1001, 1}, {I(K::ITEM), 1002, 1}}},
      {"one item twice", {{K::ITEM, 1, 1001}, {K::ITEM, 2, 1001}}, {{I(K::ITEM), 1001, 3}}},
      {"a lone unowned hero", {{K::HERO, 1, 10}}, {}},
      {"three of an unowned hero", {{K::HERO, 3, 10}}, {{I(K::ITEM), 710, 2}}},
      {"three of an owned hero", {{K::HERO, 3, 20}}, {{I(K::ITEM), 720, 3}}},
      {"hero shards never merge; a later item joins the first",
       {{K::HERO, 2, 20}, {K::HERO, 2, 20}, {K::ITEM, 5, 720}},
       {{I(K::ITEM), 720, 7}, {I(K::ITEM), 720, 2}}},
      {"nothing for a count of 0", {{K::DIAMOND, 0, 0}, {K::TILI, -3, 0}}, {}},
  };
  for (const Case& c : cases) {
    Queue().ResetData();
    for (const Add& a : c.adds) Queue().AddReward(I(a.kind), a.count, a.id);
    EXPECT_EQ(Entries(), c.entries) << c.what;
  }
}

TEST_F(RewardQueueTest, ResourceRewardsTakeTheirTipIconsAndTheAfterCloseActionStays) {
  Queue().AddReward(I(K::RES2), 10);
  Queue().AddReward(I(K::TILI), 5);
  Queue().AddReward(I(K::GOLD), 5);
  ASSERT_EQ(Queue().GetRewardArray().size(), 3u);
  EXPECT_EQ(Queue().GetRewardArray()[0].Icon, ERewardIcon::AddRes2);
  EXPECT_EQ(Queue().GetRewardArray()[1].Icon, ERewardIcon::AddTili);
  EXPECT_EQ(Queue().GetRewardArray()[2].Icon, g_fnGetCAbstractItem(I(K::GOLD), 0, 5).Icon);
  int runs = 0;
  Queue().SetCallbackAfterClose([&] { ++runs; });
  Queue().Callback();
  Queue().Callback();
  EXPECT_EQ(runs, 2);
}

}  // namespace
