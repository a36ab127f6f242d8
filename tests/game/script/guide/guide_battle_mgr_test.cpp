// The tutorial's first battle on level 0, driven as the step file and the player drive it: the
// start from the Login state and again in place, the three input modes, the traced formation, the
// focus taps, the march through the gate and its start screen.
#include "game/script/guide/guide_battle_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/battle/custom_formation_generator.h"
#include "engine/battle/logic_scene.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/main_camera.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/ui_battle_start_guide.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;
using Mode = CGuideBattleMgr::EInputMode;

// The input call takes plain integers, so the enum values are converted once here.
constexpr int kMouse = static_cast<int>(EInputDeviceType::MouseInput);
constexpr int kDown = static_cast<int>(EInputType::Down);
constexpr int kMove = static_cast<int>(EInputType::Move);
constexpr int kUp = static_cast<int>(EInputType::Up);

// Fixture that plays the first battle from both sides: the guide's steps are called on the
// manager, and the player's touches go through the battle state's input. What happened is read
// from the raised events and the battle's instruction record.
class TutorialBattle : public test_support::GameRoad {
 protected:
  TutorialBattle() : GameRoad("UTC") {
    LoadGameAt(1700000000, {"/language/lang_main.xml"});
    test_support::OwnHeroes({1});
    g_game_client->player_attribute->GetPlayerPropertiesWOV();
    CProtoPlayerPropertiesList list;
    // A reference into the list, so it has to be filled before the list is handed to
    // SetProperties. The value travels as text; the 6 set here comes back as the number of
    // soldiers in the battle's start data.
    CProtoPlayerProperties& soldiers = list.AddPlayerProperties();
    soldiers.PropertyId = 3034;  // hero 1's soldiers (type 1)
    soldiers.Val = "6";
    g_game_client->player_attribute->SetProperties(list);
  }

  CGuideBattleMgr& Mgr() { return *g_game_client->guide_battle_mgr; }
  CGameStateBattle* State() { return g_fnGetBattleState(); }
  // Dereferences the instance, so it may be called only once a battle field exists. Loops that
  // wait for one test the pointer first.
  CBattleFieldInstance& Field() { return *g_fnGetBattleFieldInstance(); }
  bool InBattle() { return eng_.states().Current() == static_cast<int>(EGameState::Battle); }

  // Starts the battle and runs the load until it has started.
  void Start() {
    eng_.Call("step", [&] { Mgr().StartFirstBattle(); });
    // Waits at most 200 steps of 0.05, ten seconds of game time, so a load that hangs fails the
    // test instead of blocking it. The assertion below leaves Start alone; the calling test goes
    // on.
    for (int i = 0; i < 200 && !(g_fnGetBattleFieldInstance() && Field().IsBattleStarted()); ++i) eng_.Advance(0.05);
    ASSERT_TRUE(g_fnGetBattleFieldInstance() && Field().IsBattleStarted());
  }
  // Takes the value out of an optional without a test, so the index must be a road point of the
  // loaded level.
  std::pair<double, double> RoadPoint(int64_t index) { return *Field().mgr_roadpoint.GetRoadPointPosition(index); }
  std::pair<double, double> ScreenOf(double wx, double wy) { return g_fnGetBattleCamera()->WorldToScreenPos(wx, wy); }
  // A touch report at a world point, as the player's finger gives it.
  void Input(int action, double wx, double wy, int button = 0) {
    // The screen point is worked out at every touch from the camera as it stands now. Tests can
    // therefore go on naming world points after the camera has moved or zoomed.
    const std::pair<double, double> at = ScreenOf(wx, wy);
    eng_.Call("input", [&] { State()->MimicInput(kMouse, action, button, at.first, at.second); });
  }
  // A press and a release on the same point with no move between them. That is what makes it a tap
  // and not a drag for the handlers.
  void Tap(double wx, double wy) {
    Input(kDown, wx, wy);
    Input(kUp, wx, wy);
  }
  // The main army out on the send-army point through the start screen's selected item.
  CLogicTeam* Deploy() {
    const auto [x, y] = RoadPoint(guide_battle::kSendArmyPoint);
    Tap(x, y);
    // The order is carried out by the battle's own updates, so the team appears some steps after
    // the tap. The wait ends after two seconds, and the result is null if no team came; the tests
    // assert on it before they use it.
    for (int i = 0; i < 40 && !Field().GetPlayerTeamByIndex(1); ++i) eng_.Advance(0.05);
    eng_.Advance(0.1);
    return Field().GetPlayerTeamByIndex(1);
  }
  void Signal(int64_t id, int64_t v1 = 0) {
    eng_.Call("signal", [&] { Field().mgr_gametrigger.SendSignal(id, v1); });
  }
  // Counts over the whole battle so far and not since the last step. A test that needs the change
  // alone has to take the count beforehand.
  int Executed(const char* kind) {
    const auto record = Field().mgr_instruction->GetRecord();
    return static_cast<int>(
        std::count_if(record.begin(), record.end(), [&](const SInstructionRecord& r) { return r.type_name == kind; }));
  }
  std::vector<std::pair<double, double>> Line() {
    std::vector<std::pair<double, double>> line;
    // Both ends belong to the line, and the order is the one in which the player has to trace it.
    // The tests use the point at index 4 as its middle.
    for (int64_t i = guide_battle::kFormationLineFirst; i <= guide_battle::kFormationLineLast; ++i)
      line.push_back(RoadPoint(i));
    return line;
  }
};

TEST_F(TutorialBattle, StartingFromLoginBuildsTheLevelsBattleFromTheStartingHeroAndSetsTheLoadFlags) {
  ASSERT_EQ(eng_.states().Current(), static_cast<int>(EGameState::Login));
  // Drops what the loading sent, so that the check at the end speaks for the battle alone.
  eng_.net().ClearCalls();
  Start();
  EXPECT_TRUE(InBattle());
  EXPECT_TRUE(g_game_client->IsLoadSceneBegin());
  EXPECT_TRUE(g_game_client->IsLoadSceneEnd());
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_START), 1);
  EXPECT_THAT(RaisedLines(EVTID::BATTLE_START), ElementsAre("4"));
  const SBattleInitData& data = Field().init_battle_data();
  EXPECT_EQ(*data.scene_file, "/scene_config/level_0.xml");
  EXPECT_EQ(*data.logic_file, "level_0.xml");
  // One hero is owned, so there is one unit, and its 6 soldiers are those the fixture set as a
  // property. This ties the start data to the player's attributes and not to fixed numbers of the
  // level.
  ASSERT_EQ(data.unit_data_init->size(), 1u);
  const CProtoBattleSoldier& unit = (*data.unit_data_init)[0];
  EXPECT_EQ(unit.HeroTid, 1);
  EXPECT_EQ(unit.ActorId, 1001);
  EXPECT_EQ(unit.ActorNum, 6);
  EXPECT_EQ(unit.CampId, 1);
  EXPECT_EQ(unit.BattleAttr.MaxHp, 300);
  EXPECT_EQ(unit.BattleAttr.MoveSpeed, 60);
  ASSERT_EQ(unit.BattleAttr.MessageN32.size(), 1u);
  EXPECT_EQ(unit.BattleAttr.MessageN32[0].Value, 1);
  EXPECT_EQ(g_game_client->pve_battle_mgr->GetSelectedHeroId(1), 1);
  // The level's road points, towers and gate.
  for (int64_t index : {3500, 3200, 3101, 3105, 3109, 3400})
    EXPECT_TRUE(Field().mgr_roadpoint.GetRoadPointPosition(index)) << index;
  // The cast gives null both for a missing object and for one of another kind, so one check covers
  // the presence and the type of the tower or gate.
  for (int64_t index : {1500, 1001, 1002, 1010})
    EXPECT_NE(dynamic_cast<CLogicFacility*>(Field().GetObjectByIndex(index)), nullptr) << index;
  EXPECT_EQ(Mgr().input_mode(), Mode::None);
  EXPECT_TRUE(Sent().empty()) << "nothing of the battle goes to the server";
}

TEST_F(TutorialBattle, StartingAgainInTheBattleStateReloadsInPlaceWithTheFirstData) {
  Start();
  // Kept to compare the pointer itself after the second start. Equal contents would not show that
  // the same data was used again.
  const BattleContextPtr first = Mgr().battle_context();
  // A later change of the soldiers does not reach the reused data.
  CProtoPlayerPropertiesList list;
  CProtoPlayerProperties& soldiers = list.AddPlayerProperties();
  soldiers.PropertyId = 3034;
  soldiers.Val = "20";
  g_game_client->player_attribute->SetProperties(list);
  // From here on the events belong to the restart alone, so a leave count of 0 and a start count
  // of 1 say something about it.
  eng_.events().ClearHistory();
  Start();
  EXPECT_TRUE(InBattle());
  EXPECT_EQ(RaisedCount(EVTID::GE_GAME_STATE_LEAVE), 0) << "the state is not left";
  EXPECT_EQ(Mgr().battle_context(), first);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_START), 1);
  // Still 6 although the player now has 20 soldiers: the data was made at the first start and is
  // not built again.
  EXPECT_EQ((*Field().init_battle_data().unit_data_init)[0].ActorNum, 6);
  EXPECT_THAT(RaisedLines(EVTID::BATTLE_START), ElementsAre("4"));
}

TEST_F(TutorialBattle, TheArmyLandsThroughTheStartScreenWithoutAiAndTheCameraZoomsIn) {
  Start();
  ASSERT_TRUE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  eng_.Call("step", [&] { Mgr().MovePlayerTeam(); });
  const auto [sx, sy] = RoadPoint(guide_battle::kSendArmyPoint);
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_HAND_OPEN), ElementsAre("4 guide_battle_send_army 240,720"));
  EXPECT_EQ(sx, 240);
  // Taken before the army is sent, as the zoom is set off by its arrival.
  const double zoom_before = g_fnGetBattleCamera()->GetZoom();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PLAYER_TEAM_CREATED), 1);
  // Neither the team nor its soldiers may have a state machine yet. With one they could act on
  // their own, and the tutorial's steps would no longer decide when the army moves or fires.
  EXPECT_EQ(team->GetStateMachine(), nullptr);
  for (CLogicActor* actor : team->GetActorArray()) {
    EXPECT_EQ(actor->GetStateMachine(), nullptr);
    EXPECT_EQ(actor->GetActionStateType(), engine::battle::ActionState::Nothing);
  }
  // Towards 2.0, as far as the level's camera goes: there the whole field stays in view.
  for (int i = 0; i < 40; ++i) eng_.Advance(0.05);
  const CMainCamera& camera = *g_fnGetBattleCamera();
  EXPECT_GT(camera.GetZoom(), zoom_before);
  // The goal is 2.0, but the level's camera may not reach that far, so the smaller of the two is
  // expected. With a limit of 1.5, for instance, the zoom would end at 1.5.
  EXPECT_DOUBLE_EQ(camera.GetZoom(), std::min(2.0, camera.GetZoomMax()));
  // The towers stand without AI too.
  const auto* tower = dynamic_cast<CLogicFacility*>(Field().GetObjectByIndex(1500));
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->GetActor()->GetStateMachine(), nullptr);
}

// The tips on the first army: a tap at it to cast the heal, a press at it to send the sub-army.
TEST_F(TutorialBattle, TheFirstArmysTipsPointAtItWithTheirOwnHands) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  const auto [x, y, z] = team->GetPosition();
  (void)z;
  // Built with the same helper that formats hand positions, so the comparison does not depend on
  // how a coordinate is written as text.
  const std::string at = guide_battle::HandPoints({{x, y}});
  // The deployment is over at this point. Clearing its events leaves the two hands asked for below
  // as the only ones in the list.
  eng_.events().ClearHistory();
  eng_.Call("step", [] { g_guideFuncPointPveTeam(); });
  eng_.Call("step", [] { g_guideFuncTipSendSubArmy(); });
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_HAND_OPEN),
              ElementsAre("4 guide_battle_cast_heal " + at, "5 guide_tip_press_to_send_sub_army " + at));
}

TEST_F(TutorialBattle, InModeNoneTouchesReachNeitherAHandlerNorTheCamera) {
  Start();
  ASSERT_NE(Deploy(), nullptr);
  ASSERT_EQ(Mgr().input_mode(), Mode::None);
  // The camera and the number of move orders are noted after the deployment, since that may
  // already have changed both. The drag and the tap below must leave them as they are.
  const auto camera = g_fnGetBattleCamera()->GetPosition();
  const int moves = Executed("_CInstructionMoveTeam");
  Input(kDown, 600, 480);
  Input(kMove, 900, 300);
  Input(kUp, 900, 300);
  Tap(700, 480);
  eng_.Advance(0.1);
  EXPECT_EQ(g_fnGetBattleCamera()->GetPosition(), camera);
  EXPECT_EQ(Executed("_CInstructionMoveTeam"), moves);
  EXPECT_EQ(Executed("_CInstructionContainerMarkTarget"), 0);
  EXPECT_EQ(Executed("_CInstructionTeamCustomFormation"), 0);
}

TEST_F(TutorialBattle, FreeModeMovesTheArmyUntilTheFormationPositionsSignalStopsIt) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  eng_.events().ClearHistory();
  // The step does two things that belong together: it lets touches through and shows the hand
  // where to tap. The test then taps that same road point.
  eng_.Call("step", [&] { Mgr().MoveToFormatingPoint(); });
  EXPECT_EQ(Mgr().input_mode(), Mode::Free);
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_HAND_OPEN), ElementsAre("4 guide_battle_move_army 700,720"));
  const auto [fx, fy] = RoadPoint(guide_battle::kFormationPosition);
  Tap(fx, fy);
  eng_.Advance(0.05);
  EXPECT_EQ(Executed("_CInstructionMoveTeam"), 1);
  // The level's range trigger tells of the arrival.
  for (int i = 0; i < 200 && RaisedCount(EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION) == 0; ++i) eng_.Advance(0.05);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION), 1);
  EXPECT_EQ(Mgr().input_mode(), Mode::None);
  // Without a path no soldier walks on past the place where the formation is to be drawn.
  // Switching the input off alone would not stop a march that has already been ordered.
  for (CLogicActor* actor : team->GetActorArray()) EXPECT_FALSE(actor->HasMovingPath());
}

// One attempt at drawing the line. The offsets are all along x, in world units, and are added to
// the line's first, middle and last points.
struct Trace {
  const char* name;
  double start_dx;   // the press, beside the first point
  double middle_dx;  // one move sample, beside the line's middle
  double end_dx;     // the release, beside the last point
  bool accepted;
};

TEST_F(TutorialBattle, ATraceWithinFiveHundredUnitsGivesTheLinesOwnFormationAndOneSampleBeyondFailsIt) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  eng_.events().ClearHistory();
  eng_.Call("step", [&] { Mgr().Format(); });
  EXPECT_EQ(Mgr().input_mode(), Mode::Formating);
  const std::vector<std::pair<double, double>> line = Line();
  std::string points;
  // Joins the points as whole numbers separated by commas, the form in which the hand event
  // carries its path.
  for (const auto& [x, y] : line) points += (points.empty() ? "" : ",") + std::to_string(int(x)) + "," + std::to_string(int(y));
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_HAND_OPEN), ElementsAre("2 guide_tip_please_format " + points));
  // The formation the line's own points make, whatever is traced (the record keeps its bytes as
  // text).
  CCustomFormationGenerator expected;
  expected.Start();
  for (const auto& [x, y] : line) expected.AppendPoint(x, y);
  ASSERT_TRUE(std::get<0>(expected.End()));
  const std::string expected_data = engine::battle::CustomFormationToText(expected.GetSerializedData());
  // Emptied before the traces so that the last check, for formation data that could not be read,
  // looks at their messages alone.
  eng_.console().Clear();

  // The limit of 500 is tried from both sides at the press, the move and the release: 499 passes
  // and 501 fails. Each failing trace has a single fault, so the others cannot be the cause.
  const Trace traces[] = {
      {"all within", 499, -499, 499, true},
      {"a sample 501 beside the line", 0, 501, 0, false},
      {"a press 501 from the first point", 501, 0, 0, false},
      {"a release 501 from the last point", 0, 0, -501, false},
      {"a straight trace", 0, 0, 0, true},
  };
  int accepted = 0;
  for (const Trace& t : traces) {
    // The references point into line, which is declared outside the loop and does not change.
    const auto& [ax, ay] = line.front();
    const auto& [mx, my] = line[4];
    const auto& [bx, by] = line.back();
    Input(kDown, ax + t.start_dx, ay);
    Input(kMove, mx + t.middle_dx, my);
    // Later samples come back onto the line; a fault stays.
    Input(kMove, mx, my + 20);
    Input(kUp, bx + t.end_dx, by);
    eng_.Advance(0.1);
    // A running total: 1 after the first trace, unchanged through the three failures and 2 after
    // the last. A rejected trace must add neither an event nor an order, and it must not keep the
    // next one from being accepted.
    accepted += t.accepted;
    EXPECT_EQ(RaisedCount(EVTID::GUIDE_PLAYER_FORMATING_COMPLETED), accepted) << t.name;
    EXPECT_EQ(Executed("_CInstructionTeamCustomFormation"), accepted) << t.name;
    EXPECT_EQ(Mgr().input_mode(), Mode::Formating) << "the step leaves the mode: " << t.name;
  }
  const auto record = Field().mgr_instruction->GetRecord();
  // Goes through both recorded orders. The first trace was up to 499 units off and the last one
  // exact, yet their data must be the same text.
  for (const SInstructionRecord& r : record) {
    if (r.type_name == "_CInstructionTeamCustomFormation") {
      EXPECT_EQ(std::get<std::string>(r.fields.at("data")), expected_data);
    }
  }
  // The team took that formation.
  const engine::battle::Team* logic_team = Field().logic().FindTeam(*team->GetHandle());
  ASSERT_NE(logic_team, nullptr);
  EXPECT_EQ(logic_team->formation.kind, engine::battle::FormationKind::Custom);
  EXPECT_EQ(logic_team->formation.custom, expected.GetData()->custom);
  EXPECT_THAT(eng_.console().Lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("could not be read"))));
}

TEST_F(TutorialBattle, TheSegmentDistanceIsToTheNearestPointOfTheSegment) {
  using F = CGuideBattleFormationInput;
  // The values are squared, which spares the root. For (-3, 4) the nearest point is the start, 9 +
  // 16 = 25. A segment of no length has no direction to project on, and dividing by its squared
  // length would divide by zero; the distance to its one point is 4 + 9 = 13.
  struct Case {
    std::pair<double, double> p, a, b;
    double sqr;
  } cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, 9},     // beside the middle
      {{-3, 4}, {0, 0}, {10, 0}, 25},   // before the start: to a
      {{13, 4}, {0, 0}, {10, 0}, 25},   // past the end: to b
      {{3, 4}, {1, 1}, {1, 1}, 13},     // a segment of no length
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(F::SegmentDistanceSqr(c.p, c.a, c.b), c.sqr);
}

TEST_F(TutorialBattle, TheFocusStepMarksTheLeftTowersAndTellsOfTheFirstMarkOnly) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  eng_.events().ClearHistory();
  eng_.Call("step", [&] { Mgr().SetFocus(); });
  EXPECT_EQ(Mgr().input_mode(), Mode::Focus);
  // One marker for each of the two left towers. A pair names the scene object and the particle on
  // it, and both are needed to find the marker again and stop it.
  ASSERT_EQ(Mgr().array_particle_handle().size(), 2u);
  for (const auto& [handle, particle] : Mgr().array_particle_handle())
    EXPECT_EQ(Eng().scene().Find(handle)->particles().at(particle).file, "/effect/ui_xuanze06.par");
  // Gives the place of a facility by its level index. The cast is not tested, so the index must be
  // one of the level's facilities.
  const auto at = [&](int64_t index) {
    const auto [x, y, z] = dynamic_cast<CLogicFacility*>(Field().GetObjectByIndex(index))->GetActor()->GetPosition();
    (void)z;
    return std::pair{x, y};
  };
  // Open ground: nothing.
  Tap(500, 800);
  eng_.Advance(0.05);
  EXPECT_EQ(Executed("_CInstructionContainerMarkTarget"), 0);
  // A drag that ends on a tower is no tap.
  const auto [t1x, t1y] = at(1001);
  // The press lies 200 units beside the tower and the release on it. If the release alone were
  // looked at, a player who drags across the field would mark the tower by accident.
  Input(kDown, t1x - 200, t1y);
  Input(kMove, t1x, t1y);
  Input(kUp, t1x, t1y);
  eng_.Advance(0.05);
  EXPECT_EQ(Executed("_CInstructionContainerMarkTarget"), 0);
  // Two taps on two towers: two marks, one event.
  Tap(t1x, t1y);
  const auto [t2x, t2y] = at(1002);
  // A second mark is a valid order for the army, but the guide has already gone on from the first.
  // Raising the event again could end a later step too early.
  Tap(t2x, t2y);
  eng_.Advance(0.05);
  EXPECT_EQ(Executed("_CInstructionContainerMarkTarget"), 2);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PLAYER_SET_FOCUS), 1);
  for (CLogicActor* actor : team->GetActorArray())
    EXPECT_EQ(actor->GetActionStateType(), engine::battle::ActionState::Alert);
  // The end stops the markers and hands the team its AI.
  eng_.Call("step", [&] { Mgr().End(); });
  // Stopped markers are also taken out of the list, so none is left to be stopped twice.
  EXPECT_TRUE(Mgr().array_particle_handle().empty());
  EXPECT_EQ(Mgr().input_mode(), Mode::Free);
  EXPECT_NE(team->GetStateMachine(), nullptr);
}

TEST_F(TutorialBattle, SignalFiveHundredGoesOnlyOnceTheWholeTeamIsThroughTheGateAndWinsTheBattle) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  int completes = 0;
  // Listens for the signal itself and not for the victory that follows it. The counter is captured
  // by reference and lives as long as the test.
  Field().mgr_gametrigger.RegisterSignal(SIGNAL::GUIDE_BATTLE_COMPLETE, this, nullptr,
                                         [&](const SSignal&) { ++completes; });
  eng_.Call("step", [&] { Mgr().EngagingFire(); });
  for (CLogicActor* actor : team->GetActorArray())
    EXPECT_EQ(actor->GetActionStateType(), engine::battle::ActionState::Alert);
  Signal(guide_battle::kSignalFirstTowerCleaned);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_FIRST_TOWER_CLEANED), 1);
  // Puts the manager into a mode that takes input, so that the None after the gate's fall is a
  // real change and not the mode it was in anyway.
  eng_.Call("step", [&] { Mgr().SetFocus(); });
  Signal(guide_battle::kSignalGateCleaned);
  EXPECT_EQ(Mgr().input_mode(), Mode::None);
  // A copy of the pointers, so the loop over the soldiers does not depend on what the team does
  // with its own array while they pass the gate.
  const std::vector<CLogicActor*> actors = team->GetActorArray();
  // With a single soldier, the first one through would also be the last, and the test could not
  // tell the two rules apart.
  ASSERT_GE(actors.size(), 2u);
  for (CLogicActor* actor : actors) EXPECT_TRUE(actor->HasMovingPath()) << "marching to the end position";
  for (std::size_t i = 0; i < actors.size(); ++i) {
    // Checked before each soldier's signal. With 6 soldiers the count must still be 0 after five
    // of them, and the sixth brings it to 1.
    EXPECT_EQ(completes, 0) << i << " of " << actors.size() << " through";
    // The signal carries the soldier's handle, by which the manager knows who has passed. His
    // display object goes inactive at once, so he is out of sight before the others arrive.
    Signal(guide_battle::kSignalPlayerInGate, *actors[i]->GetHandle());
    EXPECT_FALSE(g_fnGetDisplayObject(actors[i])->GetObject()->active());
  }
  EXPECT_EQ(completes, 1);
  // The level's settle device wins the battle on it; the result hook reports it.
  for (int i = 0; i < 100 && RaisedCount(EVTID::GUIDE_BATTLE_SUCCEEDED) == 0; ++i) eng_.Advance(0.05);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_SUCCEEDED), 1);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_FAILED), 0);
  EXPECT_EQ(Mgr().input_handler(), nullptr);
}

// Either left tower may be marked: once it falls the gate is within the army's sight, so the gate
// falls too and the army marches through it.
class TutorialBattleMark : public TutorialBattle, public WithParamInterface<int64_t> {};

// Plays the whole battle in the order of the guide's steps, with no signal sent by hand. It shows
// that the level, the army's strength and the steps fit together, for either choice of tower.
TEST_P(TutorialBattleMark, TheLevelIsWonByTheStepsAndTouchesInTheirOrder) {
  Start();
  CLogicTeam* team = Deploy();
  ASSERT_NE(team, nullptr);
  const std::size_t soldiers = team->GetActorArray().size();
  // Runs until the event has come or the time is up and is true only for exactly one raise. The
  // history is not cleared in between, so an event that was already raised returns at once.
  const auto run_until = [&](int event, double seconds) {
    for (double t = 0; t < seconds && RaisedCount(event) == 0; t += 0.05) eng_.Advance(0.05);
    return RaisedCount(event) == 1;
  };
  eng_.Call("step", [&] { Mgr().MoveToFormatingPoint(); });
  const auto [fx, fy] = RoadPoint(guide_battle::kFormationPosition);
  Tap(fx, fy);
  ASSERT_TRUE(run_until(EVTID::GUIDE_PLAYER_IN_FORMATION_POSITION, 20));
  eng_.Call("step", [&] { Mgr().Format(); });
  const auto line = Line();
  Input(kDown, line.front().first, line.front().second);
  // The middle sample is 100 units off the line, well within what a trace may miss, as a real
  // finger would be.
  Input(kMove, line[4].first + 100, line[4].second);
  Input(kUp, line.back().first, line.back().second);
  ASSERT_TRUE(run_until(EVTID::GUIDE_PLAYER_FORMATING_COMPLETED, 1));
  eng_.Call("step", [&] { Mgr().EngagingFire(); });
  ASSERT_TRUE(run_until(EVTID::GUIDE_BATTLE_FIRST_TOWER_CLEANED, 30));
  eng_.Call("step", [&] { Mgr().SetFocus(); });
  const auto [tx, ty, tz] = dynamic_cast<CLogicFacility*>(Field().GetObjectByIndex(GetParam()))->GetActor()->GetPosition();
  (void)tz;
  Tap(tx, ty);
  ASSERT_TRUE(run_until(EVTID::GUIDE_PLAYER_SET_FOCUS, 1));
  // The marked tower and then the gate fall; the team marches through the gate and wins.
  bool gate_fell = false;
  // Registered before the fight for the gate begins, since a signal that has passed is not seen by
  // a later listener. The flag is needed because the gate's fall is followed here by its signal
  // and not by an event.
  Field().mgr_gametrigger.RegisterSignal(guide_battle::kSignalGateCleaned, this, nullptr,
                                         [&](const SSignal&) { gate_fell = true; });
  for (double t = 0; t < 60 && !gate_fell; t += 0.05) eng_.Advance(0.05);
  ASSERT_TRUE(gate_fell) << "the army stands after tower " << GetParam() << " fell";
  EXPECT_EQ(Mgr().input_mode(), Mode::None) << "marching through the gate";
  ASSERT_TRUE(run_until(EVTID::GUIDE_BATTLE_SUCCEEDED, 60));
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_BATTLE_FAILED), 0);
  // The count was taken right after the deployment. No soldier may be lost on the way, because the
  // end of the battle waits for the whole team to pass the gate.
  EXPECT_EQ(team->GetActorArray().size(), soldiers) << "the level's towers leave the army whole";
  EXPECT_EQ(Mgr().input_handler(), nullptr);
}
// Names the two runs Tower1001 and Tower1002, so a failure tells which tower was marked. Such
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LeftTowers, TutorialBattleMark, Values(1001, 1002),
                         [](const TestParamInfo<int64_t>& info) { return "Tower" + std::to_string(info.param); });

// ---- the start screen

TEST_F(TutorialBattle, TheStartScreenOpensUnderHideAllWithOneItemWhoseEnergyStaysHidden) {
  // Set before the start, so the screen has to open against the hiding and not merely stay open
  // under it.
  eng_.Call("hide", [] { g_guideFuncSetHideAllUI(true); });
  Start();
  ASSERT_TRUE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  const auto* ui = dynamic_cast<CBattleStartGuideUI*>(CUIManage::Singleton().GetUIController("CBattleStartGuideUI"));
  ASSERT_NE(ui, nullptr);
  CBattleStartGuidePrefab& panel = *ui->ui_main;
  ASSERT_NE(panel.main_hero, nullptr);
  EXPECT_EQ(panel.GetScrollListItemCount(panel.scl_hero), 1);
  EXPECT_TRUE(panel.main_hero->IsSelected()) << "selected for deploying";
  // Checks both the panel's own controls and those of its one hero item. The text passed in tells
  // in a failure whether it was the opening or a refresh that showed one.
  const auto hidden = [&](const char* when) {
    for (int id : CBattleStartGuidePrefab::kEnergyControls) EXPECT_FALSE(panel.GetControl(id)->visible) << when << id;
    for (int id : CGuideHeroMainItemPrefab::kEnergyControls)
      EXPECT_FALSE(panel.main_hero->GetControl(id)->visible) << when << id;
  };
  hidden("opened ");
  // Every refresh, also with supplying unlocked (the base item would show its energy then).
  eng_.Call("show", [&] { panel.main_hero->EnableSupplyArmy(); });
  eng_.Advance(1);
  // Each of these events makes the screen refresh, which could show the energy again or add
  // another item. The hiding is checked after each one, and the number of items once at the end.
  for (int event : {EVTID::BATTLE_ENERGY_CHANGE, EVTID::BATTLE_ACTOR_BORN, EVTID::BATTLE_ACTOR_DEAD}) {
    Raise(event);
    hidden("refreshed ");
  }
  EXPECT_EQ(panel.GetScrollListItemCount(panel.scl_hero), 1);
}

TEST_F(TutorialBattle, TheStartScreenTakesNoTapItselfAndClosesWhenTheBattleStateIsLeft) {
  Start();
  ASSERT_TRUE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  engine::Control* item = ui_touch::Lookup("CBattleStartGuideUI/CBattleStartGuidePrefab/1[0]/1");
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(eng_.gui().Touch(*item)) << "the panel's GUI takes no input";
  // Touches on the panel's empty parts reach the battle field.
  const auto* ui = dynamic_cast<CBattleStartGuideUI*>(CUIManage::Singleton().GetUIController("CBattleStartGuideUI"));
  // The screen lies over the battle field. Its GUI and its hero list must both let touches
  // through, since a list that kept them would cover the ground the player has to tap.
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->ui_main->gui->touch_through());
  EXPECT_TRUE(ui->ui_main->scl_hero->touch_through);
  // The battle's own end does not close it; leaving the state does.
  Raise(EVTID::GUIDE_BATTLE_SUCCEEDED);
  EXPECT_TRUE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  eng_.Call("leave", [] { g_game_client->EnterGameState(EGameState::Main); });
  // The change of state is not finished within the call, so up to a second is run. The loop ends
  // as soon as the battle state is left, and the screen must be closed by then.
  for (int i = 0; i < 20 && InBattle(); ++i) eng_.Advance(0.05);
  EXPECT_FALSE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
}

TEST_F(TutorialBattle, OnlyTheTutorialBattlesStartOpensTheStartScreen) {
  Start();
  // The start has opened the screen, so it is closed by hand first. Otherwise a screen still open
  // from before could not be told from one opened by the events below.
  eng_.Call("close", [] {
    if (CUIBaseController* ui = CUIManage::Singleton().GetUIController("CBattleStartGuideUI")) ui->Close();
  });
  ASSERT_FALSE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  // The same event with another battle type comes first and must do nothing. The raise with the
  // tutorial's type then shows that the screen can still open, so the first result was not due to
  // the closing.
  Raise(EVTID::BATTLE_START, engine::Args(static_cast<int>(EBattleType::Pve)));
  EXPECT_FALSE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
  Raise(EVTID::BATTLE_START, engine::Args(static_cast<int>(EBattleType::Guide)));
  EXPECT_TRUE(test_support::ScreenShows(eng_, "CBattleStartGuideUI"));
}

}  // namespace
