// March routes on the world map: where each kind's troop stands, the blocks a line crosses, the
// cap and the full update of the route pass, the player's own routes, and picking a route.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_objects.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map_content/hexa_march_route.h"
#include "support/click_sound.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;
using Blocks = std::vector<std::pair<int, int>>;

// Checks march routes on the world map in two ways. Some tests build a route directly with Make,
// feed it chosen times through VirtualUpdate and read where its troop stands, so no waiting is
// involved. The others send server messages through Arrive, let Tick run the route pass, and then
// read table_march_info, the raised events and the played sounds. SetUp leaves each test on the
// main map with a first map list handled and an empty sound log.
class WorldMapRoutesTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    Enter(EGameState::Main);
    MapListArrives();
    // Sounds logged while the map was entered are dropped, so the exact lists compared with
    // Played() hold only what the test itself caused.
    eng_.audio().ClearCalls();
  }
  // Fills in the ends and the owner but no timing: a caller adds speed and end_time for a scout or
  // transport, or march_speed, change_time and past_path for an army march or the ship. Both
  // role_id and function_id are 2002, so the route has the same owner whichever of the two its
  // kind reads.
  SHexaMarchRouteParam Param(const std::string& uid, EMapMarchType type, int dx, int dy) {
    SHexaMarchRouteParam p;
    p.map = Map().hexa_map.get();
    p.uid = uid;
    p.from_x = kBaseX, p.from_y = kBaseY, p.to_x = kBaseX + dx, p.to_y = kBaseY + dy;
    p.march_type = type;
    p.role_id = p.function_id = "2002";
    p.alliance_id = "0";
    return p;
  }
  // PastPath 0 means that at change_time the march stands at its from grid. Removals in these
  // tests pass zeros for all but the ID, as the ID alone finds the route to remove.
  static CProtoMarchBaseInfo Record(const std::string& id, int fx, int fy, int tx, int ty, int32_t speed,
                                    int64_t change_time) {
    CProtoMarchBaseInfo m;
    m.ID = id;
    m.FromX = fx, m.FromY = fy, m.ToX = tx, m.ToY = ty;
    m.MarchSpeed = speed;
    m.ChangeTime = static_cast<uint32_t>(change_time);
    m.PastPath = 0;
    m.FunctionId = "2002";
    m.RoleId = "2002";
    m.AllianceId = "0";
    m.MarchType = static_cast<int32_t>(EMapMarchType::Attack);
    return m;
  }
  // Type 0 adds a march or refreshes the one with the same ID, type 1 removes it.
  void MarchUpdate(int type, const CProtoMarchBaseInfo& m) {
    CProtoS2CMapMarchUpdate push;
    push.UpdateType = type;
    push.MarchBaseInfo = m;
    Arrive(MSGID::S2C_MAP_MARCH_UPDATE, push);
  }
  // The ticks run before the world point is turned into a screen point, so the camera's latest
  // position counts. A caller that passes a troop's position needs a troop that stays put during
  // those ticks, which is why the picking test gives its march speed 0.
  void TapAtWorld(double wx, double wy) {
    for (int i = 0; i < 5; ++i) Tick();
    const auto [sx, sy] = Map().main_camera->WorldToScreenPos(wx, wy);
    const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, sx, sy);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, sx, sy);
  }
  std::vector<std::string> Played() { return test_support::PlayedSounds(eng_); }
  CSandtablePlayerMgr& Mgr() { return *g_game_client->mgr_sandtable_player; }
};

TEST_F(WorldMapRoutesTest, TheBlocksALineCrossesEndOnItsEndCell) {
  // With blocks of 10 cells the line reaches x = 10 at y = 4.8 and x = 20 at y = 9.6, then y = 10
  // at x = 20.8. That gives (0,0), (1,0), (2,0) and last (2,1), the block of cell (25,12).
  EXPECT_EQ(CGameStateMain::CrossedBlocks(0, 0, 25, 12, 10), (Blocks{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  // Swapping the ends gives the same list in the same order, so the order says nothing about the
  // direction of travel.
  EXPECT_EQ(CGameStateMain::CrossedBlocks(25, 12, 0, 0, 10), (Blocks{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  // Cell -1 belongs to block -1, so the division rounds down and not towards zero. The diagonal
  // runs exactly through block corners, and there the x step is taken first: (-1,-1), (0,-1),
  // (0,0).
  EXPECT_EQ(CGameStateMain::CrossedBlocks(-1, -1, 14, 14, 10), (Blocks{{-1, -1}, {0, -1}, {0, 0}, {1, 0}, {1, 1}}));
  // A line without length still lies in one block, and the vertical line after it has no x
  // distance to divide by.
  EXPECT_EQ(CGameStateMain::CrossedBlocks(3, 3, 3, 3, 10), (Blocks{{0, 0}}));
  EXPECT_EQ(CGameStateMain::CrossedBlocks(2, 0, 2, 35, 10), (Blocks{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
}

TEST_F(WorldMapRoutesTest, EachKindPlacesItsTroopByItsTiming) {
  const double now = static_cast<double>(eng_.server_clock().Now());
  // Scout: 10 steps, back home in more than two ways' time: still at its start, facing out.
  SHexaMarchRouteParam scout_param = Param("s", EMapMarchType::Scout, 10, 0);
  // Ten steps are 10000 units, so at speed 100 one way takes 100 s and both ways 200 s. With the
  // end at now + 500 the scout sets out only at now + 300; at now + 450 just 50 s are left, less
  // than one way, so it is heading home.
  scout_param.speed = 100;
  scout_param.end_time = now + 500;
  auto scout = CHexaMarchRouteBase::Make<CHexaScoutRoute>(scout_param);
  EXPECT_NEAR(scout->distance_unit, 10000, 1);
  EXPECT_FALSE(scout->VirtualUpdate(now));
  EXPECT_EQ(scout->GetMarchPosition(), WorldOf(kBaseX, kBaseY));
  EXPECT_GT(scout->actor->GetObject()->look_at.x, 0) << "towards the target";
  // On the way back: the arrival sound (in the world map), a return line, finished at home.
  EXPECT_FALSE(scout->VirtualUpdate(now + 450));
  // The update jumps from before the departure to the way back, and the arrival sound is still
  // played, exactly once.
  EXPECT_THAT(Played(), ElementsAre("/sound/button_3.wav"));
  EXPECT_LT(scout->actor->GetObject()->look_at.x, 0);
  EXPECT_EQ(scout->GetObject()->route_lines().size(), 2u);
  EXPECT_TRUE(scout->VirtualUpdate(now + 500));
  scout->Delete();

  // Transport past its end: at the target, finished on the first update.
  SHexaMarchRouteParam transport_param = Param("t", EMapMarchType::Transport, 6, 0);
  transport_param.speed = 100;
  // Five seconds too late at speed 100 would be 500 units past the target, so the position has to
  // be held at the target's grid.
  transport_param.end_time = now - 5;
  auto transport = CHexaMarchRouteBase::Make<CHexaTransportRoute>(transport_param);
  EXPECT_TRUE(transport->VirtualUpdate(now));
  const auto [tx, ty] = WorldOf(kBaseX + 6, kBaseY);
  EXPECT_NEAR(transport->GetMarchPosition().first, tx, 1e-6);
  EXPECT_NEAR(transport->GetMarchPosition().second, ty, 1e-6);
  EXPECT_TRUE(transport->IsForward());
  transport->Delete();

  // Army march: one second ahead, finished on reaching the target.
  SHexaMarchRouteParam army_param = Param("a", EMapMarchType::Attack, 10, 0);
  auto army = CHexaMarchRouteBase::Make<CHexaNormalMarchRoute>(army_param);
  // These three values are set after Make and reach the route only through VirtualRefreshParam;
  // without that call the route would not know them.
  army_param.march_speed = 1000, army_param.change_time = now, army_param.past_path = 0;
  army->VirtualRefreshParam(army_param);
  EXPECT_FALSE(army->VirtualUpdate(now));
  // At change_time itself the troop is already 1000 units along, one second's travel at speed
  // 1000.
  EXPECT_NEAR(army->GetMarchPosition().first, WorldOf(kBaseX, kBaseY).first + 1000 * army->unit_x, 1e-6);
  // 10000 units at speed 1000 take 10 s, and the one-second lead makes it 9. The extra 1e-6 keeps
  // rounding from leaving the troop a hair short of the target.
  EXPECT_TRUE(army->VirtualUpdate(now + 9 + 1e-6)) << "one second before its arrival";
  army->Delete();
}

TEST_F(WorldMapRoutesTest, TheShipWaitsForNextAndLeavesOutOnlyClosedPauses) {
  const double now = static_cast<double>(eng_.server_clock().Now());
  SHexaMarchRouteParam p = Param("0", EMapMarchType::Guide, 10, 0);
  p.role_id = p.function_id = p.alliance_id = "0";
  auto ship = CHexaMarchRouteBase::Make<CHexaGuideMarchRoute>(p);
  p.march_speed = 1000, p.change_time = now, p.past_path = 0;
  ship->VirtualRefreshParam(p);
  EXPECT_FALSE(ship->GetObject()->route_lines().front()->active) << "no line for the ship";
  // An army march with these values would be more than halfway by now + 5; the ship ignores the
  // elapsed time until Next is called.
  EXPECT_FALSE(ship->VirtualUpdate(now + 5));
  EXPECT_EQ(ship->GetMarchPosition(), WorldOf(kBaseX, kBaseY)) << "no move before Next";
  // Paused at creation and started before its resume: it holds.
  ship->Pause(now);
  ship->Next();
  EXPECT_FALSE(ship->VirtualUpdate(now + 20));
  EXPECT_EQ(ship->GetMarchPosition(), WorldOf(kBaseX, kBaseY));
  // Resumed after 4 s: those 4 s do not count.
  ship->Resume(now + 4);
  EXPECT_FALSE(ship->VirtualUpdate(now + 7));
  // 7 s since the change time less the 4 s pause leave 3 s, which is 3000 units at speed 1000. The
  // ship has no one-second lead as army marches do.
  EXPECT_NEAR(ship->GetMarchPosition().first, WorldOf(kBaseX, kBaseY).first + 3000 * ship->unit_x, 1e-6);
  eng_.events().ClearHistory();
  // The 10 s trip plus the 4 s pause end at now + 14. The history was cleared just before, so the
  // single stop event belongs to this arrival.
  EXPECT_TRUE(ship->VirtualUpdate(now + 14 + 1e-6));
  EXPECT_EQ(ship->status, EGuideShipStatus::ArriveDestination);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_SHIP_STOP), 1);
  ship->Delete();
}

TEST_F(WorldMapRoutesTest, AnOwnRallyAttackIsBlueAndAnyOtherOwnMarchGreen) {
  g_game_client->player_attribute->role_id = "1001";
  SHexaMarchRouteParam p = Param("r", EMapMarchType::RallyAttack, 4, 0);
  // The player's id is in role_id only, while function_id keeps 2002, and the rally still counts
  // as the player's own. The gathering march below has it the other way round.
  p.role_id = "1001";
  auto rally = CHexaMarchRouteBase::Make<CHexaNormalMarchRoute>(p);
  EXPECT_EQ(rally->role_relation, ERoleRelation::Self);
  EXPECT_EQ(rally->route_render->texture, "/image/gui_2/biaoji_lan02.png");
  p.uid = "g";
  p.march_type = EMapMarchType::Collection;
  // This copy has to come before role_id is overwritten on the next statement, or the player's id
  // would be lost from both fields.
  p.function_id = p.role_id;
  p.role_id = "2002";  // an army march belongs to its function id
  auto gathering = CHexaMarchRouteBase::Make<CHexaNormalMarchRoute>(p);
  EXPECT_EQ(gathering->route_render->texture, "/image/gui_2/biaoji_lv02.png");
  EXPECT_EQ(g_fnGetRouteRenderTexture(EMapMarchType::Attack, ERoleRelation::HostileAlliance),
            "/image/gui_2/biaoji_shen02.png");
  EXPECT_EQ(g_fnGetMarchRouteActorArtResourceId(EMapMarchType::Transport), 8071);
  rally->Delete();
  gathering->Delete();
}

TEST_F(WorldMapRoutesTest, AServerRecordKeepsItsRouteWhereItWasAndAnEndedRouteGoesByTheNextFullUpdate) {
  const int64_t now = eng_.server_clock().Now();
  MarchUpdate(0, Record("900", kBaseX, kBaseY, kBaseX + 20, kBaseY, 100, now));
  const auto route = Map().GetMarchInfo("900");
  ASSERT_TRUE(route);
  // A copy, not a reference, so the comparison after the second push is with the blocks as they
  // were first entered.
  const Blocks blocks = Map().table_march_info["900"].array_across_block;
  // The same ID with other ends and another speed: the route object, its ends and its blocks stay,
  // and only the speed is taken over.
  MarchUpdate(0, Record("900", kBaseX + 1, kBaseY, kBaseX + 40, kBaseY, 300, now));
  EXPECT_EQ(Map().GetMarchInfo("900"), route);
  EXPECT_EQ(route->GetEndPoints(), (std::array<int, 4>{kBaseX, kBaseY, kBaseX + 20, kBaseY}));
  EXPECT_EQ(Map().table_march_info["900"].array_across_block, blocks);
  // The static cast checks nothing; it relies on Record() giving the march type Attack, which
  // makes an army route.
  EXPECT_EQ(static_cast<CHexaNormalMarchRoute&>(*route).speed, 300);
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_MARCH_UPDATE), 2);

  // A route far out of view that has ended: deleted by the full update, at most 10 s later.
  const int far = kBaseX + 40 * CGameStateMain::BlockSide();
  // Two steps at speed 100000 take 0.02 s, so the march is over almost at once, yet its route
  // outlives the next tick because it lies 40 blocks away.
  MarchUpdate(0, Record("901", far, kBaseY, far + 2, kBaseY, 100000, now));
  Tick();
  ASSERT_TRUE(Map().GetMarchInfo("901")) << "the last full update was just now";
  Tick(10);
  Tick();
  EXPECT_FALSE(Map().GetMarchInfo("901"));

  MarchUpdate(1, Record("900", 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(Map().GetMarchInfo("900"));
  // Removing a march has to clear it from the block table as well as from table_march_info, or the
  // block would keep naming a route that is gone.
  EXPECT_TRUE(Map().table_blocks[CGameStateMain::BlockKey(blocks[0].first, blocks[0].second)].marches.empty());
}

TEST_F(WorldMapRoutesTest, RoutesBeyondTheCapStayHiddenForGoodAndTheNecessaryAlwaysShow) {
  const int64_t now = eng_.server_clock().Now();
  // The cap is 50: 52 slow routes of others in view, and one march the player is warned of.
  for (int i = 0; i < 52; ++i) MarchUpdate(0, Record(std::to_string(1000 + i), kBaseX, kBaseY + i % 3, kBaseX + 2, kBaseY, 1, now));
  CProtoEarlyWarningInfo warning;
  // The warning's Uid equals the ID of the march sent afterwards, and this is what marks that
  // march as necessary.
  warning.Type = 0, warning.Uid = "2000";
  CProtoS2CAddEarlyWarning add;
  add.EarlyWarningInfo.push_back(warning);
  Arrive(MSGID::S2C_ADD_EARLY_WARNING, add);
  MarchUpdate(0, Record("2000", kBaseX, kBaseY, kBaseX + 3, kBaseY, 1, now));
  Tick();
  int shown = 0, hidden = 0;
  for (const auto& [uid, entry] : Map().table_march_info) {
    shown += entry.march_route->IsActived();
    hidden += entry.march_route->IsPermanentlyInvisible();
  }
  // The warned march takes one of the 50 places instead of adding to them: 53 routes, 50 shown, 3
  // marked hidden, and the warned one, though sent last, is among the shown.
  EXPECT_EQ(shown, 50);
  EXPECT_EQ(hidden, 3);
  EXPECT_TRUE(Map().GetMarchInfo("2000")->IsActived());
  // Room again: the marked stay hidden.
  for (int i = 0; i < 10; ++i) MarchUpdate(1, Record(std::to_string(1000 + i), 0, 0, 0, 0, 0, 0));
  Tick();
  for (const auto& [uid, entry] : Map().table_march_info)
    if (entry.march_route->IsPermanentlyInvisible()) { EXPECT_FALSE(entry.march_route->IsActived()) << uid; }
}

TEST_F(WorldMapRoutesTest, ThePlayersScoutsTransportsAndMarchesFollowTheManager) {
  const int64_t now = eng_.server_clock().Now();
  CProtoS2CSpySyn run;
  run.GUID = "81", run.RoleId = g_game_client->player_attribute->GetRoleIdString();
  run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + 4, run.ToY = kBaseY;
  run.SpyEndTime = std::to_string(now + 600);
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  CProtoTransportData t;
  t.TransportUid = "91", t.LaunchRole = run.RoleId.value_or("");
  t.FromPosX = kBaseX, t.FromPosY = kBaseY, t.TarPosX = kBaseX + 5, t.TarPosY = kBaseY + 2;
  t.FinishTime = static_cast<uint32_t>(now + 100);
  CProtoS2CNotifyTransportLaunch launch;
  launch.TransportData = t;
  Arrive(MSGID::S2C_NOTIFY_TRANSPORT_LAUNCH, launch);
  CProtoS2CMarchNotify march;
  march.UpdateType = 0;
  // Record() names 2002 as the owner, yet the march gets its route, since this message puts it in
  // the player's own march list.
  march.MarchDetails.MarchBaseInfo = Record("61", kBaseX, kBaseY, kBaseX + 3, kBaseY + 3, 100, now);
  Arrive(MSGID::S2C_MARCH_NOTIFY, march);
  Tick();
  ASSERT_TRUE(std::dynamic_pointer_cast<CHexaScoutRoute>(Map().GetMarchInfo("81")));
  ASSERT_TRUE(std::dynamic_pointer_cast<CHexaTransportRoute>(Map().GetMarchInfo("91")));
  ASSERT_TRUE(Map().GetMarchInfo("61"));
  EXPECT_TRUE(Map().GetMarchInfo("81")->IsActived()) << "the player's own always show";

  // The transport's target changes: a new route.
  const auto first = Map().GetMarchInfo("91");
  t.TarPosX = kBaseX + 7;
  CProtoS2CUpdateTransport update;
  update.TransportData = t;
  Arrive(MSGID::S2C_UPDATE_TRANSPORT, update);
  Tick();
  EXPECT_NE(Map().GetMarchInfo("91"), first);
  EXPECT_EQ(Map().GetMarchInfo("91")->GetEndPoints()[2], kBaseX + 7);

  // The march leaves the list, the scout ends: their routes go, the scout's with the sound.
  march.UpdateType = 1;
  Arrive(MSGID::S2C_MARCH_NOTIFY, march);
  eng_.audio().ClearCalls();
  // Emptying the manager's table stands for the scout's end. No message tells the map, so its next
  // tick has to notice that the scout is missing.
  Mgr().table_scout_info.clear();
  Tick();
  EXPECT_FALSE(Map().GetMarchInfo("61"));
  EXPECT_FALSE(Map().GetMarchInfo("81"));
  EXPECT_THAT(Played(), ElementsAre("/sound/transfer_gate_02.wav"));
}

TEST_F(WorldMapRoutesTest, ATapOnATroopSelectsItsRouteBeforeAnyObjectAndOnlyArmyMarchesArePicked) {
  const int64_t now = eng_.server_clock().Now();
  // Speed 0 keeps the troop on the base's grid, so the tap hits both the route and the base and
  // shows which of them wins.
  MarchUpdate(0, Record("900", kBaseX, kBaseY, kBaseX + 4, kBaseY, 0, now));
  MapListArrives({}, {Spot("5001", EHexaObjectType::MainBase, kBaseX, kBaseY)});
  Tick();
  const auto route = Map().GetMarchInfo("900");
  const auto [wx, wy] = route->GetMarchPosition();
  // With arrow_x emptied, a tap that moved the indicator would leave a value here.
  Map().arrow_x.reset();
  eng_.events().ClearHistory();
  TapAtWorld(wx, wy);
  EXPECT_THAT(RaisedLines(EVTID::HEXA_MARCH_ROUTE_SELECTED), ElementsAre("0 900 3 2002 0"));
  EXPECT_THAT(RaisedLines(EVTID::HEXA_OBJECT_SELECTED), IsEmpty());
  EXPECT_FALSE(Map().arrow_x) << "the indicator stays";
  EXPECT_EQ(Map().selected_march_route.lock(), route);
  EXPECT_THAT(Played(), ElementsAre("/sound/environment_underground_wind_01.wav"));

  // A scout's troop is never picked: the base under it is.
  MarchUpdate(1, Record("900", 0, 0, 0, 0, 0, 0));
  CProtoS2CSpySyn run;
  run.GUID = "81", run.RoleId = g_game_client->player_attribute->GetRoleIdString();
  run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + 4, run.ToY = kBaseY;
  // With the end so far ahead the scout still waits at its start, so the old tap position hits its
  // troop and the base alike.
  run.SpyEndTime = std::to_string(now + 6000);
  Arrive(MSGID::S2C_SPY_NOTIFY, run);
  Tick();
  ASSERT_TRUE(Map().GetMarchInfo("81"));
  eng_.events().ClearHistory();
  TapAtWorld(wx, wy);
  EXPECT_THAT(RaisedLines(EVTID::HEXA_MARCH_ROUTE_SELECTED), IsEmpty());
  EXPECT_THAT(RaisedLines(EVTID::HEXA_OBJECT_SELECTED), ElementsAre("1 5001 1"));
}

TEST_F(WorldMapRoutesTest, TwoGridTapsWithinFifteenSecondsPlayOneSound) {
  const auto [x1, y1] = WorldOf(kBaseX + 5, kBaseY + 3);
  const auto [x2, y2] = WorldOf(kBaseX + 6, kBaseY + 3);
  TapAtWorld(x1, y1);
  TapAtWorld(x2, y2);
  // Both taps land on bare grids and both are announced; only the second sound is held back.
  EXPECT_EQ(Played().size(), 1u);
  EXPECT_EQ(RaisedCount(EVTID::GAME_STATE_MAIN_GRID_CLICKED), 2);
}

}  // namespace
