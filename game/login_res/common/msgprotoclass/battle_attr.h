// Battle unit records: base attributes with hero additions and scales, and the unit itself.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/attribute.h"

// Builds a battle unit in layers: CProtoBattleSoldier holds a CProtoBattleAttr, which in turn
// holds the hero additions and the scales as lists of key-value records. List elements such as
// CProtoMessageN32 and CProtoSoldierPos come from base.h and attribute.h, so those includes have
// to come first.
#define MSGPROTO_FIELDS_CProtoHeroAttr(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(KeyValN32, CProtoKeyValN32)

// Has the same shape as CProtoHeroAttr but stays a type of its own, so the compiler tells
// additions and scales apart.
#define MSGPROTO_FIELDS_CProtoExtraAttrScale(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(KeyValN32, CProtoKeyValN32)

// This record and CProtoBattleSoldier both have a list called MessageN32. They are separate lists
// on different levels, so check which one is meant.
#define MSGPROTO_FIELDS_CProtoBattleAttr(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MaxHp, N32) \
  FIELD(AttackRange, N32) \
  FIELD(Sight, N32) \
  FIELD(Attack, N32) \
  FIELD(AttackFrequency, N32) \
  FIELD(MaxAttackFrequency, N32) \
  FIELD(MoveSpeed, N32) \
  FIELD(Defense, N32) \
  FIELD(MinAttackRange, N32) \
  FIELD(DefenseType, N32) \
  LIST(MessageN32, CProtoMessageN32) \
  RECORD(HeroAttr, CProtoHeroAttr) \
  RECORD(ExtraAttrScale, CProtoExtraAttrScale)

// PlayerId (the owner's role id) and CampId (the side) are attached by the battle code.
#define MSGPROTO_FIELDS_CProtoBattleSoldier(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroTid, N32) \
  FIELD(ActorId, N32) \
  FIELD(ActorNum, N32, range::kCount) \
  RECORD(BattleAttr, CProtoBattleAttr) \
  FIELD(SkillId, N32) \
  FIELD(X, N32) \
  FIELD(Y, N32) \
  FIELD(PowerValParam, N64, range::kPower) \
  LIST(MessageN32, CProtoMessageN32) \
  LIST(SoldierPos, CProtoSoldierPos) \
  LOCAL(PlayerId, std::string) \
  LOCAL(CampId, int)

#define MSGPROTO_RECORDS_BATTLE_ATTR(X) \
  X(CProtoHeroAttr) \
  X(CProtoExtraAttrScale) \
  X(CProtoBattleAttr) \
  X(CProtoBattleSoldier)

namespace game {
MSGPROTO_RECORDS_BATTLE_ATTR(MSGPROTO_DECLARE)
}  // namespace game
