/*
 * Login, friend list and invite requests are logged and parked as closures in pending_, and Poll
 * later runs each through the engine.
 */
#include "engine/sdk/social.h"

#include "engine/core/engine.h"

namespace engine {

void SocialNetwork::Login(LoginCallback callback) {
  calls_.push_back("login");
  pending_.push_back([this, callback = std::move(callback)] {
    // Code and account are read when Poll runs, so setters called in between still count. A
    // failure passes empty strings and keeps the earlier sign-in.
    const int code = login_code_;
    if (code == 0) signed_in_ = account_;
    const Account given = code == 0 ? account_ : Account{};
    if (callback) callback(code, given.uid, given.token);
  });
}

void SocialNetwork::Logout() {
  calls_.push_back("logout");
  signed_in_ = {};
}

void SocialNetwork::RequestFriendList(FriendsCallback callback) {
  calls_.push_back("friend list");
  pending_.push_back([this, callback = std::move(callback)] {
    const FriendList list = friends_;
    if (callback) callback(list.code, list.data, list.count);
  });
}

void SocialNetwork::InviteFriendsToPlay(const std::string& parameter, InviteCallback callback) {
  calls_.push_back("invite " + parameter);
  pending_.push_back([this, callback = std::move(callback)] {
    if (callback) callback(invite_code_, "", "");
  });
}

void SocialNetwork::Poll() {
  auto due = std::move(pending_);
  // Requests made by a callback land in the emptied list and wait for the next Poll.
  pending_.clear();
  for (auto& answer : due) engine_.Call("social network", answer);
}

}  // namespace engine
