// Alliance administration records: applications and their audit, the privilege matrix, and
// the alliance badge states.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// An applicant is known here by role id and time alone, with no name or power. The apply list and
// the audit response both return a list of these, so the same code can read the applicants from
// either. An audit request names one applicant, so several decisions take several requests.
#define MSGPROTO_FIELDS_CProtoAllianceApplicant(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(ApplyTime, U32)

// Sent as C2S_GET_ALLIANCE_APPLY_LIST.
#define MSGPROTO_FIELDS_CProtoC2SGetAllianceApplyList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_ALLIANCE_APPLY_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetAllianceApplyListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(AllianceApplicant, CProtoAllianceApplicant)

// Sent as C2S_AUDIT_ALLIANCE_APPLICANT.
#define MSGPROTO_FIELDS_CProtoC2SAuditAllianceApplicant(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ApplicantRoleId, U64) \
  FIELD(Option, N32)

// Arrives as S2C_AUDIT_ALLIANCE_APPLICANT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAuditAllianceApplicantResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(AllianceApplicant, CProtoAllianceApplicant)

// One cell of the privilege matrix: a position and its flag for the power named by the enclosing
// CProtoAlliancePower. On its own it does not say which power it concerns.
#define MSGPROTO_FIELDS_CProtoAlliancePos2Has(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Position, N32) \
  FIELD(HasPower, N8)

// One row of the matrix. Two powers over five positions make two of these records with five cells
// each. The request to set powers nests the same CProtoAlliancePowerList that arrives from the
// server, so a list received can be edited and sent back in the same shape.
#define MSGPROTO_FIELDS_CProtoAlliancePower(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PowerId, N32) \
  LIST(AlliancePos2Has, CProtoAlliancePos2Has)

// Arrives as S2C_SYN_ALLIANCE_POWER_LIST.
#define MSGPROTO_FIELDS_CProtoAlliancePowerList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AlliancePower, CProtoAlliancePower)

// Sent as C2S_ALLIANCE_POWER_SET.
#define MSGPROTO_FIELDS_CProtoC2SAlliancePowerSet(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(AlliancePowerList, CProtoAlliancePowerList)

// Arrives as S2C_ALLIANCE_POWER_SET_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAlliancePowerSetResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// The flag belongs to one FuncID; a list entry is needed for each function whose badge is
// described.
#define MSGPROTO_FIELDS_CProtoAllianceCornerFunc(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FuncID, N32) \
  FIELD(IsShow, N8)

#define MSGPROTO_FIELDS_CProtoAllianceCornerList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(AllianceCornerFunc, CProtoAllianceCornerFunc)

// The entries sit two levels down, in the AllianceCornerFunc list of the nested
// AllianceCornerList.
#define MSGPROTO_FIELDS_CProtoS2CNotifyAllianceCorner(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(AllianceCornerList, CProtoAllianceCornerList)

// The matrix types depend on each other in a chain, so their order here is cell, row, list, then
// the set request. The badge types follow the same way, from CProtoAllianceCornerFunc to the
// notification.
#define MSGPROTO_RECORDS_ALLIANCE_ADMIN(X) \
  X(CProtoAllianceApplicant) \
  X(CProtoC2SGetAllianceApplyList) \
  X(CProtoS2CGetAllianceApplyListResp) \
  X(CProtoC2SAuditAllianceApplicant) \
  X(CProtoS2CAuditAllianceApplicantResp) \
  X(CProtoAlliancePos2Has) \
  X(CProtoAlliancePower) \
  X(CProtoAlliancePowerList) \
  X(CProtoC2SAlliancePowerSet) \
  X(CProtoS2CAlliancePowerSetResp) \
  X(CProtoAllianceCornerFunc) \
  X(CProtoAllianceCornerList) \
  X(CProtoS2CNotifyAllianceCorner)

namespace game {
// Adding a field list above is not enough for a new record: only the names in the list macro are
// passed to MSGPROTO_DECLARE here.
MSGPROTO_RECORDS_ALLIANCE_ADMIN(MSGPROTO_DECLARE)
}  // namespace game
