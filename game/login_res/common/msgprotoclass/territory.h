// Territory and alliance battle-log records: the held and recommended collection points,
// giving one up, and the alliance's rally battles with their full reports.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_ALLIANCE_TERRITORY_CHECK.
#define MSGPROTO_FIELDS_CProtoC2SAllianceTerritoryCheck(FIELD, SECRET, LIST, RECORD, LOCAL)

// An element of the TerritoryInfo list in the territory check reply. The abandon request carries a
// TerritoryId of the same U64 type. A backslash has to end every line but the last, and a //
// comment between them would swallow the fields below it.
#define MSGPROTO_FIELDS_CProtoTerritoryInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TerritoryId, U64) \
  FIELD(Tid, N32) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32) \
  FIELD(Power, N32) \
  FIELD(Corner, N8)

// Shares Tid, SpotX and SpotY with the held entry but has an AllianceId where that has a
// TerritoryId, so an entry of this list holds no id for the abandon request.
#define MSGPROTO_FIELDS_CProtoRecommendTerritoryInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceId, U64) \
  FIELD(Tid, N32) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32)

// Arrives as S2C_ALLIANCE_TERRITORY_CHECK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceTerritoryCheckResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(TerritoryInfo, CProtoTerritoryInfo) \
  LIST(RecommendTerritoryInfo, CProtoRecommendTerritoryInfo)

// Sent as C2S_ALLIANCE_TERRITORY_ABANDON.
#define MSGPROTO_FIELDS_CProtoC2SAllianceTerritoryAbandon(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TerritoryId, U64)

// Arrives as S2C_ALLIANCE_TERRITORY_ABANDON_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceTerritoryAbandonResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_BATTLE_REPORT_CHECK.
#define MSGPROTO_FIELDS_CProtoC2SAllianceBattleReportCheck(FIELD, SECRET, LIST, RECORD, LOCAL)

// Only the Off side has a spot id under its own prefix; the other place is given by TargetSpotId
// and TargetType. The single-report request sends a ReportId, but its reply holds just JsonData,
// so no field of that reply names the report it answers.
#define MSGPROTO_FIELDS_CProtoBattleReportInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ReportId, U64) \
  FIELD(BattleResult, N32) \
  FIELD(OffRoleId, U64) \
  FIELD(OffSpotId, N32) \
  FIELD(OffFaceId, N32) \
  FIELD(OffRoleName, STR) \
  FIELD(OffBindName, N32) \
  FIELD(OffAllianceId, U64) \
  FIELD(OffAllianceIcon, N32) \
  FIELD(OffAllianceName, STR) \
  FIELD(TargetSpotId, N32) \
  FIELD(TargetType, N32) \
  FIELD(DefRoleId, U64) \
  FIELD(DefFaceId, N32) \
  FIELD(DefRoleName, STR) \
  FIELD(DefBindName, N32) \
  FIELD(DefAllianceId, U64) \
  FIELD(DefAllianceIcon, N32) \
  FIELD(DefAllianceName, STR) \
  FIELD(CreateTime, U32)

// Arrives as S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceBattleReportCheckResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(BattleReportInfo, CProtoBattleReportInfo)

// Sent as C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK.
#define MSGPROTO_FIELDS_CProtoC2SAllianceBattleReportOneCheck(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ReportId, U64)

// Arrives as S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceBattleReportOneCheckResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(JsonData, STR)

// Applies X once to each record in this order, with element records ahead of the replies that list
// them. A record left out here is skipped by the expansion below.
#define MSGPROTO_RECORDS_TERRITORY(X) \
  X(CProtoC2SAllianceTerritoryCheck) \
  X(CProtoTerritoryInfo) \
  X(CProtoRecommendTerritoryInfo) \
  X(CProtoS2CAllianceTerritoryCheckResp) \
  X(CProtoC2SAllianceTerritoryAbandon) \
  X(CProtoS2CAllianceTerritoryAbandonResp) \
  X(CProtoC2SAllianceBattleReportCheck) \
  X(CProtoBattleReportInfo) \
  X(CProtoS2CAllianceBattleReportCheckResp) \
  X(CProtoC2SAllianceBattleReportOneCheck) \
  X(CProtoS2CAllianceBattleReportOneCheckResp)

namespace game {
// Expanded inside the namespace, so what MSGPROTO_DECLARE produces for each name lands in game.
MSGPROTO_RECORDS_TERRITORY(MSGPROTO_DECLARE)
}  // namespace game
