// The client program driven as a person drives it: commands through a pipe, what it prints read
// back line by line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/child_process.h"
#include "support/temp_dir.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kTimeout = 30;

class AppClientProgram : public ::testing::Test {
 protected:
  app::ChildProcess& Start(std::vector<std::string> args, std::vector<std::string> env = {}) {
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
  // Every line to the end of the output.
  std::vector<std::string> Rest() {
    std::vector<std::string> lines;
    while (auto line = child_->ReadLine(kTimeout)) lines.push_back(*line);
    return lines;
  }

  std::unique_ptr<app::ChildProcess> child_;
};

TEST_F(AppClientProgram, HelpExplainsOptionsAndCommands) {
  Start({"--help"});
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains(HasSubstr("usage: client")));
  EXPECT_THAT(lines, Contains(HasSubstr("--script FILE")));
  for (const char* command : {"tap PATH", "type PATH TEXT", "wait SECONDS", "screens", "quit"})
    EXPECT_THAT(lines, Contains(HasSubstr(command))) << command;
  EXPECT_EQ(child_->Wait(kTimeout), 0);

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
  EXPECT_THAT(Until("CLoginMainUI/CLoginMainPrefab/2 label \"Play as guest\""), Contains("  piece CLoginMainPrefab"));
  // The listing on demand shows the screens the bars stand for too.
  child_->Write("screens\n");
  Until("    preload/launch_preload/1 progress 100%");
  child_->Write("tap preload/launch_preload/99\n");
  Until("error: no control at \"preload/launch_preload/99\"");
  child_->Write("wait 0.2\nbounce\n");
  Until("error: unknown command \"bounce\"");
  child_->Write("quit\n");
  EXPECT_THAT(Rest(), Contains("client: exit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);

  // The end of the input ends the client too.
  Start({"--filter", "client:"});
  Until("screen CLoginMainUI");
  child_->CloseInput();
  EXPECT_THAT(Rest(), Contains("client: exit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

TEST_F(AppClientProgram, AScriptRunsFirstAndStopsAtItsFirstFailure) {
  test_support::TempDir dir;
  std::ofstream(dir / "road.txt") << "# the road\nscreens\nwait 0.1\ntype preload/launch_preload/2 x\nscreens\n";
  Start({"--script", (dir / "road.txt").string(), "--filter", "load scripts:"});
  std::vector<std::string> lines = Rest();
  EXPECT_THAT(lines, Contains("> wait 0.1"));
  EXPECT_THAT(lines, Contains("error: \"preload/launch_preload/2\" is no edit"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "> screens"), 1);
  // Only the console lines that pass the filter.
  EXPECT_THAT(lines, Contains("load scripts:\tlogin_res/login_enum"));
  EXPECT_THAT(lines, Not(Contains("preload lang = EN")));
  EXPECT_EQ(child_->Wait(kTimeout), 1);

  std::ofstream(dir / "quit.txt") << "wait 0.1\nquit\n";
  Start({"--script", (dir / "quit.txt").string(), "--quiet"});
  EXPECT_THAT(Rest(), Contains("> quit"));
  EXPECT_EQ(child_->Wait(kTimeout), 0);
}

// The local server plays an account whose role was never named.
const std::string kNewRole = std::string("CLIENT_DEVSERVER_ACCOUNT=") + DEVSERVER_ACCOUNTS_DIR + "/new_role.json";

TEST_F(AppClientProgram, APersonTapsThroughTheWayIntoTheGameAndReadsTheScreens) {
  Start({"--filter", "game state"}, {kNewRole});
  Until("CLoginMainUI/CLoginMainPrefab/2 label \"Play as guest\"");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/1\n");
  // The load stops for the role creation screen, with the device account's code in place.
  std::vector<std::string> lines = Until("CRegisterUI/CRegisterPrefab/6 rich_label \"Invitation code entered\"");
  EXPECT_THAT(lines, Contains(HasSubstr("loading [")));
  EXPECT_THAT(lines, Contains("screen CLoadingUI"));
  child_->Write("type CRegisterUI/CRegisterPrefab/3 Knight\n");
  Until("CRegisterUI/CRegisterPrefab/4 label \"This name is already taken\"");
  child_->Write("type CRegisterUI/CRegisterPrefab/3 Knight\n");
  Until("CRegisterUI/CRegisterPrefab/4 label \"This name is available\"");
  child_->Write("tap CRegisterUI/CRegisterPrefab/7\n");
  Until("CRegisterUI/CRegisterPrefab/4 label \"This name is already taken\"");
  child_->Write("tap CRegisterUI/CRegisterPrefab/7\n");
  lines = Until("game state entered: 4 (Main)");
  EXPECT_THAT(lines, Not(Contains("screen CRegisterUI"))) << "the screen closed on the second answer";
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
  for (const std::string& l : lines) {
    EXPECT_EQ(l.rfind("error", 0), std::string::npos) << l;
    EXPECT_EQ(l.find("script error"), std::string::npos) << l;
    EXPECT_EQ(l.find("check failed"), std::string::npos) << l;
  }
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
  Until("CLoginMainUI/CLoginMainPrefab/2 label \"Play as guest\"");
  child_->Write("tap CLoginMainUI/CLoginMainPrefab/1\n");
  Until("game state entered: 4 (Main)");
  child_->Write("quit\n");
  Rest();
  EXPECT_EQ(child_->Wait(kTimeout), 0);
  // The server saw the client enter.
  server->Terminate();
  EXPECT_THAT(server->ReadUntil("recv 6 CLIENT_2_LOGIC_ENTER", kTimeout, &found), Contains(HasSubstr("recv 6")));
}

}  // namespace
