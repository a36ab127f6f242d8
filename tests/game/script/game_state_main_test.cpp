// The world map's state: the order of a visit, where the camera goes, what a return brings
// back, the end of the entry at the first map list, the camera operations, the static content
// and the small queries.
#include "game/script/game_state_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/game_event.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;
using game::Value;

// Fixture for the world map's state on a loaded game. The base supplies the steps that drive it
// (Enter, Tick, MapListArrives, CameraTo); the helpers here read the outcome back from the
// recorded net calls, the screens and the camera.
class WorldMapStateTest : public test_support::WorldMapRoad {
 protected:
  // The net calls that register, cancel or send the map's messages, in order.
  std::vector<std::string> MapCalls() {
    // A recorded call is matched by its ending, and the space before the number matters: without
    // it an id of 25 would also match a call that ends in 125. A map message that is not in this
    // list stays unseen by the tests that compare MapCalls.
    const std::vector<int> ids = {MSGID::S2C_MAP_FIXED_BUILDING_RESP, MSGID::S2C_MAP_LIST_RESP,
                                  MSGID::S2C_MAP_SPOT_UPDATE, MSGID::C2S_MAP_FIXED_BUILDING, MSGID::C2S_EXIT_MAP};
    std::vector<std::string> out;
    for (const std::string& call : eng_.net().Calls())
      for (int id : ids)
        if (call.ends_with(" " + std::to_string(id))) out.push_back(call);
    return out;
  }
  // Builds the same text form that the net log uses, so that an expected list can be compared with
  // MapCalls directly. The verb may hold more than one word, as in "Wait 0".
  static std::string Call(const char* what, int id) { return std::string(what) + " " + std::to_string(id); }
  bool BuffListShowing() {
    // A controller that does not exist counts as not showing. A false result alone therefore does
    // not prove that the list was closed, which is why the return test first asserts that it is
    // open.
    CUIBaseController* screen = CUIManage::Singleton().GetUIController("CBuffMainUI");
    return screen && screen->IsShowing();
  }
  void ExpectCameraOn(int x, int y) {
    // The expected place is given as a grid and compared in world units. The small tolerance
    // covers rounding in the camera's own arithmetic, not a camera still on its way.
    const auto [wx, wy] = WorldOf(x, y);
    EXPECT_NEAR(Map().main_camera->GetPosition().first, wx, 1e-6);
    EXPECT_NEAR(Map().main_camera->GetPosition().second, wy, 1e-6);
  }
};

TEST_F(WorldMapStateTest, AVisitRegistersBeforeTheFixedBuildingRequestAndLeavesInTheReverseOrder) {
  // Starts as true so that the later check for false also fails when the callback never runs. The
  // callback reads the handler table at the moment the scene is loaded, which shows that the
  // registrations come after the scene and not before it.
  bool registered_at_scene_load = true;
  auto context = std::make_shared<CStateContext>();
  context->load_scene_callback = [&](EGameState) {
    registered_at_scene_load = g_game_client->handle_msg->Has(MSGID::S2C_MAP_LIST_RESP);
    EXPECT_TRUE(Map().hexa_map && Map().main_camera && Map().terrain) << "the scene stands";
  };
  Enter(EGameState::Main, context);
  EXPECT_FALSE(registered_at_scene_load);
  EXPECT_THAT(MapCalls(), ElementsAre(Call("MsgCallback", MSGID::S2C_MAP_FIXED_BUILDING_RESP),
                                      Call("MsgCallback", MSGID::S2C_MAP_LIST_RESP),
                                      Call("MsgCallback", MSGID::S2C_MAP_SPOT_UPDATE),
                                      Call("Send", MSGID::C2S_MAP_FIXED_BUILDING),
                                      // The first map list is awaited for the time-out of the load.
                                      Call("Wait 0", MSGID::S2C_MAP_LIST_RESP)));
  const auto fixed = SentRecords<CProtoClient2LogicMapFixedBuilding>(MSGID::C2S_MAP_FIXED_BUILDING);
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0].Param1, 0);
  EXPECT_TRUE(Map().VirtualIsLoadStateEnd());
  EXPECT_EQ(Map().start_server_time, kNow);
  // Copied by value, because hexa_map is null after the leave and the range is compared once more
  // then.
  const CHexagonMap::Range range = Map().hexa_map->GetRange();
  EXPECT_EQ(Map().map_min_x, range.left);
  EXPECT_EQ(Map().map_max_y, range.bottom);

  // The first list ends the pending entry, so the leave starts from a settled visit. Clearing the
  // calls afterwards keeps those of the entry out of the next comparison.
  MapListArrives();
  eng_.net().ClearCalls();
  Enter(EGameState::MainBase);
  // The cancels follow the order in which the messages were registered, and the exit goes out
  // after them. No handler of the map is left when the server hears of the exit.
  EXPECT_THAT(MapCalls(), ElementsAre(Call("CancelMsg", MSGID::S2C_MAP_FIXED_BUILDING_RESP),
                                      Call("CancelMsg", MSGID::S2C_MAP_LIST_RESP),
                                      Call("CancelMsg", MSGID::S2C_MAP_SPOT_UPDATE),
                                      Call("Send", MSGID::C2S_EXIT_MAP)));
  EXPECT_FALSE(Map().VirtualIsLoadStateEnd());
  EXPECT_FALSE(Map().hexa_map || Map().main_camera || Map().terrain || Map().selected_block_indicator);
  EXPECT_FALSE(Map().start_server_time || Map().start_client_time);
  EXPECT_EQ(Map().map_min_x, range.left) << "the range stays after the leave";
  EXPECT_EQ(Map().map_max_y, range.bottom);
}

TEST_F(WorldMapStateTest, AReturnRestoresCameraAndScreensAndAFreshEntryGoesToTheBaseWithoutThem) {
  Enter(EGameState::Main);
  MapListArrives();
  eng_.Call("open", [] { engine::Engine::Get().events().Raise(EVTID::BUFF_LIST_OPEN); });
  Tick(0.1);
  ASSERT_TRUE(BuffListShowing());
  // Moves the camera after the entry has placed it, so the position that the return must bring
  // back is one the player chose and not one the entry would find again by itself.
  CameraTo(40, 25);

  Enter(EGameState::MainBase);
  EXPECT_FALSE(BuffListShowing());
  // The return keeps the context the leave recorded in; the restore is asked before the scene.
  bool restore_asked_at_scene_load = false;
  Map().state_context()->load_scene_callback = [&](EGameState) {
    restore_asked_at_scene_load = RaisedCount(EVTID::UI_RESTORE_STACK) > 0;
  };
  // The callback counts UI_RESTORE_STACK in the event history, so the history must be empty before
  // the return. An earlier raise would make the count positive whatever the return does.
  eng_.events().ClearHistory();
  eng_.Call("return", [] { g_game_client->ReturnLastGameState(); });
  for (int i = 0; i < 5; ++i) Tick(0.1);
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::Main);
  EXPECT_TRUE(restore_asked_at_scene_load);
  EXPECT_TRUE(BuffListShowing());
  ExpectCameraOn(40, 25);

  // The same two states are passed through again, but by Enter and without a context. That makes
  // it a fresh entry: nothing recorded at the last leave applies and the camera goes to the base.
  Enter(EGameState::MainBase);
  Enter(EGameState::Main);
  for (int i = 0; i < 5; ++i) Tick(0.1);
  EXPECT_FALSE(BuffListShowing());
  ExpectCameraOn(kBaseX, kBaseY);
}

TEST_F(WorldMapStateTest, TheContextsGridCentresTheCameraOnlyWithBothCoordinates) {
  struct Case {
    const char* name;
    Value data;
    int x, y;
  } cases[] = {
      {"both", Value::Table({{"grid_x", 5}, {"grid_y", 7}}), 5, 7},
      {"grid_x alone", Value::Table({{"grid_x", 5}}), kBaseX, kBaseY},
      {"grid_y alone", Value::Table({{"grid_y", 7}}), kBaseX, kBaseY},
      {"neither", Value(), kBaseX, kBaseY},
  };
  // One coordinate alone is treated like none: the camera falls back to the base on both axes and
  // does not mix 5 with the base's y. The arrow must name the same grid as the camera.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto context = std::make_shared<CStateContext>();
    context->data = c.data;
    Enter(EGameState::Main, context);
    ASSERT_EQ(g_fnCurrentGameState(), EGameState::Main);
    ExpectCameraOn(c.x, c.y);
    EXPECT_EQ(Map().arrow_x, c.x);
    EXPECT_EQ(Map().arrow_y, c.y);
    // Ends this entry before the state is left, so that the next case begins with a complete entry
    // of its own and its own context.
    MapListArrives();
    Enter(EGameState::MainBase);
  }
}

TEST_F(WorldMapStateTest, OnlyTheFirstWholeMapListOfAVisitEndsTheEntry) {
  int completed = 0, ended = 0;
  auto context = std::make_shared<CStateContext>();
  // Completion must run while ended is still 0, and the end callback follows it. Code that hangs
  // on the end of the entry can then rely on the scene being complete.
  context->load_scene_complete_callback = [&](EGameState id) {
    EXPECT_EQ(id, EGameState::Main);
    EXPECT_EQ(ended, 0) << "completion first";
    ++completed;
  };
  context->enter_state_end_callback = [&](EGameState) { ++ended; };
  Enter(EGameState::Main, context);
  EXPECT_EQ(g_game_client->state_mgr->next_enter_state(), EGameState::Main) << "pending until the first list";

  // A cut list is refused as a whole: neither callback runs, the sync event is not raised and the
  // entry stays pending. The two counters can only grow, so a sum of 0 proves both are 0.
  MapListArrives({}, {}, /*cut=*/true);
  EXPECT_THAT(eng_.console().Lines(), Contains(HasSubstr("CGameStateMain::HandleMapListResp refuses the incomplete")));
  EXPECT_EQ(completed + ended, 0);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_SCENE_FIRST_SYN), 0);

  // Two whole lists arrive one after the other. The first ends the entry and the second is an
  // ordinary update, so each count stands at 1 and not at 2.
  MapListArrives();
  MapListArrives();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(RaisedCount(EVTID::MAIN_SCENE_FIRST_SYN), 1);
  EXPECT_FALSE(g_game_client->state_mgr->next_enter_state());

  // Each visit syncs once more.
  Enter(EGameState::MainBase);
  Enter(EGameState::Main);
  MapListArrives();
  EXPECT_EQ(RaisedCount(EVTID::MAIN_SCENE_FIRST_SYN), 2);
  EXPECT_EQ(completed, 1) << "the first visit's context is gone";
}

TEST_F(WorldMapStateTest, MovingTheCameraJumpsEasesOrEntersTheMap) {
  // From the city view the move enters the map on the grid; the ease is dropped.
  Enter(EGameState::MainBase);
  // Called while the city view is current, when the map has no camera to move. The grid has to
  // survive the change of state; the two ticks together are too short to be meant for the 2.0 of
  // the ease, and the camera already stands on the target.
  eng_.Call("move", [&] { Map().MoveMainCamera(-20, 33, 2.0); });
  Tick();
  Tick();
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::Main);
  ExpectCameraOn(-20, 33);
  MapListArrives();

  // The optional tells "no ease given" from "an ease of zero". Without a value the camera must be
  // on the grid at once; with one, 0.0 included, the check right after the call is on the duration
  // handed to the camera.
  const std::optional<double> eases[] = {std::nullopt, 0.0, 1.5};
  int x = 0;
  for (const std::optional<double>& ease : eases) {
    SCOPED_TRACE(ease ? *ease : -1);
    // Gives the targets (1, 2), (2, 4) and (3, 6), so each move has a new grid to reach and cannot
    // pass by standing where the last one ended.
    ++x;
    Map().MoveMainCamera(x, 2 * x, ease);
    EXPECT_EQ(Map().arrow_x, x);
    EXPECT_EQ(Map().arrow_y, 2 * x);
    EXPECT_TRUE(Map().selected_block_indicator->IsActived());
    if (ease)
      EXPECT_DOUBLE_EQ(Map().main_camera->GetEaseDuration(), *ease);
    else
      ExpectCameraOn(x, 2 * x);
    // Two seconds outlast the longest ease of 1.5, after which all three ways must have arrived at
    // the grid.
    Tick(2);
    ExpectCameraOn(x, 2 * x);
  }
}

TEST_F(WorldMapStateTest, CameraQueriesAndLocksNeedTheCamera) {
  // No visit has begun, so there is no camera. The queries answer with false and 0, and the lock
  // leaves the engine's camera flags as they were.
  EXPECT_FALSE(Map().CheckInScreen(0, 0));
  EXPECT_EQ(Map().GetDistance(3, 4), 0);
  Map().LockCameraInput();
  EXPECT_FALSE(eng_.camera().zoom_locked() || eng_.camera().drag_locked());

  Enter(EGameState::Main);
  const auto [cx, cy] = Map().main_camera->GetPosition();
  // Offsets of 3 and -4 from the camera make a distance of 5, which also shows that the result is
  // a straight distance in world units and not a count of grids.
  EXPECT_DOUBLE_EQ(Map().GetDistance(cx + 3, cy - 4), 5);
  const engine::WorldBox box = Map().main_camera->GetViewAABB();
  // The view's border counts as inside: both opposite corners are in, while a point one unit
  // beyond the right or the lower bound is out. The bounds are read from the camera, so the table
  // holds for any zoom.
  struct Point {
    double x, y;
    bool in;
  } points[] = {{cx, cy, true},           {box.min_x, box.min_y, true}, {box.max_x, box.max_y, true},
                {box.max_x + 1, cy, false}, {cx, box.min_y - 1, false}};
  for (const Point& p : points) EXPECT_EQ(Map().CheckInScreen(p.x, p.y), p.in) << p.x << " " << p.y;

  Map().LockCameraInput();
  EXPECT_TRUE(eng_.camera().zoom_locked() && eng_.camera().drag_locked());
  Map().UnlockCameraInput();
  EXPECT_FALSE(eng_.camera().zoom_locked() || eng_.camera().drag_locked());
}

TEST_F(WorldMapStateTest, MapTimeRunsOnTheClientClockFromTheServerTimeAtEntry) {
  // Before the entry there is no start time, and the optional comes back empty instead of holding
  // 0. Callers must test it before they dereference it.
  EXPECT_FALSE(Map().GetMapTime());
  Enter(EGameState::Main);
  const double start = *Map().GetMapTime();
  // The entry itself may take a few frames of client time, hence the wider tolerance here. The
  // later difference is measured from this value and can be held to 1e-9.
  EXPECT_NEAR(start, static_cast<double>(kNow), 0.05);
  eng_.server_clock().Set(kNow + 1000);  // a later server time does not move map time
  Tick(1.25);
  EXPECT_NEAR(*Map().GetMapTime() - start, 1.25, 1e-9);
}

TEST_F(WorldMapStateTest, AParticleIsPlayedOnceOnTheGridsPositionAboveTheMap) {
  const std::size_t before = eng_.scene().Count();
  Map().PlayPar("/effect/a.par", 1, 1);
  EXPECT_EQ(eng_.scene().Count(), before) << "no map: nothing";
  Enter(EGameState::Main);
  const std::vector<engine::ObjectHandle> old_handles = eng_.scene().Handles();
  Map().PlayPar("/effect/b.par", 4, -6);
  const engine::ObjectHandle handle = eng_.scene().Handles().back();
  // The last handle is taken for the new object. This check makes sure it was not in the scene
  // before the call, so the particle read below belongs to PlayPar and not to the map's own
  // scenery.
  ASSERT_EQ(std::count(old_handles.begin(), old_handles.end(), handle), 0);
  const engine::SceneObject* object = eng_.scene().Find(handle);
  ASSERT_EQ(object->particles().size(), 1u);
  const engine::ParticleRequest& p = object->particles().begin()->second;
  EXPECT_EQ(p.file, "/effect/b.par");
  EXPECT_EQ(p.count, 1);
  EXPECT_DOUBLE_EQ(p.depth, engine::kMapParticleDepth);
  EXPECT_TRUE(object->active());
  const auto [wx, wy] = WorldOf(4, -6);
  EXPECT_DOUBLE_EQ(object->position.x, wx);
  EXPECT_DOUBLE_EQ(object->position.y, wy);
}

TEST_F(WorldMapStateTest, ABaseMayStandOnlyOnAnAccessibleGridOfTheMap) {
  EXPECT_FALSE(Map().GridSeizable(0, 0)) << "no map";
  Enter(EGameState::Main);
  const CHexagonMap::Range range = Map().hexa_map->GetRange();
  struct Case {
    int x, y;
    bool seizable;
  } cases[] = {{0, 0, true}, {kBaseX, kBaseY, true}, {range.left, range.top, false}, {range.right, 0, false}};
  // The own base's grid is accepted like open ground, so a standing base does not make its grid
  // refuse. The two grids on the border of the range are refused although the range names them.
  for (const Case& c : cases) EXPECT_EQ(Map().GridSeizable(c.x, c.y), c.seizable) << c.x << " " << c.y;
}

TEST_F(WorldMapStateTest, TheStaticContentRecordsTheLaterEntryOfAGridAndIndexesDecorationsByBlock) {
  const int n = CGameStateMain::BlockSide();
  // 8426 a restricted zone, 8100 an alliance resource point (no decoration), 8405 replaceable.
  Map().SetSceneHexaContentData({
      {.x = 0, .y = 0, .occupied_grids = {}, .resource_id = 8100},
      {.x = 0, .y = 0, .occupied_grids = {}, .resource_id = 8426},
      {.x = n - 1, .y = 0, .occupied_grids = {{n - 1, 0}, {n, 0}}, .resource_id = 8405},
      {.x = -1, .y = -1, .occupied_grids = {}, .resource_id = 999999},
  });
  struct Case {
    int x, y;
    std::optional<int64_t> id;
  } cases[] = {{0, 0, 8426}, {n - 1, 0, 8405}, {n, 0, 8405}, {1, 1, std::nullopt}, {-1, -1, std::nullopt}};
  for (const Case& c : cases) {
    const CHexaContentInfo* info = Map().GetContentInGrid(c.x, c.y);
    EXPECT_EQ(info ? std::optional(info->id()) : std::nullopt, c.id) << c.x << " " << c.y;
  }
  using Indice = std::vector<int>;
  const auto& blocks = Map().table_hex_block_decoration_indice;
  // The indices count the entries from 1: the restricted zone is 2 and the replaceable object is
  // 3. The resource point, entry 1, is left out as it is no decoration. Block (1, 0) lists 3
  // because of the grid at x = n.
  EXPECT_EQ(blocks.at(CGameStateMain::BlockKey(0, 0)), (Indice{2, 3}));
  EXPECT_EQ(blocks.at(CGameStateMain::BlockKey(1, 0)), (Indice{3}));
  EXPECT_FALSE(blocks.count(CGameStateMain::BlockKey(-1, -1))) << "an id without a row is no decoration";
  // The raw id is still kept for the grid, although GetContentInGrid gives null for it and no
  // block lists it.
  EXPECT_EQ(Map().table_grid_content_resource_id.at(g_fnCalcGridIndex(-1, -1)), 999999);
}

TEST_F(WorldMapStateTest, BlocksRoundTowardMinusInfinity) {
  const int n = CGameStateMain::BlockSide();
  struct Case {
    int x, y, bx, by;
  } cases[] = {{0, 0, 0, 0}, {n - 1, n, 0, 1}, {-1, -n, -1, -1}, {-n - 1, 2 * n - 1, -2, 1}};
  // Division that cuts toward zero would put -1 into block 0 together with 0. Here -1 and -n both
  // belong to block -1, and -n - 1 is the first grid of the next one, -2.
  for (const Case& c : cases)
    EXPECT_EQ(CGameStateMain::BlockOf(c.x, c.y), std::pair(c.bx, c.by)) << c.x << " " << c.y;
  // The expected key is the block's y times 4096 plus its x: 12288 - 2 = 12286. A negative x
  // lowers the number instead of being masked.
  EXPECT_EQ(CGameStateMain::BlockKey(-2, 3), 3 * 4096 - 2);
}

}  // namespace
