/*
 * Keeps the player's collected map coordinates, draws pictures for them from recorded object
 * lists, and shares coordinates to chat. Entries live in arr_coordinate_info under their
 * coordinate id: the enter-game and list replies fill it, and accepted collection and operation
 * replies change it, so sending a request alters nothing by itself. A share that needs a check
 * waits in share_info, which holds one at a time, until the positioning reply sends it, puts it to
 * the player or drops it. Init creates the manager and connects chat sharing to it.
 */
#include "game/script/sandtable/sandtable_map_mgr.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/world_record_value.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/common/common_const.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/common/static_render_target.h"
#include "game/script/object_base/action_object.h"
#include "game/script/read_through_cache.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/terrain.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

namespace game {

namespace {

constexpr const char* kEmpty = "empty_block";

// The checker is built from the enum's members on the first call and reused by the reply handlers
// afterwards.
const CErrCheckFunc& CheckResult() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("ECoordinateOperationErr", ECoordinateOperationErr_members);
  return check;
}

// A null table gives a null row, and Text turns a null row into "", so the two can be chained
// without checks between them.
WovRecordPtr Row(CWovAccessor* table, int64_t id) { return table ? table->GetDataSafe(id) : nullptr; }
std::string Text(const WovRecordPtr& row, std::string_view column) {
  return row ? std::string(row->GetString(column).value_or("")) : std::string();
}

// Null when there is no main state, so callers need a fallback for the cell's content.
const CHexaContentInfo* ContentAt(int32_t x, int32_t y) {
  const CGameStateMain* main = g_fnGetMainState();
  return main ? main->GetContentInGrid(x, y) : nullptr;
}

CChatExParm Link(EChatMakeType kind, std::string value) {
  return g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(kind)), std::move(value)});
}


}  // namespace

// ---- An entry ----

CCollectionInfo::CCollectionInfo(const CProtoCoordinateInfo& r, bool enter) : record(r), is_enter(enter) {
  coordinate_id = std::string(world_record::U64Text(r.CoordinateID));
  // "0" stands for no id throughout this class: GetOwnerName and HaveAlliance compare with it, so
  // a missing id must not stay empty.
  if (coordinate_id.empty()) coordinate_id = "0";
  role_id = r.RoleID.has_value() ? std::string(world_record::U64Text(r.RoleID)) : "0";
  role_name = r.RoleName.value_or("");
  bind_name = r.BindName.value_or(0);
  type_id = r.TypeID.value_or(0);
  tid = r.Tid.value_or(0);
  spot_x = r.SpotX.value_or(0);
  spot_y = r.SpotY.value_or(0);
  alliance_id = r.AllianceId.has_value() ? std::string(world_record::U64Text(r.AllianceId)) : "0";
  alliance_icon = r.AllianceIcon.value_or(0);
  alliance_name = r.AllianceName.value_or("");
  collection_time = r.CollectionTime.value_or(0);
  top_status = r.TopStatus.value_or(0);
  top_time = r.TopTime.value_or(0);
  // Name and art are worked out once, here. A case that finds no table row, or has tid 0, leaves
  // them at their defaults.
  switch (GetTypeId()) {
    case EHexaObjectType::None:
    case EHexaObjectType::FortressZone:
      // These types take their name from the live map content of the cell. Entries from the
      // enter-game reply skip that and stay unnamed until a list reply builds them anew with
      // is_enter false.
      if (!is_enter) {
        const CHexaContentInfo* content = ContentAt(spot_x, spot_y);
        const std::string desc = content ? content->GetDesc() : std::string();
        name = g_fnStringFormat(desc.empty() ? kEmpty : desc);
        art = "";
      }
      break;
    case EHexaObjectType::CollectionPoint:
      if (tid == 0) break;
      if (const std::optional<SResourceInfo> info = g_fnGetResourceInfoWOV(tid)) {
        name = g_fnStringFormat(info->name, info->level);
        art = info->art;
      }
      break;
    case EHexaObjectType::Spectacle:
      if (tid != 0) name = g_fnStringFormat(Text(Row(wov_hexa_building, tid), "Name"));
      break;
    case EHexaObjectType::AllianceCollectionPoint:
      if (const WovRecordPtr row = tid != 0 ? Row(wov_hexa_league_resource, tid) : nullptr)
        name = g_fnStringFormat(Text(row, "Name"), row->GetInt("Level").value_or(0));
      break;
    case EHexaObjectType::MainBase:
      // A main base's tid is not itself a row id of the building table; BuildingRowOf turns it
      // into one, and GetShareNameLink must convert it the same way.
      if (const WovRecordPtr row = tid != 0 ? Row(wov_hexa_building, CHexaMainBaseObject::BuildingRowOf(tid)) : nullptr) {
        name = g_fnStringFormat(Text(row, "Name"));
        art = Text(row, "Art");
      }
      break;
    default: break;
  }
}

std::string CCollectionInfo::GetPositionStr() const {
  return "X:" + std::to_string(spot_x) + " Y:" + std::to_string(spot_y);
}

// A collection point has an owner only with both a role name and a role id other than "0"; an
// unoccupied one gives "". Types without an owner also give "".
std::string CCollectionInfo::GetOwnerName() const {
  switch (GetTypeId()) {
    case EHexaObjectType::MainBase: return g_fnMakeRoleName(role_name, bind_name);
    case EHexaObjectType::CollectionPoint:
      return !role_name.empty() && role_id != "0" ? g_fnMakeRoleName(role_name, bind_name) : "";
    case EHexaObjectType::AllianceCollectionPoint: return alliance_name;
    default: return "";
  }
}

// The type is tested as well as the id, so an alliance id on any other type, such as a spectacle,
// does not count.
bool CCollectionInfo::HaveAlliance() const {
  const EHexaObjectType t = GetTypeId();
  return (t == EHexaObjectType::AllianceCollectionPoint || t == EHexaObjectType::MainBase ||
          t == EHexaObjectType::CollectionPoint) &&
         alliance_id != "0";
}

// The link carries a language key or a tid, not the finished name held in name. No link is given
// for an unknown type, or for an empty or fortress-zone cell of an enter-game entry, whose content
// was not looked up either.
std::optional<CChatExParm> CCollectionInfo::GetShareNameLink() const {
  switch (GetTypeId()) {
    case EHexaObjectType::None:
    case EHexaObjectType::FortressZone: {
      if (is_enter) return std::nullopt;
      const CHexaContentInfo* content = ContentAt(spot_x, spot_y);
      return Link(EChatMakeType::LanguageName, content ? content->GetLanguageName() : kEmpty);
    }
    case EHexaObjectType::CollectionPoint: return Link(EChatMakeType::CollectionName, std::to_string(tid));
    case EHexaObjectType::Spectacle: return Link(EChatMakeType::LanguageName, Text(Row(wov_hexa_building, tid), "Name"));
    case EHexaObjectType::AllianceCollectionPoint: return Link(EChatMakeType::AllianceCollection, std::to_string(tid));
    case EHexaObjectType::MainBase:
      return Link(EChatMakeType::LanguageName,
                  Text(Row(wov_hexa_building, CHexaMainBaseObject::BuildingRowOf(tid)), "Name"));
    default: return std::nullopt;
  }
}

// Changes only the pinning; any operation other than Top and CancelTop returns before the record
// is touched.
void CCollectionInfo::UpdateOperation(ECoordinateOperation operation, int64_t time) {
  if (operation == ECoordinateOperation::Top) {
    top_time = time;
    top_status = 1;
  } else if (operation == ECoordinateOperation::CancelTop) {
    top_time = 0;
    top_status = 0;
  } else {
    return;
  }
  // The record has to follow the fields, because GetFavoredCoordinateArr sorts by the record.
  // Without these two lines a newly pinned entry would keep its old place in the list.
  record.TopStatus = static_cast<int32_t>(top_status);
  record.TopTime = static_cast<uint32_t>(top_time);
}

// ---- The manager ----

CSandtableMapMgr::CSandtableMapMgr() : hexa_map(CHexagonMap::Create(g_fnGetDefaultHexaGridSize(), 1, 1)) {
  // Without a client no handler is registered; the destructor makes the same test before it
  // withdraws them.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CSandtableMapMgr::HandleCoordinateList>(MSGID::S2C_COORDINATE_LIST_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtableMapMgr::HandleCoordinateCollection>(MSGID::S2C_COORDINATE_COLLECTION_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtableMapMgr::HandleCoordinateOperation>(MSGID::S2C_COORDINATE_OPERATION_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtableMapMgr::HandleCoordinatePostioning>(MSGID::S2C_COORDINATE_POSTIONING_RESP, this, Refuse::Incomplete, false);
}

CSandtableMapMgr::~CSandtableMapMgr() {
  if (!g_game_client) return;
  // The handlers were registered with this object, so each id registered in the constructor has to
  // be listed here too, or a reply could reach a destroyed manager.
  for (int id : {MSGID::S2C_COORDINATE_LIST_RESP, MSGID::S2C_COORDINATE_COLLECTION_RESP,
                 MSGID::S2C_COORDINATE_OPERATION_RESP, MSGID::S2C_COORDINATE_POSTIONING_RESP})
    g_game_client->UnregNetMessage(id);
}

// Adds to the map without emptying it first; an entry with the same coordinate id is replaced.
void CSandtableMapMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  DrawAllianceResourceIcons();
  for (const CProtoCoordinateInfo& r : reply.CoordinateInfo) {
    EntryPtr entry = MakeEntry(r, true);
    arr_coordinate_info[entry->coordinate_id] = std::move(entry);
  }
}

// Builds the entry and, if its recorded art can be drawn, renders the picture straight away.
// Otherwise the image keeps its default.
CSandtableMapMgr::EntryPtr CSandtableMapMgr::MakeEntry(const CProtoCoordinateInfo& record, bool is_enter) {
  auto entry = std::make_shared<CCollectionInfo>(record, is_enter);
  const CProtoCoordinateCollectionArt& art = record.CoordinateCollectionArt;
  if (world_record::CoordinateArtDrawable(art))
    entry->image = DrawCollectionImage(142, 106, art.FromX.value_or(0), art.FromY.value_or(0), art.ToX.value_or(0),
                                       art.ToY.value_or(0), art.CoordinateCollectionArtItem);
  return entry;
}

// Draws each table row's actor alone at cell 0,0 inside the box from -1,-1 to 1,1, once per icon
// size. Clearing first means that icons of rows no longer in the table do not linger.
void CSandtableMapMgr::DrawAllianceResourceIcons() {
  table_alliance_resource_icon.clear();
  if (!wov_hexa_league_resource) return;
  const int rows = wov_hexa_league_resource->GetRowCount().value_or(0);
  // Rows are counted from 1, so the last index equals the row count.
  for (int i = 1; i <= rows; ++i) {
    const WovRecordPtr row = wov_hexa_league_resource->GetRowDataSafe(i);
    if (!row) continue;
    msgproto::List<CProtoCoordinateCollectionArtItem> items;
    CProtoCoordinateCollectionArtItem& item = items.emplace_back();
    item.ArtId = static_cast<int32_t>(row->GetInt("Actor").value_or(0));
    item.SpotX = 0;
    item.SpotY = 0;
    item.Depth = 0;
    // The id gets its place before anything is drawn. If a drawing fails, only that size is
    // missing and GetAllianceResourceIcon answers "" for it.
    auto& icons = table_alliance_resource_icon[row->GetInt("ID").value_or(0)];
    if (auto small = DrawCollectionImage(80, 80, -1, -1, 1, 1, items)) icons[ERenderIconSize::Small] = *small;
    if (auto large = DrawCollectionImage(150, 110, -1, -1, 1, 1, items)) icons[ERenderIconSize::Large] = *large;
  }
}

std::string CSandtableMapMgr::GetAllianceResourceIcon(int64_t id, ERenderIconSize size) const {
  const auto row = table_alliance_resource_icon.find(id);
  if (row == table_alliance_resource_icon.end()) return "";
  const auto icon = row->second.find(size);
  return icon == row->second.end() ? "" : icon->second;
}

namespace {
// What the render target takes: the engine handle of a game object.
struct DrawnObject {
  int64_t handle;
  int64_t GetObject() const { return handle; }
};
}  // namespace

// Renders the items and the terrain into an image of w by h, framed by the cells from fx,fy to
// tx,ty. The box must span at least one step both ways: fx 3 with tx 3 gives nullopt, as does a
// missing target or map.
std::optional<std::string> CSandtableMapMgr::DrawCollectionImage(
    double w, double h, int32_t fx, int32_t fy, int32_t tx, int32_t ty,
    const msgproto::List<CProtoCoordinateCollectionArtItem>& items) {
  CStaticRenderTarget* target = static_render_target::Get();
  if (!target || !hexa_map || !(fx < tx && fy < ty)) return std::nullopt;
  target->StartDrawing(w, h);
  // Holds the objects until the drawing has ended; the target is given only their handles.
  std::vector<std::shared_ptr<CGameObject>> drawn;
  for (const CProtoCoordinateCollectionArtItem& item : items) {
    // The cap applies to items alone: the terrain is added after the loop and is drawn even when
    // the cap was reached.
    if (static_cast<int>(drawn.size()) >= world_record::kCoordinateArtMaxItems) break;
    auto object = CGameObject::Create<CActionalObject>(item.ArtId.value_or(0));
    const auto [x, y] = hexa_map->OffsetToWorld(item.SpotX.value_or(0), item.SpotY.value_or(0));
    object->SetPosition(x, y, 0);
    // Recorded depths are scaled down, so 250 becomes 0.025.
    object->SetDepth(item.Depth.value_or(0) * 0.0001);
    object->ForceUpdate();
    target->AddObject(DrawnObject{object->GetHandle()});
    drawn.push_back(std::move(object));
  }
  auto terrain = CGameObject::Create<CTerrain>(g_main_scene_terrain);
  target->AddObject(DrawnObject{terrain->GetHandle()});
  drawn.push_back(std::move(terrain));
  const double g = g_fnGetDefaultHexaGridSize();
  // The middle row, rounded down also below zero: rows 3 and 6 give 4, and rows -3 and 0 give -2,
  // where integer division would give -1. Both side edges are measured on this one row.
  const int32_t m = static_cast<int32_t>(std::floor((fy + ty) / 2.0));
  // The sides move inward by the same amount: with g = 4 each moves by about 1.73, so the view is
  // about 3.46 narrower than the distance between the two cells.
  const double left = hexa_map->OffsetToWorld(fx, m).first + g / 4 * g_const_sqrt_3;
  const double right = hexa_map->OffsetToWorld(tx, m).first - g / 4 * g_const_sqrt_3;
  // Top and bottom both move by the same 0.375 g, 1.5 for g = 4. This shifts the view without
  // changing its height.
  const double top = hexa_map->OffsetToWorld(fx, fy).second - 0.375 * g;
  const double bottom = hexa_map->OffsetToWorld(tx, ty).second - 0.375 * g;
  const double width = right - left, height = bottom - top;
  // The projection is centred on zero and LookAt moves it to the middle of the box, so both must
  // use the same four edges.
  target->Ortho(-width / 2, width / 2, height / 2, -height / 2, -1000, 1000);
  target->LookAt((left + right) / 2, (top + bottom) / 2);
  std::optional<std::string> image = target->EndDrawing();
  // The objects exist only for this picture and are removed once EndDrawing has returned, whether
  // or not it gave an image.
  for (const std::shared_ptr<CGameObject>& object : drawn) {
    object->SetActive(false);
    object->Destroy();
  }
  return image;
}

// Searches all entries, since the map is keyed by coordinate id and not by cell. Null means that
// the cell is not collected.
CSandtableMapMgr::EntryPtr CSandtableMapMgr::GetCollectCoordinate(int32_t x, int32_t y) const {
  for (const auto& [id, entry] : arr_coordinate_info)
    if (entry->spot_x == x && entry->spot_y == y) return entry;
  return nullptr;
}

std::vector<CSandtableMapMgr::EntryPtr> CSandtableMapMgr::GetFavoredCoordinateArr() const {
  std::vector<EntryPtr> list;
  for (const auto& [id, entry] : arr_coordinate_info) list.push_back(entry);
  // The sort is stable, so entries that rank equal keep the map's order. It compares the records,
  // not the fields copied from them.
  std::stable_sort(list.begin(), list.end(), [](const EntryPtr& a, const EntryPtr& b) {
    return world_record::CoordinateShownBefore(a->record, b->record);
  });
  return list;
}

// A cell that is already collected needs the player's confirmation first; any other cell is sent
// at once.
void CSandtableMapMgr::CoordinateCollection(int32_t x, int32_t y) {
  if (GetCollectCoordinate(x, y)) {
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat("map_pos_favor_same_desc"),
                             [this, x, y] { SendCoordinateCollection(x, y); }, std::string("map_pos_favor_title"));
    return;
  }
  SendCoordinateCollection(x, y);
}

void CSandtableMapMgr::SendCoordinateCollection(int32_t x, int32_t y) {
  const int64_t most = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_COORDINATE_COLLECTION_MAX_NUM, 0).AsInt();
  // The limit is checked before anything is gathered, so a refused request sends nothing. The last
  // argument tells whether the cell already has an entry, which an accepted reply would replace
  // and not add to.
  if (world_record::CoordinateLimitReached(static_cast<int64_t>(arr_coordinate_info.size()), most,
                                           GetCollectCoordinate(x, y) != nullptr)) {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("ECoordinateOperationErr.LimitMaxErr"));
    return;
  }
  CProtoC2SCoordinateCollection request;
  request.SpotX = x;
  request.SpotY = y;
  const CGameStateMain* main = g_fnGetMainState();
  // Stays empty when there is no main state or no object on the cell; CoordinateArtBox then has
  // only the cell to go by.
  std::optional<world_record::GridBounds> bounds;
  if (main)
    if (const std::vector<CHexaObject*>* objects = main->GetObjectsInGrid(x, y); objects && !objects->empty()) {
      const std::array<int, 4>& box = objects->front()->GetGridAABB();
      // The array's elements are passed in the order 0, 2, 1, 3; copying them straight through
      // would swap the two middle values.
      bounds = world_record::GridBounds{box[0], box[2], box[1], box[3]};
    }
  const world_record::GridBox box = world_record::CoordinateArtBox(x, y, bounds);
  CProtoCoordinateCollectionArt& art = request.CoordinateCollectionArt;
  art.FromX = box.from_x;
  art.FromY = box.from_y;
  art.ToX = box.to_x;
  art.ToY = box.to_y;
  if (main)
    for (CHexaObject* object : main->GetObjectsInGridRange(box.from_x, box.from_y, box.to_x, box.to_y)) {
      // The same cap as in DrawCollectionImage, so no item is sent that the drawing would leave
      // out.
      if (static_cast<int>(art.CoordinateCollectionArtItem.size()) >= world_record::kCoordinateArtMaxItems) break;
      CProtoCoordinateCollectionArtItem& item = art.AddCoordinateCollectionArtItem();
      const auto [gx, gy] = object->GetGrid();
      item.SpotX = gx;
      item.SpotY = gy;
      item.ArtId = static_cast<int32_t>(object->GetResourceId());
      // DrawCollectionImage multiplies this value by 0.0001 when it draws, so the two scales have
      // to change together.
      item.Depth = world_record::CoordinateArtDepth(object->GetDepth());
    }
  if (g_game_client) g_game_client->SendNetMessage(MSGID::S2S_COORDINATE_COLLECTION, request);
}

// The reply replaces the whole collection, see HandleCoordinateList.
void CSandtableMapMgr::SendCoordinateList() {
  if (g_game_client) g_game_client->SendNetMessage(MSGID::S2S_COORDINATE_LIST, CProtoC2SCoordinateList{});
}

void CSandtableMapMgr::SendCoordinateOperation(ECoordinateOperation operation, const std::string& coordinate_id) {
  CProtoC2SCoordinateOperation request;
  request.OperationType = static_cast<int32_t>(operation);
  // DeleteAll concerns no single entry, so the id passed in is ignored and "0" is sent.
  request.CoordinateID = operation == ECoordinateOperation::DeleteAll ? "0" : coordinate_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::S2S_COORDINATE_OPERATION, request);
}

void CSandtableMapMgr::SendCoordinatePostioning(int32_t x, int32_t y) {
  CProtoC2SCoordinatePostioning request;
  request.SpotX = x;
  request.SpotY = y;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::S2S_COORDINATE_POSTIONING, request);
}

// Sends at once when no check is wanted or there is no entry to compare with. Otherwise the share
// is parked and the server is asked what stands on the cell now; HandleCoordinatePostioning
// carries on from there.
void CSandtableMapMgr::ShareInfo(int channel, std::string content, std::vector<CChatExParm> links,
                                 std::optional<int64_t> sys_tid,
                                 bool check, EntryPtr entry) {
  SShareInfo share{channel, std::move(content), std::move(links), sys_tid, std::move(entry)};
  if (!check || !share.compare_coordinate_info) {
    SendShare(share);
    return;
  }
  // The grid is read before the move below, which takes the entry out of share.
  const auto [x, y] = share.compare_coordinate_info->GetGrid();
  // A share still waiting from an earlier call is overwritten, so only the latest one can be sent.
  share_info = std::move(share);
  SendCoordinatePostioning(x, y);
}

void CSandtableMapMgr::SendShare(const SShareInfo& share) {
  // Without a chat manager the share is dropped.
  if (CChatMsgMgr* chat = game_client::Find(&CGameClient::mgr_chat))
    chat->SendShareInfo(share.channel, share.content, share.link, share.sys_tid);
}

void CSandtableMapMgr::HandleCoordinateList(const CProtoS2CCoordinateListResp* reply, int) {
  if (!reply) return;
  arr_coordinate_info.clear();
  for (const CProtoCoordinateInfo& r : reply->CoordinateInfo) {
    // With is_enter false, empty and fortress-zone cells now get their names from the map content.
    EntryPtr entry = MakeEntry(r, false);
    arr_coordinate_info[entry->coordinate_id] = std::move(entry);
  }
  Raise(EVTID::SANDTABLE_POSITION_FAVORED_LIST_UPDATE);
}

void CSandtableMapMgr::HandleCoordinateCollection(const CProtoS2CCoordinateCollectionResp* reply, int) {
  if (!reply) return;
  // A reply without a result is checked as -1, not as 0.
  if (!CheckResult()(reply->Result.value_or(-1))) return;
  EntryPtr entry = MakeEntry(reply->CoordinateInfo, false);
  // Entries on the same cell go first, since the new one may carry another coordinate id and the
  // cell would then be listed twice. Doing this after the insertion would erase the new entry as
  // well.
  for (auto it = arr_coordinate_info.begin(); it != arr_coordinate_info.end();)
    it = it->second->spot_x == entry->spot_x && it->second->spot_y == entry->spot_y ? arr_coordinate_info.erase(it)
                                                                                    : std::next(it);
  arr_coordinate_info[entry->coordinate_id] = std::move(entry);
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("map_coordinate_collection_success"));
}

void CSandtableMapMgr::HandleCoordinateOperation(const CProtoS2CCoordinateOperationResp* reply, int) {
  // Only result 0 goes on; a missing result reads as -1 and ends here.
  if (!reply || reply->Result.value_or(-1) != 0) return;
  const auto operation = static_cast<ECoordinateOperation>(reply->OperationType.value_or(0));
  const std::string id(world_record::U64Text(reply->CoordinateID));
  if (operation == ECoordinateOperation::DeleteAll) {
    arr_coordinate_info.clear();
  } else if (operation == ECoordinateOperation::Delete) {
    arr_coordinate_info.erase(id);
  } else if (const auto it = arr_coordinate_info.find(id); it != arr_coordinate_info.end()) {
    // The pin time is the server clock when the reply is handled, not a value from the reply. An
    // id that is not held changes nothing, but the event below is raised all the same.
    it->second->UpdateOperation(operation, Eng().server_clock().Now());
  }
  Raise(EVTID::SANDTABLE_POSITION_FAVORED_LIST_UPDATE);
}

void CSandtableMapMgr::HandleCoordinatePostioning(const CProtoS2CCoordinatePostioningResp* reply, int) {
  // With no share waiting there is nothing to compare, so the reply is ignored.
  if (!reply || !share_info) return;
  const SShareInfo share = std::move(*share_info);
  // The slot is emptied before the result is checked, so a refused reply also ends the share and a
  // second reply cannot send it again.
  share_info.reset();
  if (!CheckResult()(reply->Result.value_or(-1))) return;
  // The entry can be used without a test because ShareInfo parks only shares that have one.
  if (world_record::CoordinateSameOccupant(share.compare_coordinate_info->record, reply->CoordinateInfo)) {
    SendShare(share);
    return;
  }
  // Something else occupies the cell now, so the player decides. The callback holds its own copy
  // of the share, as the slot is already empty and the local ends with this call.
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("map_pos_share_over_desc"), [this, share] { SendShare(share); },
                           std::string("map_pos_share_over_title"));
}

namespace sandtable_map_mgr {
void Init() {
  // The handler looks the manager up at each share and does not hold on to it, so a share that
  // finds none does nothing and a replaced manager is picked up.
  g_fnHandDownShare([](int channel, const SShareChat& share) {
    if (CSandtableMapMgr* map = game_client::Find(&CGameClient::mgr_sandtable_map))
      map->ShareInfo(channel, share.content, share.pieces, share.system_tid, share.check_position, share.position_info);
  });
  game_client::Client().mgr_sandtable_map.reset(std::make_unique<CSandtableMapMgr>());
}
}  // namespace sandtable_map_mgr

// Gives "" both without a manager and for an id whose small icon was not drawn.
std::string g_fnAllianceResourceSmallIcon(int64_t id) {
  const CSandtableMapMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_map);
  return mgr ? mgr->GetAllianceResourceIcon(id, ERenderIconSize::Small) : "";
}

}  // namespace game
