// Flying coins: how many pieces, when each starts and lands, where it lands, and what a missing
// fly screen or resource bar stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/login_res/common/uimanage.h"
#include "game/script/common/control_fly_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/stand_ins/main_screen.h"
#include "game/script/ui_main_base_info.h"
#include "support/game_road.h"

namespace {

using namespace game;

constexpr const char* kNoFlyScreen = "error !!!!!!!!!  CControlFlyMgr  GetUIController(CControlFlyUI)  fail ";
constexpr const char* kNoResourceBar = "error !!!!!!!!!  CControlFlyMgr  GetUIController(_main_base_ui)  fail ";

class ControlFlyTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    eng_.events().ClearHistory();
  }
  CControlFlyUI& Fly() {
    return *dynamic_cast<CControlFlyUI*>(CUIManage::Singleton().GetUIController(CControlFlyUI::kTypeName));
  }
  CMainBaseInfoPrefab& Bar() {
    return *dynamic_cast<CMainBaseInfoUI*>(CUIManage::Singleton().GetUIController(CMainBaseInfoUI::kTypeName))
                ->main_base_info;
  }
  void Collect(int64_t amount, EFlyItemType kind = EFlyItemType::Diamond, std::optional<int> last_event = std::nullopt) {
    eng_.Call("touch", [&] {
      g_game_client->mgr_control_fly->StartNewResourceCommon(amount, 100, 200, 0.4, kind, -1, EVTID::TASK_GOT_REWARD,
                                                             false, EFlyItemDirection::Double, "fund", last_event);
    });
  }
  // Runs the clock on to t seconds after the collection.
  void At(double t) {
    eng_.Advance(t - elapsed_);
    elapsed_ = t;
  }
  long Lines(const char* line) {
    const auto& lines = eng_.console().Lines();
    return std::count(lines.begin(), lines.end(), line);
  }
  double elapsed_ = 0;
};

TEST_F(ControlFlyTest, AnyAmountFliesTwentyPiecesTheLastStartingAfterPointSevenSixSeconds) {
  for (int64_t amount : {1, 5000}) {
    Fly().started.clear();
    elapsed_ = 0;
    Collect(amount);
    EXPECT_EQ(Fly().started.size(), 1u) << "the first piece starts at once: " << amount;
    At(0.755);
    EXPECT_EQ(Fly().started.size(), 19u) << amount;
    At(0.765);
    EXPECT_EQ(Fly().started.size(), 20u) << amount;
    At(3);
    EXPECT_EQ(Fly().started.size(), 20u) << amount;
  }
}

TEST_F(ControlFlyTest, TheEndEventComesOnceWhenTheLastPieceLands) {
  Collect(30);
  EXPECT_TRUE(Fly().start_piece->GetVisible()) << "the burst shows at the start point";
  EXPECT_EQ(Fly().start_piece->GetPosition(), std::make_pair(100.0, 200.0));
  const double last_lands = 0.76 + CControlFlyUI::kLandsAt * 0.4;
  At(last_lands - 0.01);
  EXPECT_EQ(RaisedCount(EVTID::TASK_GOT_REWARD), 0);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_DIAMOND_FIRE), 19);
  At(last_lands + 0.01);
  At(5);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_DIAMOND_FIRE), 20);
  ASSERT_EQ(RaisedCount(EVTID::TASK_GOT_REWARD), 1);
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::TASK_GOT_REWARD) {
      EXPECT_EQ(r.args.i, 0);
      EXPECT_EQ(r.args.Text(1), "fund");
    }
  EXPECT_FALSE(Fly().start_piece->GetVisible()) << "no piece is left in flight";
}

TEST_F(ControlFlyTest, GoldLandsOnTheCoinCounterAndDiamondsOnTheDiamondCounter) {
  Bar().SetPosition(10, 5);
  struct Case {
    EFlyItemType kind;
    int counter;
    int fire_event;
  };
  const Case cases[] = {{EFlyItemType::Gold, 402, EVTID::MAIN_COIN_FIRE},
                        {EFlyItemType::Diamond, 502, EVTID::MAIN_DIAMOND_FIRE}};
  for (const Case& c : cases) {
    Fly().started.clear();
    eng_.events().ClearHistory();
    Collect(10, c.kind);
    At(elapsed_ + 2);
    const engine::Control& counter = *Bar().GetImage(c.counter);
    ASSERT_EQ(Fly().started.size(), 20u);
    for (const CFlyPiece& p : Fly().started) {
      EXPECT_DOUBLE_EQ(p.target_x, 10 + counter.x - counter.width + 3) << c.counter;
      EXPECT_DOUBLE_EQ(p.target_y, 5 + counter.y - counter.height + 10) << c.counter;
    }
    EXPECT_EQ(RaisedCount(c.fire_event), 20) << c.counter;
  }
}

TEST_F(ControlFlyTest, AMissingFlyScreenStopsThePlanAndAMissingBarEachPiece) {
  CUIManage::Singleton().RemoveUI(CMainBaseInfoUI::kTypeName);
  Collect(10, EFlyItemType::Gold, EVTID::CURVE_ANIME_END);
  At(3);
  EXPECT_EQ(Lines(kNoResourceBar), 20) << "each piece reports it and does not fly";
  EXPECT_EQ(RaisedCount(EVTID::CURVE_ANIME_END), 1) << "the last-piece event comes before the bar is asked";
  EXPECT_EQ(RaisedCount(EVTID::TASK_GOT_REWARD), 0) << "the last piece did not fly";

  CUIManage::Singleton().RemoveUI(CControlFlyUI::kTypeName);
  Collect(10);
  At(6);
  EXPECT_EQ(Lines(kNoFlyScreen), 2) << "the first piece and the plan, and no later piece";
  EXPECT_EQ(Lines(kNoResourceBar), 20);
}

}  // namespace
