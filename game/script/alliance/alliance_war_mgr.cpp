/*
 * Keeps the current rallies in one map for each of two sides, and holds three role objects that
 * start, join or support a rally. Records from the enter reply, the check reply and the push all
 * pass through CreateRallyEntry, which builds a fresh entry and files it by side. A role object
 * works in steps: target and terms are stored first, then choosing an army sends the request with
 * what was stored, so VirtualTroopSelected has to come last. Spy reports are fetched on demand,
 * with the callbacks waiting in the entry until the reply comes.
 */
#include "game/script/alliance/alliance_war_mgr.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/read_through_cache.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"

namespace game {

using game_client::Find;

namespace {

int64_t Now() { return Eng().server_clock().Now(); }
std::string OwnRoleId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string();
}
// Compares ids by value, and a text that is no u64 id matches nothing, not even an equal text.
bool SameId(const std::string& a, const std::string& b) {
  return g_fnIsU64Id(a) && g_fnIsU64Id(b) && msgproto::ParseDecimalU64(a) == msgproto::ParseDecimalU64(b);
}

// Filled by position, so the order here has to follow CRallyTroop. Absent ids become "0", absent
// times and power 0.
CRallyTroop TroopOf(const CProtoRallyMarchInfo& m) {
  return {m.RoleId.value_or("0"), m.MarchId.value_or("0"), m.StartTime.value_or(0), m.EndTime.value_or(0),
          m.FullArmyHero, msgproto::NumberOf(m.PowerVal).value_or(0)};
}

void Recall(const std::string& march_id) {
  if (CSandtablePlayerMgr* marches = Find(&CGameClient::mgr_sandtable_player)) marches->SendMarchRecall(march_id);
}

// A reply of a role: the result check, then on success the alliance window closes.
template <class Reply>
void CheckResult(const CErrCheckFunc& check, const Reply* reply, const char* handler, bool close_on_success) {
  // The result is tested for presence first, as value() throws on an empty optional.
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line(std::string(handler) + ": the reply has no result; it is ignored");
    return;
  }
  if (!check(reply->Result.value())) return;
  // Joining and supporting ask for this; starting and cancelling a rally leave the window open.
  if (close_on_success) Raise(EVTID::ALLIANCE_MAIN_CLOSE);
}

}  // namespace

// ---- The rally roles ----

CRallyMember::CRallyMember() : check_(g_fnCreateErrCheckFunc("EAssembleErr", EAssembleErr_members)) {}

// Drops the target, ids and troop numbers of the previous operation, since one role object serves
// one operation after another. The target getters then give nothing and the distance 0.
void CRallyMember::VirtualCancelOperation() {
  type.reset();
  target_role.reset();
  target_territory.reset();
  target_grid_x.reset();
  target_grid_y.reset();
  army_id.reset();
  rally_id.reset();
  troop_count.reset();
  troop_limit.reset();
}

// The type and its matching pointer must both be set. While a sponsor's role info is still on its
// way the type is empty, so name, icon and power are absent.
std::optional<std::string> CRallyMember::VirtualGetTargetName() const {
  if (type == ERallyTargetType::Player && target_role) return target_role->GetRoleName();
  if (type == ERallyTargetType::Territory && target_territory) return target_territory->GetName();
  return std::nullopt;
}

std::optional<std::string> CRallyMember::VirtualGetTargetIcon() const {
  if (type == ERallyTargetType::Player && target_role) return target_role->GetFaceIcon();
  if (type == ERallyTargetType::Territory && target_territory) return target_territory->GetIcon();
  return std::nullopt;
}

std::optional<std::string> CRallyMember::VirtualGetTargetPower() const {
  if (type == ERallyTargetType::Player && target_role) return g_fnConvertUnitByDigit(target_role->GetPowerVal(), 10);
  if (type == ERallyTargetType::Territory && target_territory)
    return g_fnConvertUnitByDigit(std::string_view(target_territory->GetPower()), 10);
  return std::nullopt;
}

std::optional<std::pair<int, int>> CRallyMember::VirtualGetTargetGridPosition() const {
  if (!target_grid_x || !target_grid_y) return std::nullopt;
  return std::pair{*target_grid_x, *target_grid_y};
}

// Measured on the hexagon grid from the player's base to the target. 0 also stands for an unknown
// base or target, so it does not prove that the two are the same place.
double CRallyMember::VirtualGetTargetDistance() const {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (!player || !target_grid_x || !target_grid_y) return 0;
  const auto [bx, by] = player->GetBaseGrid();
  if (!bx || !by) return 0;
  return g_fnCalcHexagonMapOffsetGridDistance(*bx, *by, *target_grid_x, *target_grid_y);
}

int64_t CRallyMember::VirtualGetMarchTime() const {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  const double speed = player ? player->GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::march_speed) : 0;
  // Written as a negated test so that NaN is refused along with zero and negative speeds.
  if (!(speed > 0) || !std::isfinite(speed)) return 0;
  // Rounded down: a distance of 7.5 at speed 2 gives 3.75 and so 3. The finite test guards the
  // cast, because converting an infinite or NaN double to an integer is undefined.
  const double time = std::floor(VirtualGetTargetDistance() / speed);
  return std::isfinite(time) ? static_cast<int64_t>(time) : 0;
}

CRallySponsor::CRallySponsor() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CRallySponsor::HandleSponsorResp>(MSGID::S2C_RALLY_RESP, this, Refuse::Incomplete,
                                                   false);
  g_game_client->RegNetMessage<&CRallySponsor::HandleDismissResp>(MSGID::S2C_CANCEL_RALLY_RESP, this,
                                                         Refuse::Incomplete, false);
}

void CRallySponsor::VirtualCancelOperation() {
  CRallyMember::VirtualCancelOperation();
  time_limit.reset();
  power_limit.reset();
}

bool CRallySponsor::SponsorEnemyPlayer(ERallyTargetType target_type) {
  // The earlier operation is cancelled before the checks, so a refused attempt leaves no old
  // target behind.
  VirtualCancelOperation();
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (!player || !player->HasInAlliance()) {
    Tip(g_fnStringFormat("jijie_sponsor_no_alliance"));
    return false;
  }
  const CGameStateMain* main = g_fnGetMainState();
  const std::shared_ptr<CHexaObject> selected = main ? main->selected_hexa_object.lock() : nullptr;
  if (!selected) return false;
  const auto [x, y] = selected->GetGrid();
  if (target_type == ERallyTargetType::Player) {
    const auto base = std::dynamic_pointer_cast<const CHexaMainBaseObject>(selected);
    if (!base || base->GetType() != EHexaObjectType::MainBase || SameId(base->GetUid(), player->GetRoleIdString()))
      return false;
    COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info);
    if (!roles) return false;
    target_grid_x = x;
    target_grid_y = y;
    // The grid is stored by now, but type and target_role come with the role info, and the window
    // opens then. The callback holds this, so alive_ goes along as a weak pointer to tie the
    // request to this object's life. The true returned below means the request was made, not that
    // the target is ready.
    roles->GetRoleInfoAsyn(base->GetUid(), std::weak_ptr<const void>(alive_), [this](const COtherPlayerRoleInfo& info) {
      type = ERallyTargetType::Player;
      target_role = std::make_shared<const COtherPlayerRoleInfo>(info);
      Raise(EVTID::ASSEMBLE_OPEN);
    });
    return true;
  }
  // Target types other than Player end up here. The selected object itself is the target, so
  // nothing has to be fetched and the window opens at once.
  const auto point = std::dynamic_pointer_cast<const CHexaTerritoryObject>(selected);
  if (!point || point->GetType() != EHexaObjectType::AllianceCollectionPoint) return false;
  target_grid_x = x;
  target_grid_y = y;
  type = ERallyTargetType::Territory;
  target_territory = point;
  Raise(EVTID::ASSEMBLE_OPEN);
  return true;
}

// Has to run before VirtualTroopSelected, which sends these values. The count starts at 1 for the
// sponsor's own troop; the limit is the player's group_scale property, or 0 without a player.
void CRallySponsor::ConfirmOperation(int64_t time, int64_t power, int32_t hostile) {
  time_limit = time;
  power_limit = power;
  hostility = hostile;
  troop_count = 1;
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  troop_limit = player ? player->GetPropertiesValById(ZPlayerProperties::group_scale) : 0;
}

void CRallySponsor::VirtualTroopSelected(int64_t army) {
  army_id = army;
  SendSponsorMessageToServer();
}

// For the sponsor the id is a rally's, and the rally is cancelled. CRallyJoiner's version of this
// method takes a march id instead and recalls that one march.
void CRallySponsor::VirtualDismissOperation(const std::string& id) {
  rally_id = id;
  SendDismissMessageToServer();
}

bool CRallySponsor::SendSponsorMessageToServer() {
  CProtoC2SRally rec;
  // The server is told the kind of map object, MainBase or AllianceCollectionPoint, and not the
  // ERallyTargetType value. Without a target matching the type nothing is sent, which also covers
  // a role info that has not arrived.
  if (type == ERallyTargetType::Player && target_role) {
    rec.TargetId = target_role->GetRoleId();
    rec.TargetType = static_cast<int32_t>(EHexaObjectType::MainBase);
  } else if (type == ERallyTargetType::Territory && target_territory) {
    rec.TargetId = target_territory->GetUid();
    rec.TargetType = static_cast<int32_t>(EHexaObjectType::AllianceCollectionPoint);
  } else {
    Eng().console().Line("CRallySponsor_SendSponsorMessageToServer: no target of its kind; nothing sent");
    return false;
  }
  // The chosen values go unchanged; the server judges them.
  rec.UseTime = static_cast<int32_t>(time_limit.value_or(0));
  rec.LimitPower = static_cast<int32_t>(power_limit.value_or(0));
  rec.ArmyId = static_cast<int32_t>(army_id.value_or(0));
  rec.Hostility = hostility.value_or(0);
  rec.PostX = target_grid_x.value_or(0);
  rec.PostY = target_grid_y.value_or(0);
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_RALLY, rec);
}

void CRallySponsor::SendDismissMessageToServer() {
  CProtoC2SCancelRally rec;
  rec.RallyId = rally_id.value_or("0");
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_CANCEL_RALLY, rec);
}

void CRallySponsor::HandleSponsorResp(const CProtoS2CRallyResp* reply, int) {
  CheckResult(check_, reply, "CRallySponsor_HandleSponsorResp", false);
}

void CRallySponsor::HandleDismissResp(const CProtoS2CCancelRallyResp* reply, int) {
  CheckResult(check_, reply, "CRallySponsor_HandleDismissResp", false);
}

void CRallyJoiner::Join(const CAllianceWarEntry& entry, std::shared_ptr<const COtherPlayerRoleInfo> role, int x, int y,
                        int64_t troops) {
  // Takes over the terms of an existing rally. The territory is dropped because the object may
  // still hold one from an earlier operation; type is left to the caller, which sets it before
  // this call.
  target_role = std::move(role);
  target_territory.reset();
  rally_id = entry.rally_id;
  target_grid_x = x;
  target_grid_y = y;
  troop_count = troops;
  troop_limit = entry.limit_count;
}

template <class Rec>
void CRallyJoiner::SendArmy(int id, int64_t army) {
  // Rec needs the fields RallyId and ArmyId, and the message id has to belong to the same record,
  // which the compiler does not check.
  army_id = army;
  Rec rec;
  rec.RallyId = rally_id.value_or("0");
  rec.ArmyId = static_cast<int32_t>(army);
  if (g_game_client) g_game_client->SendNetMessage(id, rec);
}

void CRallyJoiner::VirtualDismissOperation(const std::string& march_id) { Recall(march_id); }

CRallyResponder::CRallyResponder() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CRallyResponder::HandleJoinRallyResp>(MSGID::S2C_RALLY_RESPONSE_RESP, this,
                                                             Refuse::Incomplete, false);
}

void CRallyResponder::ConfirmOperation(const CAllianceWarEntry& entry,
                                       std::shared_ptr<const COtherPlayerRoleInfo> sponsor_role) {
  // A responder goes to where the rally starts, so the grid is the from position and the role is
  // the sponsor's. The count takes in troops still on the way.
  type = ERallyTargetType::Player;
  Join(entry, std::move(sponsor_role), entry.from_x, entry.from_y, entry.GetTroopCount().first);
  power_limit = entry.limit_power;
  hostility = entry.hostility;
}

void CRallyResponder::VirtualTroopSelected(int64_t army) {
  SendArmy<CProtoC2SRallyResponse>(MSGID::C2S_RALLY_RESPONSE, army);
}

void CRallyResponder::HandleJoinRallyResp(const CProtoS2CRallyResponseResp* reply, int) {
  CheckResult(check_, reply, "CRallyResponder_HandleJoinRallyResp", true);
}

CRallySupport::CRallySupport() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CRallySupport::HandleRallySupport>(MSGID::S2C_RALLY_SUPPORT_RESP, this,
                                                            Refuse::Incomplete, false);
}

void CRallySupport::ConfirmOperation(const CAllianceWarEntry& entry,
                                     std::shared_ptr<const COtherPlayerRoleInfo> role) {
  // A supporter goes to the rally's destination, so the grid is the to position, and just the
  // arrived troops are counted.
  type = entry.target_type;
  Join(entry, std::move(role), entry.to_x, entry.to_y, entry.GetTroopCountArrived().first);
}

void CRallySupport::VirtualTroopSelected(int64_t army) { SendArmy<CProtoC2SRallySupport>(MSGID::C2S_RALLY_SUPPORT, army); }

void CRallySupport::HandleRallySupport(const CProtoS2CRallySupportResp* reply, int) {
  CheckResult(check_, reply, "CRallySupport_HandleRallySupport", true);
}

// ---- One rally ----

void CAllianceWarEntry::InitFromMsg(const CProtoRallyInfo& r) {
  // An absent SeeType would read as 0 here, but CreateRallyEntry refuses such a record before this
  // point.
  war_type = static_cast<EAllianceWarRallyType>(r.SeeType.value_or(0));
  rally_id = r.RallyId.value_or("0");
  status = r.Status.value_or(0);
  sponsor_id = r.RoleId.value_or("0");
  target_id = r.TargetId.value_or("0");
  alliance_id = r.AllianceId.value_or("0");
  corner = r.Corner.value_or(0);
  // A spot type without a rally kind leaves target_type empty.
  const std::optional<int32_t> kind = alliance_war_value::RallyTargetType(r.TargetSpotType.value_or(0));
  target_type = kind ? std::optional(static_cast<ERallyTargetType>(*kind)) : std::nullopt;
  start_time = r.StartTime.value_or(0);
  end_time = r.EndTime.value_or(0);
  from_x = r.FormX.value_or(0);
  from_y = r.FormY.value_or(0);
  to_x = r.ToX.value_or(0);
  to_y = r.ToY.value_or(0);
  limit_power = r.LimitPower.value_or(0);
  limit_count = r.LimitCount.value_or(0);
  show_spy_report = r.SpyReport.value_or(0);
  show_early_warning = r.EarlyWarning.value_or(0);
  hostility = r.Hostility.value_or(0);
  responders = {};
  const std::string own = OwnRoleId();
  for (const CProtoRallyMarchInfo& m : r.RallyMarchInfo) {
    CRallyTroop troop = TroopOf(m);
    // The own troop is copied before the lines below may move it away, and it is kept whatever
    // part the player has. The field me is filled only when the player is neither sponsor nor
    // target: with own id 7 and sponsor id 7, player_troop and sponsor are set and me stays empty.
    if (SameId(troop.role_id, own)) responders.player_troop = troop;
    if (SameId(troop.role_id, sponsor_id)) responders.sponsor = std::move(troop);
    else if (SameId(troop.role_id, target_id)) responders.target = std::move(troop);
    else if (SameId(troop.role_id, own)) responders.me = std::move(troop);
    else responders.allies.push_back(std::move(troop));
  }
  role_type = static_cast<ERallyRoleType>(alliance_war_value::RallyRoleOf(r, own));
}

std::pair<int64_t, int64_t> CAllianceWarEntry::GetTroopCount() const {
  // An attack starts at 1 for the sponsor, whether or not the sponsor's troop is in the record;
  // the target is not counted. An attack with two allies and the player's own troop gives 1 + 2 +
  // 1 = 4.
  int64_t count = war_type == EAllianceWarRallyType::Attack ? 1 : 0;
  count += static_cast<int64_t>(responders.allies.size()) + (responders.me ? 1 : 0);
  return {count, limit_count};
}

std::pair<int64_t, int64_t> CAllianceWarEntry::GetTroopCountArrived() const {
  int64_t count = war_type == EAllianceWarRallyType::Attack ? 1 : 0;
  const int64_t now = Now();
  // An ally counts once its end time has passed, or when its march id is not a valid one. With now
  // at 1000, an end time of 990 counts and 1000 does not yet. The own troop is judged by
  // AmIMarching instead.
  for (const CRallyTroop& ally : responders.allies)
    if (!g_fnIsU64Id(ally.march_id) || ally.end_time < now) ++count;
  if (responders.me && !AmIMarching()) ++count;
  return {count, limit_count};
}

bool CAllianceWarEntry::AmIMarching() const {
  // Needs the responder role as well as a march the march manager still knows. In another role the
  // answer is no, so GetTroopCountArrived takes the own troop as arrived.
  if (role_type != ERallyRoleType::Responder || !responders.me) return false;
  const CSandtablePlayerMgr* marches = Find(&CGameClient::mgr_sandtable_player);
  return marches && marches->GetMarchInfoById(responders.me->march_id) != nullptr;
}

bool CAllianceWarEntry::IsWaiting() const {
  return (status == static_cast<int32_t>(ERallyStatus::WaitResponse) ||
          status == static_cast<int32_t>(ERallyStatus::WaitArmy)) &&
         !AmIMarching();
}

void CAllianceWarEntry::QuerySpyReport() const {
  CProtoC2SRallyLookupSpyReport rec;
  rec.RallyId = rally_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_RALLY_LOOKUP_SPY_REPORT, rec);
}

void CAllianceWarEntry::GetSpyReportAsyn(SpyReportCallback callback) {
  // With no report on offer the callback hears null before this call returns, so a caller must be
  // ready for an immediate answer.
  if (!ShowSpyReport()) {
    if (callback) callback(nullptr);
    return;
  }
  // Several callers may wait together; each sends a query, and the first reply answers all those
  // waiting.
  map_callback.push_back(std::move(callback));
  QuerySpyReport();
}

// ---- The manager ----

CAllianceWarMgr::CAllianceWarMgr()
    : rally_sponsor(std::make_unique<CRallySponsor>()),
      rally_responder(std::make_unique<CRallyResponder>()),
      rally_support(std::make_unique<CRallySupport>()),
      battle_log(std::make_unique<CBattleLog>()),
      spy_check_(g_fnCreateErrCheckFunc("ERallyLookupSpyReport", ERallyLookupSpyReport_members)) {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceWarMgr::HandleCheckRallyResp>(MSGID::S2C_RALLY_CHECK_RESP, this, Refuse::Incomplete,
                                           false);
  c.RegNetMessage<&CAllianceWarMgr::HandleRallyInfoUpdate>(MSGID::S2C_RALLY_NOTIFY, this, Refuse::Incomplete);
  // A cut spy reply goes to a handler of its own, because callbacks are waiting and have to be
  // told.
  c.RegNetMessage<&CAllianceWarMgr::HandleSpyReportResp>(MSGID::S2C_RALLY_LOOKUP_SPY_REPORT_RESP, this,
                                                         &CAllianceWarMgr::HandleSpyReportRespCut, false);
}

// Defined here, where CBattleLog is a complete type; a unique_ptr needs that to delete what it
// owns.
CAllianceWarMgr::~CAllianceWarMgr() = default;

bool CAllianceWarMgr::CreateRallyEntry(const CProtoRallyInfo& record) {
  // The side indexes a table of two, so a missing or other value is refused before it is used.
  const int32_t side = record.SeeType.value_or(-1);
  if (side != 0 && side != 1) return false;
  auto entry = std::make_shared<CAllianceWarEntry>();
  entry->InitFromMsg(record);
  // std::move is only a cast, so rally_id can still be read for the key; the pointer is handed
  // over in the assignment. A rally already present is replaced, not updated: whoever holds the
  // earlier shared_ptr keeps the earlier data.
  table_war_entry[side][entry->rally_id] = std::move(entry);
  return true;
}

void CAllianceWarMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  table_war_entry[0].clear();
  table_war_entry[1].clear();
  for (const CProtoRallyInfo& record : reply.RallyInfo) CreateRallyEntry(record);
}

void CAllianceWarMgr::RequestRallyInfo(int32_t side, bool masked) {
  CProtoC2SRallyCheck rec;
  rec.SeeType = side;
  if (!g_game_client) return;
  if (masked) {
    g_game_client->SendNetMessage(MSGID::C2S_RALLY_CHECK, rec);
    return;
  }
  // Without the mask: a lagging server must not block the screen every second.
  g_game_client->SendNetMessageUnmasked(MSGID::C2S_RALLY_CHECK, rec);
}

// Gives the live map, not a copy: the next reply or push changes its contents under the caller.
const CAllianceWarMgr::EntryMap* CAllianceWarMgr::GetRallyInfoSync(int32_t side) const {
  if (side != 0 && side != 1) return nullptr;
  return &table_war_entry[side];
}

std::shared_ptr<CAllianceWarEntry> CAllianceWarMgr::GetRallyEntry(const std::string& rally_id) const {
  for (const EntryMap& side : table_war_entry)
    if (auto it = side.find(rally_id); it != side.end()) return it->second;
  return nullptr;
}

std::vector<std::shared_ptr<CAllianceWarEntry>> CAllianceWarMgr::GetPlayerRelavant() const {
  std::vector<std::shared_ptr<CAllianceWarEntry>> out;
  for (const EntryMap& side : table_war_entry)
    for (const auto& [id, entry] : side)
      if (entry->GetPlayerTroop()) out.push_back(entry);
  return out;
}

void CAllianceWarMgr::SendStopUpdateSignal() {
  if (!g_game_client) return;
  for (int32_t side : {0, 1}) {
    CProtoC2SRallyClose rec;
    rec.SeeType = side;
    g_game_client->SendNetMessage(MSGID::C2S_RALLY_CLOSE, rec);
  }
}

void CAllianceWarMgr::HandleCheckRallyResp(const CProtoS2CRallyCheckResp* reply, int) {
  if (!reply) return;
  // Both sides go, whichever was asked for; every record is filed by its own side.
  table_war_entry[0].clear();
  table_war_entry[1].clear();
  for (const CProtoRallyInfo& record : reply->RallyInfo) CreateRallyEntry(record);
  Raise(EVTID::ALLIANCE_WAR_UPDATE, 0);
}

void CAllianceWarMgr::HandleRallyInfoUpdate(const CProtoS2CRallyNotify* push, int) {
  if (!push || !push->RallyInfo.RallyId.has_value()) return;
  const CProtoRallyInfo& record = push->RallyInfo;
  switch (push->UpdateType.value_or(-1)) {
    case 0:
      // Adds the rally or replaces the one with its id; no event is raised if the record's side
      // was refused.
      if (CreateRallyEntry(record)) Raise(EVTID::ALLIANCE_WAR_UPDATE, 0);
      return;
    case 1: {
      bool removed = false;
      // The erase stands left of the || so that it runs on both sides; the other way round, a hit
      // on side 0 would skip side 1. The record's SeeType is not needed for a removal.
      for (EntryMap& side : table_war_entry) removed = side.erase(record.RallyId.value_or("0")) > 0 || removed;
      if (removed) Raise(EVTID::ALLIANCE_WAR_UPDATE, 0);
      return;
    }
    default:
      return;
  }
}

// A cut reply brings no report: those waiting for it hear so.
void CAllianceWarMgr::HandleSpyReportRespCut(const CProtoS2CRallyLookupSpyReportResp* reply, int) {
  if (!reply || !reply->RallyId.has_value()) return;
  if (const std::shared_ptr<CAllianceWarEntry> entry = GetRallyEntry(reply->RallyId.value()))
    AnswerSpyReport(*entry, nullptr);
}

void CAllianceWarMgr::AnswerSpyReport(CAllianceWarEntry& entry, const std::shared_ptr<CReportMailMsg>& report) {
  std::vector<SpyReportCallback> waiting;
  // The list is swapped out before the calls: a callback that asks for the report again then joins
  // a fresh list instead of changing the one being walked.
  waiting.swap(entry.map_callback);
  for (SpyReportCallback& callback : waiting)
    if (callback) callback(report);
}

void CAllianceWarMgr::HandleSpyReportResp(const CProtoS2CRallyLookupSpyReportResp* reply, int) {
  if (!reply) return;
  // A reply without a result is treated as ParamErr, so the callbacks waiting on a known rally
  // still get an answer.
  const int32_t result = reply->Result.value_or(static_cast<int32_t>(ERallyLookupSpyReport::ParamErr));
  const bool ok = spy_check_(result);
  // Holding the shared_ptr keeps the entry alive through the callbacks, even if one of them leads
  // to its removal from the table.
  const std::shared_ptr<CAllianceWarEntry> entry = GetRallyEntry(reply->RallyId.value_or("0"));
  if (!entry) return;
  std::shared_ptr<CReportMailMsg> report;
  if (ok && !reply->MailInfo.empty()) {
    const CProtoMailInfo& mail = reply->MailInfo.front();
    // Integer division keeps the leading part: 20013 / 10000 is 2 and passes, 30001 gives 3 and
    // does not. The mail must also be of a rally report kind, or the callbacks get null.
    const bool in_reports = mail.FunctionId.value_or(0) / 10000 == 2;
    if (in_reports && alliance_war_value::RallyReportKind(mail) != alliance_war_value::RallyReport::None)
      report = g_fnMakeReportMail(mail);
  }
  AnswerSpyReport(*entry, report);
}

// Reaches the sponsor role through the game client; false without the manager, else what the
// sponsor itself answers.
bool CRallySponsor_SponsorEnemyPlayer(ERallyTargetType target_type) {
  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  return war && war->rally_sponsor->SponsorEnemyPlayer(target_type);
}

namespace alliance_war_mgr {
void Init() {
  if (g_game_client) g_game_client->alliance_war_mgr.reset(std::make_unique<CAllianceWarMgr>());
}
}  // namespace alliance_war_mgr

}  // namespace game
