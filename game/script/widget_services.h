// Stand-ins for what the shared widgets need of subsystems not built yet, all listed here; each
// later issue replaces its own entry:
// - the other-player role-info cache and the backpack counts (subsystem 6): the cache answers from
//   what it holds and queues the rest for the reply of the role-list query (`OnRoleInfo`);
//   sending that batch query is left to subsystem 6;
// - the tutorial's report that production was finished quickly (subsystem 17), false here;
// - the alliance privileges and requests (subsystem 12), with the alliance positions, powers and
//   main-screen names, and the mail send types (subsystem 14);
// - elsewhere, because their classes live there already: the friend list and its two requests on
//   the friend manager's stand-in and the world map's range on the world-map state's stand-in
//   (both game/script/stand_ins.h), and the alliance membership fields of the player attribute
//   (game/script/player/player_attribute.h), which nothing fills yet.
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
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/common/owned.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"

namespace game {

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

// The player's items: how many of each item id the player holds.
class CBackPack {
 public:
  std::map<int64_t, int64_t> counts;
  // 0 for no id or 0, for an id without a row in the item table and for an item not held.
  int64_t GetItemCountById(std::optional<int64_t> item_id) const;
};

// Whether the tutorial has finished the current production quickly.
bool g_fnGuideIsProductionFinishedQuickly();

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

namespace widget_services {
// The set-up of `script/widget_services`: the stand-ins on the game client.
void Init();
// Forgets the tutorial's report.
void Reset();
// Sets what g_fnGuideIsProductionFinishedQuickly answers.
void SetProductionFinishedQuickly(bool finished);

// The game client; none fails the assertion.
CGameClient& Client();
// The manager of a field of the game client; none fails the assertion.
template <class T>
T& Need(const Owned<T>& manager, std::string_view field) {
  g_fnDebugAssert(static_cast<bool>(manager), "the game client has no " + std::string(field));
  return *manager;
}
// Sends a request whose one field is the value, awaiting what its binding awaits.
template <class Rec, class Field, class T>
void SendOneField(int id, Field Rec::*field, T value) {
  Rec record;
  record.*field = std::move(value);
  Client().SendNetMessage(id, record);
}
}  // namespace widget_services

}  // namespace game
