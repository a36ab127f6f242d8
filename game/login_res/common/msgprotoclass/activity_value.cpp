/*
 * Turns raw points-activity records into what a caller can show: a status, collectable phases,
 * progress, a sorted ranking and a term-points text. Both phase functions start from the same
 * search for the first threshold above Points, so they agree on where the player stands. The
 * functions keep no state between calls, and only the sort changes its argument. The term-points
 * text is worked out in checked 64-bit integers and falls back to "0" on overflow.
 */
#include "game/login_res/common/msgprotoclass/activity_value.h"

#include <algorithm>

#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/number_text.h"

namespace game {

namespace {

// Position (from 1) of the first threshold above Points; nothing when none is or Points is unset.
std::optional<std::size_t> FirstThresholdAbove(const CProtoS2CActivityInfo& info) {
  // Both callers take an empty result as no threshold left to reach, so unknown Points make every
  // phase collectable and leave no progress.
  if (!info.Points.has_value()) return std::nullopt;
  const int32_t points = info.Points.value();
  // The test is strict: Points equal to a threshold have reached it, and the search moves on. A
  // threshold without a value counts as 0.
  for (std::size_t i = 0; i < info.MessageN32.size(); ++i)
    if (info.MessageN32[i].Value.value_or(0) > points) return i + 1;
  return std::nullopt;
}

}  // namespace

EnumPointsActivityStatus PointsActivityStatus(const CProtoActivityItem& times, std::optional<int32_t> group,
                                              int64_t open_delay, int64_t now) {
  // The closed test comes first, so an ended activity is closed even if its countdown would still
  // run. At now equal to EndTime it is already closed.
  if (!group || !times.DelayStartTime.has_value() || !times.EndTime.has_value() ||
      times.EndTime.value() <= now)
    return EnumPointsActivityStatus::Closed;
  // Only whether open_delay is zero matters here, not its size; the countdown ends at
  // DelayStartTime itself.
  if (open_delay != 0 && now < times.DelayStartTime.value()) return EnumPointsActivityStatus::CountingDown;
  return EnumPointsActivityStatus::Activated;
}

bool IsPhaseCollectable(const CProtoS2CActivityInfo& info, int phase) {
  const auto above = FirstThresholdAbove(info);
  // If the first threshold above is at position 1, no phase counted from 1 qualifies. The cast
  // keeps the comparison signed.
  return !above || phase < static_cast<int64_t>(*above);
}

std::optional<PhaseProgress> NextPhaseProgress(const CProtoS2CActivityInfo& info) {
  const auto above = FirstThresholdAbove(info);
  if (!above) return std::nullopt;
  // The position counts from 1, so the threshold itself is at index position - 1 and the one
  // before it at position - 2.
  const int64_t next = info.MessageN32[*above - 1].Value.value_or(0);
  const int64_t before = *above > 1 ? info.MessageN32[*above - 2].Value.value_or(0) : 0;
  // With thresholds 100 and 300 and Points 150 this gives 50 out of 200. Points.value() has a
  // value here, since the search finds nothing when Points is unset.
  return PhaseProgress{info.Points.value() - before, next - before};
}

void SortActivityRank(game::msgproto::List<CProtoActivityRank>& ranks) {
  // Entries equal in both score and role id keep their incoming order, because the sort is stable.
  std::stable_sort(ranks.begin(), ranks.end(), [](const CProtoActivityRank& a, const CProtoActivityRank& b) {
    const int64_t sa = msgproto::NumberOf(a.Score).value_or(0);
    const int64_t sb = msgproto::NumberOf(b.Score).value_or(0);
    if (sa != sb) return sa > sb;
    return msgproto::NumberLess(a.RoleId, b.RoleId);
  });
}

std::string FortressTermPointsText(std::optional<int32_t> val, int64_t param_t, int64_t defense_time_score) {
  int64_t num = 0;
  int64_t den = defense_time_score;
  // The product is checked for overflow before use, and a zero divisor is refused before any
  // division.
  if (!val || den == 0 || __builtin_mul_overflow(int64_t{*val}, param_t, &num)) return "0";
  // Moves the sign to the numerator, because the limits below multiply the divisor and need it
  // positive. Negating the lowest 64-bit value overflows, hence the checks.
  if (den < 0 && (__builtin_mul_overflow(num, -1, &num) || __builtin_mul_overflow(den, -1, &den)))
    return "0";
  // The decimals kept by how the quotient compares with 1, 10 and 100.
  int decimals = 0;
  int64_t scale = 1;
  // Each bound the quotient lies under adds one decimal. For 70 over 60, 70 is below 6000 and 600
  // but not below 60, so two decimals are kept and scale is 100. Comparing products avoids a
  // rounded division.
  for (int64_t bound : {int64_t{100}, int64_t{10}, int64_t{1}}) {
    int64_t limit = 0;
    if (__builtin_mul_overflow(den, bound, &limit)) return "0";
    if (num < limit) {
      ++decimals;
      scale *= 10;
    }
  }
  int64_t scaled = 0;
  if (__builtin_mul_overflow(num, scale, &scaled)) return "0";
  // The cut is made in integers, so digits are dropped and not rounded up: 7000 over 60 gives 116,
  // shown as 1.16. Floating point comes in only to put the decimal point back.
  const int64_t cut = common_function::FloorDiv(scaled, den);
  if (decimals == 0) return NumberText(cut);
  return NumberText(static_cast<double>(cut) / static_cast<double>(scale));
}

}  // namespace game
