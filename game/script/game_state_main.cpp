/*
 * Runs the world map: entry builds the terrain, camera and hexagon map, and the camera's tick then
 * drives everything else. When the camera reaches a new block the server is asked for the
 * surroundings; its records go through RefreshSpot into table_valid_spot, while table_blocks notes
 * which uids touch which block. A released spot moves to table_cleaned_spots, where TakeSpot can
 * still bring it back until the next tick destroys it. The visibility pass shows what stands in
 * the seen blocks, paints relation colours and lets go of objects unseen for too long. Code that
 * changes an object's grid must take it out of the blocks first.
 */
#include "game/script/game_state_main.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/script_config.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/object_base/game_object.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable_sound.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/login_res/common/guide_function.h"

namespace game {

namespace {

// The static content of a 320 x 320 map is a few hundred kilobytes.
constexpr std::size_t kMaxContentBytes = std::size_t{8} << 20;

// Set through SetMarches and kept outside the state object. A hook may be empty, so nest and
// spot_changed are tested before they are called.
CGameStateMain::SMarches g_marches;
double ClientNow() { return Eng().clock().Now(); }

void PlaySelectSound(ESandtableSound sound) {
  CAudioIntervalRandomPlayMgr::Singleton().Play({static_cast<int64_t>(sound), g_map_sandtable_sound(sound), 15, 20});
}

// StaticObjectsPass releases objects by this test once they leave the view, so the uids of server
// spots and the nest must not begin with this letter.
bool IsDecorationUid(const std::string& uid) { return !uid.empty() && uid.front() == 'd'; }

// The value comes from a server record; RefreshSpot asks here before it casts the number to the
// enum, so no object is made with a type outside the member list.
bool KnownObjectType(int32_t value) {
  for (const EnumMember& m : EHexaObjectType_members)
    if (m.value == value) return true;
  return false;
}

// The blocks the grid box spans: first block x, y, last block x, y.
std::array<int, 4> BlockRect(const std::array<int, 4>& aabb) {
  // Both corners are inclusive. With a side of 16, the box 15,0 to 16,3 crosses a border and gives
  // blocks 0,0 to 1,0.
  const auto [bx1, by1] = CGameStateMain::BlockOf(aabb[0], aabb[1]);
  const auto [bx2, by2] = CGameStateMain::BlockOf(aabb[2], aabb[3]);
  return {bx1, by1, bx2, by2};
}

}  // namespace

CGameStateMain::CGameStateMain()
    : CGameState(EGameState::Main, "CGameStateMain"), click_judge(std::make_unique<CInputClickJudge>()) {}

// Covers a state destroyed without having been left; after a leave the tables are already empty
// and the pointers null.
CGameStateMain::~CGameStateMain() { CleanScene(); }

// A value outside 1 to 4096 counts as 16, which also keeps the cast to int from losing digits.
int CGameStateMain::BlockSide() {
  const int64_t n = g_fnGetParameterValue(ZParameterIndex::HEXAGON_GRID_COUNT_PER_BLOCK_SIDE, 16).AsInt();
  // A side below 1 would divide by zero; the table is data.
  return n >= 1 && n <= 4096 ? static_cast<int>(n) : 16;
}

// Rounds down rather than towards zero, because the view's margin reaches negative grids: with a
// side of 16, x = -1 belongs to block -1 and does not share block 0 with 0 to 15.
std::pair<int, int> CGameStateMain::BlockOf(int x, int y) {
  const int n = BlockSide();
  return {static_cast<int>(common_function::FloorDiv(x, n)), static_cast<int>(common_function::FloorDiv(y, n))};
}

// ---- Static content ----

void CGameStateMain::LoadSceneHexaContentData() {
  const engine::FileRead read = Eng().ReadResourceFile(hexa_static_content::kPath, kMaxContentBytes);
  std::vector<SHexaContentEntry> entries;
  if (!read.ok()) {
    Eng().console().Line(std::string("CGameStateMain_LoadSceneHexaContentData: ") + hexa_static_content::kPath + " " +
                         engine::NotReadText(read));
  } else {
    std::string why;
    if (auto parsed = hexa_static_content::Parse(read.bytes, &why))
      entries = std::move(*parsed);
    else
      Eng().console().Line(std::string("CGameStateMain_LoadSceneHexaContentData: ") + hexa_static_content::kPath +
                           " refused: " + why);
  }
  // Reached after a failed read or parse too, with an empty list, so that the lookup tables are
  // emptied and do not go on describing older content.
  SetSceneHexaContentData(std::move(entries));
}

void CGameStateMain::SetSceneHexaContentData(std::vector<SHexaContentEntry> entries) {
  scene_hexa_content_data = std::move(entries);
  // Both tables are derived from the list, and the second holds positions in it, so they are
  // rebuilt whole whenever the list is replaced.
  table_grid_content_resource_id.clear();
  table_hex_block_decoration_indice.clear();
  for (std::size_t i = 0; i < scene_hexa_content_data.size(); ++i) {
    const SHexaContentEntry& entry = scene_hexa_content_data[i];
    std::vector<std::pair<int, int>> grids = entry.occupied_grids;
    // An entry without a list of grids covers just its own grid.
    if (grids.empty()) grids.emplace_back(entry.x, entry.y);
    // Where two entries cover the same grid, the later one in the list wins.
    for (const auto& [x, y] : grids) table_grid_content_resource_id[g_fnCalcGridIndex(x, y)] = entry.resource_id;
    const CHexaContentInfo* info = CHexaContentInfo::GetInfo(entry.resource_id);
    // Other content stays reachable through the grid table only; the block table serves
    // LoadBlockDecorations, which makes objects for decorations alone.
    if (!info || !info->IsDecoration()) continue;
    // A set, so that an entry with several grids in one block is listed there once, while one that
    // crosses a border is listed in both blocks.
    std::set<int64_t> blocks;
    for (const auto& [x, y] : grids) {
      const auto [bx, by] = BlockOf(x, y);
      blocks.insert(BlockKey(bx, by));
    }
    // Positions count from 1: the first entry is stored as 1, and LoadBlockDecorations subtracts 1
    // again when it reads the list.
    for (int64_t key : blocks) table_hex_block_decoration_indice[key].push_back(static_cast<int>(i + 1));
  }
}

const CHexaContentInfo* CGameStateMain::GetContentInGrid(int x, int y) const {
  auto it = table_grid_content_resource_id.find(g_fnCalcGridIndex(x, y));
  return it == table_grid_content_resource_id.end() ? nullptr : CHexaContentInfo::GetInfo(it->second);
}

// ---- Lifecycle ----

void CGameStateMain::VirtualOnEnter(EGameState) {
  // A return restores the screens and the camera; any other entry brings a fresh context.
  const std::optional<CStateReturnRecord::Position> camera_position = return_record_.Restore(*this);
  // Parsed on the first entry and kept for later ones; CleanScene leaves it alone.
  if (!scene_normal_content_data) scene_normal_content_data = g_fnParseSceneConfig(kSceneConfig);
  // The two clocks are read together because GetMapTime adds the client time elapsed since the
  // second to the first.
  start_server_time = Eng().server_clock().Now();
  start_client_time = ClientNow();
  // A negative time means that no map request has gone out, so the first CheckEnterMap is not held
  // back by the interval.
  last_enter_map_time = -1;
  // ApplyCacheRule only ever raises this limit, so each entry starts again from the constant.
  server_spot_buffer_count = kSpotBufferCount;
  // Comes before the camera is placed below, since it creates the camera and the map that turns
  // grids into world positions.
  LoadScene();
  CallLoadScene();
  // The handlers are in place before the fixed buildings are requested, so the answer finds its
  // receiver.
  RegisterMessages();
  CProtoClient2LogicMapFixedBuilding request;
  request.Param1 = 0;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_MAP_FIXED_BUILDING, request);

  // A position recorded on leaving wins over the context's grid and the player's base.
  if (camera_position) {
    if (main_camera) main_camera->SetPosition(camera_position->first, camera_position->second, 0);
  } else {
    if (const std::optional<std::pair<int, int>> grid = EntryGrid()) MoveMainCamera(grid->first, grid->second);
  }
  // Set last: Tick and VirtualHandleInput return at once until then, so neither works on a
  // half-built entry.
  loaded = true;
}

// The context's grid wins over the player's base, and counts only if both coordinates hold
// integers; 0 is a valid coordinate, since presence is tested and not the value. MoveMainCamera
// writes this pair when it has to enter the state first. Without either source the camera stays
// where its scene settings put it.
std::optional<std::pair<int, int>> CGameStateMain::EntryGrid() const {
  if (const ValueTable* data = state_context()->data.AsTable()) {
    const Value* x = data->Find("grid_x");
    const Value* y = data->Find("grid_y");
    if (x && y && x->AsInt() && y->AsInt()) return std::pair{static_cast<int>(*x->AsInt()), static_cast<int>(*y->AsInt())};
  }
  if (!g_game_client || !g_game_client->player_attribute) return std::nullopt;
  const auto [x, y] = g_game_client->player_attribute->GetBaseGrid();
  if (!x || !y) return std::nullopt;
  return std::pair{static_cast<int>(*x), static_cast<int>(*y)};
}

void CGameStateMain::VirtualOnLeave(int64_t value) {
  // The camera's position has to be read here, while the camera still exists.
  return_record_.Record(*this, main_camera ? std::optional(main_camera->GetPosition()) : std::nullopt);
  UnregisterMessages();
  // A first map list still awaited is no longer what a load stands on.
  if (!first_syn) g_fnNetCancelWaitMsg(MSGID::S2C_MAP_LIST_RESP);
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_EXIT_MAP, CProtoClient2LogicExitMap{});
  // Must follow the lines above: it drops main_camera, whose position was recorded, and resets
  // first_syn, which decides whether a pending wait is cancelled.
  CleanScene();
  // Forgotten so that the next entry asks for the map even if the camera starts in the same block.
  last_enter_map_block.reset();
  last_enter_map_time = -1;
  start_server_time.reset();
  start_client_time.reset();
  loaded = false;
  CGameState::VirtualOnLeave(value);
}

// The client is handed a raw pointer to this state, so UnregisterMessages has to name the same
// four ids; a message added here must be added there too.
void CGameStateMain::RegisterMessages() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CGameStateMain::HandleFixedBuildingResp>(MSGID::S2C_MAP_FIXED_BUILDING_RESP, this, Refuse::Incomplete);
  g_game_client->RegNetMessage<&CGameStateMain::HandleMapListResp>(MSGID::S2C_MAP_LIST_RESP, this, Refuse::Incomplete);
  g_game_client->RegNetMessage<&CGameStateMain::HandleSpotUpdate>(MSGID::S2C_MAP_SPOT_UPDATE, this, Refuse::Incomplete);
  g_game_client->RegNetMessage<&CGameStateMain::HandleMapMarchUpdate>(MSGID::S2C_MAP_MARCH_UPDATE, this, Refuse::Incomplete);
}

void CGameStateMain::UnregisterMessages() {
  if (!g_game_client) return;
  g_game_client->UnregNetMessage(MSGID::S2C_MAP_FIXED_BUILDING_RESP);
  g_game_client->UnregNetMessage(MSGID::S2C_MAP_LIST_RESP);
  g_game_client->UnregNetMessage(MSGID::S2C_MAP_SPOT_UPDATE);
  g_game_client->UnregNetMessage(MSGID::S2C_MAP_MARCH_UPDATE);
}

void CGameStateMain::LoadScene() {
  terrain = CGameObject::Create<CTerrain>(g_main_scene_terrain);
  // InitViaInfo also runs without scene settings and then gets an empty optional.
  main_camera = std::make_unique<CMainCamera>();
  main_camera->InitViaInfo(scene_normal_content_data ? scene_normal_content_data->camera : std::nullopt);
  // Tick is driven by the camera, so it starts with this line and ends when CleanScene drops the
  // camera.
  main_camera->SetTickCallback(this, &CGameStateMain::Tick);
  hexa_map = CHexagonMap::Load(g_fnGetDefaultHexaGridSize(), kMapFile);
  // The map may fail to load; the state then runs without it, which is why the methods that use
  // hexa_map test it or rely on a caller that did.
  if (hexa_map) {
    hexa_map->CreateEdgeRender();
    const CHexagonMap::Range range = hexa_map->GetRange();
    map_min_x = range.left, map_min_y = range.top, map_max_x = range.right, map_max_y = range.bottom;
  }
  selected_block_indicator = CGameObject::Create<CActionalObject>(kSelectionIndicatorArt);
  selected_block_indicator->SetActive(false);
  if (hexa_map) {
    hexa_map_view_render = std::make_unique<CHexagonMapCustomRender>(*hexa_map, "/image/white.png",
                                                                     std::array<int, 4>{255, 0, 0, 166});
    // Starts hidden, and RefreshViewRender does nothing while it stays so.
    hexa_map_view_render->SetActive(false);
  }
  table_blocks.clear();
  table_valid_spot.clear();
  table_cleaned_spots.clear();
  spot_white_list.clear();
  in_blocks_.clear();
  for (SColorPool& pool : color_block_pools) pool = {};
  first_syn = false;
  last_tick_all_march_time = 0;
  // A first pass before any server answer puts the static decorations on screen and creates the
  // block entries in view, which HandleMapListResp later looks up.
  const std::map<std::string, CHexaObject*> in_view = VisibilityPass();
  LocationInfoPass(in_view);
}

// Takes the scene down in dependency order. Objects are destroyed directly and not through
// DeleteCleanedSpots, because the block tables are dropped whole and need no entry-by-entry
// removal.
void CGameStateMain::CleanScene() {
  DeleteAllRoutes();
  table_blocks.clear();
  in_blocks_.clear();
  // Map objects go before the map whose grid lists they stand in.
  for (auto* table : {&table_valid_spot, &table_cleaned_spots}) {
    // An object may have been destroyed elsewhere while the table still held it, hence the test
    // before Destroy.
    for (auto& [uid, object] : *table)
      if (object->IsValid()) object->Destroy();
    table->clear();
  }
  spot_white_list.clear();
  first_syn = false;
  for (SColorPool& pool : color_block_pools) {
    for (auto& block : pool.blocks)
      if (block->IsValid()) block->Destroy();
    pool = {};
  }
  if (selected_block_indicator && selected_block_indicator->IsValid()) selected_block_indicator->Destroy();
  selected_block_indicator.reset();
  // Built on a reference to the map, so it goes before the map is deleted.
  hexa_map_view_render.reset();
  if (hexa_map) hexa_map->Delete();
  hexa_map.reset();
  main_camera.reset();
  if (terrain && terrain->IsValid()) terrain->Destroy();
  terrain.reset();
}

// Deletion comes first, so a spot released since the last tick, by a message or by the visibility
// pass, had until now to be taken back. The indicator comes last, when the spots are settled for
// this tick.
void CGameStateMain::Tick() {
  if (!loaded) return;
  DeleteCleanedSpots();
  CheckEnterMap();
  OwnRoutesTick();
  const std::map<std::string, CHexaObject*> in_view = VisibilityPass();
  LocationInfoPass(in_view);
  UpdateSelectionIndicator();
}

void CGameStateMain::VirtualHandleInput(int kind, int action, int button, double x, double y) {
  if (!loaded) return;
  // The judge sees every event, and only a click leads to a pick. The first taker wins: a route,
  // then an object, then the bare grid. The camera gets the event below in either case.
  if (click_judge->Judge(kind, action, button, x, y) && !PickRoute(x, y) && !PickObject(x, y)) PickGrid(x, y);
  // The pick may have left the state.
  if (main_camera) main_camera->HandleInput(kind, action, button, x, y);
}

// A result also proves that hexa_map is set; PickObject and PickGrid use the map without a test on
// that ground.
std::optional<std::pair<int, int>> CGameStateMain::ScreenGrid(double x, double y) const {
  if (!hexa_map || !main_camera) return std::nullopt;
  const auto [wx, wy] = main_camera->ScreenToWorldPos(x, y);
  const std::pair<int, int> grid = hexa_map->WorldToOffset(wx, wy);
  if (!hexa_map->InMap(grid.first, grid.second)) return std::nullopt;
  return grid;
}

bool CGameStateMain::PickObject(double x, double y) {
  const std::optional<std::pair<int, int>> grid = ScreenGrid(x, y);
  if (!grid) return false;
  // Moved before the object search, so the indicator also follows a click on an empty grid.
  MoveSelectionIndicator(grid->first, grid->second);
  const std::vector<CHexaObject*>* list = hexa_map->GetObjectInOffset(grid->first, grid->second);
  if (!list || list->empty()) return false;
  // A select hook may change the list; walk a copy of the uids.
  std::vector<std::pair<std::string, double>> candidates;
  double top = 0;
  for (CHexaObject* object : *list) {
    const double depth = object->IsValid() ? object->GetDepth() : 0;
    // The first candidate sets the maximum instead of 0, so negative depths work: -5 and -3 give
    // -3, whereas starting from 0 no candidate would match.
    top = candidates.empty() ? depth : std::max(top, depth);
    candidates.emplace_back(object->GetUid(), depth);
  }
  // Walks from the end of the grid's list, so among objects of equal depth the last one is asked
  // first.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    // Looked up again by uid, since the VirtualSelect of an earlier candidate may have released
    // this one. A spot already released but still standing in the map is skipped as well.
    const ObjectPtr object = GetSpot(it->first);
    if (!object || !object->IsValid() || it->second != top) continue;
    // An object may decline; the next one at the same depth is then tried, and if all decline the
    // click falls through to PickGrid.
    if (!object->VirtualSelect()) continue;
    // The selection is a weak reference and does not keep an object alive. The old object is
    // unselected only after the new one accepted, and not when the same object is clicked again.
    const ObjectPtr before = selected_hexa_object.lock();
    if (before && before != object && before->IsValid()) before->Unselect();
    selected_hexa_object = object;
    PlaySelectSound(ESandtableSound::SelectObject);
    return true;
  }
  return false;
}

void CGameStateMain::PickGrid(double x, double y) {
  const std::optional<std::pair<int, int>> grid = ScreenGrid(x, y);
  if (!grid) return;
  const auto [wx, wy] = hexa_map->OffsetToWorld(grid->first, grid->second);
  // The description is empty without a terrain; the event is raised all the same.
  const std::string texture = terrain ? terrain->GetDesc(wx, wy) : "";
  PlaySelectSound(ESandtableSound::SelectObject);
  Raise(EVTID::GAME_STATE_MAIN_GRID_CLICKED,
        engine::Args(0, std::to_string(grid->first), std::to_string(grid->second), texture));
}

// ---- Camera and small queries ----

void CGameStateMain::MoveMainCamera(int x, int y, std::optional<double> ease) {
  // With the scene at hand the camera jumps, or glides if an ease is given. Otherwise the state is
  // entered with the grid as its context, which EntryGrid picks up; the ease is lost on that way.
  if (g_fnCurrentGameState() == EGameState::Main && hexa_map && main_camera) {
    const auto [wx, wy] = hexa_map->OffsetToWorld(x, y);
    if (ease)
      main_camera->MoveCamera(wx, wy, 0, *ease);
    else
      main_camera->SetPosition(wx, wy, 0);
    MoveSelectionIndicator(x, y);
    return;
  }
  if (!g_game_client || !g_game_client->state_mgr) return;
  auto context = std::make_shared<CStateContext>();
  context->data = Value::Table({{"grid_x", x}, {"grid_y", y}});
  g_game_client->EnterGameState(EGameState::Main, std::move(context));
}

void CGameStateMain::LockCameraInput() {
  if (main_camera) main_camera->LockInput();
}

void CGameStateMain::UnlockCameraInput() {
  if (main_camera) main_camera->UnlockInput();
}

bool CGameStateMain::CheckInScreen(double x, double y) const {
  if (!main_camera) return false;
  const engine::WorldBox box = main_camera->GetViewAABB();
  return x >= box.min_x && x <= box.max_x && y >= box.min_y && y <= box.max_y;
}

// Gives 0 without a camera, the same as for a point exactly at the camera's position.
double CGameStateMain::GetDistance(double x, double y) const {
  if (!main_camera) return 0;
  const auto [cx, cy] = main_camera->GetPosition();
  return std::hypot(x - cx, y - cy);
}

void CGameStateMain::PlayPar(const std::string& file, int x, int y) {
  if (!hexa_map) return;
  const auto [wx, wy] = hexa_map->OffsetToWorld(x, y);
  std::shared_ptr<CGameObject> holder = CGameObject::Create<CGameObject>();
  holder->SetActive(true);
  holder->SetPosition(wx, wy, 0);
  holder->PlayParticle(file, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, engine::kMapParticleDepth, 1);
}

// Looks at live spots only, so a released one is missing from the result even before it is
// destroyed.
std::vector<CGameStateMain::ObjectPtr> CGameStateMain::GetSpectacleSpot() const {
  std::vector<ObjectPtr> forts;
  for (const auto& [uid, object] : table_valid_spot)
    if (object->GetType() == EHexaObjectType::Spectacle) forts.push_back(object);
  return forts;
}

bool CGameStateMain::GridSeizable(int x, int y) const {
  return hexa_map && hexa_map->TestFlag(x, y, engine::HexMap::kUnaccessible, engine::HexMap::kUnaccessible, false);
}

// For example, entry at server time 1000 and client time 50 gives 1012.5 when the client clock
// reads 62.5. Empty while the state is not entered.
std::optional<double> CGameStateMain::GetMapTime() const {
  if (!start_server_time || !start_client_time) return std::nullopt;
  return static_cast<double>(*start_server_time) + (ClientNow() - *start_client_time);
}

void CGameStateMain::MoveSelectionIndicator(int x, int y) {
  // Remembered even when there is no indicator or map yet, because UpdateSelectionIndicator works
  // from these.
  arrow_x = x, arrow_y = y;
  if (!selected_block_indicator || !hexa_map) return;
  const bool in_guide =
      g_fnIsGuideEnable() && g_game_client && g_game_client->mgr_guide && Eng().guide().CurrentId() != -1;
  // While a guide step runs the indicator is only moved here; whether it shows is left to
  // UpdateSelectionIndicator.
  if (!in_guide) selected_block_indicator->SetActive(true);
  const auto [wx, wy] = hexa_map->OffsetToWorld(x, y);
  selected_block_indicator->SetPosition(wx, wy, 0);
}

void CGameStateMain::UpdateSelectionIndicator() {
  if (!selected_block_indicator) return;
  if (g_guideFuncCheckHideBaseIndicator()) {
    selected_block_indicator->SetActive(false);
    return;
  }
  selected_block_indicator->SetActive(true);
  // Stays 0 for an empty grid, a grid off the map and the types not named below.
  int action = 0;
  if (arrow_x && arrow_y && hexa_map && hexa_map->InMap(*arrow_x, *arrow_y)) {
    const std::vector<CHexaObject*>* list = hexa_map->GetObjectInOffset(*arrow_x, *arrow_y);
    // The last valid object in the list decides, matching the direction in which PickObject
    // searches.
    CHexaObject* last = nullptr;
    if (list)
      for (auto it = list->rbegin(); it != list->rend() && !last; ++it)
        if ((*it)->IsValid()) last = *it;
    switch (last ? last->GetType() : EHexaObjectType::None) {
      case EHexaObjectType::MainBase:
      case EHexaObjectType::Rally:
      case EHexaObjectType::Raid:
      case EHexaObjectType::AllianceCollectionPoint:
      case EHexaObjectType::Nest: action = 1; break;
      case EHexaObjectType::Spectacle:
        if (const auto fort = std::dynamic_pointer_cast<CHexaSpectacleObject>(GetSpot(last->GetUid()))) {
          action = fort->GetFortType() == EFortType::CentralFort ? 2 : 3;
          const auto [fx, fy] = fort->GetGrid();
          const auto [wx, wy] = hexa_map->OffsetToWorld(fx, fy);
          // A click may have hit any grid of the fort, so the indicator is put on the fort's own
          // grid; arrow_x and arrow_y keep the clicked one.
          selected_block_indicator->SetPosition(wx, wy, 0);
        }
        break;
      default: break;
    }
  }
  selected_block_indicator->SetAction(action);
}

CGameStateMain* g_fnGetMainState() {
  if (!g_game_client || !g_game_client->state_mgr) return nullptr;
  return dynamic_cast<CGameStateMain*>(g_game_client->GetGameState(EGameState::Main));
}

// ---- Content from the server ----

std::optional<std::pair<int, int>> CGameStateMain::CameraGrid() const {
  // The grid is not checked against the map's range, so it can lie outside or be negative; BlockOf
  // copes with that.
  if (!main_camera || !hexa_map) return std::nullopt;
  const auto [x, y] = main_camera->GetPosition();
  return hexa_map->WorldToOffset(x, y);
}

void CGameStateMain::CheckEnterMap() {
  const std::optional<std::pair<int, int>> grid = CameraGrid();
  if (!grid) return;
  // Ahead of the early returns, so that the displayed area follows the camera even when no request
  // is due.
  RefreshViewRender();
  const std::pair<int, int> block = BlockOf(grid->first, grid->second);
  const double now = ClientNow();
  // Moving inside a block costs no request: with a side of 16, going from x = 14 to 15 asks
  // nothing, going on to 16 does.
  if (last_enter_map_block == block) return;
  // The new block is not noted when the interval holds the request back, so a later tick tries
  // again and the move is not lost.
  if (last_enter_map_time >= 0 && now - last_enter_map_time <= kEnterMapInterval) return;
  last_enter_map_block = block;
  last_enter_map_time = now;
  CProtoClient2LogicEnterMap request;
  // The request carries the camera's grid, whereas the points in the answer are read as block
  // coordinates.
  request.X = grid->first;
  request.Y = grid->second;
  if (!g_game_client) return;
  // Until the first map list the state's scene load, and with it the game load, stands on it: it
  // is awaited for its time-out only, so that the camera still answers meanwhile.
  if (first_syn)
    g_game_client->SendNetMessage(MSGID::C2S_ENTER_MAP, request);
  else
    g_game_client->SendNetMessage(MSGID::C2S_ENTER_MAP, request,
                                  g_game_client->LoadWait(MSGID::C2S_ENTER_MAP, MSGID::S2C_MAP_LIST_RESP, false));
}

void CGameStateMain::RefreshViewRender() {
  // The grid list below is rebuilt in full on each call, so the work is skipped while nothing is
  // displayed.
  if (!hexa_map_view_render || !hexa_map_view_render->GetActive()) return;
  const std::optional<std::pair<int, int>> grid = CameraGrid();
  if (!grid) return;
  const auto [cbx, cby] = BlockOf(grid->first, grid->second);
  const int radius = static_cast<int>(g_fnGetParameterValue(ZParameterIndex::HEXAGON_GRID_BLOCK_COUNT_FOR_VIEW_RADIUS, 2).AsInt());
  const int n = BlockSide();
  std::vector<CHexagonMapCustomRender::Grid> grids;
  // Spans whole blocks, both ends included. With block 0, radius 2 and side 16 it runs from -32 to
  // 47, so 80 grids a side and 6400 in all.
  for (int y = (cby - radius) * n; y <= (cby + radius + 1) * n - 1; ++y)
    for (int x = (cbx - radius) * n; x <= (cbx + radius + 1) * n - 1; ++x) grids.push_back({x, y});
  hexa_map_view_render->SetDisplayGrid(grids);
}

// Creates the entry if it is missing. Code that must not add blocks, such as UnregisterFromBlocks
// and HandleMapListResp, uses find instead.
CGameStateMain::SBlock& CGameStateMain::Block(int bx, int by) { return table_blocks[BlockKey(bx, by)]; }

// An object is listed in every block its grid box touches, so it is found as soon as one of them
// comes into view.
void CGameStateMain::RegisterInBlocks(const CHexaObject& object) {
  const std::array<int, 4> rect = BlockRect(object.GetGridAABB());
  for (int by = rect[1]; by <= rect[3]; ++by)
    for (int bx = rect[0]; bx <= rect[2]; ++bx) Block(bx, by).spots.insert(object.GetUid());
  in_blocks_.insert(object.GetUid());
}

// Works out the blocks from the object's present grid, so it has to run before SetGrid; afterwards
// it would search the new blocks and leave the uid in the old ones.
void CGameStateMain::UnregisterFromBlocks(const CHexaObject& object) {
  const std::array<int, 4> rect = BlockRect(object.GetGridAABB());
  for (int by = rect[1]; by <= rect[3]; ++by)
    for (int bx = rect[0]; bx <= rect[2]; ++bx) {
      auto it = table_blocks.find(BlockKey(bx, by));
      if (it == table_blocks.end()) continue;
      it->second.spots.erase(object.GetUid());
      it->second.decorations.erase(object.GetUid());
    }
  in_blocks_.erase(object.GetUid());
}

void CGameStateMain::MakeLive(const ObjectPtr& object) {
  // Stamped with the current frame, so that the age rules do not release the object in the pass
  // that created it.
  object->last_active_frame = Eng().frame_number();
  table_valid_spot[object->GetUid()] = object;
}

// Returns a live spot, or revives a released one with the object and its state intact. Block
// entries need no repair, since ReleaseSpot leaves them in place. Null means that the caller has
// to create the object.
CGameStateMain::ObjectPtr CGameStateMain::TakeSpot(const std::string& uid) {
  if (auto it = table_valid_spot.find(uid); it != table_valid_spot.end()) return it->second;
  auto it = table_cleaned_spots.find(uid);
  if (it == table_cleaned_spots.end()) return nullptr;
  ObjectPtr object = std::move(it->second);
  table_cleaned_spots.erase(it);
  MakeLive(object);
  return object;
}

// Only moves the object to the other table. Block entries and selection last until
// DeleteCleanedSpots, which is what makes a release reversible within the tick.
void CGameStateMain::ReleaseSpot(const std::string& uid) {
  auto it = table_valid_spot.find(uid);
  if (it == table_valid_spot.end()) return;
  table_cleaned_spots[uid] = std::move(it->second);
  table_valid_spot.erase(it);
}

void CGameStateMain::DeleteCleanedSpots() {
  // Moved to a local first, so that a spot released while these are being destroyed lands in the
  // emptied table and does not disturb the loop.
  std::map<std::string, ObjectPtr> cleaned = std::move(table_cleaned_spots);
  table_cleaned_spots.clear();
  for (auto& [uid, object] : cleaned) {
    // Needs the object's grid box, so it comes before Destroy.
    UnregisterFromBlocks(*object);
    if (selected_hexa_object.lock() == object) selected_hexa_object.reset();
    if (object->IsValid()) object->Destroy();
  }
}

// Absent fields count as 0 or an empty string, so a record without a position means grid 0,0. Type
// and position are checked before an object is touched; a refused record leaves an existing spot
// as it was.
void CGameStateMain::RefreshSpot(const CProtoMapInfo& record) {
  const int32_t type = record.TypeID.value_or(0);
  if (!KnownObjectType(type)) {
    Eng().console().Line("CGameStateMain: spot " + record.FunctionID.value_or("") + " has the unknown type " +
                         std::to_string(type) + "; ignored");
    return;
  }
  const int32_t x = record.X.value_or(0), y = record.Y.value_or(0);
  if (!hexa_map || !hexa_map->InMap(x, y)) {
    Eng().console().Line("CGameStateMain: spot " + record.FunctionID.value_or("") + " lies off the map at " +
                         std::to_string(x) + "," + std::to_string(y) + "; ignored");
    return;
  }
  SHexaObjectParam param;
  param.map = hexa_map.get();
  param.uid = record.FunctionID.value_or("");
  param.type_id = static_cast<EHexaObjectType>(type);
  param.tid = record.Tid.value_or(0);
  param.grid_x = x;
  param.grid_y = y;
  param.alliance_id = record.AllianceId.value_or("");
  param.param_u64_1 = record.U64Param1.value_or("");
  param.buff_flag = record.BuffFlag.value_or(0);
  RefreshSpot(param);
}

void CGameStateMain::RefreshSpot(const SHexaObjectParam& param) {
  if (!hexa_map) return;
  // Also finds a spot that the handling of the same map list has just released, which is how a
  // spot still on the server keeps its object.
  ObjectPtr object = TakeSpot(param.uid);
  if (!object) {
    object = CHexaObject::Create(param);
    if (!object) return;
    MakeLive(object);
    RegisterInBlocks(*object);
    // A new object was created from this very parameter, so it needs no VirtualUpdate.
    return;
  }
  if (object->GetGrid() != std::pair{param.grid_x, param.grid_y}) {
    // The order matters: out of the old blocks, then the move, then into the new ones.
    UnregisterFromBlocks(*object);
    object->SetGrid(param.grid_x, param.grid_y);
    RegisterInBlocks(*object);
  } else if (!in_blocks_.count(param.uid)) {
    // A nest that vanished and came back on its grid.
    RegisterInBlocks(*object);
  }
  object->VirtualUpdate(param);
}

void CGameStateMain::HandleFixedBuildingResp(const CProtoLogic2ClientMapFixedBuildingResp* reply, int) {
  if (!reply) return;
  for (const CProtoMapInfo& info : reply->MapInfo) RefreshSpot(info);
  // The nest comes from the march hooks and not from the reply, so it is placed separately.
  UpdateNestInfo();
}

void CGameStateMain::HandleMapListResp(const CProtoLogic2ClientMapListResp* reply, int) {
  if (!reply) return;
  // The spots of the named blocks are released first, and the records below take back those that
  // still exist. If a block held A and B and the list names only A, A keeps its object and B is
  // destroyed on the next tick. Spots on the white list are not released. Blocks without an entry
  // here have nothing to release.
  for (const CProtoMapRegionPoint& point : reply->MapRegionPoint) {
    auto it = table_blocks.find(BlockKey(point.X.value_or(0), point.Y.value_or(0)));
    if (it == table_blocks.end()) continue;
    const std::set<std::string> spots = it->second.spots;
    for (const std::string& uid : spots)
      if (!spot_white_list.count(uid)) ReleaseSpot(uid);
  }
  for (const CProtoMapInfo& info : reply->MapInfo) RefreshSpot(info);
  // Routes follow the spots, which are up to date by then.
  for (const CProtoMarchBaseInfo& march : reply->MarchBaseInfo) RefreshMarchRoute(march);
  if (!first_syn) {
    // Set before the event is raised, so that its listeners already see the first list as
    // received.
    first_syn = true;
    Raise(EVTID::MAIN_SCENE_FIRST_SYN);
  }
  FinishEntry();
}

// Runs after each map list. The context can go by now: EntryGrid reads it during the entry, and
// the map is not requested before that has ended.
void CGameStateMain::FinishEntry() {
  CallLoadSceneComplete();
  CallEnterStateEnd();
  SetContext(nullptr);
}

void CGameStateMain::HandleSpotUpdate(const CProtoS2CMapSpotUpdate* push, int) {
  if (!push) return;
  const std::string uid = push->MapInfo.FunctionID.value_or("");
  // Type 1 removes the spot; any other value, or none, counts as a refresh.
  if (push->UpdateType.value_or(0) == 1)
    ReleaseSpot(uid);
  else
    RefreshSpot(push->MapInfo);
  // Called after the change, so the hook finds a removed spot gone from GetSpot and a refreshed
  // one in its new state.
  if (g_marches.spot_changed) g_marches.spot_changed(uid);
}

void CGameStateMain::SetMarches(SMarches marches) { g_marches = marches; }

void CGameStateMain::UpdateNestInfo() {
  if (!hexa_map) return;
  const std::optional<SNest> nest = g_marches.nest ? g_marches.nest() : std::nullopt;
  std::shared_ptr<CHexaNestObject> existing;
  if (auto it = table_valid_spot.find(kNestUid); it != table_valid_spot.end())
    existing = std::dynamic_pointer_cast<CHexaNestObject>(it->second);
  // A nest with tid 0 counts as no nest.
  if (nest && nest->tid != 0) {
    SHexaObjectParam param;
    param.map = hexa_map.get();
    param.uid = kNestUid;
    param.type_id = EHexaObjectType::Nest;
    param.tid = nest->tid;
    param.grid_x = nest->grid_x;
    param.grid_y = nest->grid_y;
    RefreshSpot(param);
    // Keeps HandleMapListResp from releasing the nest when a list covers its blocks without naming
    // it.
    spot_white_list.insert(kNestUid);
  } else if (existing) {
    // The object stays in table_valid_spot but no block lists it any more, so StaticObjectsPass
    // hides it. If the nest returns, RefreshSpot sees that it is absent from in_blocks_ and
    // registers it again.
    UnregisterFromBlocks(*existing);
  }
}

// ---- Visibility ----

void CGameStateMain::LoadBlockDecorations(int bx, int by, SBlock& block) {
  // Runs for the seen blocks on every pass; objects that already exist are merely found again, so
  // creation happens when a block first comes into view or returns after its decorations were
  // destroyed.
  auto it = table_hex_block_decoration_indice.find(BlockKey(bx, by));
  if (it == table_hex_block_decoration_indice.end()) return;
  for (int position : it->second) {
    if (position < 1 || static_cast<std::size_t>(position) > scene_hexa_content_data.size()) continue;
    const std::string uid = DecorationUid(position);
    // Does double duty: it tests for a live decoration and brings back one that was released but
    // not yet destroyed.
    if (!TakeSpot(uid)) {
      const SHexaContentEntry& entry = scene_hexa_content_data[position - 1];
      SHexaObjectParam param;
      param.map = hexa_map.get();
      param.uid = uid;
      param.type_id = EHexaObjectType::Decoration;
      param.tid = entry.resource_id;
      param.grid_x = entry.x;
      param.grid_y = entry.y;
      ObjectPtr object = CHexaObject::Create(param);
      // Not entered in the block, so the next pass tries again.
      if (!object) continue;
      // Decorations skip RegisterInBlocks and stand only in the block's own decoration set; a map
      // list, which releases the spots set, therefore leaves them alone.
      MakeLive(object);
    }
    block.decorations.insert(uid);
  }
}

// Callers make sure that the camera and the map exist.
std::array<int, 4> CGameStateMain::SeenBlocks() const {
  const engine::WorldBox box = main_camera->GetViewAABB();
  const auto [x1, y1] = hexa_map->WorldToOffset(box.min_x, box.min_y);
  const auto [x2, y2] = hexa_map->WorldToOffset(box.max_x, box.max_y);
  // The corners are sorted because a world axis may run against a grid axis. One extra grid on
  // each side takes in cells cut by the edge: with a side of 16, a view over x 0 to 20 covers
  // blocks -1 to 1.
  const auto [bx1, by1] = BlockOf(std::min(x1, x2) - 1, std::min(y1, y2) - 1);
  const auto [bx2, by2] = BlockOf(std::max(x1, x2) + 1, std::max(y1, y2) + 1);
  return {bx1, by1, bx2, by2};
}

// Only marks the blocks as free. They stay visible until VisibilityPass hides those that were not
// taken again, so nothing is destroyed and remade between frames.
void CGameStateMain::FreeColorBlocks() {
  for (SColorPool& pool : color_block_pools) pool.taken = 0;
}

void CGameStateMain::PaintColorBlock(EBlockColor color, int x, int y) {
  const int index = static_cast<int>(color);
  // The colour is used as an index into the pools, so one out of range is dropped here.
  if (index < static_cast<int>(EBlockColor::Min) || index > static_cast<int>(EBlockColor::Max)) return;
  SColorPool& pool = color_block_pools[index];
  // The pool grows only when all its blocks are taken: with 3 blocks and taken at 3, a fourth is
  // made; after FreeColorBlocks the same four are reused.
  if (pool.taken == pool.blocks.size()) pool.blocks.push_back(CGameObject::Create<CHexaColorBlock>(color));
  const std::shared_ptr<CHexaColorBlock>& block = pool.blocks[pool.taken++];
  block->SetActive(true);
  const auto [wx, wy] = hexa_map->OffsetToWorld(x, y);
  block->SetPosition(wx, wy, 0);
}

std::map<std::string, CHexaObject*> CGameStateMain::StaticObjectsPass(const std::array<int, 4>& rect) {
  const int64_t frame = Eng().frame_number();
  // Keyed by uid, so an object listed in several seen blocks is updated and painted once.
  std::map<std::string, CHexaObject*> in_view;
  auto collect = [&](const std::set<std::string>& uids) {
    for (const std::string& uid : uids)
      if (auto it = table_valid_spot.find(uid); it != table_valid_spot.end()) in_view[uid] = it->second.get();
  };
  for (int by = rect[1]; by <= rect[3]; ++by)
    for (int bx = rect[0]; bx <= rect[2]; ++bx) {
      SBlock& block = Block(bx, by);
      LoadBlockDecorations(bx, by, block);
      collect(block.spots);
      collect(block.decorations);
    }
  const bool hide_aura = g_guideFuncCheckHideAllBaseAura();
  for (const auto& [uid, object] : in_view) {
    // The stamp exempts the object from both release rules below, so the pointers handed back stay
    // good for the rest of the tick.
    object->last_active_frame = frame;
    if (!hide_aura) {
      object->VirtualUpdateFlag();
      const ERoleRelation relation = object->VirtualGetRelation();
      if (relation != ERoleRelation::None)
        if (const std::optional<EBlockColor> color = g_fnGetColorBlockColor(relation, object->GetType()))
          for (const auto& [x, y] : object->GetOccupiedGridArray()) PaintColorBlock(*color, x, y);
    }
    // A base hidden by the guide still counts as in view: it keeps its stamp and appears in the
    // result.
    object->SetActive(!g_guideFuncCheckHideOtherBase(*object));
  }
  for (const auto& [uid, object] : table_valid_spot)
    if (!in_view.count(uid)) object->SetActive(false);

  // Spots of the blocks around the camera are kept alive; decorations are not.
  if (const std::optional<std::pair<int, int>> grid = CameraGrid()) {
    const auto [cbx, cby] = BlockOf(grid->first, grid->second);
    const int radius =
        static_cast<int>(g_fnGetParameterValue(ZParameterIndex::HEXAGON_GRID_BLOCK_COUNT_FOR_VIEW_RADIUS, 2).AsInt());
    for (int by = cby - radius; by <= cby + radius; ++by)
      for (int bx = cbx - radius; bx <= cbx + radius; ++bx)
        for (const std::string& uid : Block(bx, by).spots)
          if (auto it = table_valid_spot.find(uid); it != table_valid_spot.end()) it->second->last_active_frame = frame;
  }
  // Collected first, because ReleaseSpot erases from the table being walked. A decoration last
  // seen in frame 9 survives frame 10 and is released in frame 11.
  std::vector<std::string> gone;
  for (const auto& [uid, object] : table_valid_spot)
    if (IsDecorationUid(uid) && object->last_active_frame < frame - 1) gone.push_back(uid);
  for (const std::string& uid : gone) ReleaseSpot(uid);
  ApplyCacheRule(frame);
  return in_view;
}

// Limits how many bases and collection points are kept; other types are not counted. Only objects
// unused for more than a frame can be released, oldest first.
void CGameStateMain::ApplyCacheRule(int64_t frame) {
  std::vector<CHexaObject*> counted;
  for (const auto& [uid, object] : table_valid_spot)
    if (object->GetType() == EHexaObjectType::MainBase || object->GetType() == EHexaObjectType::CollectionPoint)
      counted.push_back(object.get());
  const int64_t n = static_cast<int64_t>(counted.size());
  if (n <= server_spot_buffer_count) return;
  std::vector<CHexaObject*> overdue;
  for (CHexaObject* object : counted)
    if (object->last_active_frame < frame - 1) {
      // Remembers the table order, which settles ties below; std::sort alone would leave the order
      // of equal frames open.
      object->overdue_index = static_cast<int64_t>(overdue.size());
      overdue.push_back(object);
    }
  const int64_t others = n - static_cast<int64_t>(overdue.size());
  // Objects in use may not be released, so the limit rises to hold them. With a limit of 100, 130
  // counted and 20 overdue, 110 are in use: the limit becomes 110 and the 20 go. With 50 overdue
  // the limit stays at 100 and the oldest 30 go.
  if (others > server_spot_buffer_count) server_spot_buffer_count = others;
  if (n <= server_spot_buffer_count) return;
  std::sort(overdue.begin(), overdue.end(), [](const CHexaObject* a, const CHexaObject* b) {
    return std::pair{a->last_active_frame, a->overdue_index} < std::pair{b->last_active_frame, b->overdue_index};
  });
  std::vector<std::string> released;
  // The index stays inside overdue because the limit is now at least the number in use, so the
  // excess cannot exceed the number overdue.
  for (int64_t i = 0; i < n - server_spot_buffer_count; ++i) released.push_back(overdue[i]->GetUid());
  for (const std::string& uid : released) ReleaseSpot(uid);
}

std::map<std::string, CHexaObject*> CGameStateMain::VisibilityPass() {
  if (!hexa_map || !main_camera) return {};
  // Must come before the passes that take colour blocks; the surplus can be hidden only after both
  // have run.
  FreeColorBlocks();
  const std::array<int, 4> seen = SeenBlocks();
  std::map<std::string, CHexaObject*> in_view = StaticObjectsPass(seen);
  RoutePass(seen);
  for (SColorPool& pool : color_block_pools)
    for (std::size_t i = pool.taken; i < pool.blocks.size(); ++i) pool.blocks[i]->SetActive(false);
  return in_view;
}

void CGameStateMain::LocationInfoPass(const std::map<std::string, CHexaObject*>& in_view) {
  if (in_view.empty() || !g_game_client) return;
  const double now = ClientNow();
  // Stands before the collecting, so a tick within the interval costs next to nothing.
  if (location_info_time_ && now - *location_info_time_ <= kLocationInfoInterval) return;
  location_info_time_ = now;
  std::vector<std::string> roles, alliances;
  bool missing = false;
  for (const auto& [uid, object] : in_view) {
    const EHexaObjectType type = object->GetType();
    if (type == EHexaObjectType::MainBase) {
      const auto* base = dynamic_cast<const CHexaMainBaseObject*>(object);
      if (!base) continue;
      roles.push_back(base->GetRoleId());
      if (g_game_client->mgr_other_role_info) {
        const auto info = g_game_client->mgr_other_role_info->GetInfo(roles.back());
        // One role without valid data is enough to ask again for all roles in view, even if the
        // camera has not changed its block.
        if (!info || !info->IsValid()) missing = true;
      }
    } else if (type == EHexaObjectType::CollectionPoint || type == EHexaObjectType::AllianceCollectionPoint) {
      const auto* point = dynamic_cast<const CHexaAllianceObject*>(object);
      // An empty id and "0" both mean that there is no alliance to ask about.
      if (point && !point->GetAllianceId().empty() && point->GetAllianceId() != "0")
        alliances.push_back(point->GetAllianceId());
    }
  }
  const std::optional<std::pair<int, int>> grid = CameraGrid();
  const std::optional<std::pair<int, int>> block =
      grid ? std::optional(BlockOf(grid->first, grid->second)) : std::nullopt;
  // Roles are requested on a change of block or while data is missing; alliances, below, are
  // requested each time the interval has passed.
  if (block != location_info_block_ || missing) {
    location_info_block_ = block;
    if (!roles.empty() && g_game_client->mgr_other_role_info) g_game_client->mgr_other_role_info->GetInfoArray(roles);
  }
  if (!alliances.empty() && g_game_client->mgr_other_alliance_info)
    g_game_client->mgr_other_alliance_info->GetInfoArray(alliances);
}

// ---- Object queries ----

CGameStateMain::ObjectPtr CGameStateMain::GetSpot(const std::string& uid) const {
  // A released spot is not found here, although it stands in the map's grid lists until the next
  // tick.
  auto it = table_valid_spot.find(uid);
  return it == table_valid_spot.end() ? nullptr : it->second;
}

const std::vector<CHexaObject*>* CGameStateMain::GetObjectsInGrid(int x, int y) const {
  return hexa_map ? hexa_map->GetObjectInOffset(x, y) : nullptr;
}

// Both ends are included, and a reversed range gives an empty result. An object stands in the list
// of each grid it covers, so the uid set keeps it from being returned twice.
std::vector<CHexaObject*> CGameStateMain::GetObjectsInGridRange(int x1, int y1, int x2, int y2) const {
  std::vector<CHexaObject*> objects;
  if (!hexa_map) return objects;
  std::set<std::string> seen;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (const std::vector<CHexaObject*>* list = hexa_map->GetObjectInOffset(x, y))
        for (CHexaObject* object : *list)
          if (seen.insert(object->GetUid()).second) objects.push_back(object);
  return objects;
}

// Runs the static pass afresh, with its repainting and releases, instead of reading a stored
// result. The colour blocks are freed first, or each call would take further ones and grow the
// pools.
std::map<std::string, CHexaObject*> CGameStateMain::GetObjectInCamera() {
  if (!loaded || !hexa_map || !main_camera) return {};
  FreeColorBlocks();
  return StaticObjectsPass(SeenBlocks());
}

bool g_guideFuncCheckHideOtherBase(const CHexaObject& object) {
  if (!g_fnIsGuideEnable() || !g_guideFuncGetHideOtherBase()) return false;
  if (object.GetType() != EHexaObjectType::MainBase || !dynamic_cast<const CHexaMainBaseObject*>(&object)) return false;
  if (!g_game_client || !g_game_client->player_attribute) return false;
  const CPlayerAttribute& me = *g_game_client->player_attribute;
  // The player's own base is never hidden by this rule.
  if (object.GetUid() == me.GetRoleIdString()) return false;
  const auto [bx, by] = me.GetBaseGrid();
  if (!bx || !by) return false;
  const auto [ox, oy] = object.GetGrid();
  // The larger of the two axis distances counts, so the area is a square in grid coordinates: from
  // a base at 100,100 to one at 103,98 the distance is 3, and a range of 3 or more hides it.
  return std::max(std::abs(*bx - ox), std::abs(*by - oy)) <= g_guideFuncGetHideRange();
}

}  // namespace game
