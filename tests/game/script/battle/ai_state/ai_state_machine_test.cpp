// The AI state machine: its start (at once or on the born message), transitions that drop the
// state's own registrations, records that keep their data, rebinding, and the team and actor
// states: binding at the battle start, the enemy a teammate sees, and the chase itself.
#include "game/script/battle/ai_state/ai_state_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/ai_state/ai_state_actor.h"
#include "game/script/battle/ai_state/ai_state_team.h"
#include "game/script/battle/battle_field_instance.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using test_support::Soldier;
using namespace ::testing;

// Two states; "a" counts its visits in its record and keeps a local timer, the machine a
// machine-wide one.
class CTestState : public CAiState {
 public:
  // The log is borrowed from the fixture, so entries of a machine that has been replaced stay
  // readable beside those of its successor.
  CTestState(CLogicObject& o, const SAiParam& p, std::vector<std::string>* log) : CAiState(o, p), log_(log) {}
  void Start(CAiStateMachine& m) override {
    log_->push_back("start");
    // The first argument false ties the timer to the machine, not to the current state, so it goes
    // on through transitions. Its interval is one frame at 30 frames a second, which makes wide a
    // count of the frames stepped.
    m.CreateTimer(false, 1.0 / 30, -1, [this](CAiStateMachine&, const CLogicObject::TimerFiring&) { ++wide; });
  }
  std::map<std::string, SAiStateRecord> GetStateTable() override {
    std::map<std::string, SAiStateRecord> t;
    t["default"] = {[this](SAiStateRecord&, CAiStateMachine&) { log_->push_back("default"); }, nullptr, {}};
    // A record holds an enter callback, a leave callback and its data. The leave callback runs
    // when the machine already reports the new state's name, hence "leave a for default".
    t["a"] = {[this](SAiStateRecord& r, CAiStateMachine& m) {
                // A missing field starts at zero, so the first visit logs "a1". The second can log
                // "a2" only if the record outlives the transition in between.
                log_->push_back("a" + std::to_string(++r.fields["visits"]));
                // Passing true ties this timer to the state. It is made anew on each entry, so if
                // leaving did not drop it, a second visit would count twice per frame.
                m.CreateTimer(true, 1.0 / 30, -1, [this](CAiStateMachine&, const CLogicObject::TimerFiring&) { ++local; });
              },
              [this](SAiStateRecord&, CAiStateMachine& m) { log_->push_back("leave a for " + m.GetCurrentStateName()); },
              {}};
    return t;
  }
  int wide = 0, local = 0;

 private:
  std::vector<std::string>* log_;
};

class AiStateMachineTest : public ::testing::Test {
 protected:
  // Goes through the overload that takes a factory, so the state can be handed the fixture's log.
  // The overload that takes a class name has no way to pass it.
  CAiStateMachine* Bind(CLogicObject* o) {
    return CAiStateMachine::CreateStateMachine(
        o, [this](CLogicObject& obj, const SAiParam& p) { return std::make_unique<CTestState>(obj, p, &log); });
  }
  test_support::FieldInstance fi;
  std::vector<std::string> log;
};

TEST_F(AiStateMachineTest, AMachineOnAnUnbornTeamStartsOnItsBornMessage) {
  fi.Load();
  fi.init().unit_data_init = game::msgproto::List<CProtoBattleSoldier>{Soldier("10001", 1, 1001, 1)};
  fi.field().LoadUnitData();
  STeamParam p;
  p.actor_id = 1001;
  p.actor_count = 1;
  p.position = {480, 480};
  p.custom_ai = true;
  // With manual_born the new team waits for Born(), which leaves the machine bound but in no
  // state: its name is "None" and nothing has been logged.
  p.manual_born = true;
  auto* team = CLogicObject::New<CLogicTeam>(p);
  CAiStateMachine* m = Bind(team);
  EXPECT_EQ(m->GetCurrentStateName(), "None");
  EXPECT_TRUE(log.empty());
  // The born message reaches the machine within this call; no frame is stepped before the log is
  // checked. Start runs before the default state is entered.
  team->Born();
  EXPECT_THAT(log, ElementsAre("start", "default"));
  EXPECT_EQ(m->GetCurrentStateName(), "default");
}

// Three frames in "a" give local 3 and wide 3. Three more in "default" raise wide alone to 6, and
// the return to "a" is followed by no step, so local stays 3.
TEST_F(AiStateMachineTest, LeavingAStateDropsItsRegistrationsAndItsRecordKeepsItsData) {
  fi.Load();
  CLogicObject* o = CLogicObject::NewPlain();
  // A plain object needs no born message: "start" and "default" are in the log as soon as it is
  // bound.
  CAiStateMachine* m = Bind(o);
  auto* state = m->StateAs<CTestState>();
  m->SetNextState("a");
  fi.Steps(3);
  m->SetNextState("default");
  fi.Steps(3);
  m->SetNextState("a");
  // An unknown name is refused before anything is left: no second "leave a" entry appears, and the
  // machine stays in "a".
  m->SetNextState("nowhere");
  EXPECT_THAT(log, ElementsAre("start", "default", "a1", "leave a for default", "default", "a2"));
  EXPECT_EQ(m->GetCurrentStateName(), "a");
  EXPECT_EQ(state->local, 3);
  EXPECT_EQ(state->wide, 6);
  EXPECT_THAT(fi.Lines(), Contains("CAiStateMachine: no state nowhere; the state stays a"));
}

TEST_F(AiStateMachineTest, ASecondMachineReplacesTheFirstWithItsRegistrations) {
  fi.Load();
  CLogicObject* o = CLogicObject::NewPlain();
  auto* first = Bind(o)->StateAs<CTestState>();
  (void)first;
  CAiStateMachine* second = Bind(o);
  fi.Steps(2);
  // Two frames give exactly 2 on the new state's own counter, and the object now reports the
  // second machine as its own.
  EXPECT_EQ(second->StateAs<CTestState>()->wide, 2);
  EXPECT_EQ(o->GetStateMachine(), second);
  // A class name that yields no AI state gives a null machine and a console line instead of a
  // script error.
  EXPECT_EQ(CAiStateMachine::CreateStateMachine(o, "CAiStateNoSuch"), nullptr);
  EXPECT_THAT(fi.Lines(), Contains("State machine error: state class is not inherit from CAiState!"));
}

class AiTeamStateTest : public ::testing::Test {
 protected:
  test_support::FieldInstance fi;
};

// Gives null for a null object, for one without a machine and for a machine of another type, so
// the tests can assert on it before they call StateAs.
CAiStateMachine* MachineOf(CLogicObject* o) { return o ? dynamic_cast<CAiStateMachine*>(o->GetStateMachine()) : nullptr; }

TEST_F(AiTeamStateTest, ActorsOfAChaseTeamGetTheirMachinesWhenTheBattleStarts) {
  fi.AddUnit(Soldier("10001", 1, 1001, 2), {{480, 480}, {504, 480}});
  // Just the unit's record is added here, with no positions for it on the field.
  fi.init().unit_data_init->push_back(Soldier("10001", 1, 2001, 1));
  fi.Load();
  CLogicTeam* team = fi.field().GetPlayerTeamByIndex(1);
  ASSERT_NE(MachineOf(team), nullptr);
  EXPECT_NE(MachineOf(team)->StateAs<CAiStateTeamChase>(), nullptr);
  for (CLogicActor* a : team->GetActorArray()) {
    ASSERT_NE(MachineOf(a), nullptr);
    EXPECT_NE(MachineOf(a)->StateAs<CAiStateActorChase>(), nullptr);
  }
  // This actor joins after the battle start, so the pass that gave the first two their machines
  // cannot have covered it.
  CLogicActor* later = fi.field().CreateTeamActor(*team, 528, 480, true, -1);
  ASSERT_NE(MachineOf(later), nullptr) << "an appended actor gets its machine at once";
  // Ten frames are 10/30 = 0.33 s, just past the longest start delay of 0.3 s, so the check does
  // not depend on the random delay.
  fi.Steps(10);
  EXPECT_EQ(MachineOf(later)->GetCurrentStateName(), "loop") << "after its start delay of at most 0.3 s";
}

TEST_F(AiTeamStateTest, AnActorThatSeesNoEnemyTakesTheNearestOfItsTeammatesEnemies) {
  // A sees nothing (scout 200); B and C each see one foe; E1 is nearer to A.
  fi.AddUnit(Soldier("10001", 1, 1001, 3), {{480, 480}, {960, 480}, {960, 960}});
  // E1 is 140 from B and so within the scout range of 200, but 620 from A.
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{1100, 480}});
  // The second foe is also 140 from its own spotter C, but about 784 from A, so E1 must win by its
  // distance to A.
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{960, 1100}});
  fi.Load();
  auto actors = fi.field().GetPlayerTeamByIndex(1)->GetActorArray();
  CLogicActor* e1 = fi.field().GetTeamByIndex("20002", 1)->GetActorAt(0);
  ASSERT_EQ(actors[0]->GetNearestEnemyInScout(), nullptr);
  EXPECT_EQ(g_fnAi_FindEnemyInTeam(*actors[0]), e1);
  // The marked foe is the farther of the two, so getting it back proves that the mark is preferred
  // to the distance.
  actors[0]->SetMarkTarget(fi.field().GetTeamByIndex("20002", 2)->GetActorAt(0));
  EXPECT_EQ(g_fnAi_FindEnemyInTeam(*actors[0]), actors[0]->GetMarkTarget()) << "a mark target comes first";
}

// The foes stand 150 beyond the second and third actor and 450 to either side of the first. The
// right-hand foe is the later unit, so its win comes from the order of the teammates, not of the
// foes.
TEST_F(AiTeamStateTest, OfTwoTeammatesEnemiesAtTheSameDistanceTheFirstInTeamOrderWins) {
  fi.AddUnit(Soldier("10001", 1, 1001, 3), {{960, 960}, {1260, 960}, {660, 960}});
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{510, 960}});
  fi.AddUnit(Soldier("20002", -1, 2001, 1), {{1410, 960}});
  fi.Load();
  auto actors = fi.field().GetPlayerTeamByIndex(1)->GetActorArray();
  // Putting all of them on y = 960 after loading makes the distances a true tie; a small offset
  // would let distance decide instead.
  for (auto* a : actors) a->SetPosition(std::get<0>(a->GetPosition()), 960, 0);
  CLogicActor* right = fi.field().GetTeamByIndex("20002", 2)->GetActorAt(0);
  CLogicActor* left = fi.field().GetTeamByIndex("20002", 1)->GetActorAt(0);
  right->SetPosition(1410, 960, 0);
  left->SetPosition(510, 960, 0);
  ASSERT_EQ(actors[1]->GetNearestEnemyInScout(), right);
  ASSERT_EQ(actors[2]->GetNearestEnemyInScout(), left);
  EXPECT_EQ(g_fnAi_FindEnemyInTeam(*actors[0]), right) << "the second actor comes before the third";
}

TEST_F(AiTeamStateTest, ThePositionToAttackLiesAtAttackRangeOnTheWayAndNoneWithinReach) {
  fi.AddUnit(Soldier("10001", 1, 1001, 1), {{480, 480}});
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{1080, 480}});
  fi.Load();
  CLogicActor* a = fi.field().GetPlayerTeamByIndex(1)->GetActorAt(0);
  CLogicActor* e = fi.field().GetTeamByIndex("20002", 1)->GetActorAt(0);
  const auto [ax, ay, az] = a->GetPosition();
  const auto [ex, ey, ez] = e->GetPosition();
  const auto move = g_fnAi_FindPositionToAttack(*a, *e);
  ASSERT_TRUE(move.has_value());
  // The stopping distance is the attack range, but never less than the two radii together, so that
  // the bodies do not overlap.
  const double keep = std::max(a->GetAttackRange(), a->GetRadius() + e->GetRadius());
  EXPECT_NEAR(std::hypot(ex - move->x, ey - move->y), keep, 1e-9);
  EXPECT_NEAR(move->y, ay, 1e-9);
  // The range handed on is the plain attack range, even where the radii set the stopping distance.
  EXPECT_EQ(move->range, a->GetAttackRange());
  EXPECT_EQ(move->target_x, ex);
  // At exactly the attack range the target already counts as within reach, so there is no position
  // to move to.
  e->SetPosition(ax + a->GetAttackRange(), ay, 0);
  EXPECT_FALSE(g_fnAi_FindPositionToAttack(*a, *e).has_value());
}

TEST_F(AiTeamStateTest, ChasingTeamsCloseInAndDecideThePvpBattle) {
  // The end conditions are built from the init data when the battle loads, so this has to come
  // before Load.
  fi.PvpEnd();
  // Out of each other's scout range: without the AI nobody would move.
  fi.AddUnit(Soldier("10001", 1, 1001, 3), {{480, 480}, {480, 504}, {480, 528}});
  fi.AddUnit(Soldier("20002", -1, 1001, 1), {{600, 1200}});
  fi.Load();
  fi.field().GetPlayerTeamByIndex(1)->GetActorAt(2)->SetPosition(600, 1000, 0);  // a scout sees the foe
  CLogicActor* blind = fi.field().GetPlayerTeamByIndex(1)->GetActorAt(0);
  // Without this precondition the later movement could come from the actor's own sight, not from
  // the teammate's.
  ASSERT_EQ(blind->GetNearestEnemyInScout(), nullptr);
  // Twenty frames cover the start delay of at most 0.3 s and leave some time to walk.
  fi.Steps(20);
  EXPECT_GT(std::get<1>(blind->GetPosition()), 480) << "it follows the foe its scout sees";
  int frames = 0;
  // The cap of 3000 frames, 100 s of battle, turns a chase that never ends into a failed
  // expectation, not a hanging test.
  while (fi.results().empty() && frames < 3000) {
    fi.logic().Step();
    ++frames;
  }
  EXPECT_THAT(fi.results(), ElementsAre(true));
}

}  // namespace
