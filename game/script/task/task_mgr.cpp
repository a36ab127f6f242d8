/*
 * Fills the main tasks and then the daily tasks from one enter reply, and places a new manager on
 * the game client when there is one.
 */
#include "game/script/task/task_mgr.h"

#include <memory>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"

namespace game {

void CTaskMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  task_list.InitFromGameMessage(reply.TaskList);
  task_daily.InitFromGameMessage(reply.S2CDailyTaskSynList);
}

namespace task_mgr {

void Init() {
  if (g_game_client) g_game_client->mgr_task.reset(std::make_unique<CTaskMgr>());
}

}  // namespace task_mgr

}  // namespace game
