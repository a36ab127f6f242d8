// The not-enough-gold and not-enough-diamond tips driven by their events and touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/ui_tip_get_gold.h"
#include "game/script/game_event.h"
#include "support/game_road.h"

namespace {

using namespace game;

// Control paths are a screen name, a piece name and a control id, so a test appends just the id,
// as in "50" for the confirm button or "0" for the close button.
constexpr const char* kGold = "CGetGoldTipUI/CGetGoldTipPrefab/";
constexpr const char* kDiamond = "CGetDiamondTipUI/CGetDiamondTipPrefab/";

class ShortfallTipsTest : public test_support::GameRoad {
 protected:
  // The five diamonds set the line between the tests: prices of 3 and 2 can be paid, while 600
  // gold needs more than is held.
  void SetUp() override {
    LoadGameWith({"/language/lang_player_detail.xml"});
    Diamonds(5);
  }
  // The balance comes in as a player attribute message with the number as text, so the tips read
  // it from the game's own state and not from a value planted by the test.
  void Diamonds(int64_t n) {
    CProtoAttribute r;
    r.DiamondSys = std::to_string(n);
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  bool Showing(const char* name) { return CUIManage::Singleton().GetUIController(name)->IsShowing(); }
  std::vector<int64_t> paid;
  // The returned action captures the fixture and records the price it is handed. An empty list
  // therefore proves that no action ran, and the order of entries is the order of payments.
  GoldTipFn Pay() {
    return [this](int64_t d) { paid.push_back(d); };
  }
};

TEST_F(ShortfallTipsTest, TheGoldTipPricesTheMissingGoldAndPaysOnConfirm) {
  // Both prices fit a rate of one diamond per 100 gold, rounded up: 250 gold gives 2.5 and so 3,
  // while 200 divides evenly and stays 2.
  const std::pair<int64_t, std::string> cases[] = {{250, "3"}, {200, "2"}};
  for (const auto& c : cases) {
    Call([&] { g_fnOpenGoldTip(c.first, Pay()); });
    ASSERT_TRUE(Showing("CGetGoldTipUI"));
    EXPECT_EQ(ui_touch::Lookup(std::string(kGold) + "6")->text, c.second) << c.first;
    ASSERT_TRUE(ui_touch::Touch(std::string(kGold) + "50"));
    EXPECT_FALSE(Showing("CGetGoldTipUI"));
  }
  EXPECT_EQ(paid, (std::vector<int64_t>{3, 2}));
}

TEST_F(ShortfallTipsTest, TooFewDiamondsLeadToTheDiamondTipAndTheActionDoesNotRun) {
  // At that rate 600 gold costs 6 diamonds, one more than the five held, so confirming has to
  // branch to the other tip.
  Call([&] { g_fnOpenGoldTip(600, Pay()); });
  ASSERT_TRUE(ui_touch::Touch(std::string(kGold) + "50"));
  EXPECT_TRUE(paid.empty());
  EXPECT_FALSE(Showing("CGetGoldTipUI"));
  ASSERT_TRUE(Showing("CGetDiamondTipUI"));
  EXPECT_EQ(ui_touch::Lookup(std::string(kDiamond) + "1")->text, "Not enough diamonds");
  // Clearing the history here means the purchase event found below can come just from the touch
  // that follows.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kDiamond) + "7"));
  EXPECT_EQ(RaisedIds({EVTID::PURCHASE_OPEN}), std::vector<int>{EVTID::PURCHASE_OPEN});
  EXPECT_FALSE(Showing("CGetDiamondTipUI"));
}

TEST_F(ShortfallTipsTest, BothTipsCloseByTheirButtonAndByATapBesideThemWithoutActing) {
  struct Case {
    const char* screen;
    const char* piece;
    std::string close_button;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"CGetDiamondTipUI", "CGetDiamondTipPrefab", std::string(kDiamond) + "0", [&] { eng_.events().Raise(EVTID::GET_DIAMOND_TIP_OPEN); }},
      {"CGetGoldTipUI", "CGetGoldTipPrefab", std::string(kGold) + "0", [&] { g_fnOpenGoldTip(100, Pay()); }},
  };
  for (const Case& c : cases) {
    const std::string back = std::string(c.screen) + "/" + c.piece + "_CPimBackBtnPrefab/0";
    EXPECT_FALSE(ui_touch::Touch(back)) << "the back layer takes no tap before the tip shows: " << back;
    // The first close hides the screen, so the tip is opened afresh for the second path.
    for (const std::string& path : {c.close_button, back}) {
      Call(c.open);
      ASSERT_TRUE(Showing(c.screen)) << path;
      eng_.events().ClearHistory();
      ASSERT_TRUE(ui_touch::Touch(path)) << path;
      EXPECT_FALSE(Showing(c.screen)) << path;
      EXPECT_TRUE(RaisedIds({EVTID::PURCHASE_OPEN, EVTID::GET_DIAMOND_TIP_OPEN}).empty()) << path;
      EXPECT_FALSE(ui_touch::Touch(back)) << "a hidden tip's back layer is off: " << path;
    }
  }
  EXPECT_TRUE(paid.empty()) << "closing the gold tip runs no action";
}

TEST_F(ShortfallTipsTest, NothingOpensWithoutGoldOrActionOrAPrice) {
  Call([&] { eng_.events().Raise(EVTID::GET_GOLD_TIP_OPEN, 0); });
  EXPECT_FALSE(Showing("CGetGoldTipUI"));
  Call([&] { g_fnOpenGoldTip(100, nullptr); });
  EXPECT_FALSE(Showing("CGetGoldTipUI"));
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains("XXXXXXXXXXX g_fnOpenGoldTip error : callback is not function"));

  // The server table replaces the loaded one and leaves a single row, 301, with the value 0. The
  // price function then returns no value instead of dividing by zero, and the confirm button still
  // takes the touch but pays nothing.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("parameter.wov", "wov 1\nId:INT\tValue:INT\n301\t0\nend\n"));
  EXPECT_EQ(g_fnGoldTipPrice(100), std::nullopt);
  Call([&] { g_fnOpenGoldTip(100, Pay()); });
  ASSERT_TRUE(ui_touch::Touch(std::string(kGold) + "50"));
  EXPECT_TRUE(paid.empty()) << "a zero rate prices nothing and the action does not run";
}

}  // namespace
