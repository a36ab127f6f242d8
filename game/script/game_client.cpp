#include "game/script/game_client.h"

#include <ctime>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/script/game_event.h"
#include "game/script/player/events_logger.h"

namespace game {

std::unique_ptr<CGameClient> g_game_client;

namespace {

// The owner of the exit handler of the latest game load: a new load drops the earlier one.
std::shared_ptr<const int> g_exit_owner;
// The enter reply's fan-out, handed down by the module's set-up.
std::span<const game_client::FanOutEntry> g_enter_fan_out;

void OnExitGame() {
  if (!g_game_client) return;
  // A running state must be left before its object goes: leave it first, then delete.
  if (g_game_client->GetGameState(g_fnCurrentGameState())) {
    Eng().states().Request(static_cast<int>(EGameState::Splash));
    Eng().events().Post([] { g_game_client.reset(); });
    return;
  }
  g_game_client.reset();
}

}  // namespace

int32_t g_fnTimezoneOffset(int64_t t) {
  const std::time_t now = static_cast<std::time_t>(t);
  std::tm utc{};
  if (!gmtime_r(&now, &utc)) return 0;
  utc.tm_isdst = 0;
  const std::time_t as_local = std::mktime(&utc);
  if (as_local == static_cast<std::time_t>(-1)) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(now) - static_cast<int64_t>(as_local));
}

CGameClient::CGameClient(std::vector<std::unique_ptr<CGameState>> states)
    : handle_msg(std::make_unique<CMessageHandler>()) {
  RegNetMessage<&CGameClient::HandleMessageEnter>(MSGID::LOGIC_2_CLIENT_ENTER_RESP, this,
                                                  &CGameClient::HandleMessageEnterCut);
  RegNetMessage<&CGameClient::HandleRegisterResp>(MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, this,
                                                Refuse::Incomplete);
  RegNetMessage<&CGameClient::HandleEventTracker>(MSGID::S2C_EVENT_TRACKER, this, Refuse::Incomplete);
  RegNetMessage<&CGameClient::HandleCheckName>(MSGID::S2C_CHECK_PLAYER_NAME_RESP, this, Refuse::Incomplete,
                                              false);
  // After entry no wait strands the player: one that runs out says so, as does an awaited reply
  // refused as incomplete; the mask lifts with the wait. A request not sent again while its
  // answer is owed says that too.
  handle_msg->SetWaitTimedOut([](int) { g_fnTipNoAnswer(); });
  handle_msg->SetAwaitedReplyRefused([](int) { g_fnTipUnreadableReply(); });
  handle_msg->SetAnswerAwaited([](int) { g_fnTipAnswerAwaited(); });
  state_mgr = std::make_unique<CGameStateMgr>(std::move(states));
}

CGameClient::~CGameClient() {
  state_mgr.reset();
#define GAME_CLIENT_DELETE_(field, cls) field.reset();
  GAME_CLIENT_MANAGERS_FIRST(GAME_CLIENT_DELETE_)
  if (heart_tick) Eng().timers().Cancel(*heart_tick);
  heart_tick.reset();
  GAME_CLIENT_MANAGERS_LAST(GAME_CLIENT_DELETE_)
  // Attached managers and the dispatcher go too: nothing may keep pointing at a deleted client.
  GAME_CLIENT_ATTACHED_MANAGERS(GAME_CLIENT_DELETE_)
#undef GAME_CLIENT_DELETE_
  handle_msg.reset();
}

void CGameClient::SendMessageEnterGame() {
  const engine::DeviceInfo& device = Eng().device();
  const engine::NetLoginSdk& sdk = Eng().net_login();
  const int64_t server_country = g_fn_GetServerCountryDesc();
  CProtoClient2LogicEnterGame enter;
  enter.Position = 0;
  enter.RoleID = g_login_client && g_login_client->GetRoleID() ? *g_login_client->GetRoleID() : std::string("0");
  enter.Language = 1;
  enter.Country = static_cast<int32_t>(server_country != 0 ? server_country : g_fnGetClientSystemCountryId());
  enter.YunyingTag = sdk.OperatorTag();
  enter.DeviceType = device.device_type;
  enter.Resolution = device.Resolution();
  enter.DeviceName = device.device_name;
  enter.OSName = device.os_name;
  enter.Mac = device.device_id;
  enter.UserID = "";
  enter.Authority = 0u;
  enter.PlatformID = 0;
  enter.NetworkType = device.network_type;
  enter.SdkID = device.language.value_or("");
  enter.ChannelId = sdk.ChannelParam1();
  enter.LoginCountry = static_cast<int32_t>(server_country);
  enter.LoginIp = "";
  enter.Tracker = 0;
  // The reply stays bound as a push, so that a repeated one still reaches its handler; the first
  // is awaited here with the network layer's time-out so that the load never waits for ever.
  SendNetMessage(MSGID::CLIENT_2_LOGIC_ENTER, enter,
                 LoadWait(MSGID::CLIENT_2_LOGIC_ENTER, MSGID::LOGIC_2_CLIENT_ENTER_RESP));
}

SendWait CGameClient::LoadWait(int request_id, int reply_id, bool masked) {
  return SendWait{reply_id, 0, [this, request_id, reply_id] { LoadReplyTimedOut(request_id, reply_id); }, masked};
}

void CGameClient::LoadReplyTimedOut(int request_id, int reply_id) {
  Eng().console().Line("CGameClient: no reply to " + std::string(g_fnMsgID2Str(request_id)) +
                       " came within the wait time-out, the server window opens");
  UnregNetMessage(reply_id);
  Eng().net_login().OpenServerWindow();
}

void CGameClient::RefuseEntry(int code, std::string_view why) {
  // The loader stops waiting, the player is back at Login and can enter again.
  Eng().console().Line("HandleMessageEnter: " + std::string(why));
  enter_refused = true;
  Eng().net_login().SetLoginErrorText(g_fnStringFormat("login_failed_error_code", code));
  Eng().net_login().ResetConnection();
  if (Eng().states().Current() != static_cast<int>(EGameState::Login))
    Eng().states().Request(static_cast<int>(EGameState::Login));
}

void CGameClient::EnterRefused(int result, const std::string& what) {
  // Once a reply has been taken (the role is in, or on the role creation screen over this
  // connection), a refusing or cut one has no entry left to end: it keeps the connection.
  if (enter_accepted) {
    Eng().console().Line("HandleMessageEnter: the enter reply " + what + " after the role is in, ignored");
    return;
  }
  RefuseEntry(result, "the enter reply " + what + ", entry refused");
}

void CGameClient::HandleMessageEnterCut(const CProtoLogic2ClientPickRoleEnterGameResp*, int) {
  EnterRefused(-1, "is cut");
}

void CGameClient::HandleMessageEnter(const CProtoLogic2ClientPickRoleEnterGameResp* reply, int id) {
  if (!reply) return;
  const int result = reply->Result.value();
  if (result != 0) return EnterRefused(result, "has Result " + std::to_string(result));
  enter_accepted = true;
  g_version_ios_tishen = reply->IosAudit.value() != 0;
  logic_server_id = reply->LogicServerId.value();
  for (const CProtoGameWov& table : reply->GameWovArray.GameWov)
    CWovAccessorFinder::Get().ReplaceFromServer(table.WovFileName.value_or(""), table.WovData.value_or(""));
  Eng().net_login().ReportRoleId(reply->RoleID.value());
  Eng().net_login().SetInvitationAlphabet(std::string(kInvitationCodeAlphabet));
  for (const game_client::FanOutEntry& entry : g_enter_fan_out)
    if (entry.run) entry.run(*this, *reply, id);
  if (reply->FirstInitRole.value() == 0) {
    SendNetMessage(MSGID::C2S_GET_SDKID_2_INVITATION_CODE, CProtoC2SGetSdkId2InvitationCode{});
    Raise(EVTID::FIRST_REGISTER_OPEN);
  } else {
    valid_for_enter = true;
    if (player_event_logger) player_event_logger->LogEvent("enter_game");
  }
  SendSetNoticeTimezone();
  if (g_login_3rd_platform) g_login_3rd_platform->SendBindRelationToServer();
}

void CGameClient::EnterGame() {
  CreateHeartTick();
  Raise(EVTID::GAME_ENTER_GAME, engine::Args(0));
  auto context = std::make_shared<CStateContext>();
  context->load_scene_callback = [this](EGameState) { enter_game_state_begin = true; };
  context->load_scene_complete_callback = [this](EGameState) { enter_game_state_end = true; };
  if (g_fnIsGuideEnable()) {
    Raise(EVTID::GUIDE_SYSTEM_ENTER_GAME, engine::Args(0));
    // A running tutorial enters the world map by a step of its own.
    if (mgr_guide && Eng().guide().CurrentId() != -1) return;
  }
  EnterGameState(EGameState::Main, std::move(context));
  Eng().gui().InitAllScenes();
}

void CGameClient::SendRegisterMessage(std::string_view role_name, std::string_view invitation_code) {
  CProtoC2SFirstInitRoleData data;
  data.RoleName = role_name;
  data.InvitationCode = invitation_code;
  // The load's wait for entry stands on the answer, which is bound as a push: it is awaited here
  // for its time-out only, so that the naming screen stays usable meanwhile.
  SendNetMessage(MSGID::CS2_FIRST_INIT_ROLE_DATA, data,
                 LoadWait(MSGID::CS2_FIRST_INIT_ROLE_DATA, MSGID::S2C_FIRST_INIT_ROLE_DATA_RESP, false));
}

void CGameClient::SendCheckName(std::string_view name) {
  CProtoC2SCheckPlayerName check;
  check.Name = name;
  SendNetMessage(MSGID::C2S_CHECK_PLAYER_NAME, check);
}

void CGameClient::HandleCheckName(const CProtoS2CCheckPlayerNameResp* reply, int) {
  if (!reply || !reply->Result.has_value()) return;
  Raise(EVTID::PLAYER_CHANGE_INFO_UPDATE_NAME, engine::Args(reply->Result.value()));
}

void CGameClient::HandleEventTracker(const CProtoS2CEventTracker* record, int) {
  if (player_event_logger) player_event_logger->HandleEventTracker(record);
}

void CGameClient::CreateHeartTick() {
  if (heart_tick) return;
  heart_tick = Eng().timers().Add(60, -1, [](engine::TimerId, double) {
    send_net_msg(MSGID::C2S_FRESH_COUNTER, CProtoC2SFreshCounter{});
  });
}

bool CGameClient::IsAnswerOwed(int request_id) const {
  const MsgBinding* binding = g_fnFindMsgBinding(request_id);
  return binding && binding->reply_id != 0 && handle_msg->IsAnswerOverdue(binding->reply_id);
}

void CGameClient::SendSetNoticeTimezone() {
  CProtoC2SNoticeTimezone zone;
  zone.TimezoneTimeOffset = g_fnTimezoneOffset(Eng().clock().CalendarNow());
  SendNetMessage(MSGID::C2S_SET_NOTICE_TIMEZONE, zone);
}

namespace game_client {

void Init(std::vector<std::unique_ptr<CGameState>> (*make_states)(), std::span<const FanOutEntry> enter_fan_out) {
  // A new game load starts from a new client.
  g_game_client.reset();
  g_enter_fan_out = enter_fan_out;
  g_game_client = std::make_unique<CGameClient>(make_states());
  g_game_client->setting = setting::MakeGameSetting();
  // The loader's enter steps; a refused entry ends them instead of waiting for ever.
  auto refused = [] { return !g_game_client || g_game_client->enter_refused; };
  load_scripts::SetGameEntry({
      [] {
        if (g_game_client) g_game_client->SendMessageEnterGame();
      },
      [refused] { return refused() || g_game_client->IsValid(); },
      [refused] {
        if (!refused()) g_game_client->EnterGame();
      },
      [refused] { return refused() || g_game_client->IsLoadSceneBegin(); },
      [refused] { return refused() || g_game_client->IsLoadSceneEnd(); },
  });
  g_exit_owner = std::make_shared<const int>(0);
  g_fnRegisterNetLoginEventHandler(
      ENetLoginEvent::ExitGame, [](ENetLoginEvent, const auto&, const auto&) { OnExitGame(); }, g_exit_owner);
}

void Reset() {
  g_exit_owner.reset();
  g_game_client.reset();
  g_enter_fan_out = {};
  load_scripts::SetGameEntry({});
}

}  // namespace game_client

}  // namespace game
