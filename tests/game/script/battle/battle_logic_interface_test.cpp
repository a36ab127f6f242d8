// The battle-logic wrappers: messages with defaults, lookups that leave out objects without a
// script object, grid helpers and checks, the robot player and the seeded generator.
#include "game/script/battle/battle_logic_interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_message.h"
#include "support/battle_field.h"
#include "support/script_error.h"

namespace {

using namespace game;
using namespace ::testing;

class BattleLogicInterfaceTest : public ::testing::Test {
 protected:
  CLogicTeam* Team(int count, double x, int camp) { return test_support::MakeTeam(1001, count, x, 300, camp); }
  test_support::BattleField bf;
};

TEST_F(BattleLogicInterfaceTest, MessagesFillMissingValuesWithZeroAndAnEmptyText) {
  CLogicTeam* team = Team(1, 300, 1);
  const LogicHandle t = *team->GetHandle();
  const LogicHandle actor = *team->GetActorAt(0)->GetHandle();
  std::vector<engine::battle::Message> seen;
  // The handler is registered on the team itself, so it hears messages sent to that team's handle.
  // Messages are copied because they are examined after the sends.
  team->RegisterMessage(OBJMSGID::TEAM_APPEND_ACTOR, this, [&](const engine::battle::Message& m) { seen.push_back(m); });
  std::vector<int> scene;
  // Messages addressed to handle 0 arrive here. The team's message must not, which is why exactly
  // one id is expected below.
  bf.logic().SetSceneMessage([&](const engine::battle::Message& m) { scene.push_back(m.id); });
  // Only the first value is passed; the other three and the text are left to their defaults.
  g_fnSendLogicGameMessage(t, t, OBJMSGID::TEAM_APPEND_ACTOR, actor);
  g_fnSendLogicGameMessage(0, 0, OBJMSGID::BATTLE_START);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].i1, actor);
  EXPECT_EQ(seen[0].i2, 0);
  EXPECT_EQ(seen[0].i3, 0);
  EXPECT_EQ(seen[0].i4, 0);
  EXPECT_EQ(seen[0].text, "");
  EXPECT_THAT(scene, ElementsAre(OBJMSGID::BATTLE_START));
}

TEST_F(BattleLogicInterfaceTest, LookupsAnswerScriptObjectsOnly) {
  CLogicTeam* mine = Team(1, 300, 1);
  CLogicTeam* theirs = Team(2, 330, -1);
  // A native team of the logic without any script object.
  engine::battle::TeamSetup bare;
  bare.count = 1;
  bare.camp = -1;
  bare.x = 310;
  bare.y = 300;
  // It stands at x 310, nearer to the centre of the search below than the hostile team, and its
  // camp is hostile too. Only its lack of a script object can keep it out of the answers.
  bf.logic().Born(bf.logic().CreateTeam(bare));
  const int64_t hostile = g_fnCreateActorFlag(engine::battle::kActorSoldier, engine::battle::kCampHostile);
  EXPECT_THAT(g_fnGetMatchActorInRange(300, 300, 100, 0, 1, 0, hostile),
              ElementsAre(theirs->GetActorAt(0), theirs->GetActorAt(1)));
  EXPECT_THAT(g_fnGetBattleFieldContainers(), ElementsAre(mine, theirs));
  EXPECT_EQ(g_fnFindActorById(0), nullptr);
  EXPECT_EQ(g_fnFindActorById(mine->GetActorAt(0)->GetGuid()), mine->GetActorAt(0));
  // The handle is valid but belongs to an actor, so the container lookup answers null rather than
  // an object of the wrong type.
  EXPECT_EQ(g_fnFindContainerById(*mine->GetActorAt(0)->GetHandle()), nullptr);
  // With cells 24 wide, x 300 falls in column 12, x 330 in column 13 and y 300 in row 12. That
  // finds one actor of the first team and two of the second; the bare one in column 12 is left
  // out.
  EXPECT_EQ(g_fnGetLogicObjectInGrid(12, 12, 13, 12).size(), 3u);
  // The sign of the camp decides: 1 and 2 are allies although the numbers differ, while -1 and 2
  // are hostile.
  EXPECT_EQ(g_fnCampRelation(1, 2), engine::battle::CampRelation::Ally);
  EXPECT_EQ(g_fnCampRelation(-1, 2), engine::battle::CampRelation::Hostile);
  EXPECT_EQ(g_fnGetBattleRobotPlayerId(), "1024");
  EXPECT_TRUE(g_fnInAttackRange(mine->GetActorAt(0), theirs->GetActorAt(0)));
  CLogicObject* plain = CLogicObject::NewPlain();
  // The callbacks are emptied before the destroy, so the script object stays behind without its
  // native one. The range test must then raise a script error instead of answering.
  bf.logic().SetCallbacks(*plain->GetHandle(), {});
  bf.logic().Destroy(*plain->GetHandle());
  EXPECT_THAT(test_support::ScriptErrorOf([&] { g_fnInAttackRange(plain, mine->GetActorAt(0)); }),
              ::testing::HasSubstr("without its native object"));
}

TEST_F(BattleLogicInterfaceTest, GridHelpersAndTheForbiddenZoneChecks) {
  // Cells round down, not towards zero: 50 / 24 gives 2, and -1 gives -1 where truncation would
  // give 0.
  EXPECT_EQ(g_fnWorldToGridPosition(50, -1), std::pair(2, -1));
  // A cell converts back to its centre: 2 * 24 + 12 = 60 and 0 * 24 + 12 = 12. A round trip
  // therefore moves a point to the middle of its cell, as 50, 5 becomes 60, 12 below.
  EXPECT_EQ(g_fnGridToWorldPosition(2, 0), std::pair(60.0, 12.0));
  EXPECT_EQ(g_fnWorldToGridToWorld(50, 5), std::pair(60.0, 12.0));
  // Radius 0 marks the single cell 10, 10. The last two arguments are the bits to change and their
  // new value.
  g_fnSetLogicGridMapFlagByRadius(10, 10, 0, engine::battle::kGridLanding, engine::battle::kGridLanding);
  g_fnSetLogicGridMapFlag(20, 20, 21, 21, engine::battle::kGridUnaccessible, engine::battle::kGridUnaccessible);
  const auto [lx, ly] = g_fnGridToWorldPosition(10, 10);
  const CForbiddenZoneMgr& zones = bf.field().mgr_forbidden;
  EXPECT_EQ(zones.GetDisplayer(), nullptr);
  // A size of 50 is wider than the one landing cell, yet the answer stays true, so size does not
  // widen the area that is tested.
  for (double size : {0.0, 3.0, 50.0}) EXPECT_TRUE(zones.CheckSendArmyPosValide(lx, ly, size)) << size;
  // One cell to the right there is no landing flag.
  EXPECT_FALSE(zones.CheckSendArmyPosValide(lx + 24, ly, 0));
  EXPECT_TRUE(zones.CheckPosPassable(lx, ly));
  // Column 21 is the far edge of the marked rectangle, so its bounds are inclusive.
  const auto [ux, uy] = g_fnGridToWorldPosition(21, 20);
  EXPECT_FALSE(zones.CheckPosPassable(ux, uy));
  // This asks for the unaccessible bit to be 0 around a cell where it was just set, so the answer
  // must be false.
  EXPECT_TRUE(g_fnExamineLogicGridMapFlag(20, 20, 5, engine::battle::kGridUnaccessible, 0, true) == false);
}

TEST_F(BattleLogicInterfaceTest, TheSeededGeneratorAndTheClockGoThroughTheField) {
  g_fnBattleRandomSeed(12345);
  const int64_t first = g_fnBattleRandomInt(1, 100);
  // The seed read here is the generator's present state, not 12345. Seeding with it continues the
  // sequence, so the next draw equals the second draw of the reference; the reference must draw in
  // the same order.
  g_fnBattleRandomSeed(g_fnGetBattleRandomSeed());
  const double second = g_fnBattleRandomFloat(0, 1);
  engine::battle::SeededRandom reference;
  reference.Seed(12345);
  EXPECT_EQ(first, reference.Int(1, 100));
  EXPECT_EQ(second, reference.Real(0, 1));
  g_fnSetLogicTick(true);
  // The clock counts steps at 30 a second: 45 / 30 = 1.5 seconds. The same 45 opens each log line
  // below.
  for (int i = 0; i < 45; ++i) bf.logic().Step();
  EXPECT_DOUBLE_EQ(g_fnGetLogicRunningTime(), 1.5);
  g_fnSetInBattle(true);
  EXPECT_TRUE(g_fnGetInBattle());
  g_fnInitBattleLog(77);
  EXPECT_EQ(bf.logic().BattleLogId(), 77);
  CLogicTeam* team = Team(1, 300, 1);
  team->MoveToPoint(400, 300);
  // Actors are logged as born before their team. The move packs its target into one number: 400 *
  // 100000 + 300 = 40000300.
  EXPECT_THAT(bf.logic().BattleLog(), ElementsAre("45 born " + std::to_string(*team->GetActorAt(0)->GetHandle()) + " 1",
                                                  "45 born " + std::to_string(*team->GetHandle()) + " 2",
                                                  "45 move " + std::to_string(*team->GetActorAt(0)->GetHandle()) +
                                                      " 40000300"));
}

TEST_F(BattleLogicInterfaceTest, BattleParametersReadTheirFourRows) {
  battle_parameter::Init();
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_MERCENARY_TOTAL_NUM, 200);
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_MERCENARY_TEAM_NUM, 50);
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_FORMATION_THRESHOLD_SQR, 400);
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_FORMATION_SAMPLE_THRESHOLD, 100);
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_GRID_WIDTH, 24);
  // The new table has row 191 only. After the second Init() the mercenary team number is empty
  // instead of keeping its old 50, so a missing row clears a value.
  ASSERT_TRUE(wov_battle_parameter->LoadMessageBaseData("battle_parameter.wov", "wov 1\nId:INT\tValue:INT\n191\t8\nend\n"));
  battle_parameter::Init();
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_MERCENARY_TOTAL_NUM, 8);
  EXPECT_FALSE(ZBattleParameter().VANO_PARM_ID_MERCENARY_TEAM_NUM.has_value());
  // This value survives a table without a row for it, so it does not depend on the rows.
  EXPECT_EQ(ZBattleParameter().VANO_PARM_ID_SOLDIER_TEAM_ADD_ENERGY[5], 120);
}

}  // namespace
