// The social-network bridge as a recording stand-in: sign-in (code, user id, token), sign-out,
// the current user id and token, the friend list (ids joined by commas, with their count) and
// the invite dialog. Requests are logged and answered on a later frame from the set answers; the
// token lives in memory only and never enters the log.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class SocialNetwork {
 public:
  using LoginCallback = std::function<void(int code, const std::string& uid, const std::string& token)>;
  using FriendsCallback = std::function<void(int code, const std::string& data, int count)>;
  using InviteCallback = std::function<void(int code, const std::string& data, const std::string& extra)>;

  struct Account {
    std::string uid;
    std::string token;
  };
  struct FriendList {
    int code = 0;
    std::string data;
    int count = 0;
  };

  explicit SocialNetwork(Engine& engine) : engine_(engine) {}

  // A sign-in answered with the set login code; on 0 the set account becomes the signed-in one.
  void Login(LoginCallback callback);
  void Logout();
  const std::string& CurrentUid() const { return signed_in_.uid; }
  const std::string& CurrentToken() const { return signed_in_.token; }
  void RequestFriendList(FriendsCallback callback);
  void InviteFriendsToPlay(const std::string& parameter, InviteCallback callback);

  // The answers: the account a successful sign-in gives and the code of each request kind.
  void SetAccount(Account account) { account_ = std::move(account); }
  void SetLoginCode(int code) { login_code_ = code; }
  void SetFriendList(FriendList list) { friends_ = std::move(list); }
  void SetInviteCode(int code) { invite_code_ = code; }
  // Signs the account in at once, as a device that kept its sign-in does.
  void SetSignedIn(Account account) { signed_in_ = std::move(account); }

  // "login", "logout", "friend list", "invite <parameter>", oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  std::size_t Pending() const { return pending_.size(); }

  // Answers the waiting requests, each as one engine call.
  void Poll();

 private:
  Engine& engine_;
  Account account_{"10001", "social-token"};
  Account signed_in_;
  int login_code_ = 0;
  FriendList friends_;
  int invite_code_ = 0;
  std::vector<std::string> calls_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
