// The get-hero pop-up: new heroes shown one after another, a touch for the next, the timer's life
// and the events of a dismissal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/ui_get_hero_common.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

// Touch paths of the pop-up's controls. kBack is complete, while kPiece needs a control id
// appended: 2 is the name, 1 the picture.
constexpr const char* kBack = "CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/0";
constexpr const char* kPiece = "CGetHeroCommonUI/CGetHeroCommonPrefab/";

class GetHeroCommonTest : public test_support::GameRoad {
 protected:
  // The game is loaded before the heroes are handed out. Only 1, 2 and 3 are owned, so id 9 can
  // stand for a hero the player lacks.
  void SetUp() override {
    LoadGameWith({"/language/lang_heroes.xml"});
    test_support::OwnHeroes({1, 2, 3});
  }
  CGetHeroCommonUI& Screen() {
    return *static_cast<CGetHeroCommonUI*>(CUIManage::Singleton().GetUIController(CGetHeroCommonUI::kTypeName));
  }
  // Queues heroes through the global function inside an engine call. Nothing shows until the clock
  // is advanced.
  void Add(std::vector<int64_t> ids) {
    eng_.Call("push", [&] { g_fnOpenGetHeroArrays(ids); });
  }
  std::string Shown() { return ui_touch::Lookup(std::string(kPiece) + "2")->text; }
};

TEST_F(GetHeroCommonTest, NewHeroesShowInPushOrderAndEachTouchBringsTheNext) {
  Add({2, 9, 1});
  EXPECT_EQ(Screen().arr_hero.size(), 2u) << "hero 9 is not owned";
  EXPECT_FALSE(Screen().IsShowing()) << "until the timer ticks";
  eng_.Advance(0.05);
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(ui_touch::Lookup(std::string(kPiece) + "1")->image, "/image/icon/hero_bust/bust_2.png");
  // The showing hero has already left the queue: two were queued, Bo was taken, and hero 3 brings
  // the count back to two.
  Add({3});
  eng_.Advance(1.5);
  EXPECT_EQ(Screen().arr_hero.size(), 2u) << "a hero added while one shows waits";

  // The names follow the queue, hero 1 and then the later hero 3. The history is cleared before
  // each touch, so the three events belong to a single dismissal and are checked in their order.
  for (const char* name : {"Ada", "Cyra"}) {
    eng_.events().ClearHistory();
    ASSERT_TRUE(ui_touch::Touch(kBack));
    eng_.Advance(0.05);
    EXPECT_THAT(RaisedIds({EVTID::DISCOVERY_RESULT_HIDE_LEADER_BIG_ICON, EVTID::GUIDE_ON_DISCOVERY_RESULT_END,
                           EVTID::GET_HERO_COMMON_CLOSE}),
                ElementsAre(EVTID::DISCOVERY_RESULT_HIDE_LEADER_BIG_ICON, EVTID::GUIDE_ON_DISCOVERY_RESULT_END,
                            EVTID::GET_HERO_COMMON_CLOSE));
    ASSERT_TRUE(Screen().IsShowing()) << name;
    EXPECT_EQ(Shown(), name);
    // While heroes may still follow, the timer keeps a valid id; -1 stands for no timer.
    EXPECT_NE(Screen().play_timer, -1);
  }
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(kBack));
  eng_.Advance(0.05);
  EXPECT_FALSE(Screen().IsShowing());
  EXPECT_FALSE(Screen().playing);
  EXPECT_EQ(Screen().play_timer, -1) << "the timer is gone after the last";
  // The last dismissal raises the close event once, although no further hero follows it.
  EXPECT_EQ(RaisedCount(EVTID::GET_HERO_COMMON_CLOSE), 1);
}

TEST_F(GetHeroCommonTest, AnIdNotOwnedStartsNoTimer) {
  Add({9});
  EXPECT_TRUE(Screen().arr_hero.empty());
  EXPECT_EQ(Screen().play_timer, -1);
  eng_.Advance(0.1);
  EXPECT_FALSE(Screen().IsShowing());
}

TEST_F(GetHeroCommonTest, TheRevealPlaysItsSequenceAndTwoSounds) {
  Add({1});
  // Long enough for the first tick to open the pop-up, but too short for the reveal to reach the
  // name.
  eng_.Advance(0.04);
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_FALSE(ui_touch::Lookup(std::string(kPiece) + "2")->visible) << "the name shows last";
  EXPECT_TRUE(ui_touch::Lookup(std::string(kPiece) + "11")->visible) << "the title shows, empty";
  eng_.Advance(2.5);
  EXPECT_TRUE(ui_touch::Lookup(std::string(kPiece) + "2")->visible);
  // Control 10 carries the particles. They must be running here for the later check, that hiding
  // stops them, to prove anything.
  EXPECT_TRUE(ui_touch::Lookup(std::string(kPiece) + "10")->fired);
  EXPECT_THAT(eng_.audio().Calls(), ::testing::Contains(::testing::HasSubstr("/sound/gethero_bgl.wav")));
  EXPECT_THAT(eng_.audio().Calls(), ::testing::Contains(::testing::HasSubstr("/sound/gethero_showname.wav")));
  ASSERT_TRUE(ui_touch::Touch(kBack));
  eng_.Advance(0.05);
  EXPECT_FALSE(ui_touch::Lookup(std::string(kPiece) + "10")->fired) << "hiding stops the particles";
}

}  // namespace
