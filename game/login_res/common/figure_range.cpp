/*
 * Checks a server figure against an inclusive range and, when it falls outside, writes one console
 * line before returning false; the overload with separate bounds only packs them and forwards.
 */
#include "game/login_res/common/figure_range.h"

#include <string>

#include "game/launch_res/common/engine_access.h"

namespace game {

bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       int64_t lo, std::optional<int64_t> hi) {
  // A missing upper bound becomes kNoMost, so the other overload needs no open-ended case.
  return g_fnFigureInRange(where, record, field, value, msgproto::FieldRange{lo, hi.value_or(msgproto::kNoMost)});
}

bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       msgproto::FieldRange range) {
  if (value >= range.lo && value <= range.hi) return true;
  const msgproto::RangeBreak broken{record, field, std::to_string(value), "is out of range " + msgproto::RangeText(range)};
  Eng().console().Line(std::string(where) + ": " + msgproto::RangeBreakText(broken) + "; refused");
  return false;
}

}  // namespace game
