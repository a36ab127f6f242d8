// The map of docs/architecture.md against the source tree: its folder tree names every folder of
// engine/ and game/ and none that is gone, its fixture map every file of tests/support/, its line
// on the platform's stand-ins every engine folder that holds one and no other, and its module paths
// say "no file" only of modules that have none, name every module of the stage lists that has no
// file or folder of its path, and name only files that exist. Each check is a function of the text
// and the file list, so that planted texts show it failing; the real map and tree are checked by
// the same code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Files = std::set<std::string>;
using namespace ::testing;

std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : TrimEnd(text.substr(first));
}

// The lines of the section under the heading "## <heading>", up to the next "## " heading; none
// when the heading is missing.
std::vector<std::string> Section(const std::string& markdown, std::string_view heading) {
  std::vector<std::string> lines;
  std::istringstream in(markdown);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    line = TrimEnd(line);
    if (line.rfind("## ", 0) == 0) {
      if (inside) break;
      inside = Trim(line.substr(3)) == heading;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// The folder tree is the first fenced block of its section, one entry a line: the indent (two
// spaces a level, one level deeper than the entry it sits in at most), the name (a folder ends in
// "/"), then what it holds. Gives every folder as its path ("game/script/army/"); a line that
// breaks the form goes to faults.
Files TreeFolders(const std::vector<std::string>& section, std::vector<std::string>* faults) {
  Files folders;
  std::vector<std::string> open;  // the folders the current line stands in, outermost first
  bool in_block = false;
  for (const std::string& line : section) {
    if (line.rfind("```", 0) == 0) {
      if (in_block) break;
      in_block = true;
      continue;
    }
    if (!in_block || line.find_first_not_of(' ') == std::string::npos) continue;
    const std::size_t indent = line.find_first_not_of(' ');
    const std::size_t depth = indent / 2;
    if (indent % 2 != 0 || depth > open.size()) {
      faults->push_back("the tree's line \"" + line + "\" is not indented by two spaces a level");
      continue;
    }
    const std::string name = line.substr(indent, line.find(' ', indent) - indent);
    open.resize(depth);
    if (name.back() != '/') continue;  // a file, placed beside the folders
    std::string path;
    for (const std::string& folder : open) path += folder;
    folders.insert(path + name);
    open.push_back(name);
  }
  if (folders.empty()) faults->push_back("no folder tree");
  return folders;
}

// The folders of the source tree that the tree does not name, and the folders it names under the
// same roots that are gone. folders holds every folder under the roots, each with a trailing "/".
std::vector<std::string> FolderTreeFaults(const std::string& markdown, const Files& folders,
                                          const std::vector<std::string>& roots) {
  std::vector<std::string> faults;
  const Files listed = TreeFolders(Section(markdown, "Folders"), &faults);
  for (const std::string& folder : folders)
    if (!listed.count(folder)) faults.push_back(folder + " is missing from the folder tree");
  for (const std::string& folder : listed)
    for (const std::string& root : roots)
      if (folder.rfind(root, 0) == 0 && !folders.count(folder))
        faults.push_back("the folder tree names " + folder + ", which is gone");
  return faults;
}

// A table of a section: its header's cells and its rows, each cell trimmed.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) cells.push_back(Trim(cell));
  if (cells.empty()) cells.emplace_back();
  return cells;
}

// The section's tables: a run of lines that begin with "|", the first of them the header, the
// second the "|---|" separator. A run without its separator is no table.
std::vector<Table> Tables(const std::vector<std::string>& section) {
  std::vector<Table> tables;
  std::vector<std::string> run;
  auto close = [&] {
    if (run.size() >= 2 && Cells(run[1])[0].find("---") != std::string::npos) {
      Table table{Cells(run[0]), {}};
      for (std::size_t i = 2; i < run.size(); ++i) table.rows.push_back(Cells(run[i]));
      tables.push_back(table);
    }
    run.clear();
  };
  for (const std::string& line : section) {
    if (line.rfind('|', 0) == 0) run.push_back(line);
    else close();
  }
  close();
  return tables;
}

// The rows of the section's tables whose header begins with first_heading.
std::vector<std::vector<std::string>> RowsUnder(const std::vector<std::string>& section,
                                                const std::string& first_heading) {
  std::vector<std::vector<std::string>> rows;
  for (const Table& table : Tables(section))
    if (table.header[0] == first_heading) rows.insert(rows.end(), table.rows.begin(), table.rows.end());
  return rows;
}

// The texts between backticks in a cell.
std::vector<std::string> Backticked(const std::string& cell) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = cell.find('`', at)) != std::string::npos) {
    const std::size_t end = cell.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

// Whether a name of a table's first cell stands for the file: the same name, or "stem.*" for
// every file of that stem.
bool Covers(const std::string& name, const std::string& file) {
  if (name.size() > 2 && name.compare(name.size() - 2, 2, ".*") == 0)
    return file.rfind(name.substr(0, name.size() - 1), 0) == 0;
  return name == file;
}

// The tables headed "file" of a section, whose first cells name files of one folder (`a.h`,
// `a.cpp`, or `a.*`): the files they do not name and the names that stand for no file.
std::vector<std::string> FileTableFaults(const std::vector<std::string>& section, const Files& files,
                                         const std::string& what) {
  std::vector<std::string> names;
  for (const auto& row : RowsUnder(section, "file"))
    for (const std::string& name : Backticked(row[0])) names.push_back(name);
  std::vector<std::string> faults;
  if (names.empty()) faults.push_back("no " + what);
  for (const std::string& file : files) {
    bool named = false;
    for (const std::string& name : names) named = named || Covers(name, file);
    if (!named) faults.push_back(file + " is missing from the " + what);
  }
  for (const std::string& name : names) {
    bool found = false;
    for (const std::string& file : files) found = found || Covers(name, file);
    if (!found) faults.push_back("the " + what + " names " + name + ", which is gone");
  }
  return faults;
}

// The fixture map: the table of the Tests section headed "file", `file`, `file` | what it is for.
std::vector<std::string> FixtureMapFaults(const std::string& markdown, const Files& support_files) {
  return FileTableFaults(Section(markdown, "Tests"), support_files, "fixture map");
}

// The paragraph of the Folders section that begins "Platform stand-ins" names, between
// backticks, the folders of engine/ that hold them ("engine/sdk/"). Against stand_in_folders,
// the folders holding a header whose head says it is one: the folders it misses and those it
// names that hold none.
std::vector<std::string> StandInFaults(const std::string& markdown, const Files& stand_in_folders) {
  std::string paragraph;
  for (const std::string& line : Section(markdown, "Folders")) {
    if (paragraph.empty() && line.rfind("Platform stand-ins", 0) != 0) continue;
    if (Trim(line).empty()) break;
    paragraph += line + " ";
  }
  if (paragraph.empty()) return {"no line on the platform's stand-ins"};
  Files named;
  for (const std::string& name : Backticked(paragraph))
    if (name.rfind("engine/", 0) == 0 && name.back() == '/') named.insert(name);
  std::vector<std::string> faults;
  for (const std::string& folder : stand_in_folders)
    if (!named.count(folder)) faults.push_back(folder + " holds a stand-in the map's line does not name");
  for (const std::string& folder : named)
    if (!stand_in_folders.count(folder)) faults.push_back("the map's line names " + folder + ", which holds no stand-in");
  return faults;
}

// Whether a header's opening comment line says that it is a stand-in of the platform ("... as a
// stand-in:", "... as a recording stand-in:").
bool HeadSaysStandIn(const std::string& first_line) {
  return first_line.rfind("//", 0) == 0 &&
         (first_line.find(" as a stand-in") != std::string::npos ||
          first_line.find(" as a recording stand-in") != std::string::npos);
}

// The module paths, a table headed "path": `path`, `path` | where it is. A row whose second cell
// says "no file" names modules without a file: none of `game/<path>.h`, `.cpp` or the folder
// `game/<path>/` exists. game_entries holds the paths under game/, folders with a trailing "/".
std::vector<std::string> ModulePathFaults(const std::string& markdown, const Files& game_entries) {
  std::vector<std::string> faults;
  const auto rows = RowsUnder(Section(markdown, "Module paths"), "path");
  if (rows.empty()) faults.push_back("no module-path table");
  for (const auto& row : rows) {
    if (row.size() < 2 || row[1].find("no file") == std::string::npos) continue;
    for (const std::string& path : Backticked(row[0])) {
      if (path.find('/') == std::string::npos) continue;  // a step or a function, not a path
      for (const char* suffix : {".h", ".cpp", "/"})
        if (game_entries.count(path + suffix))
          faults.push_back(path + " is said to have no file, but game/" + path + suffix + " exists");
    }
  }
  return faults;
}

// The stage lists' modules whose path is no file or folder of game/ and that no row of the module
// paths names, and the files a row's second cell names that are gone. stage_paths are the module
// paths of the lists; a file name is `dir/stem.*` (any file of the stem), `dir/name.h` or
// `dir/name.cpp`, under game/ (a leading "game/" is dropped); names without a "/" or an extension
// (module paths, functions) are not files.
std::vector<std::string> ModuleRowFaults(const std::string& markdown, const std::vector<std::string>& stage_paths,
                                         const Files& game_entries) {
  std::vector<std::string> faults;
  const auto rows = RowsUnder(Section(markdown, "Module paths"), "path");
  std::set<std::string> named;
  for (const auto& row : rows) {
    for (const std::string& path : Backticked(row[0])) named.insert(path);
    if (row.size() < 2) continue;
    for (std::string file : Backticked(row[1])) {
      if (file.find('/') == std::string::npos || file.find('{') != std::string::npos) continue;
      if (file.rfind("game/", 0) == 0) file = file.substr(5);
      bool found = false;
      if (file.size() > 2 && file.compare(file.size() - 2, 2, ".*") == 0) {
        const std::string stem = file.substr(0, file.size() - 1);
        for (const std::string& entry : game_entries) found = found || entry.rfind(stem, 0) == 0;
      } else if (file.size() > 2 && (file.compare(file.size() - 2, 2, ".h") == 0 ||
                                     (file.size() > 4 && file.compare(file.size() - 4, 4, ".cpp") == 0))) {
        found = game_entries.count(file) > 0;
      } else {
        continue;
      }
      if (!found) faults.push_back("the module paths name game/" + file + ", which is gone");
    }
  }
  for (const std::string& path : stage_paths) {
    if (path.find('/') == std::string::npos || named.count(path)) continue;
    bool has = false;
    for (const char* suffix : {".h", ".cpp", "/"}) has = has || game_entries.count(path + suffix) > 0;
    if (!has) faults.push_back("the stage lists' module " + path + " has no file and no row in the module paths");
  }
  return faults;
}

// The module paths of the stage lists: the first text of each {"path", ...} entry.
std::vector<std::string> StagePaths(const std::string& source) {
  std::vector<std::string> paths;
  for (std::size_t at = source.find("{\""); at != std::string::npos; at = source.find("{\"", at + 1)) {
    const std::size_t end = source.find('"', at + 2);
    if (end == std::string::npos) break;
    if (source.compare(end, 2, "\",") == 0) paths.push_back(source.substr(at + 2, end - at - 2));
  }
  return paths;
}

// What the source tree holds.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kRoot(CLIENT_SOURCE_DIR);

std::string TheMap() { return ReadFile(kRoot / "docs" / "architecture.md"); }

// The entries under a folder of the tree, relative to base, folders with a trailing "/".
Files Entries(const std::string& folder, const std::string& base, bool files, bool folders) {
  Files out;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const std::string rel = fs::relative(entry.path(), kRoot / base).generic_string();
    if (entry.is_directory() && folders) out.insert(rel + "/");
    if (entry.is_regular_file() && files) out.insert(rel);
  }
  return out;
}

Files FilesOf(const std::string& folder) {
  Files out;
  if (!fs::is_directory(kRoot / folder)) return out;
  for (const auto& entry : fs::directory_iterator(kRoot / folder))
    if (entry.is_regular_file()) out.insert(entry.path().filename().string());
  return out;
}

TEST(DocsMap, TheFolderTreeNamesEveryFolderOfTheEngineAndTheGame) {
  const std::string map = TheMap();
  ASSERT_FALSE(map.empty()) << "docs/architecture.md not found under " << CLIENT_SOURCE_DIR;
  Files folders{"engine/", "game/"};
  for (const char* top : {"engine", "game"})
    for (const std::string& f : Entries(top, "", false, true)) folders.insert(f);
  EXPECT_THAT(FolderTreeFaults(map, folders, {"engine/", "game/"}), IsEmpty());
}

// The map stays one that is read whole: what grows beyond it belongs in an area's page.
TEST(DocsMap, TheMapHoldsAtMostFourHundredLines) {
  const std::string map = TheMap();
  ASSERT_FALSE(map.empty());
  EXPECT_LE(std::count(map.begin(), map.end(), '\n'), 400) << "docs/architecture.md";
}

TEST(DocsMap, TheFixtureMapNamesEveryFileOfTestsSupport) {
  const Files files = FilesOf("tests/support");
  ASSERT_FALSE(files.empty());
  EXPECT_THAT(FixtureMapFaults(TheMap(), files), IsEmpty());
}

TEST(DocsMap, ThePlatformStandInsLineNamesEveryEngineFolderThatHoldsOne) {
  Files folders;
  for (const std::string& file : Entries("engine", "", true, false)) {
    if (file.size() < 2 || file.compare(file.size() - 2, 2, ".h") != 0) continue;
    std::ifstream in(kRoot / file);
    std::string first;
    std::getline(in, first);
    if (HeadSaysStandIn(first)) folders.insert(file.substr(0, file.rfind('/') + 1));
  }
  ASSERT_THAT(folders, Contains("engine/sdk/"));
  EXPECT_THAT(StandInFaults(TheMap(), folders), IsEmpty());
}

TEST(DocsMap, NoModulePathRowSaysNoFileOfAModuleThatHasOne) {
  EXPECT_THAT(ModulePathFaults(TheMap(), Entries("game", "game", true, true)), IsEmpty());
}

TEST(DocsMap, EveryStageModuleWithoutAFileOfItsPathHasARowAndEveryRowsFileExists) {
  const std::vector<std::string> stages = StagePaths(ReadFile(kRoot / "game" / "script_modules.cpp"));
  ASSERT_GT(stages.size(), 200u);
  EXPECT_THAT(ModuleRowFaults(TheMap(), stages, Entries("game", "game", true, true)), IsEmpty());
}

// The checks over planted texts: each names the fault it is there to find.

TEST(DocsMapChecks, TheTreeNamesAFolderByItsIndentAndMissesTheOthers) {
  const std::string text =
      "## Folders\n\n```\n"
      "game/          the game\n"
      "  script/      the game stage\n"
      "    army/      armies\n"
      "    ai_state/  placed one level too high\n"
      "    notes.md   a file beside the folders\n"
      "  login_res/   the login stage\n"
      "```\n\n## Layers\n\n```\nhero/\n```\n";
  const Files folders{"game/", "game/script/", "game/script/army/", "game/script/battle/ai_state/",
                      "game/login_res/", "game/script/hero/"};
  EXPECT_THAT(FolderTreeFaults(text, folders, {"game/"}),
              ElementsAre("game/script/battle/ai_state/ is missing from the folder tree",
                          "game/script/hero/ is missing from the folder tree",
                          "the folder tree names game/script/ai_state/, which is gone"));
}

TEST(DocsMapChecks, ATreeLineOffTheTwoSpaceStepsIsAFault) {
  for (const char* bad : {"   army/  three spaces", "      army/  two levels deeper"}) {
    const std::string text = std::string("## Folders\n```\ngame/\n  script/\n") + bad + "\n```\n";
    const auto faults = FolderTreeFaults(text, {"game/", "game/script/"}, {"game/"});
    ASSERT_EQ(faults.size(), 1u) << bad;
    EXPECT_THAT(faults[0], ::testing::HasSubstr("not indented by two spaces a level")) << bad;
  }
  EXPECT_THAT(FolderTreeFaults("## Folders\n\nno tree here\n", {}, {"game/"}), ElementsAre("no folder tree"));
}

TEST(DocsMapChecks, TheFixtureMapNamesWhatIsMissingAndWhatIsGone) {
  const std::string text =
      "## Tests\n\n| file | what it is for |\n|---|---|\n"
      "| `game_road.h` | a client on the road |\n"
      "| `loopback_peer.h`, `loopback_peer.cpp` | a peer |\n"
      "| `old_fixture.h` | gone |\n\n## Stand-ins\n\n| `ui_fixture.h` | another section |\n";
  EXPECT_THAT(FixtureMapFaults(text, {"game_road.h", "loopback_peer.h", "loopback_peer.cpp", "ui_fixture.h"}),
              ElementsAre("ui_fixture.h is missing from the fixture map",
                          "the fixture map names old_fixture.h, which is gone"));
  EXPECT_THAT(FixtureMapFaults("## Tests\n\nno table\n", {}), ElementsAre("no fixture map"));
}

TEST(DocsMapChecks, ThePlatformStandInsLineNamesWhatIsMissingOrHoldsNone) {
  const std::string text =
      "## Folders\n\nOne entry a line; `engine/core/` is not in the stand-ins line.\n\n"
      "Platform stand-ins live in the engine: the SDKs in `engine/sdk/`, dialogs in\n"
      "`engine/dialog/`, the old `engine/gone/` and `game/script/` of no engine folder.\n\n"
      "`engine/audio/` after the paragraph.\n\n## Stand-ins\n\nPlatform stand-ins: `engine/audio/`\n";
  EXPECT_THAT(StandInFaults(text, {"engine/sdk/", "engine/dialog/", "engine/audio/"}),
              ElementsAre("engine/audio/ holds a stand-in the map's line does not name",
                          "the map's line names engine/gone/, which holds no stand-in"));
  EXPECT_THAT(StandInFaults(text, {"engine/sdk/", "engine/dialog/", "engine/gone/"}), IsEmpty());
  EXPECT_THAT(StandInFaults("## Folders\n\nno such line\n", {"engine/sdk/"}),
              ElementsAre("no line on the platform's stand-ins"));
  for (const auto& [line, is] : std::vector<std::pair<std::string, bool>>{
           {"// The platform clipboard as a stand-in: a text the test puts there", true},
           {"// Analytics as a recording stand-in: one token per event", true},
           {"// The place of a call. A small stand-in for std::source_location,", false},
           {"#pragma once // as a stand-in", false}})
    EXPECT_EQ(HeadSaysStandIn(line), is) << line;
}

TEST(DocsMapChecks, AModuleSaidToHaveNoFileMayHaveNoHeaderSourceOrFolder) {
  const std::string text =
      "## Module paths\n\n| path | where it is |\n|---|---|\n"
      "| `login_res/common/core` | no file; listed with `NothingToSetUp` |\n"
      "| `script/ui_setting_notify`, `script/scene/scene` | not built yet, no file |\n"
      "| `script/scene/hexagon_map_content` | no file |\n"
      "| `g_fnMsgID2Str` | a step, no file |\n"
      "| `script/client_game` | `script/game_client.*` |\n";
  const Files game{"script/ui_setting_notify.cpp", "script/scene/scene.h",
                   "script/scene/hexagon_map_content/", "script/client_game.h", "g_fnMsgID2Str.h"};
  EXPECT_THAT(ModulePathFaults(text, game),
              ElementsAre("script/ui_setting_notify is said to have no file, but "
                          "game/script/ui_setting_notify.cpp exists",
                          "script/scene/scene is said to have no file, but game/script/scene/scene.h exists",
                          "script/scene/hexagon_map_content is said to have no file, but "
                          "game/script/scene/hexagon_map_content/ exists"));
  EXPECT_THAT(ModulePathFaults("## Module paths\n\nnone\n", game), ElementsAre("no module-path table"));
}

TEST(DocsMapChecks, AStageModuleWithoutFileOrRowAndARowsGoneFileAreNamed) {
  const std::string text =
      "## Module paths\n\n| path | where it is |\n|---|---|\n"
      "| `script/client_game` | `script/game_client.*`, with `game_client_enter.cpp` |\n"
      "| `script/mail/ui_mail_alliance` | `script/mail/ui_mail_views.*` |\n"
      "| `login_res/script_init_login` | `game/script_init_login.*` |\n"
      "| `script/gone` | `script/gone_file.h`, the module `script/other` |\n";
  const Files game{"script/game_client.h", "script/game_client.cpp", "script/mail/ui_mail_views.h",
                   "script_init_login.cpp", "script/buff/ui_buff_tip.h", "script/battle/"};
  const std::string source =
      "const ScriptModule kList[] = {\n"
      "    {\"script/client_game\", &Init},\n"
      "    {\"script/buff/ui_buff_tip\", &Init},\n"
      "    {\"script/battle\", &Init},\n"
      "    {\"g_fnMsgID2Str\", &Step},\n"
      "    {\"script/mail/report/report_transport\", &Init},\n"
      "};\n";
  EXPECT_THAT(StagePaths(source), ElementsAre("script/client_game", "script/buff/ui_buff_tip", "script/battle",
                                              "g_fnMsgID2Str", "script/mail/report/report_transport"));
  EXPECT_THAT(ModuleRowFaults(text, StagePaths(source), game),
              ElementsAre("the module paths name game/script/gone_file.h, which is gone",
                          "the stage lists' module script/mail/report/report_transport has no file and no row in "
                          "the module paths"));
}

}  // namespace
