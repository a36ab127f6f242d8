// Login records: the connect request, the kick notice, and the web-service login request with
// its server-list entry.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as CLIENT_2_LOGIN_CONNECT.
#define MSGPROTO_FIELDS_CProtoClient2LoginConnect(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Version, U32) \
  FIELD(PlatformID, N32) \
  FIELD(ClientInfo, STR) \
  FIELD(ServerID, N32)

// Arrives as LOGIN_2_CLIENT_KICK, LOGIC_2_CLIENT_KICK.
#define MSGPROTO_FIELDS_CProtoNotifyKick(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Param1, N32) \
  FIELD(Param2, N32) \
  FIELD(Param3, N32) \
  FIELD(Param4, N32) \
  FIELD(ParamStr, STR)

#define MSGPROTO_FIELDS_CProtoC2SWebServericeLogin(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Version, N32) \
  FIELD(Platform, N32) \
  FIELD(Param1, N32) \
  FIELD(Param2, N32)

#define MSGPROTO_FIELDS_CProtoServerList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ServerID, N32) \
  FIELD(ServerNum, STR) \
  FIELD(IsClosed, N32) \
  FIELD(State, STR) \
  FIELD(Title, STR) \
  FIELD(Popular, STR) \
  FIELD(IP, STR) \
  FIELD(Port, N32) \
  FIELD(StateInfo, STR)

#define MSGPROTO_RECORDS_LOGIN(X) \
  X(CProtoClient2LoginConnect) \
  X(CProtoNotifyKick) \
  X(CProtoC2SWebServericeLogin) \
  X(CProtoServerList)

namespace game {
MSGPROTO_RECORDS_LOGIN(MSGPROTO_DECLARE)
}  // namespace game
