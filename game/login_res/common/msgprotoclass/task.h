// Task records: main tasks with their progress and award, and the timed daily tasks.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

#define MSGPROTO_FIELDS_CProtoTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TaskID, N32) \
  FIELD(Status, N32, range::kBetween<1, 3>) \
  FIELD(Progress, N32, range::kCount)

#define MSGPROTO_FIELDS_CProtoTaskList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Task, CProtoTask)

// Arrives as S2C_SYN_TASK_LIST.
#define MSGPROTO_FIELDS_CProtoS2CSynTaskList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  RECORD(TaskList, CProtoTaskList)

// Arrives as S2C_SYN_TASK_PROGRESS.
#define MSGPROTO_FIELDS_CProtoS2CUpdateTaskProgress(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Task, CProtoTask)

// Sent as C2S_PICK_TASK_AWARD.
#define MSGPROTO_FIELDS_CProtoC2SPickTaskAward(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TaskID, N32)

// Arrives as S2C_PICK_TASK_AWARD_RESP.
#define MSGPROTO_FIELDS_CProtoS2CPickTaskAwardResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(TaskList, CProtoTaskList)

// Arrives as S2C_NOTIFY_TASK_FINISHED.
#define MSGPROTO_FIELDS_CProtoS2CNotifyTaskFinished(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(TaskID, N32)

#define MSGPROTO_FIELDS_CProtoDailyTask(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, N32) \
  FIELD(Tid, N32) \
  FIELD(Status, N32, range::kBetween<0, 3>) \
  FIELD(StartTime, U64)

// Arrives as S2C_DAILY_TASK_SYN_LIST.
#define MSGPROTO_FIELDS_CProtoS2CDailyTaskSynList(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(DailyTask, CProtoDailyTask)

// Sent as C2S_DAILY_TASK_CHANGE_STATUS.
#define MSGPROTO_FIELDS_CProtoC2SDailyTaskChangeStatus(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Id, N32) \
  FIELD(Tid, N32) \
  FIELD(Status, N32)

// Arrives as S2C_DAILY_TASK_CHANGE_STATUS_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDailyTaskChangeStatusResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32) \
  RECORD(DailyTask, CProtoDailyTask)

// Sent as C2S_DAILY_TASK_REFRESH.
#define MSGPROTO_FIELDS_CProtoC2SDailyTaskRefresh(FIELD, SECRET, LIST, RECORD, LOCAL)

// Arrives as S2C_DAILY_TASK_REFRESH_RESP.
#define MSGPROTO_FIELDS_CProtoS2CDailyTaskRefreshResp(FIELD, SECRET, LIST, RECORD, LOCAL) \
  FIELD(Result, N32)

#define MSGPROTO_RECORDS_TASK(X) \
  X(CProtoTask) \
  X(CProtoTaskList) \
  X(CProtoS2CSynTaskList) \
  X(CProtoS2CUpdateTaskProgress) \
  X(CProtoC2SPickTaskAward) \
  X(CProtoS2CPickTaskAwardResp) \
  X(CProtoS2CNotifyTaskFinished) \
  X(CProtoDailyTask) \
  X(CProtoS2CDailyTaskSynList) \
  X(CProtoC2SDailyTaskChangeStatus) \
  X(CProtoS2CDailyTaskChangeStatusResp) \
  X(CProtoC2SDailyTaskRefresh) \
  X(CProtoS2CDailyTaskRefreshResp)

namespace game {
MSGPROTO_RECORDS_TASK(MSGPROTO_DECLARE)
}  // namespace game
