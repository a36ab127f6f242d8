/*
 * Creates summoned units through their script skills and checks how their AI states behave on a
 * loaded battle field. A test places its targets first, runs the skill with a hand-built context,
 * looks the new unit up among the field's containers by actor id and then steps frames. Results
 * are read from hit points, mark targets, grid flags and the battle log. Units may vanish during a
 * test, so handles are copied beforehand wherever a unit is checked after its death.
 */
#include "game/script/battle/ai_state/ai_state_summoned.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/battle/logic_grid.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill_table.h"
#include "support/field_instance.h"

namespace {

using namespace game;

class AiStateSummonedTest : public ::testing::Test {
 protected:
  // The battle is loaded before the test body runs, so the helpers below add their objects to a
  // field that already exists.
  void SetUp() override { fi.Load(); }
  CLogicTeam* Team(int64_t actor_id, int64_t count, double x, double y, int camp) {
    return test_support::BareTeam(actor_id, count, x, y, camp);
  }
  // Returns the tower's actor, not the facility, because hit points belong to the actor.
  CLogicActor* Tower(int64_t actor_id, double x, double y, int camp) {
    SFacilityParam p;
    p.actor_id = actor_id;
    p.position = {x, y};
    p.camp_id = camp;
    return g_fnCreatePveIndexedFacility(p)->GetActor();
  }
  // Without an attacker the context carries handle 0 and the camp argument. With one, the
  // attacker's own camp is used and the argument is ignored.
  void Run(const std::string& callback, std::vector<double> args, const CLogicActor* attacker, double x, double y,
           int camp = 1) {
    engine::battle::SkillContext context{1, attacker ? *attacker->GetHandle() : 0, x, y, 0,
                                         attacker ? attacker->GetCampId() : camp, {}};
    engine::battle::SkillDef def;
    def.kind = engine::battle::SkillKind::Script;
    def.callback = callback;
    def.args = std::move(args);
    g_fnRunScriptSkill(context, def);
  }
  // Returns the first match in container order, or null once the unit is gone. When two units
  // share an actor id, the second has to be found by excluding the first, as the tests with two
  // vehicles or two scarecrows do.
  CLogicActor* Summoned(int64_t actor_id) {
    for (CLogicObject* c : g_fnGetBattleFieldContainers()) {
      if (auto* t = dynamic_cast<CLogicTeam*>(c); t && t->GetActorId() == actor_id) return t->GetActorAt(0);
      if (auto* f = dynamic_cast<CLogicFacility*>(c); f && f->actor_id() == actor_id) return f->GetActor();
    }
    return nullptr;
  }
  bool Impassable(std::pair<int, int> cell) {
    return (fi.logic().Grid().Flags(cell.first, cell.second) & engine::battle::kGridImpassable) != 0;
  }
  // A mark of 0 means that the actor has no target.
  engine::battle::Handle MarkOf(const CLogicActor& a) { return a.GetActor()->mark_target; }
  test_support::FieldInstance fi;
};

TEST_F(AiStateSummonedTest, ADashVehicleCarriesItsImpassableFootprintSetsOffMinesOnceAndHitsAFacilityOnce) {
  // The mine is kept as a handle, since its actor may be removed when it goes off; the check below
  // accepts a missing actor as well as a dead one.
  const LogicHandle mine = *Team(561001, 1, 480, 1104, -1)->GetActorAt(0)->GetHandle();
  CLogicActor* tower = Tower(401001, 480, 720, -1);
  // The vehicle starts at y = 1200 and drives towards smaller y, so it meets the mine at 1104
  // before the tower at 720.
  Run("g_fnScriptSkill_CreateDashVehicle", {1}, nullptr, 480, 1200);
  CLogicActor* vehicle = Summoned(12001);
  ASSERT_NE(vehicle, nullptr);
  const auto start = vehicle->GetGridPosition();
  EXPECT_TRUE(Impassable(start));
  fi.Steps(90);
  const auto now = vehicle->GetGridPosition();
  EXPECT_LT(now.second, start.second) << "it drove on over the mine";
  EXPECT_TRUE(Impassable(now));
  // The start cell must be free again: the footprint moves with the vehicle and leaves no blocked
  // trail behind.
  EXPECT_FALSE(Impassable(start));
  EXPECT_TRUE(fi.logic().FindActor(mine) == nullptr || fi.logic().FindActor(mine)->dead)
      << "the hostile mine under it went off";
  fi.Steps(240);
  ASSERT_EQ(vehicle->GetInactiveSkillId(0), 40006);
  // The tower has 3000 hit points, so a second hit during these frames would show as twice the
  // damage missing.
  EXPECT_EQ(tower->GetHP(), 3000 - fi.logic().Skill(40006)->damage)
      << "the facility in front is hit once, by the vehicle's inactive skill 0";
  // The cell is read before the delete, because the vehicle must not be used afterwards.
  const auto stopped = vehicle->GetGridPosition();
  vehicle->GetContainer()->Delete();
  EXPECT_FALSE(Impassable(stopped)) << "the footprint goes with its machine";
}

// The casts of one actor in the battle log ("<frame> cast <handle> <skill>"), as skill ids.
std::vector<int64_t> CastsOf(const engine::battle::LogicScene& logic, const CLogicActor& actor) {
  std::vector<int64_t> skills;
  // The spaces on both sides make the handle match as a whole: 12 is not found in "cast 112" or
  // "cast 123". In "45 cast 12 40006" the text after the mark is the skill id.
  const std::string mark = " cast " + std::to_string(*actor.GetHandle()) + " ";
  for (const std::string& line : logic.BattleLog())
    if (auto at = line.find(mark); at != std::string::npos)
      skills.push_back(std::stoll(line.substr(at + mark.size())));
  return skills;
}

TEST_F(AiStateSummonedTest, ADashVehicleCastsItsInactiveSkillZeroOnAFacilityInFrontOnceAndNothingWithoutOne) {
  CLogicActor* tower = Tower(401001, 480, 720, -1);
  Run("g_fnScriptSkill_CreateDashVehicle", {1}, nullptr, 480, 1200);
  CLogicActor* striker = Summoned(12001);
  ASSERT_NE(striker, nullptr);
  // A second vehicle two columns aside has nothing in front of it down to the map's edge.
  Run("g_fnScriptSkill_CreateDashVehicle", {1}, nullptr, 600, 1200);
  // Both vehicles have actor id 12001, so the second is the one that is not the striker.
  CLogicActor* idle = nullptr;
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* t = dynamic_cast<CLogicTeam*>(c); t && t->GetActorId() == 12001 && t->GetActorAt(0) != striker)
      idle = t->GetActorAt(0);
  ASSERT_NE(idle, nullptr);
  // These 900 frames are 30 s, time enough for a repeated strike to show up in the log.
  fi.Steps(30 * 30);
  EXPECT_THAT(CastsOf(fi.logic(), *striker), ::testing::ElementsAre(40006));
  EXPECT_EQ(tower->GetHP(), 3000 - 300);
  EXPECT_THAT(CastsOf(fi.logic(), *idle), ::testing::IsEmpty());
  EXPECT_EQ(idle->GetGridPosition().second, 0) << "it drove to the edge";
  // The strike comes from an inactive slot and must not move that skill into the active ones: slot
  // 0 keeps its skill and slot 1 stays empty.
  for (CLogicActor* v : {striker, idle}) {
    EXPECT_EQ(v->GetActiveSkillId(0), 40002) << "its active skills are unchanged";
    EXPECT_EQ(v->GetActiveSkillId(1), std::nullopt);
  }
}

TEST_F(AiStateSummonedTest, ADashVehicleWithoutInactiveSkillsStrikesNothing) {
  // The sample table with the vehicle's inactive skill taken away.
  std::ifstream in(std::string(CLIENT_ASSETS_DIR) + "/wov/actor.wov");
  std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string with = "dash_vehicle_12001\t0\t0\t40006";
  const std::size_t cell = table.find(with);
  // If the sample row ever changes, the test stops here instead of passing an invalid position to
  // replace.
  ASSERT_NE(cell, std::string::npos);
  // The tab before the removed id stays, so the column is empty but still there and the columns
  // after it keep their places.
  table.replace(cell, with.size(), "dash_vehicle_12001\t0\t0\t");
  // The changed table has to be in place before the vehicle is created from it.
  ASSERT_TRUE(wov_actor->LoadMessageBaseData("actor.wov", table));
  CLogicActor* tower = Tower(401001, 480, 720, -1);
  Run("g_fnScriptSkill_CreateDashVehicle", {1}, nullptr, 480, 1200);
  CLogicActor* vehicle = Summoned(12001);
  ASSERT_NE(vehicle, nullptr);
  fi.Steps(20 * 30);
  EXPECT_EQ(vehicle->GetInactiveSkillId(0), std::nullopt);
  EXPECT_THAT(CastsOf(fi.logic(), *vehicle), ::testing::IsEmpty());
  EXPECT_EQ(tower->GetHP(), 3000);
}

// All three targets stand 120 from the gun, so the order in which it picks them comes from their
// kind and not from their distance.
TEST_F(AiStateSummonedTest, AMachineGunPrefersAPriorityTypeThenATeamsActorThenAFacilitysActor) {
  Tower(401001, 600, 480, -1);
  CLogicActor* soldier = Team(1001, 1, 480, 600, -1)->GetActorAt(0);
  CLogicActor* priority = Team(581001, 1, 360, 480, -1)->GetActorAt(0);
  Run("g_fnScriptSkill_CreateMachineGun", {1}, nullptr, 480, 480);
  CLogicActor* gun = Summoned(10001);
  ASSERT_NE(gun, nullptr);
  fi.Steps(30);
  EXPECT_EQ(MarkOf(*gun), 0) << "nothing while its cooldown is below its attack period";
  fi.Steps(40);
  EXPECT_EQ(MarkOf(*gun), *priority->GetHandle());
  // Removing the favourite forces a new choice between the soldier and the tower, and the frames
  // after it leave time for that.
  priority->GetContainer()->Delete();
  fi.Steps(70);
  EXPECT_EQ(MarkOf(*gun), *soldier->GetHandle()) << "a team's actor before the tower";
}

TEST_F(AiStateSummonedTest, ACrystalThatFindsNoActorOfTheCastersTypeIsStillDestroyed) {
  CLogicActor* caster = Team(2001, 1, 240, 480, 1)->GetActorAt(0);
  // This soldier is of the caster's camp and just 40 from the crystal, but of another type, so it
  // must not serve as a substitute. The caster itself stands 240 away.
  CLogicActor* other = Team(1001, 1, 520, 480, 1)->GetActorAt(0);
  Run("g_fnScriptSkill_CreateRefractingCrystal", {1}, caster, 480, 480);
  ASSERT_NE(Summoned(13001), nullptr);
  fi.Steps(5);
  // The crystal was there right after the skill and is gone five frames later, even though it had
  // nobody to cast with.
  EXPECT_EQ(Summoned(13001), nullptr);
  EXPECT_EQ(other->GetHP(), 300) << "cast nothing";
}

// The scarecrows stand 20 to either side of the foe, so distance cannot decide between them and
// the newer one wins by its age.
TEST_F(AiStateSummonedTest, AnActorFollowsTheNewerScarecrowThenTheOlderThenKeepsTheLast) {
  CLogicActor* foe = Team(1001, 1, 480, 480, -1)->GetActorAt(0);
  Run("g_fnScriptSkill_CreateScarecrow", {1}, nullptr, 500, 480);
  CLogicActor* older = Summoned(11001);
  // Copied now, because the handle is still compared after the scarecrow has been killed.
  const LogicHandle older_handle = *older->GetHandle();
  Run("g_fnScriptSkill_CreateScarecrow", {1}, nullptr, 460, 480);
  CLogicActor* newer = nullptr;
  for (CLogicObject* c : g_fnGetBattleFieldContainers())
    if (auto* f = dynamic_cast<CLogicFacility*>(c); f && f->actor_id() == 11001 && f->GetActor() != older) newer = f->GetActor();
  ASSERT_NE(newer, nullptr);
  // The mark changes within the skill call itself; no frame is stepped in between.
  EXPECT_EQ(MarkOf(*foe), *newer->GetHandle());
  EXPECT_THAT(fi.shown_, ::testing::Contains("anim /curve_anim/buff_ganrao.ca"));
  fi.logic().Kill(*newer->GetHandle());
  EXPECT_EQ(MarkOf(*foe), older_handle);
  fi.logic().Kill(older_handle);
  fi.Steps(1);
  // With no scarecrow left the mark is not reset to 0 but keeps the handle of the dead one.
  EXPECT_EQ(MarkOf(*foe), older_handle) << "the last one stays";
}

TEST_F(AiStateSummonedTest, ASpiderWhoseTriggerFiresDuringAnActionGoesOffWhenTheActionEnds) {
  CLogicActor* caster = Team(561001, 1, 480, 480, 1)->GetActorAt(0);
  CLogicActor* foe = Team(1001, 1, 720, 520, -1)->GetActorAt(0);
  // The foe is held 40 from the spider's destination, so it is still close by when the spider goes
  // off.
  foe->SetCanMove(false, engine::battle::MoveRestriction::Physical);
  foe->ActionNothing();
  Run("g_fsCreateSpider", {}, caster, 720, 480);
  CLogicActor* spider = Summoned(563001);
  ASSERT_NE(spider, nullptr);
  // Puts the spider into an action, which must hold the explosion back although the trigger has
  // fired.
  spider->ActionAlert();
  auto* state = dynamic_cast<CAiStateMachine*>(spider->GetStateMachine())->StateAs<CAiStateSpider>();
  ASSERT_NE(state, nullptr);
  // The loop ends at the trigger, or after 400 frames, so that a spider which never arrives fails
  // the next assertion.
  for (int i = 0; i < 400 && !state->triggered(); ++i) fi.Steps(1);
  ASSERT_TRUE(state->triggered()) << "it arrived";
  fi.Steps(5);
  EXPECT_EQ(foe->GetHP(), 300) << "not while its action runs";
  // Ending the action sets the spider off within this call: the trigger is cleared and the foe
  // drops from 300 to 150 with no further step.
  spider->ActionNothing();
  EXPECT_FALSE(state->triggered());
  EXPECT_EQ(foe->GetHP(), 300 - 150);
}

}  // namespace
