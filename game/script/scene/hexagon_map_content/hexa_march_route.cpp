/*
 * Turns a server time into a distance along the route, which PlaceAt makes into a troop position.
 * Army marches and the guide ship count forward from speed_timing and the distance passed by then,
 * while scouts and transports count back from end_time. VirtualInitFromParam runs before the troop
 * and line exist, so it sets data only.
 */
#include "game/script/scene/hexagon_map_content/hexa_march_route.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_objects.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

// ---- Army march ----

void CHexaNormalMarchRoute::VirtualInitFromParam(const SHexaMarchRouteParam& param) {
  // The march's owner, but a rally attack belongs to its leader.
  if (param.march_type != EMapMarchType::RallyAttack) role_id = param.function_id;
}

// Until the first call speed is 0: VirtualUpdate keeps the troop at the start and both time
// getters return 0.
void CHexaNormalMarchRoute::VirtualRefreshParam(const SHexaMarchRouteParam& param) {
  speed = param.march_speed;
  speed_timing = param.change_time;
  passed_distance = param.past_path;
}

bool CHexaNormalMarchRoute::VirtualUpdate(double now) {
  // One second ahead of now; a negative distance counts by its size.
  const double d = std::abs((now + 1 - speed_timing) * speed + passed_distance);
  // With speed 2, speed_timing 100, passed_distance 5 and now 109, d is (110 - 100) * 2 + 5 = 25,
  // so a route of 20 units is finished.
  if (d >= distance_unit) {
    PlaceAt(distance_unit);
    return true;
  }
  PlaceAt(d);
  return false;
}

double CHexaNormalMarchRoute::GetLeftTime() const {
  if (speed == 0) return 0;
  // For 25 units with 5 passed at time 100 and speed 2, arrival is 20 / 2 + 100 = 110; at 103 that
  // leaves 7 seconds.
  const double arrival = (distance_unit - passed_distance) / speed + speed_timing;
  return std::max(0.0, std::ceil(arrival - static_cast<double>(Eng().server_clock().Now())));
}

double CHexaNormalMarchRoute::GetTotalTime() const { return speed == 0 ? 0 : distance_unit / speed; }

bool CHexaNormalMarchRoute::IsRally() const {
  return march_type == EMapMarchType::RallyAttack || march_type == EMapMarchType::RallyResponse ||
         march_type == EMapMarchType::RallySupport;
}

// ---- Guide ship ----

void CHexaGuideMarchRoute::VirtualInitFromParam(const SHexaMarchRouteParam& param) {
  CHexaNormalMarchRoute::VirtualInitFromParam(param);
  status = EGuideShipStatus::Init;
  pause_time = resume_time = paused_total = 0;
  pausing = false;
}

void CHexaGuideMarchRoute::Pause(double now) {
  if (pausing) return;
  pausing = true;
  pause_time = now;
}

void CHexaGuideMarchRoute::Resume(double now) {
  if (!pausing) return;
  pausing = false;
  resume_time = now;
  // Only closed pauses are summed. While one is open VirtualUpdate returns early, so the open span
  // needs no count.
  paused_total += std::max(0.0, now - pause_time);
}

// Reaching ArriveDestination through Next raises no GUIDE_SHIP_STOP; the arrival in VirtualUpdate
// does.
void CHexaGuideMarchRoute::Next() {
  if (status == EGuideShipStatus::Init)
    status = EGuideShipStatus::MovingDestination;
  else if (status == EGuideShipStatus::MovingDestination)
    status = EGuideShipStatus::ArriveDestination;
}

void CHexaGuideMarchRoute::VirtualAfterConstruct() {
  PlaceAt(0);
  if (route_render) route_render->active = false;
}

bool CHexaGuideMarchRoute::VirtualUpdate(double now) {
  // Once arrived, the ship returns false again, so true and the stop event come on the arriving
  // update alone.
  if (status != EGuideShipStatus::MovingDestination) return false;
  if (pausing) return false;
  const double d = std::max(0.0, (now - speed_timing - paused_total) * speed + passed_distance);
  if (d >= distance_unit) {
    status = EGuideShipStatus::ArriveDestination;
    PlaceAt(distance_unit);
    Raise(EVTID::GUIDE_SHIP_STOP);
    return true;
  }
  PlaceAt(d);
  return false;
}

// ---- Scout ----

void CHexaScoutRoute::VirtualInitFromParam(const SHexaMarchRouteParam& param) {
  end_time = param.end_time;
  speed = param.speed;
  role_id = param.role_id;
  alliance_id = param.alliance_id;
  forward = true;
}

void CHexaScoutRoute::VirtualRefreshParam(const SHexaMarchRouteParam& param) {
  end_time = param.end_time;
  speed = param.speed;
}

bool CHexaScoutRoute::VirtualUpdate(double now) {
  // r is what is left of the round trip. With 10 units, speed 1 and end_time 120, time 105 gives r
  // = 15 and d = 5 outward; time 115 gives r = 5 and d = 5 homeward.
  const double r = std::min(std::max(end_time - now, 0.0) * speed, 2 * distance_unit);
  const bool out = r > distance_unit;
  const double d = out ? 2 * distance_unit - r : r;
  PlaceAt(d);
  if (out) {
    Face(from_world_x, from_world_y, to_world_x, to_world_y);
    return false;
  }
  Face(to_world_x, to_world_y, from_world_x, from_world_y);
  // Runs on the first homeward update only, as forward is cleared below; otherwise each update
  // would play the sound and add a line.
  if (forward) {
    if (g_fnCurrentGameState() == EGameState::Main) g_fnPlaySandtableSound(ESandtableSound::ScoutArrived);
    role_relation = GetRoleRelation();
    // The old line is hidden before the pointer to it is overwritten.
    if (route_render) route_render->active = false;
    route_render = g_fnCreateMarchRouteRender(*this, march_type, role_relation, to_world_x, to_world_y, from_world_x,
                                              from_world_y);
    forward = false;
  }
  return d <= 0;
}

// ---- Transport ----

void CHexaTransportRoute::VirtualInitFromParam(const SHexaMarchRouteParam& param) {
  end_time = param.end_time;
  speed = param.speed;
}

bool CHexaTransportRoute::VirtualUpdate(double now) {
  const double left = std::max(0.0, end_time - now);
  const double r = std::min(left * speed, distance_unit);
  PlaceAt(distance_unit - r);
  // Tests the time and not r: at speed 0 r is 0 from the start, yet the route lasts until
  // end_time.
  return left == 0;
}

bool CHexaTransportRoute::IsForward() const {
  if (!g_game_client || !g_game_client->player_attribute) return true;
  const auto [x, y] = g_game_client->player_attribute->GetBaseGrid();
  return !(x == to_x && y == to_y);
}

}  // namespace game
