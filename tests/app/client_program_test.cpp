// The client program driven as a person drives it: commands through a pipe, what it prints read
// back line by line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "app/child_process.h"
#include "support/temp_dir.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kTimeout = 30;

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
  // prints in listing order.
  std::vector<std::string> UntilAll(std::vector<std::string> parts) {
    std::vector<std::string> lines;
    while (!parts.empty()) {
      const std::optional<std::string> line = child_->ReadLine(kTimeout);
      if (!line) break;
      lines.push_back(*line);
      std::erase_if(parts, [&](const std::string& part) { return line->find(part) != std::string::npos; });
    }
    for (const std::string& part : parts) ADD_FAILURE() << "no line with \"" << part << "\"";
    return lines;
  }
  // Starts the client against the sample account (a path under the accounts folder, or a file),
  // taps the login screen's enter button and waits for the Main state.
  void EnterGame(const std::string& account, std::vector<std::string> args = {"--filter", "game state"}) {
    const std::string path = account.front() == '/' ? account : std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + account;
    Start(std::move(args), {"CLIENT_DEVSERVER_ACCOUNT=" + path});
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

  test_support::TempDir data_;
  std::unique_ptr<app::ChildProcess> child_;
};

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

TEST_F(AppClientProgram, APersonTapsThroughTheWayIntoTheGameAndReadsTheScreens) {
  Start({"--filter", "game state"}, {kNewRole});
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter button \"Play as guest\"");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  // The load stops for the role creation screen, with the device account's code in place.
  std::vector<std::string> lines = Until("CRegisterUI/CRegisterPrefab/rlb_invite_link rich_label \"Invitation code entered\"");
  EXPECT_THAT(lines, Contains(HasSubstr("loading [")));
  EXPECT_THAT(lines, Contains("screen CLoadingUI"));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("opened no screen")))) << "the enter button opened the load";
  child_->Write("type CRegisterUI/CRegisterPrefab/redt_name Knight\n");
  Until("CRegisterUI/CRegisterPrefab/lab_name_answer label \"This name is already taken\"");
  child_->Write("type CRegisterUI/CRegisterPrefab/redt_name Knight\n");
  Until("CRegisterUI/CRegisterPrefab/lab_name_answer label \"This name is available\"");
  // The first registration is refused: its line is told after the answer, which opened nothing.
  child_->Write("tap CRegisterUI/CRegisterPrefab/btn_confirm\n");
  lines = Until("tap CRegisterUI/CRegisterPrefab/btn_confirm opened no screen");
  EXPECT_THAT(lines, Contains("    CRegisterUI/CRegisterPrefab/lab_name_answer label \"This name is already taken\""));
  child_->Write("tap CRegisterUI/CRegisterPrefab/btn_confirm\n");
  lines = Until("game state entered: 4 (Main)");
  EXPECT_THAT(lines, Not(Contains("screen CRegisterUI"))) << "the screen closed on the second answer";
  EXPECT_THAT(lines, Not(Contains(HasSubstr("opened no screen")))) << "the second registration closed the screen";
  Until("loading [##############################] 100%");
  child_->Write("quit\n");
  lines = Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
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
  // The main job's way up to the highlight.
  std::ifstream job(std::string(CLIENT_SOURCE_DIR) + "/scripts/main_job.txt");
  std::string road, line;
  while (std::getline(job, line)) {
    road += line + "\n";
    if (line == "wait screen CGuideIndicatorUI 20") break;
  }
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
  EXPECT_EQ(rectangle, "(20, 120, 100, 90)") << "the task button in its row, where the bar's list places it";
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

// The tutorial battle from the terminal at the real clock, played as a person plays it: each step
// reads the listing and touches what it shows. From the main job's last step through the landing,
// the walk, the traced line, the first tower, the marked tower and the win to the last guide.
TEST_F(AppClientProgram, ANewRoleFinishesTheTutorialBattleByTheListedPoints) {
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
  // The first tower falls; the towers to mark show the marker: a touch on one marks it.
  touch(look(std::regex(R"re(    tower \d+ \d+/\d+ at (-?\d+),(-?\d+), effect "/effect/ui_xuanze06.par")re")), 1);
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

TEST_F(AppClientProgram, APersonOpensTheStatisticsTipAndReadsTheServersFigures) {
  EnterGame("existing_role.json");
  child_->Write("raise PLAYER_NO_SUCH_EVENT\n");
  Until("error: no game event is named \"PLAYER_NO_SUCH_EVENT\"");
  child_->Write("raise PLAYER_STATISTIC_TIP_OPEN 0 1001\n");
  std::vector<std::string> lines = Until("CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/scl_list[7]/lb_value label \"12,345\"");
  EXPECT_THAT(lines, Contains("screen CPlayerStatisticTipUI"));
  EXPECT_THAT(lines, Contains(HasSubstr("CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/scl_list[0]/lb_title label \"Battle\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/scl_list[1]/lb_value label \"98,765\"")));
  child_->Write("tap CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/btn_close\nscreens\nquit\n");
  lines = LastListing();
  EXPECT_THAT(lines, Not(Contains("screen CPlayerStatisticTipUI"))) << "closed by its button";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The fortress sample: the central fort opens by its event with the lord alliance as its holder,
// and its row's notice button opens the notice the chairman edits.
TEST_F(AppClientProgram, APersonOpensTheCentralFortAndItsNotice) {
  EnterGame("alliance_fort.json");
  Until("loading [##############################] 100%");
  child_->Write("wait 2\nraise SANDTABLE_FORT_OPEN 1000\nwait screen CSandtableFortUI\nwait 2\nscreens\n");
  std::vector<std::string> lines = Until("CSandtableFortUI/CSandtableCentralFortPrefab/lb_alliance label \"Iron Wolves\"");
  EXPECT_THAT(lines, Contains(HasSubstr("CSandtableFortUI/CSandtableCentralFortPrefab/lb_position label \"X:0 Y:0\"")));
  child_->Write("tap CSandtableFortUI/CSandtableCentralFortPrefab/scl_list[0]/btn_notice\nwait screen CSandtableFortNoticeUI\nwait 2\nscreens\n");
  lines = Until("\"Hold the centre.\"");
  EXPECT_THAT(lines, Contains("screen CSandtableFortNoticeUI"));
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The campaign sample: the map opens by its event, on the first mission's stage.
TEST_F(AppClientProgram, APersonOpensTheCampaignMapByItsEvent) {
  EnterGame("campaign.json");
  Until("loading [##############################] 100%");
  child_->Write("raise PVE_MAIN_OPEN 0\nwait screen CPveMainUI\nscreens\n");
  std::vector<std::string> lines = Until("CPveMainUI/CPveMainPrefab/btn_stage_bg button \"Stage 1\"");
  EXPECT_THAT(lines, Contains("screen CPveMainUI"));
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The reports sample: a rally report's view from the mail window, then its replay list.
TEST_F(AppClientProgram, APersonReadsARallyReportAndOpensItsReplayList) {
  EnterGame("reports.json");
  child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon\nwait screen CMailMainUI\n");
  child_->Write("raise MAIL_SHOW_CONTENT 2 9206\nscreens\n");
  std::vector<std::string> lines = Until("CMailMainUI/CMailBattleReportCorpsBattlePrefab/scl_content[4]/lb_title label \"Both sides\"");
  EXPECT_THAT(lines, Contains(HasSubstr("piece CMailBattleReportCorpsBattlePrefab")));
  child_->Write("tap CMailMainUI/CMailBattleReportCorpsBattlePrefab/scl_content[8]/btn_play\nwait screen CMailBattleReportCorpsReplayUI\nscreens\n");
  lines = Until("CMailBattleReportCorpsReplayUI/CMailBattleReportCorpsReplayPrefab/scl_list[2]/lb_title label \"Battle 3\"");
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The activities sample: the window opens by its event, and a reached phase's receive button
// brings the server's fresh list without that phase.
TEST_F(AppClientProgram, APersonReceivesAPointsActivityPhaseAndSeesTheFreshList) {
  EnterGame("activities.json");
  Until("loading [##############################] 100%");
  child_->Write("raise POINTSACT_OPEN\nwait screen CPointsActivityUI\nwait 1\nscreens\n");
  std::vector<std::string> lines = Until("CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[2]/lb_stage label \"Phase 1\"");
  EXPECT_THAT(lines, Contains(HasSubstr("CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[0]/lb_title label \"Builders' Week\"")));
  child_->Write("tap CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[2]/btn_receive\nwait 1\nscreens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("CPointsActivityUI/CPointsActivityPrefab/scl_activity_info[2]/lb_stage label \"Phase 2\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The activities sample's festival: the window opens on it, a free task is picked through its
// confirmation, and the server's base information brings the tasking page.
TEST_F(AppClientProgram, APersonPicksAFestivalTaskAndSeesItRunning) {
  EnterGame("activities.json");
  Until("loading [##############################] 100%");
  child_->Write("wait 2\nraise POINTSACT_OPEN 1003\nwait screen CPointsActivityUI\nwait 1\nscreens\n");
  Until("CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[2]/scl_tasks[0]/btn_select button \"Gather 50,000 food / ");
  child_->Write("tap CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[2]/scl_tasks[0]/btn_select\nwait screen CAllianceActPickConfirmUI\n"
                "tap CAllianceActPickConfirmUI/CAllianceActPickConfirmPrefab/btn_confirm\nwait 1\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("CPointsActivityUI/CAlliacneActivityPrefab/scl_activity_info[1]/lb_tasking label \"Current task\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The activities sample's side panel, once expanded, lists the running daily task with its time.
TEST_F(AppClientProgram, APersonExpandsTheSidePanelAndSeesTheDailyTask) {
  EnterGame("activities.json");
  Until("loading [##############################] 100%");
  child_->Write("raise MAIN_REALTIME_INFO_EXPAND\nwait 1\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/scl_rows["),
                                    HasSubstr("button \"Patrol the walls"))));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The fortress battle sample's side panel leads with the battle at the base's fortress, whose tap
// opens that fortress's war ranking.
TEST_F(AppClientProgram, APersonSeesTheFortressBattleInTheSidePanelAndOpensItsRanking) {
  EnterGame("fort_battle.json");
  Until("loading [##############################] 100%");
  child_->Write("wait 2\nraise MAIN_REALTIME_INFO_EXPAND\nwait 1\nscreens\n");
  Until("CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/scl_rows[0]/btn_select button \"Fort / ");
  child_->Write("tap CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/scl_rows[0]/btn_select\nwait screen CSandtableFortRankUI\nwait 2\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("CSandtableFortRankUI/CSandtableFortRankPrefab/CSandtableFortRankItemPrefab_1/lb_name label \"Wolves\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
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
  EXPECT_GE(count("CMainBaseInfoUI/CMainStopServerTimeFunPrefab/lb_time label \"09:"), 55) << "a line a second";
  EXPECT_EQ(count("screen CMainBaseInfoUI"), 0) << "no screen printed whole";
  EXPECT_EQ(count("CMainBaseInfoUI/CMainBaseInfoPrefab/"), 0) << "the unchanged panel beside the countdown";
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonEntersTheCityStateAndTouchesTheScene) {
  EnterGame("existing_role.json");
  // The map's entry ends at its first map list; a switch asked before would be dropped.
  Until("loading [##############################] 100%");
  child_->Write("state MainBase\n");
  Until("game state entered: 6 (MainBase)");
  child_->Write("touch 640 360\ntouch 640\nstate Mainbase\nscreens\ndrag 640 600 640 300\nscreens\n"
                "pinch 640 360 100 120\nscreens\npinch 640 360 100 200\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  // The city's objects on the screen with their kinds, slots, buildings and points; the empty
  // slot 3 of the sample city comes into view with the drag, the barracks' army takes no tap.
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("  city object "), HasSubstr(" Headquarter slot 0 \"Command Post\" level 5 at "))));
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("  city object "), HasSubstr(" Resource slot 3 empty at 84,"))));
  EXPECT_THAT(lines, Not(Contains(HasSubstr(" at 84,784"))));
  EXPECT_THAT(lines, Contains("error: touch takes a screen point: two numbers X Y (commands: tap, type, link, touch, drag, hold, "
                              "pinch, goto, state, raise, wait, replay, screens, quit)"));
  EXPECT_THAT(lines, Contains(HasSubstr("error: no game state \"Mainbase\"")));
  // The city camera's zoom: as the view gives it, pinched by 1.2, then past its limit.
  EXPECT_THAT(lines, Contains(HasSubstr("scene objects, camera zoom 1.25")));
  EXPECT_THAT(lines, Contains(HasSubstr("scene objects, camera zoom 1.50")));
  EXPECT_THAT(lines, Contains(HasSubstr("scene objects, camera zoom 1.88")));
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
  std::vector<std::string> lines = Until("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_33_3/btn_build button \"Crystal Drill / ");
  EXPECT_THAT(lines, Contains(HasSubstr("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_31_3/btn_build button \"Metal Mine / ")));
  EXPECT_THAT(lines, Contains(HasSubstr("CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3/btn_build button \"Oil Well / ")));
  child_->Write("tap CBuildingBuildTipUI/CBuildingBuildMainPrefab/CBuildingBuildItemPrefab_32_3/btn_build\n");
  Until("CTipUpgradeUI/TipUpgrade_1/lb_level label \"Oil Well Lv.2\"");
  child_->Write("screens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CBuildingBuildTipUI"))) << "closed by the created building";
  EXPECT_THAT(lines, Contains("screen CTipUpgradeUI"));
  EXPECT_THAT(lines, Contains(HasSubstr(" Resource slot 3 \"Oil Well\" level "))) << "the slot shows the oil well";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonDemolishesAResourceBuildingAndReadsTheNewFiguresOnTheHeadquarters) {
  EnterGame("existing_role.json");
  child_->Write("raise MAIN_BASE_BUILDING_SELECTED 1\n");
  Until("CBuildingHeadquarterMainUI/CBuildingHeadquarterMainPrefab/scl_Headquarter[2]/lb_product label \"(1,800/h)\"");
  child_->Write("raise MAIN_BASE_RESOURCE_BUILDING_SELECTED 4\n");
  Until("CBuildingResourceMainUI/CVanoCommonBgPrefab/lb_title label \"Oil Well\"");
  child_->Write("tap CBuildingResourceMainUI/CBuildingResourceMainPrefab/btn_pull_down\n");
  Until("dialog \"Demolish the building\"");
  child_->Write("tap dialog/ok\nwait 1\nraise MAIN_BASE_BUILDING_SELECTED 1\n");
  std::vector<std::string> lines = Until("CBuildingHeadquarterMainUI/CBuildingHeadquarterMainPrefab/scl_Headquarter[2]/lb_product label \"(1,300/h)\"");
  EXPECT_THAT(lines, Contains(HasSubstr("/70,000\"")));
  child_->Write("screens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CBuildingResourceMainUI"))) << "closed by the demolition";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonStartsABuffFromTheBuffList) {
  EnterGame("existing_role.json");
  child_->Write("raise BUFF_LIST_OPEN\n");
  Until("CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_2/CBuffItemPrefab_2_3001/lb_state label \"Not active\"");
  child_->Write("tap CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_2/CBuffItemPrefab_2_3001/btn_action\n");
  Until("CItemUseTipUI/CItemUseTipPrefab/scl_list[0]/lb_name label \"Attack boost (1h)  (owned 2)\"");
  child_->Write("tap CItemUseTipUI/CItemUseTipPrefab/scl_list[0]/btn_use\n");
  std::vector<std::string> lines = Until("CTooltipUI/CTooltipTextPrefab1/rlb_text rich_label \"Attack +10% active for 01h 00m 00s\"");
  for (const std::string& l : Until("CBuffMainUI/CBuffMainPrefab/CBuffCategoryPrefab_2/CBuffItemPrefab_2_3001/lb_state label \"59:")) lines.push_back(l);
  child_->Write("screens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CItemUseTipUI"))) << "closed once the item was sent";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonPicksAFinishedTaskAndSeesTheRewardOnlyWhenTheServerGrantsIt) {
  struct Case {
    const char* account;
    const char* after_pick;
    bool popup;
  } cases[] = {{"existing_role.json", "/lb_title label \"Raise Metal Mine to level 5\"", true},
               {"task_refused.json", "CTooltipUI/CTooltipTextPrefab1/rlb_text rich_label \"The task is not finished yet\"", false}};
  for (const Case& c : cases) {
    EnterGame(c.account);
    child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/task/btn_icon\n");
    Until("CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_0/CTaskItemPrefab_0_102/btn_get button \"Claim\"");
    child_->Write("tap CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_0/CTaskItemPrefab_0_102/btn_get\n");
    Until(c.after_pick);
    child_->Write("screens\nquit\n");
    const std::vector<std::string> lines = Rest();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "screen CTipGetRewardUI") != lines.end(), c.popup) << c.account;
    child_->Wait(kTimeout);
  }
}

TEST_F(AppClientProgram, APersonSwitchesADailyReminderOffFromTheSettings) {
  Start({"--filter", "NOTIFICATION_SWITCH"},
        {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json"});
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  Until("CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink");
  child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink\n");
  child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/settings/btn_icon\n");
  Until("CSettingMainUI/CSettingMainPrefab/btn_notify");
  child_->Write("tap CSettingMainUI/CSettingMainPrefab/btn_notify\n");
  Until("CSettingNotifyUI/CSettingNotifyPrefab/btn_arr[3] button \"On\"");
  child_->Write("tap CSettingNotifyUI/CSettingNotifyPrefab/btn_arr[3]\n");
  const std::vector<std::string> lines = Until("S2C_SET_NOTIFICATION_SWITCH_RESP");
  EXPECT_THAT(lines, Contains(HasSubstr("C2S_SET_NOTIFICATION_SWITCH")));
  child_->Write("screens\nquit\n");
  EXPECT_THAT(Rest(), Contains(HasSubstr("CSettingNotifyUI/CSettingNotifyPrefab/btn_arr[3] button \"Off\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonBuysStaminaFromTheStaminaScreen) {
  EnterGame("existing_role.json");
  child_->Write("raise PLAYER_TILI_OPEN\n");
  Until("CPlayerTiliUI/CPlayerTiliPrefab/rlb_count rich_label \"6/8\"");
  child_->Write("tap CPlayerTiliUI/CPlayerTiliPrefab/btn_buy\n");
  Until("CTiliBuyUI/CTiliBuyPrefab/lb_price label \"50\"");
  child_->Write("tap CTiliBuyUI/CTiliBuyPrefab/btn_buy\n");
  UntilAll({"CTooltipUI/CTooltipTextPrefab1/rlb_text rich_label \"Stamina bought\"",
            "CPlayerTiliUI/CPlayerTiliPrefab/lb_one_time label \"Full\""});
  child_->Write("screens\nquit\n");
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CTiliBuyUI"))) << "closed once the push had filled stamina";
  EXPECT_THAT(lines, Contains("screen CPlayerTiliUI"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonStartsAResearchFromTheTreeAndSeesItRunning) {
  EnterGame("existing_role.json");
  child_->Write("raise TECH_OPEN\n");
  Until("CTechMainUI/CTechMainPrefab/lb_research_name label \"Lv.2 Drill Tactics\"");
  child_->Write("tap CTechMainUI/CTechMainPrefab/scl_category[0]/scl_items[0]/btn_icon\n");
  Until("CTechTreeUI/CTechTreePrefab/scl_tree[0]/scl_content[0]/slot_1[2] button \"Field Command / 2/5\"");
  child_->Write("tap CTechTreeUI/CTechTreePrefab/scl_tree[0]/scl_content[0]/slot_1[2]\n");
  Until("CTechUpgradeUI1/CTechUpgradePrefab/scl_condition[3]/rlb_text rich_label \"Drill Tactics Lv.2 upgrading: ");
  child_->Write("tap CTechUpgradeUI1/CTechUpgradePrefab/btn_upgrade\n");
  Until("CTechTreeUI/CTechTreePrefab/scl_tree[0]/scl_content[0]/slot_1[5] image \"/image/gui_2/kjs_yanjiu_01.png\"");
  child_->Write("screens\n");
  std::vector<std::string> lines = Until("CTechTreeUI/CTechTreePrefab/scl_tree[0]/scl_content[0]/slot_1[2] button \"Field Command / 3/5\"");
  EXPECT_THAT(lines, Contains("screen CTechTreeUI"));
  EXPECT_THAT(lines, Not(Contains("screen CTechUpgradeUI1"))) << "closed once its research ran";
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonRenamesTheRoleFromTheProfileCard) {
  EnterGame("existing_role.json");
  child_->Write("raise PLAYER_DETAIL_OPEN\n");
  Until("CPlayerDetailUI/CPlayerDetailPrefab/lb_name label \"Knight\"");
  child_->Write("tap CPlayerDetailUI/CPlayerDetailPrefab/btn_change_name\n");
  Until("CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/btn_submit button \"50\"");
  child_->Write("type CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/edt_name Baron\n"
                "tap CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/btn_submit\n");
  Until("CTooltipUI/CTooltipTextPrefab1/rlb_text rich_label \"This name is already taken\"");
  child_->Write("type CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/edt_name Paladin\n"
                "tap CPlayerDetailChangeNameUI/CPlayerDetailChangeNamePrefab/btn_submit\n");
  UntilAll({"rich_label \"Profile changed\"", "CPlayerDetailUI/CPlayerDetailPrefab/lb_name label \"Paladin\""});
  child_->Write("screens\nquit\n");
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CPlayerDetailChangeNameUI"))) << "closed once the name was taken";
  EXPECT_THAT(lines, Contains("screen CPlayerDetailUI"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonUsesAndSellsItemsFromTheBag) {
  Start({"--filter", "game state"},
        {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json"});
  const std::string details = "CBackPackOtherMainUI/CBackPackMainPrefab/";
  const std::string tab = "CBackPackMainUI/CVanoCommonBgPrefab/";
  const std::string sell = "CBackPackSellItemUI/CBackPackSellItemPrefab/";
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  Until("game state entered: 4 (Main)");
  child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink\n"
                "tap CMainRightDownFunUI/CMainDownFunPrefab/backpack/btn_icon\n");
  Until(tab + "scl_tab scroll_list (5 rows)");
  Until(details + "lb_name label \"Shield (8h)\"");
  // The speed-ups' tab: one used, and the server's push leaves five.
  child_->Write("tap " + tab + "common_side_tab_item_3/btn_type\n");
  Until(details + "lb_name label \"Speed-up (5m)\"");
  child_->Write("tap " + details + "btn_use\n");
  UntilAll({"rich_label \"Used Speed-up (5m)\"", details + "lb_num label \"Owned: 5\""});
  // The one special item used up: its tab goes and the first tab opens again.
  child_->Write("tap " + tab + "common_side_tab_item_4/btn_type\n");
  Until(details + "lb_name label \"VIP points\"");
  child_->Write("tap " + details + "btn_use\n");
  Until(tab + "scl_tab scroll_list (4 rows)");
  Until(details + "lb_name label \"Shield (8h)\"");
  // Three crystal packs sold from the materials' tab.
  child_->Write("tap " + tab + "common_side_tab_item_2/btn_type\n");
  Until(details + "lb_name label \"Crystal pack\"");
  child_->Write("tap " + details + "btn_sell\n");
  Until(sell + "lb_num label \"1/10\"");
  child_->Write("tap " + sell + "btn_add\ntap " + sell + "btn_add\n");
  Until(sell + "lb_num label \"3/10\"");
  child_->Write("tap " + sell + "btn_yes\n");
  UntilAll({"rich_label \"Sold Crystal pack x3 for 11 gold\"", details + "lb_num label \"Owned: 7\""});
  child_->Write("screens\nquit\n");
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CBackPackSellItemUI"))) << "closed by the server's answer";
  EXPECT_THAT(lines, Contains("screen CBackPackMainUI"));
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

TEST_F(AppClientProgram, APersonListsTheHeroesAndUsesExperienceOnOneThroughTheHeroSelect) {
  EnterGame("existing_role.json");
  // The cards show once their fly-in has run; the best hero first, five heroes in rows of four.
  child_->Write("raise HERO_MAIN_OPEN\nwait 1\nscreens\n");
  std::vector<std::string> lines = Until("CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_2/CHeroListItemPrefab_4/btn_details button \"Dax / Lv.6\"");
  EXPECT_THAT(lines, Contains(HasSubstr("CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_1/CHeroListItemPrefab_75/btn_details button \"Gus / Lv.10\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("CHeroMainUI/CVanoCommonBgPrefab/lb_title label \"Heroes\"")));
  child_->Write("tap CHeroMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/btn_type\n");
  Until("CHeroGroupUI/CHeroGroupMainPrefab/CHeroGroupPrefab_1/lb_name label \"Vanguard\"");
  child_->Write("raise HERO_EXPEDITE_ITEM_OPEN\n");
  Until("CHeroExpItemUI/CHeroExpUseMainPrefab/CHeroUseExpItemPrefab_5003/lb_name label \"Small hero experience  (owned 12)\"");
  child_->Write("tap CHeroExpItemUI/CHeroExpUseMainPrefab/CHeroUseExpItemPrefab_5003/btn_use\n");
  Until("CHeroSelectUI/CHeroSelectMainPrefab/CHeroSelectPrefab_1/CHeroSelectItemPrefab_3/btn_select button \"Cyra / Level / Lv.10 / 120/1100\"");
  child_->Write("tap CHeroSelectUI/CHeroSelectMainPrefab/CHeroSelectPrefab_1/CHeroSelectItemPrefab_3/btn_select\n");
  Until("CHeroUseExpItemUI/CHeroExpTipPrefab/lb_count label \"9/10\"");
  child_->Write("tap CHeroUseExpItemUI/CHeroExpTipPrefab/btn_confirm\n");
  lines = Until("CHeroSelectUI/CHeroSelectMainPrefab/CHeroSelectPrefab_1/CHeroSelectItemPrefab_3/btn_select button \"Cyra / Level / Lv.10 / 1020/1100\"");
  child_->Write("screens\nquit\n");
  lines = Rest();
  EXPECT_THAT(lines, Not(Contains("screen CHeroUseExpItemUI"))) << "the tip closed on confirm";
  EXPECT_THAT(lines, Contains("screen CHeroSelectUI"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonLevelsAHeroFromTheListInOneTapAndRaisesAnothersQuality) {
  EnterGame("existing_role.json");
  // Dax (hero 4) from the hero list: one tap levels him up and the bar laps.
  child_->Write("raise HERO_MAIN_OPEN\nwait 1\n");
  Until("CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_2/CHeroListItemPrefab_4/btn_details button \"Dax / Lv.6\"");
  child_->Write("tap CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_2/CHeroListItemPrefab_4/btn_details\n");
  Until("CHeroDevelopUI/CHeroDevelopPrefab/lb_level label \"Lv.6\"");
  child_->Write("tap CHeroDevelopUI/CHeroDevelopPrefab/btn_exp\n");
  Until("CHeroDevelopUI/CHeroDevelopPrefab/lb_level label \"Lv.7\"");
  // Ada (hero 1) from the list again: her medals raise her quality.
  child_->Write("raise HERO_MAIN_OPEN\nwait 1\n");
  Until("CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_1/CHeroListItemPrefab_1/btn_details button \"Ada / Lv.12\"");
  child_->Write("tap CHeroListUI/CHeroListMainPrefab/CHeroListPrefab_1/CHeroListItemPrefab_1/btn_details\n");
  Until("CHeroDevelopUI/CHeroDevelopPrefab/lb_medal label \"20/20\"");
  child_->Write("tap CHeroDevelopUI/CHeroDevelopPrefab/btn_medal\n");
  Until("CHeroDevelopUI/CHeroDevelopPrefab/lb_medal label \"0/30\"");
  child_->Write("screens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains("screen CHeroDetailsMainUI"));
  EXPECT_THAT(lines, Contains("screen CHeroDevelopUI"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, PlaysAgainstTheServerOfItsCommandLine) {
  const std::string key = "00112233445566778899aabbccddeeff";
  std::string error;
  auto server = app::ChildProcess::Start(
      DEVSERVER_PROGRAM, {"--account", std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json", "--max-seconds", "60"},
      {"DEVSERVER_VERIFY_KEY=" + key}, &error);
  ASSERT_TRUE(server) << error;
  bool found = false;
  const std::vector<std::string> started = server->ReadUntil("devserver listening on 127.0.0.1:", kTimeout, &found);
  ASSERT_TRUE(found);
  const std::string port = started.back().substr(started.back().rfind(':') + 1);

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
  const std::string key = "00112233445566778899aabbccddeeff";
  std::string error;
  auto server = app::ChildProcess::Start(
      DEVSERVER_PROGRAM, {"--account", std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json", "--max-seconds", "60"},
      {"DEVSERVER_VERIFY_KEY=" + key}, &error);
  ASSERT_TRUE(server) << error;
  bool found = false;
  const std::vector<std::string> started = server->ReadUntil("devserver listening on 127.0.0.1:", kTimeout, &found);
  ASSERT_TRUE(found);
  const std::string port = started.back().substr(started.back().rfind(':') + 1);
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

TEST_F(AppClientProgram, APersonPutsAHeroIntoAnArmyInTheBarracksAndSavesIt) {
  EnterGame("existing_role.json", {"--filter", "game state", "--filter", "S2C_ARMY_EDIT_RESP"});
  child_->Write("raise BUILDING_ARMY_OPEN 1\n");
  // Army 1 at home, army 2 out marching, the free place 3.
  Until("CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[1]/btn_open button \"2,600 / Marching\"");
  child_->Write("tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[1]/btn_open\n");
  Until("rich_label \"This army is out on the map\"");
  child_->Write("tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open\n");
  // Slot 3 of the three unlocked is empty; of the two free heroes the second, Bo, is chosen for it.
  Until("CBuildingArmyManageUI/CArmyManageMainPrefab/scl_list[4]/btn_add_hero button");
  child_->Write("tap CBuildingArmyManageUI/CArmyManageMainPrefab/scl_list[4]/btn_add_hero\n");
  Until("CBuildingArmyHeroSelectUI/CBuildingArmyHeroSelectMainPrefab/CBuildingArmyHeroLinePrefab0/CBuildingArmyHeroSelectPrefab2/btn_select button");
  child_->Write("tap CBuildingArmyHeroSelectUI/CBuildingArmyHeroSelectMainPrefab/CBuildingArmyHeroLinePrefab0/CBuildingArmyHeroSelectPrefab2/btn_select\n");
  Until("CBuildingArmyHeroSelectUI/CBuildingArmyHeroSelectMainPrefab/lb_name label \"Bo\"");
  child_->Write("tap CBuildingArmyHeroSelectUI/CBuildingArmyHeroSelectMainPrefab/btn_confirm\n");
  Until("CBuildingArmyManageUI/CArmyManageMainPrefab/scl_list[4]/lb_count label \"250/250\"");
  child_->Write("tap CBuildingArmyManageUI/CArmyManageMainPrefab/btn_confirm\n");
  // The reply closes the army screen and the barracks opened from outside with it.
  Until("S2C_ARMY_EDIT_RESP");
  child_->Write("screens\n");
  Until("--- screens");
  const std::vector<std::string> after_save = Until("---");
  EXPECT_THAT(after_save, Not(Contains(HasSubstr("screen CBuildingArmyManageUI"))));
  EXPECT_THAT(after_save, Not(Contains(HasSubstr("screen CBuildingArmyMainUI"))));
  child_->Write("raise BUILDING_ARMY_OPEN 1\n");
  Until("CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open button \"7,900\"");
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

}  // namespace

TEST_F(AppClientProgram, TheWorldMapIsEnteredFilledFromTheServerAndKeptInStepWithItsPush) {
  Start({"--filter", "game state", "--filter", "S2C_MAP_LIST_RESP", "--filter", "loading complete", "--filter",
         "spot 2002"},
        {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/world_map.json"});
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/btn_enter\n");
  Until("game state entered: 4 (Main)");
  // The entry's loading ends with the first map list reply.
  std::vector<std::string> lines = Until("loading complete");
  EXPECT_THAT(lines, Contains(HasSubstr("Recv---------------\t1241\tS2C_MAP_LIST_RESP")));
  // On the screen: the own base under the camera; goto brings the others into view, each at the
  // middle of the screen.
  child_->Write("screens\n");
  lines = Until("  selected none");
  EXPECT_THAT(lines, Contains("world map at grid 120,88"));
  EXPECT_THAT(lines, Contains("  map object 1001 MainBase \"Base\" at 640,360 grid 120,88 Self, shows \"Knight\""));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("map object 2003"))));
  const std::pair<const char*, const char*> spots[] = {
      {"goto 126 90", "  map object 2003 MainBase \"Base\" at 640,360 grid 126,90 SameAlliance"},
      {"goto 117 92", "  map object 7001 CollectionPoint "},
      {"goto 123 95", "  map object 7002 CollectionPoint "},
      {"goto 114 78", "  map object d6 Decoration \"Woods\" at 640,360 grid 114,78 None"},
  };
  for (const auto& [go, spot] : spots) {
    child_->Write(std::string(go) + "\nwait 1\nscreens\n");
    lines = Until("  selected ");
    EXPECT_THAT(lines, Contains(HasSubstr(spot))) << go;
  }
  EXPECT_THAT(lines, Not(Contains(HasSubstr("map object 2002"))));

  // The push moves base 2002 to a block out of view; a drag takes the camera there.
  Until("spot 2002 now at 100,40");
  child_->Write("goto 120 88\ndrag 0 0 4874 10130.4\nwait 1\nscreens\nquit\n");
  lines = Until("  selected ");
  EXPECT_THAT(lines, Contains("world map at grid 100,40"));
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("  map object 2002 MainBase \"Base\" at "), HasSubstr(" grid 100,40 NoAlliance"))));
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonTouchesTheOwnBaseOnTheMapAndItsPopupOpens) {
  EnterGame("map_popups.json", {"--filter", "game state", "--filter", "loading complete"});
  Until("loading complete");
  // The camera starts on the base, at the middle of the screen; the popup's rows come with it.
  child_->Write("wait 0.5\ntouch 640 360\nwait 0.5\nscreens\nquit\n");
  const std::vector<std::string> lines = LastListing();
  EXPECT_THAT(lines, Contains("screen CSandtableMainBaseUI"));
  EXPECT_THAT(lines, Contains(HasSubstr("CSandtableMainBaseUI/CSandtableMainBasePrefab/scl_bottom[0]/lb_coor label \"X:120 Y:88\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonJoinsAnAllianceFromTheBottomBarAndReadsItsInfoTab) {
  EnterGame("alliance_join.json");
  child_->Write("tap CMainRightDownFunUI/CMainDownFunPrefab/alliance/btn_icon\n");
  Until("CAllianceListUI/CAllianceListPrefab/CAllianceListItemPrefab_2/btn_detail_row button \"Falcons / ");
  child_->Write("tap CAllianceListUI/CAllianceListPrefab/CAllianceListItemPrefab_2/btn_join\n");
  Until("CAllianceInfoUI/CAllianceInfoPrefab_Self/lb_name label \"Falcons\"");
  // The membership push opens the window before the join's reply closes the list: the screens
  // are read once the reply is in, from the last listing.
  child_->Write("wait 0.5\nscreens\nquit\n");
  const std::vector<std::string> lines = LastListing();
  EXPECT_THAT(lines, Contains("screen CMyAllianceMainUI"));
  EXPECT_THAT(lines, Not(Contains("screen CAllianceListUI"))) << "the join closed the list";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, TheMailBoxIsPlayedThroughItsScreensAndItsLinksListedAndTapped) {
  EnterGame("mailbox.json", {"--filter", "game state", "--filter", "S2C_PROCESS_MAIL_RESP"});
  child_->Write("wait 1\ntap CMainRightDownFunUI/CMainDownFunPrefab/main_mail/btn_icon\nwait 0.5\n"
                "tap CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/btn_type\nwait 0.5\nscreens\n");
  // The newest unread system mail is the alliance invitation: its two links are listed.
  std::vector<std::string> lines = Until("link 2");
  EXPECT_THAT(lines, Contains(HasSubstr("link 1 \"Archer\" \"g_other_role_info('2001', 'QXJjaGVy')\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("link 2 \"Falcons\" \"g_show_league_detail('3001')\"")));
  child_->Write("tap CMailMainUI/CMailSystemPrefab/btn_yes\n");
  Until("S2C_PROCESS_MAIL_RESP");
  child_->Write("link CMailMainUI/CMailSystemPrefab/scl_content[1]/rlb_content 1\nwait screen CQueryPlayerInfoUI\nscreens\nquit\n");
  lines = Until("screen CQueryPlayerInfoUI");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, ChatIsPlayedFromTheStripThroughTheChatScreen) {
  EnterGame("chat.json", {"--filter", "game state", "--filter", "S2C_N_PLAYER_SYN_CHAT"});
  child_->Write("wait screen CMainChatUI\ntap CMainChatUI/CMainChatPrefab/btn_chat_scl\nwait screen CChatMainUI\n"
                "type CChatMainUI/CChatMainDownPrefab/elb_input \"Hello all\"\ntap CChatMainUI/CChatMainDownPrefab/btn_send\n");
  Until("S2C_N_PLAYER_SYN_CHAT");
  child_->Write("wait 0.5\nscreens\nquit\n");
  // Read the listing only once the echo is in.
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("rich_label \"Hello all\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("Knight:Hello all\"")))
      << "the strip shows the echoed line";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, APersonAcceptsAFriendRequestAndReadsTheRankings) {
  EnterGame("friends.json", {"--filter", "game state", "--filter", "S2C_FRIEND_NOTIFY"});
  child_->Write("wait 1\ntap CMainRightDownFunUI/CMainDownFunPrefab/btn_shrink\n"
                "tap CMainRightDownFunUI/CMainDownFunPrefab/main_friend/btn_icon\nwait 0.5\n"
                "tap CFriendMainUI/CFriendMainPrefab/btn_apply\nwait 0.5\n"
                "tap CFriendApplyMainUI/CFriendApplyMainPrefab/CFriendApplyItemPrefab_2003/btn_accept\n");
  Until("S2C_FRIEND_NOTIFY");
  child_->Write("wait 0.5\ntap CFriendApplyMainUI/CVanoCommonBgPrefab/btn_close\nraise RANKING_LIST_MAIN_OPEN\n"
                "wait 0.5\nscreens\nquit\n");
  const std::vector<std::string> lines = LastListing();
  EXPECT_THAT(lines, Contains("screen CRankingListMainUI"));
  EXPECT_THAT(lines, Contains(HasSubstr("CRankingListPersonUI/CRankingListPersonPrefab/scl_self[0]/btn_row button \"2 / ")));
  EXPECT_THAT(lines, Not(Contains("screen CFriendMainUI"))) << "the application list's close closed both";
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The officer sample's member tab lists the Chairman, then the server's first team by its name;
// the territory screen opens on its event.
TEST_F(AppClientProgram, AnOfficerReadsTheMemberTabAndTheTerritories) {
  EnterGame("alliance_officer.json");
  Until("loading [##############################] 100%");
  child_->Write("raise ALLIANCE_MAIN_OPEN 2\nwait screen CAllianceMemberListUI\nwait 1\nscreens\n");
  Until("CAllianceMemberListUI/CAllianceMemberListPrefab/CAllianceTeamTitlePrefab_11/btn_fold button \"Vanguard\"");
  child_->Write("raise ALLIANCE_MAIN_CLOSE\nraise ALLIANCE_TERRITORY_OPEN\nwait screen CAllianceTerritoryUI\n"
                "wait 1\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains("screen CAllianceTerritoryUI"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The alliance war sample: the war tab lists the rallies, and a response through the troop pick
// comes back as the own troop in the row's count.
TEST_F(AppClientProgram, APersonJoinsARallyFromTheWarTab) {
  EnterGame("alliance_war.json");
  Until("loading [##############################] 100%");
  child_->Write("raise ALLIANCE_MAIN_OPEN 3\nwait screen CAllianceWarUI\nwait 1\nscreens\n");
  std::vector<std::string> lines = Until("CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_8001/btn_left_2 button \"Join\"");
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_8001/btn_row button \""),
                                    HasSubstr("1/5 / Waiting for members / "))));
  child_->Write("tap CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_8001/btn_left_2\nwait screen CAssembleSelectTroopUI\n"
                "tap CAssembleSelectTroopUI/CSelectTroopPrefab/btn_march\nwait 1\n"
                "raise ALLIANCE_MAIN_OPEN 3\nwait screen CAllianceWarUI\nwait 1\nscreens\nquit\n");
  lines = Rest();
  // The row's button holds what the row shows: the sponsor, the troops, the state, the time, the
  // power limit and the target.
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_8001/btn_row button \"Lancer / 2/5 / "),
                                    HasSubstr(" / Archer\""))));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The battle log's newest battle opens on its detail: the own side's army pairs on the left.
TEST_F(AppClientProgram, APersonReadsTheArmyPairsOfAnAllianceBattle) {
  EnterGame("alliance_war.json");
  Until("loading [##############################] 100%");
  child_->Write("raise ALLIANCE_MAIN_OPEN 3\nwait screen CAllianceWarUI\ntap CAllianceWarUI/CAllianceWarPrefab/btn_battle_log\n"
                "wait screen CAllianceBattleLogUI\nwait 1\nscreens\n");
  Until("CAllianceBattleLogUI/CAllianceBattleLogPrefab/CAllianceBattleLogItemPrefab_9010/img_bg image");
  child_->Write("tap CAllianceBattleLogUI/CAllianceBattleLogPrefab/CAllianceBattleLogItemPrefab_9010/img_bg\nwait screen CAllianceBattleLogDetailUI\n"
                "wait 1\nscreens\nquit\n");
  const std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/scl_list[3]/lb_power[0] label \"3,000\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/scl_list[3]/lb_damage_suffered[1] label \"60.0%\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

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

// Choosing Portuguese on the language screen translates the screens at once, those made before
// the change among them, and the next start is in Portuguese from its login screen.
TEST_F(AppClientProgram, APlayerSwitchesTheGameToPortugueseAndItStaysSo) {
  EnterGame("existing_role.json");
  Until("loading [##############################] 100%");
  child_->Write("raise MAIL_MAIN_OPEN\nwait screen CMailMainUI\nscreens\n");
  Until("CMailMainUI/CMailBasicMainPrefab/btn_write_mail button \"New mail\"");
  child_->Write("raise MAIL_MAIN_CLOSE\n");
  child_->Write("raise SETTING_MAIN_OPEN\nwait screen CSettingMainUI\ntap CSettingMainUI/CSettingMainPrefab/btn_language\n"
                "wait screen CSettingLanguageUI\nscreens\n");
  std::vector<std::string> lines = Until("CSettingLanguageUI/CSettingLanguagePrefab/CSettingLanguageItemPrefab_PT/btn_name button \"Português\"");
  EXPECT_THAT(lines, Contains("    CSettingLanguageUI/CSettingLanguagePrefab/scl_language scroll_list (2 rows)"));
  EXPECT_THAT(lines, Contains(HasSubstr("CSettingLanguageUI/CSettingLanguagePrefab/CSettingLanguageItemPrefab_EN/btn_name button \"English\"")));
  child_->Write("tap CSettingLanguageUI/CSettingLanguagePrefab/CSettingLanguageItemPrefab_PT/btn_name\nwait dialog\n");
  Until("dialog \"Change language\" \"Switch the game to Português?\"");
  child_->Write("tap dialog/ok\n");
  Until("CMainRightDownFunUI/CMainDownFunPrefab/alliance/lb_name label \"Aliança\"");
  child_->Write("raise MAIL_MAIN_OPEN\nwait screen CMailMainUI\nscreens\n");
  Until("CMailMainUI/CMailBasicMainPrefab/btn_write_mail button \"Novo correio\"");
  child_->Write("raise MAIL_MAIN_CLOSE\nraise SETTING_MAIN_OPEN\nwait screen CSettingMainUI\nscreens\nquit\n");
  lines = LastListing();
  EXPECT_THAT(lines, Contains(HasSubstr("CSettingMainUI/CSettingMainPrefab/btn_language button \"Português\"")));
  EXPECT_THAT(lines, Contains(HasSubstr("label \"Configurações\"")));
  EXPECT_EQ(child_->Wait(kTimeout), 0);

  Start({}, {"CLIENT_DEVSERVER_ACCOUNT=" + std::string(DEVSERVER_ACCOUNTS_DIR) + "/existing_role.json"});
  Until("CLoginMainUI/CLoginMainPrefab/btn_enter button \"Jogar como convidado\"");
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}
