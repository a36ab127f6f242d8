// Early-warning records: attacks coming against the player's base, and the details the player
// can look up about the attacking armies.
#pragma once
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/record.h"

#define MSGPROTO_FIELDS_CProtoEarlyWarningInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(Uid, U64) \
  FIELD(OffRoleId, U64) \
  FIELD(OffRoleName, STR) \
  FIELD(OffBindName, N8) \
  FIELD(Time, U32) \
  FIELD(TotalTime, U32) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  FIELD(MarchType, N32)

// One hero slot of an attacking army: the fields of a troop's full hero slot, in the same order.
#define MSGPROTO_FIELDS_CProtoEarlyWarningHero(FIELD, SECRET, LIST, RECORD, LOCAL) \
  MSGPROTO_FIELDS_CProtoFullArmyHero(FIELD, SECRET, LIST, RECORD, LOCAL)

#define MSGPROTO_FIELDS_CProtoEarlyWarningArmy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N32) \
  FIELD(ArmyPowerVal, N64, range::kPower) \
  LIST(EarlyWarningHero, CProtoEarlyWarningHero)

// Arrives as S2C_ADD_EARLY_WARNING.
#define MSGPROTO_FIELDS_CProtoS2CAddEarlyWarning(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(EarlyWarningInfo, CProtoEarlyWarningInfo)

// Arrives as S2C_DEL_EARLY_WARNING.
#define MSGPROTO_FIELDS_CProtoS2CDelEarlyWarning(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(Uid, U64)

// Sent as CS2_LOOKUP_EARLY_WARNING.
#define MSGPROTO_FIELDS_CProtoCS2LookupEarlyWarning(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(Uid, U64)

// Arrives as S2C_LOOKUP_EARLY_WARNING_RESP, pushed or awaited.
#define MSGPROTO_FIELDS_CProtoS2CLookupEarlyWarningResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Type, N32) \
  FIELD(Uid, U64) \
  FIELD(Level, N32, range::kLevel) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  LIST(EarlyWarningArmy, CProtoEarlyWarningArmy) \
  FIELD(OffRoleId, U64) \
  FIELD(OffRoleName, STR) \
  FIELD(OffBindName, N8)

#define MSGPROTO_RECORDS_WARNING(X) \
  X(CProtoEarlyWarningInfo) \
  X(CProtoEarlyWarningHero) \
  X(CProtoEarlyWarningArmy) \
  X(CProtoS2CAddEarlyWarning) \
  X(CProtoS2CDelEarlyWarning) \
  X(CProtoCS2LookupEarlyWarning) \
  X(CProtoS2CLookupEarlyWarningResp)

namespace game {
MSGPROTO_RECORDS_WARNING(MSGPROTO_DECLARE)
}  // namespace game
