// Player-chosen text placed into rich text: it must show as text, never open a markup segment.
#pragma once
#include <string>
#include <string_view>

namespace game {

// The text without any "/l:" segment opener, so that no link, colour or image segment can start
// inside it; removal repeats until none is left ("/l/l::" would otherwise leave one).
std::string g_fnRichTextPlain(std::string_view text);

}  // namespace game
