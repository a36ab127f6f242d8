/*
 * Parses decimal text strictly: text that does not convert as a whole counts as no id, or as 0.
 */
#include "game/script/read_through_cache.h"

#include <charconv>

namespace game {

bool g_fnIsU64Id(std::string_view id) {
  if (id.empty() || id.front() < '0' || id.front() > '9') return false;
  uint64_t value = 0;
  const char* end = id.data() + id.size();
  auto [p, ec] = std::from_chars(id.data(), end, value);
  // Trailing text fails here: for "12a" the parse stops at the a, short of end.
  return ec == std::errc() && p == end && value != 0;
}

namespace read_through_cache {

int64_t DecimalValue(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end ? value : 0;
}

}  // namespace read_through_cache

}  // namespace game
