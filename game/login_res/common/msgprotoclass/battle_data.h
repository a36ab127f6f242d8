// Battle start data for PvP replays, and the battle host exchange between servers.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"

#define MSGPROTO_FIELDS_CProtoBattleStartArmy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(AllianceUid, U64) \
  LIST(BattleSoldier, CProtoBattleSoldier)

#define MSGPROTO_FIELDS_CProtoBattleStartData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(BattleStartArmy, CProtoBattleStartArmy) \
  FIELD(RandSeed, N32) \
  FIELD(BattleTime, N32)

// Between servers (battle host); bound to no id in the client.
#define MSGPROTO_FIELDS_CProtoS2SBattleDataReq(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BattleId, U64) \
  FIELD(SeqId, N32) \
  RECORD(BattleStartData, CProtoBattleStartData)

#define MSGPROTO_FIELDS_CProtoBattleEndSoldier(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SoldierNum, N32) \
  FIELD(CauseDamage, N32) \
  FIELD(SufferDamage, N32) \
  LIST(MessageN32, CProtoMessageN32) \
  FIELD(MaxHP, N32)

#define MSGPROTO_FIELDS_CProtoBattleEndArmy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  LIST(BattleEndSoldier, CProtoBattleEndSoldier)

// Between servers (battle host); bound to no id in the client.
#define MSGPROTO_FIELDS_CProtoS2SBattleDataResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BattleId, U64) \
  FIELD(SeqId, N32) \
  LIST(BattleEndArmy, CProtoBattleEndArmy) \
  FIELD(BattleTime, N32)

// Sent as C2S_GET_PVP_BATTLE_DATA.
#define MSGPROTO_FIELDS_CProtoC2SGetPvpBattleData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BattleId, U64)

// Arrives as S2C_GET_PVP_BATTLE_DATA_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetPvpBattleDataResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(BattleId, U64) \
  LIST(BattleStartData, CProtoBattleStartData)

#define MSGPROTO_RECORDS_BATTLE_DATA(X) \
  X(CProtoBattleStartArmy) \
  X(CProtoBattleStartData) \
  X(CProtoS2SBattleDataReq) \
  X(CProtoBattleEndSoldier) \
  X(CProtoBattleEndArmy) \
  X(CProtoS2SBattleDataResp) \
  X(CProtoC2SGetPvpBattleData) \
  X(CProtoS2CGetPvpBattleDataResp)

namespace game {
MSGPROTO_RECORDS_BATTLE_DATA(MSGPROTO_DECLARE)
}  // namespace game
