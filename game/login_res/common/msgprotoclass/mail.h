// Mail box and block-list records.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"

// One whole mail, nested by the mail list, the new-mail notice and the battle-report answer, so a
// field changed here changes all three. ExcuteTimes is the one entry that passes a range, so
// whatever macro is given as FIELD must accept two or three arguments. Every line but the last
// needs its trailing backslash, and a // comment inside the list would swallow the fields after
// it, because lines are joined before comments are removed.
#define MSGPROTO_FIELDS_CProtoMailInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MailId, U64) \
  FIELD(FunctionId, U16) \
  FIELD(CreateTime, U32) \
  FIELD(TargetRoleId, U64) \
  FIELD(SenderRoleId, U64) \
  FIELD(SenderRoleName, STR) \
  FIELD(SenderBindName, N8) \
  FIELD(TitleId, N16) \
  FIELD(ContentId, N16) \
  FIELD(YesId, N16) \
  FIELD(NoId, N16) \
  FIELD(IsRead, N8) \
  FIELD(Favored, N8) \
  FIELD(NeedConfirm, N8) \
  FIELD(ExcuteTimes, N8, range::kFlag) \
  FIELD(ChoiceResult, N8) \
  RECORD(AbstractItemArray, CProtoAbstractItemArray) \
  FIELD(ContentText, STR) \
  FIELD(ParamN64_1, N64) \
  FIELD(ParamN64_2, N64) \
  FIELD(ParamU64_1, U64) \
  FIELD(ParamU64_2, U64) \
  FIELD(ParamStr_1, STR) \
  FIELD(ParamStr_2, STR) \
  LIST(MessageStr, CProtoMessageStr)

// Repeats the complete CProtoMailInfo, while the read, delete and award messages name their mails
// only by U64 id. The new-mail notice does not use this type: it nests a single mail.
#define MSGPROTO_FIELDS_CProtoMailList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MailInfo, CProtoMailInfo)

// Arrives as S2C_SYN_NEW_MAIL.
#define MSGPROTO_FIELDS_CProtoS2CSynNewMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(MailInfo, CProtoMailInfo)

// Sent as C2S_READ_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SReadMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_PROCESS_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SProcessMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MailId, U64) \
  FIELD(Choice, N8)

// Arrives as S2C_PROCESS_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CProcessMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(MailId, U64) \
  FIELD(Choice, N8)

// Sent as C2S_DEL_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SDelMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Arrives as S2C_DEL_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDelMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_DEL_PLAYER_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SDelPlayerMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Arrives as S2C_DEL_PLAYER_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDelPlayerMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_FAVOUR_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SFavourMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MailId, U64) \
  FIELD(Operate, N8)

// Arrives as S2C_FAVOUR_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFavourMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(MailId, U64) \
  FIELD(Operate, N8)

// Sent as C2S_SEND_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SSendMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SendMailType, N8) \
  FIELD(TargetRoleId, U64) \
  FIELD(ContentText, STR)

// Arrives as S2C_SEND_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CSendMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(SendCd, N32)

// Sent as C2S_MAIL_RECEIVE_AWARD.
#define MSGPROTO_FIELDS_CProtoC2SMailReceiveAward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Arrives as S2C_MAIL_RECEIVE_AWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CMailReceiveAwardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Sent as C2S_LOOKUP_BATTLE_REPORT_MAIL.
#define MSGPROTO_FIELDS_CProtoC2SLookupBattleReportMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(MailId, U64)

// Arrives as S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP.
#define MSGPROTO_FIELDS_CProtoS2CLookupBattleReportMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(MailInfo, CProtoMailInfo)

// Each entry is a CProtoMessageU64 record rather than a bare number, because LIST takes a record
// name as its second argument. Unlike the add and remove answers, it has no Result.
#define MSGPROTO_FIELDS_CProtoBlackList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

// Names one role per request, so blocking three roles takes three requests; the mail delete
// requests take a list of ids instead.
#define MSGPROTO_FIELDS_CProtoC2SAddBlackList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64)

// RoleId comes back beside Result, so the answer can be tied to its role without remembering the
// request.
#define MSGPROTO_FIELDS_CProtoS2CAddBlackListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(RoleId, U64)

// Has the same single field as the add request, so only the record type tells the two apart.
#define MSGPROTO_FIELDS_CProtoC2SRemoveBlackList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64)

// Matches the add answer field for field; RoleId tells which role the Result is about.
#define MSGPROTO_FIELDS_CProtoS2CRemoveBlackListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(RoleId, U64)

// X is applied in this order, which keeps CProtoMailInfo ahead of the records that nest it. Only
// the bare record name is passed, so each entry must match the end of its MSGPROTO_FIELDS_ macro
// name exactly. MSGPROTO_ALL_RECORDS takes in this list, so a record added here also reaches the
// tests and the fuzzer that walk it.
#define MSGPROTO_RECORDS_MAIL(X) \
  X(CProtoMailInfo) \
  X(CProtoMailList) \
  X(CProtoS2CSynNewMail) \
  X(CProtoC2SReadMail) \
  X(CProtoC2SProcessMail) \
  X(CProtoS2CProcessMailResp) \
  X(CProtoC2SDelMail) \
  X(CProtoS2CDelMailResp) \
  X(CProtoC2SDelPlayerMail) \
  X(CProtoS2CDelPlayerMailResp) \
  X(CProtoC2SFavourMail) \
  X(CProtoS2CFavourMailResp) \
  X(CProtoC2SSendMail) \
  X(CProtoS2CSendMailResp) \
  X(CProtoC2SMailReceiveAward) \
  X(CProtoS2CMailReceiveAwardResp) \
  X(CProtoC2SLookupBattleReportMail) \
  X(CProtoS2CLookupBattleReportMailResp) \
  X(CProtoBlackList) \
  X(CProtoC2SAddBlackList) \
  X(CProtoS2CAddBlackListResp) \
  X(CProtoC2SRemoveBlackList) \
  X(CProtoS2CRemoveBlackListResp)

namespace game {
// Applies MSGPROTO_DECLARE once per listed name, for example MSGPROTO_DECLARE(CProtoMailList). A
// field list without an entry above compiles without complaint but declares nothing here.
MSGPROTO_RECORDS_MAIL(MSGPROTO_DECLARE)
}  // namespace game
