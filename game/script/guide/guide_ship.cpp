/*
 * Keeps one march route, with its start cell, in g_ship and lets separate calls work on it in
 * turn. g_guideFuncSetOtherBaseHideRange has to come first: it puts the route on the map, hidden
 * and paused. The create call plays an effect at the start cell and reveals the route after a
 * delay; move, pause and resume steer it. These calls look the route up through Ship(), so they do
 * nothing once the map has dropped it.
 */
#include "game/script/guide/guide_ship.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/script/common/timer_data.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace {

constexpr const char* kShipUid = "0";
constexpr const char* kShipEffect = "/effect/building_st_zhucheng_6.par";
constexpr double kShowDelay = 0.5;

// The route is held weakly, so this state never keeps a ship alive after its other owners let it
// go.
struct State {
  std::weak_ptr<CHexaGuideMarchRoute> ship;
  int start_x = 0, start_y = 0;
};
State g_ship;

// The loaded world map, or null.
CGameStateMain* LoadedMap() {
  CGameStateMain* main = g_fnGetMainState();
  return main && main->hexa_map && main->GetMapTime() ? main : nullptr;
}

// The map's time, which the routes move on.
double MapNow() {
  const CGameStateMain* main = g_fnGetMainState();
  const std::optional<double> t = main ? main->GetMapTime() : std::nullopt;
  return t ? *t : static_cast<double>(Eng().server_clock().Now());
}

}  // namespace

namespace guide_ship {

std::shared_ptr<CHexaGuideMarchRoute> Ship() {
  std::shared_ptr<CHexaGuideMarchRoute> ship = g_ship.ship.lock();
  CGameStateMain* main = g_fnGetMainState();
  // The world map forgets it on arrival and when its scene is cleaned.
  if (!ship || !main || main->GetMarchInfo(kShipUid) != ship) return nullptr;
  return ship;
}

std::pair<int, int> StartGrid() { return {g_ship.start_x, g_ship.start_y}; }

void Init() { g_ship = State{}; }

}  // namespace guide_ship

void g_guideFuncSetOtherBaseHideRange(int range, double speed) {
  g_guideFuncSetHideRange(range);
  // Without a loaded map or player attributes, only the hide range changes; an earlier ship and
  // start cell stay as they were.
  CGameStateMain* main = LoadedMap();
  CPlayerAttribute* me = game_client::Find(&CGameClient::player_attribute);
  if (!main || !me) return;
  const auto [base_x, base_y] = me->GetBaseGrid();
  if (!base_x || !base_y) return;
  const int bx = *base_x, by = *base_y;
  // The first cell inside the map wins. With the base at (100, 50) and a range of 8 the order is
  // (92, 50), (108, 50), (100, 42), (100, 58).
  const std::pair<int, int> starts[] = {{bx - range, by}, {bx + range, by}, {bx, by - range}, {bx, by + range}};
  for (const auto& [x, y] : starts)
    if (main->hexa_map->InMap(x, y)) {
      g_ship.start_x = x, g_ship.start_y = y;
      break;
    }
  // The map keeps one route per uid: a ship still there gives way to the new one.
  main->DeleteMarchRoute(kShipUid);
  SHexaMarchRouteParam p;
  p.map = main->hexa_map.get();
  p.uid = kShipUid;
  p.from_x = g_ship.start_x, p.from_y = g_ship.start_y, p.to_x = bx, p.to_y = by;
  p.march_type = EMapMarchType::Guide;
  p.march_speed = speed;
  p.role_id = me->GetRoleIdString();
  p.function_id = "0";
  p.alliance_id = "0";
  // LoadedMap returns a map only when it has a time, so there is a value to read here.
  p.change_time = *main->GetMapTime();
  p.past_path = 0;
  std::shared_ptr<CHexaGuideMarchRoute> ship = CHexaMarchRouteBase::Make<CHexaGuideMarchRoute>(p);
  main->AddMarchRoute(ship);
  ship->VirtualRefreshParam(p);
  if (main->main_camera) {
    main->main_camera->SetFocus(ship->actor.get());
    main->main_camera->SetEaseTriggerDistanceSq(0);
  }
  ship->SetPermanentlyInvisible(true);
  // Pausing goes through Ship(), which compares this pointer with the map's route, so both
  // AddMarchRoute and this assignment must come before the pause.
  g_ship.ship = ship;
  g_guideFuncPauseSpaceship();
}

void g_guideFuncCreateSpaceship() {
  CGameStateMain* main = g_fnGetMainState();
  if (!guide_ship::Ship() || !main) return;
  main->PlayPar(kShipEffect, g_ship.start_x, g_ship.start_y);
  g_fnPlaySandtableSound(ESandtableSound::Delivery);
  // The timer holds this ship weakly: one that is gone within the delay is skipped, and a newer
  // ship is not revealed early.
  std::weak_ptr<CHexaGuideMarchRoute> weak = g_ship.ship;
  CTimerData::Singleton().AddFun(kShowDelay, [weak](const std::vector<Value>&) {
    if (std::shared_ptr<CHexaGuideMarchRoute> ship = weak.lock()) ship->SetPermanentlyInvisible(false);
  });
}

void g_guideFuncMoveSpaceship() {
  if (std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship()) ship->Next();
}

void g_guideFuncPauseSpaceship() {
  if (std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship()) ship->Pause(MapNow());
}

void g_guideFuncResumeSpaceship() {
  if (std::shared_ptr<CHexaGuideMarchRoute> ship = guide_ship::Ship()) ship->Resume(MapNow());
}

}  // namespace game
