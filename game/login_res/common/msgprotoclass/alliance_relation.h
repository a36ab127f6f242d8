// Alliance relation records: friendly and hostile marks on other alliances, the search for
// alliances to mark, and the read times of both lists.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Arrives as S2C_NOTIFY_ALLIANCE_RELATION.
#define MSGPROTO_FIELDS_CProtoAllianceRelationData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64) \
  FIELD(Time, U32) \
  FIELD(Relation, N8)

// Arrives as S2C_SYN_ALLIANCE_RELATION_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynAllianceRelationList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AllianceRelationData, CProtoAllianceRelationData)

// Sent as C2S_SET_ALLIANCE_RELATION.
#define MSGPROTO_FIELDS_CProtoC2SSetAllianceRelation(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64) \
  FIELD(Relation, N8)

// Arrives as S2C_SET_ALLIANCE_RELATION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSetAllianceRelationResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(AllianceUid, U64) \
  FIELD(Relation, N8)

// Sent as C2S_SEARCH_ALLIANCE.
#define MSGPROTO_FIELDS_CProtoC2SSearchAlliance(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SearchKey, STR)

// Arrives as S2C_SEARCH_ALLIANCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSearchAllianceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(SearchKey, STR) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_ALLIANCE_RELATION_READ.
#define MSGPROTO_FIELDS_CProtoC2SAllianceRelationRead(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(Time, U32)

#define MSGPROTO_RECORDS_ALLIANCE_RELATION(X) \
  X(CProtoAllianceRelationData) \
  X(CProtoS2CSynAllianceRelationList) \
  X(CProtoC2SSetAllianceRelation) \
  X(CProtoS2CSetAllianceRelationResp) \
  X(CProtoC2SSearchAlliance) \
  X(CProtoS2CSearchAllianceResp) \
  X(CProtoC2SAllianceRelationRead)

namespace game {
MSGPROTO_RECORDS_ALLIANCE_RELATION(MSGPROTO_DECLARE)
}  // namespace game
