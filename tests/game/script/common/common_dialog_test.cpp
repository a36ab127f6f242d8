/*
 * Opens the shared dialog through g_fnCommonDialog, touches it by control path and advances the
 * engine clock to see what it does. Each opening replaces the whole content of the one before. A
 * text function takes the place of the fixed text and is asked again each second while the dialog
 * shows. The fixture's log records what ran and in what order.
 */
#include "game/script/common/common_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/script/game_event.h"
#include "support/click_sound.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

constexpr const char* kRow = "CCommonDialogUI/CCommonDialogPrefab/CCommonDialogItemPrefab/4";

class CommonDialogTest : public test_support::UiFixture {
 protected:
  // Init() runs before the lookup, which finds the controller by name; the static_cast does not
  // check the type it gets.
  CommonDialogTest() {
    game::common_dialog::Init();
    ui_ = static_cast<game::CCommonDialogUI*>(Manage().GetUIController("CCommonDialogUI"));
  }
  engine::Control& Content() { return *game::ui_touch::Find(kRow); }
  static std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\nline" : "line");
    return text;
  }

  game::CCommonDialogUI* ui_ = nullptr;
};

TEST_F(CommonDialogTest, OpensWithItsTextsAndTheActionRunsBeforeTheClose) {
  // The action reads IsShowing() when it runs, so the log entry itself tells whether the close
  // came before or after it.
  game::g_fnCommonDialog("Stamina", "Buy stamina?", "Buy", [this] {
    log_.push_back(ui_->IsShowing() ? "buy while shown" : "buy after close");
  });
  EXPECT_TRUE(ui_->IsShowing());
  EXPECT_THAT(game::ui_touch::Shown(),
              ElementsAre("CCommonDialogUI/CCommonDialogPrefab/5: Stamina", "CCommonDialogUI/CCommonDialogPrefab/6[0]/4: Buy stamina?",
                          "CCommonDialogUI/CCommonDialogPrefab/2: Buy"));
  EXPECT_TRUE(game::ui_touch::Touch("CCommonDialogUI/CCommonDialogPrefab/1"));
  EXPECT_THAT(TakeLog(), ElementsAre("buy while shown"));
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_EQ(test_support::LastPlayedSound(*eng_), "/sound/button_1.wav");
}

TEST_F(CommonDialogTest, EveryWayOutClosesAndNothingSurvivesFromTheLastDialog) {
  // The second path is the action button, so this round also shows that "first action" does not
  // run when the replacing call gives no action.
  for (const char* path : {"CCommonDialogUI/CCommonDialogPrefab/0", "CCommonDialogUI/CCommonDialogPrefab/1",
                           "CCommonDialogUI/CVanoCommonBgPrefab/0"}) {
    game::g_fnCommonDialog("first", "text", "go", [this] { log_.push_back("first action"); });
    game::g_fnCommonDialog("second");  // replaces every parameter: no action, no text
    EXPECT_EQ(Content().text, "");
    EXPECT_TRUE(game::ui_touch::Touch(path));
    EXPECT_FALSE(ui_->IsShowing()) << path;
  }
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FALSE(ui_->timer.has_value());
  EXPECT_TRUE(ui_->gui_scene->timers().empty());
}

TEST_F(CommonDialogTest, TheTextFunctionIsAskedAtOpeningAndEverySecondWhileShown) {
  int calls = 0;
  // The text function wins over the fixed text: it is asked once at opening, once after the first
  // second and twice in the next two, giving 4. The close event then stops the count.
  game::g_fnCommonDialog("Stamina", "not shown", "ok", {}, [&] { return "left " + std::to_string(++calls); });
  EXPECT_EQ(Content().text, "left 1");
  eng_->Advance(1);
  EXPECT_EQ(Content().text, "left 2");
  eng_->Advance(2);
  EXPECT_EQ(Content().text, "left 4");
  eng_->events().Raise(game::EVTID::COMMON_DIALOG_CLOSE);
  eng_->Advance(3);
  EXPECT_EQ(calls, 4);
}

TEST_F(CommonDialogTest, FourLinesHalveTheSpacingAndEightQuarterIt) {
  // The row's label is 500 wide with a spacing of 8.
  struct Case {
    int lines;
    double spacing;
  };
  for (const Case& c : {Case{1, 8}, Case{3, 8}, Case{4, 4}, Case{8, 2}}) {
    game::g_fnCommonDialog("t", Lines(c.lines));
    EXPECT_EQ(Content().line_spacing, c.spacing) << c.lines;
    // A line is 20 high and the spacing counts only between lines: four lines give 80 + 3 * 4 =
    // 92, eight give 160 + 7 * 2 = 174.
    EXPECT_EQ(Content().height, c.lines * 20 + (c.lines - 1) * c.spacing) << c.lines;
    EXPECT_EQ(Content().width, 500);
  }
  // A live text that shrinks from four lines to three keeps the narrowed spacing.
  int n = 4;
  // The decrement comes after the read, so the opening gets four lines and the first tick three.
  // The height is then 68, where a fresh three-line text would have 76.
  game::g_fnCommonDialog("t", std::nullopt, std::nullopt, {}, [&] { return Lines(n--); });
  EXPECT_EQ(Content().line_spacing, 4);
  eng_->Advance(1);
  EXPECT_EQ(engine::Engine::Get().gui().metrics().LineCount(Content()), 3);
  EXPECT_EQ(Content().line_spacing, 4);
  EXPECT_EQ(Content().height, 3 * 20 + 2 * 4);
}

TEST_F(CommonDialogTest, HiddenByTheStackItStopsAskingAndRestartsWhenShownAgain) {
  test_support::TestScreen* below = Register("Below", {.open = 9101});
  test_support::TestScreen* over = Register("Over", {.open = 9102});
  eng_->events().Raise(9101);
  int calls = 0;
  game::g_fnCommonDialog("t", std::nullopt, std::nullopt, {}, [&] { return std::to_string(++calls); });
  eng_->events().Raise(9102);  // a new managed screen hides the sub-screens
  EXPECT_FALSE(ui_->IsShowing());
  eng_->Advance(3);
  EXPECT_EQ(calls, 1);
  over->Close();  // the screen beneath comes back with its sub-screens
  EXPECT_TRUE(below->IsShowing());
  EXPECT_TRUE(ui_->IsShowing());
  eng_->Advance(1);
  // One more call covers both the return and the second after it, so the three hidden seconds are
  // not caught up.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Content().text, "2");
}

}  // namespace
