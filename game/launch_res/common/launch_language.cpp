#include "game/launch_res/common/launch_language.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {
std::string g_launch_language;

// The separators are the contents of a character class: "x-y" between two characters is the
// inclusive byte range; a "-" first or last, and "]", "^" and "\\", are plain characters (there
// is no escape and no negation, so any byte may be named).
bool InSeparatorClass(unsigned char c, std::string_view separators) {
  for (std::size_t i = 0; i < separators.size(); ++i) {
    const auto first = static_cast<unsigned char>(separators[i]);
    if (i + 2 < separators.size() && separators[i + 1] == '-') {
      const auto last = static_cast<unsigned char>(separators[i + 2]);
      if (c >= first && c <= last) return true;
      i += 2;
    } else if (c == first) {
      return true;
    }
  }
  return false;
}
}  // namespace

std::vector<std::string> g_fnCommonSplitString(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (InSeparatorClass(static_cast<unsigned char>(c), separators)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

const std::string& g_fnGetLaunchLanguage() { return g_launch_language; }

namespace launch_language {

std::string ChooseDefaultLanguage() {
  auto& eng = Eng();
  std::map<std::string, std::string, std::less<>> lang_map;
  engine::TableLoad load = eng.tables().LoadFile("lang_map.wov");
  if (load.table) {
    const engine::Table& t = *load.table;
    for (int row = 0; row < t.RowCount(); ++row) {
      auto lang = t.GetStringAt(row, "Lang");
      auto code = t.GetStringAt(row, "CodeName");
      if (lang && code) lang_map[*lang] = *code;  // a later row wins
    }
  }
  const auto device = eng.dictionary().DeviceLanguage();
  if (device) {
    std::string tag = *device;
    std::replace(tag.begin(), tag.end(), '_', '-');
    if (auto it = lang_map.find(tag); it != lang_map.end()) return it->second;
    auto pieces = g_fnCommonSplitString(tag, "-");
    if (!pieces.empty())
      if (auto it = lang_map.find(pieces.front()); it != lang_map.end()) return it->second;
  }
  return "EN";
}

void Init() {
  auto& eng = Eng();
  eng.camera_clear_color() = engine::ClearColor{true, 0, 0, 0, 0};
  std::string lang = eng.settings().GetString("user_lang", "");
  if (lang.empty()) {
    eng.console().Line("preload choose default lang...");
    lang = ChooseDefaultLanguage();
  }
  g_launch_language = lang;
  eng.console().Line("preload lang = " + lang);
  for (std::string_view file : kLaunchDictionaries) {
    eng.dictionary().Load(file, "EN");
    if (lang != "EN") eng.dictionary().LoadSafe(file, lang);
  }
}

void Reset() { g_launch_language.clear(); }

}  // namespace launch_language

}  // namespace game
