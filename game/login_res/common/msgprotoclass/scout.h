// Scouting and transport records: a scout sent to a map object and back, the scouting cooldown
// per role, and resource convoys to an ally's base and back.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_PLAYER_SPY.
#define MSGPROTO_FIELDS_CProtoC2SPlayerSpy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PointType, U8) \
  FIELD(FunctionId, U64) \
  FIELD(X, N32) \
  FIELD(Y, N32)

// Arrives as S2C_PLAYER_SPY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPlayerSpyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Arrives as S2C_SPY_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CSpySyn(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(GUID, U64) \
  FIELD(AllianceId, U64) \
  FIELD(RoleId, U64) \
  FIELD(FromX, N32) \
  FIELD(FromY, N32) \
  FIELD(ToX, N32) \
  FIELD(ToY, N32) \
  FIELD(SpyEndTime, U64)

#define MSGPROTO_FIELDS_CProtoSpyList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(S2CSpySyn, CProtoS2CSpySyn)

// Arrives as S2C_SPY_CD_SYN.
#define MSGPROTO_FIELDS_CProtoS2CSpyCd(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(StartTime, U64)

#define MSGPROTO_FIELDS_CProtoSpyCdList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(S2CSpyCd, CProtoS2CSpyCd)

#define MSGPROTO_FIELDS_CProtoTransportData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(LaunchRole, U64) \
  FIELD(TargetRole, U64) \
  FIELD(TransportUid, U64) \
  FIELD(LaunchRoleAllianceUid, U64) \
  FIELD(TargetRoleAllianceUid, U64) \
  FIELD(Res1, N32) \
  FIELD(Res2, N32) \
  FIELD(Res3, N32) \
  FIELD(ScaleVal, N32) \
  FIELD(EfficiencyVal, N32) \
  FIELD(FromPosX, N32) \
  FIELD(FromPosY, N32) \
  FIELD(TarPosX, N32) \
  FIELD(TarPosY, N32) \
  FIELD(FinishTime, U32) \
  FIELD(IsReturn, N8)

// Sent as C2S_LAUNCH_TRANSPORT.
#define MSGPROTO_FIELDS_CProtoC2SLaunchTransport(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TargetRole, U64) \
  FIELD(TarPosX, N32) \
  FIELD(TarPosY, N32) \
  FIELD(Res1, N32) \
  FIELD(Res2, N32) \
  FIELD(Res3, N32)

// Arrives as S2C_LAUNCH_TRANSPORT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CLaunchTransportResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(TransportData, CProtoTransportData)

// Arrives as S2C_NOTIFY_TRANSPORT_LAUNCH.
#define MSGPROTO_FIELDS_CProtoS2CNotifyTransportLaunch(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(TransportData, CProtoTransportData)

// Arrives as S2C_UPDATE_TRANSPORT.
#define MSGPROTO_FIELDS_CProtoS2CUpdateTransport(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(TransportData, CProtoTransportData)

#define MSGPROTO_FIELDS_CProtoTransportList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(TransportData, CProtoTransportData)

// Arrives as S2C_DEL_TRANSPORT.
#define MSGPROTO_FIELDS_CProtoS2CDelTransport(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(LaunchRoleId, U64) \
  FIELD(TransportUid, U64)

#define MSGPROTO_RECORDS_SCOUT(X) \
  X(CProtoC2SPlayerSpy) \
  X(CProtoS2CPlayerSpyResp) \
  X(CProtoS2CSpySyn) \
  X(CProtoSpyList) \
  X(CProtoS2CSpyCd) \
  X(CProtoSpyCdList) \
  X(CProtoTransportData) \
  X(CProtoC2SLaunchTransport) \
  X(CProtoS2CLaunchTransportResp) \
  X(CProtoS2CNotifyTransportLaunch) \
  X(CProtoS2CUpdateTransport) \
  X(CProtoTransportList) \
  X(CProtoS2CDelTransport)

namespace game {
MSGPROTO_RECORDS_SCOUT(MSGPROTO_DECLARE)
}  // namespace game
