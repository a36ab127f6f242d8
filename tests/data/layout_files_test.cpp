// Every layout the screens load is a file of the sample assets: each layout path the game's code
// names ("/gui/....gui", and the login and launch folders' own) is found under assets/, no path is
// made at run time where the scan cannot read it, no sample layout keeps a row inline, so that
// every row a screen makes is a file of the name it is loaded by, and every one stands, at its
// place, on the design screen. Each check is a function of the texts, so planted sources show it
// failing; the real tree is checked by the same code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/layout_file.h"
#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;
using Sources = std::map<std::string, std::string>;

// Named in the code without being loaded: the file trace leaves this layout out of its lines.
const std::set<std::string> kNamedNotLoaded = {"/gui/black_background.gui"};

bool IsLayoutFolder(const std::string& path) {
  for (const char* folder : {"/gui/", "/login_res/", "/launch_res/"})
    if (path.rfind(folder, 0) == 0) return true;
  return false;
}

// The layout paths the sources name that no file stands for, and the texts that begin a layout
// path made at run time. exists tells whether a resource path is a file of the assets.
template <class Exists>
std::vector<std::string> LayoutFaults(const Sources& sources, Exists exists) {
  std::vector<std::string> faults;
  for (const auto& [file, text] : sources)
    for (const test_support::StringLiteral& literal : test_support::StringLiterals(text)) {
      const std::string& path = literal.value;
      const bool layout = path.size() > 4 && path.compare(path.size() - 4, 4, ".gui") == 0;
      const std::string where = file + ":" + std::to_string(test_support::LineOf(text, literal.offset));
      if (layout && IsLayoutFolder(path) && !kNamedNotLoaded.count(path) && !exists(path))
        faults.push_back(where + " loads the layout " + path + ", which assets/ lacks");
      if (!layout && path.rfind("/gui/", 0) == 0 && path.find('.') == std::string::npos)
        faults.push_back(where + " makes a layout path at run time from \"" + path + "\"");
    }
  return faults;
}

// The layouts of the folder that keep a row template inline.
std::vector<std::string> InlineTemplateFaults(const std::map<std::string, std::string>& layouts) {
  std::vector<std::string> faults;
  for (const auto& [path, text] : layouts)
    if (text.find("<template") != std::string::npos)
      faults.push_back(path + " keeps a row template inline instead of loading the row's own file");
  return faults;
}

const fs::path kRoot(CLIENT_SOURCE_DIR);

std::map<std::string, std::string> SampleLayouts() {
  std::map<std::string, std::string> layouts;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "assets"))
    if (entry.is_regular_file() && entry.path().extension() == ".gui")
      layouts["/" + fs::relative(entry.path(), kRoot / "assets").generic_string()] =
          test_support::ReadFileText(entry.path());
  return layouts;
}

TEST(LayoutFiles, EveryLayoutTheScreensLoadIsAFileOfTheAssets) {
  const Sources sources = test_support::SourceFiles(kRoot, {"game", "app"});
  int named = 0;
  for (const auto& [file, text] : sources)
    for (const auto& literal : test_support::StringLiterals(text)) named += literal.value.rfind("/gui/", 0) == 0;
  ASSERT_GT(named, 300) << "the scan finds the layouts the screens load";
  const auto exists = [](const std::string& path) { return fs::is_regular_file(kRoot / "assets" / path.substr(1)); };
  EXPECT_THAT(LayoutFaults(sources, exists), IsEmpty());
  for (const std::string& path : kNamedNotLoaded) EXPECT_FALSE(exists(path)) << path << " is a file now: load it";
}

TEST(LayoutFiles, EveryRowOfTheSampleLayoutsIsAFileOfItsOwn) {
  const auto layouts = SampleLayouts();
  ASSERT_GT(layouts.size(), 300u);
  EXPECT_THAT(InlineTemplateFaults(layouts), IsEmpty());
  for (const char* row :
       {"/gui/login_server_item.gui", "/gui/main_down_item.gui", "/gui/player_genghuantouxiang_item.gui",
        "/gui/pve_guanqia_hero_item00.gui", "/gui/pve_guanqia_hero_item01.gui", "/gui/pve_main_item.gui",
        "/gui/pve_main_tip03_01.gui", "/gui/pve_main_tip03_02.gui", "/gui/pve_main_tip03_03.gui",
        "/gui/pve_main_xiala02_item.gui", "/gui/pve_main_xiala_item.gui", "/gui/pve_result_item.gui",
        "/gui/pvp_troops_item_red.gui", "/gui/setting_main_item3.gui"})
    EXPECT_TRUE(layouts.count(row)) << row;
}

// The layouts whose place or size takes them past the design screen (1280 by 720).
std::vector<std::string> OffScreenFaults(const std::map<std::string, std::string>& layouts) {
  std::vector<std::string> faults;
  for (const auto& [path, text] : layouts) {
    std::string error;
    const std::optional<engine::LayoutFile> file = engine::ParseLayout(text, &error);
    if (!file) {
      faults.push_back(path + " does not parse: " + error);
      continue;
    }
    if (file->x < 0 || file->y < 0 || file->x + file->width > 1280 || file->y + file->height > 720)
      faults.push_back(path + " stands past the screen");
  }
  return faults;
}

TEST(LayoutFiles, EverySampleLayoutStandsOnTheScreen) {
  const auto layouts = SampleLayouts();
  ASSERT_GT(layouts.size(), 300u);
  EXPECT_THAT(OffScreenFaults(layouts), IsEmpty());
}

// The checks over planted sources and files: each names the fault it is there to find.

TEST(LayoutFilesChecks, AMissingFileAndAPathMadeAtRunTimeAreNamed) {
  const Sources sources = {
      {"game/a.cpp", "constexpr const char* kLayout = \"/gui/pve_main.gui\";\n"
                     "// \"/gui/commented.gui\" is no load\n"
                     "list->SetTemplate(0, \"/gui/pve_main_itme.gui\");\n"},
      {"game/b.cpp", "SetTemplate(i, \"/gui/row_item\" + std::to_string(i) + \".gui\");\n"
                     "Load(scene, \"/login_res/loading/loading.gui\");\n"
                     "if (path == \"/gui/black_background.gui\") return;\n"},
  };
  auto blanked = sources;
  for (auto& [file, text] : blanked) text = test_support::BlankComments(text);
  const std::set<std::string> files = {"/gui/pve_main.gui", "/login_res/loading/loading.gui"};
  const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
  EXPECT_THAT(LayoutFaults(blanked, exists),
              ElementsAre("game/a.cpp:3 loads the layout /gui/pve_main_itme.gui, which assets/ lacks",
                          "game/b.cpp:1 makes a layout path at run time from \"/gui/row_item\""));
}

TEST(LayoutFilesChecks, ALayoutPastTheScreenIsNamed) {
  EXPECT_THAT(OffScreenFaults({{"/gui/a.gui", "<layout x=\"1100\" y=\"20\" width=\"160\" height=\"80\"/>"},
                               {"/gui/b.gui", "<layout x=\"1121\" y=\"20\" width=\"160\" height=\"80\"/>"},
                               {"/gui/c.gui", "<layout x=\"0\" y=\"-1\" width=\"160\" height=\"80\"/>"},
                               {"/gui/d.gui", "<layout width=\"1280\" height=\"721\"/>"}}),
              ElementsAre("/gui/b.gui stands past the screen", "/gui/c.gui stands past the screen",
                          "/gui/d.gui stands past the screen"));
}

TEST(LayoutFilesChecks, ARealLayoutLeftOutIsNamed) {
  const Sources sources = test_support::SourceFiles(kRoot, {"game"});
  const auto exists = [](const std::string& path) {
    return path != "/gui/pve_result_item.gui" && fs::is_regular_file(kRoot / "assets" / path.substr(1));
  };
  EXPECT_THAT(LayoutFaults(sources, exists),
              ElementsAre(::testing::MatchesRegex(
                  "game/script/pve/ui_battle_result_pve.h:[0-9]+ loads the layout /gui/pve_result_item.gui, which "
                  "assets/ lacks")));
  EXPECT_THAT(InlineTemplateFaults({{"/gui/pve_result.gui", "<layout><control id=\"2\" kind=\"scroll_list\">"
                                                            "<template number=\"0\"/></control></layout>"}}),
              ElementsAre("/gui/pve_result.gui keeps a row template inline instead of loading the row's own file"));
}

}  // namespace
