// Alliance festival records: base information, the task board and the current task, reward
// stages, the ranking, and taking, aborting and finishing tasks.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/base.h"

// Idx and TaskId are separate numbers. The requests to pick, abort and finish a task send Idx, so
// passing a TaskId there would address something else. The board of these tasks comes with the
// base information, with the pick and finish responses and with CProtoS2CSynFestTaskList. The
// abort response carries only Result, so a changed board cannot be read from it.
#define MSGPROTO_FIELDS_CProtoFestTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32) \
  FIELD(TaskId, N32) \
  FIELD(Status, N32) \
  FIELD(PickRole, U64)

// Type and SubType say together what is granted, and Count how much; Count is the only one of the
// three with a declared range.
#define MSGPROTO_FIELDS_CProtoRewardData(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Type, N32) \
  FIELD(SubType, N32) \
  FIELD(Count, N32, range::kCount)

// A stage can grant several rewards, which is why they form a list under one StageId.
// C2S_PICK_FEST_REWARD sends a StageId and no reward, so a stage is collected as a whole. The
// query response lists what has been picked as bare numbers and not as further records of this
// type.
#define MSGPROTO_FIELDS_CProtoFestReward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(StageId, N32) \
  LIST(RewardData, CProtoRewardData)

// The ranking entry has neither a rank nor a name. A place has to come from the order of the list
// or from sorting by Points, and a name has to be looked up by RoleId. HasCompleted is an N32 and
// not a one-byte flag, and it has no declared range.
#define MSGPROTO_FIELDS_CProtoFestPlayer(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(RoleId, U64) \
  FIELD(Points, N32, range::kPoints) \
  FIELD(HasCompleted, N32)

// The current task refers to its board entry by TaskIndex, while CProtoFestTask calls its own
// number Idx. Progress is N64, unlike the N32 ids next to it, so do not narrow it when copying.
// The record comes with the base information and alone in CProtoS2CUpdateCurTask, so a progress
// update needs no new board.
#define MSGPROTO_FIELDS_CProtoFestCurTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TaskIndex, N32) \
  FIELD(TaskId, N32) \
  FIELD(OverTime, U32) \
  FIELD(Progress, N64, range::kCount)

// Sent as C2S_GET_FEST_BASE_INFO.
#define MSGPROTO_FIELDS_CProtoC2SGetFestBaseInfo(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_GET_FEST_BASE_INFO_RESP.
#define MSGPROTO_FIELDS_CProtoS2CGetFestBaseInfoResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(OpenTime, U32) \
  FIELD(CurTimeStage, N32, range::kBetween<0, 4>) \
  FIELD(NextTaskRefreshTime, U32) \
  FIELD(MyPoints, N32, range::kPoints) \
  FIELD(MyCompleteNum, N32, range::kCount) \
  FIELD(MyAbortNum, N32, range::kCount) \
  FIELD(JoinNumber, N32, range::kCount) \
  FIELD(TotalPoints, N64, range::kPoints) \
  FIELD(MaxRewardStage, N32, range::kCount) \
  LIST(FestTask, CProtoFestTask) \
  RECORD(FestCurTask, CProtoFestCurTask)

// Sent as C2S_QUERY_FEST_REWARD.
#define MSGPROTO_FIELDS_CProtoC2SQueryFestReward(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_QUERY_FEST_REWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQueryFestRewardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(FestReward, CProtoFestReward) \
  LIST(HasPickedFestReward, CProtoMessageN32)

// Sent as C2S_QUERY_FEST_RANK.
#define MSGPROTO_FIELDS_CProtoC2SQueryFestRank(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_QUERY_FEST_RANK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CQueryFestRankResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(FestPlayer, CProtoFestPlayer)

// Sent as C2S_PICK_FEST_REWARD.
#define MSGPROTO_FIELDS_CProtoC2SPickFestReward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(StageId, N32)

// Arrives as S2C_PICK_FEST_REWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickFestRewardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_PICK_FEST_TASK.
#define MSGPROTO_FIELDS_CProtoC2SPickFestTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32)

// Arrives as S2C_PICK_FEST_TASK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickFestTaskResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  LIST(FestTask, CProtoFestTask)

// Sent as C2S_ABORT_FEST_TASK.
#define MSGPROTO_FIELDS_CProtoC2SAbortFestTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32) \
  FIELD(NeedDia, N32)

// Arrives as S2C_ABORT_FEST_TASK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CAbortFestTaskResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

// Sent as C2S_FINISH_FEST_TASK.
#define MSGPROTO_FIELDS_CProtoC2SFinishFestTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Idx, N32)

// Arrives as S2C_FINISH_FEST_TASK_RESP.
#define MSGPROTO_FIELDS_CProtoS2CFinishFestTaskResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  FIELD(CurTimeStage, N32, range::kBetween<0, 4>) \
  FIELD(MyPoints, N32, range::kPoints) \
  FIELD(MyCompleteNum, N32, range::kCount) \
  FIELD(JoinNumber, N32, range::kCount) \
  FIELD(TotalPoints, N64, range::kPoints) \
  LIST(FestTask, CProtoFestTask)

// Arrives as S2C_SYN_FEST_BASE_INFO.
#define MSGPROTO_FIELDS_CProtoS2CSynFestBaseInfo(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(OpenTime, U32) \
  FIELD(CurTimeStage, N32, range::kBetween<0, 4>) \
  FIELD(ImmediatelyRequest, N8)

// Arrives as S2C_SYN_FEST_TASK_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynFestTaskList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(FestTask, CProtoFestTask)

// Arrives as S2C_UPDATE_FEST_CUR_TASK.
#define MSGPROTO_FIELDS_CProtoS2CUpdateCurTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(FestCurTask, CProtoFestCurTask)

// The five records that others nest or list come first and the messages follow. CProtoRewardData
// must also stay ahead of CProtoFestReward, which lists it. The three query requests have empty
// field lists but are entered like the rest.
#define MSGPROTO_RECORDS_ALLIANCE_FEST(X) \
  X(CProtoFestTask) \
  X(CProtoRewardData) \
  X(CProtoFestReward) \
  X(CProtoFestPlayer) \
  X(CProtoFestCurTask) \
  X(CProtoC2SGetFestBaseInfo) \
  X(CProtoS2CGetFestBaseInfoResp) \
  X(CProtoC2SQueryFestReward) \
  X(CProtoS2CQueryFestRewardResp) \
  X(CProtoC2SQueryFestRank) \
  X(CProtoS2CQueryFestRankResp) \
  X(CProtoC2SPickFestReward) \
  X(CProtoS2CPickFestRewardResp) \
  X(CProtoC2SPickFestTask) \
  X(CProtoS2CPickFestTaskResp) \
  X(CProtoC2SAbortFestTask) \
  X(CProtoS2CAbortFestTaskResp) \
  X(CProtoC2SFinishFestTask) \
  X(CProtoS2CFinishFestTaskResp) \
  X(CProtoS2CSynFestBaseInfo) \
  X(CProtoS2CSynFestTaskList) \
  X(CProtoS2CUpdateCurTask)

namespace game {
// The comma in range::kBetween<0, 4> splits it into two arguments for the preprocessor, because
// angle brackets do not group as parentheses do. A macro used as FIELD must therefore take its
// tail as variable arguments and pass it on whole, or the CurTimeStage fields will not expand
// properly.
MSGPROTO_RECORDS_ALLIANCE_FEST(MSGPROTO_DECLARE)
}  // namespace game
