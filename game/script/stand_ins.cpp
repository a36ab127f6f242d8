/*
 * Supplies small versions of the main, battle and main base states, of the guide and friend
 * managers, and of the hooks that the game client calls. The states load no scene themselves; they
 * report progress through the state callbacks and put the end of entry off to a timer.
 * g_guideFuncEnterGameState requests a state and turns two of those callbacks into begin and end
 * flags on the client. EnterGameFanOut exposes an ordered table that ties parts of the enter-game
 * reply to their receivers. Much of this goes through g_game_client, which has to exist first.
 */
#include "game/script/stand_ins.h"

#include "engine/core/engine.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login/login_main.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_event.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "game/script/widget_services.h"

namespace game {

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }

}  // namespace

// The timer callback captures this, so a pending timer must be cancelled before the object goes
// away.
CStandInState::~CStandInState() {
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
}

// Reports the load from a timer with no delay instead of calling back directly. A second call
// cancels the pending timer, so only the latest callback runs.
void CStandInState::LoadSceneLater(std::function<void()> loaded) {
  loaded_ = false;
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
  load_timer_ = Eng().timers().Once(0, [this, loaded = std::move(loaded)](engine::TimerId, double) {
    // Cleared before the callback runs, because that callback may start another load, whose new
    // timer id must not be wiped afterwards.
    load_timer_.reset();
    loaded_ = true;
    loaded();
  });
}

// Cancelling keeps a pending load from reporting the end of entry for a state that has already
// been left.
void CStandInState::VirtualOnLeave(int64_t) {
  loaded_ = false;
  if (load_timer_) Eng().timers().Cancel(*load_timer_);
  load_timer_.reset();
}

CGameStateMain::CGameStateMain() : CStandInState(EGameState::Main, "CGameStateMain") {}

// Reached from the last step of kFanOut; it loads nothing and only counts the call.
void CGameStateMain::LoadSceneHexaContentData() { ++hexa_content_loads_; }

// Brings back the screens recorded at the last leave before the load begins. The start of the load
// is reported at once, while its completion and the end of entry wait for the timer.
void CGameStateMain::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  CallLoadScene();
  LoadSceneLater([this] {
    Eng().console().Line("CGameStateMain: scene loaded");
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

// The screen stack is recorded before the base class drops the pending load, and the next entry
// restores it.
void CGameStateMain::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

CGameStateBattle::CGameStateBattle() : CStandInState(EGameState::Battle, "CGameStateBattle") { EnableTick(); }

// Both load callbacks are made at once and only the end of entry waits for the timer. This state
// neither restores nor records a screen stack.
void CGameStateBattle::VirtualOnEnter(EGameState) {
  CallLoadScene();
  CallLoadSceneComplete();
  LoadSceneLater([this] { CallEnterStateEnd(); });
}

CGameStateMainBase::CGameStateMainBase() : CStandInState(EGameState::MainBase, "CGameStateMainBase") { EnableTick(); }

void CGameStateMainBase::VirtualOnEnter(EGameState) {
  uimanage::RestoreOnEnter(ui_stack_table);
  // In this state all three reports wait for the timer, still in the order start, completion, end
  // of entry.
  LoadSceneLater([this] {
    CallLoadScene();
    CallLoadSceneComplete();
    CallEnterStateEnd();
  });
}

void CGameStateMainBase::VirtualOnLeave(int64_t value) {
  ui_stack_table = uimanage::RecordOnLeave();
  CStandInState::VirtualOnLeave(value);
}

void CGuideMgr::InitGuideFromGameMessage(const std::string&) {
  if (g_fnIsGuideEnable()) Eng().console().Line("CGuideMgr: the tutorial is switched on but not built, no step runs");
}

// Does nothing without a client. The callbacks look at g_game_client again when they run, since a
// load can report later and the client may be gone by then.
void g_guideFuncEnterGameState(EGameState state) {
  if (!g_game_client) return;
  auto context = std::make_shared<CStateContext>();
  context->load_scene_callback = [](EGameState) {
    if (g_game_client) g_game_client->enter_game_state_begin = true;
  };
  context->load_scene_complete_callback = [](EGameState) {
    if (g_game_client) g_game_client->enter_game_state_end = true;
  };
  g_game_client->EnterGameState(state, std::move(context));
  // Follows the request directly and does not wait for the callback that sets
  // enter_game_state_end.
  stand_ins::InitAllScreenScenes();
}

// The reply handler is registered only if the client exists at this moment, so a manager built
// earlier would not receive the reply. InitFriendMgr therefore tests the client before building
// one.
CFriendMgr::CFriendMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<CProtoS2CGetSdkId2InvitationCodeResp>(
        MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP, this, &CFriendMgr::HandleGetSdkId2InvitationCodeResp);
}

// A reply without a result counts as failed, because the default is -1. The event is raised after
// a failure too, and the code kept from an earlier success then stays as it was.
void CFriendMgr::HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int) {
  if (!reply) return;
  if (reply->Result.value_or(-1) == 0) last_invited_code_ = reply->InvitationCode.value_or("");
  Eng().events().Raise(EVTID::FIRST_REGISTER_CHANGED, engine::Args(0));
}

// The pointer leads into the friends container and is good only while that entry stays there; an
// unknown id gives null.
const CFriend* CFriendMgr::GetFriendInfo(const std::string& role_id) const {
  auto it = friends.find(role_id);
  return it == friends.end() ? nullptr : &it->second;
}

// A friend for whom IsInviteFriend holds is kept, and the call ends without a message. An id that
// is not in the list is still sent on.
void CFriendMgr::SendDelFriend(const std::string& role_id) {
  if (const CFriend* f = GetFriendInfo(role_id); f && f->IsInviteFriend()) return;
  widget_services::SendOneField(MSGID::C2S_DEL_FRIEND, &CProtoC2SDelFriend::FriendId, role_id);
}

// The application waits for the other role's info, since that role's base level helps decide the
// outcome. The player's own level is tested first: at level 1 the tip opens whatever the other
// role is. Otherwise a base level of 1 on the other side gives a message, and in the remaining
// cases the request goes out.
void CFriendMgr::SendFriendApply(const std::string& role_id) {
  using widget_services::Client;
  using widget_services::Need;
  // The callback holds its own copy of role_id, because the caller's string may be gone when the
  // answer arrives.
  Need(Client().mgr_other_role_info, "mgr_other_role_info")
      .GetRoleInfoAsyn(role_id, [role_id](const COtherPlayerRoleInfo& info) {
        if (Need(Client().player_attribute, "player_attribute").GetLevel() == 1) {
          Eng().events().Raise(EVTID::FRIEND_APPLY_TIP_OPEN);
        } else if (info.base_level == 1) {
          g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("EFriendAddErr.ObjIsNovice"));
        } else {
          widget_services::SendOneField(MSGID::C2S_SEND_FRIEND_APPLY, &CProtoC2SSendFriendApply::FriendId, role_id);
        }
      });
}

namespace stand_ins {

namespace {

using Reply = CProtoLogic2ClientPickRoleEnterGameResp;

// Each entry names a receiver and a call and may carry a handler. The handler is null in many
// entries, so whoever walks the table has to test it before calling. Receiver names are not
// unique, as mgr_chat appears twice, so they cannot serve as keys.
constexpr FanOutEntry kFanOut[] = {
    {"mgr_guide", "CGuideMgr_InitGuideFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       // The handlers test their receiver when they run, because the table is constant while the
       // client's managers come and go. A reply without guide data passes on an empty string.
       if (c.mgr_guide) c.mgr_guide->InitGuideFromGameMessage(r.GuideProcessBitArray.value_or(""));
     }},
    {"player_attribute", "CPlayerAttribute_InitFromGameMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.player_attribute) c.player_attribute->InitFromGameMessage(r);
     }},
    {"mgr_hero_info", "CHeroInfoMgr_InitFromGameMessage", nullptr},
    {"mgr_back_pack", "CBackPack_InitFromGameMessage", nullptr},
    {"mgr_tech", "CTechMgr_InitFromGameMessage", nullptr},
    {"mgr_building_info", "CBuildingInfoMgr_InitFromGameMessage", nullptr},
    {"mgr_army_info", "CArmyInfoMgr_InitFromGameMessage", nullptr},
    {"mgr_purchase", "CPurchaseMgr_InitFromGameMessage", nullptr},
    {"mgr_chat", "CChatMsgMgr_InitFromGameMessage", nullptr},
    {"mgr_pve", "CPveMgr_InitFromGameMessage", nullptr},
    {"pve_battle_mgr", "CPveBattleMgr_InitFromGameMessage", nullptr},
    {"mgr_alliance", "CAllianceDataMgr_InitFromGameMessage", nullptr},
    {"mgr_sandtable_player", "CSandtablePlayerMgr_InitFromGameMessage", nullptr},
    {"mgr_mail", "CMailMsgMgr_InitFromGameMessage", nullptr},
    {"mgr_points_activity", "CPointsActivityManager_InitFromGameMessage", nullptr},
    {"mgr_alliance_privilege", "CAlliancePrivilegeMgr_InitFromMsg", nullptr},
    {"mgr_friend", "CFriendMgr_InitFromGameMessage", nullptr},
    {"mgr_task", "CTaskMgr_InitFromGameMessage", nullptr},
    {"mgr_corner", "CCornerMgr_InitFromGameMessage", nullptr},
    {"mgr_buff", "CBuffMgr_InitFromGameMessage", nullptr},
    {"mgr_alliance_gift", "CAllianceGiftMgr_InitFromGameMessage", nullptr},
    {"mgr_alliance_relation", "CAllianceRelationMgr_InitFromGameMessage", nullptr},
    {"mgr_alliance_fort", "CAllianceFortMgr_InitFromGameMessage", nullptr},
    {"mgr_sandtable_map", "CSandtableMapMgr_InitFromGameMessage", nullptr},
    {"mgr_recharge_activity", "CRechargeActivityManager_InitFromGameMessage", nullptr},
    {"mgr_first_recharge", "CFirstRechargeMgr_SetPickStatus", nullptr},
    {"alliance_war_mgr", "CAllianceWarMgr_InitFromGameMessage", nullptr},
    {"mgr_shutdown", "CShutDown_handlemsg",
     [](CGameClient& c, const Reply& r, int) {
       // The address points into the reply, so it is good only as long as the reply itself.
       if (c.mgr_shutdown) c.mgr_shutdown->handlemsg(&r.S2CShutdownMsg);
     }},
    {"mgr_chat", "CChatMsgMgr_HandleSilencTimeChange", nullptr},
    {"mgr_notify_data", "CNotifyDataMgr_InitFromGameMessage", nullptr},
    {"mgr_alliance_activity", "CAllianceActivityMgr_InitFromGameMessage", nullptr},
    {"login_facebook", "CloginFacebook_HandleIsBinded", nullptr},
    {"player_event_logger", "CEventsLogger_HandleDateMessage",
     [](CGameClient& c, const Reply& r, int) {
       if (c.player_event_logger) c.player_event_logger->HandleDateMessage(r.MessageN32);
     }},
    {"state Main", "CGameStateMain_LoadSceneHexaContentData",
     [](CGameClient& c, const Reply&, int) {
       // The cast gives null both when there is no main state and when it is of another class, and
       // the step is then skipped.
       if (auto* main = dynamic_cast<CGameStateMain*>(c.GetGameState(EGameState::Main)))
         main->LoadSceneHexaContentData();
     }},
};


}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const FanOutEntry> EnterGameFanOut() { return kFanOut; }

// Puts a newly built manager in place of the one held before; without a client nothing is built.
void InitGuideMgr() {
  if (g_game_client) g_game_client->mgr_guide.reset(std::make_unique<CGuideMgr>());
}

void InitFriendMgr() {
  if (g_game_client) g_game_client->mgr_friend.reset(std::make_unique<CFriendMgr>());
}

void Reset() {}

// The empty result means that no level is known, which a caller has to tell apart from a level of
// 0.
std::optional<int> CommandPostLevel() { return std::nullopt; }

// This hook and the five after it take their record and leave the player's attributes unchanged.
void PlayerStaminaFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
void PlayerValuesAndVipFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
void PlayerSynVipRewards(CPlayerAttribute&, const CProtoVipRewardList&) {}
void PlayerSynProperties(CPlayerAttribute&, const CProtoPlayerPropertiesList&) {}
void PlayerSynAlliance(CPlayerAttribute&, const CProtoS2CSynPlayerAlliance&) {}
void PlayerAddRoleHatred(CPlayerAttribute&, const CProtoRoleHatred&) {}

// The caller becomes the owner of the states. Each one passes its own EGameState value to the base
// class, and that value is what a lookup such as GetGameState asks for.
std::vector<std::unique_ptr<CGameState>> MakeGameStates() {
  std::vector<std::unique_ptr<CGameState>> states;
  states.push_back(std::make_unique<CGameStateMain>());
  states.push_back(std::make_unique<CGameStateBattle>());
  states.push_back(std::make_unique<CGameStateMainBase>());
  return states;
}

void CloseScreenStack() { uimanage::CloseStackOnLeave(); }

void InitAllScreenScenes() { Eng().gui().InitAllScenes(); }

}  // namespace stand_ins

}  // namespace game
