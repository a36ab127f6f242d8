// Stands in for player state and items: other players' role info, the backpack, stamina, VIP.
// The feature that builds player state and items deletes this file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/player/player_attribute.h"
#include "game/script/stand_ins/alliance.h"

namespace game {

struct CProtoAttribute;
struct CProtoVipRewardList;

// Until built: answers another player's role info with the fields the interaction menu reads.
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

// Until built: answers from the infos it holds and queues the rest for the reply of the role-list
// query (`OnRoleInfo`); nothing sends that batch query yet.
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

// Until built: answers the counts put here, as nothing fills them; how many of each item id the
// player holds.
class CBackPack {
 public:
  std::map<int64_t, int64_t> counts;
  // 0 for no id or 0, for an id without a row in the item table and for an item not held.
  int64_t GetItemCountById(std::optional<int64_t> item_id) const;
};

namespace stand_ins {

// Until built: each answers nothing and leaves the player attribute as it is; the steps of
// stamina and VIP.
inline void PlayerStaminaFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerVipFromRecord(CPlayerAttribute&, const CProtoAttribute&) {}
inline void PlayerSynVipRewards(CPlayerAttribute&, const CProtoVipRewardList&) {}

// Until built: answers the module set-up by putting the role-info cache and the backpack on the
// game client.
void InitPlayerManagers();

}  // namespace stand_ins

}  // namespace game
