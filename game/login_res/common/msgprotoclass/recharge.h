// Recharge purchase counts and the day-pass notice.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// The range on LimitCount also makes CProtoS2CRechargeDataSyn kChecked, though that class names no
// range itself.
#define MSGPROTO_FIELDS_CProtoRechargeData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, N32) \
  FIELD(LimitCount, N32, range::kCount)

// Arrives as S2C_RECHARGE_DATA_SYN.
#define MSGPROTO_FIELDS_CProtoS2CRechargeDataSyn(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(RechargeData, CProtoRechargeData)

#define MSGPROTO_FIELDS_CProtoLogic2ClientSynDayPassResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tag, N32)

// CProtoRechargeData must stay ahead of CProtoS2CRechargeDataSyn, whose list member needs its name
// already declared.
#define MSGPROTO_RECORDS_RECHARGE(X) \
  X(CProtoRechargeData) \
  X(CProtoS2CRechargeDataSyn) \
  X(CProtoLogic2ClientSynDayPassResp)

namespace game {
MSGPROTO_RECORDS_RECHARGE(MSGPROTO_DECLARE)
}  // namespace game
