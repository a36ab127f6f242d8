// The player's daily tasks: the timed tasks the server offers, one running at a time, their
// templates, time left and badge, and the start, stop, collect and refresh requests.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/msgprotoclass/task_value.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoS2CDailyTaskSynList;
struct CProtoS2CDailyTaskChangeStatusResp;
struct CProtoS2CDailyTaskRefreshResp;

#define ENUM_ETaskDailyRes(X) \
  X(Gold, 1)                  \
  X(Tili, 2)                  \
  X(Reserve, 3)               \
  X(Res1, 4)                  \
  X(Res2, 5)                  \
  X(Res3, 6)
GAME_DECLARE_ENUM(ETaskDailyRes, ENUM_ETaskDailyRes)

#define ENUM_EDailyTaskChangeStatusErr(X) \
  X(NoErr, 0)                             \
  X(PlayerErr, 1)                         \
  X(TaskErr, 2)                           \
  X(StatusErr, 3)                         \
  X(TwoStart, 4)                          \
  X(NoDrawErr, 5)                         \
  X(OtherErr, 6)
GAME_DECLARE_ENUM(EDailyTaskChangeStatusErr, ENUM_EDailyTaskChangeStatusErr)

#define ENUM_EDailyTaskRefreshErr(X) \
  X(NoErr, 0)                        \
  X(PlayerErr, 1)                    \
  X(LackItemErr, 2)
GAME_DECLARE_ENUM(EDailyTaskRefreshErr, ENUM_EDailyTaskRefreshErr)

struct CRgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const CRgb&) const = default;
};

// One daily task over its template row.
class CTaskDailyInfo {
 public:
  CTaskDailyInfo(const CProtoDailyTask& record, WovRecordPtr row);

  int32_t GetId() const { return id; }
  int32_t GetTaskId() const { return task_id; }
  ETaskDailyStatus GetStatus() const { return status; }
  std::string GetName() const;
  std::string GetQualityIcon() const;
  // (text colour, background colour) of the quality; quality 1's for a quality outside 1 to 6.
  std::pair<CRgb, CRgb> GetNameColor() const;
  std::string GetRewardsNote() const;
  // The non-zero reward items among Item_1 to Item_3 and their counts, in column order.
  std::vector<int32_t> GetItems() const;
  std::vector<int64_t> GetItemCount() const;
  // Rss_1 to Rss_6, zeros included.
  std::array<int64_t, 6> GetRes() const;
  int64_t GetTotalTime() const;
  // (seconds left, expired). A running task found expired turns Finish here and raises
  // CORNER_UPDATE.
  std::pair<int64_t, bool> GetLeftTime();

  int32_t id = 0;
  int32_t task_id = 0;
  int64_t start_time = 0;
  ETaskDailyStatus status = ETaskDailyStatus::Show;
  WovRecordPtr wov;

 private:
  int Quality() const;
};
using TaskDailyPtr = std::shared_ptr<CTaskDailyInfo>;

class CTaskDaily {
 public:
  // Registers the list push and the status and refresh replies.
  CTaskDaily();

  // Replaces the map by the tasks not in Hide; a task whose template the table lacks is left out
  // with a console line.
  void InitFromGameMessage(const CProtoS2CDailyTaskSynList& list);
  std::vector<TaskDailyPtr> GetTaskList() const;
  TaskDailyPtr GetTaskById(int32_t id) const;
  std::vector<TaskDailyPtr> GetTaskStarted() const;
  std::optional<int32_t> CheckHasStart() const;
  ECorner ShowCorner() const;
  int64_t GetHighestLevel() const;
  std::string GetRefreshTimeString() const;
  bool SendStatusChange(int32_t id, int32_t tid, ETaskDailyStatus status);
  bool SendTaskRefresh();

  void HandleSynList(const CProtoS2CDailyTaskSynList* push, int id = 0);
  void HandleStatusResp(const CProtoS2CDailyTaskChangeStatusResp* reply, int id = 0);
  void HandleRefreshResp(const CProtoS2CDailyTaskRefreshResp* reply, int id = 0);

  std::map<int32_t, TaskDailyPtr> task;
};

}  // namespace game
