// Figures from the server that screens show as counts, ranks, points, powers or phases: a value
// below its least or past its most is refused, with one line naming the record and the field, so
// that it is never shown. The kinds that many records bring have one range each, so that every
// record refuses them alike.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

struct SFigureRange {
  int64_t lo = 0;
  std::optional<int64_t> hi;
};

namespace figure {
// A count held, given or listed: an item stack, a member or troop count.
inline constexpr SFigureRange kCount{0, std::nullopt};
// A reward's count: the short number form shows it in at most three digits and a unit.
inline constexpr SFigureRange kRewardCount{0, 999'999'999'999};
// Points earned, and a power or a minimum power.
inline constexpr SFigureRange kPoints{0, std::nullopt};
inline constexpr SFigureRange kPower{0, std::nullopt};
}  // namespace figure

// True when lo <= value (and value <= hi when given); otherwise false, with the console line
// "<where>: <record>.<field> <value> is out of range (<lo>..<hi>); refused".
bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       int64_t lo, std::optional<int64_t> hi = std::nullopt);
bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       SFigureRange range);

}  // namespace game
