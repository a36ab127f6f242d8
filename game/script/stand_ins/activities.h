// Stands in for the recharge activities: what the badges ask of them, and the player's recharge
// activities as the hero get-way screen reads them.
// The feature that builds activities, shop and purchases deletes this file.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers the id (of ERechargeActivity) and the start time (server seconds) put
// here; one recharge activity.
struct CRechargeActivity {
  int32_t id = 0;
  int64_t start_time = 0;
  // Until built: answers what is put here; open, its end (server seconds), the current chest
  // row's Chest_Group (none without a row) and the item id of its reward's first entry.
  bool open = false;
  int64_t end_time = 0;
  std::optional<int64_t> chest_group;
  std::optional<int64_t> first_bonus_item;
  int32_t GetId() const { return id; }
  int64_t GetStartTime() const { return start_time; }
  // Open, ending after the server time and with a chest row.
  bool IsStart() const;
  // End time minus server time, negative after the end.
  int64_t GetRemainTime() const;
};

// Until built: answers the activities put here, none by default (no activity is kept until the
// activities feature fills it); the player's recharge activities by id, started or not.
class CRechargeActivityManager {
 public:
  std::map<int32_t, CRechargeActivity> activities;
  const std::map<int32_t, CRechargeActivity>& GetAllRechargeActivities() const { return activities; }
  // None when the player has no activity of that id.
  const CRechargeActivity* Find(int32_t id) const;
};

namespace stand_ins {
// The module's load: puts the empty recharge-activity manager on the game client.
void InitRechargeActivityMgr();
// Until built: answers none, as no recharge activity is kept; the recharge activities that have
// started.
inline std::vector<CRechargeActivity> CurrentRechargeActivities() { return {}; }
}  // namespace stand_ins

}  // namespace game
