/*
 * Checks the loading screen against a real command loader: it opens when a timed load begins,
 * follows the progress, and completes the loader when it closes. LoadingWorld boots the engine
 * with the screen and reads the common piece's controls. LoadingScreenTest queues commands that
 * each use up a tick, so n of them move the bar in n equal steps. A logging piece stands in for
 * another loading kind, and two cover screens exercise the screen stack during a load. The last
 * tests build a world for each case, because tips and notices depend on assets and device settings
 * made before the boot.
 */
#include "game/login_res/loading/ui_loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/common/command.h"
#include "support/loading_world.h"
#include "support/script_error.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using game::CCommandExecutor_AddCommand;
using game::CCommandExecutor_Get;
using game::CCommandExecutor_Init;
using game::CCommandExecutor_Run;
using game::CLoadingUI_Get;
using game::CommandAnswer;
using game::ECommandLoadingType;
namespace EVTID = game::EVTID;

// The first test compares the shown tip with these texts, so they must match the tips in the test
// assets. The tips test writes them itself, under the keys loading_tips_1 to loading_tips_3.
constexpr const char* kTips[] = {"Upgrade your command post to unlock more buildings.",
                                 "Join an alliance to ask for help with upgrades.",
                                 "Scout a tile before you attack it."};

// The boot, the language manager, the loader's module and the loading screen on one engine.
class LoadingWorld : public test_support::LoadingWorldBase {
 public:
  explicit LoadingWorld(const test_support::TempAssets& assets, bool mainland = false) : LoadingWorldBase(assets) {
    // Set before Boot() and Init(), so that the loading screen is built with the flag already in
    // place.
    eng_.device().mainland_build = mainland;
    Boot();
    game::ui_loading::Init();
  }

  // Looks at the common piece even while another kind is loading, so the tests can also check that
  // it stayed hidden or unchanged.
  engine::Layout* Piece() { return CLoadingUI_Get()->Piece(ECommandLoadingType::Common)->gui; }
  engine::Layout* Background() { return CLoadingUI_Get()->back_ground->gui; }
  // Control 2 of the piece is the percentage and 3 the tip; the bar read below is control 1.
  std::string Label(int id) { return Piece()->Find(id, engine::ControlKind::Label)->text; }
  double Bar() { return Piece()->Find(1, engine::ControlKind::Progress)->progress; }
};

// A loading piece of its own that closes only when told.
class TestPiece : public game::CLoadingPieceGui {
 public:
  // Borrows the background's layout, since a piece needs some layout to load and the tests look
  // only at the calls it gets.
  explicit TestPiece(engine::Scene* scene) : CLoadingPieceGui("TestPiece") {
    Load(scene, "/gui/back_ground_loading.gui");
  }
  // std::to_string writes six decimals and the cut keeps two of them without rounding: 0.5 becomes
  // "0.500000" and then "0.50".
  void VirtualUpdateProgress(double p) override { log.push_back("progress " + std::to_string(p).substr(0, 4)); }
  // Kept apart from log, so that the number of frames does not disturb the order of calls the
  // tests compare.
  void VirtualTick(double elapsed) override { ticks.push_back(elapsed); }
  // Only notes the call. As nothing here closes the screen, it stays open until LOADING_UI_CLOSE
  // is raised.
  void VirtualComplete() override { log.push_back("complete"); }

  std::vector<std::string> log;
  std::vector<double> ticks;

 protected:
  void VirtualShowed() override { log.push_back("show"); }
  void VirtualHided() override { log.push_back("hide"); }
};

// A managed screen to push over the loading screen and pop again.
class CoverScreen : public game::CUIBaseController {
 public:
  static constexpr const char* kTypeName = "TestCoverUI";
  explicit CoverScreen(std::string name) : CUIBaseController(std::move(name)) {
    // The panel is made through the base class, so the screen has its scene by the time the layout
    // is loaded into it.
    panel_ = CreatePrefab<game::CPrefabGui>("CoverPanel");
    panel_->Load(gui_scene, "/gui/back_ground_loading.gui");
  }

 protected:
  void VirtualShow() override { panel_->Visible(true); }
  void VirtualHide() override { panel_->Visible(false); }

 private:
  // Comes from CreatePrefab and is not deleted here; the class merely uses it to show and hide the
  // panel.
  game::CPrefabGui* panel_;
};

// A second managed screen, to push over the first.
class SecondCoverScreen : public CoverScreen {
 public:
  // Hides the inherited name. Both screens are requested by type through g_fnCheckCallUI, and this
  // one must be a screen apart from the first.
  static constexpr const char* kTypeName = "TestSecondCoverUI";
  using CoverScreen::CoverScreen;
};

class LoadingScreenTest : public ::testing::Test {
 protected:
  // assets_ is declared before world_ and so exists when the world takes it.
  LoadingScreenTest() : world_(assets_) {}
  engine::Engine& eng() { return world_.eng(); }
  // Queues n commands that each fill a tick's budget.
  void QueueLoad(int n, ECommandLoadingType kind = ECommandLoadingType::Common) {
    // Init makes the loader for the given kind, so it comes before the commands are added. Nothing
    // runs until the test calls CCommandExecutor_Run.
    CCommandExecutor_Init(kind);
    for (int i = 0; i < n; ++i)
      CCommandExecutor_AddCommand([this]() -> CommandAnswer {
        // 0.04 s uses up a tick's budget, so one command runs per tick and the progress after k
        // ticks is k / n.
        eng().manual_clock()->AdvanceCpu(0.04);
        // A default answer means the command is done, unlike CommandAnswer::Again(), which has it
        // run again.
        return {};
      });
  }

  // Registers a piece for a kind and returns a plain pointer to it for inspection. The loading
  // screen takes the unique_ptr, so the pointer is good only as long as the screen keeps the
  // piece. The factory runs before the call returns; otherwise made would still be null.
  TestPiece* AppendTestPiece(ECommandLoadingType kind) {
    TestPiece* made = nullptr;
    game::CLoadingUI_AppendLoadingType(kind, [&](engine::Scene* scene) {
      auto piece = std::make_unique<TestPiece>(scene);
      made = piece.get();
      return piece;
    });
    return made;
  }

  test_support::TempAssets assets_;
  LoadingWorld world_;
};

TEST_F(LoadingScreenTest, TimedLoadShowsTheCommonPieceAndClosingCompletesTheLoader) {
  ASSERT_NE(CLoadingUI_Get(), nullptr);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  QueueLoad(4);
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });

  // The screen opens as the loader begins, before any tick has run a command.
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  EXPECT_TRUE(world_.Piece()->visible());
  EXPECT_TRUE(world_.Background()->visible());
  EXPECT_EQ(world_.Background()->Find(0)->image, "/image/logo/logo_en.png");
  EXPECT_EQ(world_.Label(5), "1.0.0");
  EXPECT_EQ(world_.Label(4), "");
  EXPECT_THAT(world_.Label(3), AnyOf(kTips[0], kTips[1], kTips[2]));
  EXPECT_THAT(eng().net().Calls(), Contains("WithdrawNotice"));
  EXPECT_EQ(world_.Label(2), "0%");
  EXPECT_EQ(world_.Bar(), 0);

  eng().Advance(0.01);  // one command a tick
  EXPECT_EQ(world_.Label(2), "25%");
  EXPECT_DOUBLE_EQ(world_.Bar(), 0.25);
  // Two more ticks and two more commands: 3 of 4 are done.
  eng().Advance(0.02);
  EXPECT_EQ(world_.Label(2), "75%");
  EXPECT_EQ(completed, 0);

  // The last tick ends the loader; the common piece closes at once, which completes it.
  eng().Advance(0.01);
  EXPECT_EQ(world_.Label(2), "100%");
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  EXPECT_FALSE(world_.Piece()->visible());
  EXPECT_FALSE(world_.Background()->visible());
  // The callback belongs to the completion, which comes with the close. At 75% it had not run, and
  // now it has run exactly once.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  // Neither the loader's ticks nor the screen's timers may outlive the close.
  EXPECT_EQ(eng().timers().Count(), 0u);
  EXPECT_EQ(CLoadingUI_Get()->current_loading_prefab, nullptr);

  // A new load can start and opens the screen again.
  QueueLoad(1);
  CCommandExecutor_Run(false);
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(world_.Label(2), "0%");  // shown afresh: bar and figure are back at 0
  EXPECT_EQ(world_.Bar(), 0);
}

TEST_F(LoadingScreenTest, PercentIsTheWholeNumberBelowTheProgress) {
  // The edges of the conversion. 0.29 * 100 is 28.999999999999996 in a double, so simply cutting
  // off the decimals would show 28%. 0.999 must not round up to 100%, NaN counts as 0, and values
  // outside 0 to 1 are clamped.
  const std::pair<double, const char*> cases[] = {
      {0, "0%"}, {0.29, "29%"}, {0.5, "50%"}, {0.999, "99%"}, {1, "100%"}, {NAN, "0%"}, {-1, "0%"}, {2, "100%"}};
  for (const auto& [p, text] : cases) EXPECT_EQ(game::CLoadingPrefab::PercentText(p), text) << p;
  CLoadingUI_Get()->Piece(ECommandLoadingType::Common)->VirtualUpdateProgress(0.999);
  EXPECT_EQ(world_.Label(2), "99%");
  // Only the label is cut to a whole number; the bar keeps the exact value.
  EXPECT_DOUBLE_EQ(world_.Bar(), 0.999);
}

TEST_F(LoadingScreenTest, KindWithoutAPieceFallsBackToTheCommonPieceWithItsBackground) {
  // No piece was appended for Radar, so the screen falls back instead of opening empty.
  QueueLoad(1, ECommandLoadingType::Radar);
  CCommandExecutor_Run(false);
  EXPECT_EQ(CLoadingUI_Get()->current_loading_prefab, CLoadingUI_Get()->Piece(ECommandLoadingType::Common));
  EXPECT_TRUE(world_.Background()->visible());
  eng().Advance(0.01);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
}

TEST_F(LoadingScreenTest, PieceOfItsOwnGetsProgressFramesAndTheEndAndClosesWhenItWants) {
  TestPiece* gate = AppendTestPiece(ECommandLoadingType::Gate);
  // A kind takes one piece only. The second append raises a script error and leaves the first in
  // use, as the log below shows.
  EXPECT_EQ(test_support::ScriptErrorOf([&] { AppendTestPiece(ECommandLoadingType::Gate); }),
            "CLoadingUI_AppendLoadingType: the kind has a piece");

  QueueLoad(2, ECommandLoadingType::Gate);
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  EXPECT_FALSE(world_.Background()->visible());  // only the common kind has the background
  eng().Advance(0.05);
  // The first progress comes after the first command, so there is no "progress 0.00". The piece
  // hears of the end after the last progress.
  EXPECT_THAT(gate->log, ElementsAre("show", "progress 0.50", "progress 1.00", "complete"));
  ASSERT_FALSE(gate->ticks.empty());
  for (double t : gate->ticks) EXPECT_NEAR(t, 1.0 / 60, 1e-9);

  // It has not closed: the screen stays and the loader waits, ended.
  eng().Advance(1);
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  ASSERT_NE(CCommandExecutor_Get(), nullptr);
  // Ended is not completed: the loader stays in place and its callback waits until the screen
  // closes.
  EXPECT_TRUE(CCommandExecutor_Get()->Ended());
  EXPECT_EQ(completed, 0);

  // The event closes the screen on the piece's behalf: the piece is hidden, the loader completed
  // and removed, and the callback run.
  eng().events().Raise(EVTID::LOADING_UI_CLOSE);
  EXPECT_EQ(gate->log.back(), "hide");
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  const std::size_t frames = gate->ticks.size();
  eng().Advance(1);
  EXPECT_EQ(gate->ticks.size(), frames);  // the frame timer is gone
}

TEST_F(LoadingScreenTest, ImmediateLoadNeverOpensTheScreen) {
  QueueLoad(3);
  CCommandExecutor_Run(true);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  EXPECT_FALSE(world_.Piece()->visible());
  // The label still has its starting text, so the piece took up no progress from the load.
  EXPECT_EQ(world_.Label(2), "0%");
}

TEST_F(LoadingScreenTest, LeavingTheGameDuringALoadLetsTheScreenCloseWithoutALoader) {
  AppendTestPiece(ECommandLoadingType::Gate);
  // Two ticks run 2 of the 50 commands, so the exit below falls in the middle of the load.
  QueueLoad(50, ECommandLoadingType::Gate);
  CCommandExecutor_Run(false);
  eng().Advance(0.02);
  // Leaving the game drops the loader at once, with 48 commands still queued.
  eng().net_login().Fire(engine::NetLoginEvent::ExitGame);
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  eng().console().Clear();
  eng().events().Raise(EVTID::LOADING_UI_CLOSE);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  // With the loader already gone, closing the screen must not report that there is none to
  // complete.
  EXPECT_FALSE(eng().console().HasPart("no loader"));
}

TEST_F(LoadingScreenTest, PushAndPopOfTheScreenStackDuringALoadLeaveItRunning) {
  // Made here but not shown yet; Init() pushes it onto the stack later.
  auto* cover = game::g_fnCheckCallUI<CoverScreen>();
  QueueLoad(3);
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  eng().Advance(0.01);
  cover->Init();  // pushed: a sub-screen cleaning spares the loading screen
  EXPECT_TRUE(cover->IsShowing());
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  ASSERT_NE(CCommandExecutor_Get(), nullptr);
  cover->Close();  // popped
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(completed, 0);
  eng().Advance(0.01);
  // 2 of 3 commands are done, which is 66.7% cut to 66. The push and the pop took no time and lost
  // no progress.
  EXPECT_EQ(world_.Label(2), "66%");
  eng().Advance(0.01);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
}

TEST_F(LoadingScreenTest, ScreenCoveredDuringALoadBesideItBringsTheLoadingScreenBackOnlyWhileItLoads) {
  auto* under = game::g_fnCheckCallUI<CoverScreen>();
  auto* over = game::g_fnCheckCallUI<SecondCoverScreen>();
  under->Init();
  // Covered while its load runs beside it, then back: the load goes on to its end.
  QueueLoad(3);
  int completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  ASSERT_TRUE(CLoadingUI_Get()->IsShowing());  // beside the stacked screen
  over->Init();
  eng().Advance(0.01);
  // The id of the running frame timer. Finding the same id after the pop shows that the screen was
  // left open rather than closed and reopened.
  const engine::TimerId frames = CLoadingUI_Get()->refresh_timer;
  over->Close();
  EXPECT_TRUE(under->IsShowing());
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(world_.Label(2), "33%");  // still open: not shown afresh from 0
  EXPECT_EQ(CLoadingUI_Get()->refresh_timer, frames);
  eng().Advance(0.01);
  EXPECT_EQ(world_.Label(2), "66%");
  eng().Advance(0.01);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());

  // Covered, the load ends, then back: the loading screen opens only on a loader's begin.
  QueueLoad(2);
  CCommandExecutor_Run(false);
  over->Init();
  // Two ticks finish both commands while the second screen is on top, so the load ends and the
  // loading screen closes underneath it.
  eng().Advance(0.02);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(CCommandExecutor_Get(), nullptr);
  over->Close();
  EXPECT_TRUE(under->IsShowing());
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
  // -1 means that no frame timer is running, so the return of the covered screen has not started
  // one either.
  EXPECT_EQ(CLoadingUI_Get()->refresh_timer, -1);

  // So the next load runs to its end instead of being completed as it opens.
  QueueLoad(3);
  // The first load left the count at 1, and the new callback adds to the same variable.
  completed = 0;
  CCommandExecutor_Run(false, [&] { ++completed; });
  EXPECT_TRUE(CLoadingUI_Get()->IsShowing());
  ASSERT_NE(CCommandExecutor_Get(), nullptr);
  eng().Advance(0.01);
  EXPECT_EQ(world_.Label(2), "33%");
  EXPECT_EQ(completed, 0);
  eng().Advance(0.02);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(CLoadingUI_Get()->IsShowing());
}

TEST(LoadingScreenTips, TipCountDecidesWhichTipShowsAndANewOneIsDrawnEveryFiveSeconds) {
  struct Case {
    const char* name;
    // Kept as text, so that a count which is no whole number can be tried as well.
    std::optional<std::string> count;  // none: no such key
    std::vector<std::string> allowed;  // "" for an empty label
  };
  const Case cases[] = {
      {"three", "3", {kTips[0], kTips[1], kTips[2]}},
      {"one", "1", {kTips[0]}},
      {"zero", "0", {""}},
      {"not a number", "many", {""}},
      {"not whole", "2.5", {""}},
      {"missing", std::nullopt, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempAssets assets;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n";
    // With no count the key is left out entirely, which is a different case from a count of "0".
    if (c.count) xml += "  <text key=\"loading_tips_count\"><EN>" + *c.count + "</EN></text>\n";
    // The three tips are written in every case, so the count alone decides which may show. With a
    // count of 1, the second and third exist but must not appear.
    for (int i = 0; i < 3; ++i)
      xml += "  <text key=\"loading_tips_" + std::to_string(i + 1) + "\"><EN>" + kTips[i] + "</EN></text>\n";
    xml += "</dictionary>\n";
    // Must be written before the world is built, whose boot comes next.
    assets.Write("/language/lang_loading_tips.xml", xml);
    LoadingWorld world(assets);
    CCommandExecutor_Init();
    // A command that asks to be run again each time, so the load does not end and the screen stays
    // open for the whole minute. It spends no processor time, so the limit of 1 set below is what
    // ends a tick.
    CCommandExecutor_AddCommand([] { return CommandAnswer::Again(); });
    CCommandExecutor_Get()->tick_max_index = 1;
    CCommandExecutor_Run(false);
    std::set<std::string> seen;
    for (int period = 0; period < 12; ++period) {
      // Read before the clock moves, so the tip drawn on opening is checked as well as the later
      // ones.
      const std::string tip = world.Label(3);
      EXPECT_THAT(c.allowed, Contains(tip));
      seen.insert(tip);
      world.eng().Advance(5.0);
    }
    if (c.allowed.size() > 1) {
      // Twelve even draws from three tips would all agree once in 3^11 = 177147 runs, so a failure
      // by chance is very unlikely.
      EXPECT_GT(seen.size(), 1u);  // drawn again, not fixed
    }
  }
}

TEST(LoadingScreenMainland, NoticesShowTheirTextsOnlyInAMainlandBuild) {
  for (bool mainland : {false, true}) {
    SCOPED_TRACE(mainland);
    test_support::TempAssets assets;
    // A new engine for each build kind, since the flag has to be set before the boot.
    LoadingWorld world(assets, mainland);
    for (int id : {7, 8, 9}) {
      const engine::Control* notice = world.Piece()->Find(id);
      EXPECT_EQ(notice->visible, mainland);
      // The texts are filled in for both builds; only their visibility depends on the kind.
      EXPECT_FALSE(notice->text.empty());
    }
    EXPECT_EQ(world.Piece()->Find(7)->text, world.eng().dictionary().Translate("loading_zhuzuoquanren"));
  }
}

}  // namespace
