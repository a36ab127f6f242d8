// Stand-ins for what the shared widgets need of subsystems not built yet, all in this one place;
// each later issue replaces its own entry:
// - the game client `g_game_client` with its dispatcher, parameter view and game states (subsystem
//   5); the world map's range is on the world-map state's stand-in in game/script/stand_ins.h;
// - the player's attributes, the other-player role-info cache and the backpack counts
//   (subsystem 6): the cache answers from what it holds and queues the rest for the reply of the
//   role-list query (`OnRoleInfo`); sending that batch query is left to subsystem 6;
// - the tutorial's report that production was finished quickly (subsystem 17), false here;
// - friends (subsystem 15) and the alliance privileges and requests (subsystem 12), with the
//   alliance positions, powers, main-screen names and the mail send types (subsystem 14).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/messagehandler.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/common/game_state.h"

namespace game {

class CUpdateAddOrSubMgr;

#define ENUM_EAlliancePosition(X) \
  X(Member, 0) X(Chairman, 1) X(Diplomat, 2) X(Commander, 3) X(Captain, 4) X(TeamMember, 5)
GAME_DECLARE_ENUM(EAlliancePosition, ENUM_EAlliancePosition)

#define ENUM_EAlliancePowerID(X) \
  X(PositionAppoint, 2) X(Resign, 3) X(ExpelMember, 4) X(InviteJoin, 5) X(QuitAlli, 10) X(InTeam, 12) X(OutTeam, 13)
GAME_DECLARE_ENUM(EAlliancePowerID, ENUM_EAlliancePowerID)

#define ENUM_EMailSendType(X) X(Normal, 0) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailSendType, ENUM_EMailSendType)

// The registered names of the player's own and another alliance's main screen.
inline constexpr std::string_view kMyAllianceMainUI = "CMyAllianceMainUI";
inline constexpr std::string_view kOtherAllianceMainUI = "COtherAllianceMainUI";

// An id text that is none, "", "0" or 0 stands for no alliance or team.
bool g_fnIsSetId(const std::optional<std::string>& id);

// Another player's cached role info.
struct COtherPlayerRoleInfo {
  std::string role_id;
  std::string role_name;
  std::optional<int64_t> bind_name;
  std::optional<std::string> alliance_uid;
  std::optional<int> position;
  std::optional<std::string> alliance_team_id;
  int base_level = 0;
  int64_t stamp = 0;  // server time of the info

  const std::string& GetRoleId() const { return role_id; }
  std::string GetRoleName() const;
  const std::optional<std::string>& GetAllianceUid() const { return alliance_uid; }
  bool HaveAlliance() const { return g_fnIsSetId(alliance_uid); }
  int GetPosition() const { return position.value_or(static_cast<int>(EAlliancePosition::Member)); }
  const std::optional<std::string>& GetAllianceTeamId() const { return alliance_team_id; }
  bool HaveTeam() const { return g_fnIsSetId(alliance_team_id); }
};

class COtherPlayerRoleInfoMgr {
 public:
  using Callback = std::function<void(const COtherPlayerRoleInfo&)>;
  static constexpr int64_t kFreshSeconds = 5;

  // Info younger than five seconds (server clock) answers at once; otherwise the callback waits
  // for the role's next info. The role id must be a 64-bit id text (assertion).
  void GetRoleInfoAsyn(const std::string& role_id, Callback callback);
  // What the role-list reply does: replaces the role's info, stamps it with the server time and
  // calls every queued callback of the role once, in the order queued.
  void OnRoleInfo(COtherPlayerRoleInfo info);
  // The roles waiting for info, for the next batch query.
  std::vector<std::string> QueuedRoles() const;

 private:
  std::map<std::string, COtherPlayerRoleInfo> cache_;
  std::map<std::string, std::vector<Callback>> queued_;
};

// The player's own attributes, as the server last sent them.
struct CPlayerAttribute {
  std::string role_id;
  int level = 1;
  std::optional<std::string> alliance_uid;
  int alliance_position = -1;  // none before the first alliance data
  std::optional<std::string> alliance_team_uid;
  std::vector<std::string> invite_role_list;  // invited to the alliance today

  const std::string& GetRoleIdString() const { return role_id; }
  int GetLevel() const { return level; }
  const std::optional<std::string>& GetAllianceUid() const { return alliance_uid; }
  bool HasInAlliance() const { return g_fnIsSetId(alliance_uid); }
  int GetAlliancePosition() const { return alliance_position; }
  const std::optional<std::string>& GetAllianceTeamUid() const { return alliance_team_uid; }
  const std::vector<std::string>& GetInviteRoleList() const { return invite_role_list; }
};

// The player's items: how many of each item id the player holds.
class CBackPack {
 public:
  std::map<int64_t, int64_t> counts;
  // 0 for no id or 0, for an id without a row in the item table and for an item not held.
  int64_t GetItemCountById(std::optional<int64_t> item_id) const;
};

// Whether the tutorial has finished the current production quickly.
bool g_fnGuideIsProductionFinishedQuickly();

struct CFriend {
  bool invite = false;    // gained by an invitation code
  bool facebook = false;  // gained through the social network
  bool IsInviteFriend() const { return invite; }
  bool IsFaceBookFriend() const { return facebook; }
};

class CFriendMgr {
 public:
  std::map<std::string, CFriend> friends;

  const CFriend* GetFriendInfo(const std::string& role_id) const;
  // Nothing for an invitation friend; otherwise C2S_DEL_FRIEND awaiting its reply.
  void SendDelFriend(const std::string& role_id);
  // Asks the role-info cache first: a player of level 1 gets the apply tip, a novice target
  // the error tooltip, anyone else C2S_SEND_FRIEND_APPLY without waiting.
  void SendFriendApply(const std::string& role_id);
};

class CAlliancePrivilegeMgr {
 public:
  // Set from the server's power list.
  void SetPrivilege(EAlliancePowerID power, int position, bool granted);
  // TeamMember is answered as Member; a power without an entry is refused.
  bool GetPrivilege(EAlliancePowerID power, int position) const;

 private:
  std::set<std::pair<int, int>> granted_;
};

class CAllianceDataMgr {
 public:
  void SendAllianceInviteJoin(const std::string& role_id);
};

class CAllianceMemberListMgr {
 public:
  void SendExpulsion(const std::string& role_id);
  void SendIntoTheTeam(const std::string& role_id);
  void SendLeave(const std::string& alliance_uid);
  void SendRemoveTheTeam(const std::string& role_id);
  void SendResignation(int position);
};

class CGameClient {
 public:
  CGameClient();
  ~CGameClient();
  CGameClient(const CGameClient&) = delete;
  CGameClient& operator=(const CGameClient&) = delete;

  CMessageHandler handle_msg;
  CParameterProxy parameter;
  CPlayerAttribute player_attribute;
  CBackPack mgr_back_pack;
  COtherPlayerRoleInfoMgr mgr_other_role_info;
  CFriendMgr mgr_friend;
  CAllianceDataMgr mgr_alliance;
  CAllianceMemberListMgr mgr_alliance_members;
  CAlliancePrivilegeMgr mgr_alliance_privilege;
  std::unique_ptr<CUpdateAddOrSubMgr> mgr_update_add_or_sub;  // set when the stepper module loads

  CGameState* GetGameState(EGameState id) const { return game_state_mgr_.GetState(id); }
  // With a reply id the wait (mode 0 unless given) starts before the send.
  template <class Rec>
  void SendNetMessage(int id, const Rec& record, std::optional<int> reply_id = std::nullopt,
                      std::optional<int> wait_mode = std::nullopt) {
    handle_msg.Send(id, record, reply_id, wait_mode);
  }

 private:
  CGameStateMgr game_state_mgr_;
};

// The one game client; none outside the game stage.
extern std::unique_ptr<CGameClient> g_game_client;

namespace widget_services {
// The set-up of `script/client_game`: a fresh game client.
void CreateGameClient();
// Deletes the game client.
void Reset();
// Sets what g_fnGuideIsProductionFinishedQuickly answers.
void SetProductionFinishedQuickly(bool finished);
}  // namespace widget_services

}  // namespace game
