// The store-account SDK as a stand-in: silent sign-in, sign-in with its own screen, sign-out and
// the current token. Results are configured and arrive after the engine call that asked.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct StoreSignInResult {
  int code = 1;  // 0: signed in
  std::string uid;
  std::string token;
  std::string nickname;
  std::string unused;
  std::string email;
};

class StoreSdk {
 public:
  using ResultFn = std::function<void(const StoreSignInResult&)>;
  struct Config {
    StoreSignInResult silent;  // answer of the silent sign-in
    StoreSignInResult with_ui;  // answer of the sign-in with the store's screen
  };

  explicit StoreSdk(Engine& engine) : engine_(engine) {}

  Config& config() { return config_; }
  // Each gives true when the request was started.
  bool SilentSignIn(ResultFn fn);
  bool SignIn(ResultFn fn);
  void SignOut();
  // The token of the signed-in account, "" when signed out.
  const std::string& Token() const { return token_; }

  // "SilentSignIn", "SignIn", "SignOut", oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void Answer(const StoreSignInResult& result, ResultFn fn);

  Engine& engine_;
  Config config_;
  std::string token_;
  std::vector<std::string> calls_;
};

}  // namespace engine
