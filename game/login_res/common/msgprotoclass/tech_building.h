// Technology tree and building records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

#define MSGPROTO_FIELDS_CProtoTechTreeData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(FinishTime, U32)

#define MSGPROTO_FIELDS_CProtoTechTreeList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(TechUpgrading, CProtoMessageN32) \
  LIST(TechTreeData, CProtoTechTreeData)

// Arrives as S2C_BUILDING_SYN.
#define MSGPROTO_FIELDS_CProtoBuildingData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(FinishTime, U32) \
  FIELD(Position, N32)

#define MSGPROTO_FIELDS_CProtoBuildingList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(BuildingData, CProtoBuildingData)

#define MSGPROTO_RECORDS_TECH_BUILDING(X) \
  X(CProtoTechTreeData) \
  X(CProtoTechTreeList) \
  X(CProtoBuildingData) \
  X(CProtoBuildingList)

namespace game {
MSGPROTO_RECORDS_TECH_BUILDING(MSGPROTO_DECLARE)
}  // namespace game
