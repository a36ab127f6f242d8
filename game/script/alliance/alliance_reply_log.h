// The first console line of an alliance reply handler.
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The handler's name and the code; for a reply without one, a line saying so and false.
bool g_fnAllianceLogResult(std::string_view handler, bool has_result, int32_t result);

}  // namespace game
