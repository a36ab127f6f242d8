// Hero records: the hero list and the hero development requests with their replies.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/attribute.h"

// Level, Exp and StrengthenLv may be 0 but not negative. HeroStrengthenItem is a list of plain
// CProtoMessageN32 elements, so its member name differs from its class name, unlike SoldierPos.
// Rows arrive in CProtoS2CHeroListResp, both as a message and inside the enter-game reply.
#define MSGPROTO_FIELDS_CProtoHeroBaseData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32) \
  FIELD(Level, N32, range::kLevel) \
  FIELD(Exp, N32, range::kPoints) \
  FIELD(Quality, N32) \
  FIELD(StrengthenLv, N32, range::kLevel) \
  LIST(HeroStrengthenItem, CProtoMessageN32) \
  LIST(SoldierPos, CProtoSoldierPos)

// Carries just the part of CProtoHeroBaseData that CProtoC2SEditSoldierPos sends, with one element
// per hero, so several heroes can go in one request. The reply is a single Result without heroes
// or positions, so the sender has to keep what it asked for if it is to apply the change
// afterwards.
#define MSGPROTO_FIELDS_CProtoHeroSoldierPos(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32) \
  LIST(SoldierPos, CProtoSoldierPos)

// Arrives as LOGIC_2_CLIENT_SYN_HERO_LIST.
#define MSGPROTO_FIELDS_CProtoS2CHeroListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(HeroBaseData, CProtoHeroBaseData)

// Sent as C2S_HERO_QUALITY_UPGRADE.
#define MSGPROTO_FIELDS_CProtoC2SHeroQualityUpgrade(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32)

// Arrives as S2C_HERO_QUALITY_UPGRADE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CHeroQualityUpgradeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(HeroId, N32)

// Sent as C2S_HERO_SRENGTHEN.
#define MSGPROTO_FIELDS_CProtoC2SHeroStrengthen(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32)

// Arrives as S2C_HERO_SRENGTHEN_RESP.
#define MSGPROTO_FIELDS_CProtoS2CHeroStrengthenResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(HeroId, N32)

// Sent as C2S_HERO_PUT_STRENGTHEN_ITEM.
#define MSGPROTO_FIELDS_CProtoC2SHeroPutStrengthenItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32) \
  FIELD(ItemId, N32) \
  FIELD(SlotId, N32)

// Arrives as S2C_HERO_PUT_STRENGTHEN_ITEM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CHeroPutStrengthenItemResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(HeroId, N32) \
  FIELD(ItemId, N32) \
  FIELD(SlotId, N32)

// Sent as C2S_HERO_USE_EXP_ITEM.
#define MSGPROTO_FIELDS_CProtoC2SHeroUseExpItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HeroId, N32) \
  LIST(Inventory, CProtoInventory)

// Arrives as S2C_HERO_USE_EXP_ITEM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CHeroUseExpItemResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(HeroId, N32) \
  FIELD(HeroLv, N32, range::kLevel) \
  FIELD(HeroExp, N32, range::kPoints)

// Sent as C2S_EDIT_SOLDIER_POS.
#define MSGPROTO_FIELDS_CProtoC2SEditSoldierPos(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(HeroSoldierPos, CProtoHeroSoldierPos)

// Arrives as S2C_EDIT_SOLDIER_POS_RESP.
#define MSGPROTO_FIELDS_CProtoS2CEditSoldierPosResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// CProtoHeroBaseData precedes CProtoS2CHeroListResp, and CProtoHeroSoldierPos precedes
// CProtoC2SEditSoldierPos, because the second of each pair names the first in a LIST.
// CProtoInventory, which CProtoC2SHeroUseExpItem lists, is declared by item.h and must not be
// repeated here.
#define MSGPROTO_RECORDS_HERO(X) \
  X(CProtoHeroBaseData) \
  X(CProtoHeroSoldierPos) \
  X(CProtoS2CHeroListResp) \
  X(CProtoC2SHeroQualityUpgrade) \
  X(CProtoS2CHeroQualityUpgradeResp) \
  X(CProtoC2SHeroStrengthen) \
  X(CProtoS2CHeroStrengthenResp) \
  X(CProtoC2SHeroPutStrengthenItem) \
  X(CProtoS2CHeroPutStrengthenItemResp) \
  X(CProtoC2SHeroUseExpItem) \
  X(CProtoS2CHeroUseExpItemResp) \
  X(CProtoC2SEditSoldierPos) \
  X(CProtoS2CEditSoldierPosResp)

namespace game {
// Needs the includes above it for CProtoInventory, CProtoSoldierPos and CProtoMessageN32. The
// enter-game header includes this one in turn and takes CProtoS2CHeroListResp whole.
MSGPROTO_RECORDS_HERO(MSGPROTO_DECLARE)
}  // namespace game
