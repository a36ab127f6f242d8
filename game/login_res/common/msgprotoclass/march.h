// March, gathering, base-battle, map-enemy and teleport records: what the player does with armies
// on the world map, and where the player's base stands.
#pragma once
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/world_view.h"

#define MSGPROTO_FIELDS_CProtoCollectionDetails(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(MapInfo, CProtoMapInfo) \
  FIELD(ResourceWeight, N32) \
  FIELD(RoleId, U64) \
  FIELD(RoleName, STR) \
  FIELD(Speed, N32) \
  FIELD(StartTime, U32) \
  FIELD(CurWeight, N32) \
  FIELD(TotalWeight, N32) \
  LIST(ArmyHero, CProtoArmyHero) \
  FIELD(AllianceId, U64)

#define MSGPROTO_FIELDS_CProtoMarchDetails(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(MarchBaseInfo, CProtoMarchBaseInfo) \
  LIST(ArmyHero, CProtoArmyHero)

// Sent as C2S_CHECK_COLLECTION.
#define MSGPROTO_FIELDS_CProtoC2SCheckCollection(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CollectionId, U64)

// Arrives as S2C_CHECK_COLLECTION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCheckCollectionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(CollectionDetails, CProtoCollectionDetails)

// Sent as C2S_START_COLLECTION.
#define MSGPROTO_FIELDS_CProtoC2SStartCollection(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CollectionId, U64) \
  FIELD(ArmyId, N32) \
  FIELD(Hostility, N32)

// Arrives as S2C_START_COLLECTION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CStartCollectionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_STOP_COLLECTION.
#define MSGPROTO_FIELDS_CProtoC2SStopCollection(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CollectionId, U64)

// Arrives as S2C_STOP_COLLECTION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CStopCollectionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Arrives as S2C_COLLECTION_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CCollectionNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UpdateType, N32) \
  RECORD(CollectionDetails, CProtoCollectionDetails)

// Sent as C2S_MARCH_ACCELERATE.
#define MSGPROTO_FIELDS_CProtoC2SMarchAccelerate(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, U64) \
  FIELD(ItemId, N32)

// Arrives as S2C_MARCH_ACCELERATE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CMarchAccelerateResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_MARCH_RECALL.
#define MSGPROTO_FIELDS_CProtoC2SMarchRecall(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, U64)

// Arrives as S2C_MARCH_RECALL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CMarchRecallResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Arrives as S2C_MARCH_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CMarchNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UpdateType, N32) \
  RECORD(MarchDetails, CProtoMarchDetails)

// Sent as C2S_START_BASE_BATTLE.
#define MSGPROTO_FIELDS_CProtoC2SStartBaseBattle(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FunctionId, U64) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  FIELD(ArmyId, N32)

// Arrives as S2C_START_BASE_BATTLE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CStartBaseBattleResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

#define MSGPROTO_FIELDS_CProtoMapEnemy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(PosX, N32) \
  FIELD(PosY, N32)

// Arrives as S2C_SYN_MAP_ENEMY_INFO.
#define MSGPROTO_FIELDS_CProtoS2CSynMapEnemyInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(MapEnemy, CProtoMapEnemy)

// Sent as C2S_ATTACK_MAP_ENEMY.
#define MSGPROTO_FIELDS_CProtoC2SAttackMapEnemy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ArmyId, N32) \
  RECORD(MapEnemy, CProtoMapEnemy)

// Arrives as S2C_ATTACK_MAP_ENEMY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAttackMapEnemyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_MAP_DELIVERY_TO_POSITION.
#define MSGPROTO_FIELDS_CProtoC2SDeliveryToPosition(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(XPos, N32) \
  FIELD(YPos, N32)

// Arrives as S2C_MAP_DELIVERY_TO_POSITION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDeliveryToPositionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// A random teleport request without fields. No client code sends it, so no id is bound to it.
#define MSGPROTO_FIELDS_CProtoC2SActiveRandomDelivery(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CActiveRandomDeliveryResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

#define MSGPROTO_RECORDS_MARCH(X) \
  X(CProtoCollectionDetails) \
  X(CProtoMarchDetails) \
  X(CProtoC2SCheckCollection) \
  X(CProtoS2CCheckCollectionResp) \
  X(CProtoC2SStartCollection) \
  X(CProtoS2CStartCollectionResp) \
  X(CProtoC2SStopCollection) \
  X(CProtoS2CStopCollectionResp) \
  X(CProtoS2CCollectionNotify) \
  X(CProtoC2SMarchAccelerate) \
  X(CProtoS2CMarchAccelerateResp) \
  X(CProtoC2SMarchRecall) \
  X(CProtoS2CMarchRecallResp) \
  X(CProtoS2CMarchNotify) \
  X(CProtoC2SStartBaseBattle) \
  X(CProtoS2CStartBaseBattleResp) \
  X(CProtoMapEnemy) \
  X(CProtoS2CSynMapEnemyInfo) \
  X(CProtoC2SAttackMapEnemy) \
  X(CProtoS2CAttackMapEnemyResp) \
  X(CProtoC2SDeliveryToPosition) \
  X(CProtoS2CDeliveryToPositionResp) \
  X(CProtoC2SActiveRandomDelivery) \
  X(CProtoS2CActiveRandomDeliveryResp)

namespace game {
MSGPROTO_RECORDS_MARCH(MSGPROTO_DECLARE)
}  // namespace game
