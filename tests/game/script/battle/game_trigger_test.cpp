// Triggers and the settle device: counters, parallel and cascade inputs, ceilings, the death
// triggers, the range detectors and the first-signal-decides rule.
#include "game/script/battle/game_trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "support/field_instance.h"
#include "support/script_error.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

// On() describes a trigger that 900 switches on and 901 off, and Watch() records its output: a
// trigger sends its index when it fires and minus its index when it counts down. A test creates
// the trigger, watches it and then sends signals, so the order in `seen` is the order of the
// outputs.
class GameTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { fi.Load(); }
  void Send(int64_t id) { fi.field().mgr_gametrigger.SendSignal(id); }
  // The signals sent under the index and minus the index, in order, as +1 and -1.
  std::vector<int>& Watch(int64_t index) {
    fi.field().mgr_gametrigger.RegisterSignal(index, this, nullptr, [this](const SSignal&) { seen.push_back(1); });
    fi.field().mgr_gametrigger.RegisterSignal(-index, this, nullptr, [this](const SSignal&) { seen.push_back(-1); });
    return seen;
  }
  test_support::FieldInstance fi;
  std::vector<int> seen;
};

STriggerParam On(int64_t index) {
  STriggerParam p;
  p.index = index;
  p.turn_on_signal = 900;
  p.turn_off_signal = 901;
  return p;
}

TEST_F(GameTriggerTest, ACounterFiresWhenItsCountReachesTheCeilingExactly) {
  STriggerParam p = On(50);
  p.count_ceil = 3;
  p.add_signal = 21;
  p.sub_signal = 22;
  CLogicObject::New<CGameTrigger_Counter>(p);
  Watch(50);
  Send(21);  // inactive: not counted
  Send(900);
  // The count runs 1, 2, 1, 2, 3, so the fifth signal fires. The 0 pushed after each send marks
  // its end and shows which one fired. Had the early 21 been counted, the second signal would
  // already have reached 3.
  for (int64_t s : {21, 21, 22, 21, 21}) {
    Send(s);
    seen.push_back(0);
  }
  EXPECT_THAT(seen, ElementsAre(0, 0, 0, 0, 1, 0));
}

TEST_F(GameTriggerTest, AParallelTriggerFiresOnAnyInputAndItsCeilingSwitchesItOff) {
  STriggerParam p = On(51);
  // A 0 marks an unused input.
  p.input_signal_on = {21, 22, 0, 0, 0};
  p.trigger_times_ceil = 1;
  auto* t = CLogicObject::New<CGameTrigger_Parallel>(p);
  Watch(51);
  Send(900);
  Send(21);
  EXPECT_FALSE(t->is_active());
  // Ignored, since the ceiling of 1 has switched the trigger off. The next 22 fires because 900
  // has turned it on with a fresh count.
  Send(22);
  Send(900);  // re-activation resets the firing count
  Send(22);
  EXPECT_THAT(seen, ElementsAre(1, 1));
}

TEST_F(GameTriggerTest, ACascadeFiresOnceAllInputsAreOnAndCountsDownWhenOneGoesOff) {
  STriggerParam p = On(52);
  p.input_signal_on = {21, 22, 0, 0, 0};
  p.input_signal_off = {31, 32, 0, 0, 0};
  auto* t = CLogicObject::New<CGameTrigger_Cascade>(p);
  Watch(52);
  Send(900);
  Send(21);
  EXPECT_TRUE(seen.empty());
  Send(22);
  Send(31);
  EXPECT_THAT(seen, ElementsAre(1, -1));
  // Five inputs make five bits, 31 when all are set. Signal 31 clears the first input's bit,
  // leaving 30; the three inputs without any signal count as set, or the trigger could not have
  // fired with two.
  EXPECT_EQ(t->state_bit(), 31 - 1);
}

TEST_F(GameTriggerTest, ACascadeInputWithoutOnSignalNeverSets) {
  STriggerParam p = On(53);
  p.input_signal_on = {21, 0, 0, 0, 0};
  // The second input has an off signal but no on signal, so it counts as used and stays unset. An
  // input with neither would not hold the cascade back.
  p.input_signal_off = {0, 32, 0, 0, 0};
  CLogicObject::New<CGameTrigger_Cascade>(p);
  Watch(53);
  Send(900);
  Send(21);
  EXPECT_TRUE(seen.empty());
}

TEST_F(GameTriggerTest, OneSignalTwiceOnOneTriggerIsRefused) {
  STriggerParam p = On(54);
  p.count_ceil = 1;
  p.add_signal = 5;
  // Adding and subtracting listen for the same id on behalf of one trigger, which the registration
  // refuses with a script error.
  p.sub_signal = 5;
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CGameTrigger_Counter>(p); }),
              HasSubstr("signal id : '5' has been registered"));
}

TEST_F(GameTriggerTest, TheActorDeadTriggerHasNoTargetOnAServerHost) {
  STriggerParam p = On(55);
  p.target_actor_id = 1;
  CLogicObject::New<CGameTrigger_ActorDead>(p);
  Watch(55);
  Send(900);
  // A unit enters while the trigger is on, and still nothing is sent under 55 or -55.
  fi.field().CreateUnitInstance("20002", 1001, 0, {{960, 480}}, std::nullopt);
  EXPECT_TRUE(seen.empty());
}

TEST_F(GameTriggerTest, TheRangeDetectorFiresOnEntryAndCountsDownOnLeavingWhileOn) {
  STriggerParam p = On(56);
  p.x = 480;
  p.y = 480;
  p.trigger_range = 100;
  p.trigger_camp_id = -1;
  // With camp -1 included, the detector looks for the soldier below, who has that camp.
  p.camp_is_include = true;
  CLogicObject::New<CGameTrigger_CppDetectActorInRange>(p);
  Watch(56);
  // The unit's data has to be in place before LoadUnitData() reads it, and that before the unit is
  // created.
  fi.init().unit_data_init = game::msgproto::List<CProtoBattleSoldier>{Soldier("20002", -1, 1001, 1)};
  fi.field().LoadUnitData();
  fi.field().CreateUnitInstance("20002", 1001, 0, {{480, 480}}, std::nullopt);
  fi.Steps(2);
  EXPECT_TRUE(seen.empty()) << "off: nothing";
  // The actor has stood at the centre since before the switch-on, and is reported as an entry all
  // the same.
  Send(900);
  fi.Steps(2);
  CLogicActor* a = fi.field().GetTeamByIndex("20002", 1)->GetActorAt(0);
  // 1520 from the centre, far beyond the range of 100, so the next steps send the count-down.
  a->SetPosition(2000, 480, 0);
  fi.Steps(2);
  EXPECT_THAT(seen, ElementsAre(1, -1));
}

class SettleTest : public ::testing::Test {
 protected:
  test_support::FieldInstance fi;
};

// One field (and engine) per case.
TEST(SettleCasesTest, TheFirstOfSuccessAndFailureDecidesOnce) {
  struct Case {
    // The signals are sent in this order, and `results` lists what the battle reported: one entry
    // once it is decided, none while it is open. The first two cases send the same pair in
    // opposite order and get opposite results.
    std::vector<int64_t> signals;
    std::vector<bool> results;
  };
  const Case cases[] = {{{SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED, SIGNAL::TIMER_SETTLE}, {true}},
                        {{SIGNAL::TIMER_SETTLE, SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED}, {false}},
                        {{SIGNAL::RETREAT_END}, {false}},
                        {{SIGNAL::PLAYER_ALL_DEAD, SIGNAL::BATTLE_SUCCEED}, {false}},
                        {{77}, {}}};
  for (const Case& c : cases) {
    test_support::FieldInstance f;
    SSettleParam settle;
    settle.succeed_param.input_signal_on[0] = SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED;
    settle.is_fail_trigger_parallel = false;  // a cascade: its standard signals still fail at once
    // As a cascade the failure needs both 77 and 78, so the last case, which sends 77 alone,
    // decides nothing.
    settle.fail_param.input_signal_on[0] = 77;
    settle.fail_param.input_signal_on[1] = 78;
    // Set before Load(), which is where the field takes its settle parameters from.
    f.init().manual_settle_param = settle;
    f.Load();
    for (int64_t s : c.signals) f.field().mgr_gametrigger.SendSignal(s);
    EXPECT_EQ(f.results(), c.results) << c.signals[0];
  }
}

TEST_F(SettleTest, TheDeviceOverwritesItsFixedFieldsAndASecondOneIsRefused) {
  fi.Load();
  SSettleParam settle;
  settle.succeed_param.index = 9;
  settle.succeed_param.turn_on_signal = 8;
  // The parameters are changed in place: the index 9 and the on signal 8 given above are replaced,
  // so the caller's own values for these fields have no effect.
  g_fnCreateBattleSettleDevice(settle);
  EXPECT_EQ(settle.succeed_param.index, SIGNAL::BATTLE_SUCCEED);
  EXPECT_EQ(settle.fail_param.index, SIGNAL::BATTLE_FAIL);
  EXPECT_EQ(settle.succeed_param.turn_on_signal, 0);
  EXPECT_EQ(settle.fail_param.trigger_times_ceil, 1);
  EXPECT_TRUE(settle.fail_param.default_on);
  // The device uses fixed indexes, so a second one in the same field collides with the first.
  EXPECT_THAT(test_support::ScriptErrorOf([&] { g_fnCreateBattleSettleDevice(settle); }),
              HasSubstr("index 3 is repeated."));
}

}  // namespace
