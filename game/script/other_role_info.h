// The read-through cache of other players: screens look roles up by id and get a summary at
// once, a blank one until the server has answered the batched query of the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/script/common/common_function.h"
#include "game/script/read_through_cache.h"

namespace game {

struct CProtoS2CQuerryRoleListInfoResp;

// One other player as the server last reported it. The cache replaces an entry on every reply;
// a holder of the earlier one keeps its values, marked deleted.
struct COtherPlayerRoleInfo {
  COtherPlayerRoleInfo() = default;
  // The positional form: the first sixteen fields in order; those left off at the end stay empty
  // (no text, no base level), position 0.
  explicit COtherPlayerRoleInfo(std::string id, std::string name = {}, int32_t bind_name = 1, int32_t vip = 0,
                                bool online = false, std::string alliance = {}, int32_t face = 0,
                                std::string kill = {}, std::string development = {}, std::string power = {},
                                int64_t offline = 0, int32_t alliance_position = 0, std::string spot = {},
                                bool valid = false, std::optional<int32_t> level = std::nullopt,
                                std::string team = {})
      : role_id(std::move(id)), role_name(std::move(name)), role_bind_name(bind_name), vip_level(vip),
        is_online(online), alliance_id(std::move(alliance)), face_id(face), kill_enemy(std::move(kill)),
        development_val(std::move(development)), power_val(std::move(power)), last_offline(offline),
        position(alliance_position), spot_id(std::move(spot)), is_valid(valid), base_level(level),
        alliance_team_id(std::move(team)) {}

  std::string role_id;
  std::string role_name;
  int32_t role_bind_name = 1;
  int32_t vip_level = 0;
  bool is_online = false;
  std::string alliance_id = "0";
  int32_t face_id = 0;
  std::string kill_enemy = "0";
  std::string development_val = "0";
  std::string power_val = "0";
  int64_t last_offline = 0;
  int32_t position = 0;
  std::string spot_id = "0";
  bool is_valid = false;
  std::optional<int32_t> base_level = 0;
  std::string alliance_team_id = "0";
  int64_t data_timestamp = 0;  // server seconds; 0 before any data
  bool deleted = false;

  const std::string& GetRoleId() const { return role_id; }
  // Through "no_bind_role_name" while the binding flag is 0.
  std::string GetRoleName() const;
  int32_t GetBindName() const { return role_bind_name; }
  int32_t GetVipLevel() const { return vip_level; }
  bool IsOnline() const { return is_online; }
  const std::string& GetAllianceUid() const { return alliance_id; }
  bool HaveAlliance() const { return g_fnIsU64Id(alliance_id); }
  const std::string& GetAllianceTeamId() const { return alliance_team_id; }
  bool HaveTeam() const { return g_fnIsU64Id(alliance_team_id); }
  int32_t GetFaceId() const { return face_id; }
  // The avatar image of the face id, by the player attribute's face-icon rule.
  std::string GetFaceIcon() const;
  int32_t GetPosition() const { return position; }
  int64_t GetKillEnemyCount() const;
  int64_t GetDevelopmentVal() const;
  int64_t GetPowerVal() const;
  int64_t GetLastOfflineTime() const { return last_offline; }
  // The city's grid position; spot id 0 (or one that is no number) gives (0, 0).
  GridMapXY GetGridOffset() const;
  // The city level as a label shows it; "" when the entry carries none.
  std::string GetBaseLevel() const;
  bool IsValid() const { return is_valid; }
  // Whether the server (or, for the own role, the player's attribute) has filled it: a
  // placeholder's figures are nobody's.
  bool IsKnown() const { return data_timestamp != 0; }
  // Five seconds or more between the data's time and the server's, either way.
  bool IsExpired() const;
  bool IsDeleted() const { return deleted; }
};

class COtherPlayerRoleInfoMgr final : public CReadThroughCache<COtherPlayerRoleInfo> {
 public:
  static constexpr int64_t kFreshSeconds = 5;

  // Registers the role reply; the frame timer runs from here on.
  COtherPlayerRoleInfoMgr();
  ~COtherPlayerRoleInfoMgr() override;

  // Never nothing: a placeholder until the server answers.
  EntryPtr GetInfo(const std::string& role_id) { return Lookup(role_id); }
  std::vector<EntryPtr> GetInfoArray(const std::vector<std::string>& role_ids) { return LookupArray(role_ids); }
  // A fresh entry calls back before this returns; otherwise the reply of the id does.
  void GetRoleInfoAsyn(const std::string& role_id, Callback callback) {
    LookupAsyn(role_id, std::move(callback), {}, false);
  }
  // The same for a callback of an owner that may go first: it is skipped once owner has expired.
  void GetRoleInfoAsyn(const std::string& role_id, std::weak_ptr<const void> owner, Callback callback) {
    LookupAsyn(role_id, std::move(callback), std::move(owner), true);
  }
  bool IsRoleNew(const std::string& role_id) const { return IsNew(role_id); }
  const std::unordered_set<std::string>& GetNewRoleIdTable() const { return NewIds(); }

  void HandleRoleInfo(const CProtoS2CQuerryRoleListInfoResp* reply, int id);

 protected:
  bool IsFresh(const COtherPlayerRoleInfo& entry) const override { return !entry.IsExpired(); }
  std::shared_ptr<COtherPlayerRoleInfo> MakePlaceholder(const std::string& id) const override;
  void SendQuery(const std::vector<std::string>& ids) override;
  // Fills the entry of the player's own role from the player's attribute; false for another id.
  bool StoreOwnRole(const std::string& id);
};

namespace other_role_info {
// The module load: puts the role cache on the game client.
void Init();
}  // namespace other_role_info

}  // namespace game
