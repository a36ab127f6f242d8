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
    // Paid offers, funds and store payments.
    Push<CProtoS2CSynRechargeAcList>(S2C_SYN_RECHARGE_ACTIVITY_LIST),
    Request<CProtoC2SPickGrowUpFund>(C2S_PICK_GROWUP_FUND, S2C_PICK_GROWUP_FUND_RESP, -1),
    Awaited<CProtoS2CPickGrowUpFundResp>(S2C_PICK_GROWUP_FUND_RESP),
    Push<CProtoS2CNotifyGrowUpFundBuyStatus>(S2C_NOTIFY_GROWUP_FUND_BUY_STATUS),
    Request<CProtoC2SBuyRechargeGift>(C2S_BUY_RECHARGE_GIFT, S2C_BUY_RECHARGE_GIFT_RESP, -1),
    Awaited<CProtoS2CBuyRechargeGiftResp>(S2C_BUY_RECHARGE_GIFT_RESP),
    Request<CProtoC2SPickActiveFund>(C2S_PICK_ACTIVE_FUND, S2C_PICK_ACTIVE_FUND_RESP, -1),
    Awaited<CProtoS2CPickActiveFundResp>(S2C_PICK_ACTIVE_FUND_RESP),
    Push<CProtoS2CSynActiveFundList>(S2C_SYN_ACTIVE_FUND_LIST),
    Request<CProtoC2SPickRechargeReward>(
        C2S_PICK_RECHARGE_REWARD, S2C_PICK_RECHARGE_REWARD_RESP, -1),
    Awaited<CProtoS2CPickRechargeRewardResp>(S2C_PICK_RECHARGE_REWARD_RESP),
    Request<CProtoC2SPreparePay>(C2S_PREPARE_PAY, S2C_PREPARE_PAY_RESP, -1),
    Awaited<CProtoS2CPreparePayResp>(S2C_PREPARE_PAY_RESP),
    Push<CProtoS2CNotifyPayResult>(S2C_NOTIFY_PAY_RESULT),
    Push<CProtoS2CNotifyAfterRecharge>(S2C_NOTIFY_AFTER_RECHARGE),
    // Friends, invitees, outside-account bindings and mail contacts.
    Push<CProtoS2CFriendNotify>(S2C_FRIEND_NOTIFY),
    Push<CProtoS2CFriendApplyNotify>(S2C_FRIEND_APPLY_NOTIFY),
    Send<CProtoC2SSendFriendApply>(C2S_SEND_FRIEND_APPLY),
    Push<CProtoS2CSendFriendApplyResp>(S2C_SEND_FRIEND_APPLY_RESP),
    Request<CProtoC2SDelFriend>(C2S_DEL_FRIEND, S2C_DEL_FRIEND_RESP, -1),
    Awaited<CProtoS2CDelFriendResp>(S2C_DEL_FRIEND_RESP),
    Request<CProtoC2SProcessFriendApply>(
        C2S_PROCESS_FRIEND_APPLY, S2C_PROCESS_FRIEND_APPLY_RESP, -1),
    Awaited<CProtoS2CProcessFriendApplyResp>(S2C_PROCESS_FRIEND_APPLY_RESP),
    Request<CProtoC2SGetInviteesList>(C2S_GET_INVITEES_LIST, S2C_GET_INVITEES_LIST_RESP, -1),
    Awaited<CProtoS2CGetInviteesListResp>(S2C_GET_INVITEES_LIST_RESP),
    Request<CProtoC2SReceiveInvitees>(C2S_RECEIVE_INVITEES, S2C_RECEIVE_INVITEES_RESP, -1),
    Awaited<CProtoS2CReceiveInviteesResp>(S2C_RECEIVE_INVITEES_RESP),
    Send<CProtoC2SGetSdkId2InvitationCode>(C2S_GET_SDKID_2_INVITATION_CODE),
    Push<CProtoS2CGetSdkId2InvitationCodeResp>(S2C_GET_SDKID_2_INVITATION_CODE_RESP),
    Send<CProtoC2SPlatformGetFriendList>(C2S_PLATFORM_GET_FRIEND_LIST),
    Push<CProtoS2CPlatformGetFriendListResp>(S2C_PLATFORM_GET_FRIEND_LIST_RESP),
    Send<CProtoC2SPlayerPlatformBind>(C2S_PLAYER_PLATFORM_BIND),
    Push<CProtoS2CPlayerPlatformBindResp>(S2C_PLAYER_PLATFORM_BIND_RESP),
    Request<CProtoC2SGetContacts>(C2S_GET_CONTACTS, S2C_GET_CONTACTS_RESP, -1),
    Awaited<CProtoS2CGetContactsResp>(S2C_GET_CONTACTS_RESP),
  };
  return kBindings;
}

}  // namespace game
