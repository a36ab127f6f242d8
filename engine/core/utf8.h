// Text from outside (a server, a file, a player) on its way to a label or the terminal: each part
// that is not UTF-8 (a stray continuation byte, a cut or overlong sequence, a surrogate, a code
// past U+10FFFF) becomes U+FFFD, so that no screen or terminal is handed bytes it cannot show.
#pragma once
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";

bool IsValidUtf8(std::string_view text);
// The text with every invalid part replaced; a valid text is left as it is.
void MakeValidUtf8(std::string& text);
std::string ValidUtf8(std::string_view text);

}  // namespace engine
