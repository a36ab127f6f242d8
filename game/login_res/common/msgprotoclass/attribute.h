// Player attribute, self-introduction and army records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Arrives as S2C_PLAYER_ATTR_SYN.
#define MSGPROTO_FIELDS_CProtoAttribute(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Name, STR) \
  FIELD(BindName, N32) \
  FIELD(FaceId, N32) \
  FIELD(Level, N32, range::kLevel) \
  FIELD(Exp, N32, range::kPoints) \
  FIELD(VipLevel, N32, range::kLevel) \
  FIELD(VipExp, N32, range::kPoints) \
  FIELD(VipActive, N8) \
  FIELD(DiamondBuy, N64) \
  FIELD(DiamondSys, N64) \
  FIELD(Gold, N64) \
  FIELD(Res1, N64) \
  FIELD(Res2, N64) \
  FIELD(Res3, N64) \
  FIELD(Res1Inc, N32) \
  FIELD(Res2Inc, N32) \
  FIELD(Res3Inc, N32) \
  FIELD(Res1TimeOffset, N32) \
  FIELD(Res2TimeOffset, N32) \
  FIELD(Res3TimeOffset, N32) \
  FIELD(TiliVal, N32, range::kCount) \
  FIELD(TiliInc, N32) \
  FIELD(TiliTimeOffset, N32) \
  FIELD(Reserve, N32) \
  FIELD(ReserveInc, N32) \
  FIELD(ReserveTimeOffset, N32) \
  FIELD(DevelopmentVal, N64, range::kPoints) \
  FIELD(KillEnemyCount, N64, range::kCount) \
  FIELD(PowerVal, N64, range::kPower) \
  FIELD(WorldX, N32) \
  FIELD(WorldY, N32) \
  FIELD(BuyTiliTimes, N32, range::kCount) \
  FIELD(TotalRechargeMoney, N64) \
  FIELD(LastDaySeq, N32)

// Arrives as S2C_PLAYER_INTRO_SYN.
#define MSGPROTO_FIELDS_CProtoPlayerIntro(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Intro, STR)

// Listed inside CProtoArmyData. ArmyEditEntry adds none, so these weights do not travel with an
// army it builds.
#define MSGPROTO_FIELDS_CProtoArmyAttr(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(WeightCollection, N32) \
  FIELD(WeightAttackBase, N32)

// Serves CProtoBattleSoldier, whose header includes this one for it. The coordinates are N32, not
// the F32 of CProtoMessageVector.
#define MSGPROTO_FIELDS_CProtoSoldierPos(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PosX, N32) \
  FIELD(PosY, N32)

// One slot of an army, known by its position in the list alone, as no slot number travels. An
// empty slot is therefore sent as zeros: dropping the second of five would move every hero behind
// it one slot forward.
#define MSGPROTO_FIELDS_CProtoArmyHero(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroTid, N32) \
  FIELD(SoldierTid, N32) \
  FIELD(SoldierNum, N32, range::kCount)

// ArmyPowerVal is N64 and so is assigned as text, such as "0". IsArmyEditChanged does not compare
// ArmyId, so its caller has to pair an edited army with the held one of the same id.
#define MSGPROTO_FIELDS_CProtoArmyData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ArmyId, N32) \
  LIST(ArmyHero, CProtoArmyHero) \
  FIELD(ArmyPowerVal, N64, range::kPower) \
  FIELD(AutoSupply, N8) \
  LIST(ArmyAttr, CProtoArmyAttr)

// Arrives as S2C_ARMY_DATA_UPDATE.
#define MSGPROTO_FIELDS_CProtoS2CArmyDataUpdate(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ArmyData, CProtoArmyData) \
  FIELD(Type, N32)

// Repeats the three fields of CProtoArmyHero and adds the hero's own figures, but it is a separate
// type, so a value of one has to be copied to the other field by field.
#define MSGPROTO_FIELDS_CProtoFullArmyHero(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroTid, N32) \
  FIELD(HeroLevel, N32, range::kLevel) \
  FIELD(HeroQuality, N32) \
  FIELD(HeroStrengthenLv, N32, range::kLevel) \
  FIELD(HeroStrExp, N32) \
  FIELD(SoldierTid, N32) \
  FIELD(SoldierNum, N32, range::kCount) \
  FIELD(MaxSoldierNum, N32, range::kCount)

// CProtoArmyAttr and CProtoArmyHero come before CProtoArmyData, and that before
// CProtoS2CArmyDataUpdate, as each is named by a later one.
#define MSGPROTO_RECORDS_ATTRIBUTE(X) \
  X(CProtoAttribute) \
  X(CProtoPlayerIntro) \
  X(CProtoArmyAttr) \
  X(CProtoSoldierPos) \
  X(CProtoArmyHero) \
  X(CProtoArmyData) \
  X(CProtoS2CArmyDataUpdate) \
  X(CProtoFullArmyHero)

namespace game {
MSGPROTO_RECORDS_ATTRIBUTE(MSGPROTO_DECLARE)
}  // namespace game
