// Flying coins: how many pieces, when each starts and lands, where it lands, and what a missing
// fly screen or resource bar stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "game/login_res/common/uimanage.h"
#include "game/script/common/control_fly_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/ui_control_fly.h"
#include "game/script/ui_main_base_info.h"
#include "support/game_road.h"

namespace {

using namespace game;

// Lines compares whole console lines, so this text and the next must match the logged ones to the
// character, double and trailing spaces included.
constexpr const char* kNoFlyScreen = "error !!!!!!!!!  CControlFlyMgr  GetUIController(CControlFlyUI)  fail ";
constexpr const char* kNoResourceBar = "error !!!!!!!!!  CControlFlyMgr  GetUIController(_main_base_ui)  fail ";

// The history is cleared once the game has loaded, so the event counts in these tests hold nothing
// that was raised during login or loading.
class ControlFlyTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    eng_.events().ClearHistory();
  }
  // The screen is looked up at each call and dereferenced unchecked, so this may be called only
  // while the screen is registered. The same goes for Bar.
  CControlFlyUI& Fly() {
    return *dynamic_cast<CControlFlyUI*>(CUIManage::Singleton().GetUIController(CControlFlyUI::kTypeName));
  }
  CMainBaseInfoPrefab& Bar() {
    return *dynamic_cast<CMainBaseInfoUI*>(CUIManage::Singleton().GetUIController(CMainBaseInfoUI::kTypeName))
                ->main_base_info;
  }
  // Pieces start at (100, 200) with a flight time of 0.4 s. TASK_GOT_REWARD is the event the tests
  // expect when the last piece lands, with "fund" as its text argument. last_event is a separate,
  // optional event, expected when the last piece is about to start.
  void Collect(int64_t amount, EFlyItemType kind = EFlyItemType::Diamond, std::optional<int> last_event = std::nullopt) {
    eng_.Call("touch", [&] {
      g_game_client->mgr_control_fly->StartNewResourceCommon(amount, 100, 200, 0.4, kind, -1, EVTID::TASK_GOT_REWARD,
                                                             false, EFlyItemDirection::Double, "fund", last_event);
    });
  }
  // Runs the clock on to t seconds after the collection.
  void At(double t) {
    // Advance takes a step while t is a point in time, so At(0.755) followed by At(0.765) moves
    // the clock by 0.01 s. t must not lie before elapsed_, which counts from the last reset and
    // not from the last Collect.
    eng_.Advance(t - elapsed_);
    elapsed_ = t;
  }
  // Take-offs since the history was cleared: each raises FLY_CREATE_TIMER.
  int Launches() { return RaisedCount(EVTID::FLY_CREATE_TIMER); }
  long Lines(const char* line) {
    const auto& lines = eng_.console().Lines();
    return std::count(lines.begin(), lines.end(), line);
  }
  double elapsed_ = 0;
};

// Twenty pieces have 19 gaps between them, and 19 gaps of 0.04 s make the 0.76 s. The checks at
// 0.755 and 0.765 close in on that moment from both sides, and the amounts 1 and 5000 show that
// the number of pieces does not depend on the amount.
TEST_F(ControlFlyTest, AnyAmountFliesTwentyPiecesTheLastStartingAfterPointSevenSixSeconds) {
  for (int64_t amount : {1, 5000}) {
    eng_.events().ClearHistory();
    // The first round leaves elapsed_ at 3, and without this reset the second round's At(0.755)
    // would ask the clock to go back by 2.245 s.
    elapsed_ = 0;
    Collect(amount);
    EXPECT_EQ(Launches(), 1) << "the first piece starts at once: " << amount;
    At(0.755);
    EXPECT_EQ(Launches(), 19) << amount;
    At(0.765);
    EXPECT_EQ(Launches(), 20) << amount;
    At(3);
    EXPECT_EQ(Launches(), 20) << amount;
    EXPECT_TRUE(Fly().map_fly_ui.empty()) << "every piece has landed";
  }
}

TEST_F(ControlFlyTest, TheEndEventComesOnceWhenTheLastPieceLands) {
  Collect(30);
  ASSERT_NE(Fly().stable, nullptr);
  EXPECT_TRUE(Fly().stable->GetVisible()) << "the burst shows at the start point";
  EXPECT_EQ(Fly().stable->GetPosition(), std::make_pair(100.0, 200.0));
  // The last piece takes off at 0.76 s and lands after the share kLandsAt of its 0.4 s flight. The
  // checks 0.01 s before and after this sum tell the nineteenth landing from the twentieth.
  const double last_lands = 0.76 + CControlFlyUI::kLandsAt * 0.4;
  At(last_lands - 0.01);
  EXPECT_EQ(RaisedCount(EVTID::TASK_GOT_REWARD), 0);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_DIAMOND_FIRE), 19);
  At(last_lands + 0.01);
  // The long run on gives a second end event time to show up, which the count of exactly 1 below
  // would catch.
  At(5);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_DIAMOND_FIRE), 20);
  ASSERT_EQ(RaisedCount(EVTID::TASK_GOT_REWARD), 1);
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::TASK_GOT_REWARD) {
      EXPECT_EQ(r.args.i, 0);
      EXPECT_EQ(r.args.Text(1), "fund");
    }
  EXPECT_FALSE(Fly().stable->GetVisible()) << "no piece is left in flight";
}

TEST_F(ControlFlyTest, GoldLandsOnTheCoinCounterAndDiamondsOnTheDiamondCounter) {
  // The bar is moved off the origin so that an end point that left out the bar's own position
  // would fail the checks below.
  Bar().SetPosition(10, 5);
  struct Case {
    EFlyItemType kind;
    int counter;
    int fire_event;
  };
  const Case cases[] = {{EFlyItemType::Gold, 402, EVTID::MAIN_COIN_FIRE},
                        {EFlyItemType::Diamond, 502, EVTID::MAIN_DIAMOND_FIRE}};
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    Collect(10, c.kind);
    // Times are relative here because elapsed_ runs on through both cases. After 0.3 s some pieces
    // are in the air, and the map must hold some or the loop below would check nothing.
    At(elapsed_ + 0.3);
    const engine::Control& counter = *Bar().GetImage(c.counter);
    ASSERT_FALSE(Fly().map_fly_ui.empty());
    for (const auto& [index, p] : Fly().map_fly_ui) {
      // The end point is the bar's position plus the counter's, less the counter's size, plus a
      // fixed offset. With the bar at x 10, a counter at x 200 that is 40 wide would give 10 + 200
      // - 40 + 3 = 173.
      EXPECT_DOUBLE_EQ(p->v_end_pos.x, 10 + counter.x - counter.width + 3) << c.counter;
      EXPECT_DOUBLE_EQ(p->v_end_pos.y, 5 + counter.y - counter.height + 10) << c.counter;
    }
    // All pieces of this case must land before the next one starts, or the map would still hold
    // pieces that head for the other counter.
    At(elapsed_ + 2);
    EXPECT_EQ(RaisedCount(c.fire_event), 20) << c.counter;
  }
}

TEST_F(ControlFlyTest, AMissingFlyScreenStopsThePlanAndAMissingBarEachPiece) {
  // Only the bar goes at first. The fly screen is still there, so the plan runs in full and each
  // of the twenty pieces gets as far as asking for the bar.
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
  // The console is not cleared between the two collections, so 20 is still the first one's count:
  // without the fly screen no piece came as far as asking for the bar.
  EXPECT_EQ(Lines(kNoResourceBar), 20);
}

// The fly screen alone: pieces launched straight at it.
class FlyScreenTest : public ControlFlyTest {
 protected:
  // The kind is Diamond, so each landing raises MAIN_DIAMOND_FIRE, which the tests count. The
  // flight time is 0.5 s, and the times the tests step to are chosen around it.
  static CFlyPiece Piece(double sx, double sy, double ex, double ey, int direction = 1) {
    CFlyPiece p;
    p.start_x = sx, p.start_y = sy, p.target_x = ex, p.target_y = ey;
    p.time = 0.5;
    p.kind = static_cast<int>(EFlyItemType::Diamond);
    p.direction = direction;
    return p;
  }
  void Launch(const CFlyPiece& p, CControlFlyUI::EndFn end = {}) {
    eng_.Call("launch", [&] { Fly().StartNewFly(p, std::move(end)); });
  }
  // A take-off may play any one of three sounds, so calls that name any of them are counted and
  // the result does not hang on which was picked. The count covers the whole test, as the call
  // list is not cleared.
  long TakeOffSounds() {
    long n = 0;
    for (const std::string& call : eng_.audio().Calls())
      for (const char* s : {"diamond_04", "diamond_05", "diamond_06"}) n += call.find(s) != std::string::npos;
    return n;
  }
  long LandingSounds() {
    long n = 0;
    for (const std::string& call : eng_.audio().Calls())
      for (const char* s : {"diamond_01", "diamond_02", "diamond_03"}) n += call.find(s) != std::string::npos;
    return n;
  }
};

TEST_F(FlyScreenTest, PiecesWithinOneSoundGapShareATakeOffSoundAndEachEndsOnItsPoint) {
  // A fixed seed makes the random choices the same at each run.
  eng_.random().Seed(7);
  Launch(Piece(100, 200, 900, 40));
  Launch(Piece(120, 260, 900, 40, static_cast<int>(EFlyItemDirection::Left)));
  EXPECT_EQ(TakeOffSounds(), 1) << "two take-offs in the same 0.03 s";
  ASSERT_EQ(Fly().map_fly_ui.size(), 2u);
  At(0.1);
  Launch(Piece(300, 300, 900, 40, static_cast<int>(EFlyItemDirection::Rigtht)));
  EXPECT_EQ(TakeOffSounds(), 2) << "a later take-off sounds again";
  // The first two pieces are now 0.58 s old, past their 0.5 s. The third took off at 0.1 and is
  // 0.48 s old, so it alone is still in the map.
  At(0.1 + 0.48);
  ASSERT_EQ(Fly().map_fly_ui.size(), 1u) << "the first two have landed";
  At(0.1 + 0.5);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_DIAMOND_FIRE), 3);
  EXPECT_TRUE(Fly().map_fly_ui.empty());
  EXPECT_EQ(Fly().timer_fly_tick, -1) << "the timer stops with the last landing";
  EXPECT_GE(LandingSounds(), 1);
  EXPECT_EQ(Fly().array_free_index.size(), 3u) << "the slots are free for the next pieces";
}

TEST_F(FlyScreenTest, APieceWithNoWayToGoStillLandsOnItsEndWithItsEndText) {
  std::vector<std::string> ends;
  // Start and end are the same point, so the path has length zero. A division by that length would
  // give a position that is not finite, which the loop below looks for at each tick.
  CFlyPiece still = Piece(50, 50, 50, 50);
  still.end_text = "here";
  Launch(still, [&](const std::string& text) { ends.push_back(text); });
  CUIFlyPrefab* p = Fly().map_fly_ui.begin()->second;
  // Forty ticks of 0.016 s make 0.64 s, enough for the 0.5 s flight. The map is checked before p
  // is read, because p stands for a piece in flight only while the map holds it.
  for (int i = 1; i <= 40; ++i) {
    At(i * 0.016);
    if (Fly().map_fly_ui.empty()) break;
    const auto [x, y] = p->GetPosition();
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << "tick " << i;
  }
  EXPECT_THAT(ends, ::testing::ElementsAre("here")) << "the end function runs once";
  std::pair<double, double> landed_at;
  // The end function reads the piece through the map, so it relies on the piece still being listed
  // there, already at its last position, when the function runs.
  Launch(Piece(10, 10, 400, 10), [&](const std::string&) { landed_at = Fly().map_fly_ui.begin()->second->GetPosition(); });
  CUIFlyPrefab* q = Fly().map_fly_ui.begin()->second;
  const int index = q->unique_index;
  EXPECT_EQ(q->GetName(), "ui_fly_" + std::to_string(index)) << "the freed slot is reused";
  EXPECT_EQ(index, 1);
  // The loop above stopped at whichever tick saw the landing, so these times count from elapsed_:
  // 0.49 s is just short of the 0.5 s flight and 0.51 s just past it.
  At(elapsed_ + 0.49);
  ASSERT_EQ(Fly().map_fly_ui.size(), 1u) << "still in flight";
  At(elapsed_ + 0.02);
  EXPECT_TRUE(Fly().map_fly_ui.empty());
  EXPECT_EQ(landed_at, std::make_pair(400.0, 10.0)) << "placed exactly on its end";
}

}  // namespace
