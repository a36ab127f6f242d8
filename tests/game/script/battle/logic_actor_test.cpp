// Actors: the id rules, lookups of dead actors, the art type, soldiers, and what operations
// forward to the logic.
#include "game/script/battle/logic_actor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/logic_team.h"
#include "support/battle_field.h"

namespace {

using namespace game;
using ::testing::Contains;

class LogicActorTest : public ::testing::Test {
 protected:
  CLogicTeam* Team(int64_t actor_id, int count, int camp) {
    return test_support::MakeTeam(actor_id, count, 300, 300, camp);
  }
  test_support::BattleField bf;
};

TEST(LogicActorIds, PackTypeAndLevel) {
  struct Case {
    int64_t type, level, id;
  };
  for (const Case& c : {Case{563, 0, 563000}, Case{12, 0, 12000}, Case{10, 3, 10003}, Case{1, 999, 1999}}) {
    EXPECT_EQ(CLogicActor::GetActorIdByTypeIdAndLevel(c.type, c.level), c.id);
    EXPECT_EQ(CLogicActor::GetTypeIdByActorId(c.id), c.type);
    EXPECT_EQ(CLogicActor::GetLevelByActorId(c.id), c.level);
  }
}

TEST_F(LogicActorTest, ADeadActorIsFoundButNotAlive) {
  CLogicTeam* team = Team(1001, 2, 1);
  CLogicActor* a = team->GetActorAt(0);
  const LogicHandle h = *a->GetHandle();
  EXPECT_EQ(CLogicActor::GetAliveActor(h), a);
  a->Dead();
  EXPECT_EQ(CLogicActor::GetActor(h), a);
  EXPECT_EQ(CLogicActor::GetAliveActor(h), nullptr);
  EXPECT_EQ(CLogicActor::GetActor(*team->GetHandle()), nullptr);  // a team is no actor
  bf.Steps(1);
  EXPECT_EQ(CLogicActor::GetActor(h), nullptr);
}

TEST_F(LogicActorTest, ArtTypesAndSoldiersComeFromTheTables) {
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(1001), 1);
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(563000), 2);
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(4242), std::nullopt);
  EXPECT_THAT(bf.Lines(), Contains("error !!! GetActorArtTypeByActorId actor_id=4242"));
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", "wov 1\nId:INT\tArt_Id:INT\tUnit:INT\n9000\t77\t1\nend\n"));
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(9000), std::nullopt);
  EXPECT_THAT(bf.Lines(), Contains("error !!! GetActorArtTypeByActorId _actor_art_id=77"));
  EXPECT_FALSE(CLogicActor::CheckActorIsSoldier(9000));
}

TEST_F(LogicActorTest, OperationsForwardToTheLogic) {
  EXPECT_TRUE(CLogicActor::CheckActorIsSoldier(1001));
  EXPECT_FALSE(CLogicActor::CheckActorIsSoldier(563000));
  CLogicTeam* team = Team(1001, 1, 1);
  CLogicTeam* foe = Team(1001, 1, -1);
  CLogicActor* a = team->GetActorAt(0);
  CLogicActor* b = foe->GetActorAt(0);
  EXPECT_EQ(a->GetNearestEnemyInScout(), b);
  a->ActionHolding();
  EXPECT_EQ(a->GetActionStateType(), engine::battle::ActionState::Holding);
  a->SetCanMove(false, engine::battle::MoveRestriction::Skill);
  EXPECT_FALSE(a->GetCanMove());
  a->SetHP(40);
  EXPECT_EQ(a->GetHP(), 40);
  EXPECT_EQ(a->GetMaxHP(), 300);
  a->SetFaceOrientation(static_cast<int>(engine::battle::Orientation::Right));
  EXPECT_EQ(a->GetOrientVectUnit(), std::pair(1.0, 0.0));
  EXPECT_EQ(a->GetAttackRange(), 36);
  EXPECT_EQ(a->GetAttackPeriod(), 30);
  EXPECT_EQ(a->GetActiveSkillId(0), 1);
  EXPECT_EQ(a->GetActiveSkillId(1), std::nullopt);
  EXPECT_EQ(a->GetArtHeight(), 24);
  a->ToggleSelectableFlag(engine::battle::kSelectUntargetable, true);
  EXPECT_FALSE(a->SelectableCheck(-1, static_cast<int>(engine::battle::SelectFlag::FullCheck)));
  EXPECT_TRUE(a->SelectableCheck(1, static_cast<int>(engine::battle::SelectFlag::FullCheck)));
  EXPECT_EQ(b->GetNearestEnemyInScout(), nullptr);
  // Buffs are buff skills of the table; removing one takes off every running copy.
  bf.logic().SetSkillTable(engine::battle::ReadSkillTable("battle_skills 1\n5\t1\t0\t0\t2\t10\t600\t-\t-\n"
                                                          "6\t0\t5\t0\t0\t0\t0\t-\t-\nend\n")
                               .table.value());
  b->AppendBuff(1, a, 5);
  b->AppendBuff(1, nullptr, 5);
  b->AppendBuff(1, a, 6);  // not a buff: nothing
  EXPECT_EQ(b->GetAttrInt(engine::battle::kAttrAtkBase), 45);
  EXPECT_EQ(b->GetHP(), 300);
  b->RemoveBuff(5);
  EXPECT_EQ(b->GetAttrInt(engine::battle::kAttrAtkBase), 25);
  // Once its team is gone, an actor's ever-container is absent.
  a->Dead();
  bf.Steps(1);
  EXPECT_EQ(b->GetEverContainer(), foe);
}

}  // namespace
