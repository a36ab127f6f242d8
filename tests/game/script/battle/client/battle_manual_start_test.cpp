// A battle that waits for its manual start: the scene steps under the Radar screen, the facilities
// turning idly while it waits, the reply seeding before any unit loads and the units then loading
// under the battle-start screen, or in the Radar run when the reply comes first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "support/field_instance.h"
#include "support/game_road.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using namespace ::testing;

// Both armies pass 0 as the soldier's index, yet the tests find each army's team under index 1 of
// its role.
msgproto::List<CProtoBattleStartArmy> Armies() {
  CProtoBattleStartArmy a, b;
  a.RoleId = "7001";
  a.AllianceUid = "0";
  a.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 2, 600, 1200, {}, 101));
  b.RoleId = "7002";
  b.AllianceUid = "0";
  b.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 2, 4200, 1200, {}, 201));
  msgproto::List<CProtoBattleStartArmy> armies;
  armies.push_back(a);
  armies.push_back(b);
  return armies;
}

struct WaitingAssets {
  test_support::TempAssets assets_;
};

// The assets base comes first so that the copy exists when GameRoad takes its root. The
// constructor body then adds the level file to that copy before LoadGameAt reads the game data.
class ManualStart : public WaitingAssets, public test_support::GameRoad {
 protected:
  ManualStart() : GameRoad("UTC", assets_.root()) {
    // One tower that turns while standing (its art row's Standby_Turn_Speed is 90).
    assets_.Write("/battle_logic/waiting.xml",
                  "<battle_logic version=\"1\"><object kind=\"PveIndexedFacility\" index=\"7\" actor_id=\"30001\" "
                  "camp_id=\"-1\"><position x=\"2400\" y=\"1200\"/></object></battle_logic>");
    LoadGameAt(1700000000, {"/language/lang_battle.xml"});
  }

  // Enters a battle without units that waits for its start.
  void Enter() {
    // The start data is left empty, so there are no armies to load until Reply supplies them.
    CProtoBattleStartData none;
    auto ctx = std::make_shared<CBattleContext>();
    ctx->battle_data = g_fnFillPvpBattleData(none, std::string("44"), "7001");
    ctx->battle_data->logic_file = "waiting.xml";
    // Setting this callback is what the tests rely on to make the battle wait. Loading doesn't
    // call it; it runs when ManualStartBattleRequest is called, and here it just logs, leaving the
    // test to play the server through Reply.
    ctx->func_manual_start = [this] {
      log_.push_back("request");
      return true;
    };
    ctx->func_load_callback = [this] { log_.push_back("load"); };
    ctx->enter_state_end_callback = [this](EGameState) { log_.push_back("entered"); };
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx, true); });
  }
  // The reply, with both armies and the seed; notes whether any unit was loaded when it seeded.
  void Reply() {
    eng_.Call("reply", [&] {
      SParsedBattleActorData parsed = g_fnParseBattleActorData(Armies(), "7001");
      // The seed and the field are read back inside the same engine call, with no time advanced
      // after the response. That catches the moment between seeding and the first unit's load,
      // which matters because units loaded earlier could draw from the old random sequence.
      State()->ManualStartBattleResp(parsed.unit_data, parsed.unit_instance, {}, 1234, 0, 44, nullptr);
      seeded_ = Field().logic().Random().Seed();
      units_at_seed_ = Field().GetTeamByIndex("7001", 1) != nullptr;
    });
  }
  void RunUntilStarted() {
    // At most 200 * 0.05 = 10 seconds. Field() is dereferenced without a check, so Enter must have
    // run first.
    for (int i = 0; i < 200 && !Field().IsBattleStarted(); ++i) eng_.Advance(0.05);
    ASSERT_TRUE(Field().IsBattleStarted());
  }
  CGameStateBattle* State() { return g_fnGetBattleState(); }
  CBattleFieldInstance& Field() { return *State()->GetBattleField(); }

  std::vector<std::string> log_;
  std::optional<uint32_t> seeded_;
  // Starts as true so that a test which expects false fails if Reply never set it.
  bool units_at_seed_ = true;
};

TEST_F(ManualStart, TheSceneLoadsUnderTheRadarAndWaitsThenTheReplyLoadsTheUnitsUnderTheBattleStart) {
  Enter();
  // The end of the first loader run marks the start of the waiting phase. The two extra seconds
  // below then show that time alone doesn't start the battle.
  for (int i = 0; i < 100 && RaisedCount(EVTID::COMMAND_END) == 0; ++i) eng_.Advance(0.05);
  ASSERT_EQ(RaisedCount(EVTID::COMMAND_END), 1);
  EXPECT_EQ(RaisedLines(EVTID::COMMAND_BEGIN), std::vector<std::string>{"2"}) << "the Radar screen";
  EXPECT_THAT(log_, ElementsAre("load", "entered")) << "no request of its own";
  eng_.Advance(2);
  EXPECT_FALSE(Field().IsBattleStarted()) << "it waits";
  EXPECT_EQ(Field().GetTeamByIndex("7001", 1), nullptr) << "no units while waiting";
  ASSERT_NE(State()->GetRotatingSimulator(), nullptr);
  EXPECT_EQ(State()->GetRotatingSimulator()->array_data().size(), 1u) << "the tower, which turns while standing";

  eng_.Call("start", [&] { State()->ManualStartBattleRequest(); });
  EXPECT_EQ(log_.back(), "request");
  Reply();
  EXPECT_EQ(seeded_, 1234u);
  EXPECT_FALSE(units_at_seed_) << "seeded before any unit loads";
  RunUntilStarted();
  // The reply came after the first run had ended, so the units need a second run with its own
  // screen, 3 after 2.
  EXPECT_EQ(RaisedLines(EVTID::COMMAND_BEGIN), (std::vector<std::string>{"2", "3"})) << "then the battle-start screen";
  EXPECT_NE(Field().GetTeamByIndex("7001", 1), nullptr);
  EXPECT_NE(Field().GetTeamByIndex("7002", 1), nullptr);
  EXPECT_EQ(State()->GetRotatingSimulator(), nullptr) << "the first step of the start deletes it";
  EXPECT_EQ(RaisedLines(EVTID::BATTLE_START).size(), 1u);
}

TEST_F(ManualStart, AReplyBeforeTheRadarRunEndsJoinsIt) {
  Enter();
  // No time passes between Enter and the reply, so the first run is still open. The unit steps are
  // added to it, which is why one begin and one end are expected, and no screen 3.
  Reply();
  EXPECT_FALSE(units_at_seed_);
  RunUntilStarted();
  EXPECT_EQ(RaisedLines(EVTID::COMMAND_BEGIN), std::vector<std::string>{"2"}) << "one run";
  EXPECT_EQ(RaisedCount(EVTID::COMMAND_END), 1);
  EXPECT_NE(Field().GetTeamByIndex("7002", 1), nullptr);
  EXPECT_EQ(State()->GetRotatingSimulator(), nullptr);
}

TEST_F(ManualStart, WhileItWaitsTheTowerTurnsStepByStepAndNeverFacesDirectionZeroByChoice) {
  Enter();
  for (int i = 0; i < 100 && RaisedCount(EVTID::COMMAND_END) == 0; ++i) eng_.Advance(0.05);
  CLogicFacility* tower = dynamic_cast<CLogicFacility*>(Field().GetObjectByIndex(7));
  ASSERT_NE(tower, nullptr);
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  std::vector<int> facings{display.Facing(display.DisplayOf(*tower->GetActor()->GetHandle()))};
  // 400 frames of 1/60 second are about 6.7 seconds. The display object is looked up again on
  // every frame, not kept from the start.
  for (int i = 0; i < 400; ++i) {
    eng_.Advance(1.0 / 60);
    const engine::ObjectHandle object = display.DisplayOf(*tower->GetActor()->GetHandle());
    ASSERT_NE(object, 0u);
    const int now = display.Facing(object);
    // The difference is taken around the circle of 8 directions. The added 8 is needed because %
    // keeps the sign in C++: from 7 to 0 is -7, which becomes 1, a single step forward. A result
    // of 7 is one step back.
    const int step = ((now - facings.back()) % 8 + 8) % 8;
    EXPECT_TRUE(step == 0 || step == 1 || step == 7) << facings.back() << " to " << now;
    if (now != facings.back()) facings.push_back(now);
  }
  EXPECT_GT(facings.size(), 1u) << "it turned within a few seconds";
}

TEST(FacilityRotatingSimulator, TurnsTakeTheShortWayAndAnglesRoundToTheirDirection) {
  // The target angle is left unwrapped so that moving evenly towards it goes the short way: 315 to
  // 45 is -270 degrees directly, so the target becomes 405. A half turn, as from 0 to 180, goes
  // upwards.
  EXPECT_DOUBLE_EQ(CFacilityRotatingSimulator::ToAngle(315, 45), 405) << "7 to 1: +90 through 0";
  EXPECT_DOUBLE_EQ(CFacilityRotatingSimulator::ToAngle(45, 315), -45) << "1 to 7: -90 through 0";
  EXPECT_DOUBLE_EQ(CFacilityRotatingSimulator::ToAngle(0, 180), 180);
  EXPECT_DOUBLE_EQ(CFacilityRotatingSimulator::ToAngle(90, 315), -45);
  // Directions are 45 degrees wide. Positive angles round to the nearest, with halves going up:
  // 22.5 gives 1, and 337.5 gives 8, which wraps to 0. Negative angles change direction only at
  // the full step: -44 is still 0 and -45 is 7, so plain rounding for both signs would fail here.
  const std::pair<double, int> cases[] = {{0, 0},    {22.4, 0},  {22.5, 1}, {337.5, 0}, {360, 0},
                                          {405, 1},  {-22.5, 0}, {-44, 0},  {-45, 7},   {-90, 6}};
  for (const auto& [angle, direction] : cases)
    EXPECT_EQ(CFacilityRotatingSimulator::DirectionOf(angle), direction) << angle;
}

}  // namespace
