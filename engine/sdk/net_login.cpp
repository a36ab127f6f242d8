/*
 * Plays the login SDK's part for the game: requests are written to the call log and, where they
 * have an answer, it is taken from config_ and comes back as an event through one installed
 * callback. FireLater posts to the engine's event queue and ends in Fire, so a result doesn't
 * arrive inside the call that asked for it. The posted steps capture this, so the object has to
 * outlive them. A sign-in also fills servers_ and recommended_id_, which the server lookups read.
 * The kick notice and the server window share one dialog handle, reconnect_, and their button
 * leads to Exit.
 */
#include "engine/sdk/net_login.h"

#include <charconv>
#include <random>

#include "engine/core/engine.h"

namespace engine {

namespace {

// Gives two digits per byte, so RandomHex(6) is 12 characters long. Masking to eight bits keeps
// both halves, v >> 4 and v & 15, inside the 16-digit table.
std::string RandomHex(int bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device rd;
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const unsigned v = rd() & 0xff;
    out += kHex[v >> 4];
    out += kHex[v & 15];
  }
  return out;
}

// Accepts only text that is a decimal number from end to end. "12a" stops at the letter and gives
// nothing, as do empty text, a sign, a leading space and a value above 64 bits.
std::optional<uint64_t> ParseU64(std::string_view text) {
  uint64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

namespace {
// The engine's states around the update check: none or the splash, then preloading.
constexpr int kSplashState = 0;
constexpr int kPreloadingState = 1;
}  // namespace

void NetLoginSdk::CheckUpdate() {
  ++update_checks_;
  Record("CheckUpdate");
  // The check runs in the engine's preloading state, which the splash leads to; the game leaves
  // it for its login once the server list is in.
  engine_.events().Post([this] {
    // The state is read when the posted step runs, not when the check was asked for. A game
    // already preloading or further on isn't sent back.
    if (engine_.states().Current() <= kSplashState) engine_.states().Request(kPreloadingState);
  });
}

void NetLoginSdk::Fire(NetLoginEvent event, std::optional<std::string> param, std::vector<std::string> extras) {
  if (!callback_) return;
  // The call runs on a copy because the callback may install another one through SetEventCallback,
  // which would otherwise destroy the function while it is running.
  Callback cb = callback_;
  engine_.Call("net_login", [&] { cb(event, param, extras); });
}

void NetLoginSdk::FireLater(NetLoginEvent event, std::optional<std::string> param, std::vector<std::string> extras) {
  // Whether a callback exists is decided in Fire when this step runs: one installed after the
  // request still gets the event, and with none by then the event is dropped.
  engine_.events().Post([this, event, param = std::move(param), extras = std::move(extras)] {
    Fire(event, param, extras);
  });
}

std::optional<uint32_t> NetLoginSdk::VerifyAnswer(uint32_t verify_id) const {
  auto key = ParseVerifyKey(config_.verify_key);
  if (!key) {
    engine_.console().Line("net_login: no valid verify key is configured, the login cannot be answered");
    return std::nullopt;
  }
  // The qualifier is needed: inside the class the bare name finds this one-argument member and
  // hides the free function.
  return engine::VerifyAnswer(*key, verify_id);
}

void NetLoginSdk::SignInSavedAccount() {
  ++sign_ins_;
  Record("SignInSavedAccount");
  Settings& settings = engine_.settings();
  std::string user = settings.GetString("DefaultUser", "");
  // Both halves must be present. A user name without a stored password counts as no account and is
  // replaced by a new one.
  if (user.empty() || !engine_.credentials().Has("DefaultPassword")) {
    // A first start: the SDK registers an account and keeps it as the saved one.
    user = "guest_" + RandomHex(6);
    settings.SetString("DefaultUser", user);
    settings.Save();
    engine_.credentials().Set("DefaultPassword", RandomHex(16));
    Record("RegisterAccount");
    engine_.console().Line("net_login: no saved account, registered " + user + " and saved it");
  } else {
    engine_.console().Line("net_login: signing in with the saved account " + user);
  }
  // A refused sign-in still leaves a newly registered account saved, and it touches neither the
  // request counter nor the server list of an earlier sign-in.
  if (!config_.sign_in_succeeds) {
    FireLater(NetLoginEvent::LoginSdkFailed);
    return;
  }
  FireLater(NetLoginEvent::LoginSdkSucceeded, user, {config_.uid});
  // The uid event and the server list event carry the same number so the receiver can pair them.
  // QuickRegister draws from the same counter: a first sign-in gets 1, a registration after it 2.
  const int request = ++request_counter_;
  FireLater(NetLoginEvent::QueryUidSucceeded, config_.uid, {config_.zorv_uid, std::to_string(request)});
  engine_.events().Post([this, request] {
    // The list is stored just before the event is fired, so a callback that calls ServerCount or
    // ServerById already sees the new servers. Until this step runs, the lookups still give the
    // previous list.
    servers_ = config_.servers;
    recommended_id_ = config_.recommended_id;
    Fire(NetLoginEvent::ServerListSucceeded, std::to_string(request));
  });
}

void NetLoginSdk::QuickRegister(std::string_view registration_id) {
  Record("QuickRegister " + std::string(registration_id));
  // Posts no server list and leaves the saved account alone, unlike SignInSavedAccount.
  FireLater(NetLoginEvent::RegisterSucceeded, std::string(registration_id), {config_.uid});
  FireLater(NetLoginEvent::QueryUidSucceeded, config_.uid,
            {config_.zorv_uid, std::to_string(++request_counter_)});
}

// The pointer refers into servers_, so it must not be kept across a sign-in's delivery or
// SetServers, which replace the list.
const ServerEntry* NetLoginSdk::ServerAt(std::size_t index) const {
  return index < servers_.size() ? &servers_[index] : nullptr;
}

const ServerEntry* NetLoginSdk::ServerById(int id) const {
  for (const ServerEntry& s : servers_)
    if (s.id == id) return &s;
  return nullptr;
}

const ServerEntry* NetLoginSdk::RecommendedServer() const {
  // The delivered list wins. The configured one is searched only when the recommended id isn't in
  // it, for example after SetServers with a shorter list, and the pointer then refers into
  // config_.
  if (const ServerEntry* s = ServerById(recommended_id_)) return s;
  for (const ServerEntry& s : config_.servers)
    if (s.id == recommended_id_) return &s;
  return nullptr;
}

void NetLoginSdk::SetServers(std::vector<ServerEntry> servers, int recommended_id) {
  // A sign-in whose list step is still queued will overwrite this list when that step runs.
  servers_ = std::move(servers);
  recommended_id_ = recommended_id;
}

void NetLoginSdk::QueryBoundAccount(int request_id, int platform_type, std::string_view store_uid,
                                    std::string_view) {
  // The token parameter is left unnamed here and in the two requests below, which keeps it out of
  // the log.
  Record("QueryBoundAccount " + std::to_string(request_id) + " " + std::to_string(platform_type) + " " +
         std::string(store_uid));
}

void NetLoginSdk::QueryCredentials(int request_id, std::string_view bound_uid, int platform_type,
                                   std::string_view store_uid, std::string_view) {
  Record("QueryCredentials " + std::to_string(request_id) + " " + std::string(bound_uid) + " " +
         std::to_string(platform_type) + " " + std::string(store_uid));
}

void NetLoginSdk::Bind(int request_id, int platform_type, std::string_view store_uid, std::string_view,
                       std::string_view user_id, std::string_view email) {
  Record("Bind " + std::to_string(request_id) + " " + std::to_string(platform_type) + " " + std::string(store_uid) +
         " " + std::string(user_id) + " " + std::string(email));
}

void NetLoginSdk::FetchUserId(std::function<void(std::optional<std::string>)> callback) {
  Record("FetchUserId");
  engine_.events().Post([this, callback = std::move(callback)] {
    // An empty configured id becomes no value, so the callback need not treat "" as a special
    // case. The id is read when this step runs.
    std::optional<std::string> id;
    if (!config_.current_user_id.empty()) id = config_.current_user_id;
    engine_.Call("net_login", [&] { callback(id); });
  });
}

void NetLoginSdk::RecordStoreEmail(int64_t server_time, int platform_type, std::string_view store_uid,
                                   std::string_view email) {
  Record("RecordStoreEmail " + std::to_string(server_time) + " " + std::to_string(platform_type) + " " +
         std::string(store_uid) + " " + std::string(email));
}

void NetLoginSdk::ReportRoleId(std::string_view role_id) {
  role_id_ = std::string(role_id);
  Record("ReportRoleId " + role_id_);
}

void NetLoginSdk::ReportLanguage(std::string_view locale, std::string_view ios_language) {
  Record("ReportLanguage " + std::string(locale) + " " + std::string(ios_language));
}

std::string NetLoginSdk::CodeFromRoleId(std::string_view role_id) const {
  auto id = ParseU64(role_id);
  // Fewer than two symbols can't form a number system: with one the loop below would never end,
  // with none it would divide by zero.
  if (!id || *id == 0 || alphabet_.size() < 2) return {};
  const uint64_t base = alphabet_.size();
  std::string code;
  // Remainders come out lowest digit first, so each symbol goes in front. With the alphabet "abc",
  // id 5 gives 5 % 3 = 2, "c", then 1 % 3 = 1, "b", so the code is "bc".
  for (uint64_t v = *id; v > 0; v /= base) code.insert(code.begin(), alphabet_[v % base]);
  return code;
}

std::string NetLoginSdk::RoleIdFromCode(std::string_view code) const {
  if (code.empty() || alphabet_.size() < 2) return "0";
  const uint64_t base = alphabet_.size();
  uint64_t v = 0;
  for (char c : code) {
    const auto pos = alphabet_.find(c);
    if (pos == std::string::npos) return "0";
    // Tests v * base + pos against the 64-bit limit without computing it, since the product itself
    // could wrap. With ten symbols and v = 1844674407370955161, position 5 still fits and position
    // 6 is refused.
    if (v > (UINT64_MAX - pos) / base) return "0";
    // "bc" over "abc" gives 1 * 3 + 2 = 5. The first symbol counts as zero, so "abc" gives 5 as
    // well.
    v = v * base + pos;
  }
  return std::to_string(v);
}

std::string NetLoginSdk::LastLoginFailure(bool clear) {
  std::string text = last_failure_;
  if (clear) last_failure_.clear();
  return text;
}

void NetLoginSdk::ShowKickNotice(KickNotice notice) {
  Record("ShowKickNotice");
  // The notice is copied into the list before its texts are moved out on the next line; the other
  // order would store emptied strings.
  kicks_.push_back(notice);
  ShowReconnectDialog(std::move(notice.text), std::move(notice.title), std::move(notice.button));
}

void NetLoginSdk::OpenServerWindow() {
  ++server_windows_;
  Record("OpenServerWindow");
  const Dictionary& words = engine_.dictionary();
  ShowReconnectDialog(words.Translate(kServerWindowText), words.Translate(kServerWindowTitle),
                      words.Translate(kServerWindowButton));
}

// reconnect_ is 0 until the first dialog and isn't reset afterwards, so the dialogs must also
// confirm that the handle is still live.
bool NetLoginSdk::ReconnectDialogUp() const { return reconnect_ != 0 && engine_.dialogs().HasCallback(reconnect_); }

void NetLoginSdk::ShowReconnectDialog(std::string text, std::string title, std::string button) {
  NativeDialogs& dialogs = engine_.dialogs();
  // The handle lives as long as its dialog is asked for or shows.
  if (reconnect_ != 0 && dialogs.HasCallback(reconnect_)) return;
  reconnect_ = dialogs.AddCallback([this] {
    // Waits, masks and the waiting notice are cleared before Exit queues its event, so they are
    // gone by the time the game handles ExitGame.
    Network& net = engine_.net();
    net.CancelWait(-1);
    net.CancelAllMasks();
    net.WithdrawNotice();
    Exit();
  });
  // The background reconnects as the button does: nothing else leads on from a lost connection.
  dialogs.Confirm(0, std::move(text), std::move(title), std::move(button), reconnect_, TextAlign::Center, reconnect_);
}

void NetLoginSdk::Exit() {
  ++exits_;
  Record("Exit");
  FireLater(NetLoginEvent::ExitGame);
}

void NetLoginSdk::ResetConnection() {
  Record("ResetConnection");
  engine_.net().Disconnect();
}

}  // namespace engine
