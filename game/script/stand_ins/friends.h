// Stands in for friends: the friend manager, its list and its requests.
// The feature that builds friends deletes this file.
#pragma once
#include <map>
#include <string>

namespace game {

struct CProtoS2CGetSdkId2InvitationCodeResp;

// Until built: answers of one friend how the player gained it.
struct CFriend {
  bool invite = false;    // gained by an invitation code
  bool facebook = false;  // gained through the social network
  bool IsInviteFriend() const { return invite; }
  bool IsFaceBookFriend() const { return facebook; }
};

// Until built: answers the invitation code of a new role's device account, and the friend list
// with the two requests the interaction menu makes.
class CFriendMgr {
 public:
  // Registers the reply of the invitation-code request, reached only through its wait.
  CFriendMgr();
  // Until built: answers the reply by keeping its code and raising FIRST_REGISTER_CHANGED.
  void HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int id);
  // Until built: answers the last invitation code a reply with Result 0 brought; "" until then.
  const std::string& GetLastInvitedCode() const { return last_invited_code_; }

  // Until built: answers from what is put here, as nothing fills the list; the friends by role id.
  std::map<std::string, CFriend> friends;
  // Until built: answers the listed friend, or null.
  const CFriend* GetFriendInfo(const std::string& role_id) const;
  // Until built: answers nothing for an invitation friend; otherwise C2S_DEL_FRIEND awaiting its
  // reply.
  void SendDelFriend(const std::string& role_id);
  // Until built: answers after asking the role-info cache: a player of level 1 gets the apply tip,
  // a novice target the error tooltip, anyone else C2S_SEND_FRIEND_APPLY without waiting.
  void SendFriendApply(const std::string& role_id);
  // Until built: answers false, as no friend application is kept; the friend-application badge flag.
  bool GetFriendApplyCorner() const { return false; }

 private:
  std::string last_invited_code_;
};

namespace stand_ins {
// Until built: answers false, as no social-network account is kept; whether the player is signed
// in to it (CloginFacebook_IsSignedIn).
inline bool FacebookSignedIn() { return false; }
// Until built: answers by raising LOGIN_ACCOUNT_REFRESH alone; the sign-in and sign-out of the
// social-network account.
void FacebookLogin();
void FacebookLogout();
// Until built: answers the friend module's set-up by putting CFriendMgr on the game client.
void InitFriendMgr();
}  // namespace stand_ins

}  // namespace game
