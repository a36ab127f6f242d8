/*
 * Strips markup openers from text and parses decimal text strictly, refusing a number with
 * anything left over after it.
 */
#include "game/script/common/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/gui/rich_markup.h"

namespace game {

std::string g_fnRichTextPlain(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kOpeners = {"/l:", "/i:", "/c", "/d", "<"};
  // A link reads as its shown text: its options and payload are markup, not words.
  std::string out;
  for (const engine::RichSection& section : engine::RichSections(text))
    out += section.type == engine::RichSectionType::Link ? section.shown : section.markup;
  // An erasure can join its neighbours into an opener already searched for: taking "/d" out of
  // "//dc" leaves "/c", which the next pass removes.
  for (bool removed = true; removed;) {
    removed = false;
    for (std::string_view opener : kOpeners)
      for (auto pos = out.find(opener); pos != std::string::npos; pos = out.find(opener)) {
        out.erase(pos, opener.size());
        removed = true;
      }
  }
  return out;
}

bool g_fnIsDigitsId(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone do not prove the fit: 18446744073709551616 passes the check above but is out of
  // range here.
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<int64_t> g_fnParseInt64(std::string_view text) {
  // from_chars takes a minus but no plus. A lone "+" becomes empty and gives none.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace game
