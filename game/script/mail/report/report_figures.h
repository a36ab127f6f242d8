// The figures of a report's document that cannot be true, wherever in the document they stand: a
// battle result other than a draw, a win or a loss (0 to 2), and a role, alliance or battle id that
// is no whole number of 64 bits. One is enough for the report to be unreadable.
#pragma once
#include <optional>
#include <string>

namespace engine {
class JsonValue;
}

namespace game {

// Why the document cannot be read: the first such figure, as "BattleResult 99 is out of range
// (0..2)" or "OffRoleId is no id of 64 bits"; none when every figure can be true.
std::optional<std::string> g_fnReportFigureRefusal(const engine::JsonValue& root);

}  // namespace game
