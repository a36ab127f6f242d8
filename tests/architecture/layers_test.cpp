// The layers of the build: every file of the game belongs to one library, and no file includes a
// header of a layer above its own. The engine stands below everything; the local server sees
// only the engine and the protocol, and the server host's side of the battle simulation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; a layer may include its own headers and those of the layers before it.
const std::vector<std::string> kOrder = {"engine", "protocol", "framework", "battle_sim", "features", "game"};

int Rank(const std::string& layer) {
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == layer) return static_cast<int>(i);
  return -1;
}

std::map<std::string, std::string> LayerMap() {
  std::map<std::string, std::string> map;
  std::ifstream in(CLIENT_LAYERS_FILE);
  std::string layer, path;
  while (in >> layer >> path) map[path] = layer;
  return map;
}

std::vector<std::string> QuotedIncludes(const fs::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, kInclude)) out.push_back(m[1]);
  return out;
}

std::vector<std::string> SourcesUnder(const std::string& folder) {
  std::vector<std::string> out;
  const fs::path root(CLIENT_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const auto ext = entry.path().extension();
    if (ext == ".h" || ext == ".cpp") out.push_back(fs::relative(entry.path(), root).generic_string());
  }
  return out;
}

class Layers : public ::testing::Test {
 protected:
  // The layer of a file of the tree; none for a file no library holds.
  std::optional<std::string> LayerOf(const std::string& path) const {
    if (path.rfind("engine/", 0) == 0) return "engine";
    auto it = map_.find(path);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }
  // Every include of the file that is not at or below the given rank, as "file -> header (layer)".
  std::vector<std::string> UpwardIncludes(const std::string& file, int rank) const {
    std::vector<std::string> bad;
    for (const std::string& inc : QuotedIncludes(fs::path(CLIENT_SOURCE_DIR) / file)) {
      if (inc.rfind("game/", 0) != 0 && inc.rfind("engine/", 0) != 0 && inc.rfind("tools/", 0) != 0) continue;
      const auto layer = LayerOf(inc);
      if (!layer || Rank(*layer) > rank) bad.push_back(file + " -> " + inc + " (" + layer.value_or("no layer") + ")");
    }
    return bad;
  }

  std::map<std::string, std::string> map_ = LayerMap();
};

TEST_F(Layers, EveryGameFileBelongsToOneLayer) {
  ASSERT_FALSE(map_.empty()) << CLIENT_LAYERS_FILE;
  std::vector<std::string> unassigned;
  for (const std::string& file : SourcesUnder("game"))
    if (!LayerOf(file)) unassigned.push_back(file);
  EXPECT_THAT(unassigned, ::testing::IsEmpty());
  std::set<std::string> layers;
  for (const auto& [file, layer] : map_) layers.insert(layer);
  EXPECT_THAT(layers, ::testing::UnorderedElementsAre("protocol", "framework", "battle_sim", "features", "game"));
}

TEST_F(Layers, NoFileIncludesAHeaderOfAHigherLayer) {
  std::vector<std::string> bad;
  for (const std::string& file : SourcesUnder("engine"))
    for (const std::string& b : UpwardIncludes(file, Rank("engine"))) bad.push_back(b);
  for (const auto& [file, layer] : map_)
    for (const std::string& b : UpwardIncludes(file, Rank(layer))) bad.push_back(b);
  EXPECT_THAT(bad, ::testing::IsEmpty());
}

// The server host's side of the battle simulation is the local server's one way past the
// protocol: it runs PvP battles as a server host does.
bool IsServerHostBattle(const std::string& header) { return header.rfind("game/script/battle/server/", 0) == 0; }

TEST_F(Layers, TheLocalServerSeesOnlyTheEngineTheProtocolAndTheServerHostBattle) {
  std::vector<std::string> bad;
  for (const std::string& file : SourcesUnder("tools/devserver"))
    for (const std::string& inc : QuotedIncludes(fs::path(CLIENT_SOURCE_DIR) / file)) {
      if (inc.rfind("game/", 0) != 0) continue;
      if (LayerOf(inc) != "protocol" && !(LayerOf(inc) == "battle_sim" && IsServerHostBattle(inc)))
        bad.push_back(file + " -> " + inc);
    }
  EXPECT_THAT(bad, ::testing::IsEmpty());
}

TEST_F(Layers, TheBattleSimulationHoldsNoScreenAndNoStage) {
  std::vector<std::string> bad;
  for (const auto& [file, layer] : map_) {
    if (layer != "battle_sim") continue;
    for (const std::string& inc : QuotedIncludes(fs::path(CLIENT_SOURCE_DIR) / file))
      if (inc.find("/uibase/") != std::string::npos || inc.find("uimanage") != std::string::npos ||
          inc.find("engine/gui/") != std::string::npos || inc.find("stand_ins/states") != std::string::npos)
        bad.push_back(file + " -> " + inc);
  }
  EXPECT_THAT(bad, ::testing::IsEmpty());
}

}  // namespace
