/*
 * A number with plus and minus buttons is driven here through presses, holds and releases, with
 * engine time moved by hand. The fixture writes a small layout, attaches a stepper to its three
 * controls and records the callbacks as pairs of new and old value with a tag. A press starts a
 * repeat timer through the shared manager, and the release stops it and may add one last step. The
 * manager's map and the timer host's scene are checked as well, because a stepper that goes away
 * must leave no timer behind. The fixture must therefore be set up before a stepper is made, and a
 * stepper must be gone before the fixture is.
 */
#include "game/script/common/update_add_or_sub.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/game_client.h"
#include "support/ui_fixture.h"
#include "support/widget_client.h"

namespace {

using namespace ::testing;

constexpr const char* kStepperLayout = "/gui/test_stepper.gui";

// A piece with a count label (1), a plus button (2, tag 7) and a minus button (3).
class StepperTest : public test_support::UiFixture {
 protected:
  StepperTest() {
    assets_.Write(kStepperLayout,
                  "<layout width=\"300\" height=\"60\">"
                  "<control id=\"1\" kind=\"label\" x=\"100\" width=\"100\" height=\"60\"/>"
                  "<control id=\"2\" kind=\"button\" tag=\"7\" x=\"200\" width=\"60\" height=\"60\"/>"
                  "<control id=\"3\" kind=\"button\" width=\"60\" height=\"60\"/>"
                  "</layout>");
    eng_->dictionary().Load("/language/lang_common_messagebox.xml", "EN");
    game::update_add_or_sub::Init();
    scene_ = eng_->gui().CreateScene("owner");
    layout_ = scene_->LoadLayout(kStepperLayout, "panel");
    layout_->SetVisible(true);
  }
  // The stepper goes first, while the list its callback writes to still exists. Left to member
  // order, that list would be destroyed before the stepper, being declared after it.
  ~StepperTest() override { stepper_.reset(); }

  // The label text is set before the stepper is built, and a missing start value means that the
  // label is the sole source. On a second call the new stepper is built before the old one is
  // destroyed, so for a moment two share the same controls and the old one's destructor runs last.
  template <class T = game::CUpdateAddOrSubNumber>
  void Make(std::string label, double max, double speed = 1, std::optional<double> now = std::nullopt,
            double min = 0, double step = 1) {
    Label().text = std::move(label);
    stepper_ = std::make_unique<T>(
        scene_, &Label(), &Plus(), &Minus(), min, max, step,
        [this](double now_value, double old_value, int tag, game::CUpdateAddOrSubBase*) {
          changes_.push_back({now_value, old_value, tag});
        },
        speed, now);
  }
  engine::Control& Label() { return *layout_->Find(1); }
  engine::Control& Plus() { return *layout_->Find(2); }
  engine::Control& Minus() { return *layout_->Find(3); }
  // Holds the button for the seconds, then lets go.
  void Hold(engine::Control& button, double seconds) {
    eng_->gui().Press(button, engine::MouseAction::Down, 0, 0);
    eng_->Advance(seconds);
    eng_->gui().Press(button, engine::MouseAction::Up, 0, 0);
  }
  // Turns the recorded changes into the amount moved each time, which is how the tests see the
  // repeat speed.
  std::vector<double> Steps() const {
    std::vector<double> out;
    for (const Change& c : changes_) out.push_back(c.now - c.old);
    return out;
  }
  game::CUpdateAddOrSubMgr& Mgr() { return *game::g_game_client->mgr_update_add_or_sub; }
  // The repeat timers live on the timer host's scene, not on the owner's.
  static bool NoRepeatTimer() {
    return game::CUIManage::Singleton().GetUIController("CUpdateAddOrSubTimer")->gui_scene->timers().empty();
  }

  struct Change {
    double now, old;
    int tag;
  };
  test_support::WidgetClient client_;
  engine::Scene* scene_ = nullptr;
  engine::Layout* layout_ = nullptr;
  std::unique_ptr<game::CUpdateAddOrSubBase> stepper_;
  std::vector<Change> changes_;
};

TEST_F(StepperTest, ATapStepsOnceOnRelease) {
  Make("5/10", 10, 1, 5);
  eng_->gui().Press(Plus(), engine::MouseAction::Down, 0, 0);
  // A quarter of a second is short of the repeat delay, so nothing moves until the release, which
  // then counts as a tap.
  eng_->Advance(0.25);
  EXPECT_TRUE(changes_.empty());
  eng_->gui().Press(Plus(), engine::MouseAction::Up, 0, 0);
  EXPECT_EQ(Label().text, "6/10");
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].now, 6);
  EXPECT_EQ(changes_[0].old, 5);
  // The tag handed to the owner is the one the plus button has in the layout.
  EXPECT_EQ(changes_[0].tag, 7);
  EXPECT_EQ(stepper_->now_num, 6);
  EXPECT_TRUE(Mgr().map_timer_obj.empty());
  eng_->gui().Touch(Minus());
  eng_->gui().Touch(Minus());
  EXPECT_EQ(Label().text, "4/10");
}

TEST_F(StepperTest, HoldingRepeatsAfterAThirdOfASecondAndAddsOneOnAShortRelease) {
  struct Case {
    double hold;
    std::size_t steps;  // repeats, plus one on release below a second
  };
  for (const Case& c : {Case{0.52, 4 + 1}, Case{1.22, 18}}) {
    changes_.clear();
    Make("0", 1000, 1);
    Hold(Plus(), c.hold);
    EXPECT_EQ(changes_.size(), c.steps) << c.hold;
    EXPECT_THAT(Steps(), Each(1.0));
    // Both fields go back to -1 on release, so the next press starts without speed or time left
    // over from this hold.
    EXPECT_EQ(stepper_->val_inc, -1);
    EXPECT_EQ(stepper_->add_btn_time, -1);
    EXPECT_TRUE(NoRepeatTimer());
  }
}

TEST_F(StepperTest, LongHoldsAccelerateTenfoldEveryFourTenthsOfASecond) {
  // The very high maximum keeps the bound from cutting the growing steps short.
  Make("0", 1e9, 1);
  Hold(Plus(), 2.37);
  // Repeat k comes at a hold of 0.3 + 0.05 k seconds.
  const std::vector<double> steps = Steps();
  ASSERT_GE(steps.size(), 41u);
  // The checks sit in pairs around a change of pace, 23 with 24 and 31 with 32, so a schedule that
  // comes one repeat late fails here.
  EXPECT_EQ(steps[23], 1);    // 1.45 s
  EXPECT_EQ(steps[24], 2);    // 1.5 s: step 1 adds 2
  EXPECT_EQ(steps[31], 8);    // 1.85 s
  EXPECT_EQ(steps[32], 11);   // 1.9 s
  EXPECT_EQ(steps[40], 101);  // 2.3 s
  // Without the acceleration switch every repeat adds one step.
  changes_.clear();
  Make("0", 1e9, 0);
  Hold(Plus(), 2.37);
  EXPECT_THAT(Steps(), Each(1.0));
}

TEST_F(StepperTest, AtTheBoundTheNumberStaysAndTheOwnerIsStillTold) {
  Make("9", 10, 1);
  Hold(Plus(), 0.52);
  EXPECT_EQ(Label().text, "10/10");
  // The first repeat reaches 10 and the other four changes are reported with the number held
  // there, so an owner cannot take a callback as proof that the value moved.
  EXPECT_EQ(changes_.size(), 5u);
  EXPECT_EQ(changes_.back().now, 10);
  changes_.clear();
  Make("1/10", 10, 1, 1, 0);
  Hold(Minus(), 0.42);
  EXPECT_EQ(Label().text, "0/10");
  EXPECT_EQ(changes_.back().now, 0);
}

// A plain "7" wins over the stored 3 and gives 8. The text "5/10" is not a plain number, so the
// stored 3 is used and minus gives 2; with nothing stored, the touch changes nothing.
TEST_F(StepperTest, TheLabelIsReadFirstAndTheStoredValueWhenItIsNoNumber) {
  struct Case {
    std::string label;
    std::optional<double> stored;
    std::optional<std::string> shown;  // none: nothing happens
  };
  const Case cases[] = {
      {"7", 3, "8/10"},
      {"5/10", 3, "2/10"},
      {"5/10", std::nullopt, std::nullopt},
      {"", 2.5, "3.5/10"},
  };
  for (const Case& c : cases) {
    Make(c.label, 10, 1, c.stored);
    eng_->gui().Touch(c.label == "5/10" ? Minus() : Plus());
    EXPECT_EQ(Label().text, c.shown.value_or(c.label)) << c.label;
  }
}

TEST_F(StepperTest, PercentStepsRoundDownToHundredsAfterTheBound) {
  // A step here is a share of the current value: 1000 plus a tenth is 1100. The start lies below
  // the minimum of 1050, but the bound is applied to the result and not to the start.
  Make<game::CUpdateAddOrSubPercent>("1000%", 1150, 1, std::nullopt, 1050, 0.1);
  eng_->gui().Touch(Plus());
  EXPECT_EQ(Label().text, "1100%");
  eng_->gui().Touch(Plus());  // 1210 held at 1150, then down to 1100
  EXPECT_EQ(Label().text, "1100%");
  eng_->gui().Touch(Minus());  // 990 held at 1050, then down to 1000, below the minimum
  EXPECT_EQ(Label().text, "1000%");
  // Products that are whole hundreds stay whole, though the multiplication lands a hair below.
  struct Case {
    std::string label;
    double step;
    bool up;
    std::string shown;
  };
  // For 2000 less 55 percent the result is 900. A product a hair below 900 would be cut to 800 by
  // plain rounding down, so the rounding has to allow for that without lifting 1150 to 1200.
  const Case cases[] = {
      {"2000%", 0.55, false, "900%"}, {"1000%", 0.9, false, "100%"}, {"2500%", 0.36, true, "3400%"},
      {"6000%", 0.15, true, "6900%"}, {"1000%", 0.15, true, "1100%"},  // 1150 still rounds down
  };
  for (const Case& c : cases) {
    Make<game::CUpdateAddOrSubPercent>(c.label, 1e6, 1, std::nullopt, 0, c.step);
    eng_->gui().Touch(c.up ? Plus() : Minus());
    EXPECT_EQ(Label().text, c.shown) << c.label << " " << c.step;
  }
}

// Pressing the second button while the first is held must reuse the stepper's timer, not add
// another. As a result, releasing either one ends the repeats for both.
TEST_F(StepperTest, OneTimerServesBothButtonsAndADeletedStepperLetsGo) {
  Make("50", 100, 1);
  eng_->gui().Press(Plus(), engine::MouseAction::Down, 0, 0);
  eng_->gui().Press(Minus(), engine::MouseAction::Down, 0, 0);
  EXPECT_EQ(Mgr().map_timer_obj.size(), 1u);
  EXPECT_FALSE(NoRepeatTimer());
  eng_->Advance(0.42);
  eng_->gui().Press(Minus(), engine::MouseAction::Up, 0, 0);  // stops the repeats of both
  // The count is taken after the release, since the release itself may add a step. From here on it
  // must not change.
  const std::size_t after_release = changes_.size();
  eng_->Advance(1);
  EXPECT_EQ(changes_.size(), after_release);
  EXPECT_TRUE(NoRepeatTimer());

  eng_->gui().Press(Plus(), engine::MouseAction::Down, 0, 0);
  // The stepper is destroyed while its button is still held. Its timer has to go with it, or the
  // next repeat would reach a deleted object.
  stepper_.reset();
  EXPECT_TRUE(Mgr().map_timer_obj.empty());
  EXPECT_TRUE(NoRepeatTimer());
  eng_->Advance(1);
  eng_->gui().Press(Plus(), engine::MouseAction::Up, 0, 0);  // the button no longer steps anything
  EXPECT_EQ(changes_.size(), after_release);
  // Without a stepper to serve, no timer is made and the manager answers -1.
  EXPECT_EQ(Mgr().CreateTimer(nullptr, 0.05), -1);
}

}  // namespace
