/*
 * Checks the login stage's script helpers: the tooltip event, the native dialogs with their
 * default texts and callbacks, the platform and store review switches, and the label colours. The
 * fixture loads a small dictionary of its own and initialises the helpers on a fresh engine.
 * Dialog tests make a request, read what the engine's dialogs show and answer it by taps, while
 * the switch tests set device fields and globals and compare what the helpers report. The last
 * test uses an engine without any assets, to cover scenes and layouts that are not there.
 */
#include "game/login_res/common/script_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/script_config_gui.h"
#include "game/login_res/login_event.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;

// Changes ASCII letters only. As a title maker it makes visible which titles pass through the
// maker and which do not.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

class ScriptConfigTest : public ::testing::Test {
 protected:
  ScriptConfigTest() : eng_({.resource_root = assets_.root()}) {
    // The texts of ok and common_ok differ on purpose: a button reading "OK" or "Confirm" tells
    // which key its default came from.
    assets_.Write("/language/dialog_test.xml",
                  "<dictionary>"
                  "<text key=\"common_tip\"><EN>Notice</EN></text>"
                  "<text key=\"ok\"><EN>OK</EN></text>"
                  "<text key=\"common_ok\"><EN>Confirm</EN></text>"
                  "<text key=\"common_cancel\"><EN>Cancel</EN></text>"
                  "<text key=\"help_title\"><EN>Help</EN></text>"
                  "</dictionary>");
    eng_.dictionary().Load("/language/dialog_test.xml", "EN");
    game::script_config::Init();
  }
  ~ScriptConfigTest() override {
    // The title maker is kept outside the fixture, so one set by a test would otherwise change the
    // titles of the next.
    game::script_config::SetTitleMaker(nullptr);
    game::script_config::Init();
    game::launch::Reset();
  }

  // Throws when no dialog shows, so the test fails with a message instead of following a null
  // pointer. Call it again after each request rather than keep the reference.
  const engine::DialogRequest& Shown() {
    const engine::DialogRequest* shown = eng_.dialogs().Shown();
    if (!shown) throw std::runtime_error("no dialog shows");
    return *shown;
  }

  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(ScriptConfigTest, TooltipLineRaisesItsEventWithTheColourOnlyWhenGiven) {
  std::vector<engine::EventArgs> got;
  eng_.events().Register(game::EVTID::TOOLTIP_ADD_MSG, [&](int, const engine::EventArgs& a) { got.push_back(a); });
  game::g_fnToolTipTitle(3, "x");
  // The 3 and the third argument do not reach the event: its number stays 0. A colour is added as
  // a second text holding its number, so Green arrives as "2"; without one the list has a single
  // text.
  game::g_fnToolTipTitle(3, "y", "ignored", game::EToolTipColorType::Green);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].i, 0);
  EXPECT_THAT(got[0].texts, ElementsAre("x"));
  EXPECT_EQ(got[1].i, 0);
  EXPECT_THAT(got[1].texts, ElementsAre("y", "2"));
}

TEST_F(ScriptConfigTest, OkCancelDefaultsAndAnswers) {
  int oks = 0;
  // With no title or button texts given, they come from common_tip, common_ok and common_cancel.
  // No cancel callback is given either, so its handle is 0 while the ok handle is not.
  game::g_fnTooltipTitleOkCancel(0, "Leave the alliance?", [&] { ++oks; });
  const auto& d = Shown();
  EXPECT_EQ(d.kind, engine::DialogKind::OkCancel);
  EXPECT_EQ(d.mode, 0);
  EXPECT_EQ(d.text, "Leave the alliance?");
  EXPECT_EQ(d.title, "Notice");
  EXPECT_EQ(d.ok_text, "Confirm");
  EXPECT_EQ(d.cancel_text, "Cancel");
  EXPECT_NE(d.ok, 0u);
  EXPECT_EQ(d.cancel, 0u);
  EXPECT_EQ(d.flag, 0);
  EXPECT_EQ(d.align, engine::TextAlign::Center);
  EXPECT_TRUE(eng_.dialogs().TapOk());
  EXPECT_EQ(oks, 1);
  // The first tap closed the dialog, so a second finds none and the callback has run exactly once.
  EXPECT_FALSE(eng_.dialogs().TapOk());
  EXPECT_EQ(oks, 1);
}

TEST_F(ScriptConfigTest, TheTwoConfirmsTreatTheTitleDifferently) {
  game::script_config::SetTitleMaker(&Upper);
  struct Case {
    void (*show)(int, std::string_view, std::optional<std::string>, game::DialogCallback, std::optional<std::string>,
                 engine::TextAlign);
    std::optional<std::string> title;
    std::string expected;
  };
  // The first function passes every title through the maker and never looks a given one up, so
  // help_title becomes HELP_TITLE. The second looks the title up as a key and leaves the maker
  // out; a text that is no key stays as it is.
  const Case cases[] = {
      {&game::g_fnToopTipTitleConfirm, std::nullopt, "NOTICE"},
      {&game::g_fnToopTipTitleConfirm, "help_title", "HELP_TITLE"},  // a ready text, made a title
      {&game::g_fnToolTipTitleConfirm, std::nullopt, "Notice"},
      {&game::g_fnToolTipTitleConfirm, "help_title", "Help"},  // a key, formatted
      {&game::g_fnToolTipTitleConfirm, "Ready text", "Ready text"},
  };
  for (const auto& c : cases) {
    c.show(0, "body", c.title, {}, std::nullopt, engine::TextAlign::Left);
    const auto& d = Shown();
    EXPECT_EQ(d.kind, engine::DialogKind::Confirm);
    EXPECT_EQ(d.title, c.expected);
    EXPECT_EQ(d.ok_text, "OK");
    EXPECT_EQ(d.ok, 0u);
    EXPECT_EQ(d.align, engine::TextAlign::Left);
    // Closes the dialog, so that the next row's request is the one shown.
    eng_.dialogs().TapOk();
  }
  // Before a language manager exists the text stays as given.
  game::script_config::SetTitleMaker(nullptr);
  EXPECT_EQ(game::g_fnMakeTitle("Attack"), "Attack");
}

TEST_F(ScriptConfigTest, EditDialogHandsTheTypedTextToItsOkCallback) {
  std::string typed;
  bool cancelled = false;
  // The ok callback reads the typed text while it runs, after the tap. The arguments after it are
  // the title key, the cancel callback and the ok button's text, so the cancel handle is set here.
  game::g_fnTooltipTitleEditOkCancel(
      0, "New name", [&] { typed = game::g_fnGetTooltipEditString(); }, "help_title", [&] { cancelled = true; },
      "Rename");
  const auto& d = Shown();
  EXPECT_EQ(d.kind, engine::DialogKind::EditOkCancel);
  EXPECT_EQ(d.title, "Help");
  EXPECT_EQ(d.ok_text, "Rename");
  EXPECT_EQ(d.cancel_text, "Cancel");
  EXPECT_NE(d.cancel, 0u);
  eng_.dialogs().TypeEditText("Ulrich");
  eng_.dialogs().TapOk();
  EXPECT_EQ(typed, "Ulrich");
  EXPECT_FALSE(cancelled);
}

TEST_F(ScriptConfigTest, OkCallbackIsRequired) {
  // Run through the engine's Call, the error of the missing callback ends up as a console line
  // instead of leaving the test, and no dialog opens.
  eng_.Call("test", [] { game::g_fnTooltipTitleOkCancel(0, "text", {}); });
  eng_.Call("test", [] { game::g_fnTooltipTitleEditOkCancel(0, "text", {}); });
  EXPECT_TRUE(eng_.console().HasPart("g_fnTooltipTitleOkCancel needs an ok callback"));
  EXPECT_TRUE(eng_.console().HasPart("g_fnTooltipTitleEditOkCancel needs an ok callback"));
  EXPECT_EQ(eng_.dialogs().Shown(), nullptr);
}

TEST_F(ScriptConfigTest, ChannelParameterNamesOnePlatform) {
  // Goes one past the four known values: for 4 every helper must say no.
  for (int param = 0; param <= 4; ++param) {
    eng_.device().sdk_channel_param = param;
    EXPECT_EQ(game::g_fnIsIosApp(), param == 0) << param;
    EXPECT_EQ(game::g_fnIsIosPb(), param == 1) << param;
    EXPECT_EQ(game::g_fnIsAndroid(), param == 2) << param;
    EXPECT_EQ(game::g_fnIsWin32(), param == 3) << param;
  }
}

TEST_F(ScriptConfigTest, StoreReviewCountsOnIosOnlyAndDecidesTheTutorial) {
  struct Case {
    int platform;
    bool mainland;
    bool tishen;
    bool cm_tishen;
    bool guide;
    bool review;
    bool guide_on;
    bool google;
    bool facebook;
  };
  // In these rows the guide is on when it is enabled and no review counts, Facebook is on outside
  // the mainland build, and Google needs a platform other than iOS as well. Platform 2 is iOS. The
  // rows set the two review flags apart so that reading the wrong one shows.
  const Case cases[] = {
      // On another platform the review flags count for nothing.
      {0, false, true, true, true, false, true, true, true},
      {1, false, true, false, false, false, false, true, true},
      {1, true, true, true, true, false, true, false, false},
      // iOS outside the mainland reads the IosAudit flag; Google is off on iOS anyway.
      {2, false, true, false, true, true, false, false, true},
      {2, false, false, true, true, false, true, false, true},
      // Mainland iOS reads its own twin flag.
      {2, true, true, false, true, false, true, false, false},
      {2, true, false, true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    // Each row sets every input anew, so none carries over from the row before.
    eng_.device().runtime_platform = c.platform;
    eng_.device().mainland_build = c.mainland;
    game::g_version_ios_tishen = c.tishen;
    game::g_version_ios_cm_tishen = c.cm_tishen;
    game::g_guide_enable = c.guide;
    const std::string at = "platform " + std::to_string(c.platform) + (c.mainland ? " mainland" : "") +
                           (c.tishen ? " tishen" : "") + (c.cm_tishen ? " cm" : "");
    EXPECT_EQ(game::g_fnCheckIsIosTiShen(), c.review) << at;
    EXPECT_EQ(game::g_fnIsGuideEnable(), c.guide_on) << at;
    EXPECT_EQ(game::g_fnIsEnableGoogle(), c.google) << at;
    EXPECT_EQ(game::g_fnIsEnableFackbook(), c.facebook) << at;
    EXPECT_EQ(game::g_fnIsMainLandVersion(), c.mainland) << at;
  }
}

TEST_F(ScriptConfigTest, ScriptApiVersionIsZeroWhenTheEngineHasNone) {
  EXPECT_EQ(game::g_fnGetScriptApiVer(), 0);
  eng_.device().script_api_version = 7;
  EXPECT_EQ(game::g_fnGetScriptApiVer(), 7);
}

}  // namespace

namespace {

// The scene is used without a null check, so call this after a dialog request has created it.
engine::Layout* NotifyLayout(engine::Engine& eng, const char* path) {
  return eng.gui().FindScene(engine::NativeDialogs::kScene)->FindLayout(path);
}

TEST_F(ScriptConfigTest, EveryDialogEnablesTheBackgroundTapAndClearsTheLinkCallbacks) {
  // The first three entries must follow the order of DialogKind, because the shown dialog's kind
  // is used below as an index. The background layout comes last and belongs to no kind.
  const char* labels[] = {engine::NativeDialogs::kConfirmLayout, engine::NativeDialogs::kOkCancelLayout,
                          engine::NativeDialogs::kEditOkCancelLayout, engine::NativeDialogs::kBackgroundLayout};
  const std::function<void()> requests[] = {
      [] { game::g_fnToopTipTitleConfirm(0, "a"); },
      [] { game::g_fnToolTipTitleConfirm(0, "b"); },
      [] { game::g_fnTooltipTitleOkCancel(0, "c", [] {}); },
      [] { game::g_fnTooltipTitleEditOkCancel(0, "d", [] {}); },
  };
  for (const auto& request : requests) {
    std::vector<std::string> links;
    request();
    // Set after the request, since a request switches the background tap on again and clears the
    // links.
    game::g_fnSetEnableBackgroundClick(false);
    game::g_fnTooltipSetHyperlinkCallback([&](engine::Control&, const engine::LinkInput& in) { links.push_back(in.link); });
    for (const char* path : labels) EXPECT_TRUE(NotifyLayout(eng_, path)->Find(0)->on_link) << path;
    EXPECT_FALSE(eng_.dialogs().TapBackground());  // the touch area is off
    engine::Control* text = NotifyLayout(eng_, labels[static_cast<int>(Shown().kind)])->Find(0);
    EXPECT_TRUE(eng_.gui().TapLink(*text, {"role:9", "", 0, 0}));
    EXPECT_THAT(links, ElementsAre("role:9"));
    // This also drops the callbacks that refer to links, a local of this round.
    request();  // a new request switches both back
    for (const char* path : labels) EXPECT_FALSE(NotifyLayout(eng_, path)->Find(0)->on_link) << path;
    EXPECT_TRUE(NotifyLayout(eng_, engine::NativeDialogs::kBackgroundLayout)->Find(10)->enabled);
    // Closes every dialog still open, so the next request starts with none.
    while (eng_.dialogs().TapBackground()) {
    }
  }
}

TEST_F(ScriptConfigTest, SwitchLabelColorComparesTheTwoNumbers) {
  using game::ELabelColorType;
  // Scales channels from 0 to 255 down to 0 to 1, fully opaque.
  const auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.0, g / 255.0, b / 255.0, 1}; };
  struct Case {
    int64_t first, second;
    std::optional<ELabelColorType> type;
    engine::Color foreground;
    std::optional<engine::Color> background;
  };
  // The first number is compared with the second: above, equal and below give different
  // foregrounds. Only the Transcation rows set a background as well; the others leave it empty.
  const Case cases[] = {
      {5, 3, std::nullopt, rgb(255, 50, 32), std::nullopt},
      {3, 3, ELabelColorType::Common, rgb(255, 255, 255), std::nullopt},
      {4, 3, ELabelColorType::Transcation, rgb(255, 77, 53), rgb(5, 53, 65)},
      {-1, 3, ELabelColorType::Transcation, rgb(255, 226, 0), rgb(138, 68, 0)},
  };
  game::g_fnToopTipTitleConfirm(0, "a");  // loads the dialog layouts
  engine::Control* label = NotifyLayout(eng_, engine::NativeDialogs::kConfirmLayout)->Find(0);
  ASSERT_NE(label, nullptr);
  for (const auto& c : cases) {
    // Cleared for each row, so a background left by an earlier one cannot be mistaken for this
    // row's result.
    label->foreground.reset();
    label->background.reset();
    game::g_fnUtilsGuiSwitchLabelColor(label, c.first, c.second, c.type);
    EXPECT_EQ(label->foreground, c.foreground) << c.first << " " << c.second;
    EXPECT_EQ(label->background, c.background) << c.first << " " << c.second;
  }
  game::g_fnUtilsGuiSwitchLabelColor(label, 9, 1, static_cast<ELabelColorType>(7));  // another type
  // A type outside the named ones gives this yellow even though 9 is above 1.
  EXPECT_EQ(label->foreground, rgb(255, 226, 0));
  // A null label is accepted and nothing happens.
  game::g_fnUtilsGuiSwitchLabelColor(nullptr, 9, 1);
}

TEST(ScriptConfigNoScene, BackgroundAndLinkHelpersSkipWhatIsMissing) {
  engine::Engine eng({});
  // No dialog has been requested yet, so this call and the next find nothing to change and must
  // simply return.
  game::g_fnSetEnableBackgroundClick(false);
  game::g_fnTooltipSetHyperlinkCallback({});
  game::g_fnToopTipTitleConfirm(0, "no layouts");  // the scene holds none of its layouts
  EXPECT_NE(eng.gui().FindScene(engine::NativeDialogs::kScene), nullptr);
  // The request counts as shown even without its layouts, so a background tap still answers it.
  EXPECT_TRUE(eng.dialogs().TapBackground());
  game::launch::Reset();
}

}  // namespace
