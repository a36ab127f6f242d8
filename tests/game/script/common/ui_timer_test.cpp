/*
 * Follows delayed calls from request to run. AddFun and AddFunRate keep the function in CTimerData
 * under a new number and raise TIMER_MSG_ADD; CTimerUI answers by making a scene timer, and when
 * that fires the function runs once and its entries are dropped. The tests move time with
 * eng_->Advance. An event raised inside eng_->Call reaches the screen only after that call ends,
 * which gives a moment when the request exists and its timer does not.
 */
#include "game/script/common/ui_timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/game_event.h"
#include "support/script_error.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

class DelayedCallTest : public test_support::UiFixture {
 protected:
  DelayedCallTest() { game::ui_timer::Init(); }
  game::CTimerData& Timers() { return game::CTimerData::Singleton(); }
  // A function that logs the texts of its argument list.
  game::CTimerData::Fn Logger(const std::string& name) {
    // Builds a line such as f(a,b), with no comma right after the bracket. The arguments need a
    // text form, because the result of AsText is dereferenced. The function writes to the
    // fixture's log, so it must not run after the fixture is gone.
    return [this, name](const std::vector<game::Value>& args) {
      std::string line = name + "(";
      for (const auto& a : args) line += (line.back() == '(' ? "" : ",") + *a.AsText();
      log_.push_back(line + ")");
    };
  }
};

TEST_F(DelayedCallTest, ACallRunsOnceAfterItsDelayWithTheListOfItsArguments) {
  const int first = Timers().AddFun(0.5, Logger("f"), {game::Value("x")});
  const int second = Timers().AddFun(0.5, Logger("g"));
  EXPECT_EQ(second, first + 1);
  eng_->Advance(0.49);
  EXPECT_THAT(log_, IsEmpty());
  eng_->Advance(0.01);
  EXPECT_THAT(log_, ElementsAre("f(x)", "g()"));
  eng_->Advance(5);
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_TRUE(Timers().map_used.empty());
  EXPECT_TRUE(Timers().map_timerid_idx.empty());
  // Numbers are not reused after a call has run.
  EXPECT_EQ(Timers().AddFun(1, Logger("h")), second + 1);
}

TEST_F(DelayedCallTest, TheAnnouncementCarriesTheRateTheDelayAndTheNumber) {
  eng_->events().ClearHistory();
  const int n = Timers().AddFunRate(1.5, false, Logger("f"), {game::Value("a"), game::Value("b")});
  const auto& raised = eng_->events().History();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].id, game::EVTID::TIMER_MSG_ADD);
  // The rate travels as the event's integer: false arrives as 1 and yields a timer whose game_rate
  // is false. The texts carry the delay and the call number.
  EXPECT_EQ(raised[0].args.i, 1);
  EXPECT_THAT(raised[0].args.texts, ElementsAre("1.5", std::to_string(n)));
  auto* screen = static_cast<game::CTimerUI*>(Manage().GetUIController("CTimerUI"));
  ASSERT_EQ(screen->map_timer_data.size(), 1u);
  const auto& timer = screen->gui_scene->timers().at(*screen->map_timer_data.begin());
  EXPECT_FALSE(timer.game_rate);
  EXPECT_EQ(timer.count, 1);
  eng_->Advance(1.5);
  EXPECT_THAT(log_, ElementsAre("f(a,b)"));
  EXPECT_TRUE(screen->map_timer_data.empty());
}

// Removal works both when the scene timer already exists and when the announcement is still
// waiting. An empty or unknown number is ignored.
TEST_F(DelayedCallTest, RemovingACallBeforeItsTimePreventsIt) {
  const int n = Timers().AddFun(0.5, Logger("f"));
  Timers().RemoveFun(n);
  // Removed before the announcement reaches the screen.
  eng_->Call("both", [&] { Timers().RemoveFun(Timers().AddFun(0.5, Logger("g"))); });
  Timers().RemoveFun(std::nullopt);
  Timers().RemoveFun(9999);
  eng_->Advance(1);
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_TRUE(Timers().map_timerid_idx.empty());
}

TEST_F(DelayedCallTest, TheTimerIsMadeWhenTheAnnouncementArrives) {
  auto* screen = static_cast<game::CTimerUI*>(Manage().GetUIController("CTimerUI"));
  eng_->Call("later", [&] {
    Timers().AddFun(0.5, Logger("f"));
    EXPECT_TRUE(screen->map_timer_data.empty());
  });
  EXPECT_EQ(screen->map_timer_data.size(), 1u);
  // Ticks of other timers of the scene are passed over.
  screen->CreateTimer(0.1);
  eng_->Advance(0.5);
  EXPECT_THAT(log_, ElementsAre("f()"));
}

TEST_F(DelayedCallTest, AFunctionIsRequiredAndABadAnnouncementChangesNothing) {
  EXPECT_THAT(test_support::ScriptErrorOf([&] { Timers().AddFun(1, {}); }), ::testing::HasSubstr("without a function"));
  EXPECT_TRUE(Timers().map_used.empty());
  // A refused request uses up no number and leaves no entry behind.
  EXPECT_EQ(Timers().idx_count, 0);
  // The text "soon" cannot be read as a delay, so the screen reports the event and makes no timer.
  eng_->events().Raise(game::EVTID::TIMER_MSG_ADD, engine::Args(0, "soon", "1"));
  EXPECT_TRUE(eng_->console().HasPart("TIMER_MSG_ADD without a delay and a call number"));
  auto* screen = static_cast<game::CTimerUI*>(Manage().GetUIController("CTimerUI"));
  EXPECT_TRUE(screen->map_timer_data.empty());
}

TEST_F(DelayedCallTest, CallsStillPendingWhenTheScreensGoNeverRun) {
  Timers().AddFun(0.5, Logger("f"));
  // Removes the screens while the call is pending; its delay then passes without the function
  // running.
  Manage().Cleanup();
  eng_->Advance(1);
  EXPECT_THAT(log_, IsEmpty());
}

}  // namespace
