// Paid-offer records: recharge activities, the growth fund, active funds, the first-recharge
// reward and the store purchase flow.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Tid holds an ERechargeActivity value, so 1005 marks the growth fund. IsRechargeOfferListed reads
// IsOpen as a number where anything but 0 is open, takes a missing IsOpen as 0 and a missing
// EndTime as closed, and does not look at StartTime. It does not look up ChestId either: its
// caller has to say whether the chest row exists.
#define MSGPROTO_FIELDS_CProtoRechargeActivityInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(IsOpen, N32) \
  FIELD(StartTime, U32) \
  FIELD(EndTime, U32) \
  FIELD(ChestId, N32)

// Wraps the repeated offers in one record so that the answer below can nest them with a single
// RECORD entry. CProtoS2CSynRechargeAcList does not use this wrapper and, despite its name,
// carries just one offer.
#define MSGPROTO_FIELDS_CProtoRechargeActivityList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(RechargeActivityInfo, CProtoRechargeActivityInfo)

// The list is empty on purpose of the format: the request has no fields, yet the macro must exist
// because the record is named in MSGPROTO_RECORDS_PAYMENT. Adding a first field also means adding
// a backslash to this line.
#define MSGPROTO_FIELDS_CProtoC2SGetRechargeAcList(FIELD, SECRET, LIST, RECORD, LOCAL)

// The offers sit one level down, in RechargeActivityList and then its RechargeActivityInfo
// entries, not directly beside Result.
#define MSGPROTO_FIELDS_CProtoS2CGetRechargeAcListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(RechargeActivityList, CProtoRechargeActivityList)

// Arrives as S2C_SYN_RECHARGE_ACTIVITY_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynRechargeAcList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(RechargeActivityInfo, CProtoRechargeActivityInfo)

// HasBuy is a number, not a bool, and also arrives alone in CProtoS2CNotifyGrowUpFundBuyStatus.
// That notice has no picked ids, so it says nothing about the rewards already taken.
#define MSGPROTO_FIELDS_CProtoGrowUpFundData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HasBuy, N32) \
  LIST(GrowUpFundPickedId, CProtoMessageN32)

// Carries no fields, so the request names neither a fund nor a role.
#define MSGPROTO_FIELDS_CProtoC2SGetGrowUpFundData(FIELD, SECRET, LIST, RECORD, LOCAL)

// Nests the purchase state together with all picked ids, whereas the answer to a pick returns only
// the one Id.
#define MSGPROTO_FIELDS_CProtoS2CGetGrowUpFundDataResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(GrowUpFundData, CProtoGrowUpFundData)

// Sent as C2S_PICK_GROWUP_FUND.
#define MSGPROTO_FIELDS_CProtoC2SPickGrowUpFund(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, N32)

// Arrives as S2C_PICK_GROWUP_FUND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickGrowUpFundResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Id, N32)

// Arrives as S2C_NOTIFY_GROWUP_FUND_BUY_STATUS.
#define MSGPROTO_FIELDS_CProtoS2CNotifyGrowUpFundBuyStatus(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(HasBuy, N32)

// Shared by three answers: the gift query, the gift purchase and the recharge-hero query. A field
// changed here changes all of them.
#define MSGPROTO_FIELDS_CProtoRechargeGiftData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(GroupId, N32) \
  FIELD(ChestId, N32)

// Asks by Tid alone; the purchase request sends a ChestId as well, which the gift data in the
// answer supplies.
#define MSGPROTO_FIELDS_CProtoC2SGetRechargeGift(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32)

// Has the same two fields as the purchase and recharge-hero answers, so the contents cannot show
// which request was answered; the record type has to.
#define MSGPROTO_FIELDS_CProtoS2CGetRechargeGiftResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(RechargeGiftData, CProtoRechargeGiftData)

// Sent as C2S_BUY_RECHARGE_GIFT.
#define MSGPROTO_FIELDS_CProtoC2SBuyRechargeGift(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(ChestId, N32)

// Arrives as S2C_BUY_RECHARGE_GIFT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CBuyRechargeGiftResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(RechargeGiftData, CProtoRechargeGiftData)

// CycleTid selects the fund, and ActiveFundProductId turns 1, 2 and 3 into products 2001, 2002 and
// 2003. IsBuy and HasPicked are N32 numbers rather than bools. The answer to a pick carries one
// such entry, for a single fund.
#define MSGPROTO_FIELDS_CProtoActiveFundData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CycleTid, N32) \
  FIELD(IsBuy, N32) \
  FIELD(LeftDays, N32) \
  FIELD(HasPicked, N32)

// CProtoS2CSynActiveFundList has the same contents but spells out its own LIST entry instead of
// nesting this record, so a field added here does not reach that message.
#define MSGPROTO_FIELDS_CProtoActiveFundList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ActiveFundData, CProtoActiveFundData)

// Sent as C2S_PICK_ACTIVE_FUND.
#define MSGPROTO_FIELDS_CProtoC2SPickActiveFund(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(CycleTid, N32)

// Arrives as S2C_PICK_ACTIVE_FUND_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickActiveFundResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(ActiveFundData, CProtoActiveFundData)

// Arrives as S2C_SYN_ACTIVE_FUND_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynActiveFundList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ActiveFundData, CProtoActiveFundData)

// Sent as C2S_PICK_RECHARGE_REWARD.
#define MSGPROTO_FIELDS_CProtoC2SPickRechargeReward(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_PICK_RECHARGE_REWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickRechargeRewardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_GET_RECHARGE_HERO_DATA: the hero id whose gift is asked for.
#define MSGPROTO_FIELDS_CProtoC2SGetRechargeHero(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32)

// Arrives as S2C_GET_RECHARGE_HERO_DATA_RESP: the result and the gift, as a gift purchase names it.
#define MSGPROTO_FIELDS_CProtoS2CGetRechargeHeroResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(RechargeGiftData, CProtoRechargeGiftData)

// Sent as C2S_PREPARE_PAY.
#define MSGPROTO_FIELDS_CProtoC2SPreparePay(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Index, N32) \
  FIELD(UParam, U32)

// Arrives as S2C_PREPARE_PAY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPreparePayResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  SECRET(OrderID, STR) \
  SECRET(CustomInfo, STR) \
  FIELD(ProductID, STR)

// Arrives as S2C_NOTIFY_PAY_RESULT.
#define MSGPROTO_FIELDS_CProtoS2CNotifyPayResult(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  SECRET(OrderID, STR) \
  FIELD(PayWay, N32) \
  FIELD(Amount, N32) \
  FIELD(ProductID, STR) \
  FIELD(ErrorInfo, STR) \
  FIELD(WovTid, N32)

// Arrives as S2C_NOTIFY_AFTER_RECHARGE.
#define MSGPROTO_FIELDS_CProtoS2CNotifyAfterRecharge(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AddContributeVal, N32, range::kPoints)

// Nested records come before their users: the offer before its list, and that list before the
// answer holding it. Keep this order when adding entries. A macro that expands these field lists
// must give SECRET a meaning too, since OrderID and CustomInfo pass through it instead of FIELD.
#define MSGPROTO_RECORDS_PAYMENT(X) \
  X(CProtoRechargeActivityInfo) \
  X(CProtoRechargeActivityList) \
  X(CProtoC2SGetRechargeAcList) \
  X(CProtoS2CGetRechargeAcListResp) \
  X(CProtoS2CSynRechargeAcList) \
  X(CProtoGrowUpFundData) \
  X(CProtoC2SGetGrowUpFundData) \
  X(CProtoS2CGetGrowUpFundDataResp) \
  X(CProtoC2SPickGrowUpFund) \
  X(CProtoS2CPickGrowUpFundResp) \
  X(CProtoS2CNotifyGrowUpFundBuyStatus) \
  X(CProtoRechargeGiftData) \
  X(CProtoC2SGetRechargeGift) \
  X(CProtoS2CGetRechargeGiftResp) \
  X(CProtoC2SBuyRechargeGift) \
  X(CProtoS2CBuyRechargeGiftResp) \
  X(CProtoActiveFundData) \
  X(CProtoActiveFundList) \
  X(CProtoC2SPickActiveFund) \
  X(CProtoS2CPickActiveFundResp) \
  X(CProtoS2CSynActiveFundList) \
  X(CProtoC2SPickRechargeReward) \
  X(CProtoS2CPickRechargeRewardResp) \
  X(CProtoC2SGetRechargeHero) \
  X(CProtoS2CGetRechargeHeroResp) \
  X(CProtoC2SPreparePay) \
  X(CProtoS2CPreparePayResp) \
  X(CProtoS2CNotifyPayResult) \
  X(CProtoS2CNotifyAfterRecharge)

namespace game {
// Declares the listed records inside namespace game, where payment_value.cpp reads their members
// as optionals, with has_value and value_or.
MSGPROTO_RECORDS_PAYMENT(MSGPROTO_DECLARE)
}  // namespace game
