// The help-request half of the alliance data manager.
#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_reply_log.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

namespace {

std::string OwnRoleId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string();
}

// GetAssistList returns a reference, so its empty answer needs storage that outlives the call.
const std::vector<CAllianceSelfAssistData> kNoAssist;

}  // namespace

CAllianceAssistEntry::CAllianceAssistEntry(const CProtoAllianceAssistData& r)
    : id(r.AssistUid.value_or("0")),
      launch_role(r.LaunchRole.value_or("0")),
      assist_type(r.AssistType.value_or(0)),
      tid(r.Tid.value_or(0)),
      position(r.Pram.value_or(0)),
      progress(r.Progress.value_or(0)) {
  // Missing helper ids become "0", like the other missing ids of an entry, so a reader cannot tell
  // an absent id from a real "0".
  for (const CProtoMessageU64& helper : r.AssistRole) assist_role.push_back(helper.Value.value_or("0"));
}

// Replaces both maps, so a request absent from the new list is gone afterwards. Requests that
// AssistHelpedBy matches to the player's own id are skipped, and the rest are split by who
// launched them. When two requests with the same id land in the same map, the later one wins.
void CAllianceAssistInfo::Init(const game::msgproto::List<CProtoAllianceAssistData>& list) {
  assist_list_self.clear();
  assist_list_other.clear();
  // Read once for the whole list. Without a player attribute it is empty, and then a request with
  // a non-empty launch role counts as someone else's.
  const std::string self = OwnRoleId();
  for (const CProtoAllianceAssistData& request : list) {
    if (alliance_value::AssistHelpedBy(request, self)) continue;
    CAllianceAssistEntry entry(request);
    auto& map = entry.launch_role == self ? assist_list_self : assist_list_other;
    // The key is copied out first, because the next line moves the entry and its id with it.
    const std::string key = entry.id;
    map.insert_or_assign(key, std::move(entry));
  }
}

// The four replies pass a trailing false, while the three pushes leave that argument out.
// HandleAssistOne and HandleAssistAll take the same message type, so only the message id decides
// which of them runs.
void CAllianceDataMgr::RegAssistHandlers() {
  CGameClient& c = *g_game_client;
  using M = CAllianceDataMgr;
  c.RegNetMessage<&M::HandleLaunchAssist>(MSGID::S2C_LAUNCH_ALLIANCE_ASSIST_APPLY_RESP, this,
                                                          Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleAssistList>(MSGID::S2C_ALLIANCE_GET_ASSIST_LIST_RESP, this,
                                                      Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleAssistOne>(MSGID::S2C_ALLIANCE_ASSIST_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleAssistAll>(MSGID::S2C_ALLIANCE_ASSIST_ALL_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleSynAssists>(MSGID::S2C_ALLIANCE_SYN_ASSISTS, this, Refuse::Incomplete);
  c.RegNetMessage<&M::HandleAssistedSuccess>(MSGID::S2C_ALLIANCE_ASSISTED_SUCCESS, this, Refuse::Incomplete);
  c.RegNetMessage<&M::HandleSynSelfAssist>(MSGID::S2C_SYN_SELF_ASSIST_LIST, this, Refuse::Incomplete);
}

// Any type other than Tech or Building gives the shared empty list, so callers can iterate without
// a check. The reference is to a live member that HandleSynSelfAssist clears and refills, so
// iterators and element references must not be kept across that push.
const std::vector<CAllianceSelfAssistData>& CAllianceDataMgr::GetAssistList(int32_t type) const {
  if (type == static_cast<int32_t>(EAllianceAssistType::Tech)) return assist_tech_list;
  if (type == static_cast<int32_t>(EAllianceAssistType::Building)) return assist_building_list;
  return kNoAssist;
}

// Answers from the lists filled by HandleSynSelfAssist, not from assist_info. SendAssistApply adds
// nothing to them, so a request just sent does not count until the server's push names it.
bool CAllianceDataMgr::AssistRequested(int32_t type, int32_t tid, int32_t position) const {
  const auto& list = GetAssistList(type);
  return std::any_of(list.begin(), list.end(), [&](const CAllianceSelfAssistData& entry) {
    return alliance_value::SelfAssistNames(entry.record, type, tid, position);
  });
}

void CAllianceDataMgr::SendAssistApply(int32_t type, int32_t tid, int32_t position) {
  CProtoC2SLaunchAllianceAssistApply request;
  request.AssistType = type;
  request.Tid = tid;
  // The position travels in the field Parm here, while CAllianceAssistEntry reads it back from a
  // field called Pram.
  request.Parm = position;
  game_client::Client().SendNetMessage(MSGID::C2S_LAUNCH_ALLIANCE_ASSIST_APPLY, request);
}

void CAllianceDataMgr::SendAssistList() {
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_GET_ASSIST_LIST, CProtoC2SGetAllianceAssistList{});
}

void CAllianceDataMgr::SendAssistOther(const std::string& request_uid) {
  game_client::SendOneField(MSGID::C2S_ALLIANCE_ASSIST, &CProtoC2SAllianceAssist::Uid, request_uid);
}

// The uids come from the list held at this moment, so the message covers what the client last
// received and may lag behind the server. Without assist_info it goes out with no uids.
void CAllianceDataMgr::SendAssistOtherAll() {
  CProtoC2SAllianceAssistAll request;
  if (assist_info)
    for (const auto& [uid, entry] : assist_info->GetOtherAssistApply()) {
      request.AddAssistUid().Value = uid;
    }
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_ASSIST_ALL, request);
}

void CAllianceDataMgr::DeleteAssistInfo() {
  // Dropped before the event is raised, so a listener that reads assist_info finds it already
  // empty.
  assist_info.reset();
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
}

// Fills the same state as TakeAssistReply, but checks no result code and raises no event, so a
// caller that needs the screen refreshed must see to that itself.
void CAllianceDataMgr::InitAssistFromGameMessage(const CProtoS2CGetAllianceAssistListResp& list) {
  assist_info = std::make_unique<CAllianceAssistInfo>(list.SelfAssistGold.value_or(0),
                                                      msgproto::NumberOf(list.SelfConstributeVal).value_or(0));
  assist_info->Init(list.AllianceAssistList.AllianceAssistData);
}

// Gives false only when the result is missing. Callers pass 0 in that case merely to fill the
// argument, and that 0 is neither logged nor treated as a code.
bool g_fnAllianceLogResult(std::string_view handler, bool has_result, int32_t result) {
  if (!has_result) {
    Eng().console().Line(std::string(handler) + ": the reply has no result; it is ignored");
    return false;
  }
  Eng().console().Line(std::string(handler) + " " + std::to_string(result));
  return true;
}

// Shared path of the list, help-one and help-all replies. True means that assist_info was replaced
// and the update event raised; on false the old assist_info stays as it was. The checks run in
// order: result present, common alliance errors, then success.
template <class Reply>
bool CAllianceDataMgr::TakeAssistReply(const char* handler, const Reply* reply) {
  if (!reply || !g_fnAllianceLogResult(handler, reply->Result.has_value(), reply->Result.value_or(0))) return false;
  // Reading the value cannot throw here, because the log call above returned true only for a reply
  // that has a result.
  const int32_t code = reply->Result.value();
  if (g_fnAllianceHandleCommonErr(code, EVTID::ALLIANCE_ASSIST_CLOSE)) return false;
  if (!g_fnCheckAllianceMsgResultSucessed(code)) return false;
  // A new object takes the counters and the lists from one reply, so values of two replies never
  // mix. The event follows last, once the lists are filled.
  assist_info = std::make_unique<CAllianceAssistInfo>(reply->SelfAssistGold.value_or(0),
                                                      msgproto::NumberOf(reply->SelfConstributeVal).value_or(0));
  assist_info->Init(reply->AllianceAssistList.AllianceAssistData);
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
  return true;
}

// Only reports success to the player. The reply changes no list; the launched request shows up
// through the list query that Launch sends and through the server's pushes.
void CAllianceDataMgr::HandleLaunchAssist(const CProtoS2CLaunchAllianceAssistApplyResp* reply, int) {
  if (!reply || !g_fnAllianceLogResult("CAllianceDataMgr_HandleLaunchAssistApply", reply->Result.has_value(), reply->Result.value_or(0))) return;
  if (g_fnCheckAllianceMsgResultSucessed(reply->Result.value()))
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_assist_success"));
}

void CAllianceDataMgr::HandleAssistList(const CProtoS2CGetAllianceAssistListResp* reply, int) {
  TakeAssistReply("CAllianceDataMgr_HandleGetAssistList", reply);
}

void CAllianceDataMgr::HandleAssistOne(const CProtoS2CAllianceAssistResp* reply, int) {
  TakeAssistReply("CAllianceDataMgr_HandleAssistOther", reply);
}

// The tooltip depends on TakeAssistReply's answer, so a refused or incomplete reply shows no
// success message.
void CAllianceDataMgr::HandleAssistAll(const CProtoS2CAllianceAssistResp* reply, int) {
  if (TakeAssistReply("CAllianceDataMgr_HandleAssistOtherAll", reply))
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_assist_other_success"));
}

void CAllianceDataMgr::HandleSynAssists(const CProtoAllianceAssistList* push, int) {
  if (!push) return;
  // This push carries lists but no counters. An existing object keeps the counters of the last
  // full reply, and zeros are used only when there is none yet.
  if (!assist_info) assist_info = std::make_unique<CAllianceAssistInfo>(0, 0);
  assist_info->Init(push->AllianceAssistData);
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
}

void CAllianceDataMgr::HandleAssistedSuccess(const CProtoS2CNotifyAssistedSuccess* push, int) {
  if (!push) return;
  // Keeps an absent BindName absent instead of turning it into 0, so the name builder can tell the
  // two apart.
  const std::optional<int64_t> bind =
      push->BindName.has_value() ? std::optional<int64_t>(push->BindName.value()) : std::nullopt;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("chat_system_alliance_assist_tip",
                                                       g_fnMakeRoleName(push->AssistName.value_or(""), bind)));
}

// The push is a full replacement: both lists are emptied first, and an empty push leaves the
// player with no open requests. Entries of other types are dropped.
void CAllianceDataMgr::HandleSynSelfAssist(const CProtoS2CSynSelfAssistList* push, int) {
  if (!push) return;
  assist_tech_list.clear();
  assist_building_list.clear();
  for (const CProtoSelfAssistData& r : push->SelfAssistData) {
    CAllianceSelfAssistData entry(r);
    if (entry.assist_type == static_cast<int32_t>(EAllianceAssistType::Tech)) {
      // At most one entry is kept per tid, and the last one wins. Two entries with tid 5 leave a
      // single one holding the second record, in the place of the first. Building entries are all
      // kept, since they can differ by position.
      auto same = std::find_if(assist_tech_list.begin(), assist_tech_list.end(),
                               [&](const CAllianceSelfAssistData& e) { return e.tid == entry.tid; });
      if (same != assist_tech_list.end()) *same = std::move(entry);
      else assist_tech_list.push_back(std::move(entry));
    } else if (entry.assist_type == static_cast<int32_t>(EAllianceAssistType::Building)) {
      assist_building_list.push_back(std::move(entry));
    }
  }
}

namespace alliance_assist {
// Without the manager the answer is false, the same as when nothing was requested.
bool Requested(int32_t type, int64_t tid, int64_t position) {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  return data && data->AssistRequested(type, static_cast<int32_t>(tid), static_cast<int32_t>(position));
}
void Launch(int32_t type, int64_t tid, int64_t position) {
  CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  if (!data) return;
  data->SendAssistApply(type, static_cast<int32_t>(tid), static_cast<int32_t>(position));
  // The list is asked for right after the request because the launch reply itself carries nothing
  // into assist_info.
  data->SendAssistList();
}
bool OthersAsk() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  return data && data->HasOthersAssist();
}
}  // namespace alliance_assist

}  // namespace game
