// The network and login SDK as a stand-in: one installed event callback, the update check, the
// channel's parameters, the SDK sign-in and its server list, the account centre's requests,
// the verify answer of the handshake, the account layer's role id and invitation codes, the
// notices it shows (login error, kick, server window) and exit and reset. Answers are
// configured; every call the game makes is recorded (never with a secret) so tests can assert.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/verify.h"

namespace engine {

enum class NetLoginEvent : int {
  OnConnect = 1,
  OnDisconnect,
  OnException,
  RegisterSdk,
  RegisterSucceeded,
  RegisterFailed,
  RegisterSdkSucceeded,
  LoginSdk,
  LoginSdkSucceeded,
  LoginSdkFailed,
  QueryUid,
  QueryUidSucceeded,
  QueryUidFailed,
  QueryBoundUidResponse,
  QueryBoundUserPasswordResponse,
  Bind3rdAccountSucceeded,
  ServerList,
  ServerListSucceeded,
  ServerListFailed,
  AppUpdate,
  AppUpdateSucceeded,
  AppUpdateFailed,
  ResourceCheckUpdate,
  ResourceUpdate,
  ResourceUpdateSucceeded,
  ResourceUpdateFailed,
  LoginInit,
  LoginInitSucceeded,
  LoginInitFailed,
  ExitGame,
};

class Engine;

// One server of the list the SDK delivers after a sign-in.
struct ServerEntry {
  int recommend = 0;
  int id = 0;
  std::string name;
  std::string ip;
  int port = 0;
  int state = 1;
  std::string role_id;
  int role_level = 0;
  std::string extra_role_data;  // JSON object text
  std::optional<int> left_time;  // seconds of maintenance left, when the list gives them
  std::string role_name;
  std::optional<std::string> country;  // the server's country text, when the list names one
};

// The kick notice as the SDK shows it.
struct KickNotice {
  std::string text;
  std::string title;
  std::string button;
};

class NetLoginSdk {
 public:
  using Callback = std::function<void(NetLoginEvent, const std::optional<std::string>& param,
                                      const std::vector<std::string>& extras)>;

  // What the channel and the platform report, and how the stand-in answers.
  struct Config {
    int platform_id = 0;          // the channel's platform id
    int channel_param1 = 0;       // the channel's first parameter (its channel id)
    int operator_tag = 0;
    uint32_t protocol_version = 1;
    int tracker = 0;              // the install tracker number of the tracker file
    std::string session_id;       // the login SID issued at sign-in (a secret)
    std::string verify_key;       // 32 hexadecimal digits; empty: no answer can be made
    bool sign_in_succeeds = true;
    std::string uid = "1";        // the SDK's uid of the signed-in account
    std::string zorv_uid = "1";   // the account centre's uid of that account
    std::vector<ServerEntry> servers;
    int recommended_id = 0;       // the server the SDK recommends
    std::string current_user_id;  // the account centre's current user id ("" when none)
  };

  explicit NetLoginSdk(Engine& engine) : engine_(engine) {}

  // The one event callback (a later install replaces the earlier).
  void SetEventCallback(Callback cb) { callback_ = std::move(cb); }
  bool HasEventCallback() const { return static_cast<bool>(callback_); }
  // Asks for an application and resource update check.
  void CheckUpdate();
  int update_checks() const { return update_checks_; }

  // Reports an event to the installed callback, as one call from the engine.
  void Fire(NetLoginEvent event, std::optional<std::string> param = std::nullopt,
            std::vector<std::string> extras = {});
  // The same, after the current engine call (what the SDK answers arrives later).
  void FireLater(NetLoginEvent event, std::optional<std::string> param = std::nullopt,
                 std::vector<std::string> extras = {});

  Config& config() { return config_; }
  const Config& config() const { return config_; }

  // Channel and platform values.
  int PlatformId() const { return config_.platform_id; }
  int ChannelParam1() const { return config_.channel_param1; }
  int OperatorTag() const { return config_.operator_tag; }
  uint32_t ProtocolVersion() const { return config_.protocol_version; }
  int Tracker() const { return config_.tracker; }
  const std::string& LoginSid() const { return config_.session_id; }
  // The verify answer for a verify id; none (with a console line) when no valid key is set.
  std::optional<uint32_t> VerifyAnswer(uint32_t verify_id) const;

  // The SDK sign-in with the saved account ("DefaultUser" in the settings, "DefaultPassword" in
  // the credential store). Without a saved account the SDK registers one and stores it under
  // the same names. Either way one console line names the account (never its password). Then,
  // later: LoginSdkSucceeded (user name; uid), the account-id query
  // QueryUidSucceeded (uid; account-centre uid, request id) and the server list
  // ServerListSucceeded (request id), or LoginSdkFailed.
  void SignInSavedAccount();
  // A quick registration of a new account under the id; later RegisterSucceeded (id; uid) and
  // the account-id query of the new account.
  void QuickRegister(std::string_view registration_id);
  int sign_ins() const { return sign_ins_; }

  // The server list of the latest sign-in.
  std::size_t ServerCount() const { return servers_.size(); }
  const ServerEntry* ServerAt(std::size_t index) const;
  const ServerEntry* ServerById(int id) const;
  const ServerEntry* RecommendedServer() const;
  // Replaces the delivered list (tests of the server choice).
  void SetServers(std::vector<ServerEntry> servers, int recommended_id);

  // The account centre. Replies come as events carrying the request id; the stand-in records
  // the request and leaves the reply to the test or the app.
  void QueryBoundAccount(int request_id, int platform_type, std::string_view store_uid, std::string_view token);
  void QueryCredentials(int request_id, std::string_view bound_uid, int platform_type, std::string_view store_uid,
                        std::string_view token);
  void Bind(int request_id, int platform_type, std::string_view store_uid, std::string_view token,
            std::string_view user_id, std::string_view email);
  const std::string& CurrentUserId() const { return config_.current_user_id; }
  // Answers on a later call with the current user id (none while there is none).
  void FetchUserId(std::function<void(std::optional<std::string>)> callback);
  void RecordStoreEmail(int64_t server_time, int platform_type, std::string_view store_uid, std::string_view email);

  // The account layer.
  void ReportRoleId(std::string_view role_id);
  const std::string& reported_role_id() const { return role_id_; }
  void ReportLanguage(std::string_view locale, std::string_view ios_language);
  // Invitation codes: a role id written over the alphabet, most significant symbol first.
  void SetInvitationAlphabet(std::string alphabet) { alphabet_ = std::move(alphabet); }
  const std::string& invitation_alphabet() const { return alphabet_; }
  std::string CodeFromRoleId(std::string_view role_id) const;
  // The role id of a code; "0" for a code that does not convert.
  std::string RoleIdFromCode(std::string_view code) const;

  // Notices.
  void SetLoginErrorText(std::string text) { login_error_ = std::move(text); }
  const std::string& login_error_text() const { return login_error_; }
  // The description of the last login failure ("" when none).
  std::string LastLoginFailure(bool clear);
  void SetLastLoginFailure(std::string text) { last_failure_ = std::move(text); }
  // The kick notice and the server window are native dialogs of one button that reconnects: it
  // ends every wait, mask and waiting notice still up and exits, which starts the game again.
  // While one of them shows, a later one is recorded and counted but shows no second dialog.
  void ShowKickNotice(KickNotice notice);
  const std::vector<KickNotice>& kick_notices() const { return kicks_; }
  // The server window opened after a lost connection; its texts are these dictionary keys.
  static constexpr const char* kServerWindowText = "server_window_text";
  static constexpr const char* kServerWindowTitle = "connect_confirm_title";
  static constexpr const char* kServerWindowButton = "connect_confirm_button";
  void OpenServerWindow();
  int server_windows() const { return server_windows_; }
  // The kick notice or the server window is asked for or shows, its reconnect not yet tapped.
  bool ReconnectDialogUp() const;

  // Exit and reset: Exit reports ExitGame later; ResetConnection drops the game connection.
  void Exit();
  void ResetConnection();
  int exits() const { return exits_; }
  // Resumes the timers paused by the platform.
  void ResumeTimers() { Record("ResumeTimers"); }
  // The platform pauses every timer behind a notice that ends the game.
  void PauseTimers() { Record("PauseTimers"); }

  // Every call the game made, oldest first ("SignInSavedAccount", "QueryBoundAccount 7" ...).
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  // Shows the reconnecting dialog unless one already shows.
  void ShowReconnectDialog(std::string text, std::string title, std::string button);

  Engine& engine_;
  Callback callback_;
  Config config_;
  std::vector<ServerEntry> servers_;
  int recommended_id_ = 0;
  int update_checks_ = 0;
  int sign_ins_ = 0;
  int request_counter_ = 0;
  std::string role_id_;
  std::string alphabet_;
  std::string login_error_;
  std::string last_failure_;
  std::vector<KickNotice> kicks_;
  int server_windows_ = 0;
  uint64_t reconnect_ = 0;  // the callback handle of the reconnecting dialog
  int exits_ = 0;
  std::vector<std::string> calls_;
};

}  // namespace engine
