/*
 * Loads the script modules of the login and game stages on an engine and checks what they print,
 * set up and forget again on reset. The login stage loads its list in one call; the game stage
 * hands its list to a command loader that works through it tick by tick behind the loading screen.
 * StagesTest boots the engine and resets the modules afterwards, and GameStageTest adds a finished
 * login stage plus enter steps whose answers the tests switch. Results are read from console
 * lines, the event history and a log of calls. Processor time moves by hand, so the work that fits
 * a tick is known.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/audio_effect_ui.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/login_res/loading/ui_loading.h"
#include "game/login_res/login_3rd_platform.h"
#include "game/login_res/login_client.h"
#include "game/login_res/login_config.h"
#include "game/login_res/login_event.h"
#include "game/login_res/login_load_wov.h"
#include "game/login_res/common/number_text.h"
#include "game/script/common/command.h"
#include "game/script/common/ui_timer.h"
#include "game/script/game_client.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using game::ScriptModule;
namespace EVTID = game::EVTID;

// The "load scripts:" lines printed so far, as paths.
std::vector<std::string> LoadedPaths(engine::Engine& eng) {
  std::vector<std::string> out;
  // The tab belongs to the prefix: an error report such as "load scripts: test/broken: set-up
  // failed" has a space there and so does not count as a load.
  const std::string prefix = "load scripts:\t";
  for (const auto& line : eng.console().Lines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

// The paths a stage is expected to print: the list as Built() leaves it, less the steps, which
// print no line.
std::vector<std::string> BuiltPaths(std::span<const ScriptModule> list) {
  std::vector<std::string> out;
  for (const ScriptModule& m : game::script_modules::Built(list))
    if (!m.is_step) out.emplace_back(m.path);
  return out;
}

// Boots the launch stage on temporary assets. The destructor body runs before the members go, so
// ResetAll still has a live engine to work on.
class StagesTest : public ::testing::Test {
 protected:
  StagesTest() : eng_({.resource_root = assets_.root()}) { game::launch::Run(); }
  ~StagesTest() override { game::script_modules::ResetAll(); }

  // The progress of the last COMMAND_PROGRESS.
  double Bar() {
    const auto& history = eng_.events().History();
    // Walks from the newest event back, so the first match is the latest progress.
    for (auto it = history.rbegin(); it != history.rend(); ++it)
      if (it->id == EVTID::COMMAND_PROGRESS) return game::ParseNumber(it->args.Text(1))->AsDouble();
    // No progress raised yet. -1 lies outside 0 to 1 and cannot be taken for a real bar.
    return -1;
  }
  int Raised(int id) {
    return test_support::RaisedCount(eng_.events(), id);
  }

  // Declared before eng_, which takes its root from it: the files exist before the engine starts
  // and outlive it.
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

using LoginStageTest = StagesTest;

TEST_F(LoginStageTest, BuiltModulesLoadInOrderEachWithItsLine) {
  // Drops whatever the fixture's launch printed, so the lines below come from the login stage
  // alone.
  eng_.console().Clear();
  game::script_init_login::Run();
  EXPECT_THAT(LoadedPaths(eng_), ElementsAreArray(BuiltPaths(game::script_modules::LoginStage())));
  EXPECT_EQ(LoadedPaths(eng_).front(), "script/common/setting");
  EXPECT_EQ(LoadedPaths(eng_).back(), "login_res/login_client");
  // The step is no module and prints nothing.
  EXPECT_FALSE(eng_.console().HasPart("g_fnMsgID2Str"));
  // A row of 38 exclamation marks comes before the report of a failing module, so its absence
  // means that no set-up raised an error.
  EXPECT_FALSE(eng_.console().HasPart(std::string(38, '!')));
  // What the stage leaves behind.
  EXPECT_EQ(game::g_enums().Value("EGameState", "Count"), 13);
  ASSERT_NE(game::CLoadingUI_Get(), nullptr);
  ASSERT_NE(game::audio::Screen(), nullptr);
  ASSERT_NE(game::wov_bgm, nullptr);
  EXPECT_TRUE(game::wov_bgm->IsDataValid(5));
  EXPECT_EQ(game::g_msgid2str().size(), std::size(game::kMsgIdTable));
}

TEST_F(LoginStageTest, LoginConfigurationHoldsItsDefaultsAndItsResetRestoresThem) {
  game::script_init_login::Run();
  // Run twice, once after the load and once after the reset, so both must give the same values.
  // The settings exist as fields of g_login_config and as separate globals, and both sets are
  // checked.
  const auto defaults = [] {
    EXPECT_FALSE(game::g_login_config.skip_game_platform);
    EXPECT_TRUE(game::g_login_config.need_choose_platform);
    EXPECT_FALSE(game::g_login_config.curr_change_state);
    EXPECT_FALSE(game::g_login_config.need_restart);
    EXPECT_FALSE(game::g_skip_game_platform_login);
    EXPECT_TRUE(game::g_need_choose_game_platform);
    EXPECT_FALSE(game::g_curr_change_state);
    EXPECT_FALSE(game::g_need_resert);
  };
  defaults();
  // Overwrites the struct and the four globals first; otherwise the second check would pass even
  // if the reset did nothing.
  game::g_login_config = {true, false, game::EGameState::Main, true};
  game::g_skip_game_platform_login = game::g_need_resert = true;
  game::g_need_choose_game_platform = false;
  game::g_curr_change_state = game::EGameState::Main;
  game::script_modules::ResetAll();
  defaults();
}

TEST(ScriptModuleResets, RunLastModuleFirstAndSkipModulesWithoutOne) {
  // Static because the entries below are captureless lambdas in a constexpr list and cannot
  // capture a local. It outlives the test body, hence the clear() before use.
  static std::vector<std::string> ran;
  ran.clear();
  // An entry holds the path, the set-up, the reset and the step flag. Two of the four have no
  // reset and must be passed over, which leaves "last" and then "first": the reverse of the
  // loading order, so a module is reset before those it was loaded after.
  static constexpr ScriptModule kList[] = {
      {"test/first", &game::script_modules::NothingToSetUp, [] { ran.push_back("first"); }},
      {"test/no_state", &game::script_modules::NothingToSetUp},
      {"test/step", &game::script_modules::NothingToSetUp, nullptr, true},
      {"test/last", &game::script_modules::NothingToSetUp, [] { ran.push_back("last"); }},
  };
  game::script_modules::ResetList(kList);
  EXPECT_THAT(ran, ElementsAre("last", "first"));
}

// The login stage and the game stage's modules, without the loader.
void LoadBothStages() {
  // The login stage goes first, as in a real start. The game modules are then loaded directly in a
  // single call, so no tick has to pass before their results can be checked.
  game::script_init_login::Run();
  engine::Engine::Get().Call("game stage", [] {
    for (const ScriptModule& m : game::script_modules::Built(game::script_modules::GameStage()))
      game::script_modules::LoadModule(m);
  });
}

// What a module's set-up leaves behind, the module's reset in the list forgets: the fixtures reset
// through the lists, so a module listed with its reset is reset in every test.
TEST_F(LoginStageTest, ResetAllForgetsWhatEveryStageSetUpAndASecondRunLoadsAsTheFirst) {
  using game::ENetLoginEvent;
  LoadBothStages();
  // These four checks prove that there is something to forget. Without them the expectations after
  // the reset could pass on a load that had set up nothing.
  ASSERT_TRUE(game::g_game_client && game::g_login_client && game::g_login_3rd_platform);
  ASSERT_TRUE(game::load_scripts::GameEntry().IsValid);
  ASSERT_FALSE(eng_.gui().SceneNames().empty());
  ASSERT_GT(game::NetLoginListenerCount(ENetLoginEvent::ExitGame), 0u);

  game::script_modules::ResetAll();
  EXPECT_FALSE(game::g_game_client);
  EXPECT_FALSE(game::g_login_client);
  EXPECT_FALSE(game::g_login_3rd_platform);
  EXPECT_FALSE(game::load_scripts::GameEntry().IsValid) << "the game client's enter steps went with it";
  EXPECT_THAT(eng_.gui().SceneNames(), ::testing::IsEmpty()) << "every screen went, the preload screen too";
  EXPECT_EQ(eng_.timers().Count(), 0u);
  for (ENetLoginEvent e : {ENetLoginEvent::ExitGame, ENetLoginEvent::ServerListSucceeded, ENetLoginEvent::OnConnect})
    EXPECT_EQ(game::NetLoginListenerCount(e), 0u) << static_cast<int>(e);
  EXPECT_FALSE(game::CUIManage::Exists());
  EXPECT_FALSE(game::CTimerData::Exists());
  EXPECT_EQ(game::wov_bgm, nullptr);
  EXPECT_FALSE(game::g_enums().Has("EGameState"));
  EXPECT_EQ(game::CCommandExecutor_Get(), nullptr);

  // Nothing left over trips the next run: it loads and prints as the first did.
  eng_.console().Clear();
  // The reset removed the launch stage's screens as well, so the second run has to start from
  // launch, as the fixture did.
  game::launch::Run();
  LoadBothStages();
  EXPECT_FALSE(eng_.console().HasPart(std::string(38, '!')));
  // The expected lines are the login stage's paths followed by the game stage's, in one sequence.
  EXPECT_THAT(LoadedPaths(eng_), ElementsAreArray([&] {
                auto paths = BuiltPaths(game::script_modules::LoginStage());
                for (auto& p : BuiltPaths(game::script_modules::GameStage())) paths.push_back(p);
                return paths;
              }()));
  EXPECT_TRUE(game::g_game_client && game::g_login_client);
}

TEST_F(LoginStageTest, ModuleRaisingAScriptErrorIsReportedWithItsStackAndLoadingGoesOn) {
  static std::vector<std::string> ran;
  ran.clear();
  // "test/not_built" has no set-up function, so it is left out of the run: it prints no line and
  // counts as no failure. "test/broken" raises its error after its own line is printed, which is
  // why that path still appears among the loaded ones.
  static constexpr ScriptModule kList[] = {
      {"test/first", [] { ran.push_back("first"); }},
      {"test/broken", [] { game::g_fnDebugAssert(false, "set-up failed"); }},
      {"test/not_built"},
      {"test/last", [] { ran.push_back("last"); }},
  };
  eng_.console().Clear();
  game::script_init_login::Run(kList);
  EXPECT_THAT(ran, ElementsAre("first", "last"));
  const auto lines = eng_.console().Lines();
  // Guards the fixed indexes below: a short output fails here instead of reading past the end.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), "load scripts:\ttest/first");
  EXPECT_EQ(lines[1], "load scripts:\ttest/broken");
  EXPECT_EQ(lines[2].rfind("[ line :", 0), 0u) << lines[2];  // the stack
  // The stack can take any number of lines, so the row of marks is searched for; the message must
  // be the line right after it.
  const auto bang = std::find(lines.begin(), lines.end(), std::string(38, '!'));
  ASSERT_NE(bang, lines.end());
  ASSERT_NE(bang + 1, lines.end());
  EXPECT_EQ(*(bang + 1), "load scripts: test/broken: set-up failed");
  EXPECT_EQ(lines.back(), "load scripts:\ttest/last");
  EXPECT_THAT(LoadedPaths(eng_), ElementsAre("test/first", "test/broken", "test/last"));
}

// The game stage after a real login stage, with a game client of the test's own.
class GameStageTest : public StagesTest {
 protected:
  // The login stage must come first, since it makes the loading screen that the game stage shows.
  // The enter steps are set after it and capture this; the two actions merely log, while the three
  // checks also spend processor time.
  GameStageTest() {
    game::script_init_login::Run();
    game::load_scripts::SetGameEntry({
        .SendMessageEnterGame = [this] { Log("enter request"); },
        .IsValid = [this] { return Spend("valid?", valid_); },
        .EnterGame = [this] { Log("enter game"); },
        .IsLoadSceneBegin = [this] { return Spend("begun?", begun_); },
        .IsLoadSceneEnd = [this] { return Spend("ended?", ended_); },
    });
  }

  // Records a name only when it differs from the last one, so a polled check takes one place in
  // log_ however often it is asked, while calls_ counts each call. Five "valid?" in a row give one
  // log entry and a count of 5.
  void Log(std::string what) {
    if (log_.empty() || log_.back() != what) log_.push_back(what);
    ++calls_[what];
  }
  // A check that uses up a slice of the tick's budget, as a wait does.
  bool Spend(const std::string& what, bool answer) {
    Log(what);
    // The manual clock does not move by itself. Without this cost, a check that keeps answering
    // false would not use up the tick's budget.
    eng_.manual_clock()->AdvanceCpu(0.01);
    return answer;
  }
  // n modules that each take 0.02 s of processor time: two fill a tick.
  std::vector<ScriptModule> Modules(int n) {
    // The set-up is a captureless lambda, so it reaches the engine through a static pointer. The
    // pointer is set again on each call, because every test has an engine of its own.
    static engine::Engine* eng = nullptr;
    eng = &eng_;
    return std::vector<ScriptModule>(static_cast<std::size_t>(n),
                                     ScriptModule{"test/module", [] { eng->manual_clock()->AdvanceCpu(0.02); }});
  }
  void Tick(int n = 1) {
    // One step of 0.01 s is one tick of the loader. Advancing in separate steps lets n ticks pass,
    // each with a budget of its own.
    for (int i = 0; i < n; ++i) eng_.Advance(0.01);
  }

  std::vector<std::string> log_;
  std::map<std::string, int> calls_;
  bool valid_ = false, begun_ = false, ended_ = false;
};

TEST_F(GameStageTest, HundredModulesShowThePartsFiguresAndTheEnterRequestGoesOnce) {
  const auto modules = Modules(100);
  // The bar's full length: 100 modules at 1 each plus 12 for the closing steps. The checks below
  // show the split: the enter request 1, being let in 1, the scene load's begin 9 and its end 1.
  const double S = 112;
  game::load_scripts::Run(modules);
  EXPECT_EQ(Raised(EVTID::COMMAND_BEGIN), 1);
  ASSERT_TRUE(game::CLoadingUI_Get()->IsShowing());

  Tick();
  EXPECT_THAT(Bar(), DoubleNear(3 / S, 1e-12));  // two modules: the bar is at (j + 1) / S
  auto* common = static_cast<game::CLoadingPrefab*>(game::CLoadingUI_Get()->Piece(game::ECommandLoadingType::Common));
  // 3 / 112 is 2.68 %, and the label shows the whole number below it.
  EXPECT_EQ(common->lb_desc->text, "2%");
  // Together with the first tick that makes 50 ticks of two modules, so the list is done. The log
  // is still empty: the enter steps wait for the last module.
  Tick(49);
  EXPECT_THAT(Bar(), DoubleNear(100 / S, 1e-12));
  EXPECT_TRUE(log_.empty());

  // The next tick sends the enter request, then waits for entry within its budget.
  Tick();
  EXPECT_THAT(log_, ElementsAre("enter request", "valid?"));
  EXPECT_THAT(Bar(), DoubleNear(101 / S, 1e-12));
  Tick(20);
  EXPECT_THAT(Bar(), DoubleNear(101 / S, 1e-12));  // a waiting step adds nothing

  valid_ = true;
  // Within one tick the check succeeds, the game is entered and the next wait begins, so the bar
  // gains a single unit.
  Tick();
  EXPECT_THAT(log_, ElementsAre("enter request", "valid?", "enter game", "begun?"));
  EXPECT_THAT(Bar(), DoubleNear(102 / S, 1e-12));
  Tick(20);
  EXPECT_EQ(calls_["enter game"], 1);
  // One check in the tick above and at least one in each of the 20 ticks since make 21 or more,
  // while "enter game" stays at one call.
  EXPECT_GT(calls_["begun?"], 20);

  begun_ = true;
  // The begin of the scene load is worth 9 units, from 102 to 111. The end is still awaited, so
  // the screen stays open.
  Tick();
  EXPECT_THAT(Bar(), DoubleNear(111 / S, 1e-12));
  EXPECT_TRUE(game::CLoadingUI_Get()->IsShowing());
  ended_ = true;
  Tick();
  EXPECT_DOUBLE_EQ(Bar(), 1.0);
  EXPECT_EQ(calls_["enter request"], 1);
  EXPECT_EQ(calls_["enter game"], 1);
  // The loading screen closed at the end, which completed the loader.
  EXPECT_FALSE(game::CLoadingUI_Get()->IsShowing());
  EXPECT_EQ(game::CCommandExecutor_Get(), nullptr);
  EXPECT_EQ(Raised(EVTID::COMMAND_END), 1);
}

TEST_F(GameStageTest, RealListAddsTheDictionariesAndLoadsTheBuiltModulesInOrder) {
  // The login client chose English; a language of its own lays its texts over each file.
  game::CLanguageMgr::Get().ChangeLang("CH");
  // The login stage has loaded dictionaries too. Counting from here keeps them out of the figures
  // below.
  const std::size_t loads_before = eng_.dictionary().loads().size();
  eng_.console().Clear();
  game::load_scripts::Run();
  // The real list makes the game client, whose steps take over from the test's; they wait for
  // an enter reply that no server sends here, so the test lets the role in.
  game::CCommandExecutor_Get()->tick_max_index = 50;
  // Ends as soon as the client exists. The limit of 100 ticks makes a client that is not created
  // fail the assertion below instead of looping for ever.
  for (int i = 0; i < 100 && !game::g_game_client; ++i) Tick();
  ASSERT_TRUE(game::g_game_client);
  game::g_game_client->valid_for_enter = true;
  Tick();
  // Both scene-load flags are set at once, so the two remaining waits can pass without further
  // help.
  game::g_game_client->enter_game_state_begin = game::g_game_client->enter_game_state_end = true;
  Tick(10);
  EXPECT_EQ(game::CCommandExecutor_Get(), nullptr);
  EXPECT_THAT(LoadedPaths(eng_), ElementsAreArray(BuiltPaths(game::script_modules::GameStage())));
  EXPECT_EQ(LoadedPaths(eng_).front(), "script/game_event");
  EXPECT_FALSE(eng_.console().HasPart(std::string(38, '!')));
  // 42 additions, each in English with the current language laid over it; lang_pve twice. The
  // language screen's module adds the language names once more, as the 43rd.
  std::vector<std::string> english;
  const auto& loads = eng_.dictionary().loads();
  for (std::size_t i = loads_before; i < loads.size(); ++i)
    if (loads[i].lang == "EN") english.push_back(loads[i].path);
  ASSERT_EQ(english.size(), 43u);
  // 43 additions times two languages, English and CH, make 86 loads.
  ASSERT_EQ(loads.size() - loads_before, 86u);
  EXPECT_TRUE(english.back().ends_with("/language/lang_pre_language.xml"));
  // Removes the language screen's own addition, so the remaining 42 line up index by index with
  // kDictionaries.
  english.pop_back();
  EXPECT_EQ(std::count_if(english.begin(), english.end(),
                          [](const std::string& p) { return p.ends_with("/language/lang_pve.xml"); }),
            2);
  for (std::size_t i = 0; i < english.size(); ++i)
    EXPECT_TRUE(english[i].ends_with(game::load_scripts::kDictionaries[i])) << i;
  // The game stage's enumerations replace the login stage's.
  EXPECT_EQ(game::g_enums().Value("ECommandLoadingType", "Gate"), 1);
}

TEST_F(GameStageTest, MissingDictionaryAndMissingGameClientAreReportedAndTheLoadStillEnds) {
  assets_.Remove("/language/lang_news.xml");
  // An entry with no functions at all. A missing step is reported and passed over; waiting for the
  // answer of a check that is not there would keep the loader from ending.
  game::load_scripts::SetGameEntry({});
  game::load_scripts::Run(Modules(3));
  // The three modules need two ticks, which leaves three for the closing steps.
  Tick(5);
  EXPECT_TRUE(eng_.console().HasPart("lang_news.xml"));
  EXPECT_TRUE(eng_.console().HasPart("load_scripts: the game client has no enter request"));
  EXPECT_TRUE(eng_.console().HasPart("load_scripts: the game client has no scene-load end"));
  EXPECT_EQ(game::CCommandExecutor_Get(), nullptr);
  EXPECT_FALSE(game::CLoadingUI_Get()->IsShowing());
}

TEST_F(GameStageTest, EachRunHasAFreshModuleIndexAndEnterFlag) {
  // With every answer true from the start, no wait holds a run up, and three ticks are enough for
  // two modules and the closing steps.
  valid_ = begun_ = ended_ = true;
  for (int run = 0; run < 2; ++run) {
    game::load_scripts::Run(Modules(2));
    Tick(3);
    EXPECT_EQ(game::CCommandExecutor_Get(), nullptr);
  }
  // A module index or enter flag kept from the first run would make the second skip its work, and
  // these counts would stay at 1.
  EXPECT_EQ(calls_["enter request"], 2);
  EXPECT_EQ(calls_["enter game"], 2);
  EXPECT_EQ(Raised(EVTID::COMMAND_END), 2);
}

}  // namespace

namespace {

TEST_F(GameStageTest, TheScreenFrameworkModulesRegisterTheirScreens) {
  auto& manage = game::CUIManage::Singleton();
  EXPECT_NE(manage.GetUIController("CUICheckUI"), nullptr);
  EXPECT_NE(manage.GetUIController("CTooltipUI"), nullptr);
  EXPECT_EQ(manage.GetUIController("CTimerUI"), nullptr);  // a game-stage module
  game::g_fnToolTipTitle(game::g_tooltip_timeout, "hello");
  EXPECT_THAT(game::ui_touch::Shown(), ::testing::Contains("CTooltipUI/CTooltipTextPrefab1/0: hello"));

  valid_ = begun_ = ended_ = true;
  game::load_scripts::Run();
  // The real game client's waits spend no processor time on the manual clock.
  game::CCommandExecutor_Get()->tick_max_index = 50;
  // Enough ticks for the module that registers CTimerUI. Whether the load reaches its end does not
  // matter here.
  Tick(10);
  ASSERT_NE(manage.GetUIController("CTimerUI"), nullptr);
  int runs = 0;
  game::CTimerData::Singleton().AddFun(0.5, [&](const std::vector<game::Value>&) { ++runs; });
  // Advancing by exactly the delay is enough to make the function run, and it runs once.
  eng_.Advance(0.5);
  EXPECT_EQ(runs, 1);
}

}  // namespace
