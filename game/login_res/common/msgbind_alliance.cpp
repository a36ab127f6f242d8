// Bindings of the alliance messages: founding and joining, members, administration, help and
// gifts, relations, the festival, rallies, territories, the battle log and fortresses.
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

namespace {

using namespace MSGID;

// A request; its reply is reached only through the wait it opens.
constexpr MsgBinding Request(int id, std::string_view record, int reply_id, int wait_mode = -1) {
  return {id, record, MsgDir::ToServer, reply_id, wait_mode};
}
// A message to the server that awaits nothing.
constexpr MsgBinding Notice(int id, std::string_view record) {
  return {id, record, MsgDir::ToServer};
}
// A reply delivered only to the wait of its request.
constexpr MsgBinding Reply(int id, std::string_view record) {
  return {id, record, MsgDir::FromServer, 0, 0, false};
}
// A message the server sends whenever it likes.
constexpr MsgBinding Push(int id, std::string_view record) {
  return {id, record, MsgDir::FromServer};
}

constexpr MsgBinding kAllianceBindings[] = {
    // Founding, lookup and joining.
    Request(C2S_CREATE_ALLIANCE, CProtoC2SCreateAlliance::kName, S2C_CREATE_ALLIANCE_RESP),
    Reply(S2C_CREATE_ALLIANCE_RESP, CProtoS2CCreateAllianceResp::kName),
    Request(C2S_GET_RECOMMEND_ALLIANCE_LIST, CProtoC2SGetRecommendAllianceList::kName,
            S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP),
    Reply(S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP, CProtoS2CGetRecommendAllianceListResp::kName),
    Request(C2S_JOIN_ALLIANCE, CProtoC2SJoinAlliance::kName, S2C_JOIN_ALLIANCE_RESP),
    Reply(S2C_JOIN_ALLIANCE_RESP, CProtoS2CJoinAllianceResp::kName),
    Request(C2S_QUERY_ALLIANCE_DETAIL, CProtoC2SQueryAllianceDetail::kName,
            S2C_QUERY_ALLIANCE_DETAIL_RESP),
    Reply(S2C_QUERY_ALLIANCE_DETAIL_RESP, CProtoS2CQueryAllianceDetailResp::kName),
    Request(C2S_MODIFY_ALLIANCE, CProtoC2SModifyAlliance::kName, S2C_MODIFY_ALLIANCE_RESP),
    Reply(S2C_MODIFY_ALLIANCE_RESP, CProtoS2CModifyAllianceResp::kName),
    Request(C2S_DISMISS_ALLIANCE, CProtoC2SDismissAlliance::kName, S2C_DISMISS_ALLIANCE_RESP),
    Reply(S2C_DISMISS_ALLIANCE_RESP, CProtoS2CDismissAllianceResp::kName),
    Request(C2S_ALLIANCE_CHECK_NAME_VAILD, CProtoC2SCheckAllianceNameVaild::kName,
            S2C_ALLIANCE_CHECK_NAME_VAILD_RESP),
    Reply(S2C_ALLIANCE_CHECK_NAME_VAILD_RESP, CProtoS2CCheckAllianceNameVaildResp::kName),
    Request(C2S_ALLIANCE_INVITE_JOIN, CProtoC2SAllianceInviteJoin::kName,
            S2C_ALLIANCE_INVITE_JOIN_RESP),
    Reply(S2C_ALLIANCE_INVITE_JOIN_RESP, CProtoS2CAllianceInviteJoinResp::kName),
    Push(S2C_NOTIFY_ALLIANCE_INVITE_JOIN_ERR, CProtoS2CNotifyAllianceInviteJoinErr::kName),
    Push(S2C_SYN_PLAYER_ALLIANCE, CProtoS2CSynPlayerAlliance::kName),
    Notice(C2S_QUERY_BATCH_ALLIANCE_BASE, CProtoC2SQueryBatchAllianceBase::kName),
    Push(S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, CProtoS2CQueryBatchAllianceBaseResp::kName),
    Push(S2C_SYN_ROLE_ALLIANCE_CHANGE, CProtoS2CSynRoleAllianceChange::kName),
    // Members, teams and positions.
    Request(C2S_ALLIANCE_APPOINT, CProtoC2SAllianceAppoint::kName, S2C_ALLIANCE_APPOINT_RESP),
    Reply(S2C_ALLIANCE_APPOINT_RESP, CProtoS2CAllianceAppointResp::kName),
    Request(C2S_ALLIANCE_INTO_THE_TEAM, CProtoC2SAllianceIntoTheTeam::kName,
            S2C_ALLIANCE_INTO_THE_TEAM_RESP),
    Reply(S2C_ALLIANCE_INTO_THE_TEAM_RESP, CProtoS2CAllianceIntoTheTeamResp::kName),
    Request(C2S_ALLIANCE_REMOVE_THE_TEAM, CProtoC2SAllianceRemoveTheTeam::kName,
            S2C_ALLIANCE_REMOVE_THE_TEAM_RESP),
    Reply(S2C_ALLIANCE_REMOVE_THE_TEAM_RESP, CProtoS2CAllianceRemoveTheTeamResp::kName),
    Request(C2S_ALLIANCE_RESIGNATION, CProtoC2SAllianceResignation::kName,
            S2C_ALLIANCE_RESIGNATION_RESP),
    Reply(S2C_ALLIANCE_RESIGNATION_RESP, CProtoS2CAllianceResignationResp::kName),
    Request(C2S_ALLIANCE_EXPULSION, CProtoC2SAllianceExpulsion::kName, S2C_ALLIANCE_EXPULSION_RESP),
    Reply(S2C_ALLIANCE_EXPULSION_RESP, CProtoS2CAllianceExpulsionResp::kName),
    Request(C2S_ALLIANCE_LEAVE, CProtoC2SAllianceLeave::kName, S2C_ALLIANCE_LEAVE_RESP),
    Reply(S2C_ALLIANCE_LEAVE_RESP, CProtoS2CAllianceLeaveResp::kName),
    Request(C2S_ALLIANCE_TEAM_SET_NAME, CProtoC2SAllianceTeamSetName::kName,
            S2C_ALLIANCE_TEAM_SET_NAME_RESP),
    Reply(S2C_ALLIANCE_TEAM_SET_NAME_RESP, CProtoS2CAllianceTeamSetNameResp::kName),
    Request(C2S_GET_ALLIANCE_MEMBER_LIST, CProtoC2SGetAllianceMemberList::kName,
            S2C_GET_ALLIANCE_MEMBER_LIST_RESP),
    Reply(S2C_GET_ALLIANCE_MEMBER_LIST_RESP, CProtoS2CGetAllianceMemberListResp::kName),
    // Applicants, privileges and badges.
    Request(C2S_GET_ALLIANCE_APPLY_LIST, CProtoC2SGetAllianceApplyList::kName,
            S2C_GET_ALLIANCE_APPLY_LIST_RESP),
    Reply(S2C_GET_ALLIANCE_APPLY_LIST_RESP, CProtoS2CGetAllianceApplyListResp::kName),
    Request(C2S_AUDIT_ALLIANCE_APPLICANT, CProtoC2SAuditAllianceApplicant::kName,
            S2C_AUDIT_ALLIANCE_APPLICANT_RESP),
    Reply(S2C_AUDIT_ALLIANCE_APPLICANT_RESP, CProtoS2CAuditAllianceApplicantResp::kName),
    Push(S2C_SYN_ALLIANCE_POWER_LIST, CProtoAlliancePowerList::kName),
    Request(C2S_ALLIANCE_POWER_SET, CProtoC2SAlliancePowerSet::kName, S2C_ALLIANCE_POWER_SET_RESP),
    Reply(S2C_ALLIANCE_POWER_SET_RESP, CProtoS2CAlliancePowerSetResp::kName),
    // Help requests and gifts.
    Request(C2S_LAUNCH_ALLIANCE_ASSIST_APPLY, CProtoC2SLaunchAllianceAssistApply::kName,
            S2C_LAUNCH_ALLIANCE_ASSIST_APPLY_RESP),
    Reply(S2C_LAUNCH_ALLIANCE_ASSIST_APPLY_RESP, CProtoS2CLaunchAllianceAssistApplyResp::kName),
    Push(S2C_ALLIANCE_SYN_ASSISTS, CProtoAllianceAssistList::kName),
    Request(C2S_ALLIANCE_ASSIST, CProtoC2SAllianceAssist::kName, S2C_ALLIANCE_ASSIST_RESP),
    Request(C2S_ALLIANCE_ASSIST_ALL, CProtoC2SAllianceAssistAll::kName,
            S2C_ALLIANCE_ASSIST_ALL_RESP),
    Reply(S2C_ALLIANCE_ASSIST_RESP, CProtoS2CAllianceAssistResp::kName),
    Reply(S2C_ALLIANCE_ASSIST_ALL_RESP, CProtoS2CAllianceAssistResp::kName),
    Request(C2S_ALLIANCE_GET_ASSIST_LIST, CProtoC2SGetAllianceAssistList::kName,
            S2C_ALLIANCE_GET_ASSIST_LIST_RESP),
    Reply(S2C_ALLIANCE_GET_ASSIST_LIST_RESP, CProtoS2CGetAllianceAssistListResp::kName),
    Push(S2C_ALLIANCE_ASSISTED_SUCCESS, CProtoS2CNotifyAssistedSuccess::kName),
    Push(S2C_SYN_SELF_ASSIST_LIST, CProtoS2CSynSelfAssistList::kName),
    Push(S2C_UPDATE_ALLIANCE_GIFT_EXP, CProtoS2CUpdateAllianceGiftExp::kName),
    Request(C2S_PICK_ALLIANCE_GIFT, CProtoC2SPickAllianceGift::kName, S2C_PICK_ALLIANCE_GIFT_RESP),
    Reply(S2C_PICK_ALLIANCE_GIFT_RESP, CProtoS2CPickAllianceGiftResp::kName),
    Request(C2S_GET_ALLIANCE_GIFT_INFO, CProtoC2SGetAllianceGiftInfo::kName,
            S2C_GET_ALLIANCE_GIFT_INFO_RESP),
    Reply(S2C_GET_ALLIANCE_GIFT_INFO_RESP, CProtoS2CGetAllianceGiftInfoResp::kName),
    Push(S2C_SYN_GRANT_ALLIANCE_GIFT, CProtoS2CSynGrantGift::kName),
    // Relations.
    Push(S2C_NOTIFY_ALLIANCE_RELATION, CProtoAllianceRelationData::kName),
    Push(S2C_SYN_ALLIANCE_RELATION_LIST, CProtoS2CSynAllianceRelationList::kName),
    Request(C2S_SET_ALLIANCE_RELATION, CProtoC2SSetAllianceRelation::kName,
            S2C_SET_ALLIANCE_RELATION_RESP),
    Reply(S2C_SET_ALLIANCE_RELATION_RESP, CProtoS2CSetAllianceRelationResp::kName),
    Request(C2S_SEARCH_ALLIANCE, CProtoC2SSearchAlliance::kName, S2C_SEARCH_ALLIANCE_RESP),
    Reply(S2C_SEARCH_ALLIANCE_RESP, CProtoS2CSearchAllianceResp::kName),
    Notice(C2S_ALLIANCE_RELATION_READ, CProtoC2SAllianceRelationRead::kName),
};

}  // namespace

std::span<const MsgBinding> AllianceMsgBindings() { return kAllianceBindings; }

}  // namespace game
