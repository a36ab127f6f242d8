// Alliance help and gift records: help requests for running upgrades, helping one or all, and
// the gifts members collect with the alliance's gift experience.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Sent as C2S_LAUNCH_ALLIANCE_ASSIST_APPLY.
#define MSGPROTO_FIELDS_CProtoC2SLaunchAllianceAssistApply(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AssistType, N32) \
  FIELD(Tid, N32) \
  FIELD(Parm, N32)

// Arrives as S2C_LAUNCH_ALLIANCE_ASSIST_APPLY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CLaunchAllianceAssistApplyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// AssistUid identifies the help request itself, and LaunchRole the player who started it. Helping
// one request sends a single U64 named Uid, while helping all sends a list named AssistUid. The
// parameter is spelled Pram here but Parm in the launch request and in CProtoSelfAssistData, so a
// generic copy by field name would miss it. AssistRole is a list of U64 messages, so each entry
// has to be unwrapped to get at a role id.
#define MSGPROTO_FIELDS_CProtoAllianceAssistData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AssistUid, U64) \
  FIELD(LaunchRole, U64) \
  FIELD(AssistType, N32) \
  FIELD(Tid, N32) \
  FIELD(Pram, N32) \
  FIELD(Progress, N32, range::kCount) \
  LIST(AssistRole, CProtoMessageU64)

// Arrives as S2C_ALLIANCE_SYN_ASSISTS.
#define MSGPROTO_FIELDS_CProtoAllianceAssistList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AllianceAssistData, CProtoAllianceAssistData)

// Sent as C2S_ALLIANCE_ASSIST.
#define MSGPROTO_FIELDS_CProtoC2SAllianceAssist(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Uid, U64)

// Sent as C2S_ALLIANCE_ASSIST_ALL.
#define MSGPROTO_FIELDS_CProtoC2SAllianceAssistAll(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AssistUid, CProtoMessageU64)

// Arrives as S2C_ALLIANCE_ASSIST_RESP, S2C_ALLIANCE_ASSIST_ALL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceAssistResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(SelfAssistGold, N32) \
  FIELD(SelfConstributeVal, N64, range::kPoints) \
  RECORD(AllianceAssistList, CProtoAllianceAssistList)

// Sent as C2S_ALLIANCE_GET_ASSIST_LIST.
#define MSGPROTO_FIELDS_CProtoC2SGetAllianceAssistList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_ALLIANCE_GET_ASSIST_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetAllianceAssistListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(SelfAssistGold, N32) \
  FIELD(SelfConstributeVal, N64, range::kPoints) \
  RECORD(AllianceAssistList, CProtoAllianceAssistList)

// Arrives as S2C_ALLIANCE_ASSISTED_SUCCESS.
#define MSGPROTO_FIELDS_CProtoS2CNotifyAssistedSuccess(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AssistName, STR) \
  FIELD(BindName, N32)

// Has the same three fields as the launch request and no AssistUid. An entry can thus be matched
// to an upgrade by type, Tid and Parm, but not directly to a CProtoAllianceAssistData by its id.
#define MSGPROTO_FIELDS_CProtoSelfAssistData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AssistType, N32) \
  FIELD(Tid, N32) \
  FIELD(Parm, N32)

// Arrives as S2C_SYN_SELF_ASSIST_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynSelfAssistList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(SelfAssistData, CProtoSelfAssistData)

// Idx is the handle of a gift: the pick request sends it and the response returns it, so the
// answer can be tied to the right entry. GiftId is a separate number and does not replace it. Two
// gifts may agree in Type, SubType and Count, so do not use those to find one. The record arrives
// singly in CProtoS2CSynGrantGift and in numbers through the gift list.
#define MSGPROTO_FIELDS_CProtoAllianceGiftData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32) \
  FIELD(Type, N32) \
  FIELD(SubType, N32) \
  FIELD(Count, N32, range::kCount) \
  FIELD(GrantTime, U32) \
  FIELD(GiftId, N32)

// A wrapper with a single list, so readers of CProtoS2CUpdateAllianceGiftList go through
// AllianceGiftList to reach the AllianceGiftData entries.
#define MSGPROTO_FIELDS_CProtoAllianceGiftList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AllianceGiftData, CProtoAllianceGiftData)

// Brings the experience and the gifts in one message. The experience also comes without gifts, in
// CProtoS2CUpdateAllianceGiftExp and in the gift information response, so code that stores ExpVal
// has three messages to handle and must not expect a gift list with each.
#define MSGPROTO_FIELDS_CProtoS2CUpdateAllianceGiftList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ExpVal, N32) \
  RECORD(AllianceGiftList, CProtoAllianceGiftList)

// Arrives as S2C_UPDATE_ALLIANCE_GIFT_EXP.
#define MSGPROTO_FIELDS_CProtoS2CUpdateAllianceGiftExp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ExpVal, N32, range::kPoints)

// Sent as C2S_PICK_ALLIANCE_GIFT.
#define MSGPROTO_FIELDS_CProtoC2SPickAllianceGift(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32)

// Arrives as S2C_PICK_ALLIANCE_GIFT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickAllianceGiftResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Idx, N32)

// Sent as C2S_GET_ALLIANCE_GIFT_INFO.
#define MSGPROTO_FIELDS_CProtoC2SGetAllianceGiftInfo(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_ALLIANCE_GIFT_INFO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetAllianceGiftInfoResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(ExpVal, N32, range::kPoints) \
  FIELD(AllianceCreateTime, U32)

// Arrives as S2C_SYN_GRANT_ALLIANCE_GIFT.
#define MSGPROTO_FIELDS_CProtoS2CSynGrantGift(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(AllianceGiftData, CProtoAllianceGiftData)

// Two chains fix the order here. CProtoAllianceAssistData precedes CProtoAllianceAssistList, which
// precedes the two responses that nest it. CProtoAllianceGiftData likewise precedes
// CProtoAllianceGiftList and the gift messages built on them. A new record goes after everything
// it nests and before everything that nests it.
#define MSGPROTO_RECORDS_ALLIANCE_HELP(X) \
  X(CProtoC2SLaunchAllianceAssistApply) \
  X(CProtoS2CLaunchAllianceAssistApplyResp) \
  X(CProtoAllianceAssistData) \
  X(CProtoAllianceAssistList) \
  X(CProtoC2SAllianceAssist) \
  X(CProtoC2SAllianceAssistAll) \
  X(CProtoS2CAllianceAssistResp) \
  X(CProtoC2SGetAllianceAssistList) \
  X(CProtoS2CGetAllianceAssistListResp) \
  X(CProtoS2CNotifyAssistedSuccess) \
  X(CProtoSelfAssistData) \
  X(CProtoS2CSynSelfAssistList) \
  X(CProtoAllianceGiftData) \
  X(CProtoAllianceGiftList) \
  X(CProtoS2CUpdateAllianceGiftList) \
  X(CProtoS2CUpdateAllianceGiftExp) \
  X(CProtoC2SPickAllianceGift) \
  X(CProtoS2CPickAllianceGiftResp) \
  X(CProtoC2SGetAllianceGiftInfo) \
  X(CProtoS2CGetAllianceGiftInfoResp) \
  X(CProtoS2CSynGrantGift)

namespace game {
// CProtoAllianceAssistList is declared once but serves both as a message of its own and as a
// nested part of the assist and assist list responses, so a change to it shows in all three.
MSGPROTO_RECORDS_ALLIANCE_HELP(MSGPROTO_DECLARE)
}  // namespace game
