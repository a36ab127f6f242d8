// The network and login SDK as a stand-in: one installed event callback, the update check, and
// a way for tests and the app to report events.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

class NetLoginSdk {
 public:
  using Callback = std::function<void(NetLoginEvent, const std::optional<std::string>& param,
                                      const std::vector<std::string>& extras)>;

  explicit NetLoginSdk(Engine& engine) : engine_(engine) {}

  // The one event callback (a later install replaces the earlier).
  void SetEventCallback(Callback cb) { callback_ = std::move(cb); }
  bool HasEventCallback() const { return static_cast<bool>(callback_); }
  // Asks for an application and resource update check.
  void CheckUpdate() { ++update_checks_; }
  int update_checks() const { return update_checks_; }

  // Reports an event to the installed callback, as one call from the engine.
  void Fire(NetLoginEvent event, std::optional<std::string> param = std::nullopt,
            std::vector<std::string> extras = {});

 private:
  Engine& engine_;
  Callback callback_;
  int update_checks_ = 0;
};

}  // namespace engine
