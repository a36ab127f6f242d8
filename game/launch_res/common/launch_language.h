// Chooses the display language at boot and loads the launch dictionaries.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The maximal runs of text holding no character of separators, in order (empty runs dropped).
// separators is a character class's contents: "a-z" is a range; "]", "^", "\\" and a leading or
// trailing "-" stand for themselves.
std::vector<std::string> g_fnCommonSplitString(std::string_view text, std::string_view separators);

// The language code chosen at launch ("" before the language step has run).
const std::string& g_fnGetLaunchLanguage();

namespace launch_language {
inline constexpr std::string_view kLaunchDictionaries[] = {"/language/lang_launch.xml",
                                                           "/language/lang_login.xml"};
// The language step of the boot: clear colour, choice, console lines, dictionaries.
void Init();
// The device language mapped through "lang_map.wov": whole code, then the part before "-",
// else "EN". The language manager answers its default language with it too.
std::string ChooseDefaultLanguage();
void Reset();
}  // namespace launch_language

}  // namespace game
