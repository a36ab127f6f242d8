/*
 * Drives each kind of field skill through its two stages, a check that answers a state and may
 * show tips, and a release that casts, takes energy and counts the use. The tests place teams or
 * towers on a loaded field, release at a point, then compare health, energy, use counts and battle
 * results. Both stages work on the field's single skill manager, so energy spent by one release is
 * gone for the next. Settings and units must be in place before the field is loaded, while bare
 * teams are added after it.
 */
#include "game/script/battle/battle_skill_release.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_event.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using S = EBattleSkillRealseState;
using namespace ::testing;

class BattleSkillReleaseTest : public ::testing::Test {
 protected:
  // Load() is left to each test, so that a test can still change energy or add units first. The
  // slots matter because a skill in no slot can fail the energy test. Adding a soldier and
  // retreating have no slot here and are released all the same.
  void SetUp() override {
    fi.init().energy_init = 100;
    fi.init().field_skill_init = {{21001, 1}, {21101, 2}, {21201, 3}, {21405, 4}, {21610, 5}, {22001, 6}, {21301, 7}, {21701, 8}};
  }
  CBattleSkillDataMgr& mgr() { return *fi.field().mgr_fieldskill; }
  CLogicTeam* Team(int64_t actor_id, int64_t count, double x, double y, int camp) {
    return test_support::BareTeam(actor_id, count, x, y, camp);
  }
  // Asks only and casts nothing, so several checks can be made on the same field.
  S Check(int64_t skill, double x, double y, int camp = 1) {
    return mgr().CheckReleaseSkill(skill, x, y, 0, camp, EBattleSkillRealserType::Player);
  }
  // With no camp given, the release acts for the player's side: it strikes camp -1 and spares camp
  // 1.
  void Release(int64_t skill, double x, double y, std::optional<int> camp = {},
               EBattleSkillRealserType who = EBattleSkillRealserType::Player) {
    mgr().ReleaseSkill(skill, x, y, 0, camp, who);
  }
  test_support::FieldInstance fi;
};

TEST_F(BattleSkillReleaseTest, TheScriptTypeChoosesTheKindAndAnyOtherValueIsNormal) {
  fi.Load();
  struct Case {
    int64_t skill;
    EBattleSkillScriptType kind;
  };
  // Most kinds are covered by one skill each. Skill 99999 stands for a number without a kind of
  // its own and must fall back to normal.
  const Case cases[] = {{11610, EBattleSkillScriptType::AddSoldier}, {21001, EBattleSkillScriptType::Normal},
                        {21101, EBattleSkillScriptType::Signal},     {21201, EBattleSkillScriptType::Scarecrow},
                        {21301, EBattleSkillScriptType::DashVehicle}, {21405, EBattleSkillScriptType::Defectation},
                        {21501, EBattleSkillScriptType::Refraction}, {21610, EBattleSkillScriptType::Plague},
                        {21701, EBattleSkillScriptType::MachineGun}, {21901, EBattleSkillScriptType::Retreat},
                        {22001, EBattleSkillScriptType::Normal},     {99999, EBattleSkillScriptType::Normal}};
  for (const Case& c : cases) EXPECT_EQ(CBattleSkillReleaseMgr::Get().GetSkillClass(c.skill), c.kind) << c.skill;
  // Script_Type 12 is released as a normal skill: it hits around the point and is paid.
  CLogicTeam* foe = Team(1001, 2, 480, 480, -1);
  Release(22001, 480, 480);
  EXPECT_EQ(foe->GetActorAt(0)->GetHP(), 300 - 40);
  EXPECT_EQ(mgr().GetTotalEnergy(), 90);
}

TEST_F(BattleSkillReleaseTest, OnlyThePlayersCampCanLackEnergyAndEveryReleaseIsPaidButOnlyThePlayersCounted) {
  // Replaces the 100 set for all tests with less than the 20 that skill 21001 costs.
  fi.init().energy_init = 10;
  fi.Load();
  EXPECT_EQ(Check(21001, 480, 480, 1), S::LackEnergy);
  EXPECT_EQ(Check(21001, 480, 480, -1), S::Ok);
  EXPECT_TRUE(fi.shown_.empty()) << "lack of energy is silent";
  mgr().AddEnergy(90);
  // Energy is now 10 + 90 = 100. The hostile camp's release brings it to 80 and the player's to
  // 60, but only the second enters the use map and the used total of 20.
  Release(21001, 480, 480, -1, EBattleSkillRealserType::BattleFaild);
  EXPECT_EQ(mgr().GetTotalEnergy(), 80) << "the scene's release is paid from the field's energy";
  EXPECT_TRUE(mgr().GetSkillReleaseMap().empty());
  Release(21001, 480, 480);
  EXPECT_EQ(mgr().GetTotalEnergy(), 60);
  EXPECT_EQ(mgr().GetSkillReleaseMap().at(21001), 1);
  EXPECT_EQ(mgr().GetTotalUseEnergy(), 20);
}

TEST_F(BattleSkillReleaseTest, ADefectationOffATowerTipsThePositionAndThenTheTowerErrors) {
  fi.Load();
  // The target is a soldier, not a tower, so the point is occupied by the wrong thing and the
  // check gives both errors, the general one first.
  Team(1001, 1, 480, 480, -1);
  // Whatever loading showed is dropped, so the list below holds this check's output alone.
  fi.shown_.clear();
  EXPECT_EQ(Check(21405, 480, 480), S::OnlyTower);
  EXPECT_THAT(fi.shown_, ElementsAre("sfx /sound/button_4.wav", "tip battle_skill_release_pos_error",
                                     "tip battle_skill_release_tower_error"));
  fi.shown_.clear();
  EXPECT_EQ(Check(21101, 480, 480), S::SkillInvalid) << "no mercenary";
  EXPECT_THAT(fi.shown_, ElementsAre("tip battle_no_mercenary"));
}

TEST_F(BattleSkillReleaseTest, APlacedActorMayStandOnlyOverHostileMinesWhichTheScarecrowSetsOff) {
  fi.Load();
  CLogicTeam* mine = Team(561001, 1, 480, 480, -1);
  CLogicTeam* own_mine = Team(561001, 1, 960, 480, 1);
  Team(1001, 1, 1440, 480, -1);
  struct Case {
    int64_t skill;
    double x;
    S state;
  };
  // At 480 lies a hostile mine, at 960 an own mine, at 1440 a hostile soldier, and 1920 is empty.
  // Only the hostile mine and the empty ground can be built on, and scarecrow, vehicle and machine
  // gun share the rule.
  const Case cases[] = {{21201, 480, S::Ok},           {21301, 480, S::Ok},
                        {21201, 960, S::CannotPlaced}, {21201, 1440, S::CannotPlaced},
                        {21201, 1920, S::Ok},          {21301, 1440, S::CannotPlaced},
                        {21701, 480, S::Ok},           {21701, 960, S::CannotPlaced}};
  for (const Case& c : cases) EXPECT_EQ(Check(c.skill, c.x, 480), c.state) << c.skill << " at " << c.x;
  // The handle is kept because the actor may no longer exist after the release; below, both a
  // missing and a dead actor count as gone.
  const LogicHandle mine_actor = *mine->GetActorAt(0)->GetHandle();
  Release(21201, 480, 480);
  EXPECT_TRUE(fi.logic().FindActor(mine_actor) == nullptr || fi.logic().FindActor(mine_actor)->dead)
      << "the hostile mine went off";
  EXPECT_FALSE(own_mine->GetActorAt(0)->IsDead());
  bool scarecrow = false;
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* f = dynamic_cast<CLogicFacility*>(c)) scarecrow |= f->actor_id() == 11001 && f->GetActor()->GetCampId() == 1;
  EXPECT_TRUE(scarecrow);
}

TEST_F(BattleSkillReleaseTest, PlagueCastsTheVariantEndingInOneOnFriendsAndZeroOnFoes) {
  fi.Load();
  CLogicTeam* friend_team = Team(1001, 1, 480, 480, 1);
  CLogicTeam* foe = Team(1001, 1, 960, 480, -1);
  // One skill number has two effects, chosen by who stands at the point. A friend gains 20 defence
  // and keeps its health; a foe loses 60 health.
  Release(21610, 480, 480);
  EXPECT_EQ(friend_team->GetActorAt(0)->GetAttrInt(engine::battle::kAttrDefBase), 5 + 20) << "21611, the buff";
  EXPECT_EQ(friend_team->GetActorAt(0)->GetHP(), 300);
  Release(21610, 960, 480);
  EXPECT_EQ(foe->GetActorAt(0)->GetHP(), 300 - 60) << "21610, the blow";
  // Nobody stands at 2400, so there is no camp to choose a variant by and the check refuses.
  EXPECT_EQ(Check(21610, 2400, 480), S::TargetInvalid);
}

TEST_F(BattleSkillReleaseTest, AReleaseWhoseTargetIsGoneCastsNothingAndCostsNothing) {
  fi.Load();
  CLogicTeam* foe = Team(1001, 1, 960, 480, -1);
  EXPECT_EQ(Check(21610, 960, 480), S::Ok);
  // The target vanishes between check and release. The release must look for it again instead of
  // relying on the earlier answer, and pay only if it casts.
  foe->Delete();
  Release(21610, 960, 480);
  EXPECT_EQ(mgr().GetTotalEnergy(), 100);
  EXPECT_TRUE(mgr().GetSkillReleaseMap().empty());
}

TEST_F(BattleSkillReleaseTest, RetreatWithoutALivingTeamEndsTheBattleAsARetreat) {
  // Set before Load() so that the battle's end is recorded in results().
  fi.PvpEnd();
  fi.Load();
  // The point 0, 0 is arbitrary: a retreat is not aimed.
  Release(21901, 0, 0);
  EXPECT_TRUE(fi.field().IsBattleRetread());
  EXPECT_THAT(fi.results(), ElementsAre(false));
  EXPECT_TRUE(mgr().GetSkillReleaseMap().empty()) << "retreat counts no use";
}

TEST_F(BattleSkillReleaseTest, RetreatWithTeamsCastsOnAllTheirActorsWhoseSkillEndsTheBattle) {
  fi.PvpEnd();
  fi.AddUnit(test_support::Soldier("10001", 1, 1001, 3), {{480, 480}});
  fi.AddUnit(test_support::Soldier("20002", -1, 1001, 3), {{2400, 480}});
  fi.Load();
  CLogicTeam* team = fi.field().GetPlayerTeamByIndex(1);
  ASSERT_NE(team, nullptr);
  // Taken before the retreat to show that it leaves the other side's count unchanged.
  const int64_t foes = fi.field().GetUnitAliveCountByIndex("20002", 1);
  ASSERT_GT(foes, 0);
  // The team stands at 480, 480, far from the point given, and is still hit, because the retreat
  // reaches the actors through their teams.
  Release(21901, 0, 0);
  EXPECT_EQ(fi.field().GetPlayerUnitAliveCountByIndex(1), 0) << "the retreat's skill took the player's actors";
  EXPECT_EQ(fi.field().GetUnitAliveCountByIndex("20002", 1), foes);
  EXPECT_TRUE(fi.field().IsBattleRetread());
  // Exactly one result, a loss: several actors hit by the skill must not end the battle several
  // times.
  EXPECT_THAT(fi.results(), ElementsAre(false));
}

TEST_F(BattleSkillReleaseTest, ADefectedTowerStandsWhereTheOldOneStoodInTheCastersCampAtTheSkillsLevel) {
  fi.Load();
  SFacilityParam p;
  p.actor_id = 550001;
  p.position = {720, 480};
  p.camp_id = -1;
  CLogicFacility* tower = g_fnCreatePveIndexedFacility(p);
  ASSERT_NE(tower, nullptr);
  CLogicActor* old = tower->GetActor();
  // The position is read back from the tower, since a placed facility need not stand exactly where
  // it was asked to.
  const auto [ox, oy, oz] = old->GetPosition();
  EXPECT_EQ(Check(21405, ox, oy), S::Ok);
  Release(21405, ox, oy);
  // The release does not swap the tower at once. It files an entry under the old actor's handle
  // with the new camp and level, and the pointer shows that same table throughout the test.
  const auto* waiting = CDefectationSkillData::Waiting();
  ASSERT_NE(waiting, nullptr);
  ASSERT_EQ(waiting->count(*old->GetHandle()), 1u);
  EXPECT_EQ(waiting->at(*old->GetHandle()).level, 5);
  EXPECT_EQ(waiting->at(*old->GetHandle()).camp_id, 1);
  CDefectationSkillData::Defect(*old);
  // Steps alone must not create the new tower while the old one still occupies the place.
  fi.Steps(3);
  EXPECT_TRUE(waiting->count(*old->GetHandle())) << "waits while the old tower stands";
  // Deleting the old tower frees its place; the following steps create the new one and remove the
  // entry.
  tower->Delete();
  fi.Steps(2);
  EXPECT_TRUE(waiting->empty());
  CLogicFacility* converted = nullptr;
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* f = dynamic_cast<CLogicFacility*>(c); f && f->actor_id() == 401005) converted = f;
  ASSERT_NE(converted, nullptr) << "550 becomes 401 at level 5";
  EXPECT_EQ(converted->GetActor()->GetCampId(), 1);
  const auto [nx, ny, nz] = converted->GetActor()->GetPosition();
  // Cells are compared instead of exact coordinates, because the same cell is what counts as the
  // same place.
  EXPECT_EQ(g_fnWorldToGridPosition(nx, ny), g_fnWorldToGridPosition(ox, oy));
}

TEST_F(BattleSkillReleaseTest, AddingASoldierIsPaidAtTheSoldiersCostAndCountedAsASupplyNotAsAUse) {
  // The four soldiers stand 24 apart, one to a cell.
  fi.AddUnit(test_support::Soldier("10001", 1, 1001, 4), {{480, 480}, {504, 480}, {528, 480}, {552, 480}});
  fi.Load();
  CLogicTeam* main = fi.field().GetPlayerTeamByIndex(1);
  ASSERT_NE(main, nullptr);
  const int64_t before = fi.field().GetPlayerUnitAliveCountByIndex(1);
  fi.logic().Kill(*main->GetActorAt(0)->GetHandle());
  fi.Steps(1);
  EXPECT_EQ(fi.field().GetPlayerUnitAliveCountByIndex(1), before - 1);
  // The point is not examined for this skill, so 0, 0 passes as long as there is energy.
  EXPECT_EQ(Check(11610, 0, 0), S::Ok) << "energy only";
  Release(11610, 0, 0);
  EXPECT_EQ(fi.field().GetPlayerUnitAliveCountByIndex(1), before) << "one soldier back in the main army";
  EXPECT_EQ(mgr().GetTotalEnergy(), 100 - 20) << "the supply cost of actor type 1";
  EXPECT_EQ(mgr().GetAddSoldierTimes(), 1);
  // A supply has its own counter, and the use map stays empty although energy was spent.
  EXPECT_TRUE(mgr().GetSkillReleaseMap().empty());
}

TEST_F(BattleSkillReleaseTest, TheConversionTableMapsEachSourceRange) {
  // Types 401 to 409, 411 and 513 stay as they are. From 550 to 558 the type drops by 149, so 550
  // gives 401 and 558 gives 409. Type 571 gives 411, and 572 to 576 drop by 61, to 511 and 515 at
  // the ends. Types just outside a range, such as 410 and 559, have no conversion and answer
  // empty.
  const std::pair<int64_t, std::optional<int64_t>> cases[] = {
      {401, 401}, {409, 409}, {550, 401}, {558, 409}, {411, 411}, {513, 513},
      {571, 411}, {572, 511}, {576, 515}, {410, std::nullopt}, {559, std::nullopt}, {1, std::nullopt}};
  for (const auto& [from, to] : cases) EXPECT_EQ(CDefectationSkillData::ConvertedType(from), to) << from;
}

}  // namespace
