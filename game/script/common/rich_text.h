// Player-chosen text placed into rich text: it must show as text, never open a markup segment.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text without any markup opener ("/l:", "/i:", "/c", "/d", "<"), so that no link, colour or
// image segment can start or close inside it: a link segment leaves its shown text alone (never
// its payload), and removal repeats until no opener is left ("/l/l::" would otherwise leave one).
std::string g_fnRichTextPlain(std::string_view text);

// True for a non-empty text of decimal digits only whose value fits the 64-bit unsigned ids of
// the wire: an id that may stand in a link.
bool g_fnIsDigitsId(std::string_view text);

// The whole text as a decimal integer (an optional sign, digits), or none.
std::optional<int64_t> g_fnParseInt64(std::string_view text);

}  // namespace game
