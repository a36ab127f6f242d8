// Stands in for activities, shop and purchases: what the badges ask of the recharge, points and
// festival activities.
// The feature that builds activities, shop and purchases deletes this file.
#pragma once
#include <cstdint>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers the id (of ERechargeActivity) and the start time (server seconds) put
// here; one recharge activity.
struct CRechargeActivity {
  int32_t id = 0;
  int64_t start_time = 0;
  int32_t GetId() const { return id; }
  int64_t GetStartTime() const { return start_time; }
};

// Until built: answers the id (of EMapActivity) put here; one points activity.
struct CPointsActivity {
  int32_t id = 0;
  int32_t GetId() const { return id; }
};

namespace stand_ins {
// Until built: answers none, as no recharge activity is kept; the recharge activities that have
// started.
inline std::vector<CRechargeActivity> CurrentRechargeActivities() { return {}; }
// Until built: answers 0, as the festival is never open; the start of the alliance festival's
// current stage in server seconds.
inline int64_t AllianceFestivalStageStartTime() { return 0; }
}  // namespace stand_ins

}  // namespace game
