// Base64 (RFC 4648, with padding), for the shown names that role links carry.
#pragma once
#include <string>
#include <cstdint>
#include <string_view>

namespace game {

std::string g_fnBase64Encode(std::string_view bytes);

}  // namespace game
