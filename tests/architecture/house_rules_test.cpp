// The house rules the compiler does not keep, checked over the source tree: a manager of the game
// client is reached through the accessors of game/script/game_client_access.* alone, a floating
// tooltip line of a text through the one Tip beside g_fnToolTipTitle, an incomplete record is
// refused by the dispatcher where its handler is registered (no handler reads or reports the
// record's completeness itself), a screen follows the held counts it shows through the one
// g_fnFollowHeldCounts, the layout table of docs/formats.md names only layout files, and a test
// file takes the matchers whole (`using namespace ::testing;`, no using line a matcher).
// Each check is a function of a file's path and text, so that planted texts show it failing; the
// real tree is checked by the same code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ::testing;

struct Source {
  std::string path;  // relative to the source tree
  std::string text;
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The C++ files of the client: the game and its front end.
std::vector<Source> ClientSources() {
  std::vector<Source> out;
  const fs::path root(CLIENT_SOURCE_DIR);
  for (const char* folder : {"game", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (ext == ".h" || ext == ".cpp")
        out.push_back({fs::relative(entry.path(), root).generic_string(), ReadText(entry.path())});
    }
  return out;
}

std::string At(const Source& file, std::size_t index) { return file.path + ":" + std::to_string(index + 1); }

// --- Manager accessors -----------------------------------------------------------------------

bool IsAccessorHome(const std::string& path) { return path.rfind("game/script/game_client_access.", 0) == 0; }

// A function without parameters whose whole body, on up to three lines, returns what it reaches
// through the game client: a manager accessor of its own. Gives "path:line Name".
std::vector<std::string> ManagerAccessors(const Source& file) {
  static const std::regex kHead(R"re(^\s*(?:static\s+|inline\s+)*(?:const\s+)?[\w:<>]+\s*[*&]\s*(\w+)\(\)\s*(?:const\s*)?\{)re");
  static const std::regex kWhole(
      R"re(^\s*(?:static\s+|inline\s+)*(?:const\s+)?[\w:<>]+\s*[*&]\s*\w+\(\)\s*(?:const\s*)?\{\s*return\s+([^;{}]*);\s*\})re");
  static const std::regex kReachesClient(R"re(\bg_game_client\b|\bCGameClient::|\bgame_client::|(^|[^\w.>])Client\(\))re");
  std::vector<std::string> found;
  if (IsAccessorHome(file.path)) return found;
  const std::vector<std::string> lines = Lines(file.text);
  std::smatch head, whole;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("()") == std::string::npos || !std::regex_search(lines[i], head, kHead)) continue;
    std::string chunk = lines[i];
    for (std::size_t j = i + 1; j < lines.size() && j < i + 3; ++j) chunk += " " + lines[j];
    if (!std::regex_search(chunk, whole, kWhole)) continue;
    const std::string body = whole[1];
    if (std::regex_search(body, kReachesClient)) found.push_back(At(file, i) + " " + head[1].str());
  }
  return found;
}

// --- Tip -------------------------------------------------------------------------------------

bool IsTipHome(const std::string& path) { return path.rfind("game/login_res/common/script_config.", 0) == 0; }

// A function named Tip declared, defined, bound or brought in, and a copy of Tip under another
// name: a function of one parameter whose whole body shows that parameter, or its dictionary
// text, as a floating tooltip line. Gives "path:line Name".
std::vector<std::string> TipsOutsideHome(const Source& file) {
  static const std::regex kNamedTip(
      R"re((?:^|[^\w.>:~])(?:void|auto|bool|int)\s+(?:\w+::)*Tip\s*\(|\busing\s+[\w:]*::Tip\s*;|\bauto\s+Tip\s*=)re");
  static const std::regex kCopy(
      R"re(^\s*(?:static\s+|inline\s+)?void\s+(\w+)\s*\((?:const\s+)?[\w:]+\s*[&*]?\s*(\w+)\)\s*\{\s*g_fnToolTipTitle\([^,()]+,\s*(?:g_fnStringFormat\(\s*(\w+)\s*\)|(\w+))\s*\);\s*\})re");
  std::vector<std::string> found;
  if (IsTipHome(file.path)) return found;
  const std::vector<std::string> lines = Lines(file.text);
  std::smatch m;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("Tip") == std::string::npos) continue;  // a copy names g_fnToolTipTitle
    if (std::regex_search(lines[i], kNamedTip)) {
      found.push_back(At(file, i) + " Tip");
    } else if (std::regex_search(lines[i], m, kCopy)) {
      const std::string shown = m[3].matched ? m[3].str() : m[4].str();
      if (shown == m[2].str()) found.push_back(At(file, i) + " " + m[1].str());
    }
  }
  return found;
}

// --- Incomplete records ----------------------------------------------------------------------

// The dispatcher and the net layer that prints the incomplete-record line.
bool IsDispatcher(const std::string& path) {
  return path.rfind("game/login_res/common/messagehandler.", 0) == 0 ||
         path.rfind("game/login_res/common/script_config_net.", 0) == 0;
}

// Code that reads a record's completeness itself, prints the dispatcher's line, or types its own
// line about an incomplete record. Gives "path:line what".
std::vector<std::string> IncompleteChecks(const Source& file) {
  static const std::regex kReadsCompleteness(R"re(\bRecordComplete\b|\brecord_complete\w*|\bReportIncomplete\s*\()re");
  static const std::regex kTypedLine(R"re("[^"\n]*\bincomplete\b[^"\n]*")re", std::regex::icase);
  std::vector<std::string> found;
  if (IsDispatcher(file.path) || file.path.rfind("game/", 0) != 0) return found;
  const std::vector<std::string> lines = Lines(file.text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("omplete") == std::string::npos && lines[i].find("OMPLETE") == std::string::npos) continue;
    if (std::regex_search(lines[i], kReadsCompleteness))
      found.push_back(At(file, i) + " reads the record's completeness");
    else if (std::regex_search(lines[i], kTypedLine))
      found.push_back(At(file, i) + " types its own incomplete-record line");
  }
  return found;
}

// --- Held counts -----------------------------------------------------------------------------

bool IsHeldCountsHome(const std::string& path) { return path.rfind("game/script/common/held_counts.", 0) == 0; }

// A screen's own handler of the held-count event, and a held-count text formatted in place of
// g_fnHeldCountText. Gives "path:line what".
std::vector<std::string> HeldCountsOutsideHome(const Source& file) {
  static const std::regex kOwnHandler(R"re(\bSetEventCallback\s*\(\s*EVTID::BACKPACK_ITEM_UPDATE\b)re");
  static const std::regex kOwnText(R"re(\bg_fnStringFormat\s*\(\s*"storage")re");
  std::vector<std::string> found;
  if (IsHeldCountsHome(file.path)) return found;
  const std::vector<std::string> lines = Lines(file.text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::regex_search(lines[i], kOwnHandler)) found.push_back(At(file, i) + " hears the held counts itself");
    else if (std::regex_search(lines[i], kOwnText)) found.push_back(At(file, i) + " formats a held count itself");
  }
  return found;
}

// --- The layout table ------------------------------------------------------------------------

// The paths the first cells of the table under "### Layouts in `assets/`" name. A cell may
// shorten a path that follows a full one to its differing end ("`_item_3.gui`"): it replaces the
// full path from the last place its first part stands.
std::vector<std::string> LayoutTablePaths(const std::string& formats) {
  std::vector<std::string> paths;
  bool inside = false;
  static const std::regex kCode("`([^`]+)`");
  for (const std::string& line : Lines(formats)) {
    if (line.rfind("#", 0) == 0) {
      inside = line == "### Layouts in `assets/`";
      continue;
    }
    if (!inside || line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    std::string full;
    for (std::sregex_iterator it(cell.begin(), cell.end(), kCode), end; it != end; ++it) {
      const std::string path = (*it)[1];
      if (path.rfind("/", 0) == 0) {
        full = path;
        paths.push_back(path);
        continue;
      }
      const std::string part = path.substr(0, path.find_first_of("_.", 1));
      const std::size_t at = full.rfind(part);
      paths.push_back(at == std::string::npos ? path : full.substr(0, at) + path);
    }
  }
  return paths;
}

// The table's paths that are no layout file among the given ones ("/gui/x.gui").
std::vector<std::string> RowsWithoutLayout(const std::string& formats, const std::set<std::string>& layouts) {
  std::vector<std::string> missing;
  for (const std::string& path : LayoutTablePaths(formats))
    if (!layouts.count(path)) missing.push_back(path);
  return missing;
}

std::set<std::string> AssetLayouts() {
  std::set<std::string> layouts;
  const fs::path root(CLIENT_ASSETS_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().extension() == ".gui") layouts.insert("/" + fs::relative(entry.path(), root).generic_string());
  return layouts;
}

// --- Test preludes ---------------------------------------------------------------------------

// The lines of a file that take one name of ::testing (`using ::testing::ElementsAre;`), as
// "path:line".
std::vector<std::string> MatchersTakenOneByOne(const Source& file) {
  static const std::regex kOne(R"re(^\s*using\s+(::)?testing::\w+\s*;)re");
  std::vector<std::string> found;
  const auto lines = Lines(file.text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (std::regex_search(lines[i], kOne)) found.push_back(At(file, i));
  return found;
}

std::vector<Source> TestSources() {
  std::vector<Source> out;
  const fs::path root(CLIENT_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / "tests")) {
    const auto ext = entry.path().extension();
    if (ext == ".h" || ext == ".cpp") out.push_back({fs::relative(entry.path(), root).generic_string(), ReadText(entry.path())});
  }
  return out;
}

// --- The real tree ---------------------------------------------------------------------------

class HouseRules : public ::testing::Test {
 protected:
  template <class Check>
  std::vector<std::string> Over(Check check) const {
    std::vector<std::string> found;
    for (const Source& file : sources_)
      for (const std::string& f : check(file)) found.push_back(f);
    return found;
  }
  static inline const std::vector<Source> sources_ = ClientSources();
};

TEST_F(HouseRules, TheTreeIsRead) {
  // The checks below see the homes they exempt and the files they would catch.
  std::set<std::string> paths;
  for (const Source& s : sources_) paths.insert(s.path);
  EXPECT_THAT(paths, ::testing::IsSupersetOf({"game/script/game_client_access.h", "game/login_res/common/script_config.h",
                                              "game/login_res/common/messagehandler.h", "app/main.cpp"}));
  EXPECT_GT(sources_.size(), 500u);
}

TEST_F(HouseRules, NoManagerAccessorOutsideTheAccessorFamily) { EXPECT_THAT(Over(ManagerAccessors), IsEmpty()); }

TEST_F(HouseRules, OneTipBesideTheTooltipLine) { EXPECT_THAT(Over(TipsOutsideHome), IsEmpty()); }

TEST_F(HouseRules, IncompleteRecordsAreRefusedOnlyByTheDispatcher) { EXPECT_THAT(Over(IncompleteChecks), IsEmpty()); }

TEST_F(HouseRules, ScreensFollowHeldCountsThroughOneFunction) { EXPECT_THAT(Over(HeldCountsOutsideHome), IsEmpty()); }

TEST_F(HouseRules, TheLayoutTableNamesOnlyLayoutFiles) {
  const std::string formats = ReadText(fs::path(CLIENT_DOCS_DIR) / "formats.md");
  const std::set<std::string> layouts = AssetLayouts();
  ASSERT_GT(LayoutTablePaths(formats).size(), 100u) << "the table is read";
  EXPECT_THAT(RowsWithoutLayout(formats, layouts), IsEmpty());
}

TEST(HouseRulesOfTests, TestsTakeTheMatchersWhole) {
  const auto tests = TestSources();
  ASSERT_GT(tests.size(), 300u);
  std::vector<std::string> found;
  for (const Source& file : tests)
    for (std::string& f : MatchersTakenOneByOne(file)) found.push_back(std::move(f));
  EXPECT_THAT(found, IsEmpty()) << "write `using namespace ::testing;` once";
}

// --- The checks on planted texts -------------------------------------------------------------

// A planted text, found by a check or not, in a feature file unless its path is given.
struct Planted {
  const char* text;
  bool found;
  const char* path = "game/script/planted.cpp";
};

template <class Check>
void ExpectFound(Check check, std::initializer_list<Planted> cases) {
  for (const Planted& c : cases) {
    SCOPED_TRACE(std::string(c.path) + ": " + c.text);
    EXPECT_EQ(check(Source{c.path, c.text}).size(), c.found ? 1u : 0u);
  }
}

TEST(HouseRuleChecks, ManagerAccessorsAreFoundInEveryFormTheyTake) {
  ExpectFound(ManagerAccessors, {
      {"CPveMgr* Pve() { return game_client::Find(&CGameClient::mgr_pve); }", true},
      {"const CAllianceDataMgr* Data() { return Find(&CGameClient::mgr_alliance); }", true},
      {"CChatMsgMgr* Chat() { return g_game_client ? g_game_client->mgr_chat.get() : nullptr; }", true},
      {"static CPlayerAttribute* Player() { return game_client::Find(&CGameClient::player_attribute); }", true},
      {"CPlayerAttribute& Me() { return *g_game_client->player_attribute; }", true},
      {"CTechMgr& Tech() { return Need(Client().mgr_tech, \"mgr_tech\"); }", true},
      {"CPveMgr* Pve() {\n  return game_client::Find(&CGameClient::mgr_pve);\n}", true},
      {"  CGameState* GetLastGameState() const { return state_mgr->GetLastState(); }", false},
      {"CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }", false},
      {"engine::Console& Console() { return Eng().console(); }", false},
      {"void Refresh() { if (CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve)) pve->Send(); }", false},
      {"int64_t Gold() { return game_client::Player().gold; }", false},
  });
  // The home of the family is where they stand.
  EXPECT_THAT(ManagerAccessors({"game/script/game_client_access.cpp",
                                "CTechMgr& Research() { return Need(Client().mgr_tech, \"mgr_tech\"); }"}),
              IsEmpty());
  // A finding names the file, the line and the accessor.
  EXPECT_THAT(ManagerAccessors({"game/script/planted.cpp", "// one\n\nCPveMgr* Pve() { return Find(&CGameClient::mgr_pve); }"}),
              ElementsAre("game/script/planted.cpp:3 Pve"));
}

TEST(HouseRuleChecks, TipsAndTheirCopiesAreFoundOutsideTheirHome) {
  ExpectFound(TipsOutsideHome, {
      {"void Tip(const std::string& text) { g_fnToolTipTitle(g_tooltip_timeout, text); }", true},
      {"void Tip(const char* key) { g_fnToolTipTitle(2, g_fnStringFormat(key)); }", true},
      {"void Tip(std::string_view key);", true},
      {"static void Tip(std::string_view key) {", true},
      {"using army_ui::Tip;", true},
      {"auto Tip = [](const char* key) { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key)); };", true},
      {"void Tooltip(const std::string& key) { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key)); }", true},
      {"void Notice(std::string_view text) { g_fnToolTipTitle(g_tooltip_timeout, text); }", true},
      {"  Tip(g_fnStringFormat(\"out_of_range\"));", false},
      {"  if (busy) return Tip(text);", false},
      {"void NotInStageTip() { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(\"EAllianceFestErr.NotInStage\")); }", false},
      {"void TipTooLong(int n) { g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(kTooLong, n)); }", false},
      {"  template <class Tip>", false},
      {"  Tip* tip = CreatePrefab<Tip>(gui_scene);", false},
  });
  EXPECT_THAT(TipsOutsideHome({"game/login_res/common/script_config.h", "void Tip(std::string_view text);"}), IsEmpty());
}

TEST(HouseRuleChecks, AHandlerThatReadsItsRecordsCompletenessIsFound) {
  ExpectFound(IncompleteChecks, {
      {"  if (!reply || !handle_msg->RecordComplete()) return;", true},
      {"bool Complete() { return !g_game_client || g_game_client->handle_msg->RecordComplete(); }", true},
      {"      record_complete_ = record->Read(*reader);", true},
      {"  net_detail::ReportIncomplete(id, CProtoS2CFoo::kName);", true},
      {"  Eng().console().Line(std::string(handler) + \": the record is incomplete and changes nothing\");", true},
      {"  Line(\"CShopMgr_HandleBuy: Incomplete list, the held one stays\");", true},
      {"  handle_msg->Reg<&CShopMgr::HandleBuy>(MSGID::S2C_BUY_RESP, this, Refuse::Incomplete);", false},
      {"  // a record that is incomplete never reaches this handler", false},
      {"  Eng().console().Line(std::string(handler_name) + \" refuses the incomplete \" + record_class);", false,
       "game/login_res/common/messagehandler.cpp"},
      {"void ReportIncomplete(int id, std::string_view record_class);", false,
       "game/login_res/common/script_config_net.h"},
  });
}

TEST(HouseRuleChecks, AScreensOwnHeldCountHandlerOrTextIsFound) {
  ExpectFound(HeldCountsOutsideHome, {
      {"  SetEventCallback(EVTID::BACKPACK_ITEM_UPDATE, [this](const engine::EventArgs&) { Redraw(); }, false);", true},
      {"  SetEventCallback( EVTID::BACKPACK_ITEM_UPDATE, fn);", true},
      {"  lb_storage->text = g_fnStringFormat(\"storage\", g_fnConvertUnitByDigit(count, 6));", true},
      {"  g_fnFollowHeldCounts(*this, [this](int32_t) { Redraw(); });", false},
      {"  lb_storage->text = g_fnHeldCountText(count);", false},
      {"  SetEventCallback(EVTID::BACKPACK_ITEM_USE, fn);", false},
      {"  screen.SetEventCallback(EVTID::BACKPACK_ITEM_UPDATE, fn, false);", false,
       "game/script/common/held_counts.cpp"},
  });
}

TEST(HouseRuleChecks, ALayoutRowOfNoFileIsFound) {
  const std::string formats =
      "## Layouts (`.gui`)\n"
      "| `/gui/outside.gui` | not in the table |\n"
      "### Layouts in `assets/`\n"
      "| path | controls |\n"
      "|---|---|\n"
      "| `/gui/pvp_exit.gui`, `/gui/pvp_exit_time.gui` | 1 button |\n"
      "| `/gui/tip_item_2.gui`, `_item_3.gui`, `_item.gui` | rows |\n"
      "| `/gui/gone.gui` | a layout that was removed |\n"
      "## Curve animations (`.ca`)\n"
      "| `/gui/after.gui` | not in the table |\n";
  EXPECT_THAT(LayoutTablePaths(formats), ElementsAre("/gui/pvp_exit.gui", "/gui/pvp_exit_time.gui", "/gui/tip_item_2.gui",
                                                     "/gui/tip_item_3.gui", "/gui/tip_item.gui", "/gui/gone.gui"));
  const std::set<std::string> layouts = {"/gui/pvp_exit.gui", "/gui/pvp_exit_time.gui", "/gui/tip_item_2.gui",
                                         "/gui/tip_item_3.gui", "/gui/tip_item.gui", "/gui/outside.gui"};
  EXPECT_THAT(RowsWithoutLayout(formats, layouts), ElementsAre("/gui/gone.gui"));
}

TEST(HouseRuleChecks, AMatcherTakenByNameIsFoundAndTheWholeNamespaceIsNot) {
  ExpectFound(&MatchersTakenOneByOne, {
                                          {"using ::testing::ElementsAre;", true},
                                          {"  using testing::IsEmpty;", true},
                                          {"using namespace ::testing;", false},
                                          {"using ::testing_support::Road;", false},
                                          {"EXPECT_THAT(rows, ::testing::IsEmpty());", false},
                                      });
}

}  // namespace
