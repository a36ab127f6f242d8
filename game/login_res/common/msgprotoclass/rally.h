// Rally records: opening, joining, supporting, listing and dismissing rallies, the scout report
// of a rally's target, and rally updates.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/mail.h"

// Sent as C2S_RALLY.
#define MSGPROTO_FIELDS_CProtoC2SRally(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TargetId, U64) \
  FIELD(TargetType, N32) \
  FIELD(UseTime, N32) \
  FIELD(LimitPower, N32) \
  FIELD(ArmyId, N32) \
  FIELD(Hostility, N32) \
  FIELD(PostX, N32) \
  FIELD(PostY, N32)

// Arrives as S2C_RALLY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRallyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_RALLY_RESPONSE.
#define MSGPROTO_FIELDS_CProtoC2SRallyResponse(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RallyId, U64) \
  FIELD(ArmyId, N32)

// Arrives as S2C_RALLY_RESPONSE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRallyResponseResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_RALLY_SUPPORT.
#define MSGPROTO_FIELDS_CProtoC2SRallySupport(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RallyId, U64) \
  FIELD(ArmyId, N32)

// Arrives as S2C_RALLY_SUPPORT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRallySupportResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_RALLY_CHECK.
#define MSGPROTO_FIELDS_CProtoC2SRallyCheck(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SeeType, N32)

// With no heroes a march takes 36 bytes: two 8-byte ids, two 4-byte times, the 4-byte list count
// and the 8-byte PowerVal. PowerVal keeps the bits it was read from and makes decimal text only
// when its value is asked for. The rule at the end of the file compares the times of
// CProtoRallyInfo, not these.
#define MSGPROTO_FIELDS_CProtoRallyMarchInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(MarchId, U64) \
  FIELD(StartTime, N32) \
  FIELD(EndTime, N32) \
  LIST(FullArmyHero, CProtoFullArmyHero) \
  FIELD(PowerVal, N64, range::kPower)

// Shared by two messages, as list elements in CProtoS2CRallyCheckResp and inline in
// CProtoS2CRallyNotify, so a change to the fields or their order changes both on the wire. Without
// marches it takes 87 bytes, and one march without heroes brings it to 123. The dispatcher refuses
// a Status outside 1..4, while Read itself stores the number as it came.
#define MSGPROTO_FIELDS_CProtoRallyInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SeeType, N32) \
  FIELD(RallyId, U64) \
  FIELD(Status, N32, range::kBetween<1, 4>) \
  FIELD(RoleId, U64) \
  FIELD(FormX, N32) \
  FIELD(FormY, N32) \
  FIELD(TargetId, U64) \
  FIELD(TargetSpotType, N32) \
  FIELD(ToX, N32) \
  FIELD(ToY, N32) \
  FIELD(StartTime, N32) \
  FIELD(EndTime, N32) \
  FIELD(LimitPower, N32, range::kPower) \
  LIST(RallyMarchInfo, CProtoRallyMarchInfo) \
  FIELD(LimitCount, N32, range::kCount) \
  FIELD(SpyReport, N8) \
  FIELD(EarlyWarning, N8) \
  FIELD(Corner, N8) \
  FIELD(Hostility, N32) \
  FIELD(AllianceId, U64)

// Arrives as S2C_RALLY_CHECK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRallyCheckResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SeeType, N32) \
  LIST(RallyInfo, CProtoRallyInfo)

// Sent as C2S_CANCEL_RALLY.
#define MSGPROTO_FIELDS_CProtoC2SCancelRally(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RallyId, U64)

// Arrives as S2C_CANCEL_RALLY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCancelRallyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_RALLY_LOOKUP_SPY_REPORT.
#define MSGPROTO_FIELDS_CProtoC2SRallyLookupSpyReport(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RallyId, U64)

// Arrives as S2C_RALLY_LOOKUP_SPY_REPORT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CRallyLookupSpyReportResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(RallyId, U64) \
  LIST(MailInfo, CProtoMailInfo)

// Sent as C2S_RALLY_CLOSE.
#define MSGPROTO_FIELDS_CProtoC2SRallyClose(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(SeeType, N32)

// Arrives as S2C_RALLY_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CRallyNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(UpdateType, N32) \
  RECORD(RallyInfo, CProtoRallyInfo)

// The order follows what holds what: CProtoRallyMarchInfo comes before CProtoRallyInfo, and that
// before the check response and the notice, because a nested class must be complete where it is
// used as a member.
#define MSGPROTO_RECORDS_RALLY(X) \
  X(CProtoC2SRally) \
  X(CProtoS2CRallyResp) \
  X(CProtoC2SRallyResponse) \
  X(CProtoS2CRallyResponseResp) \
  X(CProtoC2SRallySupport) \
  X(CProtoS2CRallySupportResp) \
  X(CProtoC2SRallyCheck) \
  X(CProtoRallyMarchInfo) \
  X(CProtoRallyInfo) \
  X(CProtoS2CRallyCheckResp) \
  X(CProtoC2SCancelRally) \
  X(CProtoS2CCancelRallyResp) \
  X(CProtoC2SRallyLookupSpyReport) \
  X(CProtoS2CRallyLookupSpyReportResp) \
  X(CProtoC2SRallyClose) \
  X(CProtoS2CRallyNotify)

namespace game {
// Has to come before the rule below, which names game::CProtoRallyInfo and reads its fields. The
// rule can still follow the classes because kNestedChecked is a template, so whether a nested
// record is checked is not asked here.
MSGPROTO_RECORDS_RALLY(MSGPROTO_DECLARE)
}  // namespace game

// A rally ends no sooner than it starts.
MSGPROTO_RULE(CProtoRallyInfo, rec) {
  // The field names go along with the values so that a break can say which fields disagree. With
  // StartTime 100, an EndTime of 100 holds and 99 breaks the rule. Declaring it also counts for
  // the classes that hold this record: CProtoS2CRallyNotify has no range of its own but is
  // kChecked through it.
  return game::msgproto::NotBelow<game::CProtoRallyInfo>("EndTime", rec.EndTime, "StartTime", rec.StartTime);
}
