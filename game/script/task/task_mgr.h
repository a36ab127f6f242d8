// The task manager: the main tasks and the daily tasks, both filled from the enter reply.
#pragma once
#include "game/script/task/task_daily.h"
#include "game/script/task/task_list.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;

class CTaskMgr {
 public:
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);

  CTaskList task_list;
  CTaskDaily task_daily;
};

namespace task_mgr {
// The module load: puts the task manager on the game client.
void Init();
}  // namespace task_mgr

}  // namespace game
