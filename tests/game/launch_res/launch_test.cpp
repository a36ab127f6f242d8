/*
 * Boots the game's launch code on an engine built over temporary asset files and checks what it
 * leaves behind. Most tests change the device, the settings or a file first and then call Boot,
 * since start-up reads these as it runs. Results are read back from the engine: console lines,
 * dictionary loads, raised events, the current state, and the two layouts of the preload scene.
 * Later tests raise events or fire net login events after Boot to see the bar, the notices and the
 * registered listeners react. The tests at the end need no boot, as they cover text formatting and
 * splitting.
 */
#include "game/launch_res/launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/common/launch_language.h"
#include "game/launch_res/preload/launch_preload.h"
#include "game/launch_res/string_format.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;
using E = engine::NetLoginEvent;

// The order of the two data members matters: assets_ is built first because the engine takes its
// root, and it is destroyed last. The destructor body runs before either of them goes, so Reset
// still has a live engine to work on.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() : eng_({.resource_root = assets_.root()}) {}
  ~LaunchTest() override { game::launch::Reset(); }

  // Not part of the constructor, so that a test can set the device language, saved settings or
  // asset files beforehand. Booting twice in one test needs a Reset in between.
  void Boot() { game::launch::Run(); }

  // Looks the layout up afresh on each call, so a pointer from before a DestroyScene is never
  // reused. It gives null when the scene does not exist; Bar and Label dereference the result
  // unchecked and so need a booted scene.
  engine::Layout* PreloadLayout() {
    engine::Scene* scene = eng_.gui().FindScene(game::launch_preload::kSceneName);
    return scene ? scene->FindLayout("launch_preload") : nullptr;
  }
  engine::Layout* BackgroundLayout() {
    engine::Scene* scene = eng_.gui().FindScene(game::launch_preload::kSceneName);
    return scene ? scene->FindLayout("back_ground_loading") : nullptr;
  }
  double Bar() { return PreloadLayout()->Find(1, engine::ControlKind::Progress)->progress; }
  std::string Label(int id) { return PreloadLayout()->Find(id, engine::ControlKind::Label)->text; }

  // Turns each recorded load into one string, such as "/language/lang_login.xml PT safe", so that
  // a single ElementsAre checks path, language, flag and order together.
  std::vector<std::string> DictionaryLoads() {
    std::vector<std::string> out;
    for (const auto& l : eng_.dictionary().loads())
      out.push_back(l.path + " " + l.lang + (l.safe ? " safe" : ""));
    return out;
  }

  // The progress value travels as text, which lets a test also send something that is not a
  // number.
  void Progress(const char* text) {
    eng_.events().Raise(game::EVTID::LOGIN_PROGRESS_CHANGED, engine::Args(0, text));
  }

  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(LaunchTest, DeviceLanguageGoesThroughTheMapWholeCodeThenPrefix) {
  // Only the bare prefix has a row, so pt_BR must miss as a whole code first and then find PT
  // through "pt".
  assets_.Write("/wov/lang_map.wov", "wov 1\nId:INT\tLang:STRING\tCodeName:STRING\n1\tpt\tPT\nend\n");
  // Portuguese without its own file of the launch texts: only the rows' texts lay over English.
  assets_.Remove("/language/PT/lang_launch.xml");
  eng_.device().language = "pt_BR";
  Boot();
  EXPECT_EQ(game::g_fnGetLaunchLanguage(), "PT");
  auto lines = eng_.console().Lines();
  auto choose = std::find(lines.begin(), lines.end(), "preload choose default lang...");
  ASSERT_NE(choose, lines.end());
  // The line after the match is dereferenced next, so it has to exist; the check also demands that
  // the result is logged directly after the choice.
  ASSERT_NE(choose + 1, lines.end());
  EXPECT_EQ(*(choose + 1), "preload lang = PT");
  // Each file is loaded in English first and then in PT with the flag set. The order gives the
  // overlay its effect: the later texts replace the earlier ones key by key.
  EXPECT_THAT(DictionaryLoads(),
              ElementsAre("/language/lang_launch.xml EN", "/language/lang_launch.xml PT safe",
                          "/language/lang_login.xml EN", "/language/lang_login.xml PT safe"));
  // The overlay wins where it has a text; English stays where it has none.
  EXPECT_EQ(eng_.dictionary().Translate("login_account"), "Entrando...");
  EXPECT_EQ(eng_.dictionary().Translate("loading_zhuzuoquanren"), "Copyright notice");
}

TEST_F(LaunchTest, WholeRegionCodeWinsOverItsPrefix) {
  // Both rows fit zh_TW, and the shorter one stands first, so a search that took the first fit
  // would answer CN. The device writes an underscore where the map has a hyphen.
  assets_.Write("/wov/lang_map.wov",
                "wov 1\nId:INT\tLang:STRING\tCodeName:STRING\n1\tzh\tCN\n2\tzh-TW\tTW\nend\n");
  eng_.device().language = "zh_TW";
  Boot();
  EXPECT_EQ(game::g_fnGetLaunchLanguage(), "TW");
}

TEST_F(LaunchTest, SavedLanguageWinsAndMissingDeviceLanguageGivesEnglish) {
  // An empty saved value means the setting is absent, and an empty device value means the device
  // reports no language.
  struct Case {
    std::optional<std::string> saved;
    std::optional<std::string> device;
    std::string expected;
    bool chooses_default;
  };
  const Case cases[] = {
      {"XX", "pt_BR", "XX", false},  // no map row maps to XX: still used
      {std::nullopt, std::nullopt, "EN", true},
      {std::nullopt, "ja_JP", "EN", true},  // neither ja-JP nor ja in the map
  };
  for (const auto& c : cases) {
    // Lines logged for the previous case would otherwise satisfy, or spoil, the console checks
    // below.
    engine::Engine::Get().console().Clear();
    // The setting outlives a loop turn, so without the Remove the XX of the first case would win
    // in the later ones too.
    if (c.saved) eng_.settings().SetString("user_lang", *c.saved);
    else eng_.settings().Remove("user_lang");
    eng_.device().language = c.device;
    // Only the language step is run, once per case, and it must decide anew each time instead of
    // keeping its earlier answer.
    game::launch_language::Init();
    EXPECT_EQ(game::g_fnGetLaunchLanguage(), c.expected);
    EXPECT_EQ(eng_.console().Has("preload choose default lang..."), c.chooses_default) << c.expected;
    EXPECT_TRUE(eng_.console().Has("preload lang = " + c.expected));
  }
}

TEST_F(LaunchTest, EnglishLoadsEachLaunchDictionaryOnce) {
  Boot();
  // English is the base that other languages lie over, so no second load with the flag follows
  // when it is itself the chosen language.
  EXPECT_THAT(DictionaryLoads(), ElementsAre("/language/lang_launch.xml EN", "/language/lang_login.xml EN"));
}

TEST_F(LaunchTest, MalformedDictionaryIsReportedAndBootGoesOn) {
  // The closing dictionary tag is missing, so the file cannot be parsed. It has no login_account
  // either, so the text checked below must come from elsewhere.
  assets_.Write("/language/lang_launch.xml", "<dictionary><text key=\"a\"><EN>x</EN></text>");
  Boot();
  EXPECT_TRUE(eng_.console().HasPart("lang_launch.xml"));
  EXPECT_EQ(eng_.dictionary().Translate("login_account"), "Logging in...");
  EXPECT_NE(PreloadLayout(), nullptr);
  // The splash leads on to the update check's Preloading.
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Preloading));
}

TEST_F(LaunchTest, BootLeavesSplashTheUpdateCheckAndASeed) {
  Boot();
  // The state has already moved on to Preloading when Boot returns, so the passage through Splash
  // can only be seen in the event history. Exactly one entry is expected.
  int splash = 0;
  for (const auto& r : eng_.events().History())
    splash += r.id == game::EVTID::GE_GAME_STATE_ENTER && r.args.i == static_cast<int>(game::EGameState::Splash);
  EXPECT_EQ(splash, 1);
  EXPECT_EQ(eng_.states().Current(), static_cast<int>(game::EGameState::Preloading)) << "the update check's state";
  EXPECT_EQ(eng_.net_login().update_checks(), 1);
  // The seed is the calendar time as a whole number, so the comparison relies on the clock giving
  // the same value here as during the boot.
  EXPECT_EQ(eng_.random().seed(), static_cast<uint64_t>(eng_.clock().CalendarNow()));
  EXPECT_TRUE(eng_.net_login().HasEventCallback());
  const auto& clear = eng_.camera_clear_color();
  EXPECT_TRUE(clear.clear);
  EXPECT_EQ(clear.a, 0);
}

TEST_F(LaunchTest, PreloadScreenShowsLogoVersionAndMainlandNotices) {
  eng_.device().display_version = "2.3.4";
  eng_.settings().SetString("user_lang", "PT");
  Boot();
  EXPECT_EQ(BackgroundLayout()->Find(0, engine::ControlKind::Image)->image, "/image/logo/logo_pt.png");
  EXPECT_EQ(Label(5), "2.3.4");
  // Label 4 carries the net login notices and stays empty until one is raised. Label 7 is the
  // first of three notices filled only for a mainland build.
  EXPECT_EQ(Label(4), "");
  EXPECT_EQ(Label(7), "");
  EXPECT_TRUE(PreloadLayout()->visible());
  EXPECT_TRUE(BackgroundLayout()->visible());

  game::launch::Reset();
  // With the old scene destroyed, whatever the checks below read can only come from the second
  // boot.
  eng_.gui().DestroyScene(game::launch_preload::kSceneName);
  eng_.device().mainland_build = true;
  eng_.settings().SetString("user_lang", "QQ");  // no language row: no logo
  Boot();
  EXPECT_EQ(BackgroundLayout()->Find(0, engine::ControlKind::Image)->image, "");
  EXPECT_EQ(Label(7), "Copyright notice");
  EXPECT_EQ(Label(8), "Publication approval number");
  EXPECT_EQ(Label(9), "Online publishing licence");
}

TEST_F(LaunchTest, WideScreenRule) {
  // The factor is the screen's aspect ratio over 16:9, never below 1. 2340 by 1080 gives 2.1667 /
  // 1.7778 = 1.21875, 1920 by 1080 gives exactly 1, and 1024 by 768 would give 0.75 but stays at
  // 1.
  EXPECT_DOUBLE_EQ(game::launch_preload::WideScreenScale(2340, 1080, 1280), 1.21875);
  EXPECT_DOUBLE_EQ(game::launch_preload::WideScreenScale(1920, 1080, 1280), 1.0);
  EXPECT_DOUBLE_EQ(game::launch_preload::WideScreenScale(1024, 768, 1280), 1.0);
  eng_.device().screen_width = 2340;
  eng_.device().screen_height = 1080;
  Boot();
  // Only the width is stretched; y stays at 1.
  EXPECT_DOUBLE_EQ(PreloadLayout()->scale().x, 1.21875);
  EXPECT_DOUBLE_EQ(PreloadLayout()->scale().y, 1.0);
  EXPECT_DOUBLE_EQ(BackgroundLayout()->scale().x, 1.21875);
}

TEST_F(LaunchTest, ProgressIsClampedAndNonNumbersIgnored) {
  Boot();
  struct Case {
    const char* text;
    double bar;
  };
  // The cases share one bar and depend on their order, because ignored text leaves the value of
  // the case before it. "abc" keeps the 1.0 that 1.5 was clamped to, the empty text keeps 0.0, and
  // "nan" and "0.3x" keep 0.25. Spaces around a number are accepted, but a number with a tail is
  // refused whole, not read as 0.3.
  const Case cases[] = {{"0.5", 0.5}, {"1.5", 1.0}, {"abc", 1.0}, {"-0.2", 0.0},
                        {"", 0.0},    {" 0.25 ", 0.25}, {"nan", 0.25}, {"0.3x", 0.25}};
  for (const auto& c : cases) {
    Progress(c.text);
    EXPECT_DOUBLE_EQ(Bar(), c.bar) << '"' << c.text << '"';
  }
}

TEST_F(LaunchTest, StateEventsOfPreloadingShowAndHideAndResetHides) {
  Boot();
  const int preloading = static_cast<int>(game::EGameState::Preloading);
  // The events are raised directly, without asking for a state change, so just the handlers'
  // reaction to the state number in the argument is tested.
  eng_.events().Raise(game::EVTID::GE_GAME_STATE_LEAVE, preloading);
  EXPECT_FALSE(PreloadLayout()->visible());
  EXPECT_FALSE(BackgroundLayout()->visible());
  // Entering some other state must not bring the screen back.
  eng_.events().Raise(game::EVTID::GE_GAME_STATE_ENTER, static_cast<int>(game::EGameState::Login));
  EXPECT_FALSE(PreloadLayout()->visible());
  eng_.events().Raise(game::EVTID::GE_GAME_STATE_ENTER, preloading);
  EXPECT_TRUE(PreloadLayout()->visible());
  // The screen was shown again just above, so ResetAll has something to hide.
  eng_.gui().ResetAll();
  EXPECT_FALSE(PreloadLayout()->visible());
  EXPECT_FALSE(BackgroundLayout()->visible());
}

TEST_F(LaunchTest, NetLoginEventsShowTheirNotices) {
  Boot();
  struct Case {
    E event;
    std::optional<std::string> param;
    std::string notice;
  };
  // The parameter is put into the notice's text. Without one its place is left empty, which is why
  // the fourth notice ends in a space.
  const Case cases[] = {
      {E::LoginSdk, std::nullopt, "Logging in..."},
      {E::ServerListFailed, std::nullopt, "Server list failed"},
      {E::ResourceUpdate, "3/7", "Updating resources 3/7"},
      {E::ResourceUpdate, std::nullopt, "Updating resources "},
      {E::ResourceCheckUpdate, std::nullopt, "Checking for resource updates..."},
  };
  for (const auto& c : cases) {
    eng_.net_login().Fire(c.event, c.param);
    EXPECT_EQ(Label(4), c.notice);
  }
  // Events without a notice of their own leave the notice as it was.
  eng_.net_login().Fire(E::OnConnect);
  eng_.net_login().Fire(E::AppUpdate);
  eng_.net_login().Fire(E::LoginInit);
  EXPECT_EQ(Label(4), "Checking for resource updates...");
}

TEST_F(LaunchTest, NewestListenerFirstThenTheBootsNotice) {
  Boot();
  std::vector<std::string> calls;
  // Counts the notices raised so far. Each listener writes the count down when it is called, so a
  // 0 shows that it ran before the boot's own notice.
  auto notices = [&] { return test_support::RaisedCount(eng_.events(), game::EVTID::LOGIN_PROGRESS_NOTICE); };
  game::g_fnRegisterNetLoginEventHandler(E::LoginSdk, [&](E, const auto&, const auto&) {
    calls.push_back("A" + std::to_string(notices()));
  });
  game::g_fnRegisterNetLoginEventHandler(E::LoginSdk, [&](E, const auto& param, const auto& extras) {
    calls.push_back("B" + std::to_string(notices()) + param.value_or("-") + std::to_string(extras.size()));
  });
  eng_.net_login().Fire(E::LoginSdk, "p", {"x", "y"});
  // "B0p2" reads as listener B, no notice yet, parameter "p", two extras. B was registered last
  // and is called first.
  EXPECT_THAT(calls, ElementsAre("B0p2", "A0"));
  EXPECT_EQ(notices(), 1);
}

TEST_F(LaunchTest, ListenerOfAGoneOwnerIsSkipped) {
  Boot();
  int calls = 0;
  auto owner = std::make_shared<int>(1);
  // The listener is tied to its owner through a weak pointer, so registering it does not keep the
  // owner alive. The lambda itself could still be called after the owner is gone; the expired
  // pointer is what stops it.
  game::g_fnRegisterNetLoginEventHandler(E::QueryUid, [&](E, const auto&, const auto&) { ++calls; },
                                         std::weak_ptr<const void>(owner));
  eng_.net_login().Fire(E::QueryUid);
  owner.reset();
  eng_.net_login().Fire(E::QueryUid);
  EXPECT_EQ(calls, 1);
}

TEST_F(LaunchTest, ExitGameDropsEveryListenerAfterCallingThem) {
  Boot();
  std::vector<std::string> calls;
  game::g_fnRegisterNetLoginEventHandler(E::ExitGame, [&](E, const auto&, const auto&) { calls.push_back("exit"); });
  game::g_fnRegisterNetLoginEventHandler(E::LoginSdk, [&](E, const auto&, const auto&) { calls.push_back("login"); });
  eng_.net_login().Fire(E::ExitGame);
  // The first ExitGame reached its listener and then emptied the lists of all events, so neither
  // this call nor the LoginSdk after it finds anyone.
  eng_.net_login().Fire(E::ExitGame);
  eng_.net_login().Fire(E::LoginSdk);
  EXPECT_THAT(calls, ElementsAre("exit"));
  // New listeners are heard again.
  game::g_fnRegisterNetLoginEventHandler(E::LoginSdk, [&](E, const auto&, const auto&) { calls.push_back("again"); });
  eng_.net_login().Fire(E::LoginSdk);
  EXPECT_THAT(calls, ElementsAre("exit", "again"));
}

TEST_F(LaunchTest, RegisteringWithoutAFunctionFailsTheAssertion) {
  Boot();
  // Clears what the boot logged, so the location text checked below must come from the failed
  // assertion.
  eng_.console().Clear();
  EXPECT_THROW(game::g_fnRegisterNetLoginEventHandler(E::LoginSdk, nullptr), engine::ScriptError);
  EXPECT_TRUE(eng_.console().HasPart("[ line : "));
}

TEST(LaunchStringFormat, PlaceholdersTakeTheirArgumentsOrStay) {
  engine::Engine eng({});
  // The texts are loaded from memory, so no asset files are needed. "k" has two ordinary
  // placeholders, and "z" collects the odd forms.
  ASSERT_TRUE(eng.dictionary().LoadBytes(
      "test", "<dictionary><text key=\"k\"><EN>{1} of {2}</EN></text><text key=\"z\"><EN>{0}{01}{x}{1</EN></text></dictionary>",
      "EN", false));
  EXPECT_EQ(game::g_fnStringFormat("k", "3"), "3 of {2}");
  // A false argument leaves its own placeholder standing but still uses up its position, so 7 goes
  // to {2}.
  EXPECT_EQ(game::g_fnStringFormat("k", false, 7), "{1} of 7");
  // A floating-point number keeps its ".0" even when whole, while the integer 5 is written bare.
  EXPECT_EQ(game::g_fnStringFormat("k", 5, 2.0), "5 of 2.0");
  // Numbering starts at 1, so {0} stays, while {01} counts as 1 and takes the "a". {x} is no
  // number and {1 is never closed, so both stay as written.
  EXPECT_EQ(game::g_fnStringFormat("z", "a"), "{0}a{x}{1");
  EXPECT_EQ(game::g_fnStringFormat("missing_key"), "missing_key");
}

TEST(LaunchSplit, RunsOfNonSeparatorCharacters) {
  // Two separators in a row give no empty piece between them, and those at either end give none
  // either.
  EXPECT_THAT(game::g_fnCommonSplitString("a,,b", ","), ElementsAre("a", "b"));
  EXPECT_THAT(game::g_fnCommonSplitString("-pt--BR-", "-"), ElementsAre("pt", "BR"));
  // Each character of the second argument separates on its own; it is not matched as one string.
  EXPECT_THAT(game::g_fnCommonSplitString("a b;c", " ;"), ElementsAre("a", "b", "c"));
  EXPECT_TRUE(game::g_fnCommonSplitString("", ",").empty());
}

TEST(LaunchSplit, SeparatorsAreACharacterClass) {
  struct Case {
    const char* text;
    const char* separators;
    std::vector<std::string> pieces;
  };
  // With "0-" and "-0" both the zero and the hyphen separate, so "x-y0z" falls into three pieces
  // either way. The reversed "c-a" does not even cover its own end letters. Ranges respect case,
  // so "A-Z" leaves the "b" of "AbC".
  const Case cases[] = {
      {"a1b9c", "0-9", {"a", "b", "c"}},        // a range
      {"x-y0z", "0-", {"x", "y", "z"}},         // a trailing "-" is itself
      {"x-y0z", "-0", {"x", "y", "z"}},         // so is a leading one
      {"a]b^c", "]^", {"a", "b", "c"}},         // "]" and "^" are plain
      {"a\\b.c", "\\", {"a", "b.c"}},          // no escape character
      {"abc", "c-a", {"abc"}},                  // a reversed range holds nothing
      {"AbC", "A-Z", {"b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::g_fnCommonSplitString(c.text, c.separators), c.pieces) << c.text << " / " << c.separators;
}

}  // namespace
