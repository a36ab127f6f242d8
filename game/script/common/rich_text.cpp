#include "game/script/common/rich_text.h"

namespace game {

std::string g_fnRichTextPlain(std::string_view text) {
  static constexpr std::string_view kOpener = "/l:";
  std::string out(text);
  for (auto pos = out.find(kOpener); pos != std::string::npos; pos = out.find(kOpener)) out.erase(pos, kOpener.size());
  return out;
}

}  // namespace game
