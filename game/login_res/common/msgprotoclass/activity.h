// Points-activity records: schedules, details with phases and rankings, phase rewards, full
// rankings and the fortress activity's term points.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"

// StartTime takes no part in the status: PointsActivityStatus reads DelayStartTime and EndTime,
// and an item lacking either of those counts as closed. The times are U32 and the server time they
// are compared with is int64_t.
#define MSGPROTO_FIELDS_CProtoActivityItem(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32) \
  FIELD(StartTime, U32) \
  FIELD(DelayStartTime, U32) \
  FIELD(EndTime, U32)

// The list holds the same item record that CProtoS2CActivityUpdate carries singly, so a field
// added to the item reaches both messages.
#define MSGPROTO_FIELDS_CProtoActivityList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(ActivityItem, CProtoActivityItem)

// Arrives as S2C_ACTIVITY_LIST_UPDATE.
#define MSGPROTO_FIELDS_CProtoS2CActivityUpdate(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(ActivityItem, CProtoActivityItem)

// Arrives as S2C_ACTIVITY_LIST_END.
#define MSGPROTO_FIELDS_CProtoS2CActivityEnd(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32)

// Sent as C2S_ACTIVITY_REFRESH.
#define MSGPROTO_FIELDS_CProtoC2SActivityRefresh(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32)

// The range argument gives Phase its lower bound only. The upper bound depends on how many
// thresholds the enclosing CProtoS2CActivityInfo has, so the rule for that record checks it. FIELD
// is used with two arguments or with three, so a macro passed as FIELD has to accept a variable
// tail.
#define MSGPROTO_FIELDS_CProtoActivityPhase(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Phase, N8, range::kAtLeast<1>) \
  RECORD(AbstractItemArray, CProtoAbstractItemArray) \
  FIELD(Goal, N64)

// One entry can stand for a whole band of ranks: Rank 4 with LastRank 10 covers seven places. The
// single-field ranges cannot express that the two belong together, so the rule below compares
// them.
#define MSGPROTO_FIELDS_CProtoActivityRankingPlayer(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Rank, N32, range::kRank) \
  FIELD(LastRank, N32, range::kRank) \
  FIELD(Points, N32, range::kPoints) \
  FIELD(RoleId, U64) \
  FIELD(PlayerName, STR) \
  FIELD(BindName, U8) \
  RECORD(AbstractItemArray, CProtoAbstractItemArray)

// MessageN32 holds the point thresholds, and the position of an entry counted from 1 is its phase
// number. With thresholds 100, 300, 600 and Points 350, the first one above is the third, so
// phases 1 and 2 can be collected. The search stops at the first larger value, so it relies on
// ascending order. Progress is worked out from these entries and not from the Goal of a phase.
#define MSGPROTO_FIELDS_CProtoS2CActivityInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32) \
  FIELD(GroupID, N32) \
  FIELD(Points, N32, range::kPoints) \
  LIST(MessageN32, CProtoMessageN32) \
  LIST(ActivityPhase, CProtoActivityPhase) \
  LIST(ActivityRankingPlayer, CProtoActivityRankingPlayer)

// Arrives as S2C_ACTIVITY_REFRESH_RESP.
#define MSGPROTO_FIELDS_CProtoS2CActivityRefreshResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(S2CActivityInfo, CProtoS2CActivityInfo)

// Sent as C2S_ACTIVITY_RECEIVE_PHASE_BONUS.
#define MSGPROTO_FIELDS_CProtoC2SActivityReceivePhaseBonus(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32) \
  FIELD(Phase, N8)

// Arrives as S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP.
#define MSGPROTO_FIELDS_CProtoS2CActivityReceivePhaseBonusResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(ID, N32) \
  FIELD(Phase, N8, range::kAtLeast<1>)

// Sent as C2S_ACTIVITY_GET_RANK.
#define MSGPROTO_FIELDS_CProtoC2SActivityGetRank(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32)

// The record has no rank field, so a place in the ranking comes from the order of the list.
// SortActivityRank sets that order from Score and then RoleId, and does not look at AllianceUid.
#define MSGPROTO_FIELDS_CProtoActivityRank(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Score, N64, range::kPoints) \
  FIELD(AllianceUid, U64)

// Arrives as S2C_ACTIVITY_GET_RANK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CActivityGetRankResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(ID, N32) \
  LIST(ActivityRank, CProtoActivityRank)

// Arrives as S2C_ACTIVITY_POINT_CHANGE.
#define MSGPROTO_FIELDS_CProtoS2CActivityPointChange(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(ID, N32) \
  FIELD(Points, N32, range::kPoints)

// Arrives as S2C_GET_FORTRESS_POINT_PARAM_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetFortressPointParamResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Time, U32) \
  FIELD(Val, N32, range::kPoints)

// A record nested in another stands ahead of it: CProtoActivityPhase and
// CProtoActivityRankingPlayer come before CProtoS2CActivityInfo, which comes before
// CProtoS2CActivityRefreshResp. Keep that order for new entries, since C++ needs a type declared
// before it is named.
#define MSGPROTO_RECORDS_ACTIVITY(X) \
  X(CProtoActivityItem) \
  X(CProtoActivityList) \
  X(CProtoS2CActivityUpdate) \
  X(CProtoS2CActivityEnd) \
  X(CProtoC2SActivityRefresh) \
  X(CProtoActivityPhase) \
  X(CProtoActivityRankingPlayer) \
  X(CProtoS2CActivityInfo) \
  X(CProtoS2CActivityRefreshResp) \
  X(CProtoC2SActivityReceivePhaseBonus) \
  X(CProtoS2CActivityReceivePhaseBonusResp) \
  X(CProtoC2SActivityGetRank) \
  X(CProtoActivityRank) \
  X(CProtoS2CActivityGetRankResp) \
  X(CProtoS2CActivityPointChange) \
  X(CProtoS2CGetFortressPointParamResp)

namespace game {
// The field lists above are plain macro text until they are expanded. The rules below stand
// outside this namespace, which is why they write the record names with game:: in front.
MSGPROTO_RECORDS_ACTIVITY(MSGPROTO_DECLARE)
}  // namespace game

// A band of ranks runs from Rank to LastRank, one rank when they are equal.
MSGPROTO_RULE(CProtoActivityRankingPlayer, rec) {
  // Equal values pass, as the bound is "not below": Rank 4 with LastRank 4 is a band of one, while
  // LastRank 3 would break the rule.
  return game::msgproto::NotBelow<game::CProtoActivityRankingPlayer>("LastRank", rec.LastRank, "Rank", rec.Rank);
}

// Phases count from 1 along the thresholds, when there are any.
MSGPROTO_RULE(CProtoS2CActivityInfo, rec) {
  // The number of thresholds is also the highest phase number allowed.
  const std::size_t last = rec.MessageN32.size();
  // Without thresholds there is no upper bound to test. Going on with last at 0 would report every
  // phase that is set.
  if (last == 0) return std::nullopt;
  // An entry without a Phase is skipped, and the first one past the end is the only one reported.
  // With three thresholds, Phase 3 passes and Phase 4 yields a break against the range 1 to 3. The
  // cast matches the unsigned size, so a negative number would turn into a huge one and be
  // reported too.
  for (const game::CProtoActivityPhase& p : rec.ActivityPhase)
    if (p.Phase.has_value() && static_cast<std::size_t>(p.Phase.value()) > last)
      return game::msgproto::RangeBreak{game::CProtoActivityPhase::kName, "Phase", std::to_string(p.Phase.value()),
                                        "is out of range " + game::msgproto::RangeText({1, static_cast<int64_t>(last)})};
  return std::nullopt;
}
