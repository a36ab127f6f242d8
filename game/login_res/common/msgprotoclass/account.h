// Account records: the login handshake, the role list, the enter request, the connection's
// keep-alive and clock records, the operator command, and the web-service and gate records that
// the client declares but never exchanges.
#pragma once
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/login.h"

// Arrives as LOGIN_2_CLIENT_CONNECT_RESP.
#define MSGPROTO_FIELDS_CProtoLogin2ClientSessionCreated(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ServerUnixTimeStamp, U32) \
  FIELD(VerifyID, U32)

// Sent as CLIENT_2_LOGIN_LOGIN. The verify answer and the SDK session id never reach a log.
#define MSGPROTO_FIELDS_CProtoClient2LoginUser3rdLogin(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PlatformID, N32) \
  FIELD(Parm1, N32) \
  FIELD(Parm2, N32) \
  FIELD(Parm3, N32) \
  SECRET(Parm4, U32) \
  SECRET(SID, STR) \
  FIELD(ServerId, N32) \
  FIELD(DeviceType, N32) \
  FIELD(DeviceId, STR) \
  FIELD(Tracker, N32) \
  FIELD(ChannelId, N32)

#define MSGPROTO_FIELDS_CProtoRoleBaseInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(UserID, U64) \
  FIELD(RoleID, U64) \
  FIELD(Name, STR) \
  FIELD(Profession, N32)

// Arrives as LOGIN_2_CLIENT_LOGIN_RESP.
#define MSGPROTO_FIELDS_CProtoLogin2ClientRoleList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Detail, STR) \
  LIST(RoleBaseInfo, CProtoRoleBaseInfo)

// Sent as CLIENT_2_LOGIC_ENTER.
#define MSGPROTO_FIELDS_CProtoClient2LogicEnterGame(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Position, N32) \
  FIELD(RoleID, U64) \
  FIELD(Language, N32) \
  FIELD(Country, N32) \
  FIELD(YunyingTag, N32) \
  FIELD(DeviceType, N32) \
  FIELD(Resolution, STR) \
  FIELD(DeviceName, STR) \
  FIELD(OSName, STR) \
  FIELD(Mac, STR) \
  FIELD(UserID, U64) \
  FIELD(Authority, U32) \
  FIELD(PlatformID, N32) \
  FIELD(NetworkType, N32) \
  FIELD(SdkID, STR) \
  FIELD(ChannelId, N32) \
  FIELD(LoginCountry, N32) \
  FIELD(LoginIp, STR) \
  FIELD(Tracker, N32)

// Sent as C2S_FRESH_COUNTER: the heartbeat.
#define MSGPROTO_FIELDS_CProtoC2SFreshCounter(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_LAUNCH_INTERNET_SPEED: the server's speed probe.
#define MSGPROTO_FIELDS_CProtoS2CLaunchNetSpeed(FIELD, SECRET, LIST, RECORD, LOCAL)

// Sent as C2S_LAUNCH_INTERNET_SPEED_RESPOND.
#define MSGPROTO_FIELDS_CProtoC2SLaunchNetSpeedRespond(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP.
#define MSGPROTO_FIELDS_CProtoLogic2ClientAskServerTimeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Time, U32)

// Sent as CLIENT_2_LOGIC_GM.
#define MSGPROTO_FIELDS_CProtoClient2LogicGMCommand(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Cmd, STR) \
  LIST(MessageStr, CProtoMessageStr)

// CLIENT_2_LOGIC_ASK_SERVER_TIME; never sent.
#define MSGPROTO_FIELDS_CProtoClient2LogicAskServerTime(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, N32)

// C2S_KICK_TIME_OUT; never sent.
#define MSGPROTO_FIELDS_CProtoC2SKickTimeOut(FIELD, SECRET, LIST, RECORD, LOCAL)

#define MSGPROTO_FIELDS_CProtoS2CSynStopServerTime(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(StopServerTime, U32) \
  FIELD(StartServerTime, U32)

#define MSGPROTO_FIELDS_CProtoS2CWebServericeLoginResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(IsThereNewVersion, N32) \
  FIELD(IsForceUpdate, N32) \
  FIELD(UpdateDescription, STR) \
  FIELD(UpdateUrl, STR) \
  FIELD(ResourceUpdateUrl, STR) \
  FIELD(ResourceLatestVersion, N32) \
  LIST(ServerList, CProtoServerList)

// Records that pass between server processes only.
#define MSGPROTO_FIELDS_CProtoGate2LoginPlayerLogin(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PlatformID, N32) \
  FIELD(SdkID, STR)

#define MSGPROTO_FIELDS_CProtoBraodCastPlayer(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64) \
  FIELD(SessionID, U32)

#define MSGPROTO_FIELDS_CProtoGateBroadCast(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MsgID, U32) \
  FIELD(MsgData, BIGSTR) \
  LIST(BraodCastPlayer, CProtoBraodCastPlayer)

#define MSGPROTO_RECORDS_ACCOUNT(X) \
  X(CProtoLogin2ClientSessionCreated) \
  X(CProtoClient2LoginUser3rdLogin) \
  X(CProtoRoleBaseInfo) \
  X(CProtoLogin2ClientRoleList) \
  X(CProtoClient2LogicEnterGame) \
  X(CProtoC2SFreshCounter) \
  X(CProtoS2CLaunchNetSpeed) \
  X(CProtoC2SLaunchNetSpeedRespond) \
  X(CProtoLogic2ClientAskServerTimeResp) \
  X(CProtoClient2LogicGMCommand) \
  X(CProtoClient2LogicAskServerTime) \
  X(CProtoC2SKickTimeOut) \
  X(CProtoS2CSynStopServerTime) \
  X(CProtoS2CWebServericeLoginResp) \
  X(CProtoGate2LoginPlayerLogin) \
  X(CProtoBraodCastPlayer) \
  X(CProtoGateBroadCast)

namespace game {
MSGPROTO_RECORDS_ACCOUNT(MSGPROTO_DECLARE)
}  // namespace game
