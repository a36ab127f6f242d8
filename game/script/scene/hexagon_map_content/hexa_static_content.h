// The static map content "/hexagon_content/main_sandtable": the ordered list of content entries,
// each an anchor grid, the grids it occupies and its content id. Read as data, never run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct SHexaContentEntry {
  int x = 0;
  int y = 0;
  // The grids covered; the anchor alone when the file names none.
  std::vector<std::pair<int, int>> occupied_grids;
  int64_t resource_id = 0;
};

namespace hexa_static_content {
constexpr const char* kPath = "/hexagon_content/main_sandtable";
// The entries of a module's text in file order, or none with why set.
std::optional<std::vector<SHexaContentEntry>> Parse(std::string_view text, std::string* why);
// The same for a module already decoded (g_fnDofileInResource).
std::optional<std::vector<SHexaContentEntry>> ReadModule(const nlohmann::json& module, std::string* why);
}  // namespace hexa_static_content

}  // namespace game
