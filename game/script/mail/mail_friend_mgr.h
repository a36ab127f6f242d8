// The players the player can write to: the recent contacts kept per role in the user settings,
// the friends, and the members of the own alliance and team with their names, gathered each time
// the recipient picker shows.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/friend.h"

namespace game {

struct COtherPlayerRoleInfo;

#define ENUM_EMailContactGroup(X) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailContactGroup, ENUM_EMailContactGroup)

class CMailFriendMgr {
 public:
  using Contacts = std::map<std::string, std::shared_ptr<COtherPlayerRoleInfo>>;
  static constexpr std::size_t kMaxRecentContacts = 20;

  CMailFriendMgr();

  // Friends and recent contacts at once; the alliance and team by request when in an alliance.
  // MAIL_FRIEND_GET_ALLIANCE_MEMBER says the gathering is complete.
  void GetMailContacts();
  void ClearAllMailContacts();
  const Contacts& GetRecentContactsArr() const { return arr_recent_contacts; }
  const Contacts& GetFriends() const { return arr_friend; }
  const Contacts& GetAllianceMembers() const { return arr_alliance_member; }
  const Contacts& GetTeamMembers() const { return arr_team_member; }
  const std::string& GetTeamNameInContact() const { return team_name; }
  // Online first, then development, power and role id (as text), each descending.
  static void GetOrderArrFriend(std::vector<std::shared_ptr<const COtherPlayerRoleInfo>>& contacts);
  // Moves the role to the end of the kept list, dropping the oldest beyond 20, and saves it.
  void AddRecentContacts(const std::string& role_id);
  static void DelExcessRecentContacts(std::vector<std::string>& ids);
  void SendGetMailAllianceMember();
  void HandleGetAllianceRoleIds(const CProtoS2CGetContactsResp* reply, int id);

  // The setting of the role's recent contacts: "arr_recent_contacts_" and the role id.
  static std::string RecentContactsKey();
  static std::vector<std::string> ReadRecentContacts();

  Contacts arr_recent_contacts;
  Contacts arr_friend;
  Contacts arr_alliance_member;
  Contacts arr_team_member;
  std::string alliance_name;
  std::string team_name;
};

namespace mail_friend_mgr {
// The module load: puts the manager on the game client.
void Init();
}  // namespace mail_friend_mgr

}  // namespace game
