// The read-through cache of alliances: screens and map labels look alliances up by id and get a
// summary at once, filled in place when the batched query of the frame is answered; and the
// alliances that pushes gave other roles.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/script/read_through_cache.h"

namespace game {

struct CProtoS2CQueryBatchAllianceBaseResp;
struct CProtoS2CSynRoleAllianceChange;

// One alliance. A reply updates the entry in place, so its holders see the new values.
struct COtherAllianceBase {
  std::string alliance_uid = "0";
  int32_t alliance_flag_id = 0;
  std::string alliance_name;
  std::optional<int32_t> alliance_langue_id;
  int32_t alliance_member_num = 0;
  std::string alliance_develop_val = "0";
  std::string alliance_atk_power = "0";
  std::string alliance_kill_val = "0";
  int64_t data_valid_time = 0;  // server seconds
  bool is_valid = false;
  bool deleted = false;

  const std::string& GetAllianceUid() const { return alliance_uid; }
  int32_t GetAllianceFlagId() const { return alliance_flag_id; }
  const std::string& GetAllianceName() const { return alliance_name; }
  int32_t GetMemberNum() const { return alliance_member_num; }
  int64_t GetDevelopVal() const;
  int64_t GetAtkPower() const;
  int64_t GetKillVal() const;
  // The dictionary text of the language table's "Name" of the language id; "" without one.
  std::string GetAllianceLanguage() const;
  bool IsValid() const { return is_valid; }
  // Fresh while less than 20 seconds have passed since the data arrived.
  bool CheckDateValid() const;
  bool IsDeleted() const { return deleted; }
  // Takes the alliance record of a reply; false for none.
  bool SetDataFromMsg(const CProtoS2CQueryBatchAllianceBaseResp* reply);
  // Flag 0, no name, valid time 0, not valid.
  void ResetData();
  void RefreshValidTime();
};

class COtherAllianceBaseMgr final : public CReadThroughCache<COtherAllianceBase> {
 public:
  static constexpr int64_t kFreshSeconds = 20;

  // Registers the alliance reply and the role-alliance push; the frame timer runs from here on.
  COtherAllianceBaseMgr();
  ~COtherAllianceBaseMgr() override;

  EntryPtr GetInfo(const std::string& alliance_id) { return Lookup(alliance_id); }
  std::vector<EntryPtr> GetInfoArray(const std::vector<std::string>& alliance_ids) { return LookupArray(alliance_ids); }
  void GetAllianceInfoAsyn(const std::string& alliance_id, Callback callback) {
    LookupAsyn(alliance_id, std::move(callback), {}, false);
  }
  // The callback is skipped once owner has expired.
  void GetAllianceInfoAsyn(const std::string& alliance_id, std::weak_ptr<const void> owner, Callback callback) {
    LookupAsyn(alliance_id, std::move(callback), std::move(owner), true);
  }
  bool IsAllianceNew(const std::string& alliance_id) const { return IsNew(alliance_id); }
  const std::unordered_set<std::string>& GetNewAllianceIdTable() const { return NewIds(); }
  // The alliance the latest push gave the role ("0": it left); known_alliance_id otherwise.
  std::string GetRoleAlliance(const std::string& role_id, const std::string& known_alliance_id) const;

  void HandleAllianceBase(const CProtoS2CQueryBatchAllianceBaseResp* reply, int id);
  void HandleRoleAllianceChange(const CProtoS2CSynRoleAllianceChange* push, int id);

 protected:
  bool IsFresh(const COtherAllianceBase& entry) const override { return entry.CheckDateValid(); }
  std::shared_ptr<COtherAllianceBase> MakePlaceholder(const std::string& id) const override;
  void SendQuery(const std::vector<std::string>& ids) override;

 private:
  std::unordered_map<std::string, std::string> role_alliance_;
};

namespace other_alliance_info {
// The module load: puts the alliance cache on the game client.
void Init();
}  // namespace other_alliance_info

}  // namespace game
