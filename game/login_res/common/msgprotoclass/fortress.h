// Fortress records: zone occupation and its cooldowns, the war season, fort holders and scores,
// the central fort's contribution rank, titles and notice.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

// Sent as C2S_FORTRESS_OCCUPY.
#define MSGPROTO_FIELDS_CProtoC2SFortressOccupy(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(PosX, N32) \
  FIELD(PosY, N32)

// Arrives as S2C_FORTRESS_OCCUPY_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressOccupyResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Shared by two messages: CProtoS2CSynPlayerFortressMoveData wraps it alone, and the enter-game
// reply carries it beside the rest of the role's state, so a field added here reaches both.
// JoinTimes may be 0 but not negative.
#define MSGPROTO_FIELDS_CProtoFortressMoveData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(JoinCd, U32) \
  FIELD(MoveCd, U32) \
  FIELD(JoinTimes, N32, range::kCount)

// Arrives as S2C_SYN_FORTRESS_MOVE_DATA.
#define MSGPROTO_FIELDS_CProtoS2CSynPlayerFortressMoveData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(FortressMoveData, CProtoFortressMoveData)

// Arrives as S2C_FORTRESS_STATUS_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CFortressStatusNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Status, N32, range::kFlag)

// Sent as C2S_CHECK_FORTRESS.
#define MSGPROTO_FIELDS_CProtoC2SCheckFortress(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FortressId, U64)

// Arrives as S2C_CHECK_FORTRESS_RESP.
#define MSGPROTO_FIELDS_CProtoS2CCheckFortressResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(FortressId, U64) \
  FIELD(Tid, N32) \
  FIELD(OpenTime, U32) \
  FIELD(AllianceId, U64) \
  FIELD(ChairmanId, U64)

// One alliance's row in CProtoS2CFortressRankResp. It has no place field, unlike the role rows of
// CProtoFortressBattleRankInfo, so a reader that needs a place has the score, the times and the
// row's position to go by. A Score of 0 is within range::kPoints; -1 is not.
#define MSGPROTO_FIELDS_CProtoFortressRankInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(AllianceId, U64) \
  FIELD(Score, N32, range::kPoints) \
  FIELD(RiseTime, U32) \
  FIELD(DeclineTime, U32)

// Sent as C2S_FORTRESS_RANK.
#define MSGPROTO_FIELDS_CProtoC2SFortressRank(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(FortressId, U64)

// Arrives as S2C_FORTRESS_RANK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressRankResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Status, N32, range::kBetween<0, 2>) \
  FIELD(EndTime, U32) \
  LIST(FortressRankInfo, CProtoFortressRankInfo)

// Arrives as S2C_FORTRESS_END_TIME_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CFortressEndTimeNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Tid, N32) \
  FIELD(EndTime, U32)

// Arrives as S2C_FORTRESS_WAR_END_TIME_NOTIFY.
#define MSGPROTO_FIELDS_CProtoS2CFortressWarEndTimeNotify(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(EndTime, U32)

// Rank takes range::kRankOrNone, so 0 is accepted and stands for no place; range::kRank starts at
// 1 and would have such a row refused. Code that sorts or indexes by Rank must treat 0 apart, or a
// role without a place comes ahead of the first.
#define MSGPROTO_FIELDS_CProtoFortressBattleRankInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Rank, N32, range::kRankOrNone) \
  FIELD(Score, N32, range::kPoints)

// Sent as C2S_FORTRESS_BATTLE_RANK.
#define MSGPROTO_FIELDS_CProtoC2SFortressBattleRank(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_FORTRESS_BATTLE_RANK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressBattleRankResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(FortressBattleRankInfo, CProtoFortressBattleRankInfo)

// Ties a title to the role that holds it. The reply to CProtoC2SFortressAppointTitle repeats
// RoleId and Title but has no LastTime, so a reader takes that time from a row of this list.
#define MSGPROTO_FIELDS_CProtoFortressTitleInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Title, N32) \
  FIELD(LastTime, U32)

// Sent as C2S_FORTRESS_TITLE_LIST.
#define MSGPROTO_FIELDS_CProtoC2SFortressTitleList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_FORTRESS_TITLE_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressTitleListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(FortressTitleInfo, CProtoFortressTitleInfo)

// Has the same three fields and ranges as CProtoFortressBattleRankInfo, but declares Score before
// Rank and is a class of its own, so code written for one does not accept the other. The title to
// give is not part of the row; it goes out with the RoleId in CProtoC2SFortressAppointTitle.
#define MSGPROTO_FIELDS_CProtoFortressAppointTitleInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Score, N32, range::kPoints) \
  FIELD(Rank, N32, range::kRankOrNone)

// Sent as C2S_FORTRESS_APPOINT_TITLE_LIST.
#define MSGPROTO_FIELDS_CProtoC2SFortressAppointTitleList(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_FORTRESS_APPOINT_TITLE_LIST_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressAppointTitleListResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(FortressAppointTitleInfo, CProtoFortressAppointTitleInfo)

// Sent as C2S_FORTRESS_APPOINT_TITLE.
#define MSGPROTO_FIELDS_CProtoC2SFortressAppointTitle(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Title, N32)

// Arrives as S2C_FORTRESS_APPOINT_TITLE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressAppointTitleResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(RoleId, U64) \
  FIELD(Title, N32)

// Sent as C2S_FORTRESS_NOTICE.
#define MSGPROTO_FIELDS_CProtoC2SFortressNotice(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_FORTRESS_NOTICE_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressNoticeResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Notice, STR)

// Sent as C2S_FORTRESS_NOTICE_EDIT.
#define MSGPROTO_FIELDS_CProtoC2SFortressNoticeEdit(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Notice, STR)

// Arrives as S2C_FORTRESS_NOTICE_EDIT_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFortressNoticeEditResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(Notice, STR)

// Row records stand before the replies that list them, as CProtoFortressRankInfo does before
// CProtoS2CFortressRankResp; keep that order when adding one. Requests without fields, such as
// CProtoC2SFortressNotice, are listed too, because each message has its own class. A // comment
// inside the list would swallow the entries after it, since the backslashes join the lines first.
#define MSGPROTO_RECORDS_FORTRESS(X) \
  X(CProtoC2SFortressOccupy) \
  X(CProtoS2CFortressOccupyResp) \
  X(CProtoFortressMoveData) \
  X(CProtoS2CSynPlayerFortressMoveData) \
  X(CProtoS2CFortressStatusNotify) \
  X(CProtoC2SCheckFortress) \
  X(CProtoS2CCheckFortressResp) \
  X(CProtoFortressRankInfo) \
  X(CProtoC2SFortressRank) \
  X(CProtoS2CFortressRankResp) \
  X(CProtoS2CFortressEndTimeNotify) \
  X(CProtoS2CFortressWarEndTimeNotify) \
  X(CProtoFortressBattleRankInfo) \
  X(CProtoC2SFortressBattleRank) \
  X(CProtoS2CFortressBattleRankResp) \
  X(CProtoFortressTitleInfo) \
  X(CProtoC2SFortressTitleList) \
  X(CProtoS2CFortressTitleListResp) \
  X(CProtoFortressAppointTitleInfo) \
  X(CProtoC2SFortressAppointTitleList) \
  X(CProtoS2CFortressAppointTitleListResp) \
  X(CProtoC2SFortressAppointTitle) \
  X(CProtoS2CFortressAppointTitleResp) \
  X(CProtoC2SFortressNotice) \
  X(CProtoS2CFortressNoticeResp) \
  X(CProtoC2SFortressNoticeEdit) \
  X(CProtoS2CFortressNoticeEditResp)

namespace game {
// Runs MSGPROTO_DECLARE once per name, in list order. Angle brackets do not shield a comma from
// the preprocessor, so range::kBetween<0, 2> in CProtoS2CFortressRankResp reaches FIELD as two
// arguments; a macro passed as FIELD has to join them again, as __VA_ARGS__ does.
MSGPROTO_RECORDS_FORTRESS(MSGPROTO_DECLARE)
}  // namespace game
