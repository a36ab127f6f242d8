// Actors: the id rules, lookups of dead actors, the art type, soldiers, and what operations
// forward to the logic.
#include "game/script/battle/logic_actor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_files.h"
#include "game/script/battle/logic_team.h"
#include "support/battle_field.h"

namespace {

using namespace game;
using namespace ::testing;

class LogicActorTest : public ::testing::Test {
 protected:
  // Puts teams of either camp at the same point (300, 300), so opposing teams made here are within
  // scouting range of each other at once.
  CLogicTeam* Team(int64_t actor_id, int count, int camp) {
    return test_support::MakeTeam(actor_id, count, 300, 300, camp);
  }
  test_support::BattleField bf;
};

TEST(LogicActorIds, PackTypeAndLevel) {
  struct Case {
    int64_t type, level, id;
  };
  // The id is type * 1000 + level, so 10 at level 3 gives 10003, and division and remainder by
  // 1000 take it apart again. Level 999 is the highest that fits: one more would read as the next
  // type at level 0.
  for (const Case& c : {Case{563, 0, 563000}, Case{12, 0, 12000}, Case{10, 3, 10003}, Case{1, 999, 1999}}) {
    EXPECT_EQ(CLogicActor::GetActorIdByTypeIdAndLevel(c.type, c.level), c.id);
    EXPECT_EQ(CLogicActor::GetTypeIdByActorId(c.id), c.type);
    EXPECT_EQ(CLogicActor::GetLevelByActorId(c.id), c.level);
  }
}

TEST_F(LogicActorTest, ADeadActorIsFoundButNotAlive) {
  CLogicTeam* team = Team(1001, 2, 1);
  CLogicActor* a = team->GetActorAt(0);
  // Copied out of the actor while it exists, because the lookups after the step need the handle
  // when the actor object is gone.
  const LogicHandle h = *a->GetHandle();
  EXPECT_EQ(CLogicActor::GetAliveActor(h), a);
  a->Dead();
  EXPECT_EQ(CLogicActor::GetActor(h), a);
  EXPECT_EQ(CLogicActor::GetAliveActor(h), nullptr);
  EXPECT_EQ(CLogicActor::GetActor(*team->GetHandle()), nullptr);  // a team is no actor
  // Death only marks the actor; the next step removes it. Until then GetActor still finds it,
  // while GetAliveActor already answers null.
  bf.Steps(1);
  EXPECT_EQ(CLogicActor::GetActor(h), nullptr);
}

TEST_F(LogicActorTest, ArtTypesAndSoldiersComeFromTheTables) {
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(1001), 1);
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(563000), 2);
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(4242), std::nullopt);
  EXPECT_THAT(bf.Lines(), Contains("error !!! GetActorArtTypeByActorId actor_id=4242"));
  // Row 9000 passes the first lookup but names art 77, which has no row, so the call fails at its
  // second stage and prints a different line from the one for an unknown actor.
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", "wov 1\nId:INT\tArt_Id:INT\tUnit:INT\n9000\t77\t1\nend\n"));
  EXPECT_EQ(CLogicActor::GetActorArtTypeByActorId(9000), std::nullopt);
  EXPECT_THAT(bf.Lines(), Contains("error !!! GetActorArtTypeByActorId _actor_art_id=77"));
  // The row has Unit 1 like the sample soldiers built below, yet without a known art type the
  // actor does not count as one.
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
  // Slot 0 holds the one attack skill; a slot past the end answers nullopt, not 0.
  EXPECT_EQ(a->GetActiveSkillId(1), std::nullopt);
  EXPECT_EQ(a->GetArtHeight(), 24);
  a->ToggleSelectableFlag(engine::battle::kSelectUntargetable, true);
  // The flag hides the actor from the other camp only: the check fails for camp -1 and still
  // passes for the actor's own camp 1.
  EXPECT_FALSE(a->SelectableCheck(-1, static_cast<int>(engine::battle::SelectFlag::FullCheck)));
  EXPECT_TRUE(a->SelectableCheck(1, static_cast<int>(engine::battle::SelectFlag::FullCheck)));
  // Follows from the flag set above: a is the one enemy around and can't be selected, so b finds
  // nobody.
  EXPECT_EQ(b->GetNearestEnemyInScout(), nullptr);
  // Buffs are buff skills of the table; removing one takes off every running copy.
  bf.logic().SetSkillTable(engine::battle::ReadSkillTable("battle_skills 1\n5\t1\t0\t0\t2\t10\t600\t-\t-\n"
                                                          "6\t0\t5\t0\t0\t0\t0\t-\t-\nend\n")
                               .table.value());
  b->AppendBuff(1, a, 5);
  b->AppendBuff(1, nullptr, 5);
  b->AppendBuff(1, a, 6);  // not a buff: nothing
  // Base attack 25 plus 10 for each of the two running copies of buff 5. The copies stack, one of
  // them has no source actor, and skill 6 changes neither attack nor HP.
  EXPECT_EQ(b->GetAttrInt(engine::battle::kAttrAtkBase), 45);
  EXPECT_EQ(b->GetHP(), 300);
  b->RemoveBuff(5);
  EXPECT_EQ(b->GetAttrInt(engine::battle::kAttrAtkBase), 25);
  // Once its team is gone, an actor's ever-container is absent.
  a->Dead();
  bf.Steps(1);
  EXPECT_EQ(b->GetEverContainer(), foe);
}

// An actor table of soldiers that differ only in their inactive skill texts.
std::string SoldierRows(const std::vector<std::pair<int64_t, std::string>>& rows) {
  // Values are matched to the header by position, so a new column needs a value at the same place
  // in each row. Atk_Skill is left empty on purpose of the checks on the active list, and
  // Inactive_Skill comes last.
  std::string t =
      "wov 1\nId:INT\tAtk_Skill:STRING\tUnit:INT\tHp:INT\tAtk_Range:INT\tAtk:INT\tScout_Range:INT\tAtk_Spd:INT\t"
      "Max_Atk_Spd:INT\tMove:INT\tDef:INT\tMin_Range:INT\tDef_Type:INT\tActor_type:INT\tInactive_Skill:STRING\n";
  for (const auto& [id, inactive] : rows)
    t += std::to_string(id) + "\t\t1\t300\t36\t25\t200\t100\t0\t60\t5\t0\t0\t256\t" + inactive + "\n";
  return t + "end\n";
}

TEST_F(LogicActorTest, InactiveSkillsComeFromTheActorRowAndAnswerBySlot) {
  EXPECT_EQ(Team(1001, 1, 1)->GetActorAt(0)->GetInactiveSkillId(0), std::nullopt) << "the sample soldier has none";
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", SoldierRows({{7001, "30010,40006"}, {7002, ""}})));
  CLogicTeam* team = Team(7001, 2, 1);
  // Joins after the team was built, so it shows that the list also reaches actors added later.
  CLogicActor* appended = team->AppendActor(false);
  ASSERT_NE(appended, nullptr);
  for (CLogicActor* a : {team->GetActorAt(0), team->GetActorAt(1), appended}) {
    EXPECT_EQ(a->GetInactiveSkillId(0), 30010);
    EXPECT_EQ(a->GetInactiveSkillId(1), 40006);
    // Slots count from 0. One past the end and a negative one both answer nullopt instead of
    // reading outside the list.
    EXPECT_EQ(a->GetInactiveSkillId(2), std::nullopt);
    EXPECT_EQ(a->GetInactiveSkillId(-1), std::nullopt);
    EXPECT_EQ(a->GetActiveSkillId(0), std::nullopt) << "the active list stays the attack skills'";
  }
  // An empty text is a valid list without entries.
  EXPECT_EQ(Team(7002, 1, 1)->GetActorAt(0)->GetInactiveSkillId(0), std::nullopt);
}

TEST_F(LogicActorTest, AMalformedInactiveSkillListGivesNoneAndOneLinePerContainer) {
  // One defect each: a word, an empty entry, a trailing comma, a leading blank, a fraction, a
  // number beyond 64 bits and a plus sign. A bad entry discards the whole list, so "12,x" does not
  // even keep 12.
  const std::vector<std::string> texts = {"12,x", "1,,2", "5,", " 5", "1.5", "99999999999999999999", "+3"};
  std::vector<std::pair<int64_t, std::string>> rows;
  for (std::size_t i = 0; i < texts.size(); ++i) rows.emplace_back(7100 + static_cast<int64_t>(i), texts[i]);
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", SoldierRows(rows)));
  for (const auto& [id, text] : rows) {
    // Remembers where the output stood, so that just the lines of this team are compared. Three
    // actors give one line, because the complaint is made per container.
    const std::size_t before = bf.Lines().size();
    CLogicTeam* team = Team(id, 3, 1);
    for (CLogicActor* a : team->GetActorArray()) EXPECT_EQ(a->GetInactiveSkillId(0), std::nullopt) << text;
    const std::vector<std::string> lines = bf.Lines();
    EXPECT_THAT(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
                ::testing::ElementsAre("actor " + std::to_string(id) + ": Inactive_Skill \"" + text +
                                       "\" is no list of skill ids; the actor has no inactive skills"));
  }
}

TEST_F(LogicActorTest, TheAttackLoopNeverCastsInactiveSkills) {
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", SoldierRows({{7001, "30010,40006"}})));
  ASSERT_TRUE(g_fnLoadBattleSkillTable("/battle/battle_skill.txt"));
  // Started before the actors exist, so the log covers the whole fight.
  bf.logic().InitBattleLog(1);
  CLogicActor* a = Team(7001, 1, 1)->GetActorAt(0);
  CLogicActor* foe = test_support::MakeTeam(7001, 1, 320, 300, -1)->GetActorAt(0);
  // The foe deals no damage, and both sides get far more HP than the row's 300, so the fight lasts
  // through all the steps. The maximum is raised before the HP, which keeps HP within it.
  foe->SetAttrInt(engine::battle::kAttrAtkBase, 0);
  foe->SetAttrInt(engine::battle::kAttrMaxHpBase, 100000);
  foe->SetHP(100000);
  a->SetAttrInt(engine::battle::kAttrMaxHpBase, 100000);
  a->SetHP(100000);
  // 1800 steps, a minute of battle at 30 steps per second.
  bf.Steps(60 * 30);
  // Below 99000 HP. Without this check, an actor that stood idle would pass the log test as well.
  EXPECT_LT(foe->GetHP(), 100000 - 50 * 20) << "it fought";
  for (const std::string& line : bf.logic().BattleLog())
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(" cast "))) << line;
}

TEST_F(LogicActorTest, TheTargetPositionsOfTheSkillBeingCast) {
  engine::battle::SkillTable table;
  // A skill of the script kind hands its cast to the function set below, which lets the test look
  // at the positions while the cast is running.
  table[7] = {7, engine::battle::SkillKind::Script, 0, 0, 0, 0, 0, "probe", {}, {}};
  bf.logic().SetSkillTable(table);
  CLogicActor* a = Team(1001, 1, 1)->GetActorAt(0);
  CLogicActor* b = test_support::MakeTeam(1001, 1, 400, 250, -1)->GetActorAt(0);
  CLogicActor* c = test_support::MakeTeam(1001, 1, 150, 500, -1)->GetActorAt(0);
  // A height of 3 tells b's position apart from one whose third coordinate was dropped.
  b->SetPosition(400, 250, 3);
  using Position = std::optional<std::tuple<double, double, double>>;
  std::vector<std::vector<Position>> seen;
  bf.logic().SetScriptSkill([&](const engine::battle::SkillContext&, const engine::battle::SkillDef&) {
    // One row per cast: the caster's slots 0, 1, 2 and -1, then slot 0 of b, which casts nothing
    // and so has no target position even while it is a target itself.
    seen.push_back({a->GetTargetPositionAt(0), a->GetTargetPositionAt(1), a->GetTargetPositionAt(2),
                    a->GetTargetPositionAt(-1), b->GetTargetPositionAt(0)});
  });
  EXPECT_EQ(a->GetTargetPositionAt(0), std::nullopt) << "before any cast";
  a->ForceCastSkillAtPosition(7, 10, 20, 30);
  EXPECT_EQ(a->GetTargetPositionAt(0), std::nullopt) << "between casts";
  a->ForceCastSkillWithTargetArray(7, {b, c});
  a->ForceCastSkill(7, c);
  EXPECT_EQ(a->GetTargetPositionAt(0), std::nullopt) << "after the casts";
  const Position none;
  // All three casts must have reached the handler before the rows are indexed.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_THAT(seen[0], ::testing::ElementsAre(std::tuple(10.0, 20.0, 30.0), none, none, none, none));
  // The array cast fills one slot per target in the order given, so b is slot 0 and c slot 1. A
  // cast at a point or on a single target fills slot 0 alone.
  EXPECT_THAT(seen[1], ::testing::ElementsAre(std::tuple(400.0, 250.0, 3.0), std::tuple(150.0, 500.0, 0.0), none,
                                              none, none));
  EXPECT_THAT(seen[2], ::testing::ElementsAre(std::tuple(150.0, 500.0, 0.0), none, none, none, none));
}

}  // namespace
