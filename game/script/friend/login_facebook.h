// The social-network binding: sign-in and sign-out through the engine's bridge, the role's
// binding sent to the server, the network's friends handed to the server and marked in the
// friend manager, and the invite dialog. Everything is held in memory only.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/friend.h"

namespace game {

class CloginFacebook {
 public:
  CloginFacebook();

  // Settles the sign-in from the role's bindings at entry. A missing or token-less binding only
  // forgets the local sign-in: the role stays bound until the player signs out.
  void HandleIsBinded(const msgproto::List<CProtoPlatformBind>& bindings);
  bool IsSignedIn() const { return !facebook_token.empty(); }
  void LoginFacebook();
  void LogoutFacebook();
  // Fetches the network's friends and sends them, once per sign-in.
  void FacebookGetFbFriendList();
  void FacebookInviteFriendToPlay();
  const std::vector<std::string>& GetFacebookFriendList() const { return arr_friend; }
  bool IsFriendsListGotten() const { return !arr_friend.empty(); }
  void SendMyUid();
  void SendFbFriendList();

  void HandlePlatformBind(const CProtoS2CPlayerPlatformBindResp* reply, int id);
  void HandleUpdateFriendNotify(const CProtoS2CPlatformGetFriendListResp* reply, int id);

  std::string facebook_uid;
  std::string facebook_token;  // a secret: never logged
  std::vector<std::string> arr_friend;
  bool lost_synch = true;

 private:
  void ForgetSignIn();
};

namespace login_facebook {
// The network's friend ids in the bridge's text: every run of digits, in order, kept as text
// (an id may not fit 64 bits, and the count beside the text is not trusted).
std::vector<std::string> SplitFriendIds(const std::string& data);
// The module load: puts the binding on the game client.
void Init();
}  // namespace login_facebook

}  // namespace game
