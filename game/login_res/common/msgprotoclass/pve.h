// Campaign records: chosen heroes, mission info, sweeps, and battle start and end.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"

// Both fields are fixed 4-byte numbers, so a list read reserves at most one element for each 8
// bytes left: 5 when 40 bytes are left, even if the count says more.
#define MSGPROTO_FIELDS_CProtoPveSelectedHero(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SlotId, N32) \
  FIELD(HeroId, N32)

// Lies inline in CProtoS2CPveGetMissionInfoResp with no length of its own, so adding, removing or
// moving a field here shifts that response's bytes. It takes at least 12 bytes, the last 4 being
// the list's count.
#define MSGPROTO_FIELDS_CProtoPvePassMissionBaseData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MissionId, N32) \
  FIELD(TodayPassTime, U32) \
  LIST(PveSelectedHero, CProtoPveSelectedHero)

// Sent as C2S_PVE_GET_MISSION_INFO.
#define MSGPROTO_FIELDS_CProtoC2SPveGetMissionInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MissionId, N32)

// Arrives as S2C_PVE_GET_MISSION_INFO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPveGetMissionInfoResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(PvePassMissionBaseData, CProtoPvePassMissionBaseData)

// The range on Num makes this class kChecked, and so too the classes that hold it, such as
// CProtoS2CPveBattleEndResp, which names no range itself. Read stores the number whatever it is;
// refusing it is left to the dispatcher.
#define MSGPROTO_FIELDS_CProtoBonusItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BonusType, N32) \
  FIELD(SubItemId, N32) \
  FIELD(Num, N32, range::kCount)

// Wraps one list so that a sweep reply can carry a list of lists. A reward without items still
// takes its 4-byte count, so three empty ones take 12 bytes.
#define MSGPROTO_FIELDS_CProtoOnePveSweepReward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(BonusItem, CProtoBonusItem)

// Sent as C2S_PVE_SWEEP.
#define MSGPROTO_FIELDS_CProtoC2SPveSweep(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MissionId, N32) \
  FIELD(Times, N32)

// Arrives as S2C_PVE_SWEEP_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPveSweepResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(MissionId, N32) \
  FIELD(Times, N32, range::kCount) \
  LIST(OnePveSweepReward, CProtoOnePveSweepReward)

// Sent as C2S_PVE_BATTLE_START.
#define MSGPROTO_FIELDS_CProtoC2SPveBattleStart(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MissionId, N32) \
  LIST(MessageN32, CProtoMessageN32)

// Arrives as S2C_PVE_BATTLE_START_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPveBattleStartResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(MissionId, N32) \
  LIST(BattleSoldier, CProtoBattleSoldier) \
  FIELD(InitEnergy, N32) \
  FIELD(RandSeed, N32)

// Sent as C2S_PVE_BATTLE_END.
#define MSGPROTO_FIELDS_CProtoC2SPveBattleEnd(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BattleResult, N32)

// Arrives as S2C_PVE_BATTLE_END_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPveBattleEndResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(BattleResult, N32) \
  FIELD(MissionId, N32) \
  LIST(BonusItem, CProtoBonusItem)

// An entry expands to a whole struct, so a class must come after those it holds, as
// CProtoOnePveSweepReward does after CProtoBonusItem.
#define MSGPROTO_RECORDS_PVE(X) \
  X(CProtoPveSelectedHero) \
  X(CProtoPvePassMissionBaseData) \
  X(CProtoC2SPveGetMissionInfo) \
  X(CProtoS2CPveGetMissionInfoResp) \
  X(CProtoBonusItem) \
  X(CProtoOnePveSweepReward) \
  X(CProtoC2SPveSweep) \
  X(CProtoS2CPveSweepResp) \
  X(CProtoC2SPveBattleStart) \
  X(CProtoS2CPveBattleStartResp) \
  X(CProtoC2SPveBattleEnd) \
  X(CProtoS2CPveBattleEndResp)

namespace game {
MSGPROTO_RECORDS_PVE(MSGPROTO_DECLARE)
}  // namespace game
