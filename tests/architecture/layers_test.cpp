// The layers of the build: every file of the game belongs to one library, and no file includes a
// header of a layer it does not stand on. The engine stands below everything; the local server
// sees only the engine and the protocol, and the server host's side of the battle simulation,
// and links no screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Each layer with the layers it stands on, as the libraries link: a file may include the headers
// of its own layer and of every layer under it. The battle simulation and the screens stand side
// by side on the runtime, and neither sees the other.
const std::map<std::string, std::vector<std::string>> kStandsOn = {
    {"engine", {}},
    {"protocol", {"engine"}},
    {"runtime", {"protocol"}},
    {"battle_sim", {"runtime"}},
    {"screens", {"runtime"}},
    {"features", {"battle_sim", "screens"}},
    {"game", {"features"}},
};

bool MaySee(const std::string& layer, const std::string& other) {
  if (layer == other) return true;
  auto it = kStandsOn.find(layer);
  if (it == kStandsOn.end()) return false;
  for (const std::string& below : it->second)
    if (MaySee(below, other)) return true;
  return false;
}

// File (relative to the source tree) to its layer, as game/CMakeLists.txt writes it.
using LayerMap = std::map<std::string, std::string>;

LayerMap ReadLayerMap() {
  LayerMap map;
  std::ifstream in(CLIENT_LAYERS_FILE);
  std::string layer, path;
  while (in >> layer >> path) map[path] = layer;
  return map;
}

// The layer of a file of the tree; none for a file no library holds.
std::optional<std::string> LayerOf(const LayerMap& map, const std::string& path) {
  if (path.rfind("engine/", 0) == 0) return "engine";
  auto it = map.find(path);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Every include of the tree's own code (engine/, game/, tools/) that a file of the layer may not
// see, as "file -> header (layer)".
std::vector<std::string> IncludesOutOfReach(const LayerMap& map, const std::string& file, const std::string& layer,
                                            const std::vector<std::string>& includes) {
  std::vector<std::string> bad;
  for (const std::string& inc : includes) {
    if (inc.rfind("game/", 0) != 0 && inc.rfind("engine/", 0) != 0 && inc.rfind("tools/", 0) != 0) continue;
    const auto header_layer = LayerOf(map, inc);
    if (!header_layer || !MaySee(layer, *header_layer))
      bad.push_back(file + " -> " + inc + " (" + header_layer.value_or("no layer") + ")");
  }
  return bad;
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

std::vector<std::string> QuotedIncludesOf(const std::string& file) {
  return QuotedIncludes(fs::path(CLIENT_SOURCE_DIR) / file);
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

// The screen framework's own files: the pieces and screens (uibase/) and their manager.
bool IsScreenFrameworkFile(const std::string& path) {
  return path.find("/uibase/") != std::string::npos ||
         fs::path(path).filename().string().rfind("uimanage.", 0) == 0;
}

class Layers : public ::testing::Test {
 protected:
  std::optional<std::string> LayerOf(const std::string& path) const { return ::LayerOf(map_, path); }

  LayerMap map_ = ReadLayerMap();
};

TEST_F(Layers, EveryGameFileBelongsToOneLayer) {
  ASSERT_FALSE(map_.empty()) << CLIENT_LAYERS_FILE;
  std::vector<std::string> unassigned;
  for (const std::string& file : SourcesUnder("game"))
    if (!LayerOf(file)) unassigned.push_back(file);
  EXPECT_THAT(unassigned, IsEmpty());
  std::set<std::string> layers;
  for (const auto& [file, layer] : map_) layers.insert(layer);
  EXPECT_THAT(layers,
              ::testing::UnorderedElementsAre("protocol", "runtime", "battle_sim", "screens", "features", "game"));
}

TEST_F(Layers, NoFileIncludesAHeaderOfALayerItDoesNotStandOn) {
  std::vector<std::string> bad;
  for (const std::string& file : SourcesUnder("engine"))
    for (const std::string& b : IncludesOutOfReach(map_, file, "engine", QuotedIncludesOf(file))) bad.push_back(b);
  for (const auto& [file, layer] : map_)
    for (const std::string& b : IncludesOutOfReach(map_, file, layer, QuotedIncludesOf(file))) bad.push_back(b);
  EXPECT_THAT(bad, IsEmpty());
}

// The check itself, over planted include lists and the real map: it must catch a runtime file
// that reaches a screen, and each side of the battle simulation and the screens reaching the other.
TEST_F(Layers, TheCheckRefusesWhatALayerDoesNotStandOn) {
  struct Case {
    const char* layer;
    const char* header;
    bool refused;
  };
  const Case cases[] = {
      {"runtime", "game/login_res/common/uimanage.h", true},
      {"runtime", "game/login_res/common/uibase/ui_base_controller.h", true},
      {"runtime", "game/script/utils/utils_gui.h", true},
      {"runtime", "game/script/common/ui_timer.h", true},
      {"runtime", "game/script_modules.h", true},
      {"runtime", "game/login_res/common/no_such_header.h", true},
      {"runtime", "game/script/common/timer_data.h", false},
      {"runtime", "game/login_res/common/msgid.h", false},
      {"runtime", "engine/gui/gui.h", false},
      {"runtime", "vector", false},
      {"battle_sim", "game/login_res/common/uimanage.h", true},
      {"screens", "game/script/battle/battle_field_instance.h", true},
      {"screens", "game/login_res/common/audio.h", false},
      {"features", "game/login_res/common/uimanage.h", false},
      {"features", "game/script/battle/battle_field_instance.h", false},
      {"protocol", "game/launch_res/common/engine_access.h", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " -> " + c.header);
    const auto bad = IncludesOutOfReach(map_, "game/planted.cpp", c.layer, {c.header});
    EXPECT_EQ(bad.size(), c.refused ? 1u : 0u);
  }
  // A runtime file with one screen header among its own layer's is refused for that one alone.
  EXPECT_THAT(IncludesOutOfReach(map_, "game/login_res/common/audio.cpp", "runtime",
                                 {"game/login_res/common/audio.h", "game/login_res/common/uimanage.h",
                                  "game/login_res/login_load_wov.h"}),
              ::testing::ElementsAre("game/login_res/common/audio.cpp -> game/login_res/common/uimanage.h (screens)"));
}

// The server host's side of the battle simulation is the local server's one way past the
// protocol: it runs PvP battles as a server host does.
bool IsServerHostBattle(const std::string& header) { return header.rfind("game/script/battle/server/", 0) == 0; }

TEST_F(Layers, TheLocalServerSeesOnlyTheEngineTheProtocolAndTheServerHostBattle) {
  std::vector<std::string> bad;
  for (const std::string& file : SourcesUnder("tools/devserver"))
    for (const std::string& inc : QuotedIncludesOf(file)) {
      if (inc.rfind("game/", 0) != 0) continue;
      if (LayerOf(inc) != "protocol" && !(LayerOf(inc) == "battle_sim" && IsServerHostBattle(inc)))
        bad.push_back(file + " -> " + inc);
    }
  EXPECT_THAT(bad, IsEmpty());
}

// What the local server program links, all the way down, as CMake writes it beside the map: no
// screens library, so that building the server compiles no file of the screen framework.
TEST_F(Layers, TheLocalServerLinksNoScreen) {
  std::set<std::string> links;
  std::ifstream in(CLIENT_DEVSERVER_LINKS_FILE);
  for (std::string name; std::getline(in, name);)
    if (!name.empty()) links.insert(name);
  // The list is the real one: the server stands on the protocol and the battle simulation.
  EXPECT_THAT(links, ::testing::IsSupersetOf({"devserver", "engine", "protocol", "runtime", "battle_sim"}))
      << CLIENT_DEVSERVER_LINKS_FILE;
  for (const char* above : {"screens", "features", "game"}) EXPECT_EQ(links.count(above), 0u) << above;
  std::vector<std::string> screen_files, linked_screen_files;
  for (const auto& [file, layer] : map_) {
    if (!IsScreenFrameworkFile(file)) continue;
    screen_files.push_back(file);
    if (links.count(layer)) linked_screen_files.push_back(file + " (" + layer + ")");
  }
  EXPECT_THAT(screen_files, ::testing::Contains("game/login_res/common/uimanage.cpp"));
  EXPECT_THAT(linked_screen_files, IsEmpty());
}

TEST_F(Layers, TheBattleSimulationHoldsNoScreenNoStageAndNoClientSide) {
  std::vector<std::string> bad;
  for (const auto& [file, layer] : map_) {
    if (layer != "battle_sim") continue;
    for (const std::string& inc : QuotedIncludesOf(file))
      if (inc.find("/uibase/") != std::string::npos || inc.find("uimanage") != std::string::npos ||
          inc.find("engine/gui/") != std::string::npos || inc.find("script/battle/client/") != std::string::npos ||
          inc.find("game_state_battle") != std::string::npos)
        bad.push_back(file + " -> " + inc);
  }
  EXPECT_THAT(bad, IsEmpty());
}

}  // namespace
