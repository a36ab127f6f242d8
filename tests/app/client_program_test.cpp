// The client program driven as a person drives it: commands through a pipe, what it prints read
// back line by line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "app/child_process.h"
#include "support/shell_words.h"
#include "support/temp_dir.h"

namespace {

using namespace ::testing;

// Longer than the 30 s after which a request's wait runs out, which a scenario may await.
constexpr double kTimeout = 45;

// The account description a test names: a path from the accounts folder, a file, or one of the
// test-only descriptions under tests/.
std::string AccountPath(const std::string& account) {
  if (account.front() == '/') return account;
  if (account.rfind("tests/", 0) == 0) return std::string(CLIENT_SOURCE_DIR) + "/" + account;
  return std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + account;
}

class AppClientProgram : public ::testing::Test {
 protected:
  // The user data stays in data_ unless a test names another folder.
  app::ChildProcess& Start(std::vector<std::string> args, std::vector<std::string> env = {}) {
    const std::string name = "CLIENT_DATA_DIR=";
    if (std::none_of(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(name, 0) == 0; }))
      env.push_back(name + data_.path().string());
    std::string error;
    child_ = app::ChildProcess::Start(CLIENT_PROGRAM, std::move(args), std::move(env), &error);
    if (!child_) ADD_FAILURE() << error;
    return *child_;
  }
  // Lines up to the first that holds part, which must come.
  std::vector<std::string> Until(std::string_view part) {
    bool found = false;
    std::vector<std::string> lines = child_->ReadUntil(part, kTimeout, &found);
    EXPECT_TRUE(found) << "no line with \"" << part << "\"; last: " << (lines.empty() ? "" : lines.back());
    return lines;
  }
  // Lines up to the one by which every part has come, in any order: what changed in one frame
  // prints in listing order. The time-out is the whole wait's, so that a ticking countdown does
  // not keep it waiting.
  std::vector<std::string> UntilAll(std::vector<std::string> parts) {
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kTimeout);
    while (!parts.empty()) {
      const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
      const std::optional<std::string> line = left > 0 ? child_->ReadLine(left) : std::nullopt;
      if (!line) break;
      lines.push_back(*line);
      std::erase_if(parts, [&](const std::string& part) { return line->find(part) != std::string::npos; });
    }
    for (const std::string& part : parts) ADD_FAILURE() << "no line with \"" << part << "\"";
    return lines;
  }
  // Starts the client against the account (AccountPath), taps the login screen's enter button
  // and waits for the Main state.
  void EnterGame(const std::string& account, std::vector<std::string> args = {"--filter", "game state"}) {
    Start(std::move(args), {"CLIENT_DEVSERVER_ACCOUNT=" + AccountPath(account)});
    Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
    child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
    Until("game state entered: 4 (Main)");
  }
  // Every line to the end of the output.
  std::vector<std::string> Rest() {
    std::vector<std::string> lines;
    while (auto line = child_->ReadLine(kTimeout)) lines.push_back(*line);
    return lines;
  }
  // The last screen listing of the rest of the output: listings printed on their own before the
  // commands were read may still show what those commands changed.
  std::vector<std::string> LastListing() {
    const std::vector<std::string> rest = Rest();
    const auto last = std::find(rest.rbegin(), rest.rend(), "--- screens");
    EXPECT_NE(last, rest.rend()) << "no screen listing came";
    return last == rest.rend() ? std::vector<std::string>{} : std::vector<std::string>(last.base(), rest.end());
  }

  // The server program on existing_role.json with the verify key kServerKey, and the port it
  // listens on; none (a failure added) when it does not start listening.
  static constexpr const char* kServerKey = "00112233445566778899aabbccddeeff";
  static std::unique_ptr<app::ChildProcess> StartServerProgram(std::string* port) {
    std::string error;
    auto server = app::ChildProcess::Start(
        DEVSERVER_PROGRAM, {"--account", std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json", "--max-seconds", "60"},
        {std::string("DEVSERVER_VERIFY_KEY=") + kServerKey}, &error);
    if (!server) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    bool found = false;
    const std::vector<std::string> started = server->ReadUntil("devserver listening on 127.0.0.1:", kTimeout, &found);
    if (!found) {
      ADD_FAILURE() << "the server never said its port";
      return nullptr;
    }
    *port = started.back().substr(started.back().rfind(':') + 1);
    return server;
  }

  test_support::TempDir data_;
  std::unique_ptr<app::ChildProcess> child_;
};

// ---- Scenarios of tests/app/scenarios/: a script of what is written to the client and what it
// must then print. One directive a line, its text after one blank, kept to the line's end:
//   start ACCOUNT [ARGS]   the client on that account ("-": the default; tests/...: a test-only
//                          description of the source tree), its arguments as words
//   enter ACCOUNT [ARGS]   the same, then the enter button tapped and the Main state awaited
//                          (arguments "--filter" "game state" when none are given)
//   > COMMAND              the command written to the client's input
//   until TEXT             the lines read up to the first that holds TEXT, which must come
//   until-all A && B ...   the lines read until each part has come, in any order
//   rest | listing         every line to the end | its last screen listing
//   has TEXT | has A && B  a line of those read last holds TEXT (all the parts)
//   has-line TEXT          a line of those read last is TEXT; lacks, lacks-line: none is
//   exit N                 the client ends with status N
// Blank lines and lines from "#" are comments.

std::vector<std::string> ScenarioParts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(" && ", from)) != std::string::npos; from = at + 4) parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

std::string ScenariosDir() { return std::string(CLIENT_SOURCE_DIR) + "/tests/app/scenarios"; }

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ScenariosDir()))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AppClientScenario : public AppClientProgram, public ::testing::WithParamInterface<std::string> {};

TEST_P(AppClientScenario, PrintsWhatItsScriptExpects) {
  std::ifstream in(ScenariosDir() + "/" + GetParam() + ".txt");
  ASSERT_TRUE(in) << GetParam();
  std::vector<std::string> read;
  std::string line;
  int number = 0;
  bool started = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    SCOPED_TRACE(GetParam() + ".txt:" + std::to_string(number) + ": " + line);
    const std::size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
    const auto holds = [&](const std::string& l) {
      const std::vector<std::string> parts = ScenarioParts(text);
      return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return l.find(p) != std::string::npos; });
    };
    if (word == "start" || word == "enter") {
      std::vector<std::string> args = test_support::ShellWords(text);
      ASSERT_FALSE(args.empty()) << "the account is missing";
      const std::string account = args.front();
      args.erase(args.begin());
      if (word == "enter") {
        EnterGame(account, args.empty() ? std::vector<std::string>{"--filter", "game state"} : args);
      } else {
        std::vector<std::string> env;
        if (account != "-") env.push_back("CLIENT_DEVSERVER_ACCOUNT=" + AccountPath(account));
        Start(args, env);
      }
      started = true;
      continue;
    }
    ASSERT_TRUE(started) << "no client started yet";
    if (word == ">") {
      child_->Write(text + "\n");
    } else if (word == "until") {
      read = Until(text);
    } else if (word == "until-all") {
      read = UntilAll(ScenarioParts(text));
    } else if (word == "rest") {
      read = Rest();
    } else if (word == "listing") {
      read = LastListing();
    } else if (word == "has") {
      EXPECT_TRUE(std::any_of(read.begin(), read.end(), holds)) << "no line holds it";
    } else if (word == "lacks") {
      EXPECT_FALSE(std::any_of(read.begin(), read.end(), holds)) << "a line holds it";
    } else if (word == "has-line") {
      EXPECT_THAT(read, Contains(text));
    } else if (word == "lacks-line") {
      EXPECT_THAT(read, Not(Contains(text)));
    } else if (word == "exit") {
      EXPECT_EQ(child_->Wait(kTimeout), std::stoi(text));
    } else {
      FAIL() << "unknown directive \"" << word << "\"";
    }
  }
  EXPECT_TRUE(started) << "the scenario starts no client";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AppClientScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(AppClientProgram, HelpExplainsOptionsAndCommands) {
  Start({"--help"});
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("usage: client")));
  EXPECT_THAT(lines, Contains(HasSubstr("--script FILE")));
  for (const char* command : {"tap PATH", "type PATH TEXT", "wait SECONDS", "wait state NAME [TIMEOUT]",
                              "wait screen NAME [TIMEOUT]", "wait line TEXT [TIMEOUT]", "screens", "quit",
                              "raise NAME [INTEGER [TEXT ...]]"})
    EXPECT_THAT(lines, Contains(HasSubstr(command))) << command;
  // Where the user data goes.
  for (const char* part : {"--data DIR", "user_settings.txt", "credentials.txt", "CLIENT_DATA_DIR",
                           "$XDG_DATA_HOME/strategy-client", "~/.local/share/strategy-client"})
    EXPECT_THAT(lines, Contains(HasSubstr(part))) << part;
  EXPECT_EQ(child_->Wait(kTimeout), 0);

  // A user data folder that is a file.
  std::ofstream(data_ / "plain") << "x";
  Start({"--data", (data_ / "plain").string()});
  EXPECT_THAT(Rest(), Contains(HasSubstr("client: cannot use the user data folder \"" + (data_ / "plain").string())));
  EXPECT_EQ(child_->Wait(kTimeout), 1);
  // No folder to be found.
  Start({}, {"CLIENT_DATA_DIR=", "XDG_DATA_HOME=", "HOME="});
  EXPECT_THAT(Rest(), Contains(HasSubstr("client: no user data folder")));
  EXPECT_EQ(child_->Wait(kTimeout), 2);

  Start({"--frobnicate"});
  EXPECT_THAT(Rest(), Contains("client: unknown option \"--frobnicate\""));
  EXPECT_EQ(child_->Wait(kTimeout), 2);

  Start({"--script", "/nonexistent/road.txt"});
  EXPECT_THAT(Rest(), Contains("client: cannot read the script \"/nonexistent/road.txt\""));
  EXPECT_EQ(child_->Wait(kTimeout), 2);
}

TEST_F(AppClientProgram, ShowsScreensAndTakesCommandsOnItsInput) {
  Start({});
  std::vector<std::string> boot = Until("screen CLoginMainUI");
  EXPECT_THAT(boot, Contains(HasSubstr("preload [##############################] 100%")));
  EXPECT_THAT(Until("CLoginMainUI/CLoginMainPrefab/btn_enter button \"Play as guest\""), Contains("  piece CLoginMainPrefab"));
  // The listing on demand shows only what shows: the preload screen went with the Preloading state.
  child_->Write("screens\n");
  EXPECT_THAT(Until("---"), Not(Contains(HasSubstr("preload/launch_preload"))));
  child_->Write("tap preload/launch_preload/99\n");
  Until("error: no control at \"preload/launch_preload/99\"");
  child_->Write("wait state Login\nbounce\n");
  Until("error: unknown command \"bounce\"");
  // A wait of its input that runs out says so; the client goes on.
  child_->Write("wait line \"never printed\" 0.2\nscreens\n");
  EXPECT_THAT(Until("--- screens"), Contains("error: no console line with \"never printed\" came within 0.2 s"));
  child_->Write("quit\n");
  EXPECT_THAT(Rest(), Contains("client: exit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(data_ / "credentials.txt")) << "the account is kept in CLIENT_DATA_DIR";

  // The end of the input ends the client too.
  Start({"--filter", "client:"});
  Until("screen CLoginMainUI");
  child_->CloseInput();
  EXPECT_THAT(Rest(), Contains("client: exit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, AScriptRunsFirstAndStopsAtItsFirstFailure) {
  test_support::TempDir dir;
  std::ofstream(dir / "road.txt")
      << "# the road\nscreens\nwait screen CLoginMainUI\ntype preload/launch_preload/2 x\nscreens\n";
  Start({"--script", (dir / "road.txt").string(), "--filter", "load scripts:"});
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains("> wait screen CLoginMainUI"));
  EXPECT_THAT(lines, Contains("error: \"preload/launch_preload/2\" is no edit"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "> screens"), 1);
  // Only the console lines that pass the filter.
  EXPECT_THAT(lines, Contains("load scripts:\tlogin_res/login_enum"));
  EXPECT_THAT(lines, Not(Contains("preload lang = EN")));
  EXPECT_EQ(child_->Wait(kTimeout), 1);

  std::ofstream(dir / "quit.txt") << "wait state Login\nquit\n";
  Start({"--script", (dir / "quit.txt").string(), "--quiet"});
  EXPECT_THAT(Rest(), Contains("> quit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);

  // A condition that never holds fails the script with its time-out line; so does a state the
  // game does not know, at once.
  const std::pair<const char*, const char*> never[] = {
      {"wait screen CNowhereUI 0.3", "error: the screen CNowhereUI did not show within 0.3 s"},
      {"wait state Mian", "error: no game state \"Mian\" (the states: "},
  };
  for (const auto& [wait, message] : never) {
    std::ofstream(dir / "never.txt") << wait << "\nquit\n";
    Start({"--script", (dir / "never.txt").string(), "--quiet"});
    lines = Rest();
    EXPECT_THAT(lines, Contains(HasSubstr(message))) << wait;
    EXPECT_THAT(lines, Not(Contains("> quit"))) << wait;
    EXPECT_EQ(child_->Wait(kTimeout), 1) << wait;
  }
}

// The local server plays an account whose role was never named.
const std::string kNewRole = std::string("CLIENT_DEVSERVER_ACCOUNT=") + DEVSERVER_ACCOUNTS_DIR + "/new_role.json";

// The main job's commands up to and with the opening guide's highlight.
std::string MainJobToTheHighlight() {
  std::ifstream job(std::string(CLIENT_SOURCE_DIR) + "/scripts/main_job.txt");
  std::string road, line;
  while (std::getline(job, line)) {
    road += line + "\n";
    if (line == "wait screen CGuideIndicatorUI 20") break;
  }
  return road;
}

TEST_F(AppClientProgram, TheMainJobReachesTheMainStateThroughTheScreensWithoutAnError) {
  Start({"--script", std::string(CLIENT_SOURCE_DIR) + "/scripts/main_job.txt"}, {kNewRole});
  const std::vector<std::string> lines = Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  auto index = [&](std::string_view part) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(part) != std::string::npos) return static_cast<long>(i);
    return -1L;
  };
  // In the order a person sees them.
  const long login = index("screen CLoginMainUI");
  const long creation = index("screen CRegisterUI");
  const long main = index("game state entered: 4 (Main)");
  ASSERT_GE(login, 0);
  EXPECT_GT(creation, login);
  EXPECT_GT(main, creation);
  // The bar moves.
  std::vector<std::string> bars;
  for (const std::string& l : lines)
    if (l.rfind("loading [", 0) == 0) bars.push_back(l);
  ASSERT_GE(bars.size(), 2u);
  EXPECT_NE(bars.front(), bars.back());
  EXPECT_EQ(bars.back(), "loading [##############################] 100%");
  // It ends on the main screen with the role's values, then the task window with its tasks.
  const long panel = index("CMainBaseInfoUI/CMainBaseInfoPrefab/lb_player_name label \"Knight\"");
  EXPECT_GT(panel, main);
  for (const char* shown : {"CMainBaseInfoUI/CMainBaseInfoPrefab/lbe_vip_level ex_label \"2\"",
                            "CMainBaseInfoUI/CMainBaseInfoPrefab/btn_tili button \"60/120\"",
                            "CMainBaseInfoUI/CMainBaseInfoPrefab/lb_coin label \"1.25M\"",
                            "CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond label \"100\"", "screen CMainRightUpFunUI",
                            // The opening guide shows the task button alone, then the whole bar,
                            // rebuilt while the main tutorial (which the hero button waits for) still runs.
                            "CMainRightDownFunUI/CMainDownFunPrefab/task/lb_name label \"Tasks\"",
                            "CMainRightDownFunUI/CMainDownFunPrefab/scl_down scroll_list (3 rows)"})
    EXPECT_GT(index(shown), main) << shown;
  EXPECT_GT(index("/lb_title label \"Gather 12,000 resources\""), panel);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
    EXPECT_EQ(l.find("script error"), std::string::npos) << l;
    EXPECT_EQ(l.find("check failed"), std::string::npos) << l;
  }
}

// The opening guide's highlight in the listing on demand; a tap or a touch of the map beside it is
// caught with a line, the highlighted control acts.
TEST_F(AppClientProgram, TheOpeningGuideListsItsHighlightAndCatchesATapBesideIt) {
  std::string road = MainJobToTheHighlight();
  ASSERT_THAT(road, HasSubstr("wait screen CGuideIndicatorUI 20\n"));
  road += "screens\ntap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_player_potrait\ntouch 640 360\n"
          "tap CMainRightDownFunUI/CMainDownFunPrefab/task/btn_icon\nwait screen CTaskMainUI\nquit\n";
  std::ofstream(data_ / "road.txt") << road;
  Start({"--script", (data_ / "road.txt").string(), "--filter", "tutorial"}, {kNewRole});
  const std::vector<std::string> lines = Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  const auto listed = std::find(lines.begin(), lines.end(), "> screens");
  const auto beside = std::find(lines.begin(), lines.end(), "> tap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_player_potrait");
  ASSERT_NE(beside, lines.end());
  const std::regex highlight(R"(guide highlight at (\d+),(\d+) size (\d+)x(\d+), centre \d+,\d+)");
  std::smatch shown;
  const auto at = std::find_if(listed, beside, [&](const std::string& l) { return std::regex_match(l, shown, highlight); });
  ASSERT_NE(at, beside) << "the listing names the highlight";
  const std::string rectangle = "(" + shown[1].str() + ", " + shown[2].str() + ", " + shown[3].str() + ", " + shown[4].str() + ")";
  EXPECT_EQ(rectangle, "(580, 600, 100, 90)") << "the task button in its row, where the bar's list places it";
  const auto caught = std::find_if(beside, lines.end(), [&](const std::string& l) {
    return l.find("the tutorial's highlight catches the touch") != std::string::npos;
  });
  ASSERT_NE(caught, lines.end()) << "the caught tap prints its line";
  EXPECT_THAT(*caught, HasSubstr("outside " + rectangle));
  const auto task = std::find(beside, lines.end(), "> tap CMainRightDownFunUI/CMainDownFunPrefab/task/btn_icon");
  EXPECT_LT(caught, task);
  EXPECT_THAT(std::vector<std::string>(beside, task), Not(Contains("screen CPlayerDetailUI"))) << "the avatar is not reached";
  // A touch of the map beside it is caught too: no popup of the open ground opens.
  const auto scene = std::find(beside, task, "> touch 640 360");
  ASSERT_NE(scene, task);
  EXPECT_THAT(std::vector<std::string>(scene, task),
              Contains(HasSubstr("the tutorial's highlight catches the touch at (640, 360) outside " + rectangle)));
  EXPECT_THAT(std::vector<std::string>(scene, lines.end()), Not(Contains("screen CSandtableVacantSpotUI")));
  EXPECT_THAT(std::vector<std::string>(task, lines.end()), Contains("screen CTaskMainUI"));
  for (const std::string& l : lines) EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
}

// A touch at the highlight's listed centre lands on what lies there, the highlighted task button,
// before the map beneath it: the task window opens and the opening guide ends.
TEST_F(AppClientProgram, ATouchAtTheHighlightsListedCentreTapsTheHighlightedButton) {
  std::ofstream(data_ / "road.txt") << MainJobToTheHighlight() + "screens\n";
  Start({"--script", (data_ / "road.txt").string(), "--filter", "tutorial", "--filter", "C2S_SET_GUIDE"}, {kNewRole});
  const std::vector<std::string> listed = Until("guide highlight at ");
  std::smatch centre;
  ASSERT_TRUE(std::regex_match(listed.back(), centre, std::regex(R"(guide highlight at .*, centre (\d+),(\d+))")))
      << listed.back();
  child_->Write("touch " + centre[1].str() + " " + centre[2].str() + "\nwait screen CTaskMainUI\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_THAT(lines, Contains("screen CTaskMainUI"));
  EXPECT_THAT(lines, Contains("----C2S_SET_GUIDE_FINISH, guide info id = 10"));
  EXPECT_THAT(lines, Not(Contains("screen CSandtableVacantSpotUI"))) << "the map beneath is not reached";
  EXPECT_THAT(lines, Not(Contains(HasSubstr("the tutorial's highlight catches the touch"))));
  for (const std::string& l : lines) EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
}

// The tutorial battle from the terminal at the real clock, played as a person plays it: each step
// reads the listing and touches what it shows. From the main job's last step through the landing,
// the walk, the traced line, the first tower, the marked tower and the win to the last guide;
// once for each of the two marked towers, since the player may pick either.
class AppClientTutorialBattle : public AppClientProgram, public ::testing::WithParamInterface<int> {};

TEST_P(AppClientTutorialBattle, ANewRoleFinishesTheTutorialBattleByTheListedPoints) {
  std::ifstream job(std::string(CLIENT_SOURCE_DIR) + "/scripts/main_job.txt");
  std::string road, line;
  while (std::getline(job, line))
    if (line != "quit") road += line + "\n";
  std::ofstream(data_ / "road.txt") << road;
  Start({"--script", (data_ / "road.txt").string(), "--filter", "C2S_SET_GUIDE", "--filter", "could not be read"},
        {kNewRole});
  Until("----C2S_SET_GUIDE_START, guide info id = 170");
  std::vector<std::string> seen;
  // The listing on demand, again until one of its lines matches: the match's groups (0: the
  // line); every line read is kept in seen.
  using Groups = std::vector<std::string>;
  const auto look = [&](const std::regex& want, const std::function<bool(const Groups&)>& take = {}) {
    for (int tries = 0; tries < 300; ++tries) {
      child_->Write("screens\n");
      std::vector<std::string> listing;
      while (auto l = child_->ReadLine(kTimeout)) {
        if (*l == "---" && !listing.empty() && listing.front() == "--- screens") break;
        if (*l == "--- screens") listing.clear();
        listing.push_back(*l);
        seen.push_back(*l);
      }
      for (const std::string& l : listing) {
        std::smatch m;
        if (!std::regex_match(l, m, want)) continue;
        Groups groups(m.begin(), m.end());
        if (!take || take(groups)) return groups;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ADD_FAILURE() << "no listed line matched; last: " << (seen.empty() ? "" : seen.back());
    return Groups(8);
  };
  const auto touch = [&](const Groups& g, int x) { child_->Write("touch " + g[x] + " " + g[x + 1] + "\n"); };
  const std::regex hand_at(R"re(guide hand ClickScene, tip "[^"]*", at (-?\d+),(-?\d+))re");
  // The hand points at the send-army point: a touch there lands the army.
  const Groups send = look(hand_at);
  touch(send, 1);
  look(std::regex(R"(    team \d+ unit \d+( index \d+)?: 6 actors, .*)"));
  // Then at the formation position: the army walks there.
  touch(look(hand_at, [&](const Groups& g) { return g[0] != send[0]; }), 1);
  // The hand traces the line: a drag from its first point to its last.
  const Groups trace =
      look(std::regex(R"re(guide hand Format, tip "[^"]*", at (-?\d+),(-?\d+)( -?\d+,-?\d+){7} (-?\d+),(-?\d+))re"));
  child_->Write("drag " + trace[1] + " " + trace[2] + " " + trace[4] + " " + trace[5] + "\n");
  // The first tower falls; the towers to mark show the marker: a touch on one marks it, and once
  // it has fallen the army turns on the gate.
  touch(look(std::regex("    tower " + std::to_string(GetParam()) +
                        R"re( \d+/\d+ at (-?\d+),(-?\d+), effect "/effect/ui_xuanze06.par")re")),
        1);
  // The win leads back to the world map, where the last guide runs.
  std::vector<std::string> rest = Until("----C2S_SET_GUIDE_FINISH, guide info id = 180");
  seen.insert(seen.end(), rest.begin(), rest.end());
  child_->Write("quit\n");
  rest = Rest();
  seen.insert(seen.end(), rest.begin(), rest.end());
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_THAT(seen, Contains("----C2S_SET_GUIDE_FINISH, guide info id = 170"));
  // Both sides were listed, and every listed point lay on the 1280 x 720 screen.
  EXPECT_THAT(seen, Contains(HasSubstr("  side 1001 camp 1")));
  EXPECT_THAT(seen, Contains(HasSubstr(" camp -1")));
  const std::regex point(R"(^ +(actor|team|tower|door) .* at (-?\d+),(-?\d+))");
  int points = 0;
  for (const std::string& l : seen) {
    std::smatch m;
    if (!std::regex_search(l, m, point)) continue;
    ++points;
    const int x = std::stoi(m[2].str()), y = std::stoi(m[3].str());
    EXPECT_TRUE(x >= 0 && x <= 1280 && y >= 0 && y <= 720) << l;
  }
  EXPECT_GT(points, 10);
  for (const std::string& l : seen) {
    EXPECT_EQ(l.find("could not be read"), std::string::npos) << l;
    EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
  }
}

INSTANTIATE_TEST_SUITE_P(MarkedTowers, AppClientTutorialBattle, ::testing::Values(1001, 1002),
                         [](const ::testing::TestParamInfo<int>& info) { return "Tower" + std::to_string(info.param); });

// The guiding hand in the listing: its action, its tip and the screen points to touch or drag
// along; gone once it closes.
TEST_F(AppClientProgram, TheListingShowsTheGuidingHandsActionTipAndPoints) {
  EnterGame("existing_role.json");
  Until("loading [##############################] 100%");
  child_->Write("raise GUIDE_HAND_OPEN 1 \"Tap here\" 400,300\nwait screen CGuideHandUI\nscreens\n");
  std::vector<std::string> lines = Until("guide hand ClickScreen");
  EXPECT_EQ(lines.back(), "guide hand ClickScreen, tip \"Tap here\", at 400,300");
  // A path: one screen point per world point, in order.
  child_->Write("raise GUIDE_HAND_OPEN 2 Draw 0,0,100,0,200,0\nwait 0.2\nscreens\n");
  lines = Until("guide hand Format");
  const std::regex route(R"(guide hand Format, tip "Draw", at (-?\d+),(-?\d+) (-?\d+),(-?\d+) (-?\d+),(-?\d+))");
  std::smatch points;
  ASSERT_TRUE(std::regex_match(lines.back(), points, route)) << lines.back();
  EXPECT_LT(std::stoi(points[1].str()), std::stoi(points[3].str()));
  EXPECT_LT(std::stoi(points[3].str()), std::stoi(points[5].str()));
  child_->Write("raise GUIDE_HAND_CLOSE\nscreens\nquit\n");
  lines = LastListing();
  EXPECT_THAT(lines, Not(Contains(HasSubstr("guide hand"))));
  EXPECT_THAT(lines, Not(Contains("screen CGuideHandUI")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The tutorial from the front end: a mid-tutorial account resumes at the guide after the opening
// unless the switch is off; an account with the tutorial done starts none.
TEST_F(AppClientProgram, TheTutorialResumesOnlyWhereItStoppedAndOnlyWhenSwitchedOn) {
  struct Case {
    const char* account;
    std::vector<std::string> env;
    bool guide;
  } cases[] = {{"tutorial_resume.json", {}, true},
               {"tutorial_resume.json", {"CLIENT_GUIDE_ENABLE=0"}, false},
               {"existing_role.json", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + (c.env.empty() ? "" : " " + c.env[0]));
    std::vector<std::string> env = c.env;
    env.push_back(std::string("CLIENT_DEVSERVER_ACCOUNT=") + DEVSERVER_ACCOUNTS_DIR + "/" + c.account);
    Start({"--filter", "game state", "--filter", "C2S_SET_GUIDE"}, env);
    Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
    child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\nwait state Main 20\nwait 1\nquit\n");
    const std::vector<std::string> lines = Rest();
    EXPECT_EQ(child_->Wait(kTimeout), 0);
    EXPECT_THAT(lines, Contains("game state entered: 4 (Main)"));
    std::vector<std::string> guides;
    for (const std::string& l : lines)
      if (l.rfind("----C2S_SET_GUIDE_", 0) == 0) guides.push_back(l);
    if (c.guide) {
      std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/guide.xml");
      const std::string steps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::smatch next;
      ASSERT_TRUE(std::regex_search(steps, next, std::regex(R"re(<guide id="(\d+)" after="170")re")));
      const auto start = std::find_if(guides.begin(), guides.end(),
                                      [](const std::string& l) { return l.rfind("----C2S_SET_GUIDE_START", 0) == 0; });
      ASSERT_NE(start, guides.end());
      EXPECT_EQ(*start, "----C2S_SET_GUIDE_START, guide info id = " + next[1].str());
      EXPECT_THAT(guides, Not(Contains(HasSubstr("guide info id = 10"))));
    } else {
      EXPECT_THAT(guides, Not(Contains(HasSubstr("C2S_SET_GUIDE_START"))));
    }
  }
}

// The secret of a key of the credential file; "" when it holds none.
std::string SecretIn(const std::string& credentials, const std::string& key) {
  const std::string start = "\n" + key + "\t";
  const std::size_t at = credentials.find(start);
  if (at == std::string::npos) return "";
  const std::size_t from = at + start.size();
  return credentials.substr(from, credentials.find('\n', from) - from);
}

TEST_F(AppClientProgram, ASecondRunSignsInWithTheSavedAccountAndEntersTheRoleTheFirstNamed) {
  // A folder that does not exist yet.
  const std::filesystem::path data = data_ / "user" / "client";
  const std::vector<std::string> filters = {"--filter", "net_login:", "--filter", "game state"};
  std::vector<std::string> args = {"--data", data.string(), "--script", std::string(CLIENT_SOURCE_DIR) + "/scripts/main_job.txt"};
  args.insert(args.end(), filters.begin(), filters.end());
  Start(args, {kNewRole});
  const std::vector<std::string> first = Rest();
  ASSERT_EQ(child_->Wait(kTimeout), 0);
  const std::string registered = "net_login: no saved account, registered ";
  const auto line = std::find_if(first.begin(), first.end(),
                                 [&](const std::string& l) { return l.rfind(registered, 0) == 0; });
  ASSERT_NE(line, first.end());
  const std::string user = line->substr(registered.size(), line->find(' ', registered.size()) - registered.size());
  EXPECT_EQ(user.rfind("guest_", 0), 0u) << user;
  EXPECT_THAT(first, Contains("screen CRegisterUI"));
  EXPECT_THAT(first, Contains("game state entered: 4 (Main)"));

  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder it made";
  ASSERT_EQ(::stat((data / "credentials.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto read = [&](const char* name) {
    std::ifstream in(data / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string credentials = read("credentials.txt");
  const std::string password = SecretIn(credentials, "DefaultPassword");
  ASSERT_EQ(password.size(), 32u) << "the saved account's password";
  const std::string settings = read("user_settings.txt");
  EXPECT_THAT(settings, HasSubstr("string\t\tDefaultUser\t" + user + "\n"));
  EXPECT_THAT(settings, HasSubstr("string\t\tLastPlayedRole\t1001\n"));
  // "SavePassword" is only the remember switch.
  for (const std::string& secret : {password, std::string("DefaultPassword"), std::string("Token"), std::string("token")})
    EXPECT_THAT(settings, Not(HasSubstr(secret))) << "the settings hold no password or token";

  // The server now plays the account with its role named.
  Start(filters, {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json",
                  "CLIENT_DATA_DIR=" + data.string()});
  std::vector<std::string> second = Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  for (const std::string& l : Until("game state entered: 4 (Main)")) second.push_back(l);
  child_->Write("quit\n");
  for (const std::string& l : Rest()) second.push_back(l);
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  EXPECT_THAT(second, Contains("net_login: signing in with the saved account " + user));
  EXPECT_THAT(second, Not(Contains(HasSubstr(registered))));
  EXPECT_THAT(second, Not(Contains("screen CRegisterUI"))) << "the role is entered, not made";
  EXPECT_EQ(SecretIn(read("credentials.txt"), "DefaultPassword"), password);
  for (const std::vector<std::string>& run : {first, second})
    EXPECT_THAT(run, Not(Contains(HasSubstr(password)))) << "never printed";
}

// The sample role's server announces a stop ten minutes ahead: the main screen's countdown button
// opens the notice, whose two countdowns fall each second.
TEST_F(AppClientProgram, APersonOpensTheStopNoticeAndWatchesItCountDown) {
  EnterGame("existing_role.json");
  Until("loading [##############################] 100%");
  child_->Write("wait 2\ntap CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set\nwait screen CStopServerMainUI\n"
                "screens\nwait 2\nscreens\ntap CStopServerMainUI/CStopServerMainPrefab_CPimBackBtnPrefab/btn_bg\n"
                "wait 1\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  const std::regex notice("Dear Knight, the server stops in (0\\d:\\d\\d) and opens again in (01:5\\d:\\d\\d)");
  std::vector<std::pair<std::string, std::string>> shown;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_search(line, m, notice)) shown.emplace_back(m[1], m[2]);
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_GT(shown.front().first, shown.back().first) << "the stop comes nearer";
  EXPECT_GT(shown.front().second, shown.back().second) << "so does the reopening";
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i - 1].first, shown[i].first) << "never back up";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// A minute idle on the main screen, every console line printed: each tick of the stop notice's
// countdown and each change of the resource bar print their one line, the screens nothing more.
// ---- The sample screens as the terminal names them, each played on its account at the real
// clock: the main screen's buttons, the tabs by their labels, the picked radios and checks, the
// formation editor within a screenful and the war tab's countdowns at one line a second.
struct SampleListing {
  const char* name;
  const char* account;
  const char* commands;               // after the Main state, then quit
  std::vector<const char*> shows;     // lines shown, in part
  std::vector<const char*> never;     // in no line shown that holds scope
  std::size_t most_in_a_listing = 0;  // lines of the last listing at most (0: any)
  const char* scope = "";
};
void PrintTo(const SampleListing& l, std::ostream* os) { *os << l.name; }

const SampleListing kSampleListings[] = {
    {"main_screen", "existing_role.json", "wait 1\nscreens\n",
     {"CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set button \"", "CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop button [image",
      "CMainChatUI/CMainChatPrefab/btn_chat_scl button [image"},
     {" button \"\""}, 0, "    CMain"},
    {"bag_heroes_shop", "existing_role.json",
     "raise BACKPACK_MAIN_OPEN\nwait screen CBackPackMainUI\nwait 1\nscreens\nraise HERO_MAIN_OPEN\nwait screen CHeroMainUI\n"
     "wait 1\nscreens\ntap CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop\nwait screen CShopMainUI\nwait 1\nscreens\n",
     {"CBackPackMainUI/CVanoCommonBgPrefab/common_side_tab_item_5/btn_type button \"Hero materials\"",
      "CHeroMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type button \"Groups\"",
      "CShopMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type button \"Materials\""},
     {"btn_type button [image"}},
    {"mail", "mailbox.json", "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon\nwait screen CMailMainUI\nwait 1\nscreens\n",
     {"CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_1/btn_type button \"Personal\" at 1175,150 (selected)",
      "CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type button \"System\""},
     {"btn_type button [image"}},
    {"alliance_and_its_powers", "alliance_officer.json",
     "raise ALLIANCE_MAIN_OPEN\nwait screen CMyAllianceMainUI\nwait 1\nscreens\nraise ALLIANCE_PRIVILEGE_UI_OPEN\n"
     "wait screen CAlliancePrivilegeUI\nwait 1\nscreens\n",
     {"CMyAllianceMainUI/CVanoCommonBgPrefab/common_side_tab_item_1/btn_type button \"Info\" at 1175,150 (selected)",
      "CMyAllianceMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type button \"Diplomacy\"",
      "CAlliancePrivilegeItemPrefab_1/btn_cells[0] button [image xuanzhong_001] [cells] at 560,170 (selected)",
      "CAlliancePrivilegeItemPrefab_1/btn_cells[2] button [image xuanzhong_002] [cells] at 800,170"},
     {"btn_type button [image", "[image xuanzhong_002] [cells] at 800,170 (selected)"}},
    {"rankings_and_invitations", "friends.json",
     "tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink\ntap CMainRightDownFunUI/CMainDownFunPrefab/main_friend/btn_icon\n"
     "wait screen CFriendMainUI\ntap CFriendMainUI/CFriendMainPrefab/btn_invite\nwait 1\nscreens\n"
     "tap CMainRightDownFunUI/CMainDownFunPrefab/rank/btn_icon\nwait screen CRankingListMainUI\nwait 1\nscreens\n",
     {"Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type button \"Income\"",
      "CRankingListMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type button \"Alliance\""},
     {"btn_type button [image"}},
    {"chat", "chat.json", "tap CMainChatUI/CMainChatPrefab/btn_chat_scl\nwait screen CChatMainUI\nwait 1\nscreens\n",
     {"CChatMainUI/CChatMainPrefab/common_side_tab_item_1/btn_type button \"World\" at 65,100 (selected)"},
     {"btn_type button [image"}},
    {"rally_waiting_times", "alliance_war.json", "raise ASSEMBLE_OPEN\nwait screen CAssembleUI\nwait 1\nscreens\n",
     {"CAssembleUI/CAssemblePrefab/btn_time_1 button \"5 minutes\" at 55,255 (selected)",
      "CAssembleUI/CAssemblePrefab/btn_time_2 button \"10 minutes\" at 355,255"},
     {"btn_time_2 button \"10 minutes\" at 355,255 (selected)"}},
    // Every button says what it does: a report's replay and share, the replay list's replays and
    // the way it closes (the window's back), the alliance's operations by their icons' words, a
    // campaign node by the name beneath it, the bottom bar's buttons.
    {"report_buttons", "reports.json",
     "tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon\nwait screen CMailMainUI\nwait 1\n"
     "tap CMailMainUI/CMailBasicMainPrefab/scl_mail_title[won]/btn_select\nwait 1\n"
     "tap CMailMainUI/CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play\n"
     "wait screen CMailBattleReportCorpsReplayUI\nwait 1\nscreens\n",
     {"CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play button [play]",
      "CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_share button [share]",
      "CMailBattleReportCorpsReplayPrefab/scl_list[0]/btn_replay button [replay]",
      "CMailMainUI/CVanoCommonBgPrefab/btn_back button [image btn_back] [back]",
      "CMailMainUI/CVanoCommonBgPrefab/btn_close_bg button [close backdrop]"},
     {" button \"\""}, 0, "    CMail"},
    {"alliance_operations", "alliance_officer.json", "raise ALLIANCE_MAIN_OPEN\nwait screen CMyAllianceMainUI\nwait 1\nscreens\n",
     {"CAllianceMainOpItemPrefab_7/btn_op button \"Edit alliance\"", "CAllianceMainOpItemPrefab_6/btn_op button \"Powers\"",
      "CAllianceMainOpItemPrefab_3/btn_op button \"Applications\"", "CAllianceMainOpItemPrefab_1/btn_op button \"Alliance help\"",
      "CMainRightDownFunUI/CMainDownFunPrefab/btn_assist button [assist]"},
     {"[image lm_", " button \"\""}, 0, "    C"},
    {"campaign_nodes", "campaign.json", "raise PVE_MAIN_OPEN 0\nwait screen CPveMainUI\nwait 1\nscreens\n",
     {"CPveMainUI/CPveMainPrefab/scl_map[0]/btn_face_bg[0] button \"1-1 / Forest Outpost\"",
      "CPveMainUI/CPveMainPrefab/btn_stage button [stage]",
      "CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon button \"Mail\""},
     {" button \"\""}, 0, "    C"},
    {"formation_editor", "existing_role.json",
     "raise BUILDING_ARMY_OPEN 1\nwait screen CBuildingArmyMainUI\ntap CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open\n"
     "wait screen CBuildingArmyManageUI\ntap CBuildingArmyManageUI/CArmyManageMainPrefab/btn_formation\n"
     "wait screen CPvpFormationUI 20\nwait 2\nscreens\n",
     {" 250 actors, ", " off the screen, spread from "},
     {"      actor "},
     60},
};

class AppClientListing : public AppClientProgram, public ::testing::WithParamInterface<SampleListing> {};

TEST_P(AppClientListing, NamesWhatItLists) {
  const SampleListing& l = GetParam();
  EnterGame(l.account);
  Until("loading [##############################] 100%");
  child_->Write(std::string(l.commands) + "quit\n");
  const std::vector<std::string> lines = Rest();
  for (const char* part : l.shows) EXPECT_THAT(lines, Contains(HasSubstr(part)));
  for (const char* part : l.never)
    for (const std::string& line : lines) {
      if (line.rfind("> ", 0) != 0 && line.find(l.scope) != std::string::npos) {
        EXPECT_THAT(line, Not(HasSubstr(part)));
      }
    }
  if (l.most_in_a_listing) {
    const auto last = std::find(lines.rbegin(), lines.rend(), "--- screens");
    ASSERT_NE(last, lines.rend());
    EXPECT_LE(static_cast<std::size_t>(last - lines.rbegin()), l.most_in_a_listing) << "the last listing's lines";
  }
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(SampleScreens, AppClientListing, ::testing::ValuesIn(kSampleListings),
                         [](const ::testing::TestParamInfo<SampleListing>& info) { return std::string(info.param.name); });

// The war tab's two rallies count down on one screen: while it stands open, its rows print at
// most one line a second.
TEST_F(AppClientProgram, TheWarTabsCountdownsPrintOneLineASecond) {
  EnterGame("alliance_war.json");
  Until("loading [##############################] 100%");
  child_->Write("raise ALLIANCE_MAIN_OPEN 3\nwait screen CAllianceWarUI\nwait 2\nscreens\nwait 5\nquit\n");
  // What follows the listing's end is the five seconds' ticking.
  Until("--- screens");
  Until("---");
  const std::vector<std::string> ticking = Rest();
  const auto rows = std::count_if(ticking.begin(), ticking.end(), [](const std::string& l) {
    return l.find("CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_") != std::string::npos;
  });
  EXPECT_GE(rows, 3) << "the first rally's countdown ticks";
  EXPECT_LE(rows, 6) << "one line a second in five seconds";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, AMinuteIdleOnTheMainScreenPrintsUnderAHundredLines) {
  test_support::TempDir dir;
  std::ofstream(dir / "idle.txt") << "tap CLoginMainUI/CLoginMainPrefab/btn_enter\nwait state Main 30\n"
                                     "wait line \"loading complete\" 30\nwait 60\nquit\n";
  Start({"--script", (dir / "idle.txt").string()},
        {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json"});
  Until("> wait 60");
  bool quit = false;
  const std::vector<std::string> idle = child_->ReadUntil("> quit", 90, &quit);
  ASSERT_TRUE(quit);
  EXPECT_LT(idle.size(), 100u);
  const auto count = [&](std::string_view part) {
    return std::count_if(idle.begin(), idle.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_GE(count("CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set button \"09:"), 55) << "a line a second";
  EXPECT_EQ(count("screen CMainBaseInfoUI"), 0) << "no screen printed whole";
  EXPECT_EQ(count("CMainBaseInfoUI/CMainBaseInfoPrefab/"), 0) << "the unchanged panel beside the countdown";
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonBuildsOnAnEmptySlotAndSeesItsFirstLevelRise) {
  EnterGame("existing_role.json");
  // The map's entry ends at its first map list; a switch asked before would be dropped.
  Until("loading [##############################] 100%");
  // In the city, a touch on the empty slot 3 (where `screens` lists it, once a drag brought it
  // into view) opens the menu.
  child_->Write("state MainBase\nwait state MainBase 10\ndrag 640 600 640 300\nscreens\n");
  const std::string slot = Until(" Resource slot 3 empty at ").back();
  std::string point = slot.substr(slot.rfind(' ') + 1);  // X,Y
  point[point.find(',')] = ' ';
  child_->Write("touch " + point + "\n");
  std::vector<std::string> lines = Until("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_33_3/btn_build button \"Metal Mine / ");
  EXPECT_THAT(lines, Contains(HasSubstr("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_31_3/btn_build button \"Crystal Drill / ")));
  EXPECT_THAT(lines, Contains(HasSubstr("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3/btn_build button \"Gas Well / ")));
  child_->Write("tap CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3/btn_build\n");
  Until("CTipUpgradeUI/TipUpgrade_1/btn_close button \"Upgrade complete / Gas Well Lv.2\"");
  child_->Write("screens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CBuildingBuildTipUI"))) << "closed by the created building";
  EXPECT_THAT(lines, Contains("screen CTipUpgradeUI"));
  EXPECT_THAT(lines, Contains(HasSubstr(" Resource slot 3 \"Gas Well\" level "))) << "the slot shows the gas well";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonMeetsANewHeroInThePopUpAndTouchesItAway) {
  // The sample role's hero list push, a second after entry rather than ten.
  std::ifstream in(std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json");
  nlohmann::json account = nlohmann::json::parse(in);
  account["pushes"][0]["after"] = 1;
  test_support::TempDir dir;
  std::filesystem::copy(std::string(DEVSERVER_ACCOUNTS_DIR) + "/shared", dir / "shared");
  std::ofstream(dir.path() / "existing_role.json") << account.dump();
  EnterGame((dir.path() / "existing_role.json").string());
  std::vector<std::string> lines = Until("CGetHeroCommonUI/CGetHeroCommonPrefab/lb_name label \"Eve\"");
  EXPECT_THAT(lines, Contains("screen CGetHeroCommonUI"));
  EXPECT_THAT(lines, Contains(HasSubstr("CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/btn_bg button")));
  child_->Write("tap CGetHeroCommonUI/CGetHeroCommonPrefab_CPimBackBtnPrefab/btn_bg\nwait 1\nscreens\nquit\n");
  lines = LastListing();
  EXPECT_THAT(lines, Not(Contains("screen CGetHeroCommonUI"))) << "dismissed by the touch";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, PlaysAgainstTheServerOfItsCommandLine) {
  const std::string key = kServerKey;
  std::string port;
  auto server = StartServerProgram(&port);
  ASSERT_TRUE(server);
  bool found = false;

  // Without the server's verify key the client cannot log in, and says so.
  Start({"--server", "127.0.0.1:" + port});
  EXPECT_THAT(Rest(), Contains("client: --server needs the server's verify key in CLIENT_VERIFY_KEY"));
  EXPECT_EQ(child_->Wait(kTimeout), 1);

  Start({"--server", "127.0.0.1:" + port, "--filter", "game state"}, {"CLIENT_VERIFY_KEY=" + key});
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter button \"Play as guest\"");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  Until("game state entered: 4 (Main)");
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  // The server saw the client enter.
  server->Terminate();
  EXPECT_THAT(server->ReadUntil("recv 6 CLIENT_2_LOGIC_ENTER", kTimeout, &found), Contains(HasSubstr("recv 6")));
}

TEST_F(AppClientProgram, AScriptWaitsForTheServerWindowAfterALostConnectionAndReconnects) {
  const std::string key = kServerKey;
  std::string port;
  auto server = StartServerProgram(&port);
  ASSERT_TRUE(server);
  test_support::TempDir dir;
  {
    std::ofstream(dir / "lost.txt") << "tap CLoginMainUI/CLoginMainPrefab/btn_enter\n"
                                       "wait state Main 30\n"
                                       "wait dialog Connection 30\n"
                                       "tap dialog/ok\n"
                                       "wait state Login 30\n"
                                       "quit\n";
  }
  Start({"--server", "127.0.0.1:" + port, "--script", (dir / "lost.txt").string(), "--filter", "game state"},
        {"CLIENT_VERIFY_KEY=" + key});
  Until("game state entered: 4 (Main)");
  server->Terminate();
  const std::vector<std::string> rest = Rest();
  EXPECT_THAT(rest, Contains("dialog \"Connection\" \"The connection to the server was lost\""));
  EXPECT_THAT(rest, Contains(HasSubstr("game state entered: 2 (Login)")));
  EXPECT_THAT(rest, Not(Contains(HasSubstr("error:"))));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

}  // namespace

// The stop notice ends as the server stops: existing_role.json's server closes the connection
// at its close time (here 3 s after entry) and the player meets the server window.
TEST_F(AppClientProgram, TheServerClosesTheConnectionWhenItsStopNoticeRunsOut) {
  test_support::TempDir dir;
  std::filesystem::copy(std::string(DEVSERVER_ACCOUNTS_DIR) + "/shared", dir / "shared");
  std::ifstream in(std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json");
  std::string account((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{R"("CloseTime": {"now": 600})", R"("CloseTime": {"now": 3})"},
                                 {R"({"close": true, "after": 601})", R"({"close": true, "after": 4})"}}) {
    const std::size_t at = account.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    account.replace(at, from.size(), to);
  }
  dir.Write("existing_role.json", account);
  EnterGame((dir / "existing_role.json").string(), {"--filter", "game state", "--filter", "closed by the server"});
  Until("CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set button");
  child_->Write("tap CMainBaseInfoUI/CMainStopServerTimeFunPrefab/btn_set\n");
  Until("screen CStopServerMainUI");
  std::vector<std::string> lines = Until("dialog \"Connection\" \"The connection to the server was lost\"");
  EXPECT_THAT(lines, Contains("devserver: client connection closed by the server"));
  child_->Write("tap dialog/ok\nwait state Login 30\nquit\n");
  EXPECT_THAT(Rest(), Contains(HasSubstr("game state entered: 2 (Login)")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

