// Battle-record upload and campaign replay records of the record service; the client
// neither sends nor receives them.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Lays out two uploads and two request-and-answer pairs around a shared campaign summary. Both
// uploads open with CProtoNodeJsCommon, whose Token is declared through SECRET so that an
// expansion can treat it apart from the other values. The RecordUID that the list answer gives
// with each summary is what a watch request sends back to get one recording.
#define MSGPROTO_FIELDS_CProtoNodeJsCommon(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64) \
  SECRET(Token, STR) \
  FIELD(Prefix, STR)

#define MSGPROTO_FIELDS_CProtoNodeJsUploadGameRecord(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(NodeJsCommon, CProtoNodeJsCommon) \
  FIELD(BattleId, STR) \
  FIELD(GameRecord, BIGSTR)

// The id is spelled RoleID here but RoleId in battle_data.h, so member names do not carry over
// between the two.
#define MSGPROTO_FIELDS_CProtoPVERecord(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PveID, N32) \
  FIELD(RoleID, U64) \
  FIELD(RoleName, STR) \
  FIELD(Level, N32) \
  FIELD(Nationality, N32) \
  FIELD(SoldierID, N32) \
  FIELD(MercenaryID, N32) \
  FIELD(ATKPower, N32) \
  FIELD(DEFPower, N32) \
  FIELD(LossNum, N32) \
  FIELD(BattleTime, U32)

// GameRecord stands beside the summary, not inside it, so the summary can be listed without any
// recording.
#define MSGPROTO_FIELDS_CProtoNodeJsUploadPVERecord(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(NodeJsCommon, CProtoNodeJsCommon) \
  RECORD(PVERecord, CProtoPVERecord) \
  FIELD(GameRecord, BIGSTR)

#define MSGPROTO_FIELDS_CProtoPVEDetailRecord(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RecordUID, U64) \
  RECORD(PVERecord, CProtoPVERecord)

#define MSGPROTO_FIELDS_CProtoC2SDownloadPVERecordList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PveID, N32)

// Carries summaries only; a recording comes one at a time with CProtoS2CWatchPVERecordResp.
#define MSGPROTO_FIELDS_CProtoS2CDownloadPVERecordListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(PveID, N32) \
  LIST(PVEDetailRecord, CProtoPVEDetailRecord)

#define MSGPROTO_FIELDS_CProtoC2SWatchPVERecord(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RecordUID, U64)

#define MSGPROTO_FIELDS_CProtoS2CWatchPVERecordResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(PVEDetailRecord, CProtoPVEDetailRecord) \
  FIELD(GameRecord, BIGSTR)

// The longest chain is CProtoPVERecord, CProtoPVEDetailRecord, then the two answers that hold it,
// and the list keeps that order.
#define MSGPROTO_RECORDS_BATTLE_RECORD(X) \
  X(CProtoNodeJsCommon) \
  X(CProtoNodeJsUploadGameRecord) \
  X(CProtoPVERecord) \
  X(CProtoNodeJsUploadPVERecord) \
  X(CProtoPVEDetailRecord) \
  X(CProtoC2SDownloadPVERecordList) \
  X(CProtoS2CDownloadPVERecordListResp) \
  X(CProtoC2SWatchPVERecord) \
  X(CProtoS2CWatchPVERecordResp)

namespace game {
MSGPROTO_RECORDS_BATTLE_RECORD(MSGPROTO_DECLARE)
}  // namespace game
