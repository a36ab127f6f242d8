// Figures from the server that a handler checks against what it holds, beyond the ranges that
// records declare with their fields (msgprotoclass/field_range.h), which the dispatcher checks
// itself: a value below its least or past its most is refused with one line naming where, the
// record and the field, in the words of the dispatcher's out-of-range line.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/field_range.h"

namespace game {

// True when lo <= value (and value <= hi when given); otherwise false, with the console line
// "<where>: <record>.<field> <value> is out of range (<lo>..<hi>); refused".
bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       int64_t lo, std::optional<int64_t> hi = std::nullopt);
bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       msgproto::FieldRange range);

}  // namespace game
