// World-map view records: the objects standing on the map's grids, the blocks a list reply
// replaces, the marches moving between grids, and the world map's entry and exit.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

#define MSGPROTO_FIELDS_CProtoMapInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FunctionID, U64) \
  FIELD(TypeID, N32) \
  FIELD(Tid, N32) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  FIELD(AllianceId, U64) \
  FIELD(U64Param1, U64) \
  FIELD(BuffFlag, N32)

#define MSGPROTO_FIELDS_CProtoMapRegionPoint(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(X, N32) \
  FIELD(Y, N32)

#define MSGPROTO_FIELDS_CProtoMarchBaseInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, U64) \
  FIELD(MarchSpeed, N32) \
  FIELD(ChangeTime, U32) \
  FIELD(FromX, N32) \
  FIELD(FromY, N32) \
  FIELD(ToX, N32) \
  FIELD(ToY, N32) \
  FIELD(PastPath, N32) \
  FIELD(FunctionId, U64) \
  FIELD(FunctionName, STR) \
  FIELD(MarchType, N32) \
  FIELD(AllianceId, U64) \
  FIELD(RoleId, U64)

// Sent as C2S_ENTER_MAP.
#define MSGPROTO_FIELDS_CProtoClient2LogicEnterMap(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(X, N32) \
  FIELD(Y, N32)

// Sent as C2S_EXIT_MAP: the id alone.
#define MSGPROTO_FIELDS_CProtoClient2LogicExitMap(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_MAP_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoLogic2ClientMapListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  LIST(MapRegionPoint, CProtoMapRegionPoint) \
  LIST(MapInfo, CProtoMapInfo) \
  LIST(MarchBaseInfo, CProtoMarchBaseInfo)

// Sent as C2S_MAP_FIXED_BUILDING.
#define MSGPROTO_FIELDS_CProtoClient2LogicMapFixedBuilding(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Param1, N32)

// Arrives as S2C_MAP_FIXED_BUILDING_RESP.
#define MSGPROTO_FIELDS_CProtoLogic2ClientMapFixedBuildingResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RegionSize, N32) \
  LIST(MapInfo, CProtoMapInfo)

// Arrives as S2C_MAP_SPOT_UPDATE.
#define MSGPROTO_FIELDS_CProtoS2CMapSpotUpdate(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UpdateType, N32) \
  RECORD(MapInfo, CProtoMapInfo)

// Arrives as S2C_MAP_MARCH_UPDATE.
#define MSGPROTO_FIELDS_CProtoS2CMapMarchUpdate(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UpdateType, N32) \
  RECORD(MarchBaseInfo, CProtoMarchBaseInfo)

#define MSGPROTO_RECORDS_WORLD_VIEW(X) \
  X(CProtoMapInfo) \
  X(CProtoMapRegionPoint) \
  X(CProtoMarchBaseInfo) \
  X(CProtoClient2LogicEnterMap) \
  X(CProtoClient2LogicExitMap) \
  X(CProtoLogic2ClientMapListResp) \
  X(CProtoClient2LogicMapFixedBuilding) \
  X(CProtoLogic2ClientMapFixedBuildingResp) \
  X(CProtoS2CMapSpotUpdate) \
  X(CProtoS2CMapMarchUpdate)

namespace game {
MSGPROTO_RECORDS_WORLD_VIEW(MSGPROTO_DECLARE)
}  // namespace game
