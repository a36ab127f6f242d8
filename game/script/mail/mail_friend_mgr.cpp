/*
 * Collects the contacts a mail can be sent to from the friend list, the recent contacts in the
 * local settings and the server's alliance and team groups. GetMailContacts fills the first two at
 * once; the groups need a request when the player is in an alliance. Either way
 * MAIL_FRIEND_GET_ALLIANCE_MEMBER is raised at the end, so a listener can wait for that one event.
 * Recent contacts are stored as ids with commas, the newest last.
 */
#include "game/script/mail/mail_friend_mgr.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Find;

namespace {

// Only the id is real here; the other values are fixed fillers.
std::shared_ptr<COtherPlayerRoleInfo> Contact(const std::string& role_id) {
  return std::make_shared<COtherPlayerRoleInfo>(role_id, "", 1, 0, false, "0", 0, "0", "0", "0");
}

std::string OwnRoleId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : "";
}

}  // namespace

CMailFriendMgr::CMailFriendMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CMailFriendMgr::HandleGetAllianceRoleIds>(MSGID::S2C_GET_CONTACTS_RESP, this,
                                                           Refuse::Incomplete, false);
}

// The own role id is part of the key, so each role on a device has its own list. It is built at
// each call and so follows a change of role.
std::string CMailFriendMgr::RecentContactsKey() { return "arr_recent_contacts_" + OwnRoleId(); }

std::vector<std::string> CMailFriendMgr::ReadRecentContacts() {
  const std::string text = Eng().settings().GetString(RecentContactsKey(), "");
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    // Empty pieces are skipped, so the closing comma that AddRecentContacts writes adds no
    // contact: "7,9," gives 7 and 9.
    if (end > start) ids.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

void CMailFriendMgr::GetMailContacts() {
  // Entries are keyed by id, so a repeated call replaces them without doubling; ids that have
  // since gone stay until ClearAllMailContacts.
  if (const CFriendMgr* friends = Find(&CGameClient::mgr_friend))
    for (const CFriend* f : friends->GetArrFriend()) arr_friend[f->GetRoleId()] = Contact(f->GetRoleId());
  for (const std::string& id : ReadRecentContacts()) arr_recent_contacts[id] = Contact(id);
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (player && player->HasInAlliance())
    SendGetMailAllianceMember();
  else
    Raise(EVTID::MAIL_FRIEND_GET_ALLIANCE_MEMBER);
}

// Clears only what is in memory; the recent contacts in the settings remain.
void CMailFriendMgr::ClearAllMailContacts() {
  arr_recent_contacts.clear();
  arr_friend.clear();
  arr_alliance_member.clear();
  arr_team_member.clear();
  alliance_name.clear();
  team_name.clear();
}

void CMailFriendMgr::GetOrderArrFriend(std::vector<std::shared_ptr<const COtherPlayerRoleInfo>>& contacts) {
  // Online contacts come first, then higher development, then higher power. The id settles ties,
  // so the order doesn't depend on how the contacts came in.
  std::stable_sort(contacts.begin(), contacts.end(), [](const auto& a, const auto& b) {
    if (a->IsOnline() != b->IsOnline()) return a->IsOnline();
    if (a->GetDevelopmentVal() != b->GetDevelopmentVal()) return a->GetDevelopmentVal() > b->GetDevelopmentVal();
    if (a->GetPowerVal() != b->GetPowerVal()) return a->GetPowerVal() > b->GetPowerVal();
    return a->GetRoleId() > b->GetRoleId();
  });
}

void CMailFriendMgr::DelExcessRecentContacts(std::vector<std::string>& ids) {
  // The oldest stand in front and go first: with a limit of 3, the ids 1 to 5 leave 3, 4 and 5.
  // The size test keeps the subtraction within the list.
  if (ids.size() > kMaxRecentContacts) ids.erase(ids.begin(), ids.end() - kMaxRecentContacts);
}

void CMailFriendMgr::AddRecentContacts(const std::string& role_id) {
  std::vector<std::string> ids = ReadRecentContacts();
  // Taking the id out before appending it moves a known contact to the newest place: adding 7 to
  // "7,9,4," gives "9,4,7,".
  std::erase(ids, role_id);
  ids.push_back(role_id);
  DelExcessRecentContacts(ids);
  std::string text;
  for (const std::string& id : ids) text += id + ",";
  Eng().settings().SetString(RecentContactsKey(), text);
  Eng().settings().Save();
}

void CMailFriendMgr::SendGetMailAllianceMember() {
  game_client::Client().SendNetMessage(MSGID::C2S_GET_CONTACTS, CProtoC2SGetContacts{});
}

void CMailFriendMgr::HandleGetAllianceRoleIds(const CProtoS2CGetContactsResp* reply, int) {
  if (!reply) return;
  const std::string own = OwnRoleId();
  for (const CProtoContacts& entry : reply->Contacts) {
    const int32_t group = entry.Group.value_or(0);
    Contacts* members = group == static_cast<int32_t>(EMailContactGroup::Alliance) ? &arr_alliance_member
                        : group == static_cast<int32_t>(EMailContactGroup::Team)   ? &arr_team_member
                                                                                   : nullptr;
    // Entries of any other group are ignored.
    if (!members) continue;
    // An entry without a text keeps the name already known.
    if (!entry.MessageStr.empty())
      (group == static_cast<int32_t>(EMailContactGroup::Alliance) ? alliance_name : team_name) =
          entry.MessageStr.front().String.value_or("");
    for (const CProtoMessageU64& member : entry.MessageU64) {
      const std::string id = member.Value.value_or("0");
      // The player's own id is left out, so nobody is offered as a contact to themselves.
      if (id != own && g_fnIsU64Id(id)) (*members)[id] = Contact(id);
    }
  }
  // Raised even when the reply brought no members, since the listener waits for it.
  Raise(EVTID::MAIL_FRIEND_GET_ALLIANCE_MEMBER);
}

namespace mail_friend_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_mail_friend.reset(std::make_unique<CMailFriendMgr>());
}
}  // namespace mail_friend_mgr

}  // namespace game
