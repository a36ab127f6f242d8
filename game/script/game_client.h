// The game client: the one object of the game stage. It holds every feature manager, carries
// every message of the game connection through its dispatcher, owns the state manager, and runs
// the enter-game exchange, the first registration of a new role, the heartbeat and the time-zone
// report.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/messagehandler.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/common/game_state.h"
#include "game/script/common/owned.h"
#include "game/script/common/setting.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoS2CFirstInitRoleDataResp;
struct CProtoS2CCheckPlayerNameResp;
struct CProtoS2CEventTracker;

// A declared field that no feature fills.
class CUnfilledManager;

// The managers the game client declares, in the order it deletes them. The heartbeat timer goes
// between the two halves.
#define GAME_CLIENT_MANAGERS_FIRST(X)                     \
  X(mgr_sandtable_map, CSandtableMapMgr)                  \
  X(package, CUnfilledManager)                            \
  X(mgr_recharge_activity, CRechargeActivityManager)      \
  X(mgr_alliance_activity, CAllianceActivityMgr)          \
  X(mgr_applicant_list, CAllianceApplicantListMgr)        \
  X(mgr_alliance_corner, CUnfilledManager)                \
  X(mgr_alliance_flag, CAllianceFlagMgr)                  \
  X(mgr_alliance_fort, CAllianceFortMgr)                  \
  X(mgr_alliance_gift, CAllianceGiftMgr)                  \
  X(mgr_alliance_members, CAllianceMemberListMgr)         \
  X(mgr_alliance_privilege, CAlliancePrivilegeMgr)        \
  X(mgr_alliance_relation, CAllianceRelationMgr)          \
  X(mgr_alliance_territory, CAllianceTerritoryMgr)        \
  X(alliance_war_mgr, CAllianceWarMgr)                    \
  X(mgr_army_info, CArmyInfoMgr)                          \
  X(mgr_back_pack, CBackPack)                             \
  X(mgr_bonus, CBonusMgr)                                 \
  X(mgr_buff, CBuffMgr)                                   \
  X(mgr_building_info, CBuildingInfoMgr)                  \
  X(mgr_chat, CChatMsgMgr)                                \
  X(mgr_system_chat, CUnfilledManager)                    \
  X(mgr_translate, CTranslateMgr)                         \
  X(static_render_target, CStaticRenderTarget)            \
  X(mgr_expression, CExpressionMgr)                       \
  X(mgr_friend, CFriendMgr)                               \
  X(mgr_hero_info, CHeroInfoMgr)                          \
  X(hyper_link_processer, CHyperLinkProcesser)            \
  X(mgr_mail_friend, CMailFriendMgr)                      \
  X(mgr_mail, CMailMsgMgr)                                \
  X(mgr_other_alliance_info, COtherAllianceBaseMgr)       \
  X(mgr_other_role_info, COtherPlayerRoleInfoMgr)         \
  X(mgr_player_infor, CPlayerInfoMgr)                     \
  X(mgr_player_statistic, CPlayerStatisticMgr)            \
  X(mgr_points_activity, CPointsActivityManager)          \
  X(mgr_purchase, CPurchaseMgr)                           \
  X(mgr_pve, CPveMgr)                                     \
  X(mgr_pvp, CPvpMgr)                                     \
  X(other_info, COtherPlayerInfo)                         \
  X(query_mgr, CQueryInfoMgr)                             \
  X(mgr_ranking_list, CRankingListMgr)                    \
  X(mgr_sandtable_player, CSandtablePlayerMgr)            \
  X(mgr_shop, CShopMgr)                                   \
  X(mgr_task, CTaskMgr)                                   \
  X(mgr_tech, CTechMgr)                                   \
  X(mgr_first_recharge, CFirstRechargeMgr)                \
  X(pvp_formation_mgr, CPvpFormationMgr)                  \
  X(mgr_guide, CGuideMgr)                                 \
  X(guide_battle_mgr, CGuideBattleMgr)                    \
  X(pve_battle_mgr, CPveBattleMgr)
#define GAME_CLIENT_MANAGERS_LAST(X) \
  X(login_facebook, CloginFacebook)  \
  X(player_event_logger, CEventsLogger) \
  X(mgr_shutdown, CShutDown)

// Managers their features attach to the game client; it deletes them after the declared ones.
#define GAME_CLIENT_ATTACHED_MANAGERS(X)          \
  X(player_attribute, CPlayerAttribute)           \
  X(mgr_corner, CCornerMgr)                       \
  X(mgr_alliance, CAllianceDataMgr)               \
  X(mgr_alliance_list, CAllianceListMgr)          \
  X(mgr_chat_type, CChatTypeMgr)                  \
  X(mgr_notify_data, CNotifyDataMgr)              \
  X(mgr_tip_get_reward, CTipGetRewardMgr)         \
  X(mgr_update_add_or_sub, CUpdateAddOrSubMgr)    \
  X(mgr_upgrade_effect, CUpgradeEffectMgr)        \
  X(mgr_control_fly, CControlFlyMgr)

#define GAME_CLIENT_FORWARD_(field, cls) class cls;
GAME_CLIENT_MANAGERS_FIRST(GAME_CLIENT_FORWARD_)
GAME_CLIENT_MANAGERS_LAST(GAME_CLIENT_FORWARD_)
GAME_CLIENT_ATTACHED_MANAGERS(GAME_CLIENT_FORWARD_)
#undef GAME_CLIENT_FORWARD_

class CGameClient {
 public:
  // The state manager holds the states (the world map, the battle and the city view), made above
  // every feature (game/game_states) and handed down.
  explicit CGameClient(std::vector<std::unique_ptr<CGameState>> states);
  // Deletes the state manager, the declared managers in order (the heartbeat timer between
  // pve_battle_mgr and login_facebook), the attached managers, and the dispatcher with every
  // registration it made.
  ~CGameClient();
  CGameClient(const CGameClient&) = delete;
  CGameClient& operator=(const CGameClient&) = delete;

  // Messages of the game connection: the dispatcher's Reg, each registration saying what becomes
  // of a record that stopped decoding part-way (Refuse::Incomplete or an on-incomplete function).
  template <auto Fn, class... A>
  void RegNetMessage(int id, CMessageHandler::OwnerOf<Fn>* owner, A&&... how) {
    handle_msg->Reg<Fn>(id, owner, std::forward<A>(how)...);
  }
  template <class Rec, class... A>
  void RegNetMessage(int id, std::string_view handler_name, CMessageHandler::Handler<Rec> handler, A&&... how) {
    handle_msg->Reg<Rec>(id, handler_name, std::move(handler), std::forward<A>(how)...);
  }
  void UnregNetMessage(int id) { handle_msg->Unreg(id); }
  void WaitMessage(int wait_mode, int reply_id) { handle_msg->Wait(wait_mode, reply_id); }
  // When the id's binding awaits a reply, the wait for it is in place before the record leaves;
  // a refused send ends it at once and gives false.
  template <class Rec>
  bool SendNetMessage(int id, const Rec& record) {
    return handle_msg->Send(id, record);
  }
  // The binding's wait, with what follows its time-out in place of the dispatcher's tip.
  template <class Rec>
  bool SendNetMessage(int id, const Rec& record, std::function<void()> on_timeout) {
    return handle_msg->Send(id, record, std::move(on_timeout));
  }
  // The binding's wait, blocking no input.
  template <class Rec>
  bool SendNetMessageUnmasked(int id, const Rec& record) {
    return handle_msg->SendUnmasked(id, record);
  }
  // With a wait other than the binding's; the caller says why.
  template <class Rec>
  bool SendNetMessage(int id, const Rec& record, SendWait wait) {
    return handle_msg->Send(id, record, wait);
  }
  // Whether a request of the id is held back because the answer to the last one is still owed;
  // what a request keeps for its answer stays that one's then.
  bool IsAnswerOwed(int request_id) const;

  // Game states.
  CGameState* GetGameState(EGameState id) const { return state_mgr->GetState(id); }
  void EnterGameState(EGameState id, StateContextPtr context = nullptr, std::optional<bool> ready = std::nullopt) {
    state_mgr->EnterState(id, std::move(context), ready);
  }
  void ReturnLastGameState() { state_mgr->ReturnLastState(); }
  CGameState* GetLastGameState() const { return state_mgr->GetLastState(); }

  bool IsValid() const { return valid_for_enter; }
  bool IsLoadSceneBegin() const { return enter_game_state_begin; }
  bool IsLoadSceneEnd() const { return enter_game_state_end; }

  // The wait for a reply that the game load stands on, for a request whose reply stays bound as
  // a push: when the network layer's time-out ends it with the connection open, one line names
  // the request, the reply's handler goes (a later reply finds no receiver) and the server window
  // opens. An unmasked wait (for a request sent without one) blocks no input.
  SendWait LoadWait(int request_id, int reply_id, bool masked = true);

  // The enter-game exchange.
  void SendMessageEnterGame();
  void HandleMessageEnter(const CProtoLogic2ClientPickRoleEnterGameResp* reply, int id);
  void HandleMessageEnterCut(const CProtoLogic2ClientPickRoleEnterGameResp* reply, int id);
  void EnterGame();
  void SendRegisterMessage(std::string_view role_name, std::string_view invitation_code);
  void HandleRegisterResp(const CProtoS2CFirstInitRoleDataResp* reply, int id);
  void SendCheckName(std::string_view name);
  void HandleCheckName(const CProtoS2CCheckPlayerNameResp* reply, int id);
  void HandleEventTracker(const CProtoS2CEventTracker* record, int id);

  bool valid_for_enter = false;
  // The enter reply was refused (a non-zero Result or an incomplete record): the loader's
  // enter steps end instead of waiting.
  bool enter_refused = false;
  // An enter reply was taken: the role's data is in the managers.
  bool enter_accepted = false;
  bool enter_game_state_begin = false;
  bool enter_game_state_end = false;
  std::optional<engine::TimerId> heart_tick;
  std::unique_ptr<CMessageHandler> handle_msg;
  std::unique_ptr<CGameStateMgr> state_mgr;
  std::optional<int32_t> logic_server_id;
  CParameterProxy parameter;
  std::shared_ptr<CSetting> setting;

#define GAME_CLIENT_FIELD_(field, cls) Owned<cls> field;
  GAME_CLIENT_MANAGERS_FIRST(GAME_CLIENT_FIELD_)
  GAME_CLIENT_MANAGERS_LAST(GAME_CLIENT_FIELD_)
  GAME_CLIENT_ATTACHED_MANAGERS(GAME_CLIENT_FIELD_)
#undef GAME_CLIENT_FIELD_

 private:
  void RefuseEntry(int code, std::string_view why);
  void EnterRefused(int result, const std::string& what);
  void LoadReplyTimedOut(int request_id, int reply_id);
  void CreateHeartTick();
  void SendSetNoticeTimezone();
};

// The one game client, from the game load until the player exits.
extern std::unique_ptr<CGameClient> g_game_client;

// The invitation-code alphabet handed to the platform at every entry.
inline constexpr std::string_view kInvitationCodeAlphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The local offset from UTC in whole seconds at calendar time t, positive east of Greenwich;
// under daylight saving time the zone's standard offset.
int32_t g_fnTimezoneOffset(int64_t t);

namespace game_client {
// One row of the enter-game fan-out: the game client's field, the operation, and what runs (none
// for a manager whose feature is not built yet).
struct FanOutEntry {
  std::string_view field;
  std::string_view operation;
  void (*run)(CGameClient& client, const CProtoLogic2ClientPickRoleEnterGameResp& reply, int id);
};
}  // namespace game_client

namespace game_client {
// The game client's module load: makes g_game_client with the states and the enter reply's
// fan-out, hands the loader its enter steps, and deletes the client on the exit event (one exit
// handler, whatever the number of loads).
void Init(std::vector<std::unique_ptr<CGameState>> (*make_states)(), std::span<const FanOutEntry> enter_fan_out);
// Deletes the client and takes its enter steps back from the loader.
void Reset();
}  // namespace game_client

}  // namespace game
