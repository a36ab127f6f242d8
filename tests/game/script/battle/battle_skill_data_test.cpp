// Field skills and energy: the floor at 0, the slot test, the kill reward, the timed gain with its
// cap, the add-soldier rules, and releases through the release manager.
#include "game/script/battle/battle_skill_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/game_event.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

class BattleSkillDataTest : public ::testing::Test {
 protected:
  CBattleSkillDataMgr& mgr() { return *fi.field().mgr_fieldskill; }
  test_support::FieldInstance fi;
};

TEST_F(BattleSkillDataTest, EnergyNeverGoesBelowZeroAndEveryChangeIsAnnounced) {
  // Settings go in before Load(), which takes the starting energy from them.
  fi.init().energy_init = 30;
  fi.Load();
  EXPECT_EQ(mgr().GetTotalEnergy(), 30);
  // Taking 50 from 30 stops at 0, and the cut-off change is announced once like any other.
  mgr().SubEnergy(50);
  EXPECT_EQ(mgr().GetTotalEnergy(), 0);
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_ENERGY_CHANGE), 1);
  // Adding nothing changes nothing, so the event count stays at 1.
  mgr().AddEnergy(0);
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_ENERGY_CHANGE), 1);
}

TEST_F(BattleSkillDataTest, ASkillInNoSlotFailsTheEnergyTest) {
  // Skill 5001 costs 10 and 5002 costs 40. With 30 energy the first can be paid and the second
  // cannot.
  fi.assets().Write("/wov/skill_battlefield.wov",
                    "wov 1\nId:INT\tConsume_Point:INT\tColddown:INT\n5001\t10\t25000\n5002\t40\t0\nend\n");
  fi.ActorRows("1001\t1\t1\t300\t36\t25\t200\t100\t0\t60\t5\t0\t0\t256\t1\t1\ts\t1\t7\n");
  fi.init().energy_init = 30;
  // The second number is the slot's position counted from 1, and skill 0 marks an empty slot.
  fi.init().field_skill_init = {{5001, 1}, {0, 2}, {5002, 3}};
  fi.Load();
  EXPECT_TRUE(mgr().CheckRleaseEnergyEnough(5001));
  EXPECT_FALSE(mgr().CheckRleaseEnergyEnough(5002)) << "too dear";
  EXPECT_FALSE(mgr().CheckRleaseEnergyEnough(5003)) << "in no slot";
  // Slot indexes count from 0, so position 3 answers 2. Searching for 0 answers -1 although an
  // empty slot holds that number.
  EXPECT_EQ(mgr().GetSkillSlotIndexBySkillId(5002), 2);
  EXPECT_EQ(mgr().GetSkillSlotIndexBySkillId(0), -1);
  EXPECT_EQ(mgr().GetSkillSlotList()[0]->GetSkillCD(), 3);
  EXPECT_FALSE(mgr().GetSkillSlotList()[1]->CheckDataValid());
  // A successful release takes the skill's cost: 30 - 10 = 20.
  mgr().OnRleaseSkillSuccess(5001);
  EXPECT_EQ(mgr().GetTotalEnergy(), 20);
}

TEST_F(BattleSkillDataTest, KillingAnActorOfTheOwnCampGivesNoEnergy) {
  fi.AddUnit(Soldier("10001", 1, 5000, 10), {{480, 480}});
  fi.AddUnit(Soldier("10001", 2, 5000, 10, 480, 960, {}, 7), {{480, 960}});  // a campaign's sub army
  fi.AddUnit(Soldier("20002", -1, 5000, 10), {{2400, 480}});
  fi.Load();
  // The player's side dies first, while the total is still 0. The 2 at the end can then only come
  // from the hostile actor.
  fi.logic().Kill(*fi.field().GetPlayerTeamByIndex(1)->GetActorAt(0)->GetHandle());
  EXPECT_EQ(mgr().GetTotalEnergy(), 0);
  const CLogicTeam* sub = fi.field().GetPlayerTeamByIndex(2);
  ASSERT_NE(sub, nullptr);
  fi.logic().Kill(*sub->GetActorAt(0)->GetHandle());
  EXPECT_EQ(mgr().GetTotalEnergy(), 0) << "a camp of the player's sign is the player's side";
  fi.logic().Kill(*fi.field().GetTeamByIndex("20002", 1)->GetActorAt(0)->GetHandle());
  EXPECT_EQ(mgr().GetTotalEnergy(), 2) << "the row's BattleSkill_Point";
}

TEST_F(BattleSkillDataTest, TheTimedGainStartsWithTheArmyAndPaysUpToItsCap) {
  fi.init().time_add_energy_max = 30;
  fi.init().per_time_add_energy = 5;
  fi.init().add_energy_interal = 10;
  fi.init().time_init = 95;
  fi.Load();
  // At 30 steps a second, 300 steps last 10 seconds, one full interval of the gain.
  fi.Steps(300);
  EXPECT_EQ(mgr().GetTotalEnergy(), 0) << "not before the army is sent";
  // This signal starts the gain; the seconds that passed before it earn nothing later.
  fi.field().mgr_gametrigger.SendSignal(SIGNAL::BATTLE_SEND_ARMY);
  std::vector<int64_t> energy;
  for (int loop = 1; loop <= 10; ++loop) {
    fi.Steps(300);
    energy.push_back(mgr().GetTotalEnergy());
  }
  // Six payments of 5 reach the cap of 30, and the loops after that add nothing.
  EXPECT_EQ(energy, (std::vector<int64_t>{5, 10, 15, 20, 25, 30, 30, 30, 30, 30}));
  auto* timer = dynamic_cast<CGameTimer*>(fi.field().GetObjectByIndex(SIGNAL::TIMER_BATTLE_ADD_SKILL_ENERGY));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->IsActive()) << "ten loops: 95 / 10 rounded up";
}

// With a cap that is never reached, each loop of the gain shows: the loop count is the battle's
// duration over the interval rounded up, neither down, to the nearest nor one more.
TEST(BattleSkillDataLoops, TheTimedGainPaysOncePerLoopForTheDurationOverTheIntervalRoundedUp) {
  // The durations separate the ways of rounding: 91 / 10 is 10 loops where rounding to the nearest
  // gives 9, 100 / 10 must not become 11, and 5 / 10 is one loop instead of none.
  struct Case {
    double duration;
    int loops;
  } cases[] = {{91, 10}, {95, 10}, {100, 10}, {5, 1}};
  for (const Case& c : cases) {
    // A new field for each case starts energy and timers afresh.
    test_support::FieldInstance fi;
    // Twelve loops last 120 seconds, longer than any of the durations, so running out of time must
    // not end the battle.
    fi.init().can_timeout_end = false;
    fi.init().time_add_energy_max = 1000;
    fi.init().per_time_add_energy = 5;
    fi.init().add_energy_interal = 10;
    fi.init().time_init = c.duration;
    fi.Load();
    fi.field().mgr_gametrigger.SendSignal(SIGNAL::BATTLE_SEND_ARMY);
    std::vector<int64_t> energy, expected;
    for (int loop = 1; loop <= 12; ++loop) {
      fi.Steps(300);
      energy.push_back(fi.field().mgr_fieldskill->GetTotalEnergy());
      // The expected total grows by 5 a loop until the loops run out: a duration of 5 stays at 5,
      // the others stop at 50.
      expected.push_back(5 * std::min(loop, c.loops));
    }
    EXPECT_EQ(energy, expected) << c.duration << " / 10";
  }
}

TEST_F(BattleSkillDataTest, AddSoldierGivesTheSmallestOfCapLossAndAffordable) {
  fi.init().energy_init = 70;
  fi.AddUnit(Soldier("10001", 1, 1001, 10), std::vector<SScenePosition>(10, {480, 480}));
  fi.Load();
  auto actors = fi.field().GetPlayerTeamByIndex(1)->GetActorArray();
  EXPECT_FALSE(mgr().CheckNeedAddSoldier());
  for (int i = 0; i < 5; ++i) fi.logic().Kill(*actors[i]->GetHandle());
  // The step runs between the deaths and the questions about them.
  fi.Steps(1);
  EXPECT_TRUE(mgr().CheckCanAddSoldier());
  EXPECT_EQ(mgr().GetFixSkillConsumeEnergy(), 20);
  // Five soldiers are lost, but 70 energy at 20 each pays for 3 whole soldiers, so what can be
  // afforded is the smallest limit.
  EXPECT_EQ(mgr().GetFixSkillAddSoldierNum(), 3);
  // Three soldiers given at once cost 3 * 20 = 60 but count as one use.
  mgr().StatisticeAddSoldierUse(3);
  EXPECT_EQ(mgr().GetAddSoldierUseEnergy(), 60);
  EXPECT_EQ(mgr().GetAddSoldierTimes(), 1);
}

TEST_F(BattleSkillDataTest, ReleasesGoToTheReleaseManagerWhoseChecksRefuseWhatThePlayerCannotPay) {
  fi.Load();
  // Without any slots the answer is lack of energy, even though the slot is what is missing.
  EXPECT_EQ(mgr().CheckReleaseSkill(5001, 0, 0, 0, std::nullopt, EBattleSkillRealserType::Player),
            EBattleSkillRealseState::LackEnergy)
      << "a skill in no slot";
  mgr().RleaseFixSkill();
  EXPECT_THAT(fi.Lines(), Contains("CBattleSkillDataMgr_RleaseFixSkill fail result =1")) << "no main army to supply";
  // A refused release must leave no instruction queued that would run later.
  EXPECT_EQ(fi.field().mgr_instruction->PendingCount(), 0u);
}

}  // namespace
