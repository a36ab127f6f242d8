/*
 * Turns the interaction menu's member requests into server messages and counts the help and
 * application requests that are not sent. Each member method passes its one argument to
 * SendOneField, together with the message id and the protocol field it fills. The counting
 * functions share file-wide counters, which InitAllianceManagers zeroes as it installs a new
 * member list manager.
 */
#include "game/script/stand_ins/alliance.h"

#include <cstdint>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::SendOneField;

void CAllianceMemberListMgr::SendExpulsion(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_EXPULSION, &CProtoC2SAllianceExpulsion::ExpulsionRoleId, role_id);
}

void CAllianceMemberListMgr::SendIntoTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_INTO_THE_TEAM, &CProtoC2SAllianceIntoTheTeam::IntoRoleId, role_id);
}

void CAllianceMemberListMgr::SendLeave(const std::string& alliance_uid) {
  SendOneField(MSGID::C2S_ALLIANCE_LEAVE, &CProtoC2SAllianceLeave::AllianceId, alliance_uid);
}

void CAllianceMemberListMgr::SendRemoveTheTeam(const std::string& role_id) {
  SendOneField(MSGID::C2S_ALLIANCE_REMOVE_THE_TEAM, &CProtoC2SAllianceRemoveTheTeam::RemoveRoleId, role_id);
}

// The braces widen the int to int64_t and would refuse a narrowing conversion at compile time.
void CAllianceMemberListMgr::SendResignation(int position) {
  SendOneField(MSGID::C2S_ALLIANCE_RESIGNATION, &CProtoC2SAllianceResignation::Position, int64_t{position});
}

namespace stand_ins {

namespace {
// These counters belong to the process, not to a manager, so they keep their values until
// InitAllianceManagers runs again.
int assist_deletes = 0;
int assist_list_requests = 0;
int applicant_list_requests = 0;
int assist_applies = 0;
}  // namespace

// The count goes up before the event is raised, so a handler that reads AllianceAssistDeletes
// finds this drop included.
void AllianceDeleteAssistInfo() {
  ++assist_deletes;
  Raise(EVTID::ALLIANCE_ASSIST_UPDATE);
}

int AllianceAssistDeletes() { return assist_deletes; }
void AllianceSendAssistList() { ++assist_list_requests; }
void AllianceSendGetApplicantList() { ++applicant_list_requests; }
int AllianceAssistListRequests() { return assist_list_requests; }
int AllianceApplicantListRequests() { return applicant_list_requests; }
void AllianceSendAssistApply(int32_t, int64_t, int64_t) { ++assist_applies; }
int AllianceAssistApplies() { return assist_applies; }

void InitAllianceManagers() {
  assist_deletes = 0;
  assist_list_requests = 0;
  applicant_list_requests = 0;
  assist_applies = 0;
  // The new manager starts with an empty team_names, matching the zeroed counters.
  game_client::Client().mgr_alliance_members.reset(std::make_unique<CAllianceMemberListMgr>());
}

}  // namespace stand_ins

}  // namespace game
