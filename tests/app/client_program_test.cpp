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
  app::ChildProcess& Start(std::vector<std::string> args) {
    std::string error;
    child_ = app::ChildProcess::Start(CLIENT_PROGRAM, std::move(args), {}, &error);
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

}  // namespace
