// Base records: single-value wrappers, a vector, raw data and the data tables the server sends at game entry.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_ARMY_EDIT_UI_CLOSE.
#define MSGPROTO_FIELDS_CProtoMessageU8(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, U8)

// Differs from the U8 wrapper in range only: 200 fits a U8 but not a signed 8-bit value.
#define MSGPROTO_FIELDS_CProtoMessageN8(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, N8)

#define MSGPROTO_FIELDS_CProtoMessageU16(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, U16)

#define MSGPROTO_FIELDS_CProtoMessageN16(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, N16)

#define MSGPROTO_FIELDS_CProtoMessageU32(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, U32)

// Sent as C2S_ARMY_TAG, C2S_SET_GUIDE_START, C2S_SET_GUIDE_FINISH, C2S_GET_FORTRESS_POINT_PARAM;
// arrives as S2C_ARMY_TAG_RESP.
#define MSGPROTO_FIELDS_CProtoMessageN32(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, N32)

// Arrives as S2C_DEL_ROLE_HATRED.
#define MSGPROTO_FIELDS_CProtoMessageU64(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, U64)

// Value is held as text here, as in the U64 wrapper, so it needs parsing before arithmetic, unlike
// the narrower wrappers.
#define MSGPROTO_FIELDS_CProtoMessageN64(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value, N64)

// The member is called String, not Value as in the numeric wrappers, so code written for Value
// cannot read it. CProtoSystemChat lists these.
#define MSGPROTO_FIELDS_CProtoMessageStr(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(String, STR)

#define MSGPROTO_FIELDS_CProtoMessageDoubleU64(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Value1, U64) \
  FIELD(Value2, U64)

// Uses F32, while CProtoBattleSoldier keeps its X and Y as N32, so moving a fractional position
// from here to there loses the fraction.
#define MSGPROTO_FIELDS_CProtoMessageVector(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(X, F32) \
  FIELD(Y, F32) \
  FIELD(Z, F32)

// Data is BIGSTR here but STR in CProtoGameRawData. The shared member name does not make the two
// records interchangeable.
#define MSGPROTO_FIELDS_CProtoRawData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Data, BIGSTR)

#define MSGPROTO_FIELDS_CProtoGameRawData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Data, STR) \
  FIELD(UnionCode, U32)

#define MSGPROTO_FIELDS_CProtoGameWov(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(WovFileName, STR) \
  FIELD(WovData, BIGSTR)

// Lets several files travel in one message, each entry bringing its own name beside its data.
#define MSGPROTO_FIELDS_CProtoGameWovArray(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(GameWov, CProtoGameWov)

// Just one order is forced here, CProtoGameWov before CProtoGameWovArray, as the other records
// nest nothing.
#define MSGPROTO_RECORDS_BASE(X) \
  X(CProtoMessageU8) \
  X(CProtoMessageN8) \
  X(CProtoMessageU16) \
  X(CProtoMessageN16) \
  X(CProtoMessageU32) \
  X(CProtoMessageN32) \
  X(CProtoMessageU64) \
  X(CProtoMessageN64) \
  X(CProtoMessageStr) \
  X(CProtoMessageDoubleU64) \
  X(CProtoMessageVector) \
  X(CProtoRawData) \
  X(CProtoGameRawData) \
  X(CProtoGameWov) \
  X(CProtoGameWovArray)

namespace game {
// Declares CProtoMessageN32 and CProtoMessageStr, which the battle and chat headers use as list
// elements.
MSGPROTO_RECORDS_BASE(MSGPROTO_DECLARE)
}  // namespace game
