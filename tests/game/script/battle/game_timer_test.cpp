// Battle timers: firings and their numbers, the activation notice, endless loops, the activator,
// switching off by signal, and a frame timer the logic refuses.
#include "game/script/battle/game_timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using namespace ::testing;

// Timer() makes a timer that 900 switches on and 901 off, and records what it sends under its
// index 60: the number of the firing from v4 and the activator from v1. Tests then send signals
// and step the field, 30 steps being one second.
class GameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { fi.Load(); }
  CGameTimer* Timer(double interval, int64_t loops, bool notice = false) {
    STimerParam p;
    p.index = 60;
    p.interval = interval;
    p.loop_count = loops;
    p.turn_on_signal = 900;
    p.turn_off_signal = 901;
    p.active_notice = notice;
    CGameTimer* t = CLogicObject::New<CGameTimer>(p);
    fi.field().mgr_gametrigger.RegisterSignal(60, this, nullptr, [this](const SSignal& s) {
      firings.push_back(s.v4);
      activators.push_back(s.v1);
    });
    return t;
  }
  void Send(int64_t id, int64_t v1 = 0) { fi.field().mgr_gametrigger.SendSignal(id, v1); }
  test_support::FieldInstance fi;
  std::vector<int64_t> firings, activators;
};

TEST_F(GameTimerTest, TheNoticeComesAtActivationWithFiringZeroThenOnePerFiring) {
  CGameTimer* t = Timer(1, 2, true);
  Send(900, 42);
  // Three seconds, one more than the two loops need, so a third firing would be seen.
  fi.Steps(90);
  EXPECT_THAT(firings, ElementsAre(0, 1, 2));
  EXPECT_THAT(activators, ElementsAre(42, 42, 42));
  EXPECT_FALSE(t->IsActive()) << "off after its last loop";
  EXPECT_EQ(t->GetRunningTime(), 0);
}

TEST_F(GameTimerTest, AnEndlessTimerFiresUntilItsOffSignal) {
  CGameTimer* t = Timer(0.1, -1);
  Send(900);
  fi.Steps(30);
  EXPECT_EQ(firings.size(), 10u);
  // 30 steps are one second, so an interval of 0.1 gives ten firings. The running time covers all
  // loops, not just the current one.
  EXPECT_NEAR(t->GetRunningTime(), 1.0, 1e-9);
  Send(901);
  fi.Steps(30);
  EXPECT_EQ(firings.size(), 10u);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(GameTimerTest, ASecondOnSignalKeepsTheTimerAndItsActivator) {
  Timer(1, 1);
  Send(900, 5);
  fi.Steps(15);
  // Half a second has passed. Had this signal restarted the timer, the 15 steps that follow would
  // reach only 0.5 s and nothing would fire; the firing still names activator 5.
  Send(900, 6);
  fi.Steps(15);
  EXPECT_THAT(firings, ElementsAre(1));
  EXPECT_THAT(activators, ElementsAre(5));
}

TEST_F(GameTimerTest, ATimerTheLogicRefusesStaysOffWithALine) {
  // An interval of 0 gets no frame timer, so the on signal leaves the timer inactive and writes a
  // line.
  CGameTimer* t = Timer(0, 1);
  Send(900);
  EXPECT_FALSE(t->IsActive());
  EXPECT_THAT(fi.Lines(), Contains(HasSubstr("CGameTimer: index 60 has no frame timer")));
}

TEST_F(GameTimerTest, EveryTimerIsKeptByTheManagerInCreationOrder) {
  // The count is taken first, so timers already made by loading the field do not matter.
  const std::size_t before = fi.field().mgr_gametimer.timers().size();
  CGameTimer* t = Timer(1, 1);
  ASSERT_EQ(fi.field().mgr_gametimer.timers().size(), before + 1);
  EXPECT_EQ(fi.field().mgr_gametimer.timers().back(), t);
}

}  // namespace
