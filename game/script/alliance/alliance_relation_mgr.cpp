/*
 * Keeps the friendly and hostile marks by alliance id, beside the time each was set and the time
 * each kind was last read, and tells from these maps which marks are new. The enter reply and the
 * list push replace the marks as a whole through Fill, while the notify push changes a single one.
 * Setting a mark is a round trip: the reply applies just a removal, and a new mark enters the map
 * with a push or the next enter reply. Search replies gather ids in a list that stays until
 * ClearSearchAllianceArr.
 */
#include "game/script/alliance/alliance_relation_mgr.h"

#include <algorithm>
#include <tuple>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

namespace {
int64_t Now() { return Eng().server_clock().Now(); }
// The two values that may stand in the relation map. Whatever else the server sends counts as no
// mark: Fill skips it and HandleNotifyRelation takes it as a removal.
bool IsKind(int64_t value) {
  return value == static_cast<int64_t>(EAllianceRelation::Hatred) ||
         value == static_cast<int64_t>(EAllianceRelation::Friendly);
}
}  // namespace

CAllianceRelationMgr::CAllianceRelationMgr()
    : set_check_(g_fnCreateErrCheckFunc("ESetAllianceRelationErr", ESetAllianceRelationErr_members)),
      search_check_(g_fnCreateErrCheckFunc("ESearchAllianceErr", ESearchAllianceErr_members)) {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceRelationMgr::HandleSetRelation>(MSGID::S2C_SET_ALLIANCE_RELATION_RESP, this,
                                                    Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceRelationMgr::HandleSearch>(MSGID::S2C_SEARCH_ALLIANCE_RESP, this,
                                               Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceRelationMgr::HandleNotifyRelation>(MSGID::S2C_NOTIFY_ALLIANCE_RELATION, this,
                                              Refuse::Incomplete);
  c.RegNetMessage<&CAllianceRelationMgr::HandleRelationList>(MSGID::S2C_SYN_ALLIANCE_RELATION_LIST, this,
                                                    Refuse::Incomplete);
}

// Replaces the marks but leaves arr_relation_create_time to the caller; a time whose mark is gone
// counts for nothing, as CheckIsNew needs an entry in both maps. A repeated id keeps its last
// record.
void CAllianceRelationMgr::Fill(const game::msgproto::List<CProtoAllianceRelationData>& list) {
  arr_alliance_relation.clear();
  for (const CProtoAllianceRelationData& data : list) {
    const std::string uid = data.AllianceUid.value_or("0");
    const int64_t relation = data.Relation.value_or(0);
    if (!IsKind(relation)) continue;
    arr_alliance_relation[uid] = static_cast<EAllianceRelation>(relation);
    arr_relation_create_time[uid] = data.Time.value_or(0);
  }
}

// Fill clears the marks alone, so the set times and read times of an earlier enter have to be
// emptied here. The search list is not touched.
void CAllianceRelationMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  arr_relation_create_time.clear();
  have_read_time.clear();
  max_num = reply.AllianceRelationMaxNum.value_or(0);
  have_read_time[static_cast<int>(EAllianceRelation::Friendly)] = reply.AllianceRelationTime.value_or(0);
  have_read_time[static_cast<int>(EAllianceRelation::Hatred)] = reply.AllianceRelationTimeHatred.value_or(0);
  Fill(reply.AllianceRelationData);
}

EAllianceRelation CAllianceRelationMgr::GetAllianceInfo(const std::string& alliance_id) const {
  auto it = arr_alliance_relation.find(alliance_id);
  return it == arr_alliance_relation.end() ? EAllianceRelation::None : it->second;
}

std::vector<std::shared_ptr<const COtherAllianceBase>> CAllianceRelationMgr::GetAllianceArr(
    std::optional<EAllianceRelation> kind) const {
  std::vector<std::shared_ptr<const COtherAllianceBase>> out;
  COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info);
  if (!kind || !cache) return out;
  std::vector<std::string> ids;
  for (const auto& [uid, relation] : arr_alliance_relation)
    if (relation == *kind) ids.push_back(uid);
  out = cache->GetInfoArray(ids);
  // An entry that is not valid ranks as all zeros, so it falls behind those with a positive
  // development value. The tuples compare field by field: (500, 20, 3) goes before (500, 10, 90),
  // because attack power decides before kills are looked at.
  const auto key = [](const COtherAllianceBase& a) {
    return a.IsValid() ? std::make_tuple(a.GetDevelopVal(), a.GetAtkPower(), a.GetKillVal())
                       : std::make_tuple(int64_t{0}, int64_t{0}, int64_t{0});
  };
  // The id compares as text here ("9" before "10"), the one order of ids that is not by number.
  std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
    // Empty pointers go to the end. Two empty ones give false both ways, which keeps the strict
    // order std::stable_sort demands.
    if (!a || !b) return static_cast<bool>(a);
    const auto ka = key(*a), kb = key(*b);
    if (ka != kb) return ka > kb;
    return a->GetAllianceUid() > b->GetAllianceUid();
  });
  return out;
}

int64_t CAllianceRelationMgr::ReadTime(EAllianceRelation kind) const {
  auto it = have_read_time.find(static_cast<int>(kind));
  return it == have_read_time.end() ? 0 : it->second;
}

// A mark without a set time, or a time without a mark, is not new. The pair is packed back into a
// protocol record so that RelationIsNew can decide, given the read times of both kinds.
bool CAllianceRelationMgr::CheckIsNew(const std::string& alliance_id) const {
  auto relation = arr_alliance_relation.find(alliance_id);
  auto time = arr_relation_create_time.find(alliance_id);
  if (relation == arr_alliance_relation.end() || time == arr_relation_create_time.end()) return false;
  CProtoAllianceRelationData data;
  data.Relation = static_cast<int8_t>(relation->second);
  data.Time = static_cast<uint32_t>(time->second);
  return alliance_value::RelationIsNew(data, ReadTime(EAllianceRelation::Friendly), ReadTime(EAllianceRelation::Hatred));
}

bool CAllianceRelationMgr::CheckHasNew(std::optional<EAllianceRelation> kind) const {
  for (const auto& [uid, relation] : arr_alliance_relation)
    if ((!kind || relation == *kind) && CheckIsNew(uid)) return true;
  return false;
}

void CAllianceRelationMgr::SendSetAllianceRelation(const std::string& alliance_id, EAllianceRelation relation) {
  // The read time moves to now before the request leaves, and it stays there even if the server
  // refuses the mark.
  have_read_time[static_cast<int>(relation)] = Now();
  CProtoC2SSetAllianceRelation request;
  request.AllianceUid = alliance_id;
  request.Relation = static_cast<int8_t>(relation);
  game_client::Client().SendNetMessage(MSGID::C2S_SET_ALLIANCE_RELATION, request);
}

void CAllianceRelationMgr::SendSearchAlliance(const std::string& key) {
  std::string one_line = key;
  // Line breaks are dropped, not turned into spaces: "ab" and "cd" on two lines are searched as
  // "abcd".
  std::erase(one_line, '\n');
  game_client::SendOneField(MSGID::C2S_SEARCH_ALLIANCE, &CProtoC2SSearchAlliance::SearchKey, one_line);
}

void CAllianceRelationMgr::SendReadTime(std::optional<EAllianceRelation> kind) {
  if (!kind) return;
  // One clock reading serves both the local map and the request, so the two get the same read
  // time.
  const int64_t now = Now();
  have_read_time[static_cast<int>(*kind)] = now;
  CProtoC2SAllianceRelationRead request;
  request.Type = static_cast<int32_t>(*kind);
  request.Time = static_cast<uint32_t>(now);
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_RELATION_READ, request);
}

void CAllianceRelationMgr::HandleSetRelation(const CProtoS2CSetAllianceRelationResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceRelationMgr_HandleSetAllianceRelation: the reply has no result; it is ignored");
    return;
  }
  if (!set_check_(reply->Result.value())) return;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("common_operation_success"));
  // Only a cleared mark is applied from the reply. For a mark of another kind the map stays as it
  // is until HandleNotifyRelation or HandleRelationList brings it.
  if (reply->Relation.value_or(0) != static_cast<int>(EAllianceRelation::None)) return;
  const std::string uid = reply->AllianceUid.value_or("0");
  arr_alliance_relation.erase(uid);
  Raise(EVTID::ALLIANCE_RELATION_UPDATE, engine::Args(0, uid));
}

void CAllianceRelationMgr::HandleNotifyRelation(const CProtoAllianceRelationData* push, int) {
  if (!push || !push->AllianceUid.has_value()) return;
  const std::string uid = push->AllianceUid.value();
  const int64_t relation = push->Relation.value_or(0);
  if (IsKind(relation)) {
    arr_alliance_relation[uid] = static_cast<EAllianceRelation>(relation);
    arr_relation_create_time[uid] = push->Time.value_or(0);
  } else {
    // Both maps lose the id, so a mark set again later starts with the time of its own record.
    arr_alliance_relation.erase(uid);
    arr_relation_create_time.erase(uid);
  }
  Raise(EVTID::ALLIANCE_RELATION_UPDATE, engine::Args(0, uid));
}

void CAllianceRelationMgr::HandleRelationList(const CProtoS2CSynAllianceRelationList* push, int) {
  if (!push) return;
  // No event is raised here, unlike after a single change, so a view does not learn of the new
  // list through ALLIANCE_RELATION_UPDATE.
  Fill(push->AllianceRelationData);
}

void CAllianceRelationMgr::HandleSearch(const CProtoS2CSearchAllianceResp* reply, int) {
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceRelationMgr_HandleSearchAlliance: the reply has no result; it is ignored");
    return;
  }
  if (!search_check_(reply->Result.value())) return;
  // The own alliance is left out, compared by number rather than by text. Without a player or an
  // alliance the own id is "0", which drops records without an id as well.
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  const std::string own = player ? player->GetAllianceUid().value_or("0") : "0";
  for (const CProtoMessageU64& id : reply->MessageU64) {
    const std::string uid = id.Value.value_or("0");
    if (alliance_value::IdNumber(uid) != alliance_value::IdNumber(own)) arr_serch_alliance.push_back(uid);
  }
  if (!arr_serch_alliance.empty()) {
    Raise(EVTID::ALLIANCE_RELATION_SEARCH_OPEN);
    return;
  }
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_can_not_find", std::string(reply->SearchKey.value_or(""))));
}

namespace alliance_relation_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_alliance_relation.reset(std::make_unique<CAllianceRelationMgr>());
}
}  // namespace alliance_relation_mgr

}  // namespace game
