// What the points-activity records mean: an activity's status at a server time, which phases
// can be collected, the order of a full ranking and the fortress activity's term-point text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/activity.h"

namespace game {

enum class EnumPointsActivityStatus : int { Closed = 0, CountingDown = 1, Activated = 2 };

// `group` is the activity's GroupID (nothing while it has none) and `open_delay` the Open_Delay
// of its activity-list row. Closed without a group, without DelayStartTime or EndTime, or once
// EndTime is not later than `now`; counting down while the row has a delay and `now` is before
// DelayStartTime; else activated.
EnumPointsActivityStatus PointsActivityStatus(const CProtoActivityItem& times, std::optional<int32_t> group,
                                              int64_t open_delay, int64_t now);

// Phase `phase` (counted from 1) can be collected when it lies below the first threshold above
// Points; with no threshold above, or Points not known, every phase can.
bool IsPhaseCollectable(const CProtoS2CActivityInfo& info, int phase);

// The progress toward the first threshold above Points: the points past the threshold before it
// (0 for the first), out of the distance between the two. Nothing when every phase can be
// collected.
struct PhaseProgress {
  int64_t done = 0;
  int64_t total = 0;
  friend bool operator==(const PhaseProgress&, const PhaseProgress&) = default;
};
std::optional<PhaseProgress> NextPhaseProgress(const CProtoS2CActivityInfo& info);

// Highest Score first; equal scores by role id as a number, lowest first. A value that is not a
// decimal number counts as 0.
void SortActivityRank(game::msgproto::List<CProtoActivityRank>& ranks);

// The fourth argument of the fortress activity's description: Val times `param_t` over
// `defense_time_score`, cut down to three decimals below 1, two below 10, one below 100 and
// none from 100 on. "0" without term points, with a zero divisor or past 64 bits.
std::string FortressTermPointsText(std::optional<int32_t> val, int64_t param_t, int64_t defense_time_score);

}  // namespace game
