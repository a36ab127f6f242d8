/*
 * Checks the tip dialog, which is opened, moved and filled by TIP_DIALOG_OPEN and closed by its
 * own event or a tap on the background. The event carries the kind as its integer and the
 * position, description and title as texts, with an optional format mode at the end. The body
 * takes its height from the laid-out description while its width stays fixed. A request that is
 * refused must leave the dialog exactly as it was, whether shown or hidden.
 */
#include "game/script/common/ui_tip_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "game/script/game_event.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

class TipDialogTest : public test_support::UiFixture {
 protected:
  TipDialogTest() {
    game::ui_tip_dialog::Init();
    ui_ = static_cast<game::CTipDialogUI*>(Manage().GetUIController("CTipDialogUI"));
  }
  // The handler reads the texts by place, so the format mode can only follow the title. The
  // position is passed as text, which lets a test send one that is no number.
  void Open(int kind, const std::string& x, const std::string& y, const std::string& text,
            std::optional<std::string> format = std::nullopt) {
    engine::EventArgs args{kind, 0, {x, y, text, "title"}};
    if (format) args.texts.push_back(*format);
    eng_->events().Raise(game::EVTID::TIP_DIALOG_OPEN, std::move(args));
  }
  // "x,y WxH inner WxH outer WxH" of the body.
  std::string Geometry() const {
    const game::CTipDialogPrefab& b = *ui_->ui_main;
    // Cuts off fractions, so a position such as 500.5 has to be checked on gui itself.
    auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
    return n(b.gui->x()) + "," + n(b.gui->y()) + " " + n(b.gui->width()) + "x" + n(b.gui->height()) + " inner " +
           n(b.img_bg_inner->width) + "x" + n(b.img_bg_inner->height) + " outer " + n(b.img_bg_outer->width) + "x" +
           n(b.img_bg_outer->height);
  }

  game::CTipDialogUI* ui_ = nullptr;
};

TEST_F(TipDialogTest, HeightFollowsTheTextAndTheWidthStays) {
  // The description is 280 wide: 28 characters a line, 20 high each; the layout's body is
  // 300 x 120 with the text at y 10.
  struct Case {
    int kind;
    std::string text;
    std::string geometry;
  };
  // The body is 31 higher than the text and the outer frame adds 10 each way. Sixty characters at
  // 28 a line take three lines, 60 high, giving 91 and 101; eight full lines give 160, then 191
  // and 201.
  const Case cases[] = {
      {0, "Short", "370,180 300x51 inner 300x51 outer 310x61"},
      {7, std::string(60, 'a'), "370,180 300x91 inner 300x91 outer 310x101"},
      {0, std::string(8 * 28, 'b'), "370,180 300x191 inner 300x191 outer 310x201"},
  };
  for (const Case& c : cases) {
    Open(c.kind, "370", "180", c.text);
    EXPECT_TRUE(ui_->IsShowing());
    EXPECT_EQ(Geometry(), c.geometry) << c.text;
    EXPECT_EQ(ui_->ui_main->rlb_desc->text, c.text);
    EXPECT_EQ(ui_->ui_main->lb_extra->text, "");
  }
}

TEST_F(TipDialogTest, ASecondTipReplacesTextAndPositionAndATapBesideItCloses) {
  Open(0, "10", "20", "first");
  Open(0, "500.5", "300", "second");
  EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("CTipDialogUI/CTipDialogPrefab/3: /image/gui_2/tip_bg_out.png",
                                                   "CTipDialogUI/CTipDialogPrefab/4: /image/gui_2/tip_bg_in.png",
                                                   "CTipDialogUI/CTipDialogPrefab/1: second"));
  EXPECT_EQ(ui_->ui_main->gui->x(), 500.5);
  // The body lies in front of the full-screen background.
  const auto& layouts = ui_->gui_scene->layouts();
  // Later layouts are drawn over earlier ones, so the body has to be the last.
  EXPECT_EQ(layouts.back()->name(), "CTipDialogPrefab");
  EXPECT_TRUE(game::ui_touch::Touch("CTipDialogUI/CVanoCommonBgPrefab/0"));
  EXPECT_FALSE(ui_->IsShowing());
  EXPECT_THAT(game::ui_touch::Shown(), IsEmpty());
}

// Forty characters would wrap to two lines, 40 high, without the format mode; with it the height
// stays at one line of 20.
TEST_F(TipDialogTest, AFormatModeKeepsTheDescriptionOnOneLine) {
  Open(0, "0", "0", std::string(40, 'c'), "1");
  EXPECT_EQ(ui_->ui_main->rlb_desc->format_mode, 1);
  EXPECT_EQ(ui_->ui_main->rlb_desc->height, 20);
  EXPECT_EQ(ui_->ui_main->gui->width(), 300);
}

TEST_F(TipDialogTest, AnotherKindOrABadPositionFailsAndLeavesTheDialogAsItWas) {
  Open(0, "10", "20", "kept");
  // Each pass has one fault, the kind or the x position, and otherwise usable values. Text and
  // position must both stay, so the whole request has to be checked before anything is changed.
  // The console is cleared so that a message from the first pass cannot satisfy the second.
  for (auto [kind, x] : {std::pair{1, "30"}, std::pair{0, "left"}}) {
    eng_->console().Clear();
    Open(kind, x, "40", "other");
    EXPECT_THAT(eng_->console().Lines(), testing::Contains(HasSubstr(kind == 1 ? "tip kind 1" : "\"left\" is no position")));
    EXPECT_TRUE(ui_->IsShowing());
    EXPECT_EQ(ui_->ui_main->rlb_desc->text, "kept");
    EXPECT_EQ(ui_->ui_main->gui->x(), 10);
  }
  eng_->events().Raise(game::EVTID::TIP_DIALOG_CLOSE);
  EXPECT_FALSE(ui_->IsShowing());
  // The same refusal on a hidden dialog must not bring it up.
  Open(1, "30", "40", "never");
  EXPECT_FALSE(ui_->IsShowing());
}

}  // namespace
