// Badge, server-stop notice and notification-switch records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_CLEAR_CORNER.
#define MSGPROTO_FIELDS_CProtoC2SCornerStateClear(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CornerType, N32)

// CornerType carries the numbers of ECornerType, such as 3 for Mail, but as a plain N32. A number
// outside the enum can arrive, and once cast, IsServerCornerType answers true for it through its
// default.
#define MSGPROTO_FIELDS_CProtoCornerData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CornerType, N32) \
  FIELD(CornerState, N32) \
  FIELD(LastReadTime, U32)

// Arrives as S2C_SYN_CORNER.
#define MSGPROTO_FIELDS_CProtoS2CSynCornerState(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(CornerData, CProtoCornerData)

// Arrives as S2C_SHUTDOWN_MSG_SYN.
#define MSGPROTO_FIELDS_CProtoS2CShutdownMsg(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CloseTime, U64) \
  FIELD(OpenTime, U64)

// Request and response both list this record. IsNotificationOn reads an unset IsOpen or a 2 as
// off, unlike AutoSupply of an army, where any value but 0 is on.
#define MSGPROTO_FIELDS_CProtoNotificationSwitch(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BelongType, N32) \
  FIELD(IsOpen, N8)

// Sent as C2S_SET_NOTIFICATION_SWITCH.
#define MSGPROTO_FIELDS_CProtoC2SSetNotificationSwitch(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(NotificationSwitch, CProtoNotificationSwitch)

// Arrives as S2C_SET_NOTIFICATION_SWITCH_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSetNotificationSwitchResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(NotificationSwitch, CProtoNotificationSwitch)

// CProtoCornerData and CProtoNotificationSwitch have to precede the messages that nest them.
#define MSGPROTO_RECORDS_BADGE(X) \
  X(CProtoC2SCornerStateClear) \
  X(CProtoCornerData) \
  X(CProtoS2CSynCornerState) \
  X(CProtoS2CShutdownMsg) \
  X(CProtoNotificationSwitch) \
  X(CProtoC2SSetNotificationSwitch) \
  X(CProtoS2CSetNotificationSwitchResp)

namespace game {
MSGPROTO_RECORDS_BADGE(MSGPROTO_DECLARE)
}  // namespace game
