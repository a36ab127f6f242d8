// Item records: reward and cost entries, item stacks, and selling and using items.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Num is N64 because the top of range::kRewardCount, 999,999,999,999, does not fit in 32 bits. A
// count of 1,000,000,000,000 is out of range, and 0 is within it.
#define MSGPROTO_FIELDS_CProtoAbstractItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(TableID, N32) \
  FIELD(Num, N64, range::kRewardCount) \
  FIELD(IsHero2Item, N8) \
  FIELD(Parm1, N32) \
  FIELD(Parm2, N32) \
  FIELD(Parm3, N32) \
  FIELD(Parm4, N32) \
  FIELD(Parm5, N32)

// Wraps the list in a record of its own, so that another record can hold a whole set of items as
// one RECORD member.
#define MSGPROTO_FIELDS_CProtoAbstractItemArray(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AbstractItem, CProtoAbstractItem)

// Used in both directions: the server sends it in CProtoLogic2ClientNotifyItem and the enter-game
// reply, and the client in CProtoC2SHeroUseExpItem. A changed field affects all three.
#define MSGPROTO_FIELDS_CProtoInventory(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TableID, N32) \
  FIELD(StackNum, N32)

// Arrives as LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM.
#define MSGPROTO_FIELDS_CProtoLogic2ClientNotifyItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Inventory, CProtoInventory)

// Sent as CLIENT_2_LOGIC_SELL_ITEM.
#define MSGPROTO_FIELDS_CProtoClient2LogicSellItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TableID, N32) \
  FIELD(StackNum, N32)

// Arrives as LOGIC_2_CLIENT_SELL_ITEM_RESP.
#define MSGPROTO_FIELDS_CProtoLogic2ClientSellItemResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TableID, N32) \
  FIELD(StackNum, N32, range::kCount) \
  FIELD(Result, N32)

// Sent as C2S_ITEM_USE.
#define MSGPROTO_FIELDS_CProtoC2SItemUse(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TableID, N32)

// Arrives as S2C_ITEM_USE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CItemUseResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TableID, N32) \
  FIELD(Result, N32)

#define MSGPROTO_FIELDS_CProtoKeyValN32(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Key, N32) \
  FIELD(Val, N32)

// CProtoAbstractItem precedes its array and CProtoInventory precedes the notification that lists
// it.
#define MSGPROTO_RECORDS_ITEM(X) \
  X(CProtoAbstractItem) \
  X(CProtoAbstractItemArray) \
  X(CProtoInventory) \
  X(CProtoLogic2ClientNotifyItem) \
  X(CProtoClient2LogicSellItem) \
  X(CProtoLogic2ClientSellItemResp) \
  X(CProtoC2SItemUse) \
  X(CProtoS2CItemUseResp) \
  X(CProtoKeyValN32)

namespace game {
MSGPROTO_RECORDS_ITEM(MSGPROTO_DECLARE)
}  // namespace game
