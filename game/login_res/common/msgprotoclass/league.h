// League records: league lists and the detail of one league with its members.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Repeats many fields of CProtoS2CShowMyLeagueDetail, but each record spells out its own list, so
// a field added to one does not appear in the other. Param1 is U32 while Param2 is N32.
#define MSGPROTO_FIELDS_CProtoS2CLeagueListElem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(LeagueID, U64) \
  FIELD(LeagueName, STR) \
  FIELD(LeaderID, U64) \
  FIELD(LeaderName, STR) \
  FIELD(Icon, N32) \
  FIELD(MemberCount, N32) \
  FIELD(MaxMemberCount, N32) \
  FIELD(Language, N32) \
  FIELD(JoinLimit, N32) \
  FIELD(LimitType, N32) \
  FIELD(LimitValue, N32) \
  FIELD(GolderCup, N32) \
  FIELD(LeagueCountryID, N32) \
  FIELD(Param1, U32) \
  FIELD(Param2, N32) \
  FIELD(LeagueLv, N32) \
  FIELD(LeagueExp, N32) \
  FIELD(LeagueAreaId, N32)

#define MSGPROTO_FIELDS_CProtoC2SLeagueList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(MessageU64, CProtoMessageU64)

#define MSGPROTO_FIELDS_CProtoS2CLeagueListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(S2CLeagueListElem, CProtoS2CLeagueListElem)

// MartMoney and Materials are N64, so they are read as numbers through the signed NumberOf; the
// scores and counts are N32.
#define MSGPROTO_FIELDS_CProtoS2CShowMyLeagueDetail(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(LeagueID, U64) \
  FIELD(LeagueName, STR) \
  FIELD(LeaderID, U64) \
  FIELD(LeaderName, STR) \
  FIELD(Icon, N32) \
  FIELD(LeagueScore, N32) \
  FIELD(MemberCount, N32) \
  FIELD(MaxMemberCount, N32) \
  FIELD(CreateTime, U32) \
  FIELD(Content, STR) \
  FIELD(ContentSpeaker, U64) \
  FIELD(Language, N32) \
  FIELD(JoinLimit, N32) \
  FIELD(LimitType, N32) \
  FIELD(LimitValue, N32) \
  FIELD(GolderCup, N32) \
  FIELD(LeagueCountryID, N32) \
  FIELD(PublicityEndTime, U32) \
  FIELD(LeagueLv, N32) \
  FIELD(LeagueExp, N32) \
  FIELD(LeagueAreaId, N32) \
  FIELD(MartMoney, N64) \
  FIELD(HasReleaseMission, N32) \
  FIELD(Materials, N64)

// A member is known by RoleID alone; the row has no name. Profession is N8 here but N32 in
// CProtoS2COpenLeagueDetailResp.
#define MSGPROTO_FIELDS_CProtoS2CLeagueMemberListElem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleID, U64) \
  FIELD(Profession, N8) \
  FIELD(LeagueExitTime, U32) \
  FIELD(IsJoinLeagueWar, N32) \
  FIELD(GolderCup, N32) \
  FIELD(JoinTime, U32) \
  FIELD(LastViewLeagueLevel, N32) \
  FIELD(Gongxun, N32) \
  FIELD(Level, N32) \
  FIELD(OfflineTime, U32) \
  FIELD(TechLv, N32)

// Gives the member rows a record of their own, which the detail reply holds as a RECORD next to
// the league's data.
#define MSGPROTO_FIELDS_CProtoS2CLeagueMemberList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(S2CLeagueMemberListElem, CProtoS2CLeagueMemberListElem)

// Result and LeagueID occur both here and in the nested CProtoS2CShowMyLeagueDetail, so be clear
// which of the two a handler reads.
#define MSGPROTO_FIELDS_CProtoS2COpenLeagueDetailResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(LeagueID, U64) \
  RECORD(S2CShowMyLeagueDetail, CProtoS2CShowMyLeagueDetail) \
  RECORD(S2CLeagueMemberList, CProtoS2CLeagueMemberList) \
  FIELD(Profession, N32)

// The order runs from the inside out: member row, member list, then the detail reply that holds
// the list.
#define MSGPROTO_RECORDS_LEAGUE(X) \
  X(CProtoS2CLeagueListElem) \
  X(CProtoC2SLeagueList) \
  X(CProtoS2CLeagueListResp) \
  X(CProtoS2CShowMyLeagueDetail) \
  X(CProtoS2CLeagueMemberListElem) \
  X(CProtoS2CLeagueMemberList) \
  X(CProtoS2COpenLeagueDetailResp)

namespace game {
MSGPROTO_RECORDS_LEAGUE(MSGPROTO_DECLARE)
}  // namespace game
