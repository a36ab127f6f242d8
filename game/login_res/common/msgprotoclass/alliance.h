// Alliance records: founding, recommended lists, joining, details, changes, dismissal,
// invitations, the player's own membership and the batched base data of other alliances.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

namespace game::msgproto::range {
// The members of an alliance, up to its cap (g_alliance_member_max_num).
inline constexpr FieldRange kAllianceMembers{0, 50};
}  // namespace game::msgproto::range

// Sent as C2S_CREATE_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoC2SCreateAlliance(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Name, STR) \
  FIELD(Desc, STR) \
  FIELD(FlagId, N32) \
  FIELD(LangId, N32) \
  FIELD(JoinType, N32) \
  FIELD(ReqType, N32) \
  FIELD(ReqVal, N64) \
  FIELD(NeedDia, N32)

// Arrives as S2C_CREATE_ALLIANCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCreateAllianceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// This summary is shared: the recommended list holds many of them, and CProtoAllianceDetailData
// nests one, which brings it into the detail and modify responses as well. A field added or
// retyped here changes all of those messages. MemberNum uses the range 0 to 50 from
// kAllianceMembers, so if the member cap is raised, that constant has to follow, or an alliance of
// 51 would fall outside its declared range.
#define MSGPROTO_FIELDS_CProtoAllianceBaseData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64) \
  FIELD(FlagId, N32) \
  FIELD(LangId, N32) \
  FIELD(Name, STR) \
  FIELD(Atk, N64, range::kPower) \
  FIELD(DevelopmentVal, N64, range::kPoints) \
  FIELD(MemberNum, N32, range::kAllianceMembers) \
  FIELD(JoinType, N32) \
  FIELD(GiftExp, N64, range::kPoints)

// Sent as C2S_GET_RECOMMEND_ALLIANCE_LIST.
#define MSGPROTO_FIELDS_CProtoC2SGetRecommendAllianceList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(LanguageId, N32)

// Arrives as S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetRecommendAllianceListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(AllianceBaseData, CProtoAllianceBaseData)

// Sent as C2S_JOIN_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoC2SJoinAlliance(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64)

// Arrives as S2C_JOIN_ALLIANCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CJoinAllianceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(AllianceUid, U64) \
  FIELD(JoinType, N32) \
  FIELD(AllianceName, STR)

// The uid, name and flag are not repeated here but reached through the nested AllianceBaseData.
// Both the detail query and a modification answer with this record, so one handler can refresh the
// alliance view from either. ReqType and ReqVal travel as a pair. ReqVal is N32 here and N64 in
// the create and modify requests, so code that moves the value between them converts its width.
// The text is called Intro here and Desc in those requests.
#define MSGPROTO_FIELDS_CProtoAllianceDetailData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(AllianceBaseData, CProtoAllianceBaseData) \
  FIELD(ChairmanRoleId, U64) \
  FIELD(Intro, STR) \
  FIELD(ReqType, N32) \
  FIELD(ReqVal, N32, range::kPoints) \
  FIELD(ApplyNum, N32, range::kCount) \
  FIELD(OperatorPosition, N32)

// Sent as C2S_QUERY_ALLIANCE_DETAIL.
#define MSGPROTO_FIELDS_CProtoC2SQueryAllianceDetail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64)

// Arrives as S2C_QUERY_ALLIANCE_DETAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQueryAllianceDetailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(AllianceDetailData, CProtoAllianceDetailData)

// Sent as C2S_MODIFY_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoC2SModifyAlliance(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64) \
  FIELD(Desc, STR) \
  FIELD(FlagId, N32) \
  FIELD(LangId, N32) \
  FIELD(JoinType, N32) \
  FIELD(ReqType, N32) \
  FIELD(ReqVal, N64)

// Arrives as S2C_MODIFY_ALLIANCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CModifyAllianceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(AllianceDetailData, CProtoAllianceDetailData)

// Sent as C2S_DISMISS_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoC2SDismissAlliance(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_DISMISS_ALLIANCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDismissAllianceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_CHECK_NAME_VAILD.
#define MSGPROTO_FIELDS_CProtoC2SCheckAllianceNameVaild(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Name, STR)

// Arrives as S2C_ALLIANCE_CHECK_NAME_VAILD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCheckAllianceNameVaildResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Name, STR)

// Sent as C2S_ALLIANCE_INVITE_JOIN.
#define MSGPROTO_FIELDS_CProtoC2SAllianceInviteJoin(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64)

// Arrives as S2C_ALLIANCE_INVITE_JOIN_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceInviteJoinResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Arrives as S2C_NOTIFY_ALLIANCE_INVITE_JOIN_ERR.
#define MSGPROTO_FIELDS_CProtoS2CNotifyAllianceInviteJoinErr(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(AllianceName, STR)

// Arrives as S2C_SYN_PLAYER_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoS2CSynPlayerAlliance(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64) \
  FIELD(Position, N32) \
  FIELD(TeamUid, U64) \
  FIELD(JoinAllianceTime, U32) \
  FIELD(AllianceName, STR) \
  FIELD(AllianceFlag, N32) \
  LIST(MessageU64, CProtoMessageU64)

// This is a record of its own, not a variant of CProtoAllianceBaseData, and the field names
// differ: Uid for AllianceUid, LangueId for LangId, DevelopVal for DevelopmentVal and AtkPower for
// Atk. Code written against one will not compile against the other. It adds KillVal and has no
// JoinType or GiftExp. A query lists many uids while a response holds a single record, so Uid is
// what tells which alliance a response describes.
#define MSGPROTO_FIELDS_CProtoBatchAllianceBase(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Uid, U64) \
  FIELD(Name, STR) \
  FIELD(FlagId, N32) \
  FIELD(LangueId, N32) \
  FIELD(MemberNum, N32, range::kCount) \
  FIELD(DevelopVal, N64, range::kPoints) \
  FIELD(AtkPower, N64, range::kPower) \
  FIELD(KillVal, N64, range::kCount)

// Sent as C2S_QUERY_BATCH_ALLIANCE_BASE.
#define MSGPROTO_FIELDS_CProtoC2SQueryBatchAllianceBase(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Arrives as S2C_QUERY_BATCH_ALLIANCE_BASE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQueryBatchAllianceBaseResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(BatchAllianceBase, CProtoBatchAllianceBase)

// Pairs a role with an alliance, and the change message carries a list of such pairs, so one
// message can cover several roles. CProtoS2CSynPlayerAlliance has no RoleId at all, so it cannot
// be used to say whose membership changed.
#define MSGPROTO_FIELDS_CProtoRoleAllianceInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(AllianceUid, U64)

// Arrives as S2C_SYN_ROLE_ALLIANCE_CHANGE.
#define MSGPROTO_FIELDS_CProtoS2CSynRoleAllianceChange(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(RoleAllianceInfo, CProtoRoleAllianceInfo)

// CProtoAllianceBaseData has to stay ahead of the recommended list response and of
// CProtoAllianceDetailData, which in turn precedes the two responses that nest it. Each entry
// matches the suffix of a MSGPROTO_FIELDS_ macro above letter for letter, including the spelling
// Vaild, so a rename has to be made in both places. CProtoC2SDismissAlliance is listed although
// its field list is empty, since a message without fields still needs its record.
#define MSGPROTO_RECORDS_ALLIANCE(X) \
  X(CProtoC2SCreateAlliance) \
  X(CProtoS2CCreateAllianceResp) \
  X(CProtoAllianceBaseData) \
  X(CProtoC2SGetRecommendAllianceList) \
  X(CProtoS2CGetRecommendAllianceListResp) \
  X(CProtoC2SJoinAlliance) \
  X(CProtoS2CJoinAllianceResp) \
  X(CProtoAllianceDetailData) \
  X(CProtoC2SQueryAllianceDetail) \
  X(CProtoS2CQueryAllianceDetailResp) \
  X(CProtoC2SModifyAlliance) \
  X(CProtoS2CModifyAllianceResp) \
  X(CProtoC2SDismissAlliance) \
  X(CProtoS2CDismissAllianceResp) \
  X(CProtoC2SCheckAllianceNameVaild) \
  X(CProtoS2CCheckAllianceNameVaildResp) \
  X(CProtoC2SAllianceInviteJoin) \
  X(CProtoS2CAllianceInviteJoinResp) \
  X(CProtoS2CNotifyAllianceInviteJoinErr) \
  X(CProtoS2CSynPlayerAlliance) \
  X(CProtoBatchAllianceBase) \
  X(CProtoC2SQueryBatchAllianceBase) \
  X(CProtoS2CQueryBatchAllianceBaseResp) \
  X(CProtoRoleAllianceInfo) \
  X(CProtoS2CSynRoleAllianceChange)

namespace game {
// A macro body is looked up where it is expanded and not where it is written. A range such as
// kAllianceMembers therefore has to be declared before the line that expands a field list using
// it, even if the list itself stands earlier.
MSGPROTO_RECORDS_ALLIANCE(MSGPROTO_DECLARE)
}  // namespace game
