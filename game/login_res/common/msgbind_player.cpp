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
    // Points activities.
    Push<CProtoS2CActivityUpdate>(S2C_ACTIVITY_LIST_UPDATE),
    Push<CProtoS2CActivityEnd>(S2C_ACTIVITY_LIST_END),
    Request<CProtoC2SActivityRefresh>(C2S_ACTIVITY_REFRESH, S2C_ACTIVITY_REFRESH_RESP, -1),
    Awaited<CProtoS2CActivityRefreshResp>(S2C_ACTIVITY_REFRESH_RESP),
    Request<CProtoC2SActivityReceivePhaseBonus>(
        C2S_ACTIVITY_RECEIVE_PHASE_BONUS, S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, -1),
    Awaited<CProtoS2CActivityReceivePhaseBonusResp>(S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP),
    Request<CProtoC2SActivityGetRank>(C2S_ACTIVITY_GET_RANK, S2C_ACTIVITY_GET_RANK_RESP, -1),
    Awaited<CProtoS2CActivityGetRankResp>(S2C_ACTIVITY_GET_RANK_RESP),
    Push<CProtoS2CActivityPointChange>(S2C_ACTIVITY_POINT_CHANGE),
    Request<CProtoMessageN32>(C2S_GET_FORTRESS_POINT_PARAM, S2C_GET_FORTRESS_POINT_PARAM_RESP, -1),
    Awaited<CProtoS2CGetFortressPointParamResp>(S2C_GET_FORTRESS_POINT_PARAM_RESP),
  };
  return kBindings;
}

}  // namespace game
