#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace game {

std::span<const MsgBinding> PlayerMsgBindings() {
  using namespace MSGID;
  using namespace msgbind;
  static constexpr MsgBinding kBindings[] = {
    // Main and daily tasks.
    Push<CProtoS2CSynTaskList>(S2C_SYN_TASK_LIST),
    Push<CProtoS2CUpdateTaskProgress>(S2C_SYN_TASK_PROGRESS),
    Push<CProtoS2CNotifyTaskFinished>(S2C_NOTIFY_TASK_FINISHED),
    Request<CProtoC2SPickTaskAward>(C2S_PICK_TASK_AWARD, S2C_PICK_TASK_AWARD_RESP, -1),
    Awaited<CProtoS2CPickTaskAwardResp>(S2C_PICK_TASK_AWARD_RESP),
    Push<CProtoS2CDailyTaskSynList>(S2C_DAILY_TASK_SYN_LIST),
    Request<CProtoC2SDailyTaskChangeStatus>(
        C2S_DAILY_TASK_CHANGE_STATUS, S2C_DAILY_TASK_CHANGE_STATUS_RESP, -1),
    Awaited<CProtoS2CDailyTaskChangeStatusResp>(S2C_DAILY_TASK_CHANGE_STATUS_RESP),
    Request<CProtoC2SDailyTaskRefresh>(C2S_DAILY_TASK_REFRESH, S2C_DAILY_TASK_REFRESH_RESP, -1),
    Awaited<CProtoS2CDailyTaskRefreshResp>(S2C_DAILY_TASK_REFRESH_RESP),
  };
  return kBindings;
}

}  // namespace game
