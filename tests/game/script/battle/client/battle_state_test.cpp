// The battle state with the client's glue, driven as a builder and the player drive it: loading
// in one Radar run, display objects with their bars, enemy slots, the win sequence and its
// cancelling, input routing, the soldier freeze and a team's scope.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/language.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"
#include "game/script/object_base/object_attached_ui.h"
#include "support/field_instance.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// The hero comes first here but goes last into the shared helper. The camp-like second argument is
// left at 0 and the first text empty, so the army a soldier is put into carries the role.
CProtoBattleSoldier Soldier(int32_t hero, int32_t actor, int32_t num, int32_t x, int32_t y) {
  CProtoBattleSoldier s = test_support::Soldier("", 0, actor, num, x, y, {}, hero);
  s.PowerValParam = "7";
  return s;
}

// Two armies far apart on the nation-war scene: nothing happens until a test makes it.
CProtoBattleStartData FarApart() {
  // Both armies stand at y 1200 with x 600 against 4200, so 3600 lie between them. Two soldiers
  // each give the four actors and two teams counted below, and the 600 of battle time outlasts the
  // few seconds a test advances.
  CProtoBattleStartData data;
  data.RandSeed = 77;
  data.BattleTime = 600;
  CProtoBattleStartArmy a, b;
  a.RoleId = "7001";
  a.AllianceUid = "0";
  a.BattleSoldier.push_back(Soldier(101, 1001, 2, 600, 1200));
  b.RoleId = "7002";
  b.AllianceUid = "0";
  b.BattleSoldier.push_back(Soldier(201, 1001, 2, 4200, 1200));
  data.BattleStartArmy.push_back(a);
  data.BattleStartArmy.push_back(b);
  return data;
}

// Context() wires the callbacks to the members below, Start() enters the state with it and runs
// the clock until the battle has begun, and a test then acts on Field() or State() and advances
// the engine to see the effect. The callbacks capture the fixture, so every context made in one
// test writes to the same log and counters.
class ClientBattle : public test_support::GameRoad {
 protected:
  // The clock starts at a fixed moment in a fixed zone, so runs repeat. A test that needs texts
  // beyond these two files has to add them itself.
  ClientBattle() : GameRoad("UTC") { LoadGameAt(1700000000, {"/language/lang_pvp.xml", "/language/lang_main.xml"}); }

  BattleContextPtr Context(const CProtoBattleStartData& data = FarApart()) {
    auto ctx = std::make_shared<CBattleContext>();
    // The viewer is 7001, which makes 7002 the hostile side. The id 42 comes back in the console
    // line of the settlement test.
    ctx->battle_data = g_fnFillPvpBattleData(data, std::string("42"), "7001");
    ctx->func_load_callback = [this] { log_.push_back("load"); };
    ctx->enter_state_end_callback = [this](EGameState) { log_.push_back("entered"); };
    ctx->result_callback = [this] { log_.push_back("result"); };
    // The bar is attached while the display object is being made, so a test can fetch it by the
    // hit-point attribute as soon as the object exists.
    ctx->actor_creating_callback = [this](CActorObject& actor) {
      ++actors_;
      actor.SetStateBar<CActorHealthBar>(engine::battle::kAttrHp, EActorHealthBarImage::Green,
                                         EActorHealthBarImage::Yellow, EActorHealthBarImage::Red);
    };
    ctx->team_creating_callback = [this](CTeamObject&) { ++teams_; };
    return ctx;
  }
  // Enters the battle and runs the loading until the battle has started.
  void Start(BattleContextPtr ctx) {
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx); });
    // Loading needs frames, so time is advanced in steps of 0.05 for at most 100 rounds, that is 5
    // seconds. State and field are tested for null first because neither need exist in the early
    // rounds.
    for (int i = 0; i < 100 && !(State() && State()->GetBattleField() && State()->GetBattleField()->IsBattleStarted()); ++i)
      eng_.Advance(0.05);
    ASSERT_TRUE(State()->GetBattleField()->IsBattleStarted());
  }
  CGameStateBattle* State() { return g_fnGetBattleState(); }
  CBattleFieldInstance& Field() { return *State()->GetBattleField(); }
  CLogicActor* FirstActor(const std::string& role) {
    // Teams are asked for by index from 1, actors by place from 0. A missing team gives null,
    // which callers can assert on.
    CLogicTeam* team = Field().GetTeamByIndex(role, 1);
    return team ? team->GetActorAt(0) : nullptr;
  }
  // How many of the towers (by index: a felled tower's object goes) still stand.
  int Standing(const std::vector<int64_t>& towers) {
    int n = 0;
    for (int64_t index : towers) {
      // The lookup is repeated on each call. An index whose object has gone yields null and counts
      // as fallen, as does a tower whose actor is dead; each one left adds 1 to the sum.
      const auto* t = dynamic_cast<const CLogicFacility*>(Field().GetIndexedObject(index));
      n += t && t->GetActor() && !t->GetActor()->IsDead();
    }
    return n;
  }
  // The towers get camp -1, neither army's role, and a win of the viewer fells them as hostile.
  // The pointer returned holds only as long as the tower does, so tests that fell towers keep its
  // index instead.
  CLogicFacility* Tower(double x, double y) {
    SFacilityParam p;
    p.actor_id = 30001;
    p.camp_id = -1;
    p.position = {x, y};
    return g_fnCreatePveIndexedFacility(p);
  }

  std::vector<std::string> log_;
  int actors_ = 0, teams_ = 0;
};

TEST_F(ClientBattle, AnImmediateBattleLoadsInOneRunAndEachActorAndTeamGetsItsDisplayObject) {
  Start(Context());
  EXPECT_THAT(log_, ElementsAre("load", "entered")) << "the load callback after the field skills, before the end";
  EXPECT_EQ(RaisedLines(EVTID::BATTLE_START), std::vector<std::string>{"1"});
  // The battle has started, but the display objects are counted only after a little more time has
  // passed.
  eng_.Advance(0.1);
  EXPECT_EQ(actors_, 4);
  EXPECT_EQ(teams_, 2);
  // Looks were loaded ahead: the viewer's side in its own looks, the other's in the enemy's.
  const auto& art = Eng().scene_resources().preloaded_art();
  // Four soldiers leave two entries: each look is listed once, however many soldiers wear it.
  EXPECT_THAT(art, ElementsAre("soldier_ally", "soldier_enemy"));
  // The view step stored the camera's start and went to the scene's detection zoom.
  ASSERT_TRUE(State()->battle_data()->camera_pos);
  // The stored x is that of the viewer's own army, 600. The stored zoom of 0.6 is the one from
  // before the view step, while the camera itself already stands at 0.5.
  EXPECT_DOUBLE_EQ(State()->battle_data()->camera_pos->first, 600);
  EXPECT_DOUBLE_EQ(*State()->battle_data()->camera_zoom, 0.6);
  EXPECT_DOUBLE_EQ(g_fnGetBattleCamera()->GetZoom(), 0.5);
  // The second number sits above the lower 16 bits: 2 * 65536 + 1 = 131073.
  EXPECT_EQ(g_fnCalcActorFlag(1, 2), 131073);
}

TEST_F(ClientBattle, AHealthBarShowsFromTheFirstDamageWithTheImageOfItsShare) {
  Start(Context());
  eng_.Advance(0.1);
  CLogicActor* actor = FirstActor("7001");
  ASSERT_NE(actor, nullptr);
  const auto display = std::dynamic_pointer_cast<CActorObject>(g_fnGetDisplayObject(actor));
  ASSERT_NE(display, nullptr);
  auto* bar = dynamic_cast<CActorHealthBar*>(display->GetStateBar(engine::battle::kAttrHp));
  ASSERT_NE(bar, nullptr);
  // The engine's bar is looked up by its handle at each call, so the answer is the current one and
  // not a copy from before the damage.
  const auto shown = [&] { return g_fnGetBattleDisplay().FindStateBar(bar->bar())->visible; };
  EXPECT_FALSE(shown()) << "hidden while unharmed";
  struct Case {
    int64_t hp;
    // Of 300 hit points these are shares of 1, 0.6, 0.3 and about 0.67. Exactly 0.6 is already
    // yellow and exactly 0.3 already red, while the last case shows that healing brings the green
    // image back.
    EActorHealthBarImage image;
  } cases[] = {{300, EActorHealthBarImage::Green}, {180, EActorHealthBarImage::Yellow},
               {90, EActorHealthBarImage::Red}, {200, EActorHealthBarImage::Green}};
  ASSERT_EQ(actor->GetMaxHP(), 300);
  for (const Case& c : cases) {
    Field().logic().SetHp(*actor->GetHandle(), c.hp);
    // Checked before the image, so that a value the logic did not take over is not mistaken for a
    // wrong choice of image.
    ASSERT_EQ(actor->GetHP(), c.hp);
    eng_.Advance(0.01);
    EXPECT_EQ(bar->curr_image_type(), c.image) << c.hp;
  }
  EXPECT_TRUE(shown()) << "visible from the first damage on, also when healed";
  const engine::StateBar* b = g_fnGetBattleDisplay().FindStateBar(bar->bar());
  // The filled slot is as wide as the share of the full 72: 72 * 200 / 300 = 48.
  EXPECT_DOUBLE_EQ(b->slots[1].width, 72 * 200.0 / 300);
  EXPECT_EQ(b->slots[1].image, "/image/health_bar/green.png");
}

TEST_F(ClientBattle, AWinFellsTheHostileBuildingsOneByOneBeforeTheResultALossFellsNone) {
  Start(Context());
  // By index: a felled tower's object goes, so no pointer to it is kept.
  std::vector<int64_t> towers;
  for (int i = 0; i < 4; ++i) towers.push_back(Tower(800 + 60 * i, 1400)->index());
  const auto standing = [&] { return Standing(towers); };
  ASSERT_EQ(standing(), 4);
  eng_.Call("win", [&] { Field().SetBattleResult(true); });
  // Input is held from the moment of the win until the result is called, so the player cannot act
  // during the sequence.
  EXPECT_TRUE(g_fnGetBattleDisplay().input_captured());
  // The four towers fall at 0.5, 1.0, 1.5 and 1.9 s, the fourth gap being the first shorter one.
  // The waits add up to 0.45, 0.55, 1.05, 1.55 and 1.95 s, so each check lies 0.05 s from a fall
  // and does not hang on frame rounding.
  const std::pair<double, int> steps[] = {{0.45, 4}, {0.1, 3}, {0.5, 2}, {0.5, 1}, {0.4, 0}};
  for (const auto& [wait, left] : steps) {
    eng_.Advance(wait);
    EXPECT_EQ(standing(), left);
  }
  EXPECT_TRUE(log_.empty() || log_.back() != "result");
  // This brings the clock to 2.05 s, just past the result, which is due a tenth after the last
  // fall at 1.9 s.
  eng_.Advance(0.1);
  EXPECT_EQ(log_.back(), "result");
  EXPECT_FALSE(g_fnGetBattleDisplay().input_captured());
}

// The gaps shrink by a tenth every three buildings down to none: from the 16th on every building
// falls with the 15th, at 4.5 s, and the result follows a tenth later.
TEST_F(ClientBattle, AWinsBuildingsFromTheSixteenthOnFallTogetherWithTheFifteenth) {
  Start(Context());
  std::vector<int64_t> towers;
  // Rows of six, 60 apart: the 17 towers fill y 1400 and 1460 and put the last five at y 1520, so
  // no two share a place.
  for (int i = 0; i < 17; ++i) towers.push_back(Tower(800 + 60 * (i % 6), 1400 + 60 * (i / 6))->index());
  const auto standing = [&] { return Standing(towers); };
  ASSERT_EQ(standing(), 17);
  eng_.Call("win", [&] { Field().SetBattleResult(true); });
  // Three gaps each of 0.5, 0.4, 0.3, 0.2 and 0.1 s sum to 4.5 s for the 15th tower. The first
  // twelve need 4.2 s and the 13th 4.3 s, so at 4.35 s 17 - 13 = 4 are left.
  eng_.Advance(4.35);
  EXPECT_EQ(standing(), 4) << "the 13th fell at 4.3 s";
  eng_.Advance(0.1);
  EXPECT_EQ(standing(), 3) << "the 14th fell at 4.4 s";
  eng_.Advance(0.1);
  EXPECT_EQ(standing(), 0) << "the 15th to the 17th at 4.5 s";
  EXPECT_TRUE(log_.empty() || log_.back() != "result");
  eng_.Advance(0.1);
  EXPECT_EQ(log_.back(), "result");
}

TEST_F(ClientBattle, ALossCallsTheResultAtOnceAndReplacingTheBattleCancelsAPendingWin) {
  Start(Context());
  CLogicFacility* tower = Tower(800, 1400);
  eng_.Call("lose", [&] { Field().SetBattleResult(false); });
  // No time is advanced between the call and this check: a loss has no sequence, and its result
  // comes inside the call. For the same reason the tower's pointer is still good on the next line.
  EXPECT_EQ(log_.back(), "result");
  EXPECT_FALSE(tower->GetActor()->IsDead());

  log_.clear();
  eng_.Call("reload", [&] { State()->LoadBattle(Context()); });
  // The new battle loads over frames like the first, and a win before its start would not test a
  // running battle.
  for (int i = 0; i < 100 && !Field().IsBattleStarted(); ++i) eng_.Advance(0.05);
  // With a hostile tower standing the win has something to fell, so its result is still pending
  // when the battle is replaced.
  Tower(800, 1400);
  eng_.Call("win", [&] { Field().SetBattleResult(true); });
  log_.clear();
  eng_.Call("reload", [&] { State()->LoadBattle(Context()); });
  EXPECT_FALSE(Field().GetBattleResult()) << "a new battle";
  // Five seconds are far more than the 0.6 s one tower would need. Both contexts write to the same
  // log, so a result from either battle would show up here.
  eng_.Advance(5);
  EXPECT_THAT(log_, ::testing::Not(::testing::Contains("result"))) << "the old battle's result never comes";
}

TEST_F(ClientBattle, EnemySlotsTurnIntoActorIdsByTheMissionsDifficulty) {
  auto ctx = Context();
  // The mission row and the difficulty go into the context before the state is entered. The id of
  // a slot then carries the level in its last digits, which is why the clamp shows as 110 in the
  // second one.
  ctx->battle_wov_id = 1;
  ctx->difficulty = 3;
  Start(ctx);
  EXPECT_EQ(State()->GetSlotActorId(1), 5008);
  EXPECT_EQ(State()->GetSlotActorId(2), 6110) << "clamped to level 110";
}

// Both ends of the level range at difficulty 0: table level 0 is raised to 1, 1 and 110 stay.
TEST_F(ClientBattle, EnemySlotLevelsAreRaisedToOneAndKeptAtTheTop) {
  // The row must be in the table before the battle that names it starts. The comma lists pair up
  // by place, and slots count from 1: slot 1 is 5000 at level 0, slot 2 is 6000 at level 1, slot 3
  // is 7000 at level 110.
  ASSERT_TRUE(wov_pve_battle->LoadMessageBaseData(
      "pve_battle.wov",
      "wov 1\nId:INT\tType:STRING\tScene_File:STRING\tObject_File:STRING\tTime:INT\tEnemy_Actor:STRING\t"
      "Enemy_level:STRING\n9\tpve_battle_9\tnation_war.xml\tpve_1.xml\t60\t5000,6000,7000\t0,1,110\nend\n"));
  auto ctx = Context();
  ctx->battle_wov_id = 9;
  ctx->difficulty = 0;
  Start(ctx);
  EXPECT_EQ(State()->GetSlotActorId(1), 5001) << "level 0 is raised to 1";
  EXPECT_EQ(State()->GetSlotActorId(2), 6001);
  // Base plus level: 7000 + 110 = 7110, the top of the range with nothing cut off. The slots above
  // give 5000 + 1 and 6000 + 1.
  EXPECT_EQ(State()->GetSlotActorId(3), 7110);
}

TEST_F(ClientBattle, InputGoesToTheScreensThenTheBuilderThenTheCamera) {
  std::vector<std::string> heard;
  auto ctx = Context();
  ctx->logic_input_callback = [&](int, int action, int, double, double) {
    heard.push_back("logic " + std::to_string(action));
    // Returning true ends the input's way. The screens take action 0, so the builder does not hear
    // it; they pass action 2 on, and the builder takes that one before it can move the camera.
    return action == 2;
  };
  Start(ctx);
  State()->SetUiInputCallback([&](int, int action, int, double, double) {
    heard.push_back("ui " + std::to_string(action));
    return action == 0;
  });
  const auto before = g_fnGetBattleCamera()->GetPosition();
  // The point moves 200 to the right between the two inputs, so a camera that heard them would
  // have something to follow.
  eng_.states().Input(1, 0, 0, 100, 100);
  eng_.states().Input(1, 2, 0, 300, 100);
  EXPECT_THAT(heard, ElementsAre("ui 0", "ui 2", "logic 2"));
  EXPECT_EQ(g_fnGetBattleCamera()->GetPosition(), before) << "nothing reached the camera";
}

TEST_F(ClientBattle, TheSettlementFreezesTheSoldiersOfEveryCampAndKeepsTheirHitPoints) {
  Start(Context());
  CLogicActor* mine = FirstActor("7001");
  CLogicActor* theirs = FirstActor("7002");
  // An odd value well below the maximum, set before the settlement, shows that the freeze neither
  // refills nor clears hit points while it zeroes speed and scout range.
  Field().logic().SetHp(*theirs->GetHandle(), 123);
  eng_.Call("lose", [&] { Field().SetBattleResult(false); });
  for (CLogicActor* a : {mine, theirs}) {
    EXPECT_EQ(a->GetAttrInt(engine::battle::kAttrMoveSpeedBase), 0);
    EXPECT_EQ(a->GetAttrInt(engine::battle::kAttrScoutRange), 0);
  }
  EXPECT_EQ(theirs->GetHP(), 123);
  EXPECT_TRUE(eng_.console().HasPart("CGameStateBattle: battle 42 lost frame "));
}

TEST_F(ClientBattle, ATeamsScopePullsPointsOntoItsRingWithinTheTolerance) {
  Start(Context());
  eng_.Advance(0.1);
  CLogicTeam* team = Field().GetTeamByIndex("7001", 1);
  const auto display = std::dynamic_pointer_cast<CTeamObject>(g_fnGetDisplayObject(team));
  ASSERT_NE(display, nullptr);
  // Outer radius 600 and inner radius 0, a full disc. All points below differ from the centre in x
  // alone, so their distance is simply dx.
  CTeamScopeDisplayer::Create(*display, "/image/range_green.png", 600, 0);
  const engine::Vec3 c = display->GetPosition();
  struct Case {
    double dx;
    double tolerance;
    bool inside;
    double x;
  } cases[] = {{650, 100, true, 600}, {700, 100, true, 600},  {701, 100, false, 701},
               {300, 100, true, 300}, {650, -5, false, 650}, {600, 0, true, 600}};
  for (const Case& k : cases) {
    const auto [inside, x, y] = display->CheckPosInScope(c.x + k.dx, c.y, k.tolerance);
    EXPECT_EQ(inside, k.inside) << k.dx;
    EXPECT_NEAR(x - c.x, k.x, 1e-9) << k.dx;
  }
  // A ring with a hole: a point within the widened hole's edge is pushed out onto the inner circle.
  CTeamScopeDisplayer::Create(*display, "/image/range_green.png", 600, 200);
  // The hole's edge gives way by the tolerance, again with the end included: 200 - 50 = 150 is
  // moved out to 200 and 149 is refused. The centre itself has no direction, and with a tolerance
  // of 200 it lands on the +x side.
  const Case ring[] = {{200, 0, true, 200}, {150, 50, true, 200}, {149, 50, false, 149}, {0, 200, true, 200}};
  for (const Case& k : ring) {
    const auto [inside, x, y] = display->CheckPosInScope(c.x + k.dx, c.y, k.tolerance);
    EXPECT_EQ(inside, k.inside) << "ring " << k.dx;
    EXPECT_NEAR(x - c.x, k.x, 1e-9) << "ring " << k.dx;
  }
  display->SetScopeVisible(true);
  eng_.Advance(0.1);
  EXPECT_LT(display->scope_display()->current_alpha(), 255) << "it pulses while shown";
}

TEST_F(ClientBattle, AMarkWithoutTargetQueuesZeroAndStopsTheMarkParticle) {
  Start(Context());
  eng_.Advance(0.1);
  CLogicTeam* team = Field().GetTeamByIndex("7001", 1);
  CLogicActor* target = FirstActor("7002");
  const auto shown = g_fnGetDisplayObject(target);
  ASSERT_NE(shown, nullptr);
  eng_.Call("mark", [&] { State()->SetMarkTarget(*team, target); });
  // The particle is on the target's display object as soon as the call returns, whereas the
  // instruction waits for a logic frame.
  ASSERT_EQ(shown->GetObject()->particles().size(), 1u);
  EXPECT_EQ(shown->GetObject()->particles().begin()->second.file, "/effect/jihuo.par");
  eng_.Call("unmark", [&] { State()->SetMarkTarget(*team, nullptr); });
  EXPECT_TRUE(shown->GetObject()->particles().empty());
  eng_.Advance(0.1);  // the instructions run on the next logic frames
  const auto record = Field().mgr_instruction->GetRecord();
  // Both calls leave an instruction in the order made: first the target's guid, then 0 for no
  // target. Clearing a mark is thus recorded like setting one.
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(std::get<int64_t>(record[0].fields.at("target_actor_id")), target->GetGuid());
  EXPECT_EQ(std::get<int64_t>(record[1].fields.at("target_actor_id")), 0);
}

TEST_F(ClientBattle, ABuildingTappedBeforeTheStartShowsItsNameAndRangeAndNothingOnceItRuns) {
  Start(Context());
  CLogicFacility* tower = Tower(1200, 1200);
  eng_.Advance(0.05);
  const auto shown = std::dynamic_pointer_cast<CActorObject>(g_fnGetDisplayObject(tower->GetActor()));
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->NameLevelShown());
  EXPECT_EQ(shown->NameLevelText(), "tower_30001 Lv.1");
  // The label and range of CBuildShowUIMgr: the layout over the art's height (80), the range of
  // the actor row; the actor owns them, outside its attached-GUI table.
  ASSERT_NE(shown->name_level(), nullptr);
  // The label hangs on the engine object under its own key, as the count of 1 below shows, yet
  // does not appear among the actor's attached interfaces.
  EXPECT_EQ(shown->AttachedUiCount(), 0u);
  const auto& attached = shown->GetObject()->attached();
  ASSERT_EQ(attached.count(CBuildShowUIMgr::kNameLevelGui), 1u);
  EXPECT_DOUBLE_EQ(attached.at(CBuildShowUIMgr::kNameLevelGui).offset.z, 80 + 20 + 36);
  ASSERT_EQ(shown->GetObject()->range_displays().size(), 1u);
  // A reference into the engine object, read again after the taps to see the same range switch on
  // and off. It must not be used once the object is destroyed.
  const engine::RangeDisplay& range = *shown->GetObject()->range_displays().front();
  EXPECT_EQ(&range, shown->scope_displayer());
  EXPECT_EQ(range.texture, CBuildShowUIMgr::kRangeTexture);
  EXPECT_DOUBLE_EQ(range.range, 240);
  EXPECT_DOUBLE_EQ(range.min_range, 0);
  EXPECT_FALSE(range.on);
  // The battle runs: a tap selects it, and nothing shows.
  g_fnGetBattleDisplay().Select(shown->GetHandle());
  EXPECT_FALSE(shown->NameLevelShown());
  // Set directly, since Start() leaves the battle running and a running battle shows nothing on a
  // tap.
  Field().in_battle = false;  // as during a campaign's preparation
  g_fnGetBattleDisplay().Select(shown->GetHandle());
  EXPECT_TRUE(shown->NameLevelShown());
  EXPECT_TRUE(shown->name_level()->gui->visible());
  EXPECT_TRUE(range.on);
  g_fnGetBattleDisplay().Unselect();
  EXPECT_FALSE(shown->NameLevelShown());
  EXPECT_FALSE(range.on);
  // The label goes before its display object, which takes the layout with it.
  eng_.Call("destroy", [&] { shown->Destroy(); });
  EXPECT_EQ(shown->name_level(), nullptr);
}

TEST_F(ClientBattle, TheStartCameraWithoutAStoredPositionOnlyZoomsFromTheMaximum) {
  Start(Context());
  CMainCamera* camera = g_fnGetBattleCamera();
  // Entering the battle has stored both values, so they are emptied here to reach the branch
  // without a stored start.
  State()->battle_data()->camera_pos.reset();
  State()->battle_data()->camera_zoom.reset();
  camera->SetPosition(1000, 900, 0);
  // Read before the call, because this is the zoom the camera has to come back to after jumping to
  // the maximum.
  const double zoom = camera->GetZoom();
  g_fnBattleSetBattleStartCamera();
  EXPECT_DOUBLE_EQ(camera->GetZoom(), camera->GetZoomMax()) << "from the maximum at once";
  eng_.Advance(3);
  EXPECT_NEAR(camera->GetZoom(), zoom, 1e-9);
  EXPECT_EQ(camera->GetPosition(), std::make_pair(1000.0, 900.0));
}

TEST_F(ClientBattle, AMissionBoardsStepsFollowTheirSignalsFromTheStart) {
  // The steps' texts come from these files, which the fixture does not load.
  for (const char* file : {"/language/lang_battle.xml", "/language/lang_common_messagebox.xml"})
    CLanguageMgr::Get().AddFileByResource(file);
  Start(Context());
  SMissionBoardParam board;
  board.mission_id = 1;
  // The order shows in the sends below: activate (0 for at once), complete 501, fail 502, reset
  // 503, add 504, subtract 505, and the target of 3.
  board.step_param[0] = SMissionStepParam{0, 501, 502, 503, 504, 505, 3};
  board.step_param[1] = SMissionStepParam{9, 0, 0, 0, 0, 0, 1};  // Step_2 is 0: no step there
  board.step_param[2] = SMissionStepParam{510, 511, 0, 0, 512, 0, 60};
  eng_.Call("board", [&] { g_fnCreateBattleMission(board); });
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_MISSION_NEW), 1);
  CBattleMission* mission = State()->GetBattleMission();
  ASSERT_NE(mission, nullptr);
  ASSERT_EQ(mission->GetStepArray().size(), 2u);
  // The mission's id is followed by the step's place counted from 1, giving 11 and 13. The gap at
  // 12 is kept, so later steps are not renumbered.
  EXPECT_THAT(mission->GetPrepareStepIndexArray(), ElementsAre(11, 13));
  CBattleMissionStep* count = mission->GetStep(11);
  CBattleMissionStep* time = mission->GetStep(13);
  ASSERT_TRUE(count && time);
  EXPECT_EQ(count->GetState(), EBattleMissionStepState::Running) << "no activate signal: running at once";
  EXPECT_EQ(time->GetState(), EBattleMissionStepState::Sleep);
  auto& signals = Field().mgr_gametrigger;
  for (int i = 0; i < 5; ++i) signals.SendSignal(504);
  EXPECT_EQ(count->current_count(), 3) << "adds stop at the target";
  EXPECT_EQ(count->GetProgressDesc(), "3/3");
  signals.SendSignal(505);
  signals.SendSignal(503);
  EXPECT_EQ(count->current_count(), 0);
  signals.SendSignal(501);
  EXPECT_EQ(count->GetState(), EBattleMissionStepState::Completed);
  // The step is already completed, so a signal that would otherwise end it differently changes
  // nothing.
  signals.SendSignal(502);
  EXPECT_EQ(count->GetState(), EBattleMissionStepState::Completed) << "finished once";
  signals.SendSignal(510);
  EXPECT_EQ(time->GetState(), EBattleMissionStepState::Running);
  // The timed step counts its 512 signals down from the target: 60 - 15 = 45, shown as minutes and
  // seconds.
  for (int i = 0; i < 15; ++i) signals.SendSignal(512);
  EXPECT_EQ(time->GetProgressDesc(), "00:45");
  EXPECT_THAT(time->GetDesc(), ::testing::EndsWith(" (optional)"));
}

}  // namespace
