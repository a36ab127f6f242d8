// Teams built from their parameter record: actor counts by `Unit`, attributes from the actor
// row and `custom_attr`, the default AI's choice, origin actors, the append message, the death
// signal of an indexed team and the seeded scatter.
#include "game/script/battle/logic_team.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_logic_interface.h"
#include "game/script/game_message.h"
#include "support/battle_field.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;

// Supplies the shared starting record: one point, camp -1 and the other fields at their defaults.
// Tests override single fields before the team is built, since the team is made from the record
// passed to New.
STeamParam Param(int64_t actor_id, int64_t count) {
  STeamParam p;
  p.actor_id = actor_id;
  p.actor_count = count;
  p.position = {480, 480};
  p.camp_id = -1;
  return p;
}

class LogicTeamTest : public ::testing::Test {
 protected:
  test_support::BattleField bf;
};

// Actor 5000 has a Unit of 10, as the warning text shows. So 25 soldiers give 2 actors and 30 give
// 3, while 5 would round down to 0 and is raised to 1 with a warning. A count of 0 stays 0 without
// a warning only because empty_team is set.
TEST_F(LogicTeamTest, ActorCountIsSoldiersByUnitRoundedDownWithAtLeastOneUnlessEmpty) {
  const std::string warning = "Warning !!! Team actor <5000> creating error: actor_count 5 must larger equal than unit10";
  struct Case {
    int64_t count;
    bool empty;
    int actors;
    bool warned;
  };
  for (const Case& c : {Case{25, false, 2, false}, Case{5, false, 1, true}, Case{0, true, 0, false},
                        Case{30, false, 3, false}}) {
    // Console lines pile up over the loop. Without this, the warning from the count of 5 would
    // still be listed when the later cases check that there is none.
    bf.eng().console().Clear();
    STeamParam p = Param(5000, c.count);
    p.empty_team = c.empty;
    CLogicTeam* team = CLogicObject::New<CLogicTeam>(p);
    EXPECT_EQ(team->GetActorCount(), c.actors) << c.count;
    if (c.warned)
      EXPECT_THAT(bf.Lines(), Contains(warning));
    else
      EXPECT_THAT(bf.Lines(), Not(Contains(HasSubstr("Warning"))));
  }
}

TEST_F(LogicTeamTest, AttributesComeFromTheRowAndCustomAttrReplacesOnlyItsIndex) {
  STeamParam p = Param(1001, 1);
  // Set on the record before New, because the team's actors take their attributes while they are
  // being built. The fraction shows that the value is cut to 99, not rounded to 100.
  p.custom_attr[engine::battle::kAttrAtkBase] = 99.7;
  CLogicTeam* team = CLogicObject::New<CLogicTeam>(p);
  CLogicActor* a = team->GetActorAt(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetAttrInt(engine::battle::kAttrAtkBase), 99);  // rounded down
  // Row 1001 in the order of the attribute indexes. It has ten entries, so kInitialAttrCount must
  // not exceed 10 or the loop below reads past the array. The overridden index is skipped, which
  // proves that the override left its neighbours alone.
  const int64_t row[] = {300, 36, 25, 200, 100, 0, 60, 5, 0, 0};
  for (int i = 0; i < engine::battle::kInitialAttrCount; ++i)
    if (i != engine::battle::kAttrAtkBase) {
      EXPECT_EQ(a->GetAttrInt(i), row[i]) << i;
    }
  EXPECT_EQ(a->GetHP(), 300);
  EXPECT_EQ(a->GetPlayerId(), "1024");  // no owner: the robot player
  EXPECT_THAT(team->array_skill(), ::testing::ElementsAre(1));
  // The record named no index, yet team and actor both receive one above SIGNAL::CUSTOMIZED and
  // can be looked up by it. The two differ in HasPreload: true for the team, false for its actor.
  EXPECT_GT(team->index(), SIGNAL::CUSTOMIZED);
  EXPECT_GT(a->index(), SIGNAL::CUSTOMIZED);
  EXPECT_EQ(bf.field().GetIndexedObject(team->index()), team);
  EXPECT_TRUE(bf.field().GetIndexedObject(team->index())->HasPreload());
  EXPECT_FALSE(bf.field().GetIndexedObject(a->index())->HasPreload());
}

// Only 2, 3 and 4 select another class. A missing number, 0, 1 and values outside the known range,
// such as 5 or -3, all fall back to the chase state.
TEST_F(LogicTeamTest, TheDefaultAiIsChosenByItsNumber) {
  EXPECT_STREQ(CLogicTeam::DefaultAiStateClass(std::nullopt), "CAiStateTeamChase");
  for (int64_t ai : {0, 1, 5, -3}) EXPECT_STREQ(CLogicTeam::DefaultAiStateClass(ai), "CAiStateTeamChase");
  EXPECT_STREQ(CLogicTeam::DefaultAiStateClass(2), "CAiStateTeamFlyKite");
  EXPECT_STREQ(CLogicTeam::DefaultAiStateClass(3), "CAiStateTeamPatrol");
  EXPECT_STREQ(CLogicTeam::DefaultAiStateClass(4), "CAiStateTeamPatrolIsolate");
}

// Four records are refused while the team is being built: an actor id without a row, a rectangle
// direction of 4, a line type of -1 and a Unit of 0. The last check matters as much as the errors:
// a refused team must not stay in the object table.
TEST_F(LogicTeamTest, BadRecordsFailTheirAssertions) {
  EXPECT_THAT(test_support::ScriptErrorOf([] { CLogicObject::New<CLogicTeam>(Param(777, 1)); }), Not(""));
  EXPECT_THAT(bf.Lines(), Contains("CLogicTeam:Virtual_ObjectCreate _actor_id is invalid _actor_id=\t777"));
  STeamParam p = Param(1001, 3);
  p.formation_info.formation_type = engine::battle::FormationKind::Rectangle;
  p.formation_info.rect_dir = 4;
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CLogicTeam>(p); }), HasSubstr("out of range"));
  p.formation_info.formation_type = engine::battle::FormationKind::Line;
  p.formation_info.line_type = -1;
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CLogicTeam>(p); }), HasSubstr("out of range"));
  // Loads an actor row 4000 whose second column, Unit, is 0. The actor count is soldiers divided
  // by Unit, so such a row has to be refused with a message of its own.
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", "wov 1\nId:INT\tUnit:INT\tHp:INT\tAtk_Range:INT\tAtk:INT\tScout_Range:INT\tAtk_Spd:INT\t"
                                                  "Max_Atk_Spd:INT\tMove:INT\tDef:INT\tMin_Range:INT\tDef_Type:INT\n"
                                                  "4000\t0\t10\t1\t1\t1\t1\t1\t1\t1\t1\t1\nend\n"));
  EXPECT_THAT(test_support::ScriptErrorOf([] { CLogicObject::New<CLogicTeam>(Param(4000, 10)); }),
              HasSubstr("team actor <4000> should not equal zero."));
  // No object was left behind by the refused constructions.
  EXPECT_TRUE(bf.field().GetLogicObjectTable().empty());
}

TEST_F(LogicTeamTest, AppendedActorsAreAnnouncedAndOnlyOriginOnesCountAsFromTheStart) {
  STeamParam p = Param(1001, 2);
  p.player_id = "10001";
  CLogicTeam* team = CLogicObject::New<CLogicTeam>(p);
  std::vector<engine::battle::Message> seen;
  // Registered after the team is built, so the list holds only later appends and the first entry
  // belongs to the extra actor.
  team->RegisterMessage(OBJMSGID::TEAM_APPEND_ACTOR, this, [&](const engine::battle::Message& m) { seen.push_back(m); });
  CLogicActor* extra = team->AppendActor(false);
  ASSERT_NE(extra, nullptr);
  // ASSERT rather than EXPECT, because the lines below index seen[0] and must not run on an empty
  // list.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, team->GetHandle());
  EXPECT_EQ(seen[0].second, team->GetHandle());
  EXPECT_EQ(seen[0].i1, extra->GetHandle());
  // The OR of the three is zero only if each of them is zero, so this one line covers all unused
  // number fields.
  EXPECT_EQ(seen[0].i2 | seen[0].i3 | seen[0].i4, 0);
  EXPECT_EQ(seen[0].text, "");
  // The team started with 2 actors. The extra one makes 3 in the actor array but leaves the origin
  // array at 2; the later AppendActor(true) is what raises the origin array to 3.
  EXPECT_EQ(team->GetActorArray().size(), 3u);
  EXPECT_EQ(team->GetOriginActorArray().size(), 2u);
  EXPECT_FALSE(team->IsOriginActor(*extra->GetHandle()));
  EXPECT_FALSE(extra->IsActived());  // appended actors wait for their birth
  extra->Born();
  EXPECT_TRUE(extra->IsActived());
  CLogicActor* origin = team->AppendActor(true);
  ASSERT_NE(origin, nullptr);
  EXPECT_TRUE(team->IsOriginActor(*origin->GetHandle()));
  EXPECT_EQ(team->GetOriginActorArray().size(), 3u);
  EXPECT_EQ(extra->GetEverContainer(), team);
  EXPECT_EQ(extra->GetContainerType(), engine::battle::ContainerType::Team);
}

// The team's index 7 becomes signal -7. It is sent once, at the death of the last of the two
// actors; the first death sends nothing.
TEST_F(LogicTeamTest, AnIndexedTeamSendsMinusItsIndexWhenItDies) {
  STeamParam p = Param(1001, 2);
  p.index = 7;
  CLogicTeam* team = CLogicObject::New<CLogicTeam_Indexed>(p);
  std::vector<int64_t> signals;
  bf.field().mgr_gametrigger.RegisterSignal(-7, nullptr, nullptr, [&](const SSignal& s) { signals.push_back(s.id); });
  team->GetActorAt(0)->Dead();
  EXPECT_TRUE(signals.empty());
  team->GetActorAt(1)->Dead();
  EXPECT_THAT(signals, ::testing::ElementsAre(-7));
  // The dead team keeps index 7 until the frame ends, so a second team with that index is still
  // refused here. Stepping the field first would free the index.
  EXPECT_THAT(test_support::ScriptErrorOf([&] { CLogicObject::New<CLogicTeam_Indexed>(p); }), HasSubstr("repeated"));
  bf.Steps(1);  // destroyed at the frame's end
  EXPECT_EQ(bf.field().GetIndexedObject(7), nullptr);
}

TEST_F(LogicTeamTest, RandomOffsetsDrawFromTheBattlesSeededGenerator) {
  // Reseeds, builds six scattered actors and returns where they stand. Deleting the team at the
  // end keeps the first run's actors off the field when the second run places its own.
  auto positions = [&](int64_t seed) {
    g_fnBattleRandomSeed(seed);
    STeamParam p = Param(1001, 6);
    p.random_position_offset = true;
    CLogicTeam* team = CLogicObject::New<CLogicTeam>(p);
    std::vector<std::pair<double, double>> out;
    for (CLogicActor* a : team->GetActorArray()) {
      const auto [x, y, z] = a->GetPosition();
      out.push_back({x, y});
      // Every actor stands on a cell centre within one cell of the team's point.
      EXPECT_EQ(g_fnWorldToGridToWorld(x, y), std::pair(x, y));
      EXPECT_LE(std::abs(x - 480), 36);
    }
    team->Delete();
    return out;
  };
  const auto first = positions(12345);
  engine::battle::SeededRandom expected;
  expected.Seed(12345);
  // One draw for each of the six actors. Comparing the generator's state afterwards, not just the
  // positions, catches an extra or a missing draw, which would shift the random numbers that the
  // rest of a battle gets.
  for (int i = 0; i < 6; ++i) (void)expected.Next();
  EXPECT_EQ(static_cast<uint32_t>(g_fnGetBattleRandomSeed()), expected.Seed());
  EXPECT_EQ(positions(12345), first);
}

TEST_F(LogicTeamTest, MarkTargetsFormationsAndMovesReachEveryActor) {
  CLogicTeam* mine = CLogicObject::New<CLogicTeam>(Param(1001, 3));
  STeamParam other = Param(1001, 1);
  other.camp_id = 1;
  CLogicTeam* theirs = CLogicObject::New<CLogicTeam>(other);
  // The mark is set on the team but read back from each actor, so the team has to pass it on. Null
  // takes the mark away again.
  mine->SetMarkTarget(theirs->GetActorAt(0));
  for (CLogicActor* a : mine->GetActorArray()) EXPECT_EQ(a->GetMarkTarget(), theirs->GetActorAt(0));
  mine->SetMarkTarget(nullptr);
  EXPECT_EQ(mine->GetActorAt(0)->GetMarkTarget(), nullptr);
  engine::battle::FormationParam line;
  line.row_count = 1;
  // Using a formation does two things: it assigns offsets, -24 in x for the first of the three
  // actors, and it sends the actors on their way, so a moving path exists at once.
  mine->UseFormation(engine::battle::FormationKind::Line, line, 600.0, std::nullopt);
  EXPECT_EQ(mine->GetOffsetAt(0).first, -24);
  EXPECT_TRUE(mine->GetActorAt(0)->HasMovingPath());
  // Text that cannot be read as a formation ends in a console line, not in a script error, and the
  // team keeps its three living origin actors.
  mine->UseCustomForamtion("broken", 0, 0);
  EXPECT_THAT(bf.Lines(), Contains(HasSubstr("could not be read")));
  EXPECT_EQ(mine->GetActorCeiling(), engine::battle::LogicScene::kTeamCeiling);
  EXPECT_EQ(mine->GetOriginActorLiveNum(), 3);
}

}  // namespace
