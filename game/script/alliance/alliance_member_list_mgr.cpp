/*
 * Holds the members and teams of the last accepted member list and sends the requests that change
 * them. A list reply replaces both vectors, members first and teams second, and then raises the
 * update event. The changing requests do not touch the stored data: when their answer succeeds,
 * the handler asks for the whole list again, except after leaving, which closes the alliance
 * window. The look-ups and groupings scan the vectors on each call, so they reflect the last list
 * and not a change still under way.
 */
#include "game/script/alliance/alliance_member_list_mgr.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_config.h"
#include "game/script/alliance/alliance_reply_log.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::SendOneField;

namespace {

int64_t Count64(const msgproto::Scalar<engine::WireKind::N64>& field) { return msgproto::NumberOf(field).value_or(0); }

// Logs the handler and the code; true for a complete reply whose code is 0, else the code's
// tooltip (none for a reply without a result).
template <class Reply>
bool Passed(const char* handler, const Reply* reply) {
  // The order of the tests matters: a null reply stops at once and is not logged, and value() is
  // read only after the logging step has found a result.
  return reply && g_fnAllianceLogResult(handler, reply->Result.has_value(), reply->Result.value_or(0)) &&
         g_fnCheckAllianceMsgResultSucessed(reply->Result.value());
}

// Team ids are matched by their number and not by their text; GetTeamName, GetTeamMembers and the
// team order all go by IdNumber.
bool SameId(const std::string& a, const std::string& b) {
  return alliance_value::IdNumber(a) == alliance_value::IdNumber(b);
}

}  // namespace

// A field missing from the record takes a neutral value: "0" for an id, 0 for a number, offline
// for the online flag. Only an Online of exactly 1 counts as online. The whole record is kept as
// well, because CommonSort orders members by it and not by the fields read here.
CAllianceMember::CAllianceMember(const CProtoAllianceMember& r) : record(r) {
  role_id = r.RoleId.value_or("0");
  alliance_uid = r.AllianceUid.value_or("0");
  position = r.Position.value_or(0);
  team_id = r.TeamId.value_or("0");
  is_online = r.Online.value_or(0) == 1;
  deve_val = Count64(r.DeveVal);
  kill_val = Count64(r.KillEnemy);
  pow_val = Count64(r.PowerVal);
  cons_val = Count64(r.ConstributeVal);
}

CAllianceTeam::CAllianceTeam(const CProtoAllianceTeam& r)
    : team_id(r.TeamId.value_or("0")), team_name(r.TeamName.value_or("")) {}

// Each answer is bound to this object, so the manager has to stay at its address while it is
// registered; Init therefore builds it on the heap. Without a game client nothing is registered
// and no answer arrives here.
CAllianceMemberListMgr::CAllianceMemberListMgr() {
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  using M = CAllianceMemberListMgr;
  c.RegNetMessage<&M::HandleGetMemberListRep>(MSGID::S2C_GET_ALLIANCE_MEMBER_LIST_RESP, this,
                                                      Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleAppointResp>(MSGID::S2C_ALLIANCE_APPOINT_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleIntoTheTeamResp>(MSGID::S2C_ALLIANCE_INTO_THE_TEAM_RESP, this,
                                                    Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleRemoveTheTeamResp>(MSGID::S2C_ALLIANCE_REMOVE_THE_TEAM_RESP, this,
                                                      Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleResignationResp>(MSGID::S2C_ALLIANCE_RESIGNATION_RESP, this,
                                                    Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleExpulsionResp>(MSGID::S2C_ALLIANCE_EXPULSION_RESP, this, Refuse::Incomplete,
                                                  false);
  c.RegNetMessage<&M::HandleLeaveResp>(MSGID::S2C_ALLIANCE_LEAVE_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&M::HandleTeamNameResp>(MSGID::S2C_ALLIANCE_TEAM_SET_NAME_RESP, this,
                                                    Refuse::Incomplete, false);
}

void CAllianceMemberListMgr::SendGetMemberList(const std::optional<std::string>& alliance_uid) {
  SendOneField(MSGID::C2S_GET_ALLIANCE_MEMBER_LIST, &CProtoC2SGetAllianceMemberList::AllianceUid,
               alliance_uid.value_or("0"));
}

void CAllianceMemberListMgr::SendAppoint(const std::string& role_id, int32_t position) {
  CProtoC2SAllianceAppoint request;
  request.AppointRoleId = role_id;
  request.Position = position;
  game_client::Client().SendNetMessage(MSGID::C2S_ALLIANCE_APPOINT, request);
}

void CAllianceMemberListMgr::SendIntoTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_INTO_THE_TEAM, &CProtoC2SAllianceIntoTheTeam::IntoRoleId, role_id);
}

void CAllianceMemberListMgr::SendRemoveTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_REMOVE_THE_TEAM, &CProtoC2SAllianceRemoveTheTeam::RemoveRoleId, role_id);
}

void CAllianceMemberListMgr::SendResignation(int32_t position) {
  SendOneField(MSGID::C2S_ALLIANCE_RESIGNATION, &CProtoC2SAllianceResignation::Position, position);
}

void CAllianceMemberListMgr::SendExpulsion(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_EXPULSION, &CProtoC2SAllianceExpulsion::ExpulsionRoleId, role_id);
}

void CAllianceMemberListMgr::SendLeave(const std::string& alliance_uid) {
  SendOneField(MSGID::C2S_ALLIANCE_LEAVE, &CProtoC2SAllianceLeave::AllianceId, alliance_uid);
}

void CAllianceMemberListMgr::SendTeamName(const std::string& name) {
  SendOneField(MSGID::C2S_ALLIANCE_TEAM_SET_NAME, &CProtoC2SAllianceTeamSetName::Name, name);
}

// Matches the text of the id exactly, unlike the team look-ups, and gives null for a role outside
// the list. The shared pointer keeps the member alive for the caller even after a new list has
// replaced the vector, but it then shows the old values.
MemberPtr CAllianceMemberListMgr::GetMember(const std::string& role_id) const {
  for (const MemberPtr& m : members)
    if (m->GetRoleId() == role_id) return m;
  return nullptr;
}

int32_t CAllianceMemberListMgr::GetMemberPosition(const std::string& role_id) const {
  const MemberPtr m = GetMember(role_id);
  return m ? m->GetPosition() : static_cast<int32_t>(EAlliancePosition::Member);
}

std::string CAllianceMemberListMgr::GetMemberTeamId(const std::string& role_id) const {
  const MemberPtr m = GetMember(role_id);
  return m ? m->GetTeamId() : "0";
}

// Takes the first holder in the order of the server's reply, as members itself is not sorted; null
// when nobody holds the position.
MemberPtr CAllianceMemberListMgr::FirstOf(EAlliancePosition position) const {
  for (const MemberPtr& m : members)
    if (m->GetPosition() == static_cast<int32_t>(position)) return m;
  return nullptr;
}

std::string CAllianceMemberListMgr::GetTeamName(const std::string& team_id) const {
  for (const CAllianceTeam& t : team_ids)
    if (SameId(t.team_id, team_id)) return t.team_name;
  return "";
}

// Members without a team carry team id "0", so asking for "0" gathers them. For a team with
// Captain A, online B and C and offline D, the result is captain A, online B and C in member
// order, and offline D.
CAllianceMemberListMgr::TeamMembers CAllianceMemberListMgr::GetTeamMembers(const std::string& team_id) const {
  TeamMembers out;
  for (const MemberPtr& m : members) {
    if (!SameId(m->GetTeamId(), team_id)) continue;
    if (m->GetPosition() == static_cast<int32_t>(EAlliancePosition::Captain)) {
      // The Captain has a place of his own and is left out of both lists, whether online or not;
      // captain stays null when the team has none.
      if (!out.captain) out.captain = m;
      continue;
    }
    (m->IsOnline() ? out.online : out.offline).push_back(m);
  }
  CommonSort(out.online);
  CommonSort(out.offline);
  return out;
}

CAllianceMemberListMgr::PosMembers CAllianceMemberListMgr::GetMembersByPos(int32_t position) const {
  PosMembers out;
  for (const MemberPtr& m : members)
    if (m->GetPosition() == position) (m->IsOnline() ? out.online : out.offline).push_back(m);
  CommonSort(out.online);
  CommonSort(out.offline);
  return out;
}

// The sort is not stable, so members that MemberBefore ranks equal may come out in either order.
// MemberBefore has to stay a strict ordering, false for two equal members, or std::sort has
// undefined behaviour.
void CAllianceMemberListMgr::CommonSort(MemberList& list) {
  std::sort(list.begin(), list.end(), [](const MemberPtr& a, const MemberPtr& b) {
    return alliance_value::MemberBefore(a->Record(), b->Record());
  });
}

// Drops the teams too, so that no team of the earlier list stays beside the new members.
// SetTeamNameFromMsg must therefore run after this one; the other way round, the new teams would
// be lost.
void CAllianceMemberListMgr::SetDataFromMsg(const game::msgproto::List<CProtoAllianceMember>& records) {
  members.clear();
  team_ids.clear();
  for (const CProtoAllianceMember& r : records) members.push_back(std::make_shared<const CAllianceMember>(r));
}

void CAllianceMemberListMgr::SetTeamNameFromMsg(const game::msgproto::List<CProtoAllianceTeam>& records) {
  team_ids.clear();
  for (const CProtoAllianceTeam& r : records) team_ids.emplace_back(r);
  // Orders by the number of the id, so team "9" comes before team "10", which a text comparison
  // would reverse. Teams with equal numbers keep the order of the reply, and GetTeamName returns
  // the first of them.
  std::stable_sort(team_ids.begin(), team_ids.end(), [](const CAllianceTeam& a, const CAllianceTeam& b) {
    return alliance_value::IdNumber(a.team_id) < alliance_value::IdNumber(b.team_id);
  });
}

void CAllianceMemberListMgr::Clear() {
  members.clear();
  team_ids.clear();
}

void CAllianceMemberListMgr::HandleGetMemberListRep(const CProtoS2CGetAllianceMemberListResp* reply, int) {
  // A failed reply returns before anything is cleared, so the last good list stays in use and no
  // update is raised.
  if (!Passed("CAllianceMemberListMgr_HandleGetMemberListRep", reply)) return;
  SetDataFromMsg(reply->AllianceMember);
  SetTeamNameFromMsg(reply->AllianceTeam);
  Raise(EVTID::ALLIANCE_MEMBER_LIST_UPDATE);
}

void CAllianceMemberListMgr::HandleAppointResp(const CProtoS2CAllianceAppointResp* reply, int) {
  if (!Passed("CAllianceMemberListMgr_HandleAppointResp", reply)) return;
  Raise(EVTID::ALLIANCE_APPOINT_CLOSE);
  // The new position is not written into the stored member, which is const; it shows once the
  // fresh list has arrived.
  SendGetMemberList();
}

void CAllianceMemberListMgr::HandleIntoTheTeamResp(const CProtoS2CAllianceIntoTheTeamResp* reply, int) {
  if (!Passed("CAllianceMemberListMgr_HandleIntoTheTeamResp", reply)) return;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_team_success"));
  SendGetMemberList();
}

void CAllianceMemberListMgr::HandleRemoveTheTeamResp(const CProtoS2CAllianceRemoveTheTeamResp* reply, int) {
  if (!Passed("CAllianceMemberListMgr_HandleRemoveTheTeamResp", reply)) return;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("alliance_team_success"));
  SendGetMemberList();
}

void CAllianceMemberListMgr::HandleResignationResp(const CProtoS2CAllianceResignationResp* reply, int) {
  if (Passed("CAllianceMemberListMgr_HandleResignationResp", reply)) SendGetMemberList();
}

void CAllianceMemberListMgr::HandleExpulsionResp(const CProtoS2CAllianceExpulsionResp* reply, int) {
  if (Passed("CAllianceMemberListMgr_HandleExpulsionResp", reply)) SendGetMemberList();
}

void CAllianceMemberListMgr::HandleLeaveResp(const CProtoS2CAllianceLeaveResp* reply, int) {
  // No new list is asked for here: a request without an id means the own alliance, which the
  // player has just left.
  if (Passed("CAllianceMemberListMgr_HandleLeaveResp", reply)) Raise(EVTID::ALLIANCE_MAIN_CLOSE);
}

void CAllianceMemberListMgr::HandleTeamNameResp(const CProtoS2CAllianceTeamSetNameResp* reply, int) {
  if (!Passed("CAllianceMemberListMgr_HandleTeamNameResp", reply)) return;
  Raise(EVTID::PLAYER_DETAIL_CHANGE_NAME_CLOSE);
  // GetTeamName gives the old name until this list has come back.
  SendGetMemberList();
}

namespace alliance_member_list_mgr {
void Init() {
  // The constructor registers through g_game_client, so the client has to exist before the manager
  // is made.
  if (g_game_client) g_game_client->mgr_alliance_members.reset(std::make_unique<CAllianceMemberListMgr>());
}
}  // namespace alliance_member_list_mgr

}  // namespace game
