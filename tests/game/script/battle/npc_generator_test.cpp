/*
 * Sends signal numbers through the field's trigger manager and checks what a team generator and a
 * signal-triggered field skill do in answer. BuildSampleScene registers both objects, Send plays
 * the part of the battle's triggers, and the results are read from the field's containers, hit
 * points and energy. A generator ignores its generate signal until it has been switched on, so the
 * order of the signals decides the outcome. The teams it makes report their loss under the negated
 * index of the generator.
 */
#include "game/script/battle/npc_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "support/field_instance.h"

namespace {

using namespace game;

constexpr int64_t kOn = 100101, kOff = 100102, kGene = 100103, kCast = 100104;

// The sample scene: a generator of foe teams (3 a batch, switched on and off by signals) at a
// position relative to the object the generate signal names, and a field skill cast on a signal.
struct SampleScene {
  CNpcGenerator* generator;
  CTriggeredFieldSkill* skill;
};
// An empty batch means no limit. With relative set, {10, 0} is an offset from the object named by
// the generate signal; otherwise the position is a fixed point on the field.
SampleScene BuildSampleScene(std::optional<int64_t> batch = 3, bool relative = false) {
  SNpcGeneratorParam g;
  g.actor_id = 1001;
  g.actor_count = 2;
  g.camp_id = -1;
  g.gene_batch_count = batch;
  g.position = relative ? SScenePosition{10, 0} : SScenePosition{1200, 480};
  g.is_pos_relative = relative;
  g.gene_signal = kGene;
  g.turn_on_signal = kOn;
  g.turn_off_signal = kOff;
  // Serves two purposes: the generator is found under 7, and the teams it makes send -7 when they
  // die.
  g.index = 7;
  STriggeredFieldSkillParam s;
  s.skill_id = 21001;
  s.x = 1200;
  s.y = 480;
  s.trigger_signal = kCast;
  return {g_fnSceneCreateNpcGenerator(g), g_fnSceneCreateTriggeredFieldSkill(s)};
}

class NpcGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Load so that the field starts with 100 energy, the amount from which the casting
    // test counts down.
    fi.init().energy_init = 100;
    fi.Load();
  }
  void Send(int64_t signal, int64_t v1 = 0) { fi.field().mgr_gametrigger.SendSignal(signal, v1); }
  std::size_t Teams() {
    std::size_t n = 0;
    // The cast yields null for containers that are not teams, so those are passed over before the
    // actor id is read.
    for (CLogicObject* c : g_fnGetBattleFieldContainers())
      if (auto* t = dynamic_cast<CLogicTeam*>(c); t && t->GetActorId() == 1001) ++n;
    return n;
  }
  test_support::FieldInstance fi;
};

TEST_F(NpcGeneratorTest, ABatchOfThreeFedFiveSignalsMakesThreeTeamsAndSwitchesItselfOff) {
  SampleScene scene = BuildSampleScene();
  EXPECT_EQ(fi.field().GetObjectByIndex(7), scene.generator);
  Send(kGene);
  EXPECT_EQ(Teams(), 0u) << "off until switched on";
  Send(kOn);
  // The third team fills the batch and switches the generator off, so the fourth and fifth signals
  // do nothing.
  for (int i = 0; i < 5; ++i) Send(kGene);
  EXPECT_EQ(Teams(), 3u);
  EXPECT_FALSE(scene.generator->active());
  Send(kOn);
  // Two more teams make 5 in all with a count of 2. The switch-off sets the count to 0, and the
  // next round adds the sixth team with a count of 1.
  Send(kGene);
  Send(kGene);
  Send(kOff);
  EXPECT_EQ(scene.generator->current_batch_count(), 0) << "a switch-off starts the count anew";
  Send(kOn);
  Send(kGene);
  EXPECT_EQ(Teams(), 6u);
  EXPECT_EQ(scene.generator->current_batch_count(), 1);
}

TEST_F(NpcGeneratorTest, ARelativeGeneratorPlacesItsTeamByTheObjectTheSignalNamesAndATeamsDeathSendsMinusIndex) {
  SampleScene scene = BuildSampleScene(std::nullopt, true);
  CLogicTeam* anchor = test_support::BareTeam(2001, 2, 100, 50, 1);
  int losses = 0;
  fi.field().mgr_gametrigger.RegisterSignal(-7, this, nullptr, [&losses](const SSignal&) { ++losses; });
  Send(kOn);
  // The anchor stands at (100, 50), so the offset (10, 0) puts this team at (110, 50). The handle
  // 999999 below names no object, and that team lands on (10, 0) itself.
  Send(kGene, *anchor->GetHandle());
  Send(kGene, 999999);
  CLogicTeam* relative = nullptr;
  CLogicTeam* absolute = nullptr;
  // The first team found goes to relative, the second to absolute. This relies on the containers
  // being listed in the order they were made.
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* t = dynamic_cast<CLogicTeam*>(c); t && t->GetActorId() == 1001) (relative ? absolute : relative) = t;
  ASSERT_NE(absolute, nullptr);
  const auto [rx, ry, rz] = relative->GetPosition();
  EXPECT_EQ(rx, 110);
  EXPECT_EQ(ry, 50);
  const auto [ax, ay, az] = absolute->GetPosition();
  EXPECT_EQ(ax, 10) << "no live object under the handle: the position itself";
  EXPECT_EQ(ay, 0);
  // Four actors die, two in each team, yet only two losses are counted: the signal belongs to the
  // team, not to the actor.
  for (CLogicTeam* t : {relative, absolute})
    for (CLogicActor* a : t->GetActorArray()) fi.logic().Kill(*a->GetHandle());
  EXPECT_EQ(losses, 2);
  EXPECT_TRUE(scene.generator->active()) << "no batch count: never off by itself";
}

TEST_F(NpcGeneratorTest, TheBattlesEndSwitchesEveryGeneratorOff) {
  SampleScene scene = BuildSampleScene();
  Send(kOn);
  fi.field().SetBattleResult(true);
  EXPECT_FALSE(scene.generator->active());
  Send(kGene);
  EXPECT_EQ(Teams(), 0u);
}

TEST_F(NpcGeneratorTest, ATriggeredFieldSkillCastsOnEveryArrivalAsTheSceneForThePlayersCamp) {
  BuildSampleScene();
  STriggeredFieldSkillParam never;
  never.skill_id = 21001;
  // A trigger signal of 0 means that the skill has no trigger, so sending signal 0 below must not
  // cast it.
  never.trigger_signal = 0;
  g_fnSceneCreateTriggeredFieldSkill(never);
  CLogicActor* foe = test_support::BareTeam(1001, 1, 1200, 480, -1)->GetActorAt(0);
  // Gives the foe enough hit points to outlive all three casts: 1000 - 3 * 150 leaves 550. Energy
  // falls by 20 a cast, from 100 to 40.
  foe->SetAttrInt(engine::battle::kAttrMaxHp, 1000);
  foe->SetHP(1000);
  Send(0);
  EXPECT_EQ(foe->GetHP(), 1000);
  for (int i = 0; i < 3; ++i) Send(kCast);
  EXPECT_EQ(foe->GetHP(), 1000 - 3 * 150) << "three casts for the player's camp hit the foe";
  EXPECT_EQ(fi.field().mgr_fieldskill->GetTotalEnergy(), 100 - 3 * 20);
  EXPECT_TRUE(fi.field().mgr_fieldskill->GetSkillReleaseMap().empty()) << "the scene's casts are not the player's";
}

}  // namespace
