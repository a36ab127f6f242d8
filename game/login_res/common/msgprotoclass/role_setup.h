// Role setup, name check, time-zone and analytics-event records, and the gate service records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as CS2_FIRST_INIT_ROLE_DATA.
#define MSGPROTO_FIELDS_CProtoC2SFirstInitRoleData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleName, STR) \
  FIELD(InvitationCode, STR)

// Arrives as S2C_FIRST_INIT_ROLE_DATA_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFirstInitRoleDataResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_CHECK_PLAYER_NAME.
#define MSGPROTO_FIELDS_CProtoC2SCheckPlayerName(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Name, STR)

// Arrives as S2C_CHECK_PLAYER_NAME_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCheckPlayerNameResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_SET_NOTICE_TIMEZONE.
#define MSGPROTO_FIELDS_CProtoC2SNoticeTimezone(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TimezoneTimeOffset, N32)

// Arrives as S2C_EVENT_TRACKER.
#define MSGPROTO_FIELDS_CProtoS2CEventTracker(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(EventId, N32)

// Gate service records, between the gate and the logic server; bound to no id in the client.
#define MSGPROTO_FIELDS_CProtoQueryParam(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ParamU64, U64) \
  FIELD(ParamN64, N64) \
  FIELD(ParamU32, U32) \
  FIELD(ParamN32, N32) \
  FIELD(ParamSTR, STR)

#define MSGPROTO_FIELDS_CProtoQueryData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UID, U64) \
  RECORD(QueryParam, CProtoQueryParam)

#define MSGPROTO_FIELDS_CProtoGate2LogicQueryPlayerInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MsgId, N32) \
  RECORD(QueryData, CProtoQueryData)

#define MSGPROTO_FIELDS_CProtoLogic2GateQueryPlayerInfoErrorResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ErrorCode, N32)

// Bound to no id and handled by nothing: a script pushed by the server is never run.
#define MSGPROTO_FIELDS_CProtoS2CHotUpdateScriptSyn(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HotUpdateScript, BIGSTR)

#define MSGPROTO_FIELDS_CProtoGate2LogicQueryMsg(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Uid, U64) \
  FIELD(GateId, N32) \
  FIELD(QueryID, N32) \
  FIELD(MsgBin, BIGSTR)

#define MSGPROTO_FIELDS_CProtoLogic2GateQueryMsgResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Uid, U64) \
  FIELD(MsgBinResp, BIGSTR)

#define MSGPROTO_RECORDS_ROLE_SETUP(X) \
  X(CProtoC2SFirstInitRoleData) \
  X(CProtoS2CFirstInitRoleDataResp) \
  X(CProtoC2SCheckPlayerName) \
  X(CProtoS2CCheckPlayerNameResp) \
  X(CProtoC2SNoticeTimezone) \
  X(CProtoS2CEventTracker) \
  X(CProtoQueryParam) \
  X(CProtoQueryData) \
  X(CProtoGate2LogicQueryPlayerInfo) \
  X(CProtoLogic2GateQueryPlayerInfoErrorResp) \
  X(CProtoS2CHotUpdateScriptSyn) \
  X(CProtoGate2LogicQueryMsg) \
  X(CProtoLogic2GateQueryMsgResp)

namespace game {
MSGPROTO_RECORDS_ROLE_SETUP(MSGPROTO_DECLARE)
}  // namespace game
