// Every sample account played through the client program at the real clock, as a curious player
// plays it: on the world map and then in the city, the walk taps every button its screens show
// (each tab, the first rows of each list, the whole main overlay) and every link of its texts,
// closes what it opened, answers dialogs and touches what the map and the city show. It fails naming the screen and control of
// each shown text that is a key without a dictionary row or still holds a placeholder, each
// request that the account's local server had no answer for, each script error and each
// developer line of a missing recharge row or an unmade timer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "engine/lang/dictionary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTimeout = 60;
// Taps and touches in one game state; a walk that has tapped everything ends before.
constexpr int kMaxSteps = 500;
// Rows of a list on a screen the walk opened that it taps; the main overlay's lists are tapped whole.
constexpr int kRowsTapped = 16;
// A control behind a waiting mask is tried again this often, a second apart.
constexpr int kMaskedTries = 3;

std::vector<std::string> SampleAccounts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(DEVSERVER_ACCOUNTS_DIR))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every key of the sample dictionaries and every text of every language they hold.
struct Dictionaries {
  std::set<std::string> keys;
  std::set<std::string> texts;
  Dictionaries() {
    for (const fs::path& folder : {fs::path(CLIENT_ASSETS_DIR) / "language", fs::path(CLIENT_ASSETS_DIR) / "language/PT"})
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml") continue;
        for (const engine::Dictionary::Entry& e : engine::Dictionary::Parse(Read(entry.path())).value_or(engine::Dictionary::Source{})) {
          keys.insert(e.key);
          for (const auto& text : e.texts) texts.insert(text.second);
        }
      }
  }
};

const Dictionaries& Samples() {
  static const Dictionaries dictionaries;
  return dictionaries;
}

// A listing line that shows a text: its path, kind and text ("" path for a dialog's).
struct Shown {
  std::string path;
  std::string kind;
  std::string text;
};

// What a shown text says of itself: a key shown in place of its text (lower case words joined by
// "_" or ".", a result code's "EName.Member"), a placeholder left unfilled, or link markup in a
// control that shows it as written (any but a rich label). A text some dictionary holds is a
// text, whatever it looks like.
std::optional<std::string> FaultOf(const Shown& shown) {
  const std::string& text = shown.text;
  static const std::regex placeholder(R"(\{\d+\})");
  static const std::regex link(R"(/l:.*\)<)");
  if (shown.kind != "rich_label" && std::regex_search(text, link)) return "shows link markup";
  static const std::regex key(R"(^([a-z]{2,}[a-z0-9]*([_.][a-z0-9]+)*|E[A-Z][A-Za-z0-9]*[._][A-Za-z0-9_]+)$)");
  if (std::regex_search(text, placeholder)) return "holds a placeholder";
  if (Samples().texts.count(text)) return std::nullopt;
  if (Samples().keys.count(text)) return "is a key of the dictionaries";
  if (std::regex_match(text, key)) return "is a key without a dictionary row";
  return std::nullopt;
}

std::string Unquoted(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) {
      ++i;
      out += quoted[i] == 'n' ? '\n' : quoted[i];
    } else {
      out += quoted[i];
    }
  }
  return out;
}

std::vector<Shown> ShownIn(const std::string& line) {
  static const std::regex control(R"re(^\s*(\S+) (\w+) "((?:[^"\\]|\\.)*)"(?: \([a-z, ]+\))?$)re");
  static const std::regex dialog(R"re(^dialog "((?:[^"\\]|\\.)*)" "((?:[^"\\]|\\.)*)"$)re");
  std::smatch m;
  if (std::regex_match(line, m, dialog)) return {{"dialog", "title", Unquoted(m[1])}, {"dialog", "text", Unquoted(m[2])}};
  if (!std::regex_match(line, m, control)) return {};
  // A button without a text of its own shows the labels on it, joined by " / ": each is a text.
  const std::string kind = m[2], text = Unquoted(m[3]);
  if (kind != "button" && kind != "ex_button") return {{m[1], kind, text}};
  std::vector<Shown> out;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(" / ", at);
    out.push_back({m[1], kind, text.substr(at, end - at)});
    if (end == std::string::npos) return out;
    at = end + 3;
  }
}

// One listing: its scenes in order, the buttons each shows (enabled ones), and the points of the
// scene objects on the screen.
struct Listing {
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, std::string>> buttons;  // scene, path
  std::vector<std::pair<std::string, std::pair<int, int>>> objects;  // handle, screen point
};

Listing Parse(const std::vector<std::string>& lines) {
  static const std::regex button(R"(^\s*(\S+) (button|ex_button) )");
  // A scene object, a world-map object or a city object on the screen, at the point a touch reaches it.
  static const std::regex object(R"(^  ((?:map |city )?object \S+) .*? at (-?\d+),(-?\d+)(?: grid .*| \(inactive\)| \(takes no tap\))?$)");
  static const std::regex rich(R"(^\s*(\S+) rich_label )");
  static const std::regex link(R"(^\s*link (\d+) ")");
  Listing l;
  std::string scene, label;
  std::smatch m;
  for (const std::string& line : lines) {
    if (std::regex_search(line, m, rich)) label = m[1];
    if (std::regex_search(line, m, link) && !label.empty()) {
      l.buttons.emplace_back(scene, "link " + label + " " + m[1].str());
      continue;
    }
    if (line.rfind("screen ", 0) == 0) {
      scene = line.substr(7);
      l.scenes.push_back(scene);
    } else if (line.rfind("dialog ", 0) == 0) {
      scene = "dialog";
      l.scenes.push_back(scene);
    } else if (std::regex_search(line, m, button)) {
      // A disabled button or one outside its list's clip takes no tap.
      static const std::regex refuses(R"( \([a-z, ]*(disabled|clipped)[a-z, ]*\)$)");
      if (!std::regex_search(line, refuses)) l.buttons.emplace_back(scene, m[1]);
    } else if (std::regex_match(line, m, object) && !line.ends_with("(inactive)") && !line.ends_with("(takes no tap)")) {
      const int x = std::stoi(m[2]), y = std::stoi(m[3]);
      if (x >= 0 && x < 1280 && y >= 0 && y < 720) l.objects.push_back({m[1], {x, y}});
    }
  }
  return l;
}

bool Closes(const std::string& path) {
  static const std::regex closer(R"((CVanoCommonBgPrefab/(btn_close_bg|btn_back|btn_close)|CPimBackBtnPrefab/btn_bg)$)");
  return std::regex_search(path, closer);
}

class AccountWalk : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::vector<std::string> env = {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + GetParam() + ".json",
                                    "CLIENT_DATA_DIR=" + data_.path().string()};
    // The tutorial accounts are walked with the tutorial off, which would hold every other tap.
    if (GetParam() == "new_role" || GetParam() == "tutorial_resume") env.push_back("CLIENT_GUIDE_ENABLE=0");
    std::string error;
    child_ = app::ChildProcess::Start(CLIENT_PROGRAM, {"--filter", "devserver:", "--filter", "script error", "--filter", "preparepay failed", "--filter", "has no frame timer"}, env, &error);
    ASSERT_TRUE(child_) << error;
  }

  // Sends the commands, then a listing and a mark; gives the lines up to the mark and the last
  // listing among them. Every line is checked as it comes.
  std::pair<std::vector<std::string>, Listing> Do(const std::string& commands) {
    const std::string mark = "walk-mark-" + std::to_string(++marks_);
    child_->Write(commands + (commands.empty() ? "" : "\n") + "wait 0.05\nscreens\n" + mark + "\n");
    bool found = false;
    std::vector<std::string> lines = child_->ReadUntil("\"" + mark + "\"", kTimeout, &found);
    if (!found) {
      ADD_FAILURE() << "the client did not answer " << commands << "; last: " << (lines.empty() ? "" : lines.back());
      lost_ = true;
    }
    for (const std::string& line : lines) Check(line);
    const auto start = std::find(lines.rbegin(), lines.rend(), "--- screens");
    if (start == lines.rend()) return {lines, {}};
    const auto from = start.base();
    return {lines, Parse(std::vector<std::string>(from, std::find(from, lines.end(), std::string("---"))))};
  }

  void Check(const std::string& line) {
    // Script errors, and developer lines that normal play never prints.
    for (const char* fault : {"script error", "preparepay failed", "has no frame timer"})
      if (line.find(fault) != std::string::npos) faults_.insert(line);
    if (line.rfind("devserver: ", 0) == 0 &&
        (line.find(", but no rule answers it") != std::string::npos || line.find("has no summary in") != std::string::npos))
      faults_.insert(line.substr(11));
    for (const Shown& s : ShownIn(line))
      if (auto fault = FaultOf(s)) faults_.insert(s.path + " " + s.kind + " \"" + s.text + "\" " + *fault);
  }

  // The key under which a button counts as tapped: a list row beyond the first few of a screen
  // the walk opened stands for all of them; the tabs and the main overlay keep their rows.
  std::string TapKey(const std::string& path) const {
    static const std::regex tab(R"(/common_side_tab_item_\d+/btn_type$)");
    const std::size_t from = path.rfind("link ", 0) == 0 ? 5 : 0;  // a link's label path follows the word
    const std::string scene = path.substr(from, path.find('/') - from);
    if (overlay_.count(scene) || std::regex_search(path, tab)) return path;
    static const std::regex row(R"(\[(\d+)\])");
    std::string out;
    auto it = std::sregex_iterator(path.begin(), path.end(), row);
    std::size_t at = 0;
    for (; it != std::sregex_iterator(); ++it) {
      out += path.substr(at, it->position() - at);
      out += std::stoi((*it)[1]) < kRowsTapped ? it->str() : std::string("[*]");
      at = it->position() + it->length();
    }
    return out + path.substr(at);
  }

  // Walks the screens of the current game state until every button is tapped and every object
  // touched, or the steps run out.
  void Walk() {
    const int until = steps_ + kMaxSteps;
    std::set<std::string> tapped, touched;
    std::map<std::string, int> refused;
    std::map<std::string, int> first_seen;
    overlay_.clear();
    Listing l = Do("").second;
    overlay_.insert(l.scenes.begin(), l.scenes.end());
    while (steps_ < until && !lost_) {
      for (const std::string& s : l.scenes) first_seen.try_emplace(s, static_cast<int>(first_seen.size()));
      std::vector<std::string> newest = l.scenes;
      std::sort(newest.begin(), newest.end(), [&](const auto& a, const auto& b) { return first_seen[a] > first_seen[b]; });
      std::string command, pick;
      if (std::find(l.scenes.begin(), l.scenes.end(), "dialog") != l.scenes.end()) {
        const bool cancel = std::any_of(l.buttons.begin(), l.buttons.end(), [](const auto& b) { return b.second == "dialog/cancel"; });
        command = cancel ? "tap dialog/cancel" : "tap dialog/ok";
      }
      for (const std::string& scene : newest) {
        if (!command.empty()) break;
        std::optional<std::string> closer;
        for (const auto& [s, path] : l.buttons) {
          if (s != scene) continue;
          if (Closes(path)) {
            if (!closer) closer = path;
          } else if (!tapped.count(TapKey(path))) {
            pick = path;
            break;
          }
        }
        if (pick.empty() && closer && !overlay_.count(scene)) pick = *closer;
        if (!pick.empty()) command = pick.rfind("link ", 0) == 0 ? pick : "tap " + pick;
      }
      if (command.empty())
        for (const auto& [handle, point] : l.objects)
          if (touched.insert(handle).second) {
            command = "touch " + std::to_string(point.first) + " " + std::to_string(point.second);
            break;
          }
      if (command.empty()) break;
      ++steps_;
      if (!pick.empty() && !Closes(pick)) tapped.insert(TapKey(pick));
      auto [lines, next] = Do(command);
      const bool masked = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("takes no touch now") != std::string::npos;
      });
      if (masked && !pick.empty() && ++refused[pick] < kMaskedTries) {
        tapped.erase(TapKey(pick));
        next = Do("wait 1").second;
      }
      l = std::move(next);
    }
    walked_.push_back(steps_ - (until - kMaxSteps));
  }

  test_support::TempDir data_;
  std::unique_ptr<app::ChildProcess> child_;
  std::set<std::string> faults_;
  std::set<std::string> overlay_;  // the scenes that showed when the walk of a state began
  int marks_ = 0;
  int steps_ = 0;
  std::vector<int> walked_;  // the steps of each game state's walk
  bool lost_ = false;
};

TEST_P(AccountWalk, ShowsNoKeyOrPlaceholderAndAnswersEveryRequestItsScreensSend) {
  bool found = false;
  child_->ReadUntil("CLoginMainUI/CLoginMainPrefab/btn_enter", kTimeout, &found);
  ASSERT_TRUE(found) << "no login screen";
  std::string enter = "tap CLoginMainUI/CLoginMainPrefab/btn_enter\n";
  if (GetParam() == "new_role")
    enter += "wait screen CRegisterUI 30\ntype CRegisterUI/CRegisterPrefab/redt_name Ann\nwait 0.5\n"
             "type CRegisterUI/CRegisterPrefab/redt_name Ann\nwait 0.5\ntap CRegisterUI/CRegisterPrefab/btn_confirm\n"
             "wait 0.5\ntap CRegisterUI/CRegisterPrefab/btn_confirm\n";
  const auto [entry, first] = Do(enter + "wait state Main 30\nwait line \"loading complete\" 30\nwait 1");
  ASSERT_FALSE(lost_);
  ASSERT_FALSE(first.scenes.empty()) << "no screen shows in the Main state";
  Walk();
  Do("state MainBase\nwait state MainBase 30\nwait 1");
  Walk();
  child_->Write("quit\n");
  std::vector<std::string> rest;
  while (auto line = child_->ReadLine(kTimeout)) rest.push_back(*line);
  for (const std::string& line : rest) Check(line);
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_GT(steps_, 100) << "the walk reached too little to tell";
  EXPECT_THAT(faults_, ::testing::IsEmpty())
      << GetParam() << " after " << walked_.front() << " steps on the map and " << walked_.back() << " in the city";
}

INSTANTIATE_TEST_SUITE_P(SampleAccounts, AccountWalk, ::testing::ValuesIn(SampleAccounts()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(AccountWalkCheck, NamesKeysAndPlaceholdersAndPassesTexts) {
  struct Case {
    const char* line;
    bool fault;
  } cases[] = {
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[0]/1 label "Report from {1}")", true},
      {R"(    CSettingMainUI/CSettingMainPrefab/6 button "lang_name_en")", true},
      {R"(    CMailMainUI/CMailBattleReportNormalPrefab/1[1]/1 rich_label "mail_0")", true},
      {R"(    CBattleResultPvpUI/CBattleResultPvpPrefab/0 button "replay")", true},
      {R"(    CTooltipUI/CTooltipPrefab/1 label "EMailErr.NoSuchCode")", true},
      {R"(dialog "Change language" "Switch the game to {1}?")", true},
      {R"(    CMainBaseInfoUI/CMainBaseInfoPrefab/101 label "Knight")", false},
      {R"(    CPointsActivityUI/CPointsActivityPrefab/1[0]/7[0]/1[0]/2 label "x20")", false},
      {R"(    SGSceneObjects/42:ui_level/2 label "Lv.5")", false},
      {R"(    CSettingLanguageUI/CSettingLanguagePrefab/1[1]/1 button "Português")", false},
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[0]/1 label "Report from Baron")", false},
      {R"(    CTipDialogUI/CTipDialogPrefab/3 button "common_ok")", true},  // a key whose row was not loaded
      {R"(    CMailMainUI/CMailBasicMainPrefab/4[7]/1 label "Report from /l:Baron/dg_other_role_info('2002', 'QmFyb24=')<")", true},
      {R"(    CMailMainUI/CMailSystemPrefab/1[1]/1 rich_label "Meet /l:Baron/dg_other_role_info('2002', 'QmFyb24=')<")", false},
      // A button showing the labels on it: each is a text of its own; its state follows.
      {R"(    CMailMainUI/CMailBasicMainPrefab/scl_mail_title[0]/btn_select button "Archer / mail_0" (selected))", true},
      {R"(    CMailMainUI/CMailBasicMainPrefab/scl_mail_title[0]/btn_select button "Archer / 10min ago" (disabled, grey))", false},
      {R"(    CMailMainUI/CMailSystemPrefab/btn_yes button "Report from {1}" (grey))", true},
  };
  for (const Case& c : cases) {
    bool any = false;
    for (const Shown& s : ShownIn(c.line)) any = any || FaultOf(s).has_value();
    EXPECT_EQ(any, c.fault) << c.line;
  }
}

}  // namespace
