/*
 * Runs script skills by callback name and checks their effects on the field. Most tests skip the
 * fighting: Run builds a skill context and definition by hand and passes them to
 * g_fnRunScriptSkill, so a cast happens exactly when the test asks for it. State that outlives a
 * cast, such as a host's debt, a team's counter or the holders of a shared summon, is tested by
 * casting repeatedly. The last test instead lets a unit strike in a running battle and so covers
 * the way from a skill list to a callback.
 */
#include "game/script/battle/script_skill.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/battle_skill_release.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill_table.h"
#include "game/script/game_event.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using namespace ::testing;

class ScriptSkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fi.init().energy_init = 100;
    fi.Load();
  }
  CLogicTeam* Team(int64_t actor_id, int64_t count, double x, double y, int camp) {
    return test_support::BareTeam(actor_id, count, x, y, camp);
  }
  // Runs the named callback as a skill of the attacker (none for a field skill) at the point.
  void Run(const std::string& callback, std::vector<double> args, const CLogicActor* attacker, double x = 480,
           double y = 480, int camp = 1, std::vector<LogicHandle> victims = {}) {
    // Without an attacker the caster handle is 0 and the camp comes from the parameter. With one,
    // the attacker's own camp wins and the camp argument is ignored.
    engine::battle::SkillContext context{1, attacker ? *attacker->GetHandle() : 0, x, y, 0,
                                         attacker ? attacker->GetCampId() : camp, std::move(victims)};
    engine::battle::SkillDef def;
    def.id = 1;
    def.kind = engine::battle::SkillKind::Script;
    def.callback = callback;
    def.args = std::move(args);
    g_fnRunScriptSkill(context, def);
  }
  std::vector<CLogicTeam*> TeamsOf(int64_t actor_id) {
    std::vector<CLogicTeam*> out;
    for (CLogicObject* c : g_fnGetBattleFieldContainers())
      if (auto* t = dynamic_cast<CLogicTeam*>(c); t && t->GetActorId() == actor_id) out.push_back(t);
    return out;
  }
  // Returns the live record, not a copy. at() throws for an actor that has no record, so a
  // callback must have made it a host first.
  SHostCapacity& Host(const CLogicActor& a) { return fi.field().GetScriptSkillData().table_host_capacity.at(*a.GetHandle()); }
  test_support::FieldInstance fi;
};

TEST_F(ScriptSkillTest, AMilitaryCampWithoutCapacitySpawnsABatchOnEveryCastWhileTheBattleRuns) {
  CLogicActor* host = Team(3001, 1, 960, 480, 1)->GetActorAt(0);
  for (int cast = 1; cast <= 3; ++cast) {
    // With no third argument there is no cap, so each cast pays out its batch of 2 at once: three
    // casts give 6 alive and nothing owed.
    Run("g_fsSkillMilitaryCampCreateActorTeam", {1001, 2}, host);
    EXPECT_EQ(TeamsOf(1001).size(), static_cast<std::size_t>(cast));
  }
  EXPECT_EQ(Host(*host).current_count, 6);
  EXPECT_EQ(Host(*host).gene_count, 0);
  EXPECT_EQ(TeamsOf(1001)[0]->GetActorCount(), 2);
  EXPECT_EQ(TeamsOf(1001)[0]->GetCampId(), 1);
}

TEST_F(ScriptSkillTest, AMilitaryCampOwesBatchesUntilTheBattleRunsAndTheCapFreesAPlaceForAWholeBatch) {
  CLogicActor* host = Team(3001, 1, 960, 480, 1)->GetActorAt(0);
  fi.field().in_battle = false;
  // The arguments are the actor, the batch size and the number of batches allowed alive, here 2 *
  // 3 = 6 actors. Each cast adds 3 to the debt and, once the battle runs, pays back at most one
  // batch. The debt therefore reads 3 after the first cast and 3 again after the third, when 6 are
  // alive.
  Run("g_fsSkillMilitaryCampCreateActorTeam", {1001, 3, 2}, host);
  EXPECT_TRUE(TeamsOf(1001).empty()) << "before the battle only the debt grows";
  EXPECT_EQ(Host(*host).gene_count, 3);
  fi.field().in_battle = true;
  Run("g_fsSkillMilitaryCampCreateActorTeam", {1001, 3, 2}, host);
  EXPECT_EQ(Host(*host).current_count, 3) << "one batch per try";
  Run("g_fsSkillMilitaryCampCreateActorTeam", {1001, 3, 2}, host);
  EXPECT_EQ(Host(*host).current_count, 6);
  EXPECT_EQ(Host(*host).gene_count, 3) << "the cap (2 batches of 3) is reached";
  // The handles are gathered before the first kill, because the third death brings in a new team
  // that must not be among the victims.
  std::vector<LogicHandle> spawned;
  for (CLogicTeam* t : TeamsOf(1001))
    for (CLogicActor* a : t->GetActorArray()) spawned.push_back(*a->GetHandle());
  ASSERT_EQ(spawned.size(), 6u);
  // A batch of 3 is paid out only if it fits whole under the cap of 6. After two deaths 4 + 3 = 7
  // is too many; after the third 3 + 3 = 6 fits, so the count jumps back to 6 and the debt is
  // cleared. No cast is needed for this, as the death itself sets it off.
  const std::pair<int, int64_t> deaths[] = {{1, 5}, {2, 4}, {3, 6}};  // death number -> alive after it
  for (const auto& [n, alive] : deaths) {
    fi.logic().Kill(spawned[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(Host(*host).current_count, alive) << "after death " << n;
  }
  EXPECT_EQ(Host(*host).gene_count, 0);
}

TEST_F(ScriptSkillTest, TheReinforcementCounterAppendsOnEveryThirdCastOfATeamWhicheverActorCasts) {
  CLogicTeam* team = Team(1001, 4, 960, 480, 1);
  std::vector<int> counts;
  for (int cast = 0; cast < 9; ++cast) {
    // Two actors take turns, but the count belongs to the team, so casts 3, 6 and 9 each add an
    // actor. Counted per actor, the first addition would come only on cast 5.
    Run("g_fnColossusAddActorCounterIncrease", {3}, team->GetActorAt(cast % 2));
    counts.push_back(team->GetActorCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{4, 4, 5, 5, 5, 6, 6, 6, 7}));
  Run("g_fnColossusAddActorCounterIncrease", {3}, nullptr);
  EXPECT_THAT(fi.Lines(), Contains("g_fnColossusAddActorCounterIncrease: no casting actor; nothing counted"));
}

TEST_F(ScriptSkillTest, SummonsTakeTheirCampLevelAndFacingFromTheCaster) {
  CLogicActor* caster = Team(1001, 1, 960, 480, 1)->GetActorAt(0);
  // The caster has camp 1, so its crystal gets -1. The summons below have no caster: they take the
  // camp passed to Run, and their facing is Bottom for camp -1.
  Run("g_fnScriptSkill_CreateRefractingCrystal", {1}, caster);
  ASSERT_EQ(TeamsOf(13001).size(), 1u);
  CLogicActor* crystal = TeamsOf(13001)[0]->GetActorAt(0);
  EXPECT_EQ(crystal->GetCampId(), -1) << "the caster's camp negated";
  EXPECT_FALSE(crystal->GetCanMove());
  // An actor id without a row must leave a console line and no team, which is why this goes before
  // the same call with a valid id.
  Run("g_fsSkillCreateActorTeam", {2005, 2}, nullptr, 480, 480, -1);
  ASSERT_EQ(TeamsOf(2005).size(), 0u) << "no actor row 2005: nothing made";
  EXPECT_THAT(fi.Lines(), Contains("g_fsSkillCreateActorTeam: actor 2005 has no actor row"));
  Run("g_fsSkillCreateActorTeam", {2001, 2}, nullptr, 480, 480, -1);
  ASSERT_EQ(TeamsOf(2001).size(), 1u);
  EXPECT_EQ(TeamsOf(2001)[0]->GetActorAt(0)->GetFaceOrientation(), static_cast<int>(engine::battle::Orientation::Bottom));
  EXPECT_EQ(TeamsOf(2001)[0]->GetActorCount(), 2);
  EXPECT_EQ(TeamsOf(2001)[0]->GetCampId(), -1);
}

TEST_F(ScriptSkillTest, HitPointsRestoreByAPercentOfTheCeilingAndEnergyChangesOnlyWhenItMoves) {
  CLogicActor* a = Team(1001, 1, 960, 480, 1)->GetActorAt(0);
  a->SetAttrInt(engine::battle::kAttrMaxHp, 1000);
  a->SetHP(500);
  Run("g_fsRestoreHealthPointByPercentOfHealthPointCeiling", {10}, a);
  EXPECT_EQ(a->GetHP(), 600);
  a->SetAttrInt(engine::battle::kAttrMaxHp, 999);
  a->SetHP(500);
  Run("g_fsRestoreHealthPointByPercentOfHealthPointCeiling", {10}, a);
  EXPECT_EQ(a->GetHP(), 599) << "10 % of 999 is 99.9: rounded down";
  // Only differences in the event count are compared, as loading the field may already have raised
  // some. A change of 0 raises no event; -500 stops at 0 energy and raises exactly one.
  const int before = fi.EventCount(EVTID::BATTLE_ENERGY_CHANGE);
  Run("g_fnScriptSkill_ChangeEnergy", {0}, nullptr);
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_ENERGY_CHANGE), before);
  Run("g_fnScriptSkill_ChangeEnergy", {-500}, nullptr);
  EXPECT_EQ(fi.field().mgr_fieldskill->GetTotalEnergy(), 0);
  EXPECT_EQ(fi.EventCount(EVTID::BATTLE_ENERGY_CHANGE), before + 1);
}

// Camps 1 and 2 have the same sign and share one summon, while camp -1 gets its own. The shared
// one has two holders: it survives the first release and dies with the second.
TEST_F(ScriptSkillTest, HoldersOfOneCampSignShareOneWholeSceneSummonWhichTheLastReleaseKills) {
  CLogicActor* a = Team(1001, 1, 960, 480, 1)->GetActorAt(0);
  CLogicActor* b = Team(1001, 1, 960, 720, 2)->GetActorAt(0);
  CLogicActor* foe = Team(1001, 1, 1440, 480, -1)->GetActorAt(0);
  // Set before the first AddRef, since the summon takes its attack from the holder that brings it
  // in. The second holder adds a reference and changes nothing.
  a->SetAttrInt(engine::battle::kAttrAtkBase, 77);
  Run("g_fnWholeSceneSkillSummonedAddRef", {2001}, a);
  Run("g_fnWholeSceneSkillSummonedAddRef", {2001}, b);
  Run("g_fnWholeSceneSkillSummonedAddRef", {2001}, foe);
  ASSERT_EQ(TeamsOf(2001).size(), 2u) << "one for sign 1, one for sign -1";
  // The first team in the list is taken to be the one for sign 1, because it was made before the
  // foe's.
  CLogicActor* shared = TeamsOf(2001)[0]->GetActorAt(0);
  EXPECT_EQ(shared->GetAttrInt(engine::battle::kAttrAtkBase), 77) << "the first holder's attack";
  Run("g_fnWholeSceneSkillSummonedReleaseRef", {2001}, a);
  EXPECT_GT(shared->GetHP(), 0);
  Run("g_fnWholeSceneSkillSummonedReleaseRef", {2001}, b);
  EXPECT_EQ(shared->GetHP(), 0);
  Run("g_fnWholeSceneSkillSummonedReleaseRef", {2001}, b);  // no record: ignored
}

TEST_F(ScriptSkillTest, EventCallbacksRaiseTheirEventsWithoutParameters) {
  const std::pair<const char*, int> cases[] = {{"g_fnScriptSkill_BossPrewarningStart", EVTID::BATTLE_BOSS_PREWARNING_OPEN},
                                               {"g_fnScriptSkill_BossPrewarningEnd", EVTID::BATTLE_BOSS_PREWARNING_CLOSE},
                                               {"g_fnElecTowerAttack", EVTID::ELEC_TOWER_ATTACK}};
  for (const auto& [callback, event] : cases) {
    const int before = fi.EventCount(event);
    Run(callback, {}, nullptr);
    EXPECT_EQ(fi.EventCount(event), before + 1) << callback;
  }
}

TEST_F(ScriptSkillTest, TheDefectionScriptsRecordTheVictimsAndConvertTheCasterWhenItFalls) {
  CLogicActor* caster = Team(1001, 1, 240, 480, 1)->GetActorAt(0);
  SFacilityParam p;
  p.actor_id = 401001;
  p.position = {720, 480};
  p.camp_id = -1;
  CLogicFacility* tower = g_fnCreatePveIndexedFacility(p);
  CLogicActor* victim = tower->GetActor();
  // The handle is kept because the victim is killed below; from then on it is looked up by handle
  // and its pointer is no longer used.
  const LogicHandle handle = *victim->GetHandle();
  // Preparing only files the victim under its handle in the waiting list. The second callback runs
  // with the victim as caster and sets its death skill, so nothing changes sides until the victim
  // dies.
  Run("g_fnScriptSkill_Prepare_Defectation", {3}, caster, 720, 480, 1, {handle});
  ASSERT_EQ(CDefectationSkillData::Waiting()->count(handle), 1u);
  Run("g_fnScriptSkill_Defectation", {}, victim);
  EXPECT_EQ(victim->GetActor()->dead_skill, 67000);
  fi.logic().Kill(handle);
  // The conversion does not happen inside Kill; the steps give the death skill time to run and use
  // up the waiting entry.
  fi.Steps(2);
  EXPECT_TRUE(CDefectationSkillData::Waiting()->empty());
  bool converted = false;
  // Looks for a different facility, 401003 in the preparing caster's camp 1, since the tower is
  // replaced by a new object and not just moved to another camp.
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* f = dynamic_cast<CLogicFacility*>(c)) converted |= f->actor_id() == 401003 && f->GetActor()->GetCampId() == 1;
  EXPECT_TRUE(converted);
}

TEST_F(ScriptSkillTest, ACallbackNameThatNoCallbackHasGivesAConsoleLineAndNothingElse) {
  // Taken before the call, so that the comparison at the end shows that an unknown name neither
  // made nor removed an object.
  const std::size_t objects = fi.field().GetLogicObjectTable().size();
  Run("g_fnNoSuchSkill", {1}, nullptr);
  EXPECT_THAT(fi.Lines(), Contains("battle skill 1: \"g_fnNoSuchSkill\" is no script skill; nothing done"));
  EXPECT_EQ(fi.field().GetLogicObjectTable().size(), objects);
}

}  // namespace

namespace {

// A unit whose skill list holds the sample military-camp skill summons with its attack.
TEST(ScriptSkillInBattle, AUnitWhoseFirstSkillIsAScriptSkillSummonsWhenItStrikes) {
  test_support::FieldInstance fi;
  game::CProtoBattleSoldier camp = test_support::Soldier("10001", 1, 1001, 3, 480, 480);
  game::CProtoMessageN32 skill;
  skill.Value = 30010;
  camp.BattleAttr.MessageN32.push_back(skill);
  fi.AddUnit(camp, {{480, 480}});
  // A foe 40 units away gives the first unit something to strike; the summon depends on a real
  // strike and not on a direct call.
  fi.AddUnit(test_support::Soldier("20002", -1, 1001, 3, 520, 480), {{520, 480}});
  fi.PvpEnd();
  fi.Load();
  fi.Steps(90);
  const auto& hosts = fi.field().GetScriptSkillData().table_host_capacity;
  ASSERT_EQ(hosts.size(), 1u) << "the striking actor became a host";
  const game::SHostCapacity& host = hosts.begin()->second;
  // The cap equals one batch, so further strikes within the 90 steps cannot bring more than 2
  // actors, and the check does not depend on how often the unit struck.
  EXPECT_EQ(host.capacity, 2) << "one batch of two";
  EXPECT_EQ(host.current_count, 2);
  int robots = 0;
  // A team may have no actor at place 0, so that is tested before its player is read. The two
  // units belong to players 10001 and 20002, which leaves the summoned team as the robot player's
  // only one.
  for (game::CLogicObject* c : game::g_fnGetBattleFieldContainers())
    if (auto* t = dynamic_cast<game::CLogicTeam*>(c); t && t->GetActorAt(0) &&
                                                     t->GetActorAt(0)->GetPlayerId() == game::g_fnGetBattleRobotPlayerId())
      ++robots;
  EXPECT_EQ(robots, 1) << "the summoned team, owned by the robot player";
}

}  // namespace
