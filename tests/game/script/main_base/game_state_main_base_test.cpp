// The city view over the sample scene configuration: the objects it builds, taps on them, the
// slots' art following their buildings, the army figures, and what a return brings back.
#include "game/script/main_base/game_state_main_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/game_states.h"
#include "game/guide/guide_step_conditions.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_upgrade.h"
#include "game/script/game_event.h"
#include "game/script/object_base/object_attached_ui.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using test_support::BuildingRec;
using namespace ::testing;
using T = EMainBaseObjectType;

constexpr int64_t kNow = 1700000000;

// The five records fill resource slots 2 and 4 (3103 and 3201, whose last argument is the slot)
// and leave slots 1 and 3 empty. The tests rely on that split: slot 1 is the empty slot to tap,
// slot 4 the built one, and slot 3 the one a building moves into.
class CityViewTest : public test_support::GameRoad {
 protected:
  // The game has to be loaded first, since the player attributes and the building manager are
  // reached through g_game_client. The attributes then start from an empty message, and the
  // buildings go in last.
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_heroes.xml"});
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 2), BuildingRec(3201, 0, 4)});
  }
  CBuildingInfoMgr& Mgr() { return *g_game_client->mgr_building_info; }
  CGameStateMainBase& State() { return *g_fnGetMainBaseState(); }
  // Feeds the manager through its message entry point rather than its tables, so the records take
  // the path that a list from the server takes.
  void City(std::initializer_list<CProtoBuildingData> records) {
    CProtoBuildingList list;
    for (const CProtoBuildingData& r : records) list.BuildingData.push_back(r);
    Mgr().InitFromGameMessage(list);
  }
  // The state change is requested inside an engine call and needs frames to complete. The
  // zero-length frame followed by one of 0.05 s is enough for the city to report its load as
  // ended, which the first test asserts straight after this helper.
  void Enter(EGameState id) {
    eng_.Call("state", [&] { g_game_client->EnterGameState(id); });
    eng_.Advance(0);
    eng_.Advance(0.05);
  }
  // Enough frames for the tap judge, then a press and release at the object's screen point.
  void TapOn(const CGameObject& object, double dx = 0, double dy = 0) {
    for (int i = 0; i < 5; ++i) eng_.Advance(0.02);
    // The offsets are world units, added before the projection, so their size on the screen
    // depends on the zoom. At the configured zoom of 1.25 a dy of 200 lands 250 screen units away
    // from the object's own point.
    const engine::Vec3 at = object.GetPosition();
    const auto [x, y] = State().camera->WorldToScreenPos(at.x + dx, at.y + dy);
    const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
    // Press and release share one point and no frame runs between them, so nothing here can be
    // taken for a drag.
    eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, x, y);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, x, y);
  }
  int Raised(int id) {
    return test_support::RaisedCount(eng_.events(), id);
  }
  // The last match in the history wins, so a test may tap several objects without clearing the
  // history in between. The result is -1 when the event has not been raised at all, which no slot
  // or type used here equals.
  int LastInteger(int id) {
    int value = -1;
    for (const auto& r : eng_.events().History())
      if (r.id == id) value = r.args.i;
    return value;
  }
};

TEST_F(CityViewTest, TheConfigurationGivesNineteenCityObjectsAndOneDecoration) {
  Enter(EGameState::MainBase);
  CGameStateMainBase& city = State();
  ASSERT_TRUE(city.VirtualIsLoadStateEnd());
  EXPECT_EQ(city.array_object.size(), 19u);
  ASSERT_EQ(city.array_decoration.size(), 1u);
  EXPECT_EQ(city.array_decoration[0]->GetResourceId(), 6500);
  EXPECT_DOUBLE_EQ(city.array_decoration[0]->GetDepth(), -2);
  // One or two slots per type are enough to show that type and slot together find the right entry,
  // and that the position arrives from the configuration unrounded.
  struct Case {
    T type;
    int slot;
    double x, y;
  } cases[] = {
      {T::Headquarter, 0, 367.369, -575.954}, {T::VirtualScreen, 0, 36.6959, -196.633},
      {T::Resource, 1, -345.966, -116.572},   {T::Resource, 4, -94.9952, 308.384},
      {T::Scout, 0, -824.524, -212.043},      {T::Army, 1, 824.053, 95.1994},
      {T::Army, 7, 144.99, 637.903},
  };
  for (const Case& c : cases) {
    const auto object = city.GetObject(c.type, c.slot);
    ASSERT_TRUE(object) << static_cast<int>(c.type) << " " << c.slot;
    EXPECT_DOUBLE_EQ(object->GetPosition().x, c.x);
    EXPECT_DOUBLE_EQ(object->GetPosition().y, c.y);
  }
  // Army slots end at 7 and the headquarters has slot 0 alone. A pair that is not in the scene
  // gives an empty pointer, so callers have to check before using the result.
  EXPECT_FALSE(city.GetObject(T::Army, 8));
  EXPECT_FALSE(city.GetObject(T::Headquarter, 1));
  // The class behind an object follows from its type: resource slots get a class of their own, and
  // the transport is built as an army figure even though its type is not Army.
  EXPECT_TRUE(std::dynamic_pointer_cast<CMainBaseResourceBuilding>(city.GetObject(T::Resource, 3)));
  EXPECT_TRUE(std::dynamic_pointer_cast<CMainBaseArmy>(city.GetObject(T::Transport, 0)));
  const auto post = std::dynamic_pointer_cast<CMainBaseBuilding>(city.GetObject(T::Headquarter, 0));
  ASSERT_TRUE(post);
  EXPECT_TRUE(post->HasUi("ui_level") && post->HasUi("ui_bubble") && post->HasUi("ui_progress"));
  // The camera of the configuration, and each art preloaded once.
  EXPECT_NEAR(city.camera->GetPosition().first, -21.0149, 1e-9);
  EXPECT_DOUBLE_EQ(city.camera->GetZoom(), 1.25);
  EXPECT_DOUBLE_EQ(city.camera->GetZoomMax(), 1.88);
  const auto& preloaded = Eng().scene_resources().preloaded_art();
  // The ids add up as 1 + 4 + 1 + 8 = 14, fewer than the 20 things in the scene, because objects
  // that share an art do not load it again.
  EXPECT_EQ(preloaded.size(), 14u) << "6500, 6511-6514, 6520, 6524-6531";
  // A built slot carries its building's art, an empty one the empty-slot art.
  EXPECT_EQ(city.GetObject(T::Resource, 2)->GetObject()->art_id(), 3101);
  EXPECT_EQ(city.GetObject(T::Resource, 1)->GetObject()->art_id(), 6520);
}

TEST_F(CityViewTest, TappingASlotRaisesItsEventWithTheSlotOnceTheCurveHasRun) {
  Enter(EGameState::MainBase);
  // Entering the city may have raised events of its own, so the history is emptied to make the
  // counts below start at the tap.
  eng_.events().ClearHistory();
  TapOn(*State().GetObject(T::Resource, 1));
  EXPECT_TRUE(eng_.net().IsInputBlocked()) << "the wait mask holds input";
  EXPECT_THAT(eng_.audio().Calls(), ::testing::Contains(::testing::HasSubstr("Play /sound/button_1.wav")));
  // The sound and the input block come at once, but the event waits for the curve. Half a second
  // later it has been raised exactly once and the block is gone; a block that outlived the event
  // would leave the player unable to tap.
  EXPECT_EQ(Raised(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 0);
  eng_.Advance(0.5);
  EXPECT_EQ(Raised(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 1);
  EXPECT_EQ(LastInteger(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 1);
  EXPECT_FALSE(eng_.net().IsInputBlocked());

  // A built slot, and a base building, the same way.
  TapOn(*State().GetObject(T::Resource, 4));
  // The event must be in the history before it is read, so the curve of this tap gets its time
  // before the next one is made.
  eng_.Advance(0.5);
  EXPECT_EQ(LastInteger(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 4);
  TapOn(*State().GetObject(T::Barrack, 0));
  eng_.Advance(0.5);
  // The two events carry different things. A resource slot sends its slot number, as in the 1 and
  // 4 above, while a base building sends its type as an integer.
  EXPECT_EQ(LastInteger(EVTID::MAIN_BASE_BUILDING_SELECTED), static_cast<int>(T::Barrack));
}

TEST_F(CityViewTest, TapsOnFiguresOffShapesAndDragsSelectNothing) {
  Enter(EGameState::MainBase);
  eng_.events().ClearHistory();
  // A figure has a position and can be hit, but it is not a building, so a tap right on it must
  // stay without a selection.
  TapOn(*State().GetObject(T::Scout, 0));
  TapOn(*State().GetObject(T::Resource, 1), 0, 200);  // beside the slot
  eng_.Advance(1);
  // Counts cannot be negative, so a sum of 0 proves that neither event was raised. The full second
  // before it is longer than the curve, which rules out an event that is merely late.
  EXPECT_EQ(Raised(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED) + Raised(EVTID::MAIN_BASE_BUILDING_SELECTED), 0);

  // A press that moves 30 units before its release is a drag.
  for (int i = 0; i < 5; ++i) eng_.Advance(0.02);
  const engine::Vec3 at = State().GetObject(T::Resource, 1)->GetPosition();
  const auto [x, y] = State().camera->WorldToScreenPos(at.x, at.y);
  const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
  eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, x, y);
  eng_.states().Input(mouse, static_cast<int>(EInputType::Move), primary, x + 30, y);
  // The release is back at the point of the press, so comparing those two points alone would call
  // this a tap. The move in between is what has to mark it as a drag.
  eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, x, y);
  eng_.Advance(1);
  EXPECT_EQ(Raised(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED), 0);
}

TEST_F(CityViewTest, ASlotSwitchesItsArtOnTheNextTickWhenABuildingComesAndPlaysRemoveWhenItGoes) {
  Enter(EGameState::MainBase);
  const auto slot = std::dynamic_pointer_cast<CMainBaseResourceBuilding>(State().GetObject(T::Resource, 3));
  ASSERT_TRUE(slot);
  // An id of -1 stands for an empty slot, both before a building comes and after it has gone.
  EXPECT_EQ(slot->building_id(), -1);
  // This changes the manager only. The slot compares itself with the manager in its tick, which is
  // why the old art is still there on the next line and the new one appears after a single frame.
  Mgr().UpdateBuildingInfo(BuildingRec(3301, 0, 3), false);
  EXPECT_EQ(slot->GetObject()->art_id(), 6520) << "not before the tick";
  eng_.Advance(0.02);
  EXPECT_EQ(slot->GetObject()->art_id(), 3301);
  EXPECT_EQ(slot->action(), CMainBaseResourceBuilding::EAction::New);
  // The slot's EAction is also passed on to the drawn object as a number: New arrives there as 2,
  // and Remove further down as 3.
  EXPECT_EQ(slot->GetObject()->action, 2);

  // Erasing straight from the table sends no message and raises no event, so the slot can learn of
  // it only by looking at the manager in its next tick.
  Mgr().arr_resource_building.erase(3);
  eng_.Advance(0.02);
  EXPECT_EQ(slot->action(), CMainBaseResourceBuilding::EAction::Remove);
  EXPECT_EQ(slot->GetObject()->action, 3);
  EXPECT_EQ(slot->GetObject()->art_id(), 3301) << "the art stays";
  // The id drops back to -1 at once although the drawn object still carries 3301 for the remove
  // action. Code that asks whether a slot is occupied should therefore go by the id and not by the
  // art.
  EXPECT_EQ(slot->building_id(), -1);
}

TEST_F(CityViewTest, ArmyFiguresStandForTheArmiesAtHomeCountedUpToTheFirstMissingArmy) {
  test_support::OwnHeroes({1, 2, 3, 4});
  CProtoS2CArmyDataUpdate push;
  // The pairs are army id and hero. Army 4 is left out on purpose, so that army 5 exists beyond a
  // gap.
  for (const auto& [id, hero] : std::initializer_list<std::pair<int32_t, int32_t>>{{1, 1}, {2, 2}, {3, 3}, {5, 4}}) {
    CProtoArmyData& army = push.ArmyData.emplace_back();
    army.ArmyId = id;
    // All five hero places are sent, but only the first is manned, with 10 soldiers; the other
    // four go out as zeros.
    for (int slot = 0; slot < 5; ++slot) {
      CProtoArmyHero& h = army.AddArmyHero();
      h.HeroTid = slot == 0 ? hero : 0, h.SoldierTid = slot == 0 ? 1001 : 0, h.SoldierNum = slot == 0 ? 10 : 0;
    }
    army.ArmyPowerVal = "1";
  }
  push.Type = 0;
  Arrive(MSGID::S2C_ARMY_DATA_UPDATE, push);
  CProtoS2CArmyStatusNotify marching;
  marching.ArmyStatus.ArmyId = 2;
  marching.ArmyStatus.ArmyStatus = 1;
  Arrive(MSGID::S2C_ARMY_STATUS_NOTIFY, marching);
  // Without this check the figure count below could come out wrong merely because the status
  // message had not been taken in.
  ASSERT_TRUE(g_game_client->mgr_army_info->CheckArmyIsMarching(2));

  Enter(EGameState::MainBase);
  eng_.Advance(0.02);
  std::string shown;
  for (int slot = 1; slot <= 7; ++slot) shown += State().GetObject(T::Army, slot)->IsActived() ? '+' : '-';
  // Figures are filled from slot 1 by number and not by army id. Army 1 is at home (1), army 2
  // marches (still 1), army 3 is at home (2), and army 4 is missing, so counting stops at 2. Slots
  // 1 and 2 show, even though army 2 itself is away.
  EXPECT_EQ(shown, "++-----") << "armies 1 and 3 at home; army 5 is past the missing army 4";
  const auto figure = State().GetObject(T::Army, 3);
  // The drawn object has to be switched off along with the city object, or a hidden figure would
  // remain on the screen.
  EXPECT_FALSE(figure->GetObject()->active());

  // The scout shows while no scout march runs; the transport needs an alliance too.
  EXPECT_TRUE(State().GetObject(T::Scout, 0)->IsActived());
  EXPECT_FALSE(State().GetObject(T::Transport, 0)->IsActived());
  CProtoS2CSpySyn run;
  run.GUID = "81";
  run.RoleId = g_game_client->player_attribute->GetRoleIdString();
  // An end 600 seconds ahead of the server clock keeps the march running during the test, and the
  // role id set above makes it the player's own.
  run.SpyEndTime = std::to_string(eng_.server_clock().Now() + 600);
  g_game_client->mgr_sandtable_player->table_scout_info["81"] = std::make_shared<CSandtableScoutInfo>(run);
  // Both conditions change before one shared frame, so the scout must vanish and the transport
  // appear in the same tick.
  g_game_client->player_attribute->alliance_uid = "7001";
  eng_.Advance(0.02);
  EXPECT_FALSE(State().GetObject(T::Scout, 0)->IsActived());
  EXPECT_TRUE(State().GetObject(T::Transport, 0)->IsActived());
}

TEST_F(CityViewTest, AReturnFromABattleRestoresTheScreensAndTheCameraAndAnEntryFromTheMapShowsTheConfiguredView) {
  Enter(EGameState::MainBase);
  eng_.Call("open", [] { engine::Engine::Get().events().Raise(EVTID::BUILDING_UPGRADE_OPEN, engine::Args(11, "0")); });
  eng_.Advance(0.1);
  const std::string screen = std::string(kMainBuildingComUpgradeUI) + "CommandPost";
  ASSERT_TRUE(CUIManage::Singleton().GetUIController(screen)->IsShowing());
  // A place far from the configured -21.0149, -352.486 makes a restored camera distinguishable
  // from one freshly set up.
  State().camera->SetPosition(150, 60, 0);

  Enter(EGameState::Battle);
  // Leaving the city drops its camera and its objects, while the state object itself stays and can
  // still be asked. Whatever a return brings back must therefore be kept outside of them.
  EXPECT_FALSE(State().camera) << "left: no camera";
  EXPECT_FALSE(State().GetObject(T::Headquarter, 0));
  eng_.Call("return", [] { g_game_client->ReturnLastGameState(); });
  // One second in ten frames gives the load, the reopened screen and the camera time to settle
  // before they are checked.
  for (int i = 0; i < 10; ++i) eng_.Advance(0.1);
  ASSERT_TRUE(State().VirtualIsLoadStateEnd());
  EXPECT_TRUE(CUIManage::Singleton().GetUIController(screen)->IsShowing());
  EXPECT_NEAR(State().camera->GetPosition().first, 150, 1e-6);
  EXPECT_NEAR(State().camera->GetPosition().second, 60, 1e-6);

  // Coming back by way of the map is an ordinary entry and not a return, so the kept screen and
  // camera place must not be applied. The controller still exists here; it is just not showing.
  Enter(EGameState::Main);
  MapListArrives();
  Enter(EGameState::MainBase);
  for (int i = 0; i < 10; ++i) eng_.Advance(0.1);
  EXPECT_FALSE(CUIManage::Singleton().GetUIController(screen)->IsShowing());
  EXPECT_NEAR(State().camera->GetPosition().first, -21.0149, 1e-6);
  EXPECT_NEAR(State().camera->GetPosition().second, -352.486, 1e-6);
}

TEST_F(CityViewTest, TheCameraLockHoldsZoomAndDragOnlyWhileACameraExists) {
  // Before the first entry there is no camera, and the call must get through that without touching
  // one.
  State().LockCameraInput();  // not loaded: nothing happens
  Enter(EGameState::MainBase);
  State().LockCameraInput();
  // The locks are flags on the engine's camera, one for zoom and one for drag, and both calls have
  // to change the two together.
  EXPECT_TRUE(eng_.camera().zoom_locked() && eng_.camera().drag_locked());
  State().UnlockCameraInput();
  EXPECT_FALSE(eng_.camera().zoom_locked() || eng_.camera().drag_locked());
}

// The tutorial's check that a building is in the camera takes a box whose edge lies on the
// screen's edge, and none that passes an edge.
TEST_F(CityViewTest, ABuildingIsInTheCameraUpToTheScreensEdges) {
  Enter(EGameState::MainBase);
  CMainCamera& camera = *State().camera;
  const auto post = State().GetObject(T::Headquarter, 0);
  ASSERT_TRUE(post);
  const auto box = post->GetBoundingbox();
  ASSERT_TRUE(box);
  const engine::Vec3 at = post->GetPosition();
  const double width = Eng().gui().DesignWidth(), height = Eng().gui().DesignHeight();
  // The bounding box holds offsets from the object's position in the order min x, min y, max x,
  // max y, so adding the position turns it into world coordinates.
  const double min_x = at.x + (*box)[0], min_y = at.y + (*box)[1], max_x = at.x + (*box)[2], max_y = at.y + (*box)[3];
  // The camera's place on one axis at which the world coordinate shows exactly at the screen's
  // edge, found a representable step at a time from where the arithmetic nearly puts it.
  const auto centre_for = [&](double world, double edge, bool x_axis) {
    // Measuring moves the camera: each call leaves it at c on the chosen axis and keeps the other
    // axis as it was. The world value is passed for both coordinates because only one of the
    // results is read.
    const auto screen = [&](double c) {
      const auto [cx, cy] = camera.GetPosition();
      camera.SetPosition(x_axis ? c : cx, x_axis ? cy : c, 0);
      const auto [sx, sy] = camera.WorldToScreenPos(world, world);
      return x_axis ? sx : sy;
    };
    // Inverts screen = (world - c) * zoom + size / 2. With zoom 1.25 and a screen 1000 wide, for
    // example, edge 0 gives c = world + 500 / 1.25 = world + 400.
    double c = world - (edge - (x_axis ? width : height) / 2) / camera.GetZoom();
    // Rounding can leave the first guess slightly off, and the check needs equality. The screen
    // value falls as c grows, so a value above the edge calls for a larger c. The limit of 64
    // steps ends the search if no double fits, and the expectation below then reports it.
    for (int i = 0; i < 64 && screen(c) != edge; ++i) c = std::nextafter(c, screen(c) > edge ? 1e9 : -1e9);
    // This last measurement also leaves the camera exactly on the edge, which the caller's first
    // check depends on.
    EXPECT_EQ(screen(c), edge);
    return c;
  };
  const int kind = static_cast<int>(T::Headquarter);
  const struct {
    const char* edge;
    double world, screen;
    bool x_axis;
    // The box moves against the camera: a step of +1 pushes it out over the left or top edge, and
    // -1 over the right or bottom edge.
    double past;  // a step of the camera that moves the box past that edge
  } cases[] = {
      {"left", min_x, 0, true, 1},
      {"top", min_y, 0, false, 1},
      {"right", max_x, width, true, -1},
      {"bottom", max_y, height, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    // Centred on the box first, so that only the edge under test is near the screen's.
    camera.SetPosition((min_x + max_x) / 2, (min_y + max_y) / 2, 0);
    const double on_edge = centre_for(c.world, c.screen, c.x_axis);
    EXPECT_TRUE(g_guideFuncCheckMainBaseBuildingInCamera(kind, 0));
    const auto [cx, cy] = camera.GetPosition();
    // Only the axis under test moves, by one world unit, so the answer can change for no reason
    // other than that edge.
    camera.SetPosition(c.x_axis ? on_edge + c.past : cx, c.x_axis ? cy : on_edge + c.past, 0);
    EXPECT_FALSE(g_guideFuncCheckMainBaseBuildingInCamera(kind, 0));
  }
  EXPECT_FALSE(g_guideFuncCheckMainBaseBuildingInCamera(kind, 1)) << "no such building";
}

// Scene configurations of the wrong form, in a city without a game client.
class CityViewConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { net_detail::Reset(); }
  // The manager goes first, while the engine its states use is still alive, and the network state
  // shared between tests is cleared after it.
  void TearDown() override {
    mgr_.reset();
    net_detail::Reset();
  }
  // The content must be on disk before the state is entered, since entering reads it. The returned
  // city belongs to mgr_, so the reference is dead after the next call and each case has to finish
  // with its city first.
  CGameStateMainBase& EnterWith(const std::string& content) {
    assets_.Write(CGameStateMainBase::kSceneConfig, content);
    eng_.states().Request(static_cast<int>(EGameState::Login));
    eng_.Advance(0);
    // The old manager is destroyed only after the engine has moved to the login state, and before
    // the new one is made, so that two never exist together. The console is cleared last, which
    // keeps lines from the teardown out of the count.
    mgr_.reset();
    eng_.console().Clear();
    mgr_ = std::make_unique<CGameStateMgr>(game_states::Make());
    eng_.Call("state", [&] { mgr_->EnterState(EGameState::MainBase); });
    eng_.Advance(0);
    return *dynamic_cast<CGameStateMainBase*>(mgr_->GetState(EGameState::MainBase));
  }
  test_support::TempAssets assets_;
  // The engine takes its resource root from assets_, so the folder has to be declared before it;
  // members are destroyed in reverse, which also lets the engine go before its files.
  engine::Engine eng_{{.resource_root = assets_.root()}};
  std::unique_ptr<CGameStateMgr> mgr_;
};

TEST_F(CityViewConfigTest, AConfigurationThatIsNotAListOfEntriesGivesOneLineAndAnEmptyCity) {
  // The first two contents parse but give no list under the expected key, once with the wrong kind
  // of value and once with the key absent. The other two are refused earlier, as a bare list and
  // as broken text, and so get the other message.
  struct Case {
    const char* content;
    const char* line;
  } cases[] = {
      {R"({"g_scene_content": {"key": "camera"}})", "holds no list of entries; the scene is empty"},
      {R"({"other": []})", "holds no list of entries; the scene is empty"},
      {R"([{"key": "camera"}])", "is not a data module"},
      {"{", "is not a data module"},
  };
  for (const Case& c : cases) {
    CGameStateMainBase& city = EnterWith(c.content);
    // A bad configuration must not hold up loading: the state ends its load with an empty scene
    // and a usable camera.
    EXPECT_TRUE(city.VirtualIsLoadStateEnd()) << c.content;
    EXPECT_THAT(city.array_object, IsEmpty());
    EXPECT_THAT(city.array_decoration, IsEmpty());
    ASSERT_TRUE(city.camera);
    EXPECT_DOUBLE_EQ(city.camera->GetZoom(), 0.6) << "the camera's defaults";
    ASSERT_EQ(eng_.console().Count(), 1u) << c.content;
    EXPECT_THAT(eng_.console().Lines()[0], ::testing::HasSubstr(c.line));
  }
}

TEST_F(CityViewConfigTest, EntriesOfTheWrongFormAreSkippedWithALineAndUnknownArtBecomesDecoration) {
  CGameStateMainBase& city = EnterWith(R"({"g_scene_content": [
    {"key": "camera", "value": {"zoom": 1.0}},
    {"key": "camera", "value": {"zoom": "near"}},
    7,
    {"key": "actional_object", "value": {"resource_id": "6511"}},
    {"key": "actional_object", "value": {"resource_id": 6520, "external_param1": "x", "world_position": [1, 2]}},
    {"key": "actional_object", "value": {"resource_id": 6526, "external_param1": 3}},
    {"key": "sound", "value": 1},
    {"key": "actional_object", "value": {"resource_id": 9999, "depth": 4, "world_position": [5, 6, 7]}}
  ]})");
  // The sound entry has an unknown key and is passed over without a line. The resource id given as
  // text and the external_param1 given as a number are the two objects that are refused.
  EXPECT_EQ(eng_.console().Count(), 4u) << "the second camera, the number, and two objects";
  // The entry asks for 1.0 but names no maximum, so the default limit of 0.8 applies. The second
  // camera is dropped whole and does not reset the first.
  EXPECT_DOUBLE_EQ(city.camera->GetZoom(), 0.8) << "the first camera, within its limits";
  ASSERT_EQ(city.array_object.size(), 1u);
  EXPECT_EQ(city.array_object[0]->GetType(), T::Resource);
  // The parameter "x" has the right form, a text, so the object is kept and its slot falls back to
  // 0, unlike the entry whose parameter is a number.
  EXPECT_EQ(city.array_object[0]->GetSlot(), 0) << "a slot text that is no number";
  ASSERT_EQ(city.array_decoration.size(), 1u);
  EXPECT_EQ(city.array_decoration[0]->GetResourceId(), 9999);
  EXPECT_DOUBLE_EQ(city.array_decoration[0]->GetPosition().z, 7);
}

}  // namespace
