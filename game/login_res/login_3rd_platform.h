// The saved account and the binding of store accounts. CLocalAccount is the account the device
// remembers (names in the user settings, the password in the credential store only), with a
// backup copy that keeps an account switch safe against interruption. CLogin3rdPlatform signs in
// to the store account and runs the binding flows between the store account, the account centre
// and the saved account, with the overwrite warning before an account with progress is replaced.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/store.h"
#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_EBindPartyType(X) X(Facebook, 0) X(GameCenter, 1) X(GooglePlay, 2)
GAME_DECLARE_ENUM(EBindPartyType, ENUM_EBindPartyType)
#define ENUM_ELoginType(X) X(Background, 0) X(FromLoginUI, 1) X(FromGameMainUI, 2)
GAME_DECLARE_ENUM(ELoginType, ENUM_ELoginType)
#define ENUM_EPlatformLogicServerId(X) X(Google, 1) X(Facebook, 2) X(GameCenter, 3)
GAME_DECLARE_ENUM(EPlatformLogicServerId, ENUM_EPlatformLogicServerId)

struct CLocalAccount {
  std::string username;
  std::string password;
  std::string lastrole;
  std::string boundpid;

  static constexpr bool enable_remember = true;
  static constexpr std::string_view keystring_rem = "SavePassword";
  static constexpr std::string_view keystring_usr = "DefaultUser";
  static constexpr std::string_view keystring_pw = "DefaultPassword";
  static constexpr std::string_view keystring_role = "LastPlayedRole";
  static constexpr std::string_view keystring_bound_pid = "BoundPid";

  // Each value from its backup key when that is not empty, else from its main key; then saves
  // the account and deletes the backup, so that a load also commits.
  static CLocalAccount Load();
  // Writes "SavePassword" and the values under the main keys (the password to the credential
  // store) and saves the settings.
  void Save() const;
  bool IsBound() const { return !boundpid.empty(); }
  // Writes the account's values under the backup keys.
  static void Backup(const CLocalAccount& account);
  // Empties the backup keys.
  static void DeleteBackup();
  // A password left in the plain settings by an older build moves to the credential store once.
  static void MigratePlainPasswords();
};

class CLogin3rdPlatform {
 public:
  CLogin3rdPlatform();
  ~CLogin3rdPlatform();
  CLogin3rdPlatform(const CLogin3rdPlatform&) = delete;
  CLogin3rdPlatform& operator=(const CLogin3rdPlatform&) = delete;

  // True when the store SDK holds a token (kept in platform_token).
  bool Authorized();
  // The silent store sign-in: its result goes to the callback, then to the sign-in step.
  bool TryLoginBackground_Platform(std::function<void(int code)> callback);
  // The store sign-in with its own screen, from the login screen or from the game.
  bool LoginPlatform();
  // Signs out of the store account and raises LOGIN_ACCOUNT_REFRESH.
  void LogoutPlatform();
  // The SDK sign-in with the saved account.
  void LoginLocalAccount();
  // Sends C2S_PLAYER_PLATFORM_BIND for the signed-in store account, when there is a game client.
  void SendBindRelationToServer();

  ELoginType login_type = ELoginType::Background;
  int platform_id = 0;
  int platform_param1 = 0;
  int platform_param2 = 0;
  std::optional<EBindPartyType> platform_type;
  std::optional<std::string> platform_uid, platform_token, platform_nickname, platform_email;
  std::optional<std::string> platform_bound_uid;
  int64_t request_id = 0;

  struct WaitingBinding {
    int ptype = 0;
    std::string fastreg_id;
    std::optional<std::string> uid;
  };
  std::optional<WaitingBinding> waitting_binding;

  struct WeakLogin {
    std::string username;
    std::optional<std::string> uid, zorvuid, req_id;
    std::function<void()> callback;
  };
  std::optional<WeakLogin> weak_login_for_warning;

  // Replies of the account centre (the network layer's events hand them here).
  void QueryZorvUserResp(int64_t req, int code, std::string_view bound_uid, int ptype);
  void BindPlatformAccountResp(int64_t req, int code, std::string_view error_text, int ptype);
  void QueryZorvSdkIdPwResp(int64_t req, int code, std::string_view user_name, std::string_view password,
                            int ptype);

 private:
  void OnPlatformLogin(const engine::StoreSignInResult& result);
  void QueryZorvUserInfo();
  void QueryZorvSdkIdPw(std::string bound_uid, int ptype);
  void BindAccount(int ptype);
  void OnBindNewAccountComplete(int ptype);
  void OnPlatformAccountLogin(int ptype);
  void OnLocalAccountSwitch();
  void StartQuickRegister(int ptype);
  void OpenOverwriteWarning(CLocalAccount old_account, std::vector<std::string> texts, int ptype);
  // A new request id: the server second, and never one given before.
  int64_t NewRequestId();
  // False (with the time-out line) for a reply to an earlier request.
  bool IsLatest(int64_t req) const;
  int PlatformTypeArg() const { return platform_type ? static_cast<int>(*platform_type) : -1; }
  void InitEvents();

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

extern std::unique_ptr<CLogin3rdPlatform> g_login_3rd_platform;

namespace login_3rd_platform {
// The login stage's module load: makes g_login_3rd_platform, before the login client.
void Init();
// Deletes g_login_3rd_platform.
void Reset();
}  // namespace login_3rd_platform

}  // namespace game
