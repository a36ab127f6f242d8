/*
 * Signs the player in to the platform's store and ties that identity to a game account. After a
 * successful store sign-in the account centre is asked for the account bound to it: a bound one
 * has its credentials fetched and saved as the local account, an unbound identity is bound to the
 * current user or to a newly registered one, and other replies sign the store out. login_type, set
 * when a sign-in starts, decides how these paths end. Account-centre requests share one rising id,
 * and just the reply to the latest is acted on.
 */
#include "game/login_res/login_3rd_platform.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/launch.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_event.h"
#include "game/login_res/ui_warn_overwrite_account.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"
#include "game/script/building/building_info_mgr.h"

namespace game {

// Null before login_3rd_platform::Init and after Reset, so users test it first.
std::unique_ptr<CLogin3rdPlatform> g_login_3rd_platform;

namespace {

engine::Settings& Settings() { return Eng().settings(); }
engine::Credentials& Secrets() { return Eng().credentials(); }

std::string BackupKey(std::string_view key) { return std::string(key) + "_backup"; }

// The whole text must be the number: "12" gives 12, while "", "12a", "+12" and a value beyond 64
// bits give none.
std::optional<int64_t> ParseInt(std::string_view text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

bool IsWholeNumber(std::string_view text) { return ParseInt(text).has_value(); }

// A 32-bit code or platform type: a number out of that range is no code, not one cut to fit.
std::optional<int> ParseInt32(std::string_view text) {
  auto v = ParseInt(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// The text value of an event's extra, "" when it is missing.
const std::string& Extra(const std::vector<std::string>& extras, std::size_t i) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kEmpty;
  return i < extras.size() ? extras[i] : kEmpty;
}

}  // namespace

// Called first by Load, Save, Backup and DeleteBackup. When the credential store refuses a
// password, its plain copy stays and the next call tries again.
void CLocalAccount::MigratePlainPasswords() {
  bool moved = false;
  for (std::string key : {std::string(keystring_pw), BackupKey(keystring_pw)}) {
    if (!Settings().Has(key)) continue;
    const std::string legacy = Settings().GetString(key, "");
    // The plain copy goes only once the credential store has kept it.
    if (!Secrets().Set(key, legacy)) continue;
    Settings().Remove(key);
    moved = true;
  }
  if (moved) {
    Settings().Save();
    Eng().console().Line("CLocalAccount: a saved password moved to the credential store");
  }
}

// Loading also writes. A backup still present means an account switch was neither confirmed nor
// cancelled, for instance because the game ended while the question was open, and the backup then
// wins: with "b" under the main key and "a" under the backup key, "a" is returned and saved over
// "b". Each field is picked by itself, so an empty backup field falls back to its main key.
CLocalAccount CLocalAccount::Load() {
  MigratePlainPasswords();
  auto pick = [](std::string_view key) {
    std::string backup = Settings().GetString(BackupKey(key), "");
    return backup.empty() ? Settings().GetString(key, "") : backup;
  };
  CLocalAccount account;
  account.username = pick(keystring_usr);
  account.lastrole = pick(keystring_role);
  account.boundpid = pick(keystring_bound_pid);
  std::string backup_pw = Secrets().Get(BackupKey(keystring_pw)).value_or("");
  account.password = backup_pw.empty() ? Secrets().Get(keystring_pw).value_or("") : backup_pw;
  // Saved before the backup goes, so the chosen values are stored somewhere at each moment.
  account.Save();
  DeleteBackup();
  return account;
}

void CLocalAccount::Save() const {
  // Must come before the new password is set, or the old plain one would later be moved over it.
  MigratePlainPasswords();
  Settings().SetBool(keystring_rem, enable_remember);
  Settings().SetString(keystring_usr, username);
  Settings().SetString(keystring_role, lastrole);
  Settings().SetString(keystring_bound_pid, boundpid);
  Secrets().Set(keystring_pw, password);
  Settings().Save();
}

void CLocalAccount::Backup(const CLocalAccount& account) {
  MigratePlainPasswords();
  Settings().SetString(BackupKey(keystring_usr), account.username);
  Settings().SetString(BackupKey(keystring_role), account.lastrole);
  Settings().SetString(BackupKey(keystring_bound_pid), account.boundpid);
  Secrets().Set(BackupKey(keystring_pw), account.password);
  Settings().Save();
}

void CLocalAccount::DeleteBackup() {
  MigratePlainPasswords();
  // An empty text counts as no backup when Load picks its values.
  for (std::string_view key : {keystring_usr, keystring_role, keystring_bound_pid})
    Settings().SetString(BackupKey(key), "");
  Secrets().Remove(BackupKey(keystring_pw));
  Settings().Save();
}

CLogin3rdPlatform::CLogin3rdPlatform() {
  auto& sdk = Eng().net_login();
  platform_id = sdk.PlatformId();
  platform_param1 = sdk.ChannelParam1();
  platform_param2 = Eng().device().sdk_channel_param;
  // Other channel numbers leave platform_type empty; SendBindRelationToServer then sends nothing.
  if (platform_param1 == 17)
    platform_type = EBindPartyType::GooglePlay;
  else if (platform_param1 == 11 || platform_param1 == 18)
    platform_type = EBindPartyType::GameCenter;
  InitEvents();
}

CLogin3rdPlatform::~CLogin3rdPlatform() = default;

void CLogin3rdPlatform::InitEvents() {
  using E = ENetLoginEvent;
  // The handlers capture this, so they are registered with a weak reference to alive_, which
  // expires with the object.
  std::weak_ptr<const void> owner = alive_;
  auto on = [owner](E event, auto fn) {
    g_fnRegisterNetLoginEventHandler(
        event,
        [fn](E, const std::optional<std::string>& param, const std::vector<std::string>& extras) {
          fn(param.value_or(""), extras);
        },
        owner);
  };
  using Extras = const std::vector<std::string>&;
  // First step of a quick registration: the event that carries our fastreg_id supplies the uid,
  // and QueryUidSucceeded for that uid then starts the bind. Other registrations do not match and
  // are ignored.
  on(E::RegisterSucceeded, [this](const std::string& id, Extras x) {
    if (waitting_binding && id == waitting_binding->fastreg_id) waitting_binding->uid = Extra(x, 0);
  });
  // First of three steps towards the overwrite warning: the user name yields the uid, the uid
  // yields the req_id, and the server list with that req_id runs the callback. The warning thus
  // waits until the new account's servers are there.
  on(E::LoginSdkSucceeded, [this](const std::string& user, Extras x) {
    if (weak_login_for_warning && user == weak_login_for_warning->username) weak_login_for_warning->uid = Extra(x, 0);
  });
  on(E::QueryUidSucceeded, [this](const std::string& sdk_uid, Extras x) {
    // A pending binding takes the event for itself, even when the uid differs, and the warning's
    // chain does not advance.
    if (waitting_binding) {
      if (waitting_binding->uid == sdk_uid) BindAccount(waitting_binding->ptype);
    } else if (weak_login_for_warning && weak_login_for_warning->uid == sdk_uid) {
      weak_login_for_warning->zorvuid = Extra(x, 0);
      weak_login_for_warning->req_id = Extra(x, 1);
    }
  });
  on(E::ServerListSucceeded, [this](const std::string& req, Extras) {
    Raise(EVTID::LOGIN_SERVER_REFRESH);
    if (weak_login_for_warning && weak_login_for_warning->req_id == req && weak_login_for_warning->callback) {
      // Copied, because the callback resets weak_login_for_warning and would otherwise destroy the
      // function object while it runs.
      auto callback = weak_login_for_warning->callback;
      callback();
    }
  });
  // Account-centre replies: the request id, then the code and what the reply carries.
  auto reply = [](const std::string& req_text, Extras x, auto handle) {
    auto req = ParseInt(req_text);
    auto code = ParseInt32(Extra(x, 0));
    if (!req || !code) {
      Eng().console().Line("CLogin3rdPlatform: an account-centre reply without a request id or a code, dropped");
      return;
    }
    handle(*req, *code);
  };
  on(E::QueryBoundUidResponse, [this, reply](const std::string& req, Extras x) {
    reply(req, x, [&](int64_t r, int code) {
      // A missing or malformed platform type travels on as -1, whereas a missing request id or
      // code drops the reply.
      QueryZorvUserResp(r, code, Extra(x, 1), ParseInt32(Extra(x, 2)).value_or(-1));
    });
  });
  on(E::Bind3rdAccountSucceeded, [this, reply](const std::string& req, Extras x) {
    reply(req, x, [&](int64_t r, int code) {
      BindPlatformAccountResp(r, code, Extra(x, 1), ParseInt32(Extra(x, 2)).value_or(-1));
    });
  });
  on(E::QueryBoundUserPasswordResponse, [this, reply](const std::string& req, Extras x) {
    reply(req, x, [&](int64_t r, int code) {
      QueryZorvSdkIdPwResp(r, code, Extra(x, 1), Extra(x, 2), ParseInt32(Extra(x, 3)).value_or(-1));
    });
  });
}

// More than a getter: it overwrites platform_token with the store's present token, and an empty
// one counts as not signed in.
bool CLogin3rdPlatform::Authorized() {
  platform_token = Eng().store().Token();
  return !platform_token->empty();
}

bool CLogin3rdPlatform::TryLoginBackground_Platform(std::function<void(int code)> callback) {
  login_type = ELoginType::Background;
  std::weak_ptr<const int> alive = alive_;
  return Eng().store().SilentSignIn([this, alive, callback](const engine::StoreSignInResult& r) {
    // The caller hears of failures too, which OnPlatformLogin passes over. The object's life is
    // tested after this call, so a callback that destroys the object is covered as well.
    if (callback) callback(r.code);
    if (!alive.expired()) OnPlatformLogin(r);
  });
}

bool CLogin3rdPlatform::LoginPlatform() {
  // Read when the sign-in starts, not when its result arrives: from Main onwards it counts as
  // coming from the game, where a completed account switch ends in an exit.
  const int state = Eng().states().Current();
  login_type = state >= static_cast<int>(EGameState::Main) ? ELoginType::FromGameMainUI : ELoginType::FromLoginUI;
  std::weak_ptr<const int> alive = alive_;
  return Eng().store().SignIn([this, alive](const engine::StoreSignInResult& r) {
    if (!alive.expired()) OnPlatformLogin(r);
  });
}

// Clears the store identity but leaves login_type and platform_type, because the failure paths
// read login_type right after this call.
void CLogin3rdPlatform::LogoutPlatform() {
  Eng().store().SignOut();
  platform_uid.reset();
  platform_token.reset();
  platform_nickname.reset();
  platform_email.reset();
  platform_bound_uid.reset();
  Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
}

void CLogin3rdPlatform::LoginLocalAccount() { Eng().net_login().SignInSavedAccount(); }

void CLogin3rdPlatform::SendBindRelationToServer() {
  // Without a game client, as can be the case on the login screen, the relation is not sent and
  // not queued.
  if (!g_game_client || !platform_uid || !platform_type) return;
  CProtoC2SPlayerPlatformBind bind;
  switch (*platform_type) {
    case EBindPartyType::GooglePlay: bind.PId = static_cast<int>(EPlatformLogicServerId::Google); break;
    case EBindPartyType::GameCenter: bind.PId = static_cast<int>(EPlatformLogicServerId::GameCenter); break;
    case EBindPartyType::Facebook: bind.PId = static_cast<int>(EPlatformLogicServerId::Facebook); break;
  }
  bind.PUid = *platform_uid;
  g_game_client->SendNetMessage(MSGID::C2S_PLAYER_PLATFORM_BIND, bind);
}

// With the clock at 1000, two requests in a row get 1000 and 1001; once the clock reads 1005, the
// next gets 1005.
int64_t CLogin3rdPlatform::NewRequestId() {
  // The account centre only echoes the id: two requests of one second must not share it.
  request_id = std::max<int64_t>(Eng().server_clock().Now(), request_id + 1);
  return request_id;
}

// A newer request of whatever kind outdates the earlier ones, since they share request_id.
bool CLogin3rdPlatform::IsLatest(int64_t req) const {
  if (req == request_id) return true;
  Eng().console().Line("CLogin3rdPlatform: reply to request " + std::to_string(req) + " timed out");
  return false;
}

void CLogin3rdPlatform::OnPlatformLogin(const engine::StoreSignInResult& result) {
  // A failed sign-in changes nothing here: the former identity stays and no query goes out.
  if (result.code != 0) return;
  platform_uid = result.uid;
  platform_token = result.token;
  platform_nickname = result.nickname;
  platform_email = result.email;
  QueryZorvUserInfo();
}

void CLogin3rdPlatform::QueryZorvUserInfo() {
  Eng().net_login().QueryBoundAccount(static_cast<int>(NewRequestId()), PlatformTypeArg(), platform_uid.value_or(""),
                                      platform_token.value_or(""));
}

// Code 1 goes on to fetch the bound account's credentials, 22 goes on to bind one, and the rest
// give up the store sign-in.
void CLogin3rdPlatform::QueryZorvUserResp(int64_t req, int code, std::string_view bound_uid, int ptype) {
  if (!IsLatest(req)) return;
  if (code == 1) {
    platform_bound_uid = std::string(bound_uid);
    QueryZorvSdkIdPw(std::string(bound_uid), ptype);
  } else if (code == 22) {
    // A local account that already has a binding keeps it; a newly registered account takes the
    // new one.
    if (CLocalAccount::Load().IsBound())
      StartQuickRegister(ptype);
    else
      BindAccount(ptype);
  } else {
    LogoutPlatform();
    // A background sign-in falls back to the saved account so that the login still goes on; one
    // the player asked for just ends signed out.
    if (login_type == ELoginType::Background) LoginLocalAccount();
  }
}

void CLogin3rdPlatform::StartQuickRegister(int ptype) {
  g_fnWaitOperate(0, "");
  // Set before the registration starts, because RegisterSucceeded is matched against this
  // fastreg_id.
  waitting_binding = WaitingBinding{ptype, std::to_string(Eng().server_clock().Now()), std::nullopt};
  Eng().net_login().QuickRegister(waitting_binding->fastreg_id);
}

void CLogin3rdPlatform::BindAccount(int ptype) {
  auto& sdk = Eng().net_login();
  // The request id is drawn when the bind is sent, not when this lambda is made, so a bind delayed
  // by FetchUserId still carries the latest id.
  auto bind = [this, ptype](const std::string& user_id) {
    Eng().net_login().Bind(static_cast<int>(NewRequestId()), ptype, platform_uid.value_or(""),
                           platform_token.value_or(""), user_id, platform_email.value_or(""));
  };
  if (!sdk.CurrentUserId().empty()) {
    bind(sdk.CurrentUserId());
    return;
  }
  std::weak_ptr<const int> alive = alive_;
  // Asked for before LoginLocalAccount, so the request is already waiting when that sign-in brings
  // a user id. If none comes, nothing is bound.
  sdk.FetchUserId([alive, bind](std::optional<std::string> id) {
    if (!alive.expired() && id) bind(*id);
  });
  LoginLocalAccount();
}

void CLogin3rdPlatform::BindPlatformAccountResp(int64_t req, int code, std::string_view, int ptype) {
  if (!IsLatest(req)) return;
  if (code == 1) {
    CLocalAccount account = CLocalAccount::Load();
    account.boundpid = platform_uid.value_or("");
    account.Save();
    OnBindNewAccountComplete(ptype);
  } else if (code == 13) {
    StartQuickRegister(ptype);
  } else {
    LogoutPlatform();
    if (login_type == ELoginType::Background) LoginLocalAccount();
  }
}

void CLogin3rdPlatform::OnBindNewAccountComplete(int ptype) {
  OnPlatformAccountLogin(ptype);
  // Only a bind that began with a quick registration goes further; binding the existing account is
  // finished here.
  if (!waitting_binding) return;
  waitting_binding.reset();
  if (login_type == ELoginType::FromGameMainUI) Eng().net_login().Exit();
}

void CLogin3rdPlatform::QueryZorvSdkIdPw(std::string bound_uid, int ptype) {
  auto send = [this, bound_uid, ptype] {
    Eng().net_login().QueryCredentials(static_cast<int>(NewRequestId()), bound_uid, ptype,
                                       platform_uid.value_or(""), platform_token.value_or(""));
  };
  // The reply handler describes the selected server's role in its warning, so the query waits
  // until a server is selected.
  if (g_login_client && g_login_client->GetSelectedServerId()) {
    send();
    return;
  }
  if (g_login_client) {
    std::weak_ptr<const int> alive = alive_;
    // Set before the sign-in below, whose server information is to trigger the delayed query.
    g_login_client->SetServerInfoCallback([alive, send] {
      if (!alive.expired()) send();
    });
  }
  LoginLocalAccount();
}

void CLogin3rdPlatform::QueryZorvSdkIdPwResp(int64_t req, int code, std::string_view user_name,
                                             std::string_view password, int ptype) {
  if (!IsLatest(req)) return;
  if (code != 1) {
    LogoutPlatform();
    if (login_type == ELoginType::Background) LoginLocalAccount();
    return;
  }
  // Read before fetched.Save() overwrites the main keys.
  const CLocalAccount old_account = CLocalAccount::Load();
  CLocalAccount fetched;
  fetched.username = std::string(user_name);
  fetched.password = std::string(password);
  fetched.boundpid = platform_uid.value_or("");
  // The same user means no switch: the password and the binding are renewed and no question is
  // asked.
  if (fetched.username == old_account.username) {
    fetched.Save();
    OnPlatformAccountLogin(ptype);
    return;
  }
  // Switches without asking when the old account has no numeric role or is bound already. A
  // lastrole of "" switches at once; "1024" on an unbound account goes on to the question.
  if (!IsWholeNumber(old_account.lastrole) || old_account.IsBound()) {
    fetched.Save();
    OnPlatformAccountLogin(ptype);
    OnLocalAccountSwitch();
    return;
  }
  // The switch would leave a role with progress behind on this device: ask first.
  CLocalAccount::Backup(old_account);
  // Follows the backup, so the old account is never without a stored copy. Until the player
  // answers, a call of CLocalAccount::Load would bring the old account back and end the backup.
  fetched.Save();
  std::vector<std::string> texts(3);
  if (g_login_client) {
    if (auto server = g_login_client->GetSelectedServer()) {
      texts[0] = g_fnStringFormat("login_server_id", server->id);
      texts[1] = server->role_name;
      texts[2] = g_fnStringFormat("login_role_level", server->role_level);
      // The running game's own role name and level replace those from the server list when it has
      // them; a missing or zero level keeps the listed one.
      const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
      if (player && !player->GetName().empty()) texts[1] = player->GetRoleName();
      if (const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info))
        if (auto level = buildings->GetCommandPostLevel(); level && *level > 0) texts[2] = std::to_string(*level);
    }
  }
  g_fnWaitOperate(0, "");
  // In place before LoginLocalAccount, since the events of that sign-in are matched against this
  // user name.
  weak_login_for_warning = WeakLogin{fetched.username, std::nullopt, std::nullopt, std::nullopt, {}};
  // Holds copies of the account and the texts, because it runs long after this method has
  // returned.
  weak_login_for_warning->callback = [this, old_account, texts, ptype] {
    OpenOverwriteWarning(old_account, texts, ptype);
  };
  LoginLocalAccount();
}

void CLogin3rdPlatform::OpenOverwriteWarning(CLocalAccount old_account, std::vector<std::string> texts, int ptype) {
  // Ends the chain, so a later server list does not open the warning again.
  weak_login_for_warning.reset();
  g_fnCancelWaitOperate();
  std::weak_ptr<const int> alive = alive_;
  auto confirm = [this, alive, ptype] {
    if (alive.expired()) return;
    // The fetched account already sits under the main keys, so accepting it only takes dropping
    // the backup.
    CLocalAccount::DeleteBackup();
    OnPlatformAccountLogin(ptype);
    if (login_type == ELoginType::FromLoginUI)
      Raise(EVTID::LOGIN_SERVER_REFRESH);
    else if (login_type == ELoginType::FromGameMainUI)
      Eng().net_login().Exit();
  };
  auto cancel = [this, alive, old_account] {
    if (alive.expired()) return;
    LogoutPlatform();
    // Puts the old account back under the main keys before its backup goes; the sign-in that
    // follows then uses it.
    old_account.Save();
    CLocalAccount::DeleteBackup();
    LoginLocalAccount();
  };
  // The two actions are handed over before the event opens the warning that needs them.
  ui_warn_overwrite_account::Prepare(std::move(confirm), std::move(cancel));
  // Three texts, not one joined by commas: a comma in a role name must not shift them.
  Raise(EVTID::LOGIN_WARN_OVERWRITE_OPEN, engine::Args(0, texts[0], texts[1], texts[2]));
}

// The common end of successful binds and switches; platform_uid and platform_email must still be
// set, as both are reported here.
void CLogin3rdPlatform::OnPlatformAccountLogin(int ptype) {
  Raise(EVTID::LOGIN_ACCOUNT_REFRESH);
  Eng().net_login().RecordStoreEmail(Eng().server_clock().Now(), ptype, platform_uid.value_or(""),
                                     platform_email.value_or(""));
  SendBindRelationToServer();
  if (login_type == ELoginType::Background) LoginLocalAccount();
}

// Has no background case, because OnPlatformAccountLogin, called just before, has already signed
// in the saved account then.
void CLogin3rdPlatform::OnLocalAccountSwitch() {
  if (login_type == ELoginType::FromLoginUI) {
    g_fnWaitOperate(0, "");
    LoginLocalAccount();
  } else if (login_type == ELoginType::FromGameMainUI) {
    Eng().net_login().Exit();
  }
}

namespace login_3rd_platform {
void Init() { g_login_3rd_platform = std::make_unique<CLogin3rdPlatform>(); }
// Ends alive_ with the object, so store results still under way find it expired and leave the
// object alone.
void Reset() { g_login_3rd_platform.reset(); }
}  // namespace login_3rd_platform

}  // namespace game
