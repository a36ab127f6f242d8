// The campaign battle's touch input over a field without a camera (screen points are world
// points): taps mark or move the focus team, drags draw a formation, a still press holds.
#include "game/script/battle/client/battle_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/battle/logic_scene.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/guide/guide_gates.h"
#include "support/guide_steps.h"
#include "support/field_instance.h"
#include "support/raised_count.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int kMouse = static_cast<int>(EInputDeviceType::MouseInput);
constexpr int kDown = static_cast<int>(EInputType::Down);
constexpr int kMove = static_cast<int>(EInputType::Move);
constexpr int kUp = static_cast<int>(EInputType::Up);

class BattleInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fi.Load();
    battle_parameter::Init();  // the drag thresholds of the sample table, as the module's load reads them
    team = test_support::BareTeam(1001, 2, 480, 480, 1);
    ASSERT_NE(team, nullptr);
    fi.field().SetInputFocusTeam(team);
    input.Init();
    fi.eng().events().ClearHistory();
  }
  bool Send(int action, double x, double y, int button = 0) { return input.HandleInput(kMouse, action, button, x, y); }
  // The queued instructions' kinds, run on one logic frame.
  std::vector<std::string> Queued() {
    const std::size_t before = fi.field().mgr_instruction->GetRecord().size();
    fi.field().mgr_instruction->Tick();
    std::vector<std::string> out;
    const auto record = fi.field().mgr_instruction->GetRecord();
    for (std::size_t i = before; i < record.size(); ++i) out.push_back(record[i].type_name);
    return out;
  }
  SInstructionValue Field(const std::string& key) {
    const auto record = fi.field().mgr_instruction->GetRecord();
    return record.empty() ? SInstructionValue{} : record.back().fields.at(key);
  }
  int Raised(int id) {
    return test_support::RaisedCount(fi.eng().events(), id);
  }
  test_support::FieldInstance fi;
  CLogicTeam* team = nullptr;
  CBattleInput input;
};

TEST_F(BattleInputTest, AQuickTapOnOpenGroundClearsTheMarkAndMovesTheFocusTeam) {
  EXPECT_TRUE(Send(kDown, 700, 480));
  fi.eng().Advance(0.1);
  EXPECT_TRUE(Send(kUp, 700, 480));
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionMoveTeam"));
  EXPECT_EQ(Raised(EVTID::PLAYER_TEAM_MOVE), 1);
  EXPECT_EQ(input.state(), CBattleInput::EState::None);
}

TEST_F(BattleInputTest, WithFocusTargetATapOnAnEnemyOnlyMarksIt) {
  CLogicTeam* foe = test_support::BareTeam(1001, 1, 900, 480, -1);
  ASSERT_NE(foe, nullptr);
  const CLogicActor* enemy = foe->GetActorAt(0);
  const auto [ex, ey, ez] = enemy->GetPosition();
  (void)ez;
  Send(kDown, ex, ey);
  Send(kUp, ex, ey);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget"));
  EXPECT_EQ(std::get<int64_t>(Field("target_actor_id")), enemy->GetGuid());
  // Without the ability the same tap moves the team there.
  test_support::GuideAt guide(fi.eng(), 30, 5);  // guide 30 before its action 8
  Send(kDown, ex, ey);
  Send(kUp, ex, ey);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionMoveTeam"));
}

TEST_F(BattleInputTest, APointOutsideTheMapFailsTheMoveAndQueuesOnlyTheClearedMark) {
  Send(kDown, -5000, -5000);
  Send(kUp, -5000, -5000);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget"));
  EXPECT_EQ(Raised(EVTID::BATTLE_SOLDIER_MOVE_FAIL), 1);
  EXPECT_EQ(Raised(EVTID::PLAYER_TEAM_MOVE), 0);
}

TEST_F(BattleInputTest, AStillPressHoldsUntilLiftedOnlyWithTheAbility) {
  Send(kDown, 700, 480);
  fi.eng().Advance(0.25);
  EXPECT_EQ(input.state(), CBattleInput::EState::Holding);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionTeamHolding"));
  EXPECT_EQ(std::get<bool>(Field("do_holding")), true);
  EXPECT_FALSE(Send(kMove, 720, 480)) << "moves reach the camera while holding";
  EXPECT_TRUE(Send(kUp, 720, 480));
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionTeamHolding"));
  EXPECT_EQ(std::get<bool>(Field("do_holding")), false);

  test_support::GuideAt guide(fi.eng(), 30, 8);  // guide 30 running, not finished
  Send(kDown, 700, 480);
  fi.eng().Advance(0.5);
  Send(kUp, 700, 480);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionMoveTeam"));
}

TEST_F(BattleInputTest, ADragDrawsAFormationAndCleanOrASecondFingerAbandonsIt) {
  Send(kDown, 600, 300);
  Send(kMove, 600, 500);
  EXPECT_EQ(input.state(), CBattleInput::EState::Formating);
  Send(kMove, 600, 700);
  Send(kUp, 600, 700);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionTeamCustomFormation"));
  EXPECT_FALSE(std::get<std::string>(Field("data")).empty());
  // The team takes the drawn line: a custom formation of one place per cell it passes.
  const engine::battle::Team* drawn = fi.field().logic().FindTeam(*team->GetHandle());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->formation.kind, engine::battle::FormationKind::Custom);
  EXPECT_GE(drawn->formation.custom.size(), 2u);

  Send(kDown, 600, 300);
  Send(kMove, 600, 600);
  input.Clean();
  EXPECT_EQ(input.state(), CBattleInput::EState::None);
  EXPECT_TRUE(Queued().empty());

  input.Init();
  Send(kDown, 600, 300);
  Send(kMove, 600, 600);
  EXPECT_FALSE(Send(kDown, 800, 300, 1));
  EXPECT_EQ(input.state(), CBattleInput::EState::None);
  EXPECT_TRUE(Queued().empty());

  // Without the ability a drag is used but draws nothing; the lift is a tap there.
  test_support::GuideAt guide(fi.eng(), 30, 4);  // guide 30 before its action 5
  Send(kDown, 600, 300);
  EXPECT_TRUE(Send(kMove, 600, 600));
  Send(kUp, 600, 600);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionMoveTeam"));
}

// A drag starts a formation only past the threshold (20 units on the sample parameters): a move of
// exactly that length still lifts as a tap.
TEST_F(BattleInputTest, AMoveOfTheThresholdsLengthIsStillATap) {
  Send(kDown, 600, 300);
  Send(kMove, 600, 320);
  EXPECT_EQ(input.state(), CBattleInput::EState::Judging);
  Send(kUp, 600, 320);
  EXPECT_THAT(Queued(), ElementsAre("_CInstructionContainerMarkTarget", "_CInstructionMoveTeam"));
  Send(kDown, 600, 300);
  Send(kMove, 612, 316.5);
  EXPECT_EQ(input.state(), CBattleInput::EState::Formating);
}

TEST_F(BattleInputTest, NoFocusTeamLeavesEveryEventToTheCamera) {
  fi.field().SetInputFocusTeam(nullptr);
  EXPECT_FALSE(Send(kDown, 700, 480));
  EXPECT_FALSE(Send(kUp, 700, 480));
  EXPECT_FALSE(input.HandleInput(static_cast<int>(EInputDeviceType::KeyInput), kDown, 0, 0, 0));
  EXPECT_TRUE(Queued().empty());
}

TEST(PveDifficultyTable, GrowsThreePercentAStep) {
  const auto& t = g_developer_pve_difficulty_table();
  EXPECT_EQ(t[0], 100);
  EXPECT_EQ(t[1], 100);
  EXPECT_EQ(t[2], 103);
  EXPECT_EQ(t[3], 106);
  EXPECT_EQ(t[10], 130);
  EXPECT_EQ(t[100], 1866);
  EXPECT_EQ(t[110], 2508);
}

}  // namespace
