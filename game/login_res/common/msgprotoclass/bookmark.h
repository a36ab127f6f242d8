// Coordinate bookmark records: the player's saved world-map positions, each with what stood there
// and a captured picture of the surroundings, and the requests that list, make, pin and delete
// them. The requests travel under S2S_ ids.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

#define MSGPROTO_FIELDS_CProtoCoordinateCollectionArtItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ArtId, N32) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32) \
  FIELD(Depth, N32)

#define MSGPROTO_FIELDS_CProtoCoordinateCollectionArt(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FromX, N32) \
  FIELD(FromY, N32) \
  FIELD(ToX, N32) \
  FIELD(ToY, N32) \
  LIST(CoordinateCollectionArtItem, CProtoCoordinateCollectionArtItem)

#define MSGPROTO_FIELDS_CProtoCoordinateInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CoordinateID, U64) \
  FIELD(FunctionID, U64) \
  FIELD(RoleID, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N32) \
  FIELD(TypeID, N32) \
  FIELD(Tid, N32) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32) \
  FIELD(AllianceId, U64) \
  FIELD(AllianceIcon, N32) \
  FIELD(AllianceName, STR) \
  FIELD(CollectionTime, U32) \
  FIELD(TopStatus, N32, range::kFlag) \
  FIELD(TopTime, U32) \
  RECORD(CoordinateCollectionArt, CProtoCoordinateCollectionArt)

// Sent as S2S_COORDINATE_POSTIONING.
#define MSGPROTO_FIELDS_CProtoC2SCoordinatePostioning(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32)

// Arrives as S2C_COORDINATE_POSTIONING_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCoordinatePostioningResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(CoordinateInfo, CProtoCoordinateInfo)

// Sent as S2S_COORDINATE_LIST: the id alone.
#define MSGPROTO_FIELDS_CProtoC2SCoordinateList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_COORDINATE_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCoordinateListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(CoordinateInfo, CProtoCoordinateInfo)

// Sent as S2S_COORDINATE_COLLECTION.
#define MSGPROTO_FIELDS_CProtoC2SCoordinateCollection(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SpotX, N32) \
  FIELD(SpotY, N32) \
  RECORD(CoordinateCollectionArt, CProtoCoordinateCollectionArt)

// Arrives as S2C_COORDINATE_COLLECTION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCoordinateCollectionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(CoordinateInfo, CProtoCoordinateInfo)

// Sent as S2S_COORDINATE_OPERATION.
#define MSGPROTO_FIELDS_CProtoC2SCoordinateOperation(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(OperationType, N32) \
  FIELD(CoordinateID, U64)

// Arrives as S2C_COORDINATE_OPERATION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCoordinateOperationResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(OperationType, N32) \
  FIELD(CoordinateID, U64)

#define MSGPROTO_RECORDS_BOOKMARK(X) \
  X(CProtoCoordinateCollectionArtItem) \
  X(CProtoCoordinateCollectionArt) \
  X(CProtoCoordinateInfo) \
  X(CProtoC2SCoordinatePostioning) \
  X(CProtoS2CCoordinatePostioningResp) \
  X(CProtoC2SCoordinateList) \
  X(CProtoS2CCoordinateListResp) \
  X(CProtoC2SCoordinateCollection) \
  X(CProtoS2CCoordinateCollectionResp) \
  X(CProtoC2SCoordinateOperation) \
  X(CProtoS2CCoordinateOperationResp)

namespace game {
MSGPROTO_RECORDS_BOOKMARK(MSGPROTO_DECLARE)
}  // namespace game
