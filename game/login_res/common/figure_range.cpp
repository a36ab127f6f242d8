#include "game/login_res/common/figure_range.h"

#include <string>

#include "game/launch_res/common/engine_access.h"

namespace game {

bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       int64_t lo, std::optional<int64_t> hi) {
  if (value >= lo && (!hi || value <= *hi)) return true;
  Eng().console().Line(std::string(where) + ": " + std::string(record) + "." + std::string(field) + " " +
                       std::to_string(value) + " is out of range (" + std::to_string(lo) + ".." +
                       (hi ? std::to_string(*hi) : std::string()) + "); refused");
  return false;
}

bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       SFigureRange range) {
  return g_fnFigureInRange(where, record, field, value, range.lo, range.hi);
}

}  // namespace game
