/*
 * Checks the GUI helper functions against real controls of a small test panel, mostly by exact
 * positions and sizes. Each fixture test gets its own scene and panel, changes controls by number,
 * calls a helper and reads the fields back. Steps within a test build on each other, since
 * positions, widths and images carry over from one call to the next. Beside the normal results,
 * the tests fix what happens on null controls, absent values and gap lists that are too long.
 */
#include "game/script/utils/utils_gui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/utils/gui_layout.h"
#include "support/script_error.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

class UtilsGuiTest : public test_support::UiFixture {
 protected:
  // The scene must exist before the panel, which is loaded into it. The engine comes from the base
  // class and is ready by then.
  UtilsGuiTest() {
    scene_ = eng_->gui().CreateScene("utils");
    panel_ = std::make_unique<test_support::TestPanel>(scene_, "panel");
  }
  // The pointer is borrowed from the panel and must not outlive it.
  engine::Control* C(int id) { return panel_->GetControl(id); }

  engine::Scene* scene_ = nullptr;
  std::unique_ptr<test_support::TestPanel> panel_;
};

// A GuiColor is stored red, green, blue, alpha, while the tag puts alpha first. For {0.5, 0, 1.2,
// 0}, alpha gives 00, 0.5 * 255 = 127.5 rounds to 80 hex, 0 gives 00, and 1.2 is held to FF.
TEST(UtilsGuiColour, RichTextTagsCarryAlphaThenRedGreenBlue) {
  struct Case {
    game::GuiColor colour;
    const char* tag;
  };
  const Case cases[] = {
      {game::EColorType::GREEN, "/c#FF#B7#EA#08"},
      {game::EColorType::WHITE, "/c#FF#FF#FF#FF"},
      {game::EColorType::BLUE4, "/c#FF#05#35#41"},
      {{0.5, 0, 1.2, 0}, "/c#00#80#00#FF"},  // rounded, and held to 0..255
  };
  for (const auto& c : cases) EXPECT_EQ(game::g_fnRGBAfloatToRichControllChar(c.colour), c.tag) << c.tag;
  EXPECT_EQ(game::EColorType::YELLOW1, game::EColorType::YELLOW2);
}

TEST_F(UtilsGuiTest, PiecesArePlacedInsideTheDesignScreen) {
  panel_->SetSize(400, 300);  // the design screen is 1280 x 720
  struct Case {
    double x, y;
    game::EAutoAlignment align;
    double want_x, want_y;
  };
  // The panel is 400 x 300. At y 400, Middle gives 400 - 150 = 250 and Bottom 400 - 300 = 100. In
  // the fourth case x is 1280 - 400 - 20 = 860 and y is 720 - 300 = 420. In the last, both results
  // would be negative and stop at 0.
  const Case cases[] = {
      {100, 400, game::EAutoAlignment::Middle, 100, 250},
      {100, 400, game::EAutoAlignment::Top, 100, 400},
      {100, 400, game::EAutoAlignment::Bottom, 100, 100},
      {1000, 500, game::EAutoAlignment::Top, 860, 420},  // 20 before the right edge; bottom on the edge
      {-50, 100, game::EAutoAlignment::Middle, 0, 0},
  };
  for (const auto& c : cases) {
    game::g_fnUtilsGuiAutoAlignment(panel_.get(), c.x, c.y, c.align);
    EXPECT_EQ(panel_->GetPosition(), (std::pair{c.want_x, c.want_y})) << c.x << "," << c.y;
  }
  // Without an x, or without a panel, the call does nothing: the panel keeps the 0, 0 of the last
  // case.
  game::g_fnUtilsGuiAutoAlignment(panel_.get(), std::nullopt, 5);
  game::g_fnUtilsGuiAutoAlignment(nullptr, 5, 5);
  EXPECT_EQ(panel_->GetPosition(), (std::pair{0.0, 0.0}));
}

TEST_F(UtilsGuiTest, ColoursButtonLooksAndSounds) {
  engine::Control* label = C(1);
  // A colour needs four parts. One with three is ignored, so the label still has no foreground.
  const std::vector<double> three{1, 0, 0};
  game::g_fnUtilsGuiSetForegroundColor(label, three);
  EXPECT_FALSE(label->foreground.has_value());
  game::g_fnUtilsGuiSetForegroundColor(label, game::EColorType::RED);
  game::g_fnUtilsGuiSetBackgroundColor(label, game::EColorType::BLUE4);
  EXPECT_EQ(label->foreground, (engine::Color{1, 0, 0, 1}));
  // BLUE4's green part is 35 hex, which is 53.
  EXPECT_DOUBLE_EQ(label->background->g, 53 / 255.0);
  game::g_fnUtilsGuiSetForegroundColor(nullptr, game::EColorType::RED);

  engine::Control* button = C(2);
  game::g_fnUtilsGuiSetButtonDisable(game::EColorType::RED, button);
  EXPECT_TRUE(button->grey);
  EXPECT_FALSE(button->click_anim);
  // RED's own red part is 1, so this shade does not come from the colour passed in.
  EXPECT_DOUBLE_EQ(button->effect_color->r, 164 / 255.0);
  EXPECT_EQ(button->sound, "");
  game::g_fnUtilsGuiSetButtonEnable(game::EColorType::GREEN, button);
  EXPECT_FALSE(button->grey);
  EXPECT_TRUE(button->click_anim);
  // Enabling gives black text although GREEN is passed.
  EXPECT_EQ(button->foreground, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(button->sound, "/sound/button_1.wav");
  game::g_fnUtilsGuiSetButtonImage(button, "/image/b.png");
  EXPECT_EQ(button->pressed_image, "/image/b.png");

  // Type and file number part ways after 3: type 4 is silent and type 5 plays button_4.
  const std::pair<int, const char*> sounds[] = {{0, ""},
                                                 {1, "/sound/button_1.wav"},
                                                 {2, "/sound/button_2.wav"},
                                                 {3, "/sound/button_3.wav"},
                                                 {4, ""},
                                                 {5, "/sound/button_4.wav"},
                                                 {6, "/sound/building_inside_03.wav"}};
  for (const auto& [type, file] : sounds) EXPECT_EQ(game::g_fnUtilsGuiGetButtonSound(type), file) << type;
  // An unknown type gives no value at all, which differs from the empty string of the silent
  // types.
  EXPECT_EQ(game::g_fnUtilsGuiGetButtonSound(7), std::nullopt);
  // Unlike the colour setters, which accept null, setting a sound without a button raises a script
  // error.
  EXPECT_THAT(test_support::ScriptErrorOf([] {
                game::g_fnUtilsGuiSetButtonSound(nullptr, game::EBtnSoundType::Normal);
              }),
              ::testing::HasSubstr("needs a button"));
  game::g_fnUtilsGuiSetControlHeight(label, 77);
  // An absent height leaves the 77 in place.
  game::g_fnUtilsGuiSetControlHeight(label, std::nullopt);
  EXPECT_EQ(label->height, 77);
  EXPECT_EQ(label->width, 100);
}

TEST_F(UtilsGuiTest, ScenesAreMadeFreshUnderATakenName) {
  engine::Scene* first = game::g_fnUtilsGuiCreateGuiScene("fresh");
  first->LoadLayout(test_support::kTestPanelLayout, "old");
  // The layout loaded under the name does not survive this call, and first is not used again after
  // it.
  engine::Scene* second = game::g_fnUtilsGuiCreateGuiScene("fresh");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->layouts().empty());
  EXPECT_EQ(eng_->gui().FindScene("fresh"), second);
  game::g_fnUtilsGuiDestroyGuiScene("fresh");
  // Destroying a name that is already gone must pass quietly.
  game::g_fnUtilsGuiDestroyGuiScene("fresh");
  EXPECT_EQ(eng_->gui().FindScene("fresh"), nullptr);
}

// The plain badge at x 100 is 19 wide, so its right edge is at 119. The "new" image moves x to 80
// to hold that edge, and switching back returns it to 100.
TEST_F(UtilsGuiTest, BadgesKeepTheirRightEdge) {
  engine::Control* badge = C(6);
  badge->x = 100;
  game::g_fnSetCornerImg(badge, false, true);  // from the layout's own image: nothing moves
  EXPECT_EQ(badge->x, 100);
  EXPECT_EQ(badge->width, 19);
  EXPECT_EQ(badge->height, 21);
  game::g_fnSetCornerImg(badge, true, true);
  EXPECT_EQ(badge->x, 80);
  EXPECT_EQ(badge->image, "/image/gui_2/new.png");
  // Setting the same image again must not shift the badge a second time.
  game::g_fnSetCornerImg(badge, true, true);
  EXPECT_EQ(badge->x, 80);
  game::g_fnSetCornerImg(badge, false, true);
  EXPECT_EQ(badge->x, 100);
  // With the last argument false the badge is not moved, even though the other image is asked for.
  game::g_fnSetCornerImg(badge, true, false);
  EXPECT_EQ(badge->x, 100);
  game::g_fnEasySetCornerImg(badge, true, true);
  EXPECT_EQ(badge->image, "/image/gui_2/hongdian.png");
  game::g_fnEasySetCornerImg(badge, std::nullopt, true);
  EXPECT_EQ(badge->image, "/image/gui_2/new.png");
}

TEST_F(UtilsGuiTest, RowsOfControlsChainAndCentre) {
  std::vector<engine::Control*> row{C(1), C(6), C(7)};
  C(1)->width = 10, C(6)->width = 20, C(7)->width = 30;
  C(1)->x = 0;
  C(6)->y = 33;
  // One gap for three controls: the second starts at 0 + 10 + 5 = 15, and the third at 15 + 20 + 0
  // = 35 with the missing gap taken as 0.
  std::vector<double> gaps{5};
  game::g_fnCtrlPosFollow(row, gaps);
  EXPECT_EQ(C(6)->x, 15);
  EXPECT_EQ(C(7)->x, 35);
  EXPECT_EQ(C(6)->y, 33);
  EXPECT_THAT(gaps, ElementsAre(5, 0));  // padded in the caller's array

  for (engine::Control* c : row) c->width = 10;
  C(7)->x = 100;
  std::vector<double> right{5, 5};
  // Right alignment keeps the last control and works backwards: 100 - 5 - 10 = 85, then 85 - 5 -
  // 10 = 70.
  game::g_fnCtrlPosFollow(row, right, game::E_CtrlArray_Align_Type::Right);
  EXPECT_EQ(C(1)->x, 70);
  EXPECT_EQ(C(6)->x, 85);
  EXPECT_EQ(C(7)->x, 100);

  // Three controls have two gaps between them. A third gap makes the call log an error and leave
  // the row where it was.
  std::vector<double> too_many{1, 2, 3};
  game::g_fnCtrlPosFollow(row, too_many);
  EXPECT_TRUE(eng_->console().Has("error  !!!! g_fnCtrlPosFollow fail #array_gap >= #array_ctrl "));
  EXPECT_EQ(C(1)->x, 70);

  engine::Control* anchor = C(8);
  anchor->x = 100, anchor->width = 200;
  C(1)->width = 40, C(6)->width = 40;
  std::vector<double> gap{20};
  // The anchor spans 100 to 300, centre 200. The group is 40 + 20 + 40 = 100 wide, so it starts at
  // 150 and its second control at 210. Without gaps it is 80 wide and starts at 160.
  game::g_fnCtrlGroupCenter(anchor, {C(1), C(6)}, &gap);
  EXPECT_EQ(C(1)->x, 150);
  EXPECT_EQ(C(6)->x, 210);
  game::g_fnCtrlGroupCenter(anchor, {C(1), C(6)});
  EXPECT_EQ(C(1)->x, 160);
  std::vector<double> two{1, 2};
  game::g_fnCtrlGroupCenter(anchor, {C(1), C(6)}, &two);
  EXPECT_TRUE(eng_->console().Has("error  !!!! g_fnCtrlGroupCenter fail #array_gap >= #array_ctrl "));
}

// Twelve letters measure 120, and the right edge stays at 10 + 100 = 110, so x becomes -10. A
// left-aligned label, a control of another kind and null are all left alone.
TEST_F(UtilsGuiTest, LabelsFitTheirText) {
  engine::Control* label = C(1);  // x 10, width 100
  label->text = "abc";
  game::g_fnLabelAdjustWidthRightAlign(label);
  EXPECT_EQ(label->width, 100);  // left-aligned: unchanged
  label->align = engine::TextAlign::Right;
  label->text = std::string(12, 'w');
  game::g_fnLabelAdjustWidthRightAlign(label);
  EXPECT_EQ(label->width, 120);
  EXPECT_EQ(label->x, -10);
  game::g_fnLabelAdjustWidthRightAlign(C(6));  // not a label
  game::g_fnLabelAdjustWidthRightAlign(nullptr);

  engine::Control* rich = C(5);
  // The colour tag adds no width: the two letters take 10 each and the wide character 20. "ab" is
  // a separate literal because a and b are hex digits and would be read into the escape before
  // them.
  rich->text = game::g_fnRGBAfloatToRichControllChar(game::EColorType::RED) + "\xE4\xB8\xAD" + "ab";
  rich->height = 33;
  game::g_fnRichLabelAdjustWidth(rich);
  EXPECT_EQ(rich->width, 40);
  EXPECT_EQ(rich->height, 33);
}

TEST_F(UtilsGuiTest, PanelsStayInTheDesignAreaAndControlsHaveAScreenRectangle) {
  engine::Layout* layout = panel_->gui;  // 400 x 300
  layout->SetPosition(0, 0, 7);
  // The right edge would be at 1400, so x is pulled back to 1280 - 400 = 880, with no margin kept
  // here. The depth of 7 must survive the move.
  game::g_fnAdjustGuiInAppScreen(layout, 1000, 100);
  EXPECT_EQ(layout->x(), 880);
  EXPECT_EQ(layout->y(), 100);
  EXPECT_EQ(layout->z(), 7);
  game::g_fnAdjustGuiInAppScreen(layout, 10, 500);
  EXPECT_EQ(layout->y(), 420);

  layout->SetPosition(0, 0, 0);
  engine::Control* label = C(1);  // 10, 20, 100 x 30
  auto rect = game::g_fnGetGuiControlScreenRect(*label, *layout);
  EXPECT_EQ(rect.x, 10);
  EXPECT_EQ(rect.y, 20);
  EXPECT_EQ(rect.width, 100);
  EXPECT_EQ(rect.height, 30);
  layout->SetPosition(100, 50, 0);
  layout->SetScale({2, 2, 1});
  layout->SetCenter(0.5, 0.5);
  label->scale_x = 0.5;
  label->center_x = 1;
  rect = game::g_fnGetGuiControlScreenRect(*label, *layout);
  // origin 100 + 400 * 0.5 * (1 - 2) = -100; control 10 + 100 * 1 * 0.5 = 60, scaled by 2.
  EXPECT_EQ(rect.x, 20);
  // The layout's origin is 50 + 300 * 0.5 * (1 - 2) = -100. The control is not scaled vertically,
  // so its y of 20 is only doubled to 40.
  EXPECT_EQ(rect.y, 50 - 150 + 40);
  // Both scales apply: 100 * 0.5 * 2 = 100 across, but 30 * 2 = 60 down.
  EXPECT_EQ(rect.width, 100);
  EXPECT_EQ(rect.height, 60);
}

}  // namespace
