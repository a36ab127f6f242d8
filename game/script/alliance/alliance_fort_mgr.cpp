/*
 * Keeps the client's picture of the alliance fortress war and answers questions about it. InitFort
 * builds each fort's info and maps the grids around it to ring numbers, and the zone, point and
 * occupy queries read that map. Login data and server pushes fill the war status, end times and
 * cooldowns, which are measured against the server clock when asked for. Requests only send; their
 * replies pass through error checks before they change state, and events then tell the screens to
 * refresh.
 */
#include "game/script/alliance/alliance_fort_mgr.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/hexmap/hex_map.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_fort_rank.h"
#include "game/script/alliance/alliance_fort_title.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/scene/hexagon_map_content/hexa_content_info.h"

namespace game {

using game_client::Find;

namespace {

int64_t Now() { return Eng().server_clock().Now(); }
int64_t Param(int64_t id, int64_t fallback) { return g_fnGetParameterValue(id, fallback).AsInt(); }


// The whole text has to be one number once spaces at the ends are removed: " 85" gives 85, while
// "85a", an empty text or a number too large for int gives none.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Gives a grid only when both coordinates are known, so callers never work with half a position.
std::optional<std::pair<int, int>> OwnBaseGrid() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (!player) return std::nullopt;
  const auto [x, y] = player->GetBaseGrid();
  if (!x || !y) return std::nullopt;
  return std::pair{static_cast<int>(*x), static_cast<int>(*y)};
}

engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

}  // namespace

// ---------------------------------------------------------------- fort info

CAllianceFortInfo::CAllianceFortInfo(int64_t building_id, std::string function_id)
    : wov_building_id(building_id),
      function_id(std::move(function_id)),
      wov(wov_hexa_building ? wov_hexa_building->GetDataSafe(building_id) : nullptr) {}

CAllianceFortInfo::~CAllianceFortInfo() = default;

// Only CentralFort has a class of its own, the one that carries a contribution rank; any other
// type builds the plain info.
std::unique_ptr<CAllianceFortInfo> CAllianceFortInfo::Create(int64_t building_id, std::string function_id,
                                                             EFortType type) {
  if (type == EFortType::CentralFort)
    return std::make_unique<CAllianceCentralFortInfo>(building_id, std::move(function_id));
  return std::make_unique<CAllianceFortInfo>(building_id, std::move(function_id));
}

std::string CAllianceFortInfo::GetFortName() const {
  return g_fnStringFormat(wov ? std::string(wov->GetString("Name").value_or("")) : std::string());
}

CChatExParm CAllianceFortInfo::GetShareNameLink() const {
  return g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::LanguageName)),
                                      wov ? std::string(wov->GetString("Name").value_or("")) : std::string()});
}

int64_t CAllianceFortInfo::GetArea() const { return wov ? wov->GetInt("Area").value_or(0) : 0; }

// The record holds the position as text, "x,y", so "120, 85" gives 120 and 85. No record, no comma
// or a part that is not a number gives none, and InitFort then lays no zone.
std::optional<std::pair<int, int>> CAllianceFortInfo::GetPosition() const {
  const std::string_view text = wov ? wov->GetString("Coordinate").value_or("") : "";
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> x = ParseInt(text.substr(0, comma)), y = ParseInt(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

// Null when the buff manager, the fort's record or its Addition field is missing; otherwise it is
// whatever the buff manager finds for that id.
const CBuffInfo* CAllianceFortInfo::GetBuff() const {
  const CBuffMgr* buffs = Find(&CGameClient::mgr_buff);
  const std::optional<int64_t> id = wov ? wov->GetInt("Addition") : std::nullopt;
  return buffs && id ? buffs->GetBuffById(*id) : nullptr;
}

std::string CAllianceFortInfo::GetBuffSoldierIcon(int64_t property_id) {
  // Only ids whose remainder by 3000 is below 1000 have a soldier icon. For 3002 the remainder is
  // 2, so the last digit 2 picks the soldier; for 4001 it is 1001 and the icon is empty.
  if (property_id < 0 || property_id % 3000 >= 1000) return "";
  const std::optional<int> row = ESoldierIdReverse(static_cast<int>(property_id % 10));
  const WovRecordPtr art = row && wov_actor_art ? wov_actor_art->GetDataSafe(*row) : nullptr;
  return art ? std::string(art->GetString("Icon").value_or("")) : "";
}

// Zero covers both an open time not yet received and one already past: open time 500 at clock 620
// gives 0, not -120.
int64_t CAllianceFortInfo::GetCountdown() const {
  return open_time ? std::max<int64_t>(0, *open_time - Now()) : 0;
}

// Missing fields overwrite older values with 0 or "0", so the info mirrors the latest reply and
// not a blend of several.
void CAllianceFortInfo::InitInfo(const CProtoS2CCheckFortressResp& reply) {
  open_time = reply.OpenTime.value_or(0);
  alliance_id = reply.AllianceId.value_or("0");
  chairman_id = reply.ChairmanId.value_or("0");
}

CAllianceCentralFortInfo::CAllianceCentralFortInfo(int64_t building_id, std::string function_id)
    : CAllianceFortInfo(building_id, std::move(function_id)), contribute_rank(CAllianceFortContributeRank::Make()) {
  type = EFortType::CentralFort;
}

CAllianceCentralFortInfo::~CAllianceCentralFortInfo() = default;

// ---------------------------------------------------------------- manager

CAllianceFortMgr::CAllianceFortMgr()
    : title(std::make_unique<CAllianceFortTitle>()),
      rank(std::make_unique<CAllianceFortRank>()),
      fort_check_(g_fnCreateErrCheckFunc("EFortressErr", EFortErr_members)),
      move_check_(g_fnCreateErrCheckFunc("EFortMoveErr", EFortMoveErr_members)),
      lord_check_(g_fnCreateErrCheckFunc("ELordFortressErr", ELordFortressErr_members)) {
  // Without a game client there is nothing to register with. The object is still usable, but no
  // server message reaches it.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceFortMgr::HandleStatus>(MSGID::S2C_FORTRESS_STATUS_NOTIFY, this, Refuse::Incomplete);
  c.RegNetMessage<&CAllianceFortMgr::HandleMoveData>(MSGID::S2C_SYN_FORTRESS_MOVE_DATA, this,
                                                       Refuse::Incomplete);
  c.RegNetMessage<&CAllianceFortMgr::HandleEndTime>(MSGID::S2C_FORTRESS_END_TIME_NOTIFY, this,
                                                  Refuse::Incomplete);
  c.RegNetMessage<&CAllianceFortMgr::HandleWarEndTime>(MSGID::S2C_FORTRESS_WAR_END_TIME_NOTIFY, this,
                                                     Refuse::Incomplete);
  // This registration passes HandleCheckCut where the others pass Refuse::Incomplete. That handler
  // still raises the update event, which the waiting screen needs.
  c.RegNetMessage<&CAllianceFortMgr::HandleCheck>(MSGID::S2C_CHECK_FORTRESS_RESP, this, &CAllianceFortMgr::HandleCheckCut,
                                                  false);
  c.RegNetMessage<&CAllianceFortMgr::HandleOccupy>(MSGID::S2C_FORTRESS_OCCUPY_RESP, this, Refuse::Incomplete,
                                               false);
  c.RegNetMessage<&CAllianceFortMgr::HandleNotice>(MSGID::S2C_FORTRESS_NOTICE_RESP, this, Refuse::Incomplete,
                                               false);
  c.RegNetMessage<&CAllianceFortMgr::HandleNoticeEdit>(MSGID::S2C_FORTRESS_NOTICE_EDIT_RESP, this,
                                                   Refuse::Incomplete, false);
}

CAllianceFortMgr::~CAllianceFortMgr() = default;

// Lists the cube offsets at exactly distance r from the centre, each once: one for r = 0,
// otherwise 6r. The two outermost columns are full sides of r + 1 cells, and each column between
// them adds its two ends. For r = 2 that is 3 + 3 + 3 * 2 = 12.
std::vector<std::array<int, 3>> CAllianceFortMgr::GetSingleRing(int r) {
  std::vector<std::array<int, 3>> out;
  if (r <= 0) {
    out.push_back({0, 0, 0});
    return out;
  }
  out.reserve(static_cast<size_t>(6) * r);
  for (int dx = -r; dx <= r; ++dx) {
    // The limits keep dy and dz = -dx - dy both within -r to r. With r = 2 and dx = -1, dy runs
    // from -1 to 2, and the ends give (-1, -1, 2) and (-1, 2, -1).
    const int lo = std::max(-r, -dx - r), hi = std::min(r, -dx + r);
    if (dx == -r || dx == r) {
      for (int dy = lo; dy <= hi; ++dy) out.push_back({dx, dy, -dx - dy});
    } else {
      out.push_back({dx, lo, -dx - lo});
      if (hi != lo) out.push_back({dx, hi, -dx - hi});
    }
  }
  return out;
}

// The step is taken in cube coordinates, where the six offsets are the same for every cell, then
// converted back. Grids beyond the map's edge are not filtered out, so callers must cope with
// them.
std::vector<std::pair<int, int>> CAllianceFortMgr::Neighbours(int x, int y) {
  const engine::HexCube c = engine::HexMap::OffsetToCube(x, y);
  std::vector<std::pair<int, int>> out;
  for (const auto& d : GetSingleRing(1)) {
    const engine::HexGrid g = engine::HexMap::CubeToOffset({c.x + d[0], c.y + d[1], c.z + d[2]});
    out.emplace_back(g.x, g.y);
  }
  return out;
}

int64_t CAllianceFortMgr::RingCount() {
  return Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_ZONE_SURROUND_NUM, 0);
}

// Can be called again for the same building: the spot id, zone and info are all rebuilt. The old
// info is destroyed then, along with anything learned from a check reply, and pointers from
// GetFortInfo to it become invalid.
void CAllianceFortMgr::InitFort(int64_t building_id, const std::string& spot_uid, EFortType type) {
  map_fort_id[building_id] = spot_uid;
  auto info = CAllianceFortInfo::Create(building_id, spot_uid, type);
  std::unordered_map<int64_t, int>& zone = restricted_zone_info[building_id];
  // Cleared before the checks below, so a fort that no longer qualifies for a zone does not keep
  // its former grids.
  zone.clear();
  const std::optional<std::pair<int, int>> at = info->GetPosition();
  const int64_t n = RingCount();
  const int64_t area = info->GetArea();
  if (!at) Eng().console().Line("CAllianceFortMgr_InitFort: fort " + std::to_string(building_id) +
                                " has no Coordinate; it has no restricted zone");
  // Rings past the map's extent would only name grids that do not exist.
  if (at && n > 0 && area >= 0 && area + n <= engine::HexMap::kMaxExtent * 2) {
    const engine::HexCube c = engine::HexMap::OffsetToCube(at->first, at->second);
    // Rings start at the fort's own radius and are numbered outward from 1. With area 2 and 3
    // rings, distances 2, 3 and 4 become rings 1, 2 and 3; cells closer than 2 belong to no ring.
    for (int64_t r = area; r < area + n; ++r)
      for (const auto& d : GetSingleRing(static_cast<int>(r))) {
        const engine::HexGrid g = engine::HexMap::CubeToOffset({c.x + d[0], c.y + d[1], c.z + d[2]});
        zone[g_fnCalcGridIndex(g.x, g.y)] = static_cast<int>(r - area + 1);
      }
  }
  // Moved in last, because the position and area above are read through info, which is null after
  // the move.
  fort_info[building_id] = std::move(info);
}

// One place for the cooldown fields, shared by the login reply and the later push. A field left
// out resets its value to 0.
void CAllianceFortMgr::TakeMoveData(const CProtoFortressMoveData& data) {
  join_cd = data.JoinCd.value_or(0);
  move_cd = data.MoveCd.value_or(0);
  join_time = data.JoinTimes.value_or(0);
}

// A missing status becomes 0 here, so after login the status icon and colour have an answer. The
// later status push instead ignores a message without a status.
void CAllianceFortMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  fort_war_status = static_cast<EFortWarStatus>(reply.FortressStatus.value_or(0));
  TakeMoveData(reply.FortressMoveData);
  battle_notify.fort_id = reply.FortressTid.value_or(0);
  battle_notify.end_time = reply.FortressEndTime.value_or(0);
  fort_war_end_time = reply.FortressWarEndTime.value_or(0);
}

void CAllianceFortMgr::SendCheckFortress(const std::string& fortress_id) {
  game_client::SendOneField(MSGID::C2S_CHECK_FORTRESS, &CProtoC2SCheckFortress::FortressId, fortress_id);
}

void CAllianceFortMgr::SendFortOccupy(int x, int y) {
  CProtoC2SFortressOccupy request;
  request.PosX = x;
  request.PosY = y;
  game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_OCCUPY, request);
}

void CAllianceFortMgr::QueryFortNotice() { game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_NOTICE, CProtoC2SFortressNotice{}); }

// The length is checked before sending, so an overlong notice never reaches the server. The stored
// notice is not touched here; it changes only when the reply arrives.
void CAllianceFortMgr::EditNotice(const std::string& text) {
  const int64_t limit = Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_NOTICE_LIMIT_NUM, 0);
  if (!alliance_war_value::FortNoticeFits(text, limit)) {
    // A silent drop would read as a lost edit.
    lord_check_(static_cast<int>(ELordFortressErr::NoticeLengthErr));
    return;
  }
  game_client::SendOneField(MSGID::C2S_FORTRESS_NOTICE_EDIT, &CProtoC2SFortressNoticeEdit::Notice, text);
}

// The manager keeps ownership. The pointer holds only until InitFort runs again for that building,
// so it should be fetched anew rather than stored.
CAllianceFortInfo* CAllianceFortMgr::GetFortInfo(int64_t building_id) const {
  auto it = fort_info.find(building_id);
  return it == fort_info.end() ? nullptr : it->second.get();
}

// Gives the ring number and the building it belongs to, with one lookup per fort. Where zones
// overlap, the first fort in the map's iteration order answers.
std::optional<std::pair<int, int64_t>> CAllianceFortMgr::GetPositionRing(int x, int y) const {
  const int64_t index = g_fnCalcGridIndex(x, y);
  for (const auto& [building, zone] : restricted_zone_info) {
    auto it = zone.find(index);
    if (it != zone.end()) return std::pair{it->second, building};
  }
  return std::nullopt;
}

int64_t CAllianceFortMgr::GetRestrictedZonePoint(int x, int y) const {
  const auto ring = GetPositionRing(x, y);
  // Inner rings are worth more, in odd steps: with 3 rings, ring 1 gives 5, ring 2 gives 3 and
  // ring 3 gives 1. Outside every zone the value is 0.
  return ring ? 2 * (RingCount() - ring->first) + 1 : 0;
}

// Without an argument it tests the player's own base. It asks the map content at the grid and not
// restricted_zone_info, so it needs the main state and answers false without it.
bool CAllianceFortMgr::CheckPlayerAtRestrictedZone(std::optional<std::pair<int, int>> grid) const {
  if (!grid) grid = OwnBaseGrid();
  const CGameStateMain* main = g_fnGetMainState();
  if (!grid || !main) return false;
  const CHexaContentInfo* content = main->GetContentInGrid(grid->first, grid->second);
  return content && content->GetType() == static_cast<int64_t>(EHexaContentInfoType::RestrictedZone);
}

// There are two ways in: from outside onto the outermost ring, or next to a base of another
// alliance member that already stands in a restricted zone.
bool CAllianceFortMgr::CheckRestrictedZoneCanOccupy(int x, int y) const {
  const auto ring = GetPositionRing(x, y);
  bool yes = ring && ring->first == RingCount();
  if (const auto base = OwnBaseGrid()) {
    const auto own = GetPositionRing(base->first, base->second);
    // A player already inside this fort's zone loses the first way in and needs an ally next to
    // the target. Standing in a different fort's zone does not matter.
    if (own && ring && own->second == ring->second) yes = false;
  }
  if (yes) return true;
  const CGameStateMain* main = g_fnGetMainState();
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (!main || !main->hexa_map || !player || !player->HasInAlliance()) return false;
  // The alliance id is dereferenced only after HasInAlliance has been checked above.
  const std::string& alliance = *player->GetAllianceUid();
  for (const auto& [nx, ny] : Neighbours(x, y)) {
    const std::vector<CHexaObject*>* objects = main->hexa_map->GetObjectInOffset(nx, ny);
    if (!objects) continue;
    for (CHexaObject* object : *objects) {
      // A grid can hold several kinds of object. The cast gives null for those that are not main
      // bases, and they are skipped before any base field is read.
      const auto* base = dynamic_cast<const CHexaMainBaseObject*>(object);
      if (!base || base->GetType() != EHexaObjectType::MainBase) continue;
      // The player's own base shares the alliance id, so it has to be excluded or it would open
      // the grids around itself.
      if (base->GetAllianceId() != alliance || base->GetRoleId() == player->GetRoleIdString()) continue;
      if (CheckPlayerAtRestrictedZone(base->GetGrid())) return true;
    }
  }
  return false;
}

// The total depends on join_time, which TakeMoveData sets, so it can change with each move data
// message. The fallbacks 60 and 1 apply when the parameters are missing.
int64_t CAllianceFortMgr::GetJoinCdTotalTime() const {
  return alliance_war_value::FortJoinCdLength(join_time,
                                               Param(ZParameterIndex::VANO_PARM_ID_RESERT_JOIN_FORTRESS_CD, 60),
                                               Param(ZParameterIndex::VANO_PARM_ID_RESERT_JOIN_FORTRESS_CD_MAX_NUM, 1));
}

// Two cooldowns share one answer: the move cooldown while the player's base is in a restricted
// zone, the join cooldown otherwise. End and total must be picked by the same test. With an end of
// 1000, a clock of 940 and a total of 300 it gives 60, true and 300.
SFortCd CAllianceFortMgr::GetCd() const {
  const bool moving = CheckPlayerAtRestrictedZone();
  const int64_t end = moving ? move_cd : join_cd;
  const int64_t total = moving ? Param(ZParameterIndex::VANO_PARM_ID_FORTRESS_MOVE_CD, 0) : GetJoinCdTotalTime();
  const int64_t left = end - Now();
  // An expired cooldown is reported as 0, never negative, and the total is still filled in.
  return left > 0 ? SFortCd{left, true, total} : SFortCd{0, false, total};
}

// None until a status has been received. Every status other than Open shares the second picture,
// and GetStatusTextColor makes the same split.
std::optional<std::string> CAllianceFortMgr::GetStatusIcon() const {
  if (!fort_war_status) return std::nullopt;
  return *fort_war_status == EFortWarStatus::Open ? "/image/gui_2/yaosai_zhanzheng.png"
                                                  : "/image/gui_2/yaosai_heping.png";
}

std::optional<std::pair<engine::Color, engine::Color>> CAllianceFortMgr::GetStatusTextColor() const {
  if (!fort_war_status) return std::nullopt;
  if (*fort_war_status == EFortWarStatus::Open) return std::pair{Rgba(255, 57, 57, 255), Rgba(75, 0, 0, 255)};
  return std::pair{Rgba(0, 255, 0, 255), Rgba(0, 52, 5, 255)};
}

// Nothing of the fortress changes, but its screen hears the answer came.
void CAllianceFortMgr::HandleCheckCut(const CProtoS2CCheckFortressResp*, int) {
  Raise(EVTID::SANDTABLE_FORT_CHECK_UPDATE);
}

void CAllianceFortMgr::HandleCheck(const CProtoS2CCheckFortressResp* reply, int id) {
  if (!reply || !reply->Result.has_value()) return HandleCheckCut(reply, id);
  // The info is updated only if the check accepts the code and InitFort has made this fort. The
  // event below is raised in either case, so the screen is not left waiting.
  if (fort_check_(reply->Result.value()))
    if (CAllianceFortInfo* info = GetFortInfo(reply->Tid.value_or(0))) info->InitInfo(*reply);
  Raise(EVTID::SANDTABLE_FORT_CHECK_UPDATE);
}

void CAllianceFortMgr::HandleOccupy(const CProtoS2CFortressOccupyResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceFortMgr_HandleFortressOccupy: the reply has no result; it is ignored");
    return;
  }
  // The popup closes only on success; after a refusal it stays open for another try.
  if (move_check_(reply->Result.value())) Raise(EVTID::SANDTABLE_POPUP_CLOSE);
}

void CAllianceFortMgr::HandleMoveData(const CProtoS2CSynPlayerFortressMoveData* push, int) {
  if (!push) return;
  TakeMoveData(push->FortressMoveData);
}

void CAllianceFortMgr::HandleStatus(const CProtoS2CFortressStatusNotify* push, int) {
  if (!push || !push->Status.has_value()) {
    Eng().console().Line("CAllianceFortMgr_HandleFortressStatusNotify: the push has no status; it is ignored");
    return;
  }
  fort_war_status = static_cast<EFortWarStatus>(push->Status.value());
}

// Fort id and end time are written together, so the pair always comes from one message; a missing
// field becomes 0.
void CAllianceFortMgr::HandleEndTime(const CProtoS2CFortressEndTimeNotify* push, int) {
  if (!push) return;
  battle_notify.fort_id = push->Tid.value_or(0);
  battle_notify.end_time = push->EndTime.value_or(0);
}

void CAllianceFortMgr::HandleWarEndTime(const CProtoS2CFortressWarEndTimeNotify* push, int) {
  if (!push || !push->EndTime.has_value()) {
    Eng().console().Line("CAllianceFortMgr_HandleFortressWarEndTimeNotify: the push has no end time; it is ignored");
    return;
  }
  fort_war_end_time = push->EndTime.value();
}

// There is no result code in this path: a reply without a notice empties the stored text and the
// screen is refreshed.
void CAllianceFortMgr::HandleNotice(const CProtoS2CFortressNoticeResp* reply, int) {
  if (!reply) return;
  lord_allian_notice = reply->Notice.value_or("");
  Raise(EVTID::SANDTABLE_FORT_NOTICE_REFRESH);
}

void CAllianceFortMgr::HandleNoticeEdit(const CProtoS2CFortressNoticeEditResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  if (!lord_check_(reply->Result.value())) return;
  // The text is taken from the reply, not from what the player typed, so the client shows what the
  // server sent back.
  lord_allian_notice = reply->Notice.value_or("");
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("fort_notice_change_success"));
  Raise(EVTID::SANDTABLE_FORT_NOTICE_REFRESH);
}


namespace alliance_fort_mgr {
void Init() {
  // The constructor registers its handlers on the game client, so the client has to exist first;
  // without one no manager is made.
  if (g_game_client) g_game_client->mgr_alliance_fort.reset(std::make_unique<CAllianceFortMgr>());
}
}  // namespace alliance_fort_mgr

}  // namespace game
