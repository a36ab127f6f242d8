/*
 * Runs player instructions against a loaded battle field and checks both their effect on teams and
 * actors and what the record keeps of them. Units has to fill the init data before Load. After
 * that, Queue adds an instruction and steps one frame, because adding alone executes nothing, and
 * Last reads back the newest record. The replay test drives one battle through Script, feeds its
 * record to a second field built from the same init data, and compares the state hashes of both
 * after each frame.
 */
#include "game/script/battle/instruction/player_instructions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/battle/custom_formation_generator.h"
#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_team.h"
#include "support/field_instance.h"

namespace {

using namespace game;
using test_support::Soldier;
using T = EInstructionType;

// The player "10001" with a main army (1001) and a sub army (2001) not yet deployed, and a foe.
void Units(test_support::FieldInstance& fi) {
  fi.init().unit_data_init.emplace();
  fi.init().unit_data_init->push_back(Soldier("10001", 1, 1001, 6));
  fi.init().unit_data_init->push_back(Soldier("10001", 1, 2001, 4));
  // The foe comes with a position and stands on the field from the start. The two units of "10001"
  // are only listed in the init data and get their teams through instructions.
  fi.AddUnit(Soldier("20002", -1, 1001, 6, 2400, 480), {{2400, 480}});
  fi.init().energy_init = 200;
  fi.init().field_skill_init = {{21001, 1}, {11610, 2}};
  fi.PvpEnd();
}

// Calls back() on the record, so at least one instruction must have been recorded before. The
// result is a copy and stays valid when later steps add more.
SInstructionRecord Last(CBattleFieldInstance& field) { return field.mgr_instruction->GetRecord().back(); }

class PlayerInstructionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Units(fi);
    fi.Load();
  }
  void Queue(T type, std::vector<SInstructionValue> args) {
    // Adding puts the instruction in the queue; the single step executes and records it, so a test
    // can check both as soon as this returns.
    fi.field().mgr_instruction->AddInstruction(type, args);
    fi.Steps(1);
  }
  CLogicTeam* Foe() { return fi.field().GetTeamByIndex("20002", 1); }
  test_support::FieldInstance fi;
};

TEST_F(PlayerInstructionsTest, RealsAreKeptAsRecordTextKeepsThem) {
  // Fourteen significant digits survive: 0.1 + 0.2 is 0.30000000000000004 as a double and becomes
  // 0.3, while 1.0 / 3 becomes 0.33333333333333. Values that are short already, such as -2.5e-7,
  // stay as they are.
  const std::pair<double, double> cases[] = {{0.1 + 0.2, 0.3}, {480.0, 480.0}, {1.0 / 3, 0.33333333333333}, {-2.5e-7, -2.5e-7}};
  for (const auto& [in, kept] : cases) EXPECT_EQ(g_fnInstructionReal(in), kept) << in;
  Queue(T::MoveTeam, {int64_t{Foe()->GetTeamId()}, 100.0 / 3, 0.1 + 0.2});
  // The limit counts significant digits, not decimals: 100.0 / 3 keeps two digits before the point
  // and twelve after it.
  EXPECT_EQ(std::get<double>(Last(fi.field()).fields.at("pos_x")), 33.333333333333);
  EXPECT_EQ(std::get<double>(Last(fi.field()).fields.at("pos_y")), 0.3);
}

TEST_F(PlayerInstructionsTest, ACreatedPlayerTeamLandsInTheArtsGridIntervalOrEmptyWithoutFormation) {
  Queue(T::CreatePlayerTeam, {std::string("10001"), int64_t{1001}, 480.0, 480.0});
  SInstructionRecord r = Last(fi.field());
  EXPECT_EQ(std::get<int64_t>(r.fields.at("formation.grid_interval")), 10) << "Grid_Radius of art 1";
  CLogicTeam* team = fi.field().GetPlayerTeamByIndex(1);
  ASSERT_NE(team, nullptr);
  EXPECT_GT(team->GetActorCount(), 0);
  EXPECT_EQ(fi.field().GetInputFocusTeam(), team);
  // Without this, the lookup by index 1 further down could find the old team, and its actor count
  // would say nothing about the second instruction.
  team->Delete();
  // The fifth argument asks for a team without formation: it exists but has no actors, and its
  // record has no field whose key begins with "formation".
  Queue(T::CreatePlayerTeam, {std::string("10001"), int64_t{1001}, 480.0, 480.0, true});
  r = Last(fi.field());
  for (const auto& [key, value] : r.fields) EXPECT_EQ(key.rfind("formation", 0), std::string::npos) << key;
  ASSERT_NE(fi.field().GetPlayerTeamByIndex(1), nullptr);
  EXPECT_EQ(fi.field().GetPlayerTeamByIndex(1)->GetActorCount(), 0);
}

TEST_F(PlayerInstructionsTest, AMarkOfZeroClearsAndHoldingNeedsAHoldState) {
  Queue(T::CreatePlayerTeam, {std::string("10001"), int64_t{1001}, 480.0, 480.0});
  CLogicTeam* team = fi.field().GetPlayerTeamByIndex(1);
  CLogicActor* target = Foe()->GetActorAt(0);
  Queue(T::ContainerMarkTarget, {int64_t{team->GetTeamId()}, int64_t{target->GetGuid()}});
  EXPECT_EQ(team->GetActorAt(0)->GetMarkTarget(), target);
  // A guid of 0 stands for "no target", so the same instruction that sets a mark also removes it.
  Queue(T::ContainerMarkTarget, {int64_t{team->GetTeamId()}, int64_t{0}});
  EXPECT_EQ(team->GetActorAt(0)->GetMarkTarget(), nullptr);
  auto* machine = dynamic_cast<CAiStateMachine*>(team->GetStateMachine());
  ASSERT_NE(machine, nullptr);
  Queue(T::Holding, {int64_t{team->GetTeamId()}, true});
  EXPECT_EQ(machine->GetCurrentStateName(), "hold");
  Queue(T::Holding, {int64_t{team->GetTeamId()}, false});
  EXPECT_EQ(machine->GetCurrentStateName(), "default");
  auto* foe_machine = dynamic_cast<CAiStateMachine*>(Foe()->GetStateMachine());
  ASSERT_NE(foe_machine, nullptr);
  // Precondition for what follows: the foe's machine lacks the state, so the holding instruction
  // must leave its current state alone instead of switching to a missing one.
  ASSERT_FALSE(foe_machine->HasState("hold"));
  const std::string before = foe_machine->GetCurrentStateName();
  Queue(T::Holding, {int64_t{Foe()->GetTeamId()}, true});
  EXPECT_EQ(foe_machine->GetCurrentStateName(), before);
}

TEST_F(PlayerInstructionsTest, ASecondaryActorWhoseTeamIsGoneMakesANewMercenaryTeamFirst) {
  Queue(T::CreateSecondaryActor, {std::string("10001"), int64_t{2001}, 600.0, 480.0});
  CLogicTeam* first = fi.field().GetPlayerTeamByUnitId(2001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetActorCount(), 1);
  EXPECT_EQ(fi.field().GetMercenaryAliveCount(), 1);
  first->Delete();
  EXPECT_EQ(fi.field().GetMercenaryAliveCount(), 0);
  // A different spot from the first call, so the position below can only come from this
  // instruction and not from the deleted team.
  Queue(T::CreateSecondaryActor, {std::string("10001"), int64_t{2001}, 720.0, 480.0});
  CLogicTeam* second = fi.field().GetPlayerTeamByUnitId(2001);
  ASSERT_NE(second, nullptr);
  const auto [x, y, z] = second->GetActorAt(0)->GetPosition();
  // Cells are compared, not coordinates, so the actor may stand anywhere within the cell of (720,
  // 480).
  EXPECT_EQ(g_fnWorldToGridPosition(x, y), g_fnWorldToGridPosition(720, 480));
  auto* machine = dynamic_cast<CAiStateMachine*>(second->GetStateMachine());
  EXPECT_NE(machine, nullptr);
}

TEST_F(PlayerInstructionsTest, TheRetreatsCastRecordsNoPosition) {
  // Retreat adds an instruction of its own, which the next step runs. It shows up as a field skill
  // cast whose one field is the skill id.
  fi.field().Retreat();
  fi.Steps(1);
  const SInstructionRecord r = Last(fi.field());
  EXPECT_EQ(r.type_name, "_CInstructionCastFieldSkill");
  EXPECT_EQ(r.fields.size(), 1u);
  EXPECT_EQ(r.fields.count("skill_id"), 1u);
}

// The scripted battle: every kind but the tower, queued at fixed frames.
void Script(test_support::FieldInstance& fi, int64_t frame) {
  auto& q = *fi.field().mgr_instruction;
  CLogicTeam* main = fi.field().GetPlayerTeamByIndex(1);
  // Looked up anew each frame, because the team appears only once the instruction of frame 5 has
  // run and may be gone later; the id is 0 while there is none.
  const int64_t main_id = main ? main->GetTeamId() : 0;
  switch (frame) {
    case 5: q.AddInstruction(T::CreatePlayerTeam, {std::string("10001"), int64_t{1001}, 480.1, 480.2}); break;
    // 1200.0 / 7 has no short decimal form, so the record holds a shortened value. A live run that
    // moved by the full value could drift away from its replay.
    case 20: q.AddInstruction(T::MoveTeam, {main_id, 1200.0 / 7, 600.0 / 7}); break;
    case 40: {
      engine::battle::CustomFormationGenerator g;
      g.Start();
      // The line rises slightly with x: the first point is (400, 540), the second (450.3, 545.03).
      for (double x : {400.0, 450.3, 500.7, 560.1}) g.AppendPoint(x, 500 + x / 10);
      const auto end = g.End();
      q.AddInstruction(T::CustomFormation, {main_id, g.GetSerializedData(), end.x, end.y});
      break;
    }
    case 60: q.AddInstruction(T::Holding, {main_id, true}); break;
    case 75: q.AddInstruction(T::Holding, {main_id, false}); break;
    case 80: {
      CLogicTeam* foe = fi.field().GetTeamByIndex("20002", 1);
      // Without a foe the guid is 0, which clears the mark instead of dereferencing a null team.
      q.AddInstruction(T::ContainerMarkTarget, {main_id, foe ? foe->GetActorAt(0)->GetGuid() : int64_t{0}});
      break;
    }
    case 90: q.AddInstruction(T::CastFieldSkill, {int64_t{21001}, 2400.5, 480.25, 0.0}); break;
    case 100: q.AddInstruction(T::CastFieldSkill, {int64_t{11610}, 0.0, 0.0, 0.0}); break;
    // Frames 110 and 115 queue the same instruction, so the unit's second actor is asked for five
    // frames after the first.
    case 110:
    case 115: q.AddInstruction(T::CreateSecondaryActor, {std::string("10001"), int64_t{2001}, 700.0 / 3, 480.0}); break;
    case 200: fi.field().Retreat(); break;
    default: break;
  }
}

TEST(PlayerInstructionsReplay, AnInstructionDrivenBattleReplaysFromItsRecordFrameForFrame) {
  constexpr int64_t kFrames = 260;
  std::vector<uint64_t> live_hashes;
  std::vector<SInstructionRecord> record;
  {
    test_support::FieldInstance fi;
    Units(fi);
    fi.Load();
    for (int64_t f = 1; f <= kFrames; ++f) {
      // Queued before the step, so what Script adds for frame f runs in that very step and is part
      // of hash f.
      Script(fi, f);
      fi.Steps(1);
      live_hashes.push_back(fi.logic().StateHash());
    }
    record = fi.field().mgr_instruction->GetRecord();
  }
  // Script queues ten instructions itself and Retreat adds one. Fewer than 11 would mean that a
  // kind was dropped and the replay proved less than it claims.
  ASSERT_GE(record.size(), 11u);
  std::vector<uint64_t> replay_hashes;
  std::vector<SInstructionRecord> regenerated;
  {
    test_support::FieldInstance fi;
    Units(fi);
    // The whole record is handed over before the battle loads, and Script is not called here, so
    // the record is the one source of instructions.
    fi.field().mgr_instruction->LoadRecord(record);
    fi.Load();
    for (int64_t f = 1; f <= kFrames; ++f) {
      fi.Steps(1);
      replay_hashes.push_back(fi.logic().StateHash());
    }
    regenerated = fi.field().mgr_instruction->GetRecord();
  }
  ASSERT_EQ(replay_hashes.size(), live_hashes.size());
  // Stops at the first frame that differs, since all later hashes would most likely differ as
  // well. Index 0 holds the state after frame 1.
  for (std::size_t i = 0; i < live_hashes.size(); ++i) ASSERT_EQ(replay_hashes[i], live_hashes[i]) << "frame " << i + 1;
  EXPECT_EQ(regenerated, record);
}

}  // namespace
