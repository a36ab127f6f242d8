// Alliance member records: the member list with its teams, positions, team changes,
// resignation, expulsion, leaving and team names, and the member data for mail.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_ALLIANCE_APPOINT.
#define MSGPROTO_FIELDS_CProtoC2SAllianceAppoint(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AppointRoleId, U64) \
  FIELD(Position, N32)

// Arrives as S2C_ALLIANCE_APPOINT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceAppointResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Position, N32)

// Sent as C2S_ALLIANCE_INTO_THE_TEAM.
#define MSGPROTO_FIELDS_CProtoC2SAllianceIntoTheTeam(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(IntoRoleId, U64)

// Arrives as S2C_ALLIANCE_INTO_THE_TEAM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceIntoTheTeamResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_REMOVE_THE_TEAM.
#define MSGPROTO_FIELDS_CProtoC2SAllianceRemoveTheTeam(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RemoveRoleId, U64)

// Arrives as S2C_ALLIANCE_REMOVE_THE_TEAM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceRemoveTheTeamResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_RESIGNATION.
#define MSGPROTO_FIELDS_CProtoC2SAllianceResignation(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Position, N32)

// Arrives as S2C_ALLIANCE_RESIGNATION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceResignationResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_EXPULSION.
#define MSGPROTO_FIELDS_CProtoC2SAllianceExpulsion(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ExpulsionRoleId, U64)

// Arrives as S2C_ALLIANCE_EXPULSION_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceExpulsionResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_LEAVE.
#define MSGPROTO_FIELDS_CProtoC2SAllianceLeave(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceId, U64)

// Arrives as S2C_ALLIANCE_LEAVE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceLeaveResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_ALLIANCE_TEAM_SET_NAME.
#define MSGPROTO_FIELDS_CProtoC2SAllianceTeamSetName(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Name, STR)

// Arrives as S2C_ALLIANCE_TEAM_SET_NAME_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAllianceTeamSetNameResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// One row of the member list. Each field name becomes a member of the record, so MemberBefore
// reads DeveVal, PowerVal, KillEnemy and ConstributeVal under exactly these spellings, and a
// rename has to be made in both places. Those four are 64-bit counts that the sort reads as
// decimal text, an unset one counting as 0. It compares power ahead of kills, so the order of the
// fields here is not the order of the sort.
#define MSGPROTO_FIELDS_CProtoAllianceMember(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(AllianceUid, U64) \
  FIELD(Position, N32) \
  FIELD(TeamId, U64) \
  FIELD(Online, N32) \
  FIELD(DeveVal, N64, range::kPoints) \
  FIELD(KillEnemy, N64, range::kCount) \
  FIELD(PowerVal, N64, range::kPower) \
  FIELD(ConstributeVal, N64, range::kPoints)

// The name of a team, sent once per team in the same response as the members. A member row carries
// just a TeamId, so showing a member's team name means finding the entry here with the same
// TeamId.
#define MSGPROTO_FIELDS_CProtoAllianceTeam(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TeamId, U64) \
  FIELD(TeamName, STR)

// Sent as C2S_GET_ALLIANCE_MEMBER_LIST.
#define MSGPROTO_FIELDS_CProtoC2SGetAllianceMemberList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceUid, U64)

// Arrives as S2C_GET_ALLIANCE_MEMBER_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetAllianceMemberListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(AllianceMember, CProtoAllianceMember) \
  LIST(AllianceTeam, CProtoAllianceTeam)

// Despite the C2S in its name, this is an element of the list inside
// CProtoS2CQueryAllianceMemberInfoForMailResp, so it arrives with that response.
#define MSGPROTO_FIELDS_CProtoC2SMemberInfoForMail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(RoleName, STR) \
  FIELD(BindName, N32) \
  FIELD(IsOnline, N8) \
  FIELD(VipLv, N32) \
  FIELD(FaceId, N32) \
  FIELD(Position, N32)

// A request without fields: it names no alliance, and the response carries the AllianceUid that
// its members belong to.
#define MSGPROTO_FIELDS_CProtoC2SQueryAllianceMemberInfoForMail(FIELD, SECRET, LIST, RECORD, LOCAL)

// The alliance's own data stands once beside the list, so the member entries do not repeat it.
// Result is a field like the others, and the list can be empty whatever it holds.
#define MSGPROTO_FIELDS_CProtoS2CQueryAllianceMemberInfoForMailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(AllianceUid, U64) \
  FIELD(FlagId, N32) \
  FIELD(LangId, N32) \
  FIELD(Name, STR) \
  LIST(C2SMemberInfoForMail, CProtoC2SMemberInfoForMail)

// The records that this header declares, as a list that applies the macro X to each name. A record
// needs both its MSGPROTO_FIELDS_ macro above and an entry here; with the fields macro alone no
// type comes into being. Element records stand ahead of the records that list them, as
// CProtoAllianceMember and CProtoAllianceTeam do before CProtoS2CGetAllianceMemberListResp, so
// keep that order when adding one.
#define MSGPROTO_RECORDS_ALLIANCE_MEMBER(X) \
  X(CProtoC2SAllianceAppoint) \
  X(CProtoS2CAllianceAppointResp) \
  X(CProtoC2SAllianceIntoTheTeam) \
  X(CProtoS2CAllianceIntoTheTeamResp) \
  X(CProtoC2SAllianceRemoveTheTeam) \
  X(CProtoS2CAllianceRemoveTheTeamResp) \
  X(CProtoC2SAllianceResignation) \
  X(CProtoS2CAllianceResignationResp) \
  X(CProtoC2SAllianceExpulsion) \
  X(CProtoS2CAllianceExpulsionResp) \
  X(CProtoC2SAllianceLeave) \
  X(CProtoS2CAllianceLeaveResp) \
  X(CProtoC2SAllianceTeamSetName) \
  X(CProtoS2CAllianceTeamSetNameResp) \
  X(CProtoAllianceMember) \
  X(CProtoAllianceTeam) \
  X(CProtoC2SGetAllianceMemberList) \
  X(CProtoS2CGetAllianceMemberListResp) \
  X(CProtoC2SMemberInfoForMail) \
  X(CProtoC2SQueryAllianceMemberInfoForMail) \
  X(CProtoS2CQueryAllianceMemberInfoForMailResp)

namespace game {
// Applies MSGPROTO_DECLARE to each listed name inside namespace game, which is where the alliance
// value functions find types such as CProtoAllianceMember.
MSGPROTO_RECORDS_ALLIANCE_MEMBER(MSGPROTO_DECLARE)
}  // namespace game
