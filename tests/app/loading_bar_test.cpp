/*
 * Checks the text progress bar on its own, then the loading and preload bars that app::LoadingBars
 * writes to the engine's console. The fixture's engine runs on a manual clock, and each test
 * drives it with queued commands or login events. The console lines are then read back by prefix
 * and compared as a full list, so a repeated or missing bar fails as well as a wrong one.
 */
#include "app/loading_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/launch.h"
#include "game/script/common/command.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;

TEST(AppProgressBar, FillsTheWholeCellsBelowTheProgress) {
  EXPECT_EQ(app::ProgressBar(0, 10), "[----------]   0%");
  // In double arithmetic 0.29 * 100 falls just below 29, yet the figure must read 29%, while 0.999
  // must still be cut down to 99% and 9 of 10 cells.
  EXPECT_EQ(app::ProgressBar(0.29, 10), "[##--------]  29%");
  EXPECT_EQ(app::ProgressBar(0.5, 10), "[#####-----]  50%");
  EXPECT_EQ(app::ProgressBar(0.999, 10), "[#########-]  99%");
  EXPECT_EQ(app::ProgressBar(1, 10), "[##########] 100%");
  EXPECT_EQ(app::ProgressBar(7, 4), "[####] 100%");
  EXPECT_EQ(app::ProgressBar(NAN, 4), "[----]   0%");
}

class AppLoadingBars : public ::testing::Test {
 protected:
  AppLoadingBars() : eng_({.resource_root = assets_.root()}) {
    game::launch::Run();
    game::script_init_login::Run();
  }
  // The body runs before the members are destroyed, so the modules are reset while eng_ still
  // exists.
  ~AppLoadingBars() override { game::script_modules::ResetAll(); }

  std::vector<std::string> Lines(std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& l : eng_.console().Lines())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  void Load(int commands, bool immediate) {
    game::CCommandExecutor_Init();
    for (int i = 0; i < commands; ++i)
      game::CCommandExecutor_AddCommand([this]() -> game::CommandAnswer {
        // Each command costs 0.04 on the manual CPU clock, with no real waiting; a timed load of
        // four is then seen at 25, 50, 75 and 100%.
        eng_.manual_clock()->AdvanceCpu(0.04);
        return {};
      });
    game::CCommandExecutor_Run(immediate);
    for (int i = 0; i < commands + 1; ++i) eng_.Advance(0.01);
  }

  // Must stay declared before eng_, whose construction reads assets_.root().
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(AppLoadingBars, LoadingScreenProgressIsDrawnWhileItShows) {
  app::LoadingBars bars(eng_);
  Load(4, false);
  EXPECT_THAT(
      Lines("loading "),
      ElementsAre("loading [#######-----------------------]  25%", "loading [###############---------------]  50%",
                  "loading [######################--------]  75%", "loading [##############################] 100%"));
  // An immediate load never shows the screen: no bar.
  eng_.console().Clear();
  Load(2, true);
  EXPECT_THAT(Lines("loading "), IsEmpty());
  // A second timed load draws its bar again from its first figure.
  Load(1, false);
  EXPECT_THAT(Lines("loading "), ElementsAre("loading [##############################] 100%"));
}

TEST_F(AppLoadingBars, PreloadBarChangesWithProgressAndNotice) {
  app::LoadingBars bars(eng_);
  // Hidden on the way to the login; entering Preloading shows it again.
  bars.Preload();
  EXPECT_THAT(Lines("preload ["), IsEmpty());
  eng_.states().Request(static_cast<int>(game::EGameState::Preloading));
  bars.Preload();
  // Nothing has changed since the previous call, so this one must add no line.
  bars.Preload();
  eng_.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, "0.5"));
  eng_.events().Raise(game::EVTID::LOGIN_PROGRESS_NOTICE, engine::Args(0, "Checking"));
  bars.Preload();
  // The login stage's client has signed in and received the server list by now.
  EXPECT_THAT(Lines("preload ["), ElementsAre("preload [------------------------------]   0% | Server list received",
                                              "preload [###############---------------]  50% | Checking"));
}

}  // namespace
