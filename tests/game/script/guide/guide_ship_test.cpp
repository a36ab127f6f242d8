// The tutorial's ship on the world map (where it starts, its pauses, its arrival, a second making)
// and the flying controls, by their step functions.
#include "game/script/guide/guide_ship.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/guide/guide_file.h"
#include "engine/scene/main_camera.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/guide/guide_registry.h"
#include "game/script/ui_main_right_down_fun.h"
#include "game/script/utils/gui_layout.h"
#include "support/click_sound.h"
#include "support/world_map_road.h"

namespace {

using namespace game;

// Sets the tutorial's ship and its flying controls going through the g_guideFunc functions, on a
// settled map with a known role, then moves time on with Tick. What happened is read back from the
// ship object, the map's march list, the camera, the raised events and the list of drama nodes
// that ran. The guide runner and the global switch are shared state, so they are put back after
// each test.
class GuideShipTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    EnterSettledMap();
    g_game_client->player_attribute->role_id = "1001";
  }
  // The guide goes first, while the map under it still stands. g_guide_enable is a global that the
  // step file test turns on, so without the reset it would stay on for later tests.
  void TearDown() override {
    eng_.guide().CleanUp();
    g_guide_enable = false;
    WorldMapRoad::TearDown();
  }
  void SetBase(int x, int y) {
    g_game_client->player_attribute->base_grid_x = x;
    g_game_client->player_attribute->base_grid_y = y;
  }
  void Call(const char* what, const std::function<void()>& fn) { eng_.Call(what, fn); }
  // How far the ship stands from its start, in route units.
  double Travelled(const CHexaGuideMarchRoute& ship) {
    const auto [x, y] = ship.GetMarchPosition();
    return std::hypot(x - ship.from_world_x, y - ship.from_world_y) / ship.unit_length;
  }
  // Ticks in frames until the event has been raised or the time is up.
  void TickUntil(int event, double seconds) {
    for (double t = 0; t < seconds && RaisedCount(event) == 0; t += 0.05) Tick(0.05);
  }
};

TEST_F(GuideShipTest, TheShipStartsOnTheFirstInMapSideOfTheBase) {
  // The edges are found by walking from the base until InMap fails, so the cases hold for whatever
  // size the test map has.
  const CHexagonMap& map = *Map().hexa_map;
  int left = kBaseX;
  while (map.InMap(left - 1, kBaseY)) --left;
  int top = kBaseY;
  while (map.InMap(kBaseX, top - 1)) --top;
  // The order of the rows matters. The last one moves the base back to the middle but still
  // expects (left, top), which is the start that the row before it left behind.
  struct Case {
    int base_x, base_y, range;
    int start_x, start_y;
  } cases[] = {
      {kBaseX, kBaseY, 5, kBaseX - 5, kBaseY},        // left of the base
      {left, kBaseY, 5, left + 5, kBaseY},            // on the left edge: to the right
      {left, top, 0, left, top},                      // range 0: the base's own cell
      {kBaseX, kBaseY, 100000, left, top},            // no side in the map: the last start stays
  };
  // Weak, so the test does not itself keep the old ship alive from one case to the next. On the
  // first pass, or when the old ship has been freed, lock() gives null and the check on it is
  // skipped.
  std::weak_ptr<CHexaGuideMarchRoute> before;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base_x) + "," + std::to_string(c.base_y) + " range " + std::to_string(c.range));
    // The base has to be set before the call, because the start is worked out from it: base x less
    // the range, or plus the range when that cell is off the map.
    SetBase(c.base_x, c.base_y);
    Call("ship", [&] { g_guideFuncSetOtherBaseHideRange(c.range, 1000); });
    EXPECT_EQ(g_guideFuncGetHideRange(), c.range);
    EXPECT_EQ(guide_ship::StartGrid(), std::make_pair(c.start_x, c.start_y));
    const std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship();
    ASSERT_NE(ship, nullptr);
    // Start cell first, then the base as the destination.
    EXPECT_EQ(ship->GetEndPoints(), (std::array<int, 4>{c.start_x, c.start_y, c.base_x, c.base_y}));
    EXPECT_EQ(ship->march_type, EMapMarchType::Guide);
    EXPECT_EQ(ship->speed, 1000);
    EXPECT_TRUE(ship->IsPermanentlyInvisible());
    EXPECT_TRUE(ship->pausing) << "made paused";
    EXPECT_EQ(eng_.camera().focus(), ship->actor->GetObject()->handle()) << "the camera follows the ship";
    EXPECT_EQ(eng_.camera().ease_trigger_distance_sq(), 0);
    // A second making deletes the ship that is still there before it registers its own.
    if (const auto old = before.lock()) {
      EXPECT_NE(old, ship);
      EXPECT_FALSE(old->actor->IsValid()) << "the old ship's troop is gone";
    }
    EXPECT_EQ(Map().GetMarchInfo("0"), ship);
    before = ship;
  }
}

// With a range of 5 and a speed of 1000 the trip takes about 5 s. The ship is held for its first
// 10 s, so a travel time counted from its making would put it on the base at once.
TEST_F(GuideShipTest, AShownResumedShipTravelsAtItsSpeedAndStopsOnTheBaseOnce) {
  Call("ship", [] { g_guideFuncSetOtherBaseHideRange(5, 1000); });
  const std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship();
  ASSERT_NE(ship, nullptr);
  // Drops earlier sounds, so that the list below holds just what the creation played.
  eng_.audio().ClearCalls();
  Call("create", [] { g_guideFuncCreateSpaceship(); });
  EXPECT_THAT(test_support::PlayedSounds(eng_), ::testing::ElementsAre("/sound/attack_boss3_03.wav"));
  // 0.4 s and then 0.6 s in all lie on either side of the half second after which the ship is
  // shown.
  Tick(0.4);
  EXPECT_TRUE(ship->IsPermanentlyInvisible());
  Tick(0.2);
  EXPECT_FALSE(ship->IsPermanentlyInvisible()) << "shown half a second after its effect";
  // Resumed and moved 10 s after its making: one grid step a second later.
  Tick(9.4);
  Call("go", [] {
    g_guideFuncResumeSpaceship();
    g_guideFuncMoveSpaceship();
  });
  EXPECT_EQ(ship->status, EGuideShipStatus::MovingDestination);
  // Cleared before the trip, so that the counts below belong to this arrival alone.
  eng_.events().ClearHistory();
  Tick(1);
  // The margin of 25 units is 25 ms of travel at this speed, which leaves room for whole frames.
  EXPECT_NEAR(Travelled(*ship), 1000, 25);
  TickUntil(EVTID::GUIDE_SHIP_STOP, 10);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SHIP_STOP), 1);
  // The map and guide_ship have let go of the ship by now. The shared pointer held by this test is
  // what keeps the object readable.
  EXPECT_EQ(ship->status, EGuideShipStatus::ArriveDestination);
  EXPECT_EQ(Map().GetMarchInfo("0"), nullptr) << "off the map once there";
  EXPECT_EQ(guide_ship::Ship(), nullptr);
  Tick(1);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SHIP_STOP), 1);
  // Without a ship the actions do nothing.
  Call("again", [] {
    g_guideFuncMoveSpaceship();
    g_guideFuncResumeSpaceship();
    g_guideFuncCreateSpaceship();
  });
  EXPECT_EQ(Map().GetMarchInfo("0"), nullptr);
}

// Position follows from the time since the start less paused_total. The range of 8 leaves 8000
// units to go, so the 3000 travelled here stay well short of an arrival that would end the ship.
TEST_F(GuideShipTest, EveryPausedIntervalIsLeftOutOfTheTravelTime) {
  Call("ship", [] {
    g_guideFuncSetOtherBaseHideRange(8, 1000);  // paused at its making
    g_guideFuncCreateSpaceship();
    // A move given while the ship is paused does not release it; the ship waits for the resume.
    g_guideFuncMoveSpaceship();
  });
  const std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship();
  ASSERT_NE(ship, nullptr);
  // Paused 2 s, runs 1 s, paused 3 s (a second pause while it is held changes nothing), runs 2 s.
  Tick(2);
  EXPECT_NEAR(Travelled(*ship), 0, 1e-6) << "held while paused";
  Call("resume", [] { g_guideFuncResumeSpaceship(); });
  Tick(1);
  Call("pause", [] { g_guideFuncPauseSpaceship(); });
  Tick(1.5);
  // Comes 1.5 s into the pause. If it began the interval anew, the first half would be lost:
  // paused_total would end at 3.5 instead of 5, and the ship would be 1500 units too far along.
  Call("pause", [] { g_guideFuncPauseSpaceship(); });
  Tick(1.5);
  const double held = Travelled(*ship);
  EXPECT_NEAR(held, 1000, 25) << "held at where the pause found it";
  Call("resume", [] { g_guideFuncResumeSpaceship(); });
  Tick(2);
  // 2 s before the first resume plus the 3 s pause. Of the 8 s that have passed, 3 are left for
  // travel.
  EXPECT_NEAR(ship->paused_total, 5, 1e-6);
  EXPECT_NEAR(Travelled(*ship), 3000, 25);
}

TEST_F(GuideShipTest, AStepFileStagesTheShipAndWaitsForItsArrival) {
  g_guide_enable = true;
  engine::GuideRunner& r = eng_.guide();
  // Both the global switch and the runner's own are turned on, and old guide state is cleared
  // before the new steps are loaded.
  r.SetEnabled(true);
  r.CleanUp();
  r.LoadState("0");
  r.SetLastGuide(180);
  // The first three actions run straight on from one another, while the last holds the guide until
  // GUIDE_SHIP_STOP. Three grid steps at speed 1500 take about 2 s, well inside the 10 s allowed
  // below.
  ASSERT_TRUE(r.LoadText(R"(<guides><guide id="20" start="GUIDE_SYSTEM_ENTER_GAME">
      <action fn="g_guideFuncSetOtherBaseHideRange"><int>3</int><num>1500</num></action>
      <action fn="g_guideFuncCreateSpaceship"/>
      <action fn="g_guideFuncResumeSpaceship"/>
      <action fn="g_guideFuncMoveSpaceship" until="GUIDE_SHIP_STOP"/>
    </guide></guides>)", "ship.xml"));
  r.Prepare();
  Call("enter", [] { game::Raise(EVTID::GUIDE_SYSTEM_ENTER_GAME); });
  EXPECT_EQ(guide_ship::StartGrid(), std::make_pair(kBaseX - 3, kBaseY));
  // The ship is under way but the last action is still waiting, so the guide must not count as
  // done yet.
  EXPECT_TRUE(r.IsFinished(20) == false);
  TickUntil(EVTID::GUIDE_SHIP_STOP, 10);
  Tick(0.1);
  EXPECT_TRUE(r.IsFinished(20)) << "the guide ends on the ship's arrival";
  // A bad argument refuses the file with a line naming the guide.
  std::string error;
  // Parsed directly instead of through the runner, so that the error text can be read. The word
  // "far" stands where the range needs a number.
  EXPECT_FALSE(engine::ParseGuideFile(R"(<guides><guide id="21"><action fn="g_guideFuncSetOtherBaseHideRange">
      <text>far</text><num>1</num></action></guide></guides>)", g_guideRegistry(), eng_.events(), &error));
  EXPECT_THAT(error, ::testing::HasSubstr("21"));
}

TEST_F(GuideShipTest, FlyingToTheCentrePlaysTheBurstThenEndsWithTheControlsShownAgain) {
  CPrefabGui* bar = CUIManage::Singleton().GetPrefabBySplashEx("CMainRightDownFunUI/CMainDownFunPrefab");
  ASSERT_NE(bar, nullptr);
  const std::vector<int> ids = {bar->GetControlByIndex(0)->id};
  engine::Control* first = bar->GetControl(ids.front());
  ASSERT_TRUE(first->visible);
  // Measured before the flight, since the expected offset is reckoned from the control's resting
  // place.
  const GuiScreenRect r = g_fnGetControlScreenRect(*first);
  eng_.events().ClearHistory();
  // The list of nodes only grows here, so its size now is the index of the first node that this
  // flight adds.
  const std::size_t ran = eng_.gui().dramas().ran().size();
  Call("fly", [&] { g_guideFuncFlyGuiCenter("CMainRightDownFunUI/CMainDownFunPrefab", 0.5, ids); });
  EXPECT_FALSE(first->visible) << "hidden while it flies";
  EXPECT_EQ(RaisedIds({EVTID::GUIDE_PARTICLE_PLAY, EVTID::GUIDE_FLY_END}), std::vector<int>{EVTID::GUIDE_PARTICLE_PLAY});
  const auto& history = eng_.events().History();
  const auto burst = std::find_if(history.begin(), history.end(),
                                  [](const auto& e) { return e.id == EVTID::GUIDE_PARTICLE_PLAY; });
  ASSERT_NE(burst, history.end());
  EXPECT_EQ(burst->args.i, 0);
  EXPECT_EQ(burst->args.Text(1), "/effect/ui_gongneng_yindao.par");
  Tick(0.2);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_FLY_END), 0) << "the burst's quarter second first";
  // 0.9 s in all, past the 0.25 s wait and the 0.5 s flight, which together end at 0.75 s.
  Tick(0.7);
  EXPECT_EQ(RaisedIds({EVTID::GUIDE_PARTICLE_PLAY, EVTID::GUIDE_FLY_END}),
            (std::vector<int>{EVTID::GUIDE_PARTICLE_PLAY, EVTID::GUIDE_FLY_END}));
  EXPECT_TRUE(first->visible);
  // The fly node carries the offset that brings the control's centre to the screen's centre.
  const auto& nodes = eng_.gui().dramas().ran();
  ASSERT_GE(nodes.size(), ran + 2);
  EXPECT_EQ(nodes[ran].event, "empty");
  EXPECT_EQ(nodes[ran].wait, 0.25);
  EXPECT_EQ(nodes[ran + 1].event, "controls_flying");
  // 640 and 360 are half of the 1280 x 720 screen. A control centred on (100, 700) would fly by
  // (540, -340).
  EXPECT_EQ(nodes[ran + 1].param,
            bar->GetFlyControlDramaItem(640 - (r.x + r.width / 2), 360 - (r.y + r.height / 2), 0.5, ids).param);
  // A path that does not resolve does nothing.
  eng_.events().ClearHistory();
  Call("fly", [&] { g_guideFuncFlyGuiCenter("CNoSuchUI/CNoSuchPrefab", 0.5, ids); });
  // An empty list of controls is turned away as well, even though the path is good: neither the
  // burst nor the end event is raised.
  Call("fly", [&] { g_guideFuncFlyGuiCenter("CMainRightDownFunUI/CMainDownFunPrefab", 0.5, {}); });
  Tick(1);
  EXPECT_EQ(RaisedIds({EVTID::GUIDE_PARTICLE_PLAY, EVTID::GUIDE_FLY_END}), std::vector<int>{});
}

TEST_F(GuideShipTest, FlyingByAnOffsetCallsTheEndFunctionFromTheRegistry) {
  CPrefabGui* bar = CUIManage::Singleton().GetPrefabBySplashEx("CMainRightDownFunUI/CMainDownFunPrefab");
  ASSERT_NE(bar, nullptr);
  const int id = bar->GetControlByIndex(0)->id;
  int ends = 0;
  // The flight by an offset has no quarter-second wait in front. It takes 0.4 s, so the end
  // function has not run at 0.2 s and has run once at 0.5 s.
  Call("fly", [&] { g_guideFuncFlyGui("CMainRightDownFunUI/CMainDownFunPrefab", 30, -20, 0.4, [&] { ++ends; }, {id}); });
  Tick(0.2);
  EXPECT_EQ(ends, 0);
  Tick(0.3);
  EXPECT_EQ(ends, 1);
  const auto& nodes = eng_.gui().dramas().ran();
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes.back().param, "30;-20;0.4;1;" + std::to_string(id));
  // Through a step: the end function names a registry action without arguments.
  const engine::GuideFunction* fly = g_guideRegistry().Find("g_guideFuncFlyGui");
  ASSERT_NE(fly, nullptr);
  // These helpers build arguments the way a step file would supply them. The written kind says
  // which field of the argument holds the value.
  auto text = [](std::string t) {
    engine::GuideArg a;
    a.written = engine::GuideArgKind::Text;
    a.text = std::move(t);
    return a;
  };
  auto number = [](double v) {
    engine::GuideArg a;
    a.written = engine::GuideArgKind::Number;
    a.number = v;
    return a;
  };
  engine::GuideArg list;
  list.written = engine::GuideArgKind::IntList;
  list.ints = {id};
  // Just the first name is accepted as an end function and pauses the timer. The other two leave
  // the timer alone and put a console line that names them.
  for (const char* end : {"g_guideFuncPauseTimer", "g_guideFuncCheckUIStackEmpty", "no_such_function"}) {
    SCOPED_TRACE(end);
    eng_.events().ClearHistory();
    eng_.console().Clear();
    Call("step", [&] {
      fly->call({text("CMainRightDownFunUI/CMainDownFunPrefab"), number(1), number(1), number(0.1), text(end), list});
    });
    Tick(0.2);
    const bool action = std::string(end) == "g_guideFuncPauseTimer";
    EXPECT_EQ(RaisedCount(EVTID::GUIDE_TIMER_PAUSED), action ? 1 : 0);
    if (!action) { EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(::testing::HasSubstr(end))); }
    // Undoes the pause made by the first name, so that each pass starts with the timer running.
    Call("continue", [] { g_guideFuncContinueTimer(); });
  }
}

}  // namespace
