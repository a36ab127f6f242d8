#include "game/login_res/login_client.h"

#include <nlohmann/json.hpp>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_event.h"
#include "game/login_res/loading/load_scripts.h"

namespace game {

namespace {
// What starts the game again after an exit; installed by the login stage's loader.
void (*g_restart)() = nullptr;
}  // namespace

std::unique_ptr<CLoginClient> g_login_client;

namespace {

engine::NetLoginSdk& Sdk() { return Eng().net_login(); }

// "BindName" and "UpTime" of the extra role data; 0 for what is absent or does not parse.
struct ExtraRoleData {
  int64_t bind_name = 0;
  int32_t up_time = 0;
};

ExtraRoleData ParseExtraRoleData(const std::string& text) {
  ExtraRoleData out;
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return out;
  auto whole = [&](const char* key) -> std::optional<int64_t> {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
  };
  if (auto v = whole("BindName")) out.bind_name = *v;
  if (auto v = whole("UpTime"); v && *v >= INT32_MIN && *v <= INT32_MAX) out.up_time = static_cast<int32_t>(*v);
  return out;
}

}  // namespace

CServerRecord PackServerTable(const engine::ServerEntry& entry) {
  CServerRecord r;
  r.recommend = entry.recommend;
  r.id = entry.id;
  r.name = entry.name;
  r.ip = entry.ip;
  r.port = entry.port;
  r.state = entry.state;
  r.role_id = entry.role_id;
  r.role_level = entry.role_level;
  r.extra_role_data = entry.extra_role_data;
  const ExtraRoleData extra = ParseExtraRoleData(entry.extra_role_data);
  r.up_time = extra.up_time;
  if (entry.state == 2) r.left_time = entry.left_time;
  r.role_name_unbinded = entry.role_name;
  r.role_name = g_fnMakeRoleName(entry.role_name, extra.bind_name);
  r.country = entry.country;
  return r;
}

engine::KickNotice KickNoticeFor(int result, int param1) {
  engine::KickNotice notice{g_fnStringFormat("kick_player_0"), g_fnStringFormat("common_tip"),
                            g_fnStringFormat("ok")};
  if ((result >= 0 && result <= 6) || result == 9 || result == 10 || result == 13) {
    notice.text = g_fnStringFormat("kick_player_" + std::to_string(result));
  } else if (result == 7) {
    notice.text = g_fnStringFormat("kick_player_7", param1);
  } else if (result == 19) {
    notice.text = g_fnStringFormat("connect_confirm");
    notice.title = g_fnStringFormat("connect_confirm_title");
    notice.button = g_fnStringFormat("connect_confirm_button");
  } else {
    notice.text = g_fnStringFormat("kick_player_0") + "(" + std::to_string(result) + ")";
  }
  return notice;
}

CLoginClient::CLoginClient() : handle_msg(std::make_unique<CMessageHandler>()) {
  InitLang();
  InitClient();
  g_fnWaitOperate(0, "");
  std::weak_ptr<const int> alive = alive_;
  common_function::sources().server_country = [alive]() -> std::optional<std::string> {
    if (alive.expired() || !g_login_client || !g_login_client->GetSelectedServerId()) return std::nullopt;
    auto server = g_login_client->GetSelectedServer();
    return server ? server->country : std::nullopt;
  };
  if (g_login_3rd_platform) {
    g_login_3rd_platform->TryLoginBackground_Platform([alive](int code) {
      if (!alive.expired() && code != 0 && g_login_3rd_platform) g_login_3rd_platform->LoginLocalAccount();
    });
  } else {
    Sdk().SignInSavedAccount();
  }
}

CLoginClient::~CLoginClient() { common_function::sources().server_country = nullptr; }

void CLoginClient::InitLang() {
  std::string lang = Eng().settings().GetString("user_lang", "");
  CLanguageMgr& mgr = CLanguageMgr::Get();
  if (lang.empty()) lang = mgr.GetDefaultLang();
  mgr.ChangeLangCallback([] {
    auto locale = CLanguageMgr::Get().GetCurrLangLocale();
    Sdk().ReportLanguage(locale ? locale->first : "", locale ? locale->second : "");
  });
  mgr.ChangeLang(lang);
  mgr.AddFileByResource("/language/lang_common_messagebox.xml");
  mgr.AddFileByResource("/language/lang_login.xml");
}

void CLoginClient::InitClient() {
  using E = ENetLoginEvent;
  std::weak_ptr<const void> owner = alive_;
  auto on = [owner](E event, std::function<void(const std::optional<std::string>&)> fn) {
    g_fnRegisterNetLoginEventHandler(
        event, [fn](E, const std::optional<std::string>& param, const std::vector<std::string>&) { fn(param); },
        owner);
  };
  on(E::OnConnect, [this](const auto&) {
    g_fnCancelWaitOperate();
    OnConnect();
  });
  on(E::OnDisconnect, [this](const auto&) { OnConnectionLost(); });
  on(E::OnException, [this](const auto&) { OnConnectionLost(); });
  on(E::ServerListSucceeded, [this](const auto&) {
    g_fnCancelWaitOperate();
    InitSelectedServer();
    const int state = Eng().states().Current();
    if (state == static_cast<int>(EGameState::Splash) || state == static_cast<int>(EGameState::Preloading) ||
        state < 0)
      Eng().states().Request(static_cast<int>(EGameState::Login));
    else
      Raise(EVTID::LOGIN_ACCOUNT_REFRESH, engine::Args(0));
  });
  on(E::LoginSdkFailed, [](const auto&) {
    g_fnToopTipTitleConfirm(0, g_fnStringFormat("loading_sdk_failed"), std::nullopt, [] {
      Sdk().ResumeTimers();
      Sdk().Exit();
    });
  });
  // The exit handler is kept by the listener table, not by this object: it deletes the client.
  // The game then starts again, after the clean-up the exit's listeners posted and once the
  // listeners are cleared, so that the player signs in anew in the same run.
  g_fnRegisterNetLoginEventHandler(E::ExitGame, [](E, const auto&, const auto&) {
    Sdk().ResetConnection();
    Sdk().CheckUpdate();
    Eng().states().Request(static_cast<int>(EGameState::Splash));
    g_login_client.reset();
    if (g_restart) Eng().events().Post(g_restart);
  });
}

void CLoginClient::OnConnectionLost() {
  // Back to a state from which the player can connect again.
  g_fnCancelWaitOperate();
  handle_msg->Unreg(MSGID::LOGIN_2_CLIENT_CONNECT_RESP);
  handle_msg->Unreg(MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  Sdk().OpenServerWindow();
}

void CLoginClient::ReplyTimedOut(int request_id) {
  // The connection is open but the handshake stands: the server window reconnects from a clean
  // start, as a lost connection does.
  Eng().console().Line("CLoginClient: no reply to " + g_fnMsgID2Str(request_id) +
                       " came within the wait time-out, the server window opens");
  OnConnectionLost();
}

void CLoginClient::InitMsg() {
  handle_msg->Reg<&CLoginClient::HandleLoginKick>(MSGID::LOGIN_2_CLIENT_KICK, this, Refuse::Incomplete);
  handle_msg->Reg<&CLoginClient::HandleGameConnected>(
      MSGID::LOGIN_2_CLIENT_CONNECT_RESP, this, &CLoginClient::HandshakeReplyCut<CProtoLogin2ClientSessionCreated>,
      false);
  handle_msg->Reg<&CLoginClient::HandleLoginResp>(
      MSGID::LOGIN_2_CLIENT_LOGIN_RESP, this, &CLoginClient::HandshakeReplyCut<CProtoLogin2ClientRoleList>, false);
  handle_msg->Reg<&CLoginClient::HandleSamePlayerKick>(MSGID::LOGIC_2_CLIENT_KICK, this, Refuse::Incomplete);
  handle_msg->Reg<&CLoginClient::HandleNetSpeed>(MSGID::S2C_LAUNCH_INTERNET_SPEED, this, Refuse::Incomplete);
}

std::vector<CServerRecord> CLoginClient::GetRoleServerList() const {
  std::vector<CServerRecord> list;
  for (std::size_t i = 0; i < Sdk().ServerCount(); ++i) list.push_back(PackServerTable(*Sdk().ServerAt(i)));
  return list;
}

std::optional<CServerRecord> CLoginClient::GetRecommendServer() const {
  const engine::ServerEntry* entry = Sdk().RecommendedServer();
  if (!entry) return std::nullopt;
  return PackServerTable(*entry);
}

std::optional<CServerRecord> CLoginClient::GetRecentPlayedServer() const {
  std::optional<CServerRecord> best;
  for (CServerRecord& record : GetRoleServerList())
    if (!best || record.up_time > best->up_time) best = std::move(record);
  if (best && best->up_time > 0) return best;
  return std::nullopt;
}

std::optional<CServerRecord> CLoginClient::GetSelectedServer() const {
  if (!select_server_id) g_fnDebugPrintStack();
  if (select_server_id) {
    if (const engine::ServerEntry* entry = Sdk().ServerById(*select_server_id)) return PackServerTable(*entry);
  }
  if (Sdk().ServerCount() == 0) {
    auto recommended = GetRecommendServer();
    if (recommended && select_server_id && recommended->id == *select_server_id) return recommended;
  }
  return std::nullopt;
}

void CLoginClient::InitSelectedServer() {
  std::optional<CServerRecord> server = GetRecentPlayedServer();
  if (!server) server = GetRecommendServer();
  select_server_id = server ? std::optional<int>(server->id) : std::nullopt;
  if (server_info_callback) {
    auto callback = std::move(server_info_callback);
    server_info_callback = nullptr;
    callback();
  }
}

void CLoginClient::EnterGameServer() {
  auto server = GetSelectedServer();
  if (!server) {
    Eng().console().Line("CLoginClient_EnterGameServer: no server is selected");
    g_fnCancelWaitOperate();
    return;
  }
  if (server->port <= 0 || server->port > 65535) {
    Eng().console().Line("CLoginClient_EnterGameServer: server " + std::to_string(server->id) +
                         " has no valid port");
    g_fnCancelWaitOperate();
    return;
  }
  Eng().net().Connect(server->ip, static_cast<uint16_t>(server->port), kConnectTimeout);
}

void CLoginClient::OnConnect() {
  InitMsg();
  CProtoClient2LoginConnect connect;
  connect.Version = Sdk().ProtocolVersion();
  connect.PlatformID = Sdk().PlatformId();
  connect.ClientInfo = Eng().device().client_info;
  connect.ServerID = select_server_id.value_or(0);
  handle_msg->Send(MSGID::CLIENT_2_LOGIN_CONNECT, connect,
                   [this] { ReplyTimedOut(MSGID::CLIENT_2_LOGIN_CONNECT); });
}

template <class Rec>
void CLoginClient::HandshakeReplyCut(const Rec*, int id) {
  // Without the whole reply the handshake cannot go on: start over.
  Eng().console().Line("CLoginClient: no complete " + g_fnMsgID2Str(id) + ", the connection is closed");
  Raise(EVTID::LOGIN_PROGRESS_NOTICE, engine::Args(0, ""));
  Sdk().ResetConnection();
  OnConnectionLost();
}

void CLoginClient::HandleGameConnected(const CProtoLogin2ClientSessionCreated* reply, int id) {
  if (!reply) return HandshakeReplyCut(reply, id);
  Eng().server_clock().Set(reply->ServerUnixTimeStamp.value());
  const uint32_t answer = Sdk().VerifyAnswer(reply->VerifyID.value()).value_or(0);
  const engine::DeviceInfo& device = Eng().device();
  CProtoClient2LoginUser3rdLogin login;
  login.PlatformID = Sdk().PlatformId();
  login.Parm1 = device.app_version_major;
  login.Parm2 = device.app_version_minor;
  login.Parm3 = device.app_version_number;
  login.Parm4 = answer;
  login.SID = Sdk().LoginSid();
  login.ServerId = select_server_id.value_or(0);
  login.DeviceType = device.device_type;
  login.DeviceId = device.device_id;
  login.Tracker = Sdk().Tracker();
  login.ChannelId = Sdk().ChannelParam1();
  handle_msg->Send(MSGID::CLIENT_2_LOGIN_LOGIN, login, [this] { ReplyTimedOut(MSGID::CLIENT_2_LOGIN_LOGIN); });
}

void CLoginClient::HandleLoginResp(const CProtoLogin2ClientRoleList* reply, int) {
  Raise(EVTID::LOGIN_PROGRESS_NOTICE, engine::Args(0, ""));
  if (!reply) {
    Sdk().SetLoginErrorText(Sdk().LastLoginFailure(true));
    return;
  }
  const int result = reply->Result.value_or(-1);
  if (result != 0) {
    Sdk().SetLoginErrorText(g_fnStringFormat("login_failed_error_code", result));
    return;
  }
  if (reply->RoleBaseInfo.empty() || !reply->RoleBaseInfo[0].RoleID.has_value()) {
    Eng().console().Line("CLoginClient: the role list holds no role");
    Sdk().SetLoginErrorText(g_fnStringFormat("login_failed_error_code", result));
    return;
  }
  g_fnWaitOperate(0, "");
  const CProtoRoleBaseInfo& role = reply->RoleBaseInfo[0];
  login_role_id = role.RoleID.value();
  login_role_name = role.Name.value_or("");
  CLocalAccount account = CLocalAccount::Load();
  account.lastrole = *login_role_id;
  account.Save();
  Sdk().ReportRoleId(*login_role_id);
  // The operation mask stays up through the game load and goes with the loading screen.
  auto closed = std::make_shared<engine::ReceiverId>(0);
  *closed = Eng().events().Register(EVTID::LOADING_UI_CLOSE, [closed](int, const engine::EventArgs&) {
    g_fnCancelWaitOperate();
    Eng().events().Unregister(*closed);
  });
  load_scripts::Run();
}

void CLoginClient::HandleLoginKick(const CProtoNotifyKick*, int) {}

void CLoginClient::HandleSamePlayerKick(const CProtoNotifyKick* kick, int) {
  if (!kick) return;
  Sdk().ShowKickNotice(KickNoticeFor(kick->Result.value_or(0), kick->Param1.value_or(0)));
}

void CLoginClient::HandleNetSpeed(const CProtoS2CLaunchNetSpeed*, int) {
  send_net_msg(MSGID::C2S_LAUNCH_INTERNET_SPEED_RESPOND, CProtoC2SLaunchNetSpeedRespond{});
}

namespace login_client {
void SetRestart(void (*restart)()) { g_restart = restart; }
void Init() { g_login_client = std::make_unique<CLoginClient>(); }
void Reset() { g_login_client.reset(); }
}  // namespace login_client

}  // namespace game
