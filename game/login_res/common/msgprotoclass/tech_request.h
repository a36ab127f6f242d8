// Technology research and building construction requests, their answers and the technology
// pushes.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"

// Sent as C2S_TECH_TREE_UPGRADE.
#define MSGPROTO_FIELDS_CProtoC2STechTreeUpgrade(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TechTid, N32)

// Arrives as S2C_TECH_TREE_UPGRADE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CTechTreeUpgradeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(TechTid, N32) \
  FIELD(FinishTime, U32)

// Sent as C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND.
#define MSGPROTO_FIELDS_CProtoC2STechTreeQuickUpgradeDiamond(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TechTid, N32)

// Arrives as S2C_TECH_TREE_QUICK_UPGRADE_DIAMOND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CTechTreeQuickUpgradeDiamondResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(TechTid, N32)

// Sent as C2S_TECH_TREE_QUICK_UPGRADE_ITEM.
#define MSGPROTO_FIELDS_CProtoC2STechTreeQuickUpgradeItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TechTid, N32) \
  FIELD(ItemTid, N32) \
  FIELD(Amount, N32)

// Arrives as S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CTechTreeQuickUpgradeItemResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(TechTid, N32) \
  FIELD(FinishTime, U32)

// Arrives as S2C_TECH_TREE_SYN.
#define MSGPROTO_FIELDS_CProtoS2CSynTechTreeInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(TechUpgrading, CProtoMessageN32) \
  RECORD(TechTreeData, CProtoTechTreeData)

// Sent as C2S_TECH_TREE_UPGRADE_IMMEDIATELY.
#define MSGPROTO_FIELDS_CProtoC2STechTreeUpgradeImmediately(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TechTid, N32) \
  FIELD(Diamond, N32)

// Arrives as S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CTechTreeUpgradeImmediatelyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(TechTid, N32)

// Arrives as S2C_TECH_TREE_SYN_ALL.
#define MSGPROTO_FIELDS_CProtoS2CSynTechTreeAll(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(TechTreeList, CProtoTechTreeList)

// Sent as C2S_BUILDING_UPGRADE.
#define MSGPROTO_FIELDS_CProtoC2SBuildingUpgrade(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32)

// Arrives as S2C_BUILDING_UPGRADE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuildingUpgradeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32) \
  FIELD(FinishTime, U32)

// Sent as C2S_BUILDING_QUICK_UPGRADE_DIAMOND.
#define MSGPROTO_FIELDS_CProtoC2SBuildingQuickUpgradeDiamond(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32)

// Arrives as S2C_BUILDING_QUICK_UPGRADE_DIAMOND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuildingQuickUpgradeDiamondResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32)

// Sent as C2S_BUILDING_QUICK_UPGRADE_ITEM.
#define MSGPROTO_FIELDS_CProtoC2SBuildingQuickUpgradeItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32) \
  FIELD(ItemTid, N32) \
  FIELD(Amount, N32)

// Arrives as S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuildingQuickUpgradeItemResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32) \
  FIELD(FinishTime, U32)

// Sent as C2S_BUILDING_UPGRADE_IMMEDIATELY.
#define MSGPROTO_FIELDS_CProtoC2SBuildingUpgradeImmediately(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(Pos, N32) \
  FIELD(Diamond, N32)

// Arrives as S2C_BUILDING_UPGRADE_IMMEDIATELY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuildingUpgradeImmediatelyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Pos, N32) \
  FIELD(BuildingTid, N32)

// Sent as C2S_CREATE_BUILDING.
#define MSGPROTO_FIELDS_CProtoC2SCreateBuilding(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingType, N32) \
  FIELD(Position, N32)

// Arrives as S2C_CREATE_BUILDING_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCreateBuildingResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_DELETE_BUILDING.
#define MSGPROTO_FIELDS_CProtoC2SDeleteBuilding(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuildingTid, N32) \
  FIELD(Position, N32)

// Arrives as S2C_DELETE_BUILDING_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDeleteBuildingResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

#define MSGPROTO_RECORDS_TECH_REQUEST(X) \
  X(CProtoC2STechTreeUpgrade) \
  X(CProtoS2CTechTreeUpgradeResp) \
  X(CProtoC2STechTreeQuickUpgradeDiamond) \
  X(CProtoS2CTechTreeQuickUpgradeDiamondResp) \
  X(CProtoC2STechTreeQuickUpgradeItem) \
  X(CProtoS2CTechTreeQuickUpgradeItemResp) \
  X(CProtoS2CSynTechTreeInfo) \
  X(CProtoC2STechTreeUpgradeImmediately) \
  X(CProtoS2CTechTreeUpgradeImmediatelyResp) \
  X(CProtoS2CSynTechTreeAll) \
  X(CProtoC2SBuildingUpgrade) \
  X(CProtoS2CBuildingUpgradeResp) \
  X(CProtoC2SBuildingQuickUpgradeDiamond) \
  X(CProtoS2CBuildingQuickUpgradeDiamondResp) \
  X(CProtoC2SBuildingQuickUpgradeItem) \
  X(CProtoS2CBuildingQuickUpgradeItemResp) \
  X(CProtoC2SBuildingUpgradeImmediately) \
  X(CProtoS2CBuildingUpgradeImmediatelyResp) \
  X(CProtoC2SCreateBuilding) \
  X(CProtoS2CCreateBuildingResp) \
  X(CProtoC2SDeleteBuilding) \
  X(CProtoS2CDeleteBuildingResp)

namespace game {
MSGPROTO_RECORDS_TECH_REQUEST(MSGPROTO_DECLARE)
}  // namespace game
