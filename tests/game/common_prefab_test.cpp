/*
 * Exercises two pieces of shared window dressing by tapping their controls: the common frame
 * around a screen, and the back-button layer that an owner panel switches on and off. The
 * callbacks append words to the fixture's log_, and the tests compare those words, the visibility
 * of controls and the last sound played. TakeLog empties the log as it returns it, so each check
 * sees just the taps made since the previous one.
 */
#include "game/script/common/common_prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/ui_touch.h"
#include "support/framed_screen.h"
#include "support/script_error.h"
#include "support/ui_fixture.h"

namespace {

using game::EBgPrefabType;
using ::testing::ElementsAre;

constexpr const char* kCloseSound = "/sound/button_2.wav";
using test_support::FramedScreen;

class CommonBgFrameTest : public test_support::UiFixture {
 protected:
  FramedScreen* Open(FramedScreen::Spec spec) { return FramedScreen::Open(spec, &log_); }
  static std::string Path(int id) { return "FramedScreen/CVanoCommonBgPrefab/" + std::to_string(id); }
  // A control that is absent from the layout counts as not shown, so false alone does not tell
  // hidden from missing.
  static bool Shows(int id) {
    engine::Control* c = game::ui_touch::Find(Path(id));
    return c && c->IsShown();
  }
};

TEST_F(CommonBgFrameTest, ButtonsShowOnlyForTheFunctionsGiven) {
  struct Case {
    FramedScreen::Spec spec;
    bool bg, close, back;
  };
  // The spec reads kind, close function, back function, hide background. The background button
  // needs a close function and hide_bg off: {true, false, true} shows the close button but no
  // background.
  const Case cases[] = {
      {{EBgPrefabType::Big_NoTab, false, false, false}, false, false, false},
      {{EBgPrefabType::Big_NoTab, true, false, false}, true, true, false},
      {{EBgPrefabType::Big_NoTab, true, false, true}, false, true, false},
      {{EBgPrefabType::Big_NoTab, false, true, false}, false, false, true},
      {{EBgPrefabType::Big, true, true, false}, true, true, true},
      {{EBgPrefabType::None, true, false, false}, true, false, false},
      {{EBgPrefabType::None, true, false, true}, false, false, false},
  };
  for (const Case& c : cases) {
    FramedScreen* screen = Open(c.spec);
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_EQ(Shows(0), c.bg) << static_cast<int>(c.spec.kind) << c.spec.close << c.spec.back << c.spec.hide_bg;
    // The None layout has no close or back button, so the frame's pointers must be null there;
    // Shows would return false either way.
    if (c.spec.kind != EBgPrefabType::None) {
      EXPECT_EQ(Shows(94), c.close);
      EXPECT_EQ(Shows(93), c.back);
      EXPECT_EQ(Shows(90), c.back);
    } else {
      EXPECT_EQ(screen->frame->btn_close, nullptr);
      EXPECT_EQ(screen->frame->btn_back, nullptr);
    }
    // Holds for every kind and every choice of functions: the frame's own layout lets touches
    // through.
    EXPECT_TRUE(screen->frame->gui->touch_through());
    screen->Close();
  }
}

TEST_F(CommonBgFrameTest, CloseAndBackgroundButtonsRunTheCloseFunctionWithTheCloseSound) {
  // The screen is reopened for each id because the first tap closes it. Two separate "close"
  // entries in the log then prove that both buttons ran the function.
  for (int id : {94, 0}) {
    FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, true, true, false});
    EXPECT_TRUE(game::ui_touch::Touch(Path(id)));
    EXPECT_FALSE(screen->IsShowing()) << id;
    EXPECT_EQ(eng_->gui().sounds().back(), kCloseSound);
  }
  game::ui_touch::Touch(Path(93));  // hidden with its screen: nothing happens
  EXPECT_THAT(TakeLog(), ElementsAre("close", "close"));
  Open({EBgPrefabType::Big_NoTab, true, true, false});
  EXPECT_TRUE(game::ui_touch::Touch(Path(93)));
  EXPECT_THAT(TakeLog(), ElementsAre("back"));
  EXPECT_EQ(eng_->gui().sounds().back(), kCloseSound);
}

TEST_F(CommonBgFrameTest, WithoutAFunctionNoTapClosesTheFrame) {
  FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, false, false, false});
  // Touch returns false here because these buttons are hidden when no close function is given.
  EXPECT_FALSE(game::ui_touch::Touch(Path(0)));
  EXPECT_FALSE(game::ui_touch::Touch(Path(94)));
  EXPECT_TRUE(screen->IsShowing());
  // The back button shows on request; with no back function its click does nothing.
  screen->frame->ShowBackClick(true);
  EXPECT_TRUE(Shows(90));
  // Touch returns true since the visible button took the tap; the empty log shows that no function
  // ran.
  EXPECT_TRUE(game::ui_touch::Touch(Path(93)));
  EXPECT_TRUE(TakeLog().empty());
  // Hiding the back button must take control 90 with it, just as ShowBackClick shows both.
  screen->frame->SetBackBtnVisible(false);
  EXPECT_FALSE(Shows(93));
  EXPECT_FALSE(Shows(90));
  // A new back handler replaces the click.
  screen->frame->ShowBackClick(true);
  screen->frame->SetBackClickByEVTID([this] { log_.push_back("new back"); });
  game::ui_touch::Touch(Path(93));
  EXPECT_THAT(TakeLog(), ElementsAre("new back"));
  EXPECT_EQ(eng_->gui().sounds().back(), kCloseSound);
}

TEST_F(CommonBgFrameTest, TitleGoesToItsLabelWhereTheLayoutHasOne) {
  FramedScreen* screen = Open({EBgPrefabType::Big_NoTab, true, false, false});
  screen->frame->SetTitle("Alliance");
  EXPECT_EQ(game::ui_touch::Find(Path(95))->text, "Alliance");
  screen->Close();
  FramedScreen* bare = Open({EBgPrefabType::None, true, false, false});
  bare->frame->SetTitle("ignored");  // no label 95: nothing to set
  EXPECT_EQ(bare->frame->lb_title, nullptr);
  // SetTitle tolerates a layout without its label, but ShowBackClick on a layout without a back
  // button raises a script error.
  EXPECT_NE(test_support::ScriptErrorOf([&] { bare->frame->ShowBackClick(true); }), "");
}

// An owner piece that shows its own layout and then enables its back-button layer.
class OwnerPanel : public test_support::TestPanel {
 public:
  // Both functions are registered for the same owner under different names, so the second must not
  // replace the first. The lambdas keep the log pointer, so the log has to outlive this panel.
  OwnerPanel(engine::Scene* scene, std::vector<std::string>* log)
      : TestPanel(scene, "Owner"), back(scene, "Owner_CPimBackBtnPrefab") {
    back.Back_Clicked.AddFunction(this, "first", [log] { log->push_back("first"); });
    back.Back_Clicked.AddFunction(this, "second", [log] { log->push_back("second"); });
  }
  game::CPimBackBtnPrefab back;

 protected:
  // The layer is enabled from the shown callback, after the owner itself has been shown; the
  // expected place beneath the owner depends on being enabled in that order.
  void VirtualShowed() override { back.EnableThis(); }
  void VirtualHided() override { back.DisableThis(); }
};

class BackBtnLayerTest : public test_support::UiFixture {
 protected:
  // log_ belongs to the base fixture, so it is destroyed after owner_, whose callbacks point to
  // it.
  BackBtnLayerTest() : scene_(eng_->gui().CreateScene("popup")) {
    other_ = std::make_unique<test_support::TestPanel>(scene_, "Other");
    owner_ = std::make_unique<OwnerPanel>(scene_, &log_);
  }
  // Names run from bottom to top, so a layer directly beneath its owner is the entry just before
  // it.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& l : scene_->layouts()) names.push_back(l->name());
    return names;
  }
  engine::Control& Button() { return *owner_->back.btn_bg; }

  engine::Scene* scene_;
  std::unique_ptr<test_support::TestPanel> other_;
  std::unique_ptr<OwnerPanel> owner_;
};

TEST_F(BackBtnLayerTest, EnabledAfterItsOwnerItLiesDirectlyBeneathAndRunsEveryFunctionInOrder) {
  other_->Visible(true);
  owner_->Visible(true);
  EXPECT_THAT(Order(), ElementsAre("Other", "Owner_CPimBackBtnPrefab", "Owner"));
  EXPECT_TRUE(eng_->gui().Touch(Button()));
  EXPECT_THAT(TakeLog(), ElementsAre("first", "second"));
  EXPECT_EQ(eng_->gui().sounds().back(), kCloseSound);
  // Hiding the owner disables the layer through VirtualHided, and its button stops taking touches.
  owner_->Visible(false);
  EXPECT_FALSE(owner_->back.GetVisible());
  EXPECT_FALSE(eng_->gui().Touch(Button()));
}

TEST_F(BackBtnLayerTest, SwitchesForInputModalColourAndSound) {
  owner_->Visible(true);
  owner_->back.SetHandleMsg(false);
  EXPECT_FALSE(eng_->gui().Touch(Button()));
  owner_->back.SetHandleMsg(true);
  owner_->back.SetModel(true);
  EXPECT_TRUE(owner_->back.gui->modal());
  // The alpha call must keep red, green and blue and write the result to both colours. Starting
  // from a foreground of 0.2, 0.4, 0.6, 1, an alpha of 0.5 changes just the last component.
  Button().foreground = engine::Color{0.2, 0.4, 0.6, 1};
  owner_->back.SetBackGroundAlpha(0.5);
  EXPECT_EQ(Button().foreground, (engine::Color{0.2, 0.4, 0.6, 0.5}));
  EXPECT_EQ(Button().background, (engine::Color{0.2, 0.4, 0.6, 0.5}));
  owner_->back.SetBackGroundColor(0, 0, 0, 0.3);
  EXPECT_EQ(Button().background, (engine::Color{0, 0, 0, 0.3}));
  // Without a sound type the button carries the close sound; Normal selects a different file.
  owner_->back.SetButtonSound(std::nullopt);
  EXPECT_EQ(Button().sound, kCloseSound);
  owner_->back.SetButtonSound(game::EBtnSoundType::Normal);
  eng_->gui().Touch(Button());
  EXPECT_EQ(eng_->gui().sounds().back(), "/sound/button_1.wav");
}

}  // namespace
