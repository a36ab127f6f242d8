// What a figure of a record can be. A whole-number field may name its range in its record's field
// list (FIELD(PowerVal, N64, range::kPower)), and a record may add its own check across its fields
// (MSGPROTO_RULE, record_check.h); the dispatcher refuses a record that breaks either before any
// handler sees it.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace game::msgproto {

// The least and the most a field may hold; kNoMost: no most.
inline constexpr int64_t kNoMost = std::numeric_limits<int64_t>::max();
struct FieldRange {
  int64_t lo = 0;
  int64_t hi = kNoMost;
};

namespace range {
// A count held, given, listed or done: an item stack, members, soldiers, kills, times.
inline constexpr FieldRange kCount{0};
// A reward's count: the short number form shows it in at most three digits and a unit.
inline constexpr FieldRange kRewardCount{0, 999'999'999'999};
// Points, scores, experience, development and contribution values.
inline constexpr FieldRange kPoints{0};
// A power, or the least power asked for.
inline constexpr FieldRange kPower{0};
// A level: of a player, a hero, a VIP rank, a strengthening.
inline constexpr FieldRange kLevel{0};
// A place in a ranking, the first being 1; or 0 too where 0 stands for no place.
inline constexpr FieldRange kRank{1};
inline constexpr FieldRange kRankOrNone{0};
// A flag: 0 or 1.
inline constexpr FieldRange kFlag{0, 1};
// The members of an enumeration, or any other span of values; or from a least on.
template <int64_t Lo, int64_t Hi>
inline constexpr FieldRange kBetween{Lo, Hi};
template <int64_t Lo>
inline constexpr FieldRange kAtLeast{Lo};
}  // namespace range

// "(LO..HI)", HI left out when there is none.
std::string RangeText(FieldRange range);

// The first figure of a record that cannot be true: the record class that holds it, its field,
// the value as decimal text and what is wrong with it ("is out of range (0..)").
struct RangeBreak {
  std::string_view record;
  std::string_view field;
  std::string value;
  std::string why;
};

// "CLASS.FIELD VALUE WHY".
std::string RangeBreakText(const RangeBreak& broken);

}  // namespace game::msgproto

namespace game {
// Field lists name their ranges as range::kPower.
namespace range = msgproto::range;
}  // namespace game
