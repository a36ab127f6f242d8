// The player's main tasks: the lists by category, the one finished task offered for picking, the
// titles, and the pick request, whose reward shows once the server grants it.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoTaskList;
struct CProtoS2CSynTaskList;
struct CProtoS2CUpdateTaskProgress;
struct CProtoS2CPickTaskAwardResp;
struct CProtoS2CNotifyTaskFinished;

#define ENUM_ETaskRewardType(X) \
  X(Gold, 1)                    \
  X(Diamond, 2)                 \
  X(Vip, 3)
GAME_DECLARE_ENUM(ETaskRewardType, ENUM_ETaskRewardType)

#define ENUM_ETaskErr(X) \
  X(NoErr, 0)            \
  X(PlayerErr, 1)        \
  X(NotExist, 2)         \
  X(NotFinish, 3)        \
  X(Picked, 4)
GAME_DECLARE_ENUM(ETaskErr, ENUM_ETaskErr)

// One main task: its row of "mission_2_details.wov" with the server's status and progress over it.
struct CTaskInfo {
  int32_t id = 0;
  int32_t category = 0;
  int32_t source = 0;
  int32_t source_id = 0;
  int32_t priority = 0;
  int32_t max_display = 0;
  std::string name;
  int64_t requirement = 0;
  int64_t gold = 0;
  int32_t reward_type = 0;
  int32_t status = static_cast<int32_t>(ETaskStatus::NotFinish);
  int64_t progress = 0;
  std::string icon;
};
using TaskPtr = std::shared_ptr<CTaskInfo>;
using TaskMap = std::map<int32_t, TaskPtr>;

class CTaskList {
 public:
  static constexpr int kCategories = 5;

  // Registers the list and progress pushes, the finished notice and the pick reply.
  CTaskList();

  // Rebuilds the lists: every known entry is stored; of the finished ones only the first is
  // offered; picked entries are dropped.
  void InitFromGameMessage(const CProtoTaskList& list);
  // arr_category[0] to [4] are the categories Guide to Hero.
  std::pair<const std::array<TaskMap, kCategories>&, const TaskMap&> GetTaskList() const {
    return {arr_category, finished_task};
  }
  bool IsRecommendTaskFinished() const { return arr_category[0].empty(); }
  ECorner ShowCorner() const { return finished_task.empty() ? ECorner::None : ECorner::RedPoint; }
  // The title; "" for an id that was never received.
  std::string GetName(int32_t id) const;
  TaskPtr GetTask(int32_t id) const;
  // Sends the pick; the reward is queued when the server grants it.
  bool SendPickTaskAward(int32_t id);

  void HandleSynList(const CProtoS2CSynTaskList* push, int id = 0);
  void HandleProgress(const CProtoS2CUpdateTaskProgress* push, int id = 0);
  void HandleFinished(const CProtoS2CNotifyTaskFinished* push, int id = 0);
  void HandlePickResp(const CProtoS2CPickTaskAwardResp* reply, int id = 0);

  std::array<TaskMap, kCategories> arr_category;
  TaskMap finished_task;
  TaskMap task;
  // The task of the pick in flight.
  std::optional<int32_t> picking;
};

// The reward item kind and icon of a task reward type; none for another value.
std::optional<int> TaskRewardItemKind(int32_t reward_type);
std::string TaskRewardIcon(int32_t reward_type);

}  // namespace game
