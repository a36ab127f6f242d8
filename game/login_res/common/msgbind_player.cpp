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
    Request<CProtoC2SGetRechargeHero>(C2S_GET_RECHARGE_HERO_DATA, S2C_GET_RECHARGE_HERO_DATA_RESP, -1),
    Awaited<CProtoS2CGetRechargeHeroResp>(S2C_GET_RECHARGE_HERO_DATA_RESP),
    Request<CProtoC2SPreparePay>(C2S_PREPARE_PAY, S2C_PREPARE_PAY_RESP, -1),
    Awaited<CProtoS2CPreparePayResp>(S2C_PREPARE_PAY_RESP),
    Push<CProtoS2CNotifyPayResult>(S2C_NOTIFY_PAY_RESULT),
    Push<CProtoS2CNotifyAfterRecharge>(S2C_NOTIFY_AFTER_RECHARGE),
    // Chat.
    Send<CProtoNClient2LogicChat>(C2S_PLAYER_CHAT),
    Send<CProtoClient2LogicShare>(C2S_PLAYER_SHARE),
    Push<CProtoNLogic2ClientChatResp>(S2C_PLAYER_CHAT_RESP),
    Push<CProtoNLogic2ClientSynChat>(S2C_N_PLAYER_SYN_CHAT),
    Push<CProtoS2CSynSilenceTime>(S2C_SYN_SILENCE_TIME),
    // The mail box.
    Push<CProtoS2CSynNewMail>(S2C_SYN_NEW_MAIL),
    Send<CProtoC2SReadMail>(C2S_READ_MAIL),
    Request<CProtoC2SProcessMail>(C2S_PROCESS_MAIL, S2C_PROCESS_MAIL_RESP, -1),
    Awaited<CProtoS2CProcessMailResp>(S2C_PROCESS_MAIL_RESP),
    Request<CProtoC2SMailReceiveAward>(C2S_MAIL_RECEIVE_AWARD, S2C_MAIL_RECEIVE_AWARD_RESP, -1),
    Awaited<CProtoS2CMailReceiveAwardResp>(S2C_MAIL_RECEIVE_AWARD_RESP),
    Request<CProtoC2SDelMail>(C2S_DEL_MAIL, S2C_DEL_MAIL_RESP, -1),
    Awaited<CProtoS2CDelMailResp>(S2C_DEL_MAIL_RESP),
    Request<CProtoC2SDelPlayerMail>(C2S_DEL_PLAYER_MAIL, S2C_DEL_PLAYER_MAIL_RESP, -1),
    Awaited<CProtoS2CDelPlayerMailResp>(S2C_DEL_PLAYER_MAIL_RESP),
    Request<CProtoC2SFavourMail>(C2S_FAVOUR_MAIL, S2C_FAVOUR_MAIL_RESP, -1),
    Awaited<CProtoS2CFavourMailResp>(S2C_FAVOUR_MAIL_RESP),
    Request<CProtoC2SSendMail>(C2S_SEND_MAIL, S2C_SEND_MAIL_RESP, -1),
    Awaited<CProtoS2CSendMailResp>(S2C_SEND_MAIL_RESP),
    Request<CProtoC2SLookupBattleReportMail>(C2S_LOOKUP_BATTLE_REPORT_MAIL, S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP, -1),
    Awaited<CProtoS2CLookupBattleReportMailResp>(S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP),
    Push<CProtoS2CRechargeDataSyn>(S2C_RECHARGE_DATA_SYN),
    // Friends, invitees, outside-account bindings and mail contacts.
    Push<CProtoS2CFriendNotify>(S2C_FRIEND_NOTIFY),
    Push<CProtoS2CFriendApplyNotify>(S2C_FRIEND_APPLY_NOTIFY),
    Request<CProtoC2SSendFriendApply>(C2S_SEND_FRIEND_APPLY, S2C_SEND_FRIEND_APPLY_RESP, -1),
    Awaited<CProtoS2CSendFriendApplyResp>(S2C_SEND_FRIEND_APPLY_RESP),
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
    // Badges, the server-stop notice and notification switches.
    Send<CProtoC2SCornerStateClear>(C2S_CLEAR_CORNER),
    Push<CProtoS2CSynCornerState>(S2C_SYN_CORNER),
    Push<CProtoS2CShutdownMsg>(S2C_SHUTDOWN_MSG_SYN),
    Request<CProtoC2SSetNotificationSwitch>(
        C2S_SET_NOTIFICATION_SWITCH, S2C_SET_NOTIFICATION_SWITCH_RESP, -1),
    Awaited<CProtoS2CSetNotificationSwitchResp>(S2C_SET_NOTIFICATION_SWITCH_RESP),
    // The player attribute's pushes.
    Push<CProtoAttribute>(S2C_PLAYER_ATTR_SYN),
    Push<CProtoPlayerIntro>(S2C_PLAYER_INTRO_SYN),
    Push<CProtoPlayerPropertiesList>(S2C_SYN_PLAYER_PROPERTIES_INFO),
    // Profile, role look-ups, statistics, rankings and the item shop.
    Request<CProtoC2SReceiveVipReward>(C2S_RECEIVE_VIP_REWARD, S2C_RECEIVE_VIP_REWARD_RESP, -1),
    Awaited<CProtoS2CReceiveVipRewardResp>(S2C_RECEIVE_VIP_REWARD_RESP),
    Push<CProtoRoleHatred>(S2C_ADD_ROLE_HATRED),
    Push<CProtoMessageU64>(S2C_DEL_ROLE_HATRED),
    Send<CProtoC2SQuerryRoleListInfo>(C2S_QUERY_ROLE_LIST_INFO),
    Push<CProtoS2CQuerryRoleListInfoResp>(S2C_QUERY_ROLE_LIST_INFO_RESP),
    Request<CProtoC2SQuerryPersonalInfo>(
        C2S_QUERRY_PERSONAL_INFO, S2C_QUERRY_PERSONAL_INFO_RESP, -1),
    Awaited<CProtoS2CQuerryPersonalInfoResp>(S2C_QUERRY_PERSONAL_INFO_RESP),
    Request<CProtoC2SPlayerChangeName>(C2S_PLAYER_CHANGE_NAME, S2C_PLAYER_CHANGE_NAME_RESP, -1),
    Awaited<CProtoS2CPlayerChangeNameResp>(S2C_PLAYER_CHANGE_NAME_RESP),
    Request<CProtoC2SPlayerChangeHead>(C2S_PLAYER_CHANGE_HEAD, S2C_PLAYER_CHANGE_HEAD_RESP, -1),
    Awaited<CProtoS2CPlayerChangeHeadResp>(S2C_PLAYER_CHANGE_HEAD_RESP),
    Request<CProtoC2SPlayerChangeIntro>(C2S_PLAYER_CHANGE_INTRO, S2C_PLAYER_CHANGE_INTRO_RESP, -1),
    Awaited<CProtoS2CPlayerChangeIntroResp>(S2C_PLAYER_CHANGE_INTRO_RESP),
    Request<CProtoC2SBuyTili>(C2S_BUY_TILI, S2C_BUY_TILI_RESP, -1),
    Awaited<CProtoS2CBuyTiliResp>(S2C_BUY_TILI_RESP),
    Request<CProtoC2SGetPlayerInfoStatistic>(
        C2S_GET_PLAYER_INFO_STATISTIC, S2C_GET_PLAYER_INFO_STATISTIC_RESP, -1),
    Awaited<CProtoS2CGetPlayerInfoStatisticResp>(S2C_GET_PLAYER_INFO_STATISTIC_RESP),
    Request<CProtoC2SRankRefresh>(C2S_RANK_REFRESH, S2C_RANK_REFRESH_RESP, -1),
    Awaited<CProtoS2CRankRefreshResp>(S2C_RANK_REFRESH_RESP),
    Request<CProtoC2SBuyItemFromShop>(C2S_BUY_ITEM_FORM_SHOP, S2C_BUY_ITEM_FORM_SHOP_RESP, -1),
    Awaited<CProtoS2CBuyItemFromShopResp>(S2C_BUY_ITEM_FORM_SHOP_RESP),
    // Technology research and buildings.
    Request<CProtoC2STechTreeUpgrade>(C2S_TECH_TREE_UPGRADE, S2C_TECH_TREE_UPGRADE_RESP, 0),
    Awaited<CProtoS2CTechTreeUpgradeResp>(S2C_TECH_TREE_UPGRADE_RESP),
    Request<CProtoC2STechTreeQuickUpgradeDiamond>(
        C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND, S2C_TECH_TREE_QUICK_UPGRADE_DIAMOND_RESP, 0),
    Awaited<CProtoS2CTechTreeQuickUpgradeDiamondResp>(S2C_TECH_TREE_QUICK_UPGRADE_DIAMOND_RESP),
    Push<CProtoS2CSynTechTreeInfo>(S2C_TECH_TREE_SYN),
    Request<CProtoC2STechTreeQuickUpgradeItem>(
        C2S_TECH_TREE_QUICK_UPGRADE_ITEM, S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP, 0),
    Awaited<CProtoS2CTechTreeQuickUpgradeItemResp>(S2C_TECH_TREE_QUICK_UPGRADE_ITEM_RESP),
    Request<CProtoC2STechTreeUpgradeImmediately>(
        C2S_TECH_TREE_UPGRADE_IMMEDIATELY, S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP, 0),
    Awaited<CProtoS2CTechTreeUpgradeImmediatelyResp>(S2C_TECH_TREE_UPGRADE_IMMEDIATELY_RESP),
    Push<CProtoS2CSynTechTreeAll>(S2C_TECH_TREE_SYN_ALL),
    Request<CProtoC2SBuildingUpgrade>(C2S_BUILDING_UPGRADE, S2C_BUILDING_UPGRADE_RESP, -1),
    Awaited<CProtoS2CBuildingUpgradeResp>(S2C_BUILDING_UPGRADE_RESP),
    Request<CProtoC2SBuildingQuickUpgradeDiamond>(
        C2S_BUILDING_QUICK_UPGRADE_DIAMOND, S2C_BUILDING_QUICK_UPGRADE_DIAMOND_RESP, -1),
    Awaited<CProtoS2CBuildingQuickUpgradeDiamondResp>(S2C_BUILDING_QUICK_UPGRADE_DIAMOND_RESP),
    Request<CProtoC2SBuildingQuickUpgradeItem>(
        C2S_BUILDING_QUICK_UPGRADE_ITEM, S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP, -1),
    Awaited<CProtoS2CBuildingQuickUpgradeItemResp>(S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP),
    Request<CProtoC2SBuildingUpgradeImmediately>(
        C2S_BUILDING_UPGRADE_IMMEDIATELY, S2C_BUILDING_UPGRADE_IMMEDIATELY_RESP, -1),
    Awaited<CProtoS2CBuildingUpgradeImmediatelyResp>(S2C_BUILDING_UPGRADE_IMMEDIATELY_RESP),
    Request<CProtoC2SCreateBuilding>(C2S_CREATE_BUILDING, S2C_CREATE_BUILDING_RESP, -1),
    Awaited<CProtoS2CCreateBuildingResp>(S2C_CREATE_BUILDING_RESP),
    Request<CProtoC2SDeleteBuilding>(C2S_DELETE_BUILDING, S2C_DELETE_BUILDING_RESP, -1),
    Awaited<CProtoS2CDeleteBuildingResp>(S2C_DELETE_BUILDING_RESP),
    Push<CProtoBuildingData>(S2C_BUILDING_SYN),
    // Armies, resources, items, buffs and activity heroes.
    Push<CProtoS2CArmyStatusNotify>(S2C_ARMY_STATUS_NOTIFY),
    Request<CProtoC2SArmyEdit>(C2S_ARMY_EDIT, S2C_ARMY_EDIT_RESP, -1),
    Awaited<CProtoS2CArmyEditResp>(S2C_ARMY_EDIT_RESP),
    Send<CProtoMessageU8>(C2S_ARMY_EDIT_UI_CLOSE),
    Send<CProtoMessageN32>(C2S_ARMY_TAG),
    Push<CProtoMessageN32>(S2C_ARMY_TAG_RESP),
    Request<CProtoC2SSupplementResources>(
        C2S_SUPPLEMENT_RESOURCE, S2C_SUPPLEMENT_RESOURCE_RESP, -1),
    Awaited<CProtoS2CSupplementResourcesResp>(S2C_SUPPLEMENT_RESOURCE_RESP),
    Push<CProtoLogic2ClientNotifyItem>(LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM),
    Request<CProtoClient2LogicSellItem>(CLIENT_2_LOGIC_SELL_ITEM, LOGIC_2_CLIENT_SELL_ITEM_RESP, -1),
    Awaited<CProtoLogic2ClientSellItemResp>(LOGIC_2_CLIENT_SELL_ITEM_RESP),
    Request<CProtoC2SItemUse>(C2S_ITEM_USE, S2C_ITEM_USE_RESP, -1),
    Awaited<CProtoS2CItemUseResp>(S2C_ITEM_USE_RESP),
    Request<CProtoC2SItemCompose>(C2S_ITEM_COMPOSE, S2C_ITEM_COMPOSE_RESP, -1),
    Awaited<CProtoS2CItemComposeResp>(S2C_ITEM_COMPOSE_RESP),
    Push<CProtoS2CSynPlayerBuffChange>(S2C_SYN_BUFF_CHANGE),
    Request<CProtoC2SUseItemAddBuff>(C2S_USE_ITEM_ADD_BUFF, S2C_USE_ITEM_ADD_BUFF_RESP, -1),
    Awaited<CProtoS2CUseItemAddBuffResp>(S2C_USE_ITEM_ADD_BUFF_RESP),
    Request<CProtoC2SGetActivityHeroPiece>(
        C2S_GET_ACTIVITY_HERO_PIECE, S2C_GET_ACTIVITY_HERO_PIECE_RESP, -1),
    Awaited<CProtoS2CGetActivityHeroPieceResp>(S2C_GET_ACTIVITY_HERO_PIECE_RESP),
    Request<CProtoC2SGetActivityHero>(C2S_GET_ACTIVITY_HERO, S2C_GET_ACTIVITY_HERO_RESP, -1),
    Awaited<CProtoS2CGetActivityHeroResp>(S2C_GET_ACTIVITY_HERO_RESP),
    // Heroes and the army data push.
    Push<CProtoS2CHeroListResp>(LOGIC_2_CLIENT_SYN_HERO_LIST),
    Request<CProtoC2SHeroQualityUpgrade>(C2S_HERO_QUALITY_UPGRADE, S2C_HERO_QUALITY_UPGRADE_RESP, -1),
    Awaited<CProtoS2CHeroQualityUpgradeResp>(S2C_HERO_QUALITY_UPGRADE_RESP),
    Request<CProtoC2SHeroStrengthen>(C2S_HERO_SRENGTHEN, S2C_HERO_SRENGTHEN_RESP, -1),
    Awaited<CProtoS2CHeroStrengthenResp>(S2C_HERO_SRENGTHEN_RESP),
    Request<CProtoC2SHeroPutStrengthenItem>(
        C2S_HERO_PUT_STRENGTHEN_ITEM, S2C_HERO_PUT_STRENGTHEN_ITEM_RESP, -1),
    Awaited<CProtoS2CHeroPutStrengthenItemResp>(S2C_HERO_PUT_STRENGTHEN_ITEM_RESP),
    Request<CProtoC2SHeroUseExpItem>(C2S_HERO_USE_EXP_ITEM, S2C_HERO_USE_EXP_ITEM_RESP, -1),
    Awaited<CProtoS2CHeroUseExpItemResp>(S2C_HERO_USE_EXP_ITEM_RESP),
    Request<CProtoC2SEditSoldierPos>(C2S_EDIT_SOLDIER_POS, S2C_EDIT_SOLDIER_POS_RESP, -1),
    Awaited<CProtoS2CEditSoldierPosResp>(S2C_EDIT_SOLDIER_POS_RESP),
    Push<CProtoS2CArmyDataUpdate>(S2C_ARMY_DATA_UPDATE),
    // PvP battle data.
    Request<CProtoC2SGetPvpBattleData>(C2S_GET_PVP_BATTLE_DATA, S2C_GET_PVP_BATTLE_DATA_RESP, -1),
    Awaited<CProtoS2CGetPvpBattleDataResp>(S2C_GET_PVP_BATTLE_DATA_RESP),
    // Campaign battles, mission information and sweeps.
    Request<CProtoC2SPveBattleStart>(C2S_PVE_BATTLE_START, S2C_PVE_BATTLE_START_RESP, -1),
    Awaited<CProtoS2CPveBattleStartResp>(S2C_PVE_BATTLE_START_RESP),
    Request<CProtoC2SPveBattleEnd>(C2S_PVE_BATTLE_END, S2C_PVE_BATTLE_END_RESP, -1),
    Awaited<CProtoS2CPveBattleEndResp>(S2C_PVE_BATTLE_END_RESP),
    Request<CProtoC2SPveGetMissionInfo>(C2S_PVE_GET_MISSION_INFO, S2C_PVE_GET_MISSION_INFO_RESP, -1),
    Awaited<CProtoS2CPveGetMissionInfoResp>(S2C_PVE_GET_MISSION_INFO_RESP),
    Request<CProtoC2SPveSweep>(C2S_PVE_SWEEP, S2C_PVE_SWEEP_RESP, -1),
    Awaited<CProtoS2CPveSweepResp>(S2C_PVE_SWEEP_RESP),
    // Role setup, name check, time zone and analytics events.
    Send<CProtoC2SFirstInitRoleData>(CS2_FIRST_INIT_ROLE_DATA),
    Push<CProtoS2CFirstInitRoleDataResp>(S2C_FIRST_INIT_ROLE_DATA_RESP),
    Request<CProtoC2SCheckPlayerName>(C2S_CHECK_PLAYER_NAME, S2C_CHECK_PLAYER_NAME_RESP, -1),
    Awaited<CProtoS2CCheckPlayerNameResp>(S2C_CHECK_PLAYER_NAME_RESP),
    Send<CProtoC2SNoticeTimezone>(C2S_SET_NOTICE_TIMEZONE),
    Push<CProtoS2CEventTracker>(S2C_EVENT_TRACKER),
    // The tutorial's reports: no reply is awaited.
    Send<CProtoMessageN32>(C2S_SET_GUIDE_START),
    Send<CProtoMessageN32>(C2S_SET_GUIDE_FINISH),
  };
  return kBindings;
}

}  // namespace game
