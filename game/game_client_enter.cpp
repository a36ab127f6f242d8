// The enter-game fan-out: every manager's part of the enter reply, in the fixed order.
#include "game/game_client_enter.h"

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/msgid.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/login_facebook.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/notify_data.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/points_activity.h"
#include "game/script/purchase_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/task/task_mgr.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/game_state_main.h"

namespace game::game_client {

namespace {

using Reply = CProtoLogic2ClientPickRoleEnterGameResp;

// Each row holds the client member it serves, a label for the call, and the call itself. The
// lambdas capture nothing and get the client and the reply as arguments, which lets the table be
// constexpr. The array order is the order handed out, so moving a row changes which managers are
// already filled when it runs. A manager that does not exist skips its own call and leaves the
// other rows unaffected.
constexpr FanOutEntry kFanOut[] = {
    {"mgr_guide", "CGuideMgr_InitGuideFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // A reply without the bit array still reaches the guide manager, as an empty string, so its
       // set-up runs either way.
       if (c.mgr_guide) c.mgr_guide->InitGuideFromGameMessage(r.GuideProcessBitArray.value_or(""));
     }},
    {"player_attribute", "CPlayerAttribute_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // Takes the whole reply and stands ahead of the feature managers, so the rows below run
       // with the player's own data already in place.
       if (c.player_attribute) c.player_attribute->InitFromGameMessage(r);
     }},
    {"mgr_hero_info", "CHeroInfoMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // The message id goes along with the list and names the enter reply as its source.
       if (c.mgr_hero_info) c.mgr_hero_info->InitFromGameMessage(r.S2CHeroListResp, MSGID::LOGIC_2_CLIENT_ENTER_RESP);
     }},
    {"mgr_back_pack", "CBackPack_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_back_pack) c.mgr_back_pack->InitFromGameMessage(r.Inventory);
     }},
    {"mgr_tech", "CTechMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_tech) c.mgr_tech->InitFromGameMessage(r.TechTreeList);
     }},
    {"mgr_building_info", "CBuildingInfoMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_building_info) c.mgr_building_info->InitFromGameMessage(r.BuildingList);
     }},
    {"mgr_army_info", "CArmyInfoMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_army_info) c.mgr_army_info->InitFromGameMessage(r);
     }},
    {"mgr_purchase", "CPurchaseMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // The store gets the role id before the purchase manager is set up, and outside the null
       // test, so it is set even when there is no purchase manager. A reply without a role id sets
       // an empty one.
       Eng().store().SetRoleId(r.RoleID.value_or(""));
       if (c.mgr_purchase) c.mgr_purchase->InitFromGameMessage(r.S2CRechargeDataSyn);
     }},
    {"mgr_chat", "CChatMsgMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // The first of two chat rows: the messages are loaded here, and the silence time follows in
       // a row further down.
       if (c.mgr_chat) c.mgr_chat->InitFromGameMessage(r.S2CLoginSynOnlineChat);
     }},
    {"mgr_pve", "CPveMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_pve) c.mgr_pve->InitFromGameMessage(r);
     }},
    {"pve_battle_mgr", "CPveBattleMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.pve_battle_mgr) c.pve_battle_mgr->InitFromGameMessage(r);
     }},
    {"mgr_alliance", "CAllianceDataMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // Only the assist list is handed over here. Privileges, gifts, relations, forts, wars and
       // the alliance activity have managers and rows of their own below.
       if (c.mgr_alliance) c.mgr_alliance->InitAssistFromGameMessage(r.S2CGetAllianceAssistListResp);
     }},
    {"mgr_sandtable_player", "CSandtablePlayerMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_sandtable_player) c.mgr_sandtable_player->InitFromGameMessage(r);
     }},
    {"mgr_mail", "CMailMsgMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_mail) c.mgr_mail->InitFromGameMessage(r.MailList);
     }},
    {"mgr_points_activity", "CPointsActivityManager_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_points_activity) c.mgr_points_activity->InitFromGameMessage(r.ActivityList);
     }},
    {"mgr_alliance_privilege", "CAlliancePrivilegeMgr_InitFromMsg",
     [](CGameClient& c, const Reply& r, int) {
       // The pointer leads into the reply itself, so it is good only while the reply lives; a
       // manager that needs the list later must copy it.
       if (c.mgr_alliance_privilege) c.mgr_alliance_privilege->InitFromMsg(&r.AlliancePowerList);
     }},
    {"mgr_friend", "CFriendMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // Friends and open applications arrive as two separate fields and are passed in one call,
       // so the friend manager gets both at the same time.
       if (c.mgr_friend) c.mgr_friend->InitFromGameMessage(r.FriendInfo, r.FriendApplyInfo);
     }},
    {"mgr_task", "CTaskMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_task) c.mgr_task->InitFromGameMessage(r);
     }},
    {"mgr_corner", "CCornerMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // Brings the stored badge data. The friend and task managers are already filled at this
       // point, but the gift, relation, recharge, war and alliance activity rows come later, so a
       // badge computed from those managers during this row would still see their data from before
       // the reply.
       if (c.mgr_corner) c.mgr_corner->InitFromGameMessage(r.CornerData);
     }},
    {"mgr_buff", "CBuffMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_buff) c.mgr_buff->InitFromGameMessage(r.PlayerBuffList);
     }},
    {"mgr_alliance_gift", "CAllianceGiftMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // Passed by address like the privilege list, with the same limit: the pointer ends with the
       // reply.
       if (c.mgr_alliance_gift) c.mgr_alliance_gift->InitFromGameMessage(&r.AllianceGiftList);
     }},
    {"mgr_alliance_relation", "CAllianceRelationMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_alliance_relation) c.mgr_alliance_relation->InitFromGameMessage(r);
     }},
    {"mgr_alliance_fort", "CAllianceFortMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_alliance_fort) c.mgr_alliance_fort->InitFromGameMessage(r);
     }},
    {"mgr_sandtable_map", "CSandtableMapMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_sandtable_map) c.mgr_sandtable_map->InitFromGameMessage(r);
     }},
    {"mgr_recharge_activity", "CRechargeActivityManager_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_recharge_activity) c.mgr_recharge_activity->InitFromGameMessage(r);
     }},
    {"mgr_first_recharge", "CFirstRechargeMgr_SetPickStatus",
     [](CGameClient& c, const Reply& r, int) {
       // A missing field counts as 0, so the status is set on every enter and no value from an
       // earlier one stays behind.
       if (c.mgr_first_recharge) c.mgr_first_recharge->SetPickStatus(r.HasPickFirstRecharge.value_or(0));
     }},
    {"alliance_war_mgr", "CAllianceWarMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.alliance_war_mgr) c.alliance_war_mgr->InitFromGameMessage(r);
     }},
    {"mgr_shutdown", "CShutDown_handlemsg",
     [](CGameClient& c, const Reply& r, int) {
       // Runs the shutdown manager's message handler on the part embedded in the enter reply,
       // again through a pointer that is valid only as long as the reply.
       if (c.mgr_shutdown) c.mgr_shutdown->handlemsg(&r.S2CShutdownMsg);
     }},
    {"mgr_chat", "CChatMsgMgr_HandleSilencTimeChange",
     [](CGameClient& c, const Reply& r, int) {
       // Must stay below the first chat row, so that the silence time reaches a chat manager that
       // has already been set up from this reply. The fallback is the string "0", not a number,
       // because the field carries text.
       if (c.mgr_chat) c.mgr_chat->HandleSilencTimeChange(r.SilenceTime.value_or("0"));
     }},
    {"mgr_notify_data", "CNotifyDataMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_notify_data) c.mgr_notify_data->InitFromGameMessage(r.NotificationSwitch);
     }},
    {"mgr_alliance_activity", "CAllianceActivityMgr_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.mgr_alliance_activity) c.mgr_alliance_activity->InitFromGameMessage(r.FestCurTask);
     }},
    {"login_facebook", "CloginFacebook_HandleIsBinded",
     [](CGameClient& c, const Reply& r, int) {
       if (c.login_facebook) c.login_facebook->HandleIsBinded(r.PlatformBind);
     }},
    {"player_event_logger", "CEventsLogger_HandleDateMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.player_event_logger) c.player_event_logger->HandleDateMessage(r.MessageN32);
     }},
    {"state Main", "CGameStateMain_LoadSceneHexaContentData",
     [](CGameClient& c, const Reply&, int) {
       // The cast gives null when the state found is not a CGameStateMain, and the row then does
       // nothing. It uses no part of the reply. Standing last, it loads the scene content after
       // the managers above have taken their data.
       if (auto* main = dynamic_cast<CGameStateMain*>(c.GetGameState(EGameState::Main)))
         main->LoadSceneHexaContentData();
     }},
};

}  // namespace

// The span refers to the constant table without copying it; the table lives as long as the
// program, so the caller may keep the span.
std::span<const FanOutEntry> EnterGameFanOut() { return kFanOut; }

}  // namespace game::game_client
