// The world map's march routes: made from the server's march records and the player's own
// marches, scouts and transports, indexed by the blocks their lines cross, shown up to a cap over
// the seen blocks, moved on map time and picked by a tap on their troop.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/world_record_value.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace {

std::string Id(const msgproto::Scalar<engine::WireKind::U64>& id) { return std::string(world_record::U64Text(id)); }

// Rounds down, not toward zero, so a coordinate of -0.5 lands in block -1 instead of sharing block
// 0 with 0.5.
int64_t FloorOf(double v) { return static_cast<int64_t>(std::floor(v)); }

}  // namespace

// Steps one block at a time along the longer axis and reads the other coordinate off the line at
// each border. With n = 10, (5,5) to (25,15) runs from (0.55,0.55) to (2.55,1.55) in block units
// with slope 0.5. At border 1 the other axis is 0.775, still row 0; at border 2 it is 1.275, row
// 1. The result is (0,0), (1,0), (1,1), (2,1).
std::vector<std::pair<int, int>> CGameStateMain::CrossedBlocks(int x1, int y1, int x2, int y2, int n) {
  if (n < 1) return {};
  // A line of no length has no slope: k below would be 0 / 0. Past this point the two ends differ,
  // so the longer axis has a length above zero.
  if (x1 == x2 && y1 == y2) return {BlockOf(x1, y1)};
  // The 0.5 moves from the grid's corner to its centre, and the division by n turns grids into
  // blocks.
  double u1 = (x1 + 0.5) / n, v1 = (y1 + 0.5) / n, u2 = (x2 + 0.5) / n, v2 = (y2 + 0.5) / n;
  // Walk along the longer axis; a and b name the walked axis and the other one.
  const bool along_u = std::abs(u2 - u1) > std::abs(v2 - v1);
  double as = along_u ? u1 : v1, bs = along_u ? v1 : u1, ae = along_u ? u2 : v2, be = along_u ? v2 : u2;
  // The walk counts upward, so a line running the other way has its ends swapped. The blocks may
  // therefore come out from target to start; callers cannot read a travel direction from the
  // order.
  if (as > ae) std::swap(as, ae), std::swap(bs, be);
  const double k = (be - bs) / (ae - as);
  const double c = bs - k * as;
  // Puts a walked pair back into (bx, by) order, whichever axis was walked.
  auto cell = [&](int64_t a, int64_t b) {
    return along_u ? std::pair{static_cast<int>(a), static_cast<int>(b)} : std::pair{static_cast<int>(b), static_cast<int>(a)};
  };
  int64_t a = FloorOf(as), b = FloorOf(bs);
  const int64_t end_a = FloorOf(ae), end_b = FloorOf(be);
  std::vector<std::pair<int, int>> blocks{cell(a, b)};
  // The slope is between -1 and 1, so the other index changes by at most one per column and a
  // single extra block covers the change. A change inside the last column is not met here: from
  // (0.15,0.75) to (0.85,1.25) the loop never runs, and the check after it adds (0,1).
  while ((a != end_a || b != end_b) && a < end_a) {
    const int64_t na = a + 1;
    const int64_t nb = FloorOf(k * static_cast<double>(na) + c);
    if (nb != b) {
      blocks.push_back(cell(a, nb));
      if (a == end_a && nb == end_b) return blocks;
    }
    a = na, b = nb;
    blocks.push_back(cell(a, b));
  }
  // Rounding on an exact diagonal may miss the end cell by one: the walk still ends there.
  if (blocks.back() != cell(end_a, end_b)) blocks.push_back(cell(end_a, end_b));
  return blocks;
}

// The route table holds the shared pointer, while the blocks hold plain pointers to the same
// route. The crossed blocks are stored with the entry so that DeleteMarchRoute can take the route
// out of exactly those blocks.
void CGameStateMain::AddMarchRoute(RoutePtr route) {
  if (!route) return;
  const std::string uid = route->GetUid();
  g_fnDebugAssert(!table_march_info.count(uid), "CGameStateMain_AddMarchRoute: a route under " + uid + " already");
  const auto [fx, fy, tx, ty] = route->GetEndPoints();
  SRouteEntry entry{route, CrossedBlocks(fx, fy, tx, ty, BlockSide())};
  for (const auto& [bx, by] : entry.array_across_block) Block(bx, by).marches[uid] = route.get();
  table_march_info[uid] = std::move(entry);
}

// An unknown uid is ignored, so callers may pass ids whose route has already gone. The plain
// pointers leave the blocks first, because RoutePass would otherwise follow them to a released
// route.
void CGameStateMain::DeleteMarchRoute(const std::string& uid) {
  auto it = table_march_info.find(uid);
  if (it == table_march_info.end()) return;
  for (const auto& [bx, by] : it->second.array_across_block)
    if (auto block = table_blocks.find(BlockKey(bx, by)); block != table_blocks.end()) block->second.marches.erase(uid);
  // This local pointer keeps the route alive past the erase, so Delete runs when neither the table
  // nor the blocks refer to it.
  RoutePtr route = std::move(it->second.march_route);
  table_march_info.erase(it);
  if (selected_march_route.lock() == route) selected_march_route.reset();
  route->Delete();
}

void CGameStateMain::DeleteAllRoutes() {
  // The uids are copied first because DeleteMarchRoute erases from the table this loop would be
  // walking.
  std::vector<std::string> uids;
  for (const auto& [uid, entry] : table_march_info) uids.push_back(uid);
  for (const std::string& uid : uids) DeleteMarchRoute(uid);
  // With the id sets emptied, the next OwnRoutesTick finds nothing that vanished and plays no
  // arrival sounds for routes dropped here.
  table_scout_march_id.clear();
  table_transport_march_id.clear();
  table_player_march_id.clear();
  last_tick_all_march_time = 0;
}

CGameStateMain::RoutePtr CGameStateMain::GetMarchInfo(const std::string& uid) const {
  auto it = table_march_info.find(uid);
  return it == table_march_info.end() ? nullptr : it->second.march_route;
}

// Creates the route on the first record for its uid and refreshes it on that and later ones.
// Number fields absent from the record count as 0.
void CGameStateMain::RefreshMarchRoute(const CProtoMarchBaseInfo& record) {
  if (!hexa_map) return;
  SHexaMarchRouteParam param;
  param.map = hexa_map.get();
  param.uid = Id(record.ID);
  param.from_x = record.FromX.value_or(0), param.from_y = record.FromY.value_or(0);
  param.to_x = record.ToX.value_or(0), param.to_y = record.ToY.value_or(0);
  param.march_speed = record.MarchSpeed.value_or(0);
  param.change_time = record.ChangeTime.value_or(0);
  param.past_path = record.PastPath.value_or(0);
  param.alliance_id = Id(record.AllianceId);
  param.march_type = static_cast<EMapMarchType>(record.MarchType.value_or(0));
  param.function_id = Id(record.FunctionId);
  param.role_id = Id(record.RoleId);
  if (!GetMarchInfo(param.uid)) AddMarchRoute(CHexaMarchRouteBase::Make<CHexaNormalMarchRoute>(param));
  // The ends stay as made: a later record changes the speed, time and path only.
  GetMarchInfo(param.uid)->VirtualRefreshParam(param);
}

void CGameStateMain::HandleMapMarchUpdate(const CProtoS2CMapMarchUpdate* push, int) {
  if (!push) return;
  // Any update type other than Delete creates or refreshes. The event follows the table change, so
  // listeners find the new state, and it is raised even if a deleted uid was unknown.
  if (world_record::MapViewUpdate(push->UpdateType.value_or(0)) == EMapUpdateType::Delete)
    DeleteMarchRoute(Id(push->MarchBaseInfo.ID));
  else
    RefreshMarchRoute(push->MarchBaseInfo);
  Raise(EVTID::SANDTABLE_MARCH_UPDATE);
}

// Brings the routes in line with the player's scouts, transports and marches. Each kind gathers
// the uids present now and compares them with the set kept from the last tick: with 7 and 9 before
// and 9 now, route 7 has ended and is deleted. The kept set is replaced after that comparison, or
// nothing would ever appear to have ended.
void CGameStateMain::OwnRoutesTick() {
  CSandtablePlayerMgr* marches = game_client::Find(&CGameClient::mgr_sandtable_player);
  if (!marches || !hexa_map) return;
  const bool in_main = g_fnCurrentGameState() == EGameState::Main;

  std::set<std::string> scouts;
  for (const auto& scout : marches->GetScoutInfoArray()) {
    SHexaMarchRouteParam param;
    param.map = hexa_map.get();
    param.uid = scout->uid;
    param.from_x = scout->from_x, param.from_y = scout->from_y, param.to_x = scout->to_x, param.to_y = scout->to_y;
    param.speed = static_cast<double>(scout->speed);
    param.end_time = static_cast<double>(scout->end_time);
    param.march_type = EMapMarchType::Scout;
    param.role_id = scout->role_id;
    param.alliance_id = scout->alliance_id;
    if (RoutePtr route = GetMarchInfo(param.uid))
      route->VirtualRefreshParam(param);
    else
      AddMarchRoute(CHexaMarchRouteBase::Make<CHexaScoutRoute>(param));
    scouts.insert(param.uid);
  }
  for (const std::string& uid : table_scout_march_id)
    if (!scouts.count(uid)) {
      if (in_main) g_fnPlaySandtableSound(ESandtableSound::Arrived);
      DeleteMarchRoute(uid);
    }
  table_scout_march_id = std::move(scouts);

  std::set<std::string> transports;
  for (const auto& transport : marches->GetTransportInfoArray(true)) {
    const std::string& uid = transport->uid;
    // The block index is built from the ends, so a transport whose ends changed is deleted and
    // made again below. Its uid stays in the current set, so no arrival sound plays.
    if (RoutePtr route = GetMarchInfo(uid);
        route && !route->IsEndPointsSame(transport->from_x, transport->from_y, transport->to_x, transport->to_y))
      DeleteMarchRoute(uid);
    if (!GetMarchInfo(uid)) {
      SHexaMarchRouteParam param;
      param.map = hexa_map.get();
      param.uid = uid;
      param.from_x = transport->from_x, param.from_y = transport->from_y;
      param.to_x = transport->to_x, param.to_y = transport->to_y;
      param.speed = static_cast<double>(transport->speed);
      param.end_time = static_cast<double>(transport->end_time);
      param.march_type = EMapMarchType::Transport;
      param.role_id = transport->launch_role;
      param.alliance_id = transport->launch_role_alliance_id;
      AddMarchRoute(CHexaMarchRouteBase::Make<CHexaTransportRoute>(param));
    }
    transports.insert(uid);
  }
  for (const std::string& uid : table_transport_march_id)
    if (!transports.count(uid))
      if (const auto route = std::dynamic_pointer_cast<CHexaTransportRoute>(GetMarchInfo(uid))) {
        g_fnPlaySandtableSound(route->IsForward() ? ESandtableSound::TransportArrived : ESandtableSound::Arrived);
        DeleteMarchRoute(uid);
      }
  table_transport_march_id = std::move(transports);

  std::set<std::string> own;
  for (const auto& march : marches->GetPlayerMarchInfoArray()) {
    // Inserted before the skip below, so a route that already exists, even one made from a server
    // record, counts as own and is deleted once the player's list drops it.
    own.insert(march->uid);
    if (GetMarchInfo(march->uid)) continue;
    SHexaMarchRouteParam param;
    param.map = hexa_map.get();
    param.uid = march->uid;
    param.from_x = march->from_x, param.from_y = march->from_y, param.to_x = march->to_x, param.to_y = march->to_y;
    param.march_speed = static_cast<double>(march->speed);
    param.change_time = static_cast<double>(march->change_time);
    param.past_path = static_cast<double>(march->past_path);
    param.alliance_id = march->alliance_id;
    param.march_type = static_cast<EMapMarchType>(march->march_type);
    param.function_id = march->function_id;
    param.role_id = march->role_id;
    AddMarchRoute(CHexaMarchRouteBase::Make<CHexaNormalMarchRoute>(param));
    GetMarchInfo(param.uid)->VirtualRefreshParam(param);
  }
  for (const std::string& uid : table_player_march_id)
    if (!own.count(uid)) DeleteMarchRoute(uid);
  table_player_march_id = std::move(own);
}

// Chooses which routes in the seen blocks show, advances them on map time, deletes the finished
// ones and switches their visibility. The rectangle is first column, first row, last column, last
// row, both ends included.
void CGameStateMain::RoutePass(const std::array<int, 4>& rect) {
  const std::optional<double> t = GetMapTime();
  if (!t) return;
  const CSandtablePlayerMgr* marches = game_client::Find(&CGameClient::mgr_sandtable_player);
  // A route crosses several blocks: the pass number meets each once.
  const int64_t pass = ++route_pass_number;
  std::vector<CHexaMarchRouteBase*> shown, may;
  for (int by = rect[1]; by <= rect[3]; ++by)
    for (int bx = rect[0]; bx <= rect[2]; ++bx) {
      auto block = table_blocks.find(BlockKey(bx, by));
      if (block == table_blocks.end()) continue;
      for (const auto& [uid, route] : block->second.marches) {
        if (route->pass_number == pass) continue;
        route->pass_number = pass;
        // Cleared for each route met, so one that loses its place under the cap is hidden at the
        // end of this pass.
        route->pass_shown = false;
        if (marches && marches->IsNecessaryMarch(uid))
          shown.push_back(route);
        else if (!route->IsPermanentlyInvisible())
          may.push_back(route);
      }
    }
  const int64_t cap = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_MAX_MARCH_ROUTE_SHOWED, 0).AsInt();
  // Necessary marches show regardless of the cap but use up its places. With a cap of 5, three
  // necessary routes and four others, two of the others show and two are marked permanently
  // invisible, which keeps them out of the candidates while the mark holds.
  for (CHexaMarchRouteBase* route : may) {
    if (static_cast<int64_t>(shown.size()) >= cap)
      route->SetPermanentlyInvisible();
    else
      shown.push_back(route);
  }
  for (CHexaMarchRouteBase* route : shown) route->pass_shown = true;

  std::vector<std::string> finished;
  // Between full rounds just the shown routes advance. A full round also reaches routes outside
  // the view, so those that finish unseen are removed too. After a round at 100, a pass at 109
  // moves the shown ones and a pass at 110 moves all.
  if (*t - last_tick_all_march_time >= tick_all_march_interval) {
    last_tick_all_march_time = *t;
    for (const auto& [uid, entry] : table_march_info)
      if (entry.march_route->VirtualUpdate(*t)) finished.push_back(uid);
  } else {
    for (CHexaMarchRouteBase* route : shown)
      if (route->VirtualUpdate(*t)) finished.push_back(route->GetUid());
  }
  // Deletion waits until the loops are done, since it erases from the table being walked. From
  // here the shown list may point to released routes, so the last loop goes through the table
  // instead.
  for (const std::string& uid : finished) DeleteMarchRoute(uid);

  for (const auto& [uid, entry] : table_march_info) {
    CHexaMarchRouteBase& route = *entry.march_route;
    // Both tests are needed: a route that left the seen blocks keeps its old pass_shown, and just
    // its outdated pass number tells that it must be hidden.
    const bool show = route.pass_number == pass && route.pass_shown;
    if (route.IsActived() != show) route.SetActive(show);
    if (show) route.TickArt();
  }
}

bool CGameStateMain::PickRoute(double x, double y) {
  if (!main_camera) return false;
  const auto [wx, wy] = main_camera->ScreenToWorldPos(x, y);
  const uint32_t mask = engine::SceneObjects::PickMask(static_cast<int>(EPick::Hexa));
  for (engine::ObjectHandle handle : Eng().scene().PickAtScreen(x, y, mask)) {
    std::shared_ptr<CGameObject> picked = CGameObject::FindByHandle(handle);
    // A troop answers for its route.
    if (picked && !dynamic_cast<CHexaMarchRouteBase*>(picked.get()) && picked->GetObject())
      picked = CGameObject::FindByHandle(static_cast<engine::ObjectHandle>(picked->GetObject()->graphics_data));
    auto route = std::dynamic_pointer_cast<CHexaMarchRouteBase>(picked);
    // Only army marches themselves: not the ship, scouts or transports.
    if (!route) continue;
    const CHexaMarchRouteBase& kind = *route;
    // Compares the exact type, so a class derived from the normal march is refused as well, which
    // a cast would let through.
    if (typeid(kind) != typeid(CHexaNormalMarchRoute)) continue;
    // Select is tried after the point test passes; if either refuses, the next picked object gets
    // its turn. The earlier selection is released after the new route accepts, so a tap that
    // selects nothing leaves it in place.
    if (!route->CanSelectInWorld(wx, wy) || !route->Select()) continue;
    const RoutePtr before = selected_march_route.lock();
    if (before && before != route && before->IsValid()) before->Unselect();
    selected_march_route = route;
    CAudioIntervalRandomPlayMgr::Singleton().Play(
        {static_cast<int64_t>(ESandtableSound::SelectMarch), g_map_sandtable_sound(ESandtableSound::SelectMarch), 15, 20});
    return true;
  }
  return false;
}

}  // namespace game
