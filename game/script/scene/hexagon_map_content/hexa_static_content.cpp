/*
 * Decodes a JSON module of map content into entries, all or nothing: the first bad entry abandons
 * the list, and why names it by its position counted from 1. Parse only turns text into JSON and
 * hands it to ReadModule, so both entry points apply the same checks.
 */
#include "game/script/scene/hexagon_map_content/hexa_static_content.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace game::hexa_static_content {

namespace {

using Json = nlohmann::json;

// A missing name, a non-integer and a number outside the int range all give none; 3.0 is refused
// too, since the library stores it as a float.
std::optional<int> ReadInt(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // The library keeps non-negative numbers as unsigned. Reading a huge one as int64_t could wrap,
  // 18446744073709551615 becoming -1, so it is compared unsigned.
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    return v <= uint64_t(INT_MAX) ? std::optional<int>(int(v)) : std::nullopt;
  }
  const int64_t v = it->get<int64_t>();
  return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(int(v)) : std::nullopt;
}

std::optional<std::pair<int, int>> ReadGrid(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const std::optional<int> x = ReadInt(value, "x");
  const std::optional<int> y = ReadInt(value, "y");
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

// One entry, or none with why naming the field.
std::optional<SHexaContentEntry> ReadEntry(const Json& value, std::string* why) {
  if (!value.is_object()) {
    *why = "is not an object";
    return std::nullopt;
  }
  SHexaContentEntry entry;
  const auto offset = value.find("offset");
  const std::optional<std::pair<int, int>> anchor =
      offset == value.end() ? std::nullopt : ReadGrid(*offset);
  if (!anchor) {
    *why = "offset is not a grid {x, y} of whole numbers in the int range";
    return std::nullopt;
  }
  entry.x = anchor->first;
  entry.y = anchor->second;
  // The key may be absent, but once present it must be a list in which each grid is readable.
  if (const auto grids = value.find("occupied_grids"); grids != value.end()) {
    if (!grids->is_array()) {
      *why = "occupied_grids is not a list";
      return std::nullopt;
    }
    entry.occupied_grids.reserve(grids->size());
    for (std::size_t i = 0; i < grids->size(); ++i) {
      const std::optional<std::pair<int, int>> grid = ReadGrid((*grids)[i]);
      if (!grid) {
        *why = "occupied grid " + std::to_string(i + 1) + " is not a grid {x, y} of whole numbers in the int range";
        return std::nullopt;
      }
      entry.occupied_grids.push_back(*grid);
    }
  }
  // Covers both an absent and an empty list. A list that does name grids is kept as written,
  // without adding the anchor.
  if (entry.occupied_grids.empty()) entry.occupied_grids.emplace_back(entry.x, entry.y);
  const std::optional<int> id = ReadInt(value, "resource_id");
  if (!id || *id <= 0) {
    *why = "resource_id is not a whole number from 1 to " + std::to_string(INT_MAX);
    return std::nullopt;
  }
  entry.resource_id = *id;
  return entry;
}

}  // namespace

std::optional<std::vector<SHexaContentEntry>> ReadModule(const Json& module, std::string* why) {
  // find is called only on an object; the is_object test below then runs before the iterator is
  // used.
  const auto list = module.is_object() ? module.find("hexa_objects") : module.end();
  if (!module.is_object() || list == module.end() || !list->is_array()) {
    *why = "no list hexa_objects";
    return std::nullopt;
  }
  std::vector<SHexaContentEntry> entries;
  entries.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string field;
    std::optional<SHexaContentEntry> entry = ReadEntry((*list)[i], &field);
    if (!entry) {
      *why = "entry " + std::to_string(i + 1) + ": " + field;
      return std::nullopt;
    }
    entries.push_back(std::move(*entry));
  }
  return entries;
}

std::optional<std::vector<SHexaContentEntry>> Parse(std::string_view text, std::string* why) {
  // With exceptions off, malformed text comes back as a discarded value, tested next.
  const Json module = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (module.is_discarded() || !module.is_object()) {
    *why = "not a data module";
    return std::nullopt;
  }
  return ReadModule(module, why);
}

}  // namespace game::hexa_static_content
