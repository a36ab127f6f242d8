// Army state and edit, resource supplement, item composition, buff and activity-hero records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/attribute.h"

// Describes each message once as a field-list macro whose five parameters are macros themselves,
// so the caller decides what a plain value, a list, a nested record or a local member turns into.
// MSGPROTO_RECORDS_ARMY gathers the record names, and the end of the header applies
// MSGPROTO_DECLARE to them to declare the types. Small records such as CProtoArmyStatus are the
// parts that the larger messages nest. CProtoArmyData comes from attribute.h, so that include has
// to stay ahead of the expansion.
#define MSGPROTO_FIELDS_CProtoArmyStatus(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ArmyId, N32) \
  FIELD(ArmyStatus, N32)

// Arrives as S2C_ARMY_STATUS_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CArmyStatusNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(ArmyStatus, CProtoArmyStatus)

// Sent as C2S_ARMY_EDIT.
#define MSGPROTO_FIELDS_CProtoC2SArmyEdit(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ArmyData, CProtoArmyData) \
  FIELD(Diamond, N32)

// Arrives as S2C_ARMY_EDIT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CArmyEditResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(ArmyData, CProtoArmyData)

// Sent as C2S_SUPPLEMENT_RESOURCE.
#define MSGPROTO_FIELDS_CProtoC2SSupplementResources(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ResType, N32) \
  FIELD(ResCount, N64) \
  FIELD(SupplyType, N32) \
  FIELD(ItemTid, N32) \
  FIELD(Amount, N64)

// Arrives as S2C_SUPPLEMENT_RESOURCE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSupplementResourcesResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ITEM_COMPOSE.
#define MSGPROTO_FIELDS_CProtoC2SItemCompose(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ItemId, N32)

// Arrives as S2C_ITEM_COMPOSE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CItemComposeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// OverTime is U32 where BuffId is N32, so a value above 2147483647 fits the first but not the
// second; keep that in mind before copying it into an int32_t.
#define MSGPROTO_FIELDS_CProtoPlayerBuffData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(BuffId, N32) \
  FIELD(OverTime, U32)

// Gives the list a record of its own, so that CProtoS2CSynPlayerBuffChange can carry the whole set
// through one RECORD entry beside its Type.
#define MSGPROTO_FIELDS_CProtoPlayerBuffList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(PlayerBuffData, CProtoPlayerBuffData)

// Arrives as S2C_SYN_BUFF_CHANGE.
#define MSGPROTO_FIELDS_CProtoS2CSynPlayerBuffChange(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  RECORD(PlayerBuffList, CProtoPlayerBuffList)

// Sent as C2S_USE_ITEM_ADD_BUFF.
#define MSGPROTO_FIELDS_CProtoC2SUseItemAddBuff(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ItemTid, N32) \
  FIELD(Count, N32)

// Arrives as S2C_USE_ITEM_ADD_BUFF_RESP.
#define MSGPROTO_FIELDS_CProtoS2CUseItemAddBuffResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_GET_ACTIVITY_HERO_PIECE.
#define MSGPROTO_FIELDS_CProtoC2SGetActivityHeroPiece(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32)

// Arrives as S2C_GET_ACTIVITY_HERO_PIECE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetActivityHeroPieceResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ActivityId, N32)

// Sent as C2S_GET_ACTIVITY_HERO.
#define MSGPROTO_FIELDS_CProtoC2SGetActivityHero(FIELD, SECRET, LIST, RECORD, LOCAL)

// EndTime is U64, and 64-bit values are held as text in the records. Code that computes with it
// has to parse it first, as badge_value.cpp does for CloseTime with msgproto::NumberOf.
#define MSGPROTO_FIELDS_CProtoActivityHeroInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ActivityId, N32) \
  FIELD(HeroId, N32) \
  FIELD(EndTime, U64)

// Arrives as S2C_GET_ACTIVITY_HERO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetActivityHeroResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ActivityHeroInfo, CProtoActivityHeroInfo)

// A record stands after those it nests, for example CProtoPlayerBuffData, then
// CProtoPlayerBuffList, then CProtoS2CSynPlayerBuffChange, because a type must be declared before
// another names it. A record left out here keeps its field macro but gets no type.
#define MSGPROTO_RECORDS_ARMY(X) \
  X(CProtoArmyStatus) \
  X(CProtoS2CArmyStatusNotify) \
  X(CProtoC2SArmyEdit) \
  X(CProtoS2CArmyEditResp) \
  X(CProtoC2SSupplementResources) \
  X(CProtoS2CSupplementResourcesResp) \
  X(CProtoC2SItemCompose) \
  X(CProtoS2CItemComposeResp) \
  X(CProtoPlayerBuffData) \
  X(CProtoPlayerBuffList) \
  X(CProtoS2CSynPlayerBuffChange) \
  X(CProtoC2SUseItemAddBuff) \
  X(CProtoS2CUseItemAddBuffResp) \
  X(CProtoC2SGetActivityHeroPiece) \
  X(CProtoS2CGetActivityHeroPieceResp) \
  X(CProtoC2SGetActivityHero) \
  X(CProtoActivityHeroInfo) \
  X(CProtoS2CGetActivityHeroResp)

namespace game {
// Has to stand in namespace game: the field lists name nested records such as CProtoArmyData
// without qualification, and attribute.h declares them in that namespace.
MSGPROTO_RECORDS_ARMY(MSGPROTO_DECLARE)
}  // namespace game
