/*
 * Keeps the alliance battles the server last listed in a map by report id, and fetches the report
 * text of a single battle when asked. The list reply rebuilds the map; the detail reply is matched
 * to its request through last_query_id and is_share, which RequestLogById sets beforehand. The
 * text is cached on the entry, and MakeFakeMail or SetLogData wraps it in a mail record so that
 * the mail report classes can read it. Screens learn of each change through raised events.
 */
#include "game/script/alliance/alliance_battle_log.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/common/common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/mail/report/report_scout.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

using game_client::Find;

namespace {
constexpr int32_t kMainBase = 1, kCollectionPoint = 5;
// The function id of a report seen from the defence; the attacker's view is one less, 20007, which
// MakeFakeMail gets by subtracting the attack flag.
constexpr int32_t kRallyDefenceResult = 20008;

// Gives "0" without a player or an alliance uid, the same value EntryOf puts in a side whose
// record names no alliance. Whether two such values can match is therefore decided by g_fnIsU64Id
// in SameId.
std::string OwnAlliance() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player && player->GetAllianceUid() ? *player->GetAllianceUid() : "0";
}
// Both texts must pass the id test before their numbers are compared: two texts that fail to parse
// would otherwise give two empty results, which compare equal.
bool SameId(const std::string& a, const std::string& b) {
  return g_fnIsU64Id(a) && g_fnIsU64Id(b) && msgproto::ParseDecimalU64(a) == msgproto::ParseDecimalU64(b);
}

CBattleLogSide SideOf(int32_t spot, std::string role, int32_t face, std::string name, int32_t bind,
                      std::string alliance, int32_t flag, std::string alliance_name) {
  CBattleLogSide side;
  side.spot_id = spot;
  const GridMapXY grid = g_fnSpotIdToGridMapXY(int64_t{spot});
  side.grid_x = grid.x;
  side.grid_y = grid.y;
  side.role_id = std::move(role);
  side.role_face = CPlayerAttribute::GetFaceIcon(int64_t{face});
  side.role_name_orignal = std::move(name);
  side.role_name_bind = bind;
  // Built from the side's own fields, because the name parameter has already been moved from.
  side.role_name = g_fnMakeRoleName(side.role_name_orignal, side.role_name_bind);
  side.alliance_id = std::move(alliance);
  side.alliance_flag_id = flag;
  side.alliance_name = std::move(alliance_name);
  return side;
}

// Fields absent from the record become 0, "" or, for ids, "0". The report text and the fake mail
// stay empty until a detail reply and MakeFakeMail fill them.
CBattleLogEntry EntryOf(const CProtoBattleReportInfo& r) {
  CBattleLogEntry e;
  e.log_id = r.ReportId.value_or("0");
  e.battle_result = r.BattleResult.value_or(0);
  e.offence = SideOf(r.OffSpotId.value_or(0), r.OffRoleId.value_or("0"), r.OffFaceId.value_or(0),
                     r.OffRoleName.value_or(""), r.OffBindName.value_or(0), r.OffAllianceId.value_or("0"),
                     r.OffAllianceIcon.value_or(0), r.OffAllianceName.value_or(""));
  e.target = SideOf(r.TargetSpotId.value_or(0), r.DefRoleId.value_or("0"), r.DefFaceId.value_or(0),
                    r.DefRoleName.value_or(""), r.DefBindName.value_or(0), r.DefAllianceId.value_or("0"),
                    r.DefAllianceIcon.value_or(0), r.DefAllianceName.value_or(""));
  e.target_type = r.TargetType.value_or(0);
  e.create_time = r.CreateTime.value_or(0);
  return e;
}
}  // namespace

// 0 covers both a defending alliance and one that took no part; OwnSideAttacked tells those two
// apart.
int CBattleLogEntry::AttackFlag() const { return SameId(OwnAlliance(), offence.alliance_id) ? 1 : 0; }

std::optional<bool> CBattleLogEntry::OwnSideAttacked() const {
  const std::string own = OwnAlliance();
  // The offence is tested first, so a battle with the player's alliance on both sides counts as an
  // attack.
  if (SameId(own, offence.alliance_id)) return true;
  if (SameId(own, target.alliance_id)) return false;
  return std::nullopt;
}

// A cut list reply is refused, but a cut detail reply has a handler of its own, because a pending
// query must still be ended and its share flag cleared.
CBattleLog::CBattleLog() {
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CBattleLog::HandleBattleLogResp>(
      MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, this, Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CBattleLog::HandleAffirmativeLogResp>(
      MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, this, &CBattleLog::HandleAffirmativeLogRespCut, false);
}

std::pair<std::string, std::string> CBattleLog::GetTargetNameIcon(const CBattleLogEntry& entry) {
  if (!g_fnIsU64Id(entry.target.role_id)) return {"", ""};
  if (entry.target_type == kMainBase) return {entry.target.role_name, entry.target.role_face};
  if (entry.target_type != kCollectionPoint || !wov_hexa_league_resource) return {"", ""};
  // For a collection point the role id field holds the row id of the point in
  // wov_hexa_league_resource, not a player.
  const std::optional<uint64_t> tid = msgproto::ParseDecimalU64(entry.target.role_id);
  const WovRecordPtr row = tid ? wov_hexa_league_resource->GetDataSafe(static_cast<int64_t>(*tid)) : nullptr;
  if (!row) return {"", ""};
  return {g_fnAlliancePointName(row), g_fnAllianceResourceSmallIcon(row->GetInt("ID").value_or(0))};
}

void CBattleLog::RequestBattleLog() {
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_ALLIANCE_BATTLE_REPORT_CHECK, CProtoC2SAllianceBattleReportCheck{});
}

void CBattleLog::RequestLogById(const std::string& report_id, bool share) {
  // Ids reach here from other players' links: only a whole decimal id is taken.
  if (!msgproto::ParseDecimalU64(report_id)) {
    Eng().console().Line("CBattleLog_RequestLogById: \"" + report_id + "\" is no report id; dropped");
    return;
  }
  // Set only once the id has passed, so a dropped request leaves the share flag and the last id of
  // an earlier query untouched.
  is_share = share;
  CProtoC2SAllianceBattleReportOneCheck rec;
  rec.ReportId = report_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK, rec);
  // The reply handler files the text under this id, as it takes none from the reply itself.
  last_query_id = report_id;
}

std::shared_ptr<CBattleLogEntry> CBattleLog::GetLogById(const std::string& report_id) const {
  const auto it = battle_log_array.find(report_id);
  return it == battle_log_array.end() ? nullptr : it->second;
}

// Builds the report from the text alone, with no sender or tile. The 0 is the same attack flag
// that MakeFakeMail passes for a defence.
std::shared_ptr<CReportMailCorpsBattleMsg> CBattleLog::SetLogData(const std::optional<std::string>& json) {
  if (!json) return nullptr;
  CProtoMailInfo mail;
  mail.FunctionId = kRallyDefenceResult;
  mail.ContentText = *json;
  return CReportMailMsg::Make<CReportMailCorpsBattleMsg>(mail, 0);
}

std::shared_ptr<CReportMailCorpsBattleMsg> CBattleLog::MakeFakeMail(const std::string& report_id) {
  const std::shared_ptr<CBattleLogEntry> entry = GetLogById(report_id);
  if (!entry) return nullptr;
  const int attack = entry->AttackFlag();
  CProtoMailInfo mail;
  // With the flag at 1 this is 20008 - 1 = 20007 and the sender is the target; with 0 it stays
  // 20008 and the sender is the offence. The sender is thus the opponent whenever the player's
  // alliance took part.
  mail.FunctionId = kRallyDefenceResult - attack;
  const CBattleLogSide& sender = attack ? entry->target : entry->offence;
  mail.SenderRoleId = sender.role_id;
  mail.SenderRoleName = sender.role_name_orignal;
  mail.SenderBindName = sender.role_name_bind;
  if (entry->battle_data_orignal_json) mail.ContentText = *entry->battle_data_orignal_json;
  // The tile is the target's in both views, unlike the sender.
  mail.ParamU64_1 = std::to_string(entry->target.spot_id);
  entry->fake_mail = CReportMailMsg::Make<CReportMailCorpsBattleMsg>(mail, attack);
  return entry->fake_mail;
}

void CBattleLog::HandleBattleLogResp(const CProtoS2CAllianceBattleReportCheckResp* reply, int) {
  if (!reply) return;
  // The old entries go together with their cached texts and fake mails, so a detail must be
  // requested again after a refresh. A null reply returns earlier and keeps the old list.
  battle_log_array.clear();
  for (const CProtoBattleReportInfo& info : reply->BattleReportInfo) {
    auto entry = std::make_shared<CBattleLogEntry>(EntryOf(info));
    const std::string id = entry->log_id;
    // If an id occurs twice in the reply, the later battle replaces the earlier one.
    battle_log_array[id] = std::move(entry);
  }
  Raise(EVTID::ALLIANCE_BATTLELOG_UPDATE);
}

// A cut one ends the query as one without a log: the detail and the share stand as they were.
void CBattleLog::HandleAffirmativeLogRespCut(const CProtoS2CAllianceBattleReportOneCheckResp*, int id) {
  HandleAffirmativeLogResp(nullptr, id);
}

// A null reply, absent text and empty text are treated alike: nothing is stored, but the detail
// event is still raised so that listeners hear the query has ended.
void CBattleLog::HandleAffirmativeLogResp(const CProtoS2CAllianceBattleReportOneCheckResp* reply, int) {
  const std::string json = reply ? reply->JsonData.value_or("") : "";
  if (!json.empty() && is_share) {
    share_battle_log = SetLogData(json);
    Raise(EVTID::SHARE_BATTLE_REPORT_OPEN, 1);
  }
  // A report opened from a shared link need not be in the player's own list; then no entry takes
  // the text and only the share object holds it.
  if (!json.empty() && last_query_id)
    if (const std::shared_ptr<CBattleLogEntry> entry = GetLogById(*last_query_id)) entry->battle_data_orignal_json = json;
  Raise(EVTID::ALLIANCE_BATTLELOG_DETAIL_UPDATE, engine::Args(0, last_query_id.value_or("")));
  // Cleared whatever the reply held, so that a share request is used up by one reply.
  is_share = false;
}

// Goes through the war manager's own log, because the query state must sit in the same object that
// handles the reply.
void CBattleLog_RequestLogById(const std::string& report_id, bool share) {
  if (CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr)) war->battle_log->RequestLogById(report_id, share);
}

}  // namespace game
