// The layers of the build: every file of the game belongs to one library, and no file includes a
// header of a layer it does not stand on. The engine stands below everything; the local server
// sees only the engine and the protocol, and the server host's side of the battle simulation,
// and links no screen. Inside the features, the rooms of game/script stand on the floors of the
// rank in docs/rank.md, and no file includes a header of a room above its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;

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

// The rank of game/script's rooms: a room is a folder of game/script, or a file directly in it
// by its name without the extension. The first fenced block of docs/rank.md gives the floors,
// lowest first, each number followed by its rooms; after "both" come the pairs that include each
// other both ways ("room: other other;").
struct Rank {
  std::map<std::string, int> floor;
  std::set<std::pair<std::string, std::string>> both_ways;  // each pair in name order
};

std::pair<std::string, std::string> Ordered(const std::string& a, const std::string& b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The room of a file or header of game/script; "" for any other path.
std::string RoomOf(const std::string& path) {
  static const std::string kScript = "game/script/";
  if (path.rfind(kScript, 0) != 0) return "";
  const std::string rest = path.substr(kScript.size());
  const std::size_t slash = rest.find('/');
  if (slash != std::string::npos) return rest.substr(0, slash);
  return rest.substr(0, rest.find('.'));
}

Rank ParseRank(const std::string& markdown, std::vector<std::string>* faults) {
  Rank rank;
  std::istringstream in(markdown);
  std::string line;
  bool in_block = false, pairs = false;
  int floor = 0;
  std::string owner;  // the room a pair names before its ":"
  while (std::getline(in, line)) {
    if (!in_block) {
      in_block = line.rfind("```", 0) == 0;
      continue;
    }
    if (line.rfind("```", 0) == 0) break;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word == "both") {
        pairs = true;
        continue;
      }
      if (!pairs) {
        if (word.find_first_not_of("0123456789") == std::string::npos) {
          const int next = std::atoi(word.c_str());
          if (next != floor + 1) faults->push_back("floor " + word + " follows floor " + std::to_string(floor));
          floor = next;
        } else if (floor == 0) {
          faults->push_back("room " + word + " stands before the first floor");
        } else if (!rank.floor.emplace(word, floor).second) {
          faults->push_back("room " + word + " stands twice in the rank");
        }
        continue;
      }
      if (word.back() == ';') word.pop_back();
      if (word.empty()) continue;
      if (word.back() == ':') owner = word.substr(0, word.size() - 1);
      else if (!rank.both_ways.insert(Ordered(owner, word)).second)
        faults->push_back("the pair " + owner + " " + word + " stands twice");
    }
  }
  if (rank.floor.empty()) faults->push_back("no rank in the text");
  return rank;
}

// Every include from one room of game/script to another that the rank does not allow, as
// "file -> header (floor n -> floor m)"; with the rooms the rank lacks and the listed pairs of
// which no include runs up (an exception no longer needed).
using IncludeLists = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> AgainstTheRank(const Rank& rank, const IncludeLists& includes) {
  std::vector<std::string> bad;
  std::set<std::string> unranked;
  std::set<std::pair<std::string, std::string>> used;
  const auto floor_of = [&](const std::string& room) -> std::optional<int> {
    auto it = rank.floor.find(room);
    if (it == rank.floor.end()) {
      unranked.insert(room);
      return std::nullopt;
    }
    return it->second;
  };
  for (const auto& [file, headers] : includes) {
    const std::string room = RoomOf(file);
    if (room.empty()) continue;
    const auto floor = floor_of(room);
    for (const std::string& header : headers) {
      const std::string other = RoomOf(header);
      if (other.empty() || other == room) continue;
      const auto other_floor = floor_of(other);
      if (!floor || !other_floor || *other_floor < *floor) continue;
      if (rank.both_ways.count(Ordered(room, other))) {
        used.insert(Ordered(room, other));
        continue;
      }
      bad.push_back(file + " -> " + header + " (floor " + std::to_string(*floor) + " -> " +
                    std::to_string(*other_floor) + ")");
    }
  }
  for (const std::string& room : unranked) bad.push_back("room " + room + " stands on no floor of the rank");
  for (const auto& [a, b] : rank.both_ways)
    if (!used.count({a, b})) bad.push_back("the pair " + a + " " + b + " includes one way only: it needs no exception");
  return bad;
}

// The includes among the files of the features layer: a header of a lower layer is the layer
// test's to check, and it includes nothing of the features back.
IncludeLists FeatureIncludes(const LayerMap& layers, const std::vector<std::string>& files) {
  IncludeLists out;
  const auto in_features = [&](const std::string& path) { return LayerOf(layers, path) == "features"; };
  for (const std::string& file : files) {
    if (!in_features(file)) continue;
    std::vector<std::string>& headers = out[file];
    for (const std::string& header : QuotedIncludesOf(file))
      if (in_features(header)) headers.push_back(header);
  }
  return out;
}

class RankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> faults;
    rank_ = ParseRank(test_support::ReadFileText(fs::path(CLIENT_SOURCE_DIR) / "docs" / "rank.md"), &faults);
    ASSERT_THAT(faults, IsEmpty());
    const LayerMap layers = ReadLayerMap();
    includes_ = FeatureIncludes(layers, SourcesUnder("game/script"));
    ASSERT_FALSE(includes_.empty());
  }

  Rank rank_;
  IncludeLists includes_;
};

TEST_F(RankTest, EveryIncludeOfTheFeatureFoldersRunsDownTheRank) {
  EXPECT_THAT(AgainstTheRank(rank_, includes_), IsEmpty());
  std::vector<std::string> gone;
  for (const auto& [room, floor] : rank_.floor) {
    bool found = false;
    for (const auto& [file, headers] : includes_) found = found || RoomOf(file) == room;
    if (!found) gone.push_back(room);
  }
  EXPECT_THAT(gone, IsEmpty()) << "rooms of the rank that hold no file";
}

// The pairs of rooms that include each other both ways (over the includes among feature files).
std::set<std::pair<std::string, std::string>> TwoWayPairs(const IncludeLists& includes) {
  std::set<std::pair<std::string, std::string>> arrows;
  for (const auto& [file, headers] : includes)
    for (const std::string& header : headers) {
      const std::string room = RoomOf(file), other = RoomOf(header);
      if (!room.empty() && !other.empty() && room != other) arrows.emplace(room, other);
    }
  std::set<std::pair<std::string, std::string>> pairs;
  for (const auto& [a, b] : arrows)
    if (arrows.count({b, a})) pairs.insert(Ordered(a, b));
  return pairs;
}

// Rooms that include each other both ways are few, and each is a listed exception. The bound only
// goes down.
constexpr std::size_t kMostTwoWayPairs = 10;

TEST_F(RankTest, TwoWayPairsAreFewAndEachIsListed) {
  const auto pairs = TwoWayPairs(includes_);
  std::vector<std::string> unlisted;
  std::cout << "two-way pairs of rooms: " << pairs.size() << "\n";
  for (const auto& [a, b] : pairs) {
    std::cout << "  " << a << " <-> " << b << "\n";
    if (!rank_.both_ways.count({a, b})) unlisted.push_back(a + " " + b);
  }
  EXPECT_LE(pairs.size(), kMostTwoWayPairs);
  EXPECT_THAT(unlisted, IsEmpty());
  // The count over a planted cycle: one more include back makes one more pair, a second one in
  // the same direction none.
  IncludeLists planted = {{"game/script/a/x.cpp", {"game/script/b/y.h", "game/script/c.h"}},
                          {"game/script/b/y.cpp", {"game/script/b/z.h"}},
                          {"game/script/c.cpp", {"game/script/a/x.h"}}};
  EXPECT_EQ(TwoWayPairs(planted), (std::set<std::pair<std::string, std::string>>{{"a", "c"}}));
  planted["game/script/b/z.cpp"] = {"game/script/a/w.h", "game/script/a/x.h"};
  EXPECT_EQ(TwoWayPairs(planted), (std::set<std::pair<std::string, std::string>>{{"a", "b"}, {"a", "c"}}));
}

// The check over the real rank and includes with one planted include: up the floors it is
// refused, down or inside a room it passes; a header of a lower layer never reaches the check.
TEST_F(RankTest, ThePlantedIncludeAgainstTheRankIsRefused) {
  struct Case {
    const char* file;
    const char* header;
    bool refused;
  };
  const Case cases[] = {
      {"game/script/game_client.cpp", "game/script/pve/pve_mgr.h", true},
      {"game/script/player/player_attribute.cpp", "game/script/ui_main_base_info.h", true},
      {"game/script/corner_mgr.cpp", "game/script/ui_main_base_info.h", true},
      {"game/script/ui_main_base_info.cpp", "game/script/player/player_attribute.h", false},
      {"game/script/pve/pve_mgr.cpp", "game/script/pve/pve_battle_mgr.h", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " -> " + c.header);
    IncludeLists planted = includes_;
    planted[c.file].push_back(c.header);
    const auto bad = AgainstTheRank(rank_, planted);
    EXPECT_EQ(bad.size(), c.refused ? 1u : 0u);
    if (c.refused && bad.size() == 1) {
      EXPECT_THAT(bad[0], ::testing::StartsWith(std::string(c.file) + " -> " + c.header));
    }
  }
  // A new folder no floor names is refused, and so is a listed pair that includes one way only.
  // A file of a lower layer is left out, and so is a lower layer's header in a feature file.
  const IncludeLists two = FeatureIncludes(ReadLayerMap(), {"game/script/battle/logic_actor.cpp",
                                                            "game/script/game_client.cpp"});
  EXPECT_EQ(two.count("game/script/battle/logic_actor.cpp"), 0u);
  ASSERT_EQ(two.count("game/script/game_client.cpp"), 1u);
  EXPECT_THAT(two.at("game/script/game_client.cpp"), ::testing::Contains("game/script/player/events_logger.h"));
  EXPECT_THAT(two.at("game/script/game_client.cpp"), ::testing::Not(::testing::Contains("game/script/game_event.h")));
  IncludeLists planted = includes_;
  planted["game/script/new_folder/new_thing.cpp"] = {"game/script/game_client.h"};
  EXPECT_THAT(AgainstTheRank(rank_, planted), ::testing::ElementsAre("room new_folder stands on no floor of the rank"));
  Rank more = rank_;
  more.both_ways.insert(Ordered("game_client", "ui_main_base_info"));
  EXPECT_THAT(AgainstTheRank(more, includes_),
              ::testing::ElementsAre("the pair game_client ui_main_base_info includes one way only: it needs no exception"));
}

TEST(RankText, ReadsFloorsAndPairsAndRefusesABrokenOne) {
  const std::string text =
      "# Rank\n\n```\n1 a b 2\nc 3 d\nboth a: c;\n   b: c d\n```\n\n```\n9 z\n```\n";
  std::vector<std::string> faults;
  const Rank rank = ParseRank(text, &faults);
  EXPECT_THAT(faults, IsEmpty());
  EXPECT_EQ(rank.floor, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}}));
  EXPECT_EQ(rank.both_ways, (std::set<std::pair<std::string, std::string>>{{"a", "c"}, {"b", "c"}, {"b", "d"}}));
  ParseRank("```\nx 1 a 3 a\nboth a: x; x: a\n```\n", &faults);
  EXPECT_THAT(faults, ::testing::ElementsAre("room x stands before the first floor", "floor 3 follows floor 1",
                                             "room a stands twice in the rank", "the pair x a stands twice"));
  faults.clear();
  ParseRank("# Rank\n\n1 a\n", &faults);
  EXPECT_THAT(faults, ::testing::ElementsAre("no rank in the text"));
}

// The server host's side of the battle simulation is the local server's one way past the
// protocol: it runs PvP battles as a server host does.
bool IsServerHostBattle(const std::string& header) { return header.rfind("game/script/battle/server/", 0) == 0; }

TEST_F(Layers, TheLocalServerSeesOnlyTheEngineTheProtocolAndTheServerHostBattle) {
  std::vector<std::string> bad;
  std::vector<std::string> files = SourcesUnder("tools/devserver");
  // The fault relay stands on the local server's listener and names messages by the protocol.
  for (std::string& file : SourcesUnder("tools/fault_relay")) files.push_back(std::move(file));
  for (const std::string& file : files)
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
