/*
 * Rewards are added to a queue, and these tests check how the queue merges them and how the reward
 * screen lays them out. The first fixture works on the queue that the game client owns, and the
 * second builds on it to open and close the screen through events and touches. Opening reads the
 * queue, picks a small or a big form and fills lines of up to three cells. Closing empties the
 * queue and then runs the stored action. Because the queue outlives a single opening, the
 * table-driven tests reset it before they add the rewards of a case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_enum.h"
#include "support/owned_heroes.h"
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
  // Flattens the entries to type, table id and count so that a whole queue can be compared in one
  // check. An entry without a table id reads as 0, which is why gold is expected with id 0.
  std::vector<std::tuple<int, int64_t, int64_t>> Entries() {
    std::vector<std::tuple<int, int64_t, int64_t>> out;
    for (const CAbstractItem& e : Queue().GetRewardArray()) out.emplace_back(e.Type, e.TableId.value_or(0), e.GetNum());
    return out;
  }
  static int I(K k) { return static_cast<int>(k); }
};

// A hero not yet owned uses up one of the count as the hero itself, and the rest become shards.
// Three of hero 10 leave 2 of item 710, one leaves no entry, and three of the owned hero 20 give 3
// of item 720. The shard item's id is the hero's id plus 700 in these cases.
TEST_F(RewardQueueTest, LikeRewardsMergeAndHeroesBecomeShards) {
  // Hero 20 has to be owned before the rewards are added, since the split between hero and shards
  // depends on it.
  test_support::OwnHeroes({20});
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
    // Without the reset, entries left by the previous case would merge with the new ones and
    // change the counts.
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
  // Gold has no special tip icon, so the expected value is built by the same factory function that
  // makes ordinary items.
  EXPECT_EQ(Queue().GetRewardArray()[2].Icon, g_fnGetCAbstractItem(I(K::GOLD), 0, 5).Icon);
  int runs = 0;
  Queue().SetCallbackAfterClose([&] { ++runs; });
  Queue().Callback();
  Queue().Callback();
  // Two runs show that calling the action does not use it up; it stays set for the next close.
  EXPECT_EQ(runs, 2);
}

class RewardTipTest : public RewardQueueTest {
 protected:
  void SetUp() override {
    RewardQueueTest::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_player_detail.xml");
  }
  void Open() {
    eng_.Call("touch", [] { engine::Engine::Get().events().Raise(EVTID::TIP_GET_REWARD_OPEN); });
  }
  bool Showing() { return CUIManage::Singleton().GetUIController("CTipGetRewardUI")->IsShowing(); }
  CTipGetRewardUI* Ui() { return static_cast<CTipGetRewardUI*>(CUIManage::Singleton().GetUIController("CTipGetRewardUI")); }
  static std::string Form(bool big) { return big ? "CTipGetRewardUI/CTipGetRewardPrefab_Big/" : "CTipGetRewardUI/CTipGetRewardPrefab_Small/"; }
  // Cells per line as shown.
  std::vector<int> Lines(bool big) {
    std::vector<int> out;
    // Returns an empty list when the lines control cannot be found, because the loop condition
    // tests the pointer first.
    engine::Control* lines = ui_touch::Lookup(Form(big) + "1");
    for (int i = 0; lines && i < lines->list()->Count(); ++i)
      out.push_back(ui_touch::Lookup(Form(big) + "1[" + std::to_string(i) + "]/1")->list()->Count());
    return out;
  }
};

TEST_F(RewardTipTest, TheFormAndLinesFollowTheRewardCount) {
  struct Case {
    int rewards;
    bool big;
    std::vector<int> lines;
    double shift;  // of the first line's cells, in cell widths
  };
  // More than three rewards take the big form, and lines fill three at a time, so 7 gives 3, 3 and
  // 1. A first line that is not full is centred by half a cell for each missing one: two cells
  // shift by 0.5 and one cell by 1.
  const Case cases[] = {{4, true, {3, 1}, 0}, {3, false, {3}, 0}, {2, false, {2}, 0.5}, {1, false, {1}, 1}, {7, true, {3, 3, 1}, 0}};
  for (const Case& c : cases) {
    Queue().ResetData();
    for (int i = 0; i < c.rewards; ++i) Queue().AddReward(I(K::ITEM), 1, 1001 + i);
    Open();
    ASSERT_TRUE(Showing()) << c.rewards;
    EXPECT_EQ(Ui()->show_prefab, c.big ? Ui()->big_reward : Ui()->small_reward) << c.rewards;
    EXPECT_FALSE((c.big ? Ui()->small_reward : Ui()->big_reward)->GetVisible()) << c.rewards;
    EXPECT_EQ(Lines(c.big), c.lines) << c.rewards;
    auto* line = static_cast<CTipGetRewardLinePrefab*>(Ui()->show_prefab->GetScrollListItem(Ui()->show_prefab->scl_lines, 0));
    // The shift is measured against the real cell width, so a width of 0 would let the position
    // check pass without proving anything.
    const double w = line->GetScrollListItem(line->scl_cells, 0)->GetSize().first;
    ASSERT_GT(w, 0);
    EXPECT_EQ(line->scl_cells->x, line->x0 + c.shift * w) << c.rewards;
    EXPECT_EQ(ui_touch::Lookup(Form(c.big) + "101")->text, "Rewards");
    // The screen must be closed before the next case, or the next open would refill a screen
    // already on show.
    eng_.Call("touch", [] { engine::Engine::Get().events().Raise(EVTID::TIP_GET_REWARD_CLOSE); });
    EXPECT_FALSE(Showing());
  }
}

TEST_F(RewardTipTest, CountsShowInFullBelowOneHundredThousandAndShortAbove) {
  // The short form cuts the remainder off: 123456 becomes 123K, while 99999 is still written out
  // with a separator.
  const std::pair<int64_t, std::string> cases[] = {{99999, "\u00d7" "99,999"}, {123456, "\u00d7" "123K"}};
  for (const auto& [count, shown] : cases) {
    Queue().ResetData();
    Queue().AddReward(I(K::GOLD), count);
    Open();
    EXPECT_EQ(ui_touch::Lookup(Form(false) + "1[0]/1[0]/3")->text, shown) << count;
    EXPECT_EQ(ui_touch::Lookup(Form(false) + "1[0]/1[0]/1")->image, Queue().GetRewardArray()[0].Icon);
  }
}

TEST_F(RewardTipTest, AnEmptyQueueOpensNothingAndEveryCloseEmptiesTheQueueThenRunsTheAction) {
  Open();
  EXPECT_FALSE(Showing());
  int runs = 0;
  // The action looks at the queue itself, which fixes the order: empty first, then run. With the
  // other order, rewards added by such an action would be wiped.
  Queue().SetCallbackAfterClose([&] {
    EXPECT_TRUE(Queue().GetRewardArray().empty()) << "the list is emptied before the action runs";
    ++runs;
  });
  // The two ways out are the form's own button and the back layer beside it. The action is set
  // once before the loop, so two closes must give two runs.
  const std::string closers[] = {Form(false) + "2", "CTipGetRewardUI/CTipGetRewardPrefab_Small_CPimBackBtnPrefab/0"};
  for (const std::string& path : closers) {
    Queue().AddReward(I(K::DIAMOND), 5);
    Open();
    ASSERT_TRUE(Showing());
    ASSERT_TRUE(ui_touch::Touch(path)) << path;
    EXPECT_FALSE(Showing()) << path;
    EXPECT_TRUE(Queue().GetRewardArray().empty()) << path;
  }
  EXPECT_EQ(runs, 2);
}

// One reward opens the small form. The three added while it shows bring the total to four, so the
// second open must switch to the big form, hide the small one and lay out lines of 3 and 1.
TEST_F(RewardTipTest, AnOpenWhileShownRefillsWithRewardsAddedMeanwhile) {
  Queue().AddReward(I(K::GOLD), 5);
  Open();
  Queue().AddReward(I(K::DIAMOND), 5);
  Queue().AddReward(I(K::ITEM), 1, 1001);
  Queue().AddReward(I(K::ITEM), 1, 1002);
  eng_.events().ClearHistory();
  Open();
  EXPECT_EQ(Lines(true), (std::vector<int>{3, 1}));
  EXPECT_FALSE(Ui()->small_reward->GetVisible());
  // The opening: the lines and the background particle come after their pauses.
  CTipGetRewardPrefab* form = Ui()->big_reward;
  // Right after opening, just the opening particle has fired; the lines are still hidden and the
  // end event has not been raised. One second of engine time takes the opening past its pauses.
  EXPECT_FALSE(form->scl_lines->visible);
  EXPECT_TRUE(form->open_par->par_open->fired);
  EXPECT_TRUE(RaisedIds({EVTID::CURVE_ANIME_END}).empty());
  eng_.Advance(1);
  EXPECT_TRUE(form->scl_lines->visible);
  EXPECT_TRUE(form->par_bg->visible && form->par_bg->fired);
  EXPECT_EQ(RaisedIds({EVTID::CURVE_ANIME_END}), std::vector<int>{EVTID::CURVE_ANIME_END});

  // Only an item's details button opens the item tip.
  eng_.events().ClearHistory();
  // Cells follow the order of adding: 0 is gold, 1 the diamonds, 2 the first item. The result of
  // this touch is ignored because the check is on the missing event.
  ui_touch::Touch(Form(true) + "1[0]/1[1]/5");
  EXPECT_TRUE(RaisedIds({EVTID::ITEM_TIP_OPEN}).empty());
  ASSERT_TRUE(ui_touch::Touch(Form(true) + "1[0]/1[2]/5"));
  EXPECT_EQ(RaisedIds({EVTID::ITEM_TIP_OPEN}), std::vector<int>{EVTID::ITEM_TIP_OPEN});
}

}  // namespace
