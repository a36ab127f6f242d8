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
  // The arguments fill the fields in declaration order: Request(C2S_RALLY, CProtoC2SRally::kName,
  // S2C_RALLY_RESP) becomes {C2S_RALLY, the record's name, ToServer, S2C_RALLY_RESP, -1}.
  // persistent keeps its default, which plays no part for a request, since the handler check
  // demands FromServer before it reads that field. BindingWait copies reply_id and wait_mode into
  // the wait that a send opens; every row below leaves the mode out, so all of them wait with -1.
  // reply_id must not be 0: SendBound would then open no wait, and a reply bound as wait-only
  // would have no way to its handler.
  return {id, record, MsgDir::ToServer, reply_id, wait_mode};
}
// A message to the server that awaits nothing.
constexpr MsgBinding Notice(int id, std::string_view record) {
  // reply_id stays 0, which makes SendBound skip both the check for an owed answer and the opening
  // of a wait. The message can be sent again at once, blocks no input, and tells its sender no
  // more than whether the send went out. An answer to it must therefore be bound as a Push, as
  // S2C_QUERY_BATCH_ALLIANCE_BASE_RESP is for C2S_QUERY_BATCH_ALLIANCE_BASE. Bound as a Reply, and
  // registered without a persistence of its own, it would have neither an engine callback nor a
  // wait to carry it to its handler. The two rows have to be changed together.
  return {id, record, MsgDir::ToServer};
}
// A reply delivered only to the wait of its request.
constexpr MsgBinding Reply(int id, std::string_view record) {
  // The zeros are spelled out only to reach the last field, which has to say false because
  // persistent defaults to true. For such an entry CMessageHandler::Store gives the engine no
  // callback, so the handler runs when OpenWait's callback passes the reply to Run. Registering
  // the handler is therefore not enough: a request must also have opened a wait for this id.
  // Unregistering it ends the waits that the instance holds for the id, where a push has its
  // engine registration cancelled instead. A caller of Reg can still override the persistence for
  // one registration.
  return {id, record, MsgDir::FromServer, 0, 0, false};
}
// A message the server sends whenever it likes.
constexpr MsgBinding Push(int id, std::string_view record) {
  // The three fields left out take their defaults: reply_id 0, wait_mode 0 and persistent true.
  // The last one makes CMessageHandler::Store register a callback with the engine as soon as the
  // handler is registered, so the handler can run with no request before it and must not count on
  // one being under way. It also runs outside any wait, so a refused record prints its line but
  // does not trigger the awaited-reply-refused callback. If the same id is later registered as
  // wait-only, Store cancels the engine registration, and pushes of that id no longer reach the
  // handler through it.
  return {id, record, MsgDir::FromServer};
}

// The order of rows is free, since they are looked up by id, but an id must be unique across all
// groups: this group is indexed last, so a repeated id would resolve to the other group's row.
// Each awaited id needs a row of its own, or registering its handler fails the assertion. A record
// class may repeat, as CProtoS2CAllianceAssistResp does for the single and the all-at-once assist.
// Their reply ids differ, which keeps the requests apart: StillOwed goes by reply id, so with a
// shared one an overdue answer to either request would hold back both.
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
    // The alliance festival.
    Request(C2S_GET_FEST_BASE_INFO, CProtoC2SGetFestBaseInfo::kName, S2C_GET_FEST_BASE_INFO_RESP),
    Reply(S2C_GET_FEST_BASE_INFO_RESP, CProtoS2CGetFestBaseInfoResp::kName),
    Request(C2S_QUERY_FEST_REWARD, CProtoC2SQueryFestReward::kName, S2C_QUERY_FEST_REWARD_RESP),
    Reply(S2C_QUERY_FEST_REWARD_RESP, CProtoS2CQueryFestRewardResp::kName),
    Request(C2S_QUERY_FEST_RANK, CProtoC2SQueryFestRank::kName, S2C_QUERY_FEST_RANK_RESP),
    Reply(S2C_QUERY_FEST_RANK_RESP, CProtoS2CQueryFestRankResp::kName),
    Request(C2S_PICK_FEST_REWARD, CProtoC2SPickFestReward::kName, S2C_PICK_FEST_REWARD_RESP),
    Reply(S2C_PICK_FEST_REWARD_RESP, CProtoS2CPickFestRewardResp::kName),
    Request(C2S_PICK_FEST_TASK, CProtoC2SPickFestTask::kName, S2C_PICK_FEST_TASK_RESP),
    Reply(S2C_PICK_FEST_TASK_RESP, CProtoS2CPickFestTaskResp::kName),
    Request(C2S_ABORT_FEST_TASK, CProtoC2SAbortFestTask::kName, S2C_ABORT_FEST_TASK_RESP),
    Reply(S2C_ABORT_FEST_TASK_RESP, CProtoS2CAbortFestTaskResp::kName),
    Request(C2S_FINISH_FEST_TASK, CProtoC2SFinishFestTask::kName, S2C_FINISH_FEST_TASK_RESP),
    Reply(S2C_FINISH_FEST_TASK_RESP, CProtoS2CFinishFestTaskResp::kName),
    Push(S2C_SYN_FEST_BASE_INFO, CProtoS2CSynFestBaseInfo::kName),
    Push(S2C_SYN_FEST_TASK_LIST, CProtoS2CSynFestTaskList::kName),
    Push(S2C_UPDATE_FEST_CUR_TASK, CProtoS2CUpdateCurTask::kName),
    // Rallies.
    Request(C2S_RALLY, CProtoC2SRally::kName, S2C_RALLY_RESP),
    Reply(S2C_RALLY_RESP, CProtoS2CRallyResp::kName),
    Request(C2S_RALLY_RESPONSE, CProtoC2SRallyResponse::kName, S2C_RALLY_RESPONSE_RESP),
    Reply(S2C_RALLY_RESPONSE_RESP, CProtoS2CRallyResponseResp::kName),
    Request(C2S_RALLY_SUPPORT, CProtoC2SRallySupport::kName, S2C_RALLY_SUPPORT_RESP),
    Reply(S2C_RALLY_SUPPORT_RESP, CProtoS2CRallySupportResp::kName),
    Request(C2S_RALLY_CHECK, CProtoC2SRallyCheck::kName, S2C_RALLY_CHECK_RESP),
    Reply(S2C_RALLY_CHECK_RESP, CProtoS2CRallyCheckResp::kName),
    Request(C2S_CANCEL_RALLY, CProtoC2SCancelRally::kName, S2C_CANCEL_RALLY_RESP),
    Reply(S2C_CANCEL_RALLY_RESP, CProtoS2CCancelRallyResp::kName),
    Request(C2S_RALLY_LOOKUP_SPY_REPORT, CProtoC2SRallyLookupSpyReport::kName,
            S2C_RALLY_LOOKUP_SPY_REPORT_RESP),
    Reply(S2C_RALLY_LOOKUP_SPY_REPORT_RESP, CProtoS2CRallyLookupSpyReportResp::kName),
    Notice(C2S_RALLY_CLOSE, CProtoC2SRallyClose::kName),
    Push(S2C_RALLY_NOTIFY, CProtoS2CRallyNotify::kName),
    // Territories and the battle log.
    Request(C2S_ALLIANCE_TERRITORY_CHECK, CProtoC2SAllianceTerritoryCheck::kName,
            S2C_ALLIANCE_TERRITORY_CHECK_RESP),
    Reply(S2C_ALLIANCE_TERRITORY_CHECK_RESP, CProtoS2CAllianceTerritoryCheckResp::kName),
    Request(C2S_ALLIANCE_TERRITORY_ABANDON, CProtoC2SAllianceTerritoryAbandon::kName,
            S2C_ALLIANCE_TERRITORY_ABANDON_RESP),
    Reply(S2C_ALLIANCE_TERRITORY_ABANDON_RESP, CProtoS2CAllianceTerritoryAbandonResp::kName),
    Request(C2S_ALLIANCE_BATTLE_REPORT_CHECK, CProtoC2SAllianceBattleReportCheck::kName,
            S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP),
    Reply(S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, CProtoS2CAllianceBattleReportCheckResp::kName),
    Request(C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK, CProtoC2SAllianceBattleReportOneCheck::kName,
            S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP),
    Reply(S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP,
          CProtoS2CAllianceBattleReportOneCheckResp::kName),
    // Fortresses.
    Request(C2S_FORTRESS_OCCUPY, CProtoC2SFortressOccupy::kName, S2C_FORTRESS_OCCUPY_RESP),
    Reply(S2C_FORTRESS_OCCUPY_RESP, CProtoS2CFortressOccupyResp::kName),
    Push(S2C_SYN_FORTRESS_MOVE_DATA, CProtoS2CSynPlayerFortressMoveData::kName),
    Push(S2C_FORTRESS_STATUS_NOTIFY, CProtoS2CFortressStatusNotify::kName),
    Request(C2S_CHECK_FORTRESS, CProtoC2SCheckFortress::kName, S2C_CHECK_FORTRESS_RESP),
    Reply(S2C_CHECK_FORTRESS_RESP, CProtoS2CCheckFortressResp::kName),
    Request(C2S_FORTRESS_RANK, CProtoC2SFortressRank::kName, S2C_FORTRESS_RANK_RESP),
    Reply(S2C_FORTRESS_RANK_RESP, CProtoS2CFortressRankResp::kName),
    Push(S2C_FORTRESS_END_TIME_NOTIFY, CProtoS2CFortressEndTimeNotify::kName),
    Push(S2C_FORTRESS_WAR_END_TIME_NOTIFY, CProtoS2CFortressWarEndTimeNotify::kName),
    Request(C2S_FORTRESS_BATTLE_RANK, CProtoC2SFortressBattleRank::kName,
            S2C_FORTRESS_BATTLE_RANK_RESP),
    Reply(S2C_FORTRESS_BATTLE_RANK_RESP, CProtoS2CFortressBattleRankResp::kName),
    Request(C2S_FORTRESS_TITLE_LIST, CProtoC2SFortressTitleList::kName,
            S2C_FORTRESS_TITLE_LIST_RESP),
    Reply(S2C_FORTRESS_TITLE_LIST_RESP, CProtoS2CFortressTitleListResp::kName),
    Request(C2S_FORTRESS_APPOINT_TITLE_LIST, CProtoC2SFortressAppointTitleList::kName,
            S2C_FORTRESS_APPOINT_TITLE_LIST_RESP),
    Reply(S2C_FORTRESS_APPOINT_TITLE_LIST_RESP, CProtoS2CFortressAppointTitleListResp::kName),
    Request(C2S_FORTRESS_APPOINT_TITLE, CProtoC2SFortressAppointTitle::kName,
            S2C_FORTRESS_APPOINT_TITLE_RESP),
    Reply(S2C_FORTRESS_APPOINT_TITLE_RESP, CProtoS2CFortressAppointTitleResp::kName),
    Request(C2S_FORTRESS_NOTICE, CProtoC2SFortressNotice::kName, S2C_FORTRESS_NOTICE_RESP),
    Reply(S2C_FORTRESS_NOTICE_RESP, CProtoS2CFortressNoticeResp::kName),
    Request(C2S_FORTRESS_NOTICE_EDIT, CProtoC2SFortressNoticeEdit::kName,
            S2C_FORTRESS_NOTICE_EDIT_RESP),
    Reply(S2C_FORTRESS_NOTICE_EDIT_RESP, CProtoS2CFortressNoticeEditResp::kName),
};

}  // namespace

// The table is reachable from other files only through this span. It covers the array without
// copying it, and g_fnFindMsgBinding keeps pointers to the single elements for the rest of the
// run, so the rows must stay in static storage; a table built inside the call would leave the
// index dangling. Being constexpr, the array is ready before any run-time initialisation, so a
// lookup made that early still finds the rows in place. The span takes its length from the array,
// so a new row needs no count changed, and it is picked up when the index is built at the first
// lookup.
std::span<const MsgBinding> AllianceMsgBindings() { return kAllianceBindings; }

}  // namespace game
