// Figures from the server that screens show as counts, ranks or phases: a value below its least
// or past its table is refused, with one line naming the record and the field, so that it is
// never shown.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// True when lo <= value (and value <= hi when given); otherwise false, with the console line
// "<where>: <record>.<field> <value> is out of range (<lo>..<hi>); refused".
bool g_fnFigureInRange(std::string_view where, std::string_view record, std::string_view field, int64_t value,
                       int64_t lo, std::optional<int64_t> hi = std::nullopt);

}  // namespace game
