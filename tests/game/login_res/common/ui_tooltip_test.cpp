/*
 * Raises tooltip events on a test engine and checks which message lines show, in which slot and at
 * which height. The fixture sets up the tooltip screen and keeps a pointer to it, Add sends a
 * message through the event system, and Lines turns the shown lines into short strings to compare.
 * Slot numbers are taken from the front of the free queue arr_text_idx and go back to its end, so
 * the expected slots depend on the order in which earlier lines left.
 */
#include "game/login_res/common/ui_tooltip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/script_config.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/login_event.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

class TooltipTest : public test_support::UiFixture {
 protected:
  // Init has to run before the screen is asked for by name, and the cast relies on that name
  // giving a CTooltipUI.
  TooltipTest() {
    game::ui_tooltip::Init();
    ui_ = static_cast<game::CTooltipUI*>(Manage().GetUIController("CTooltipUI"));
  }
  // The colour travels as a second text after the message; without one the event carries a single
  // text.
  void Add(const std::string& text, std::optional<std::string> colour = std::nullopt) {
    engine::EventArgs args{0, 0, {text}};
    if (colour) args.texts.push_back(*colour);
    eng_->events().Raise(game::EVTID::TOOLTIP_ADD_MSG, std::move(args));
  }
  // "slot:text@y" of each shown line, oldest first.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& line : ui_->arr_text_use)
      out.push_back(std::to_string(line->unique_idx) + ":" + line->text + "@" + std::to_string(int(line->gui->y())));
    return out;
  }
  std::size_t SceneTimers() { return ui_->gui_scene->timers().size(); }

  game::CTooltipUI* ui_ = nullptr;
};

// Slots 1 to 5 go to m1 to m5, so m6 finds the queue empty: the oldest line gives way and its slot
// 1 is used again. The newest line stands at 268 and each older one 32 higher, so m2, four places
// up, is at 268 - 4 * 32 = 140.
TEST_F(TooltipTest, SixMessagesLeaveFiveAndTheSixthTakesTheFreedSlot) {
  for (int i = 1; i <= 6; ++i) Add("m" + std::to_string(i));
  EXPECT_THAT(Lines(), ElementsAre("2:m2@140", "3:m3@172", "4:m4@204", "5:m5@236", "1:m6@268"));
  EXPECT_TRUE(ui_->arr_text_idx.empty());
  EXPECT_EQ(ui_->gui_scene->layouts().size(), 5u);
  engine::Layout* slot1 = ui_->gui_scene->FindLayout("CTooltipTextPrefab1");
  EXPECT_TRUE(slot1->visible());
  EXPECT_TRUE(slot1->modal());
  EXPECT_EQ(slot1->Find(0)->text, "m6");
}

TEST_F(TooltipTest, LinesStandAtTheirPlacesAndMoveUpAsNewOnesArrive) {
  Add("a");
  EXPECT_THAT(Lines(), ElementsAre("1:a@268"));
  Add("b");
  Add("c");
  EXPECT_THAT(Lines(), ElementsAre("1:a@204", "2:b@236", "3:c@268"));
  EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("CTooltipUI/CTooltipTextPrefab1/0: a", "CTooltipUI/CTooltipTextPrefab2/0: b",
                                                   "CTooltipUI/CTooltipTextPrefab3/0: c"));
}

TEST_F(TooltipTest, ColoursComeFromTheIndexWithYellowForAnythingElse) {
  struct Case {
    std::optional<std::string> colour;
    engine::Color want;
  };
  const engine::Color yellow{1.0, 253 / 255.0, 64 / 255.0, 1};
  const Case cases[] = {{"1", {1, 0, 0, 1}},
                        {"2", {91 / 255.0, 251 / 255.0, 7 / 255.0, 1}},
                        {"3", yellow},
                        {std::nullopt, yellow},
                        {"red", yellow},
                        {"7", yellow}};
  for (const auto& c : cases) {
    Add("x", c.colour);
    // back() is the line just added, even for the sixth case, which pushes the first line out.
    EXPECT_EQ(ui_->arr_text_use.back()->rlb_text->foreground, c.want) << c.colour.value_or("none");
  }
}

TEST_F(TooltipTest, ALineGoesAtTheTickAfterItsAnimationAndTheTimerOnlyRunsWhileLinesShow) {
  eng_->events().Raise(game::EVTID::TOOLTIP_ADD_MSG);  // no text: nothing happens
  EXPECT_TRUE(ui_->arr_text_use.empty());
  EXPECT_EQ(SceneTimers(), 0u);

  Add("first");
  EXPECT_NE(ui_->timer_id, -1);
  EXPECT_EQ(SceneTimers(), 1u);
  // The second line starts one second after the first, so their animations end at 2 s and 3 s.
  eng_->Advance(1);
  Add("second");
  EXPECT_THAT(Lines(), ElementsAre("1:first@236", "2:second@268"));
  eng_->Advance(1.0);  // the first line's 2 s animation has just run
  EXPECT_TRUE(ui_->arr_text_use.front()->go);
  EXPECT_EQ(Lines().size(), 2u);
  eng_->Advance(0.03);  // the next tick removes it
  EXPECT_THAT(Lines(), ElementsAre("2:second@268"));  // the second one does not move
  // Two lines took 1 and 2 from the front, leaving 3, 4, 5; the freed 1 joins the end.
  EXPECT_THAT(ui_->arr_text_idx, ElementsAre(3, 4, 5, 1));
  EXPECT_EQ(ui_->gui_scene->FindLayout("CTooltipTextPrefab1"), nullptr) << "the line's layout went with it";
  // The clock now stands at 3.05 s, past the second line's end and the tick that removes it.
  eng_->Advance(1.02);
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_EQ(ui_->timer_id, -1);
  EXPECT_EQ(SceneTimers(), 0u);
  eng_->Advance(1);
  EXPECT_EQ(SceneTimers(), 0u);
  game::g_fnToolTipTitle(3, "again");
  EXPECT_EQ(SceneTimers(), 1u);
  // Slot 2 went back behind 1, so the front of the queue is 3.
  EXPECT_THAT(Lines(), ElementsAre("3:again@268"));
}

TEST_F(TooltipTest, ALineWhoseLayoutFailsToLoadTakesNoSlot) {
  const std::string good = *eng_->ReadResource(game::CTooltipTextPrefab::kLayout);
  // A malformed file, then a missing one: neither is cached, so each add tries again.
  for (const char* bad : {"<layout><control id=\"x\"/></layout>", ""}) {
    if (*bad) {
      assets_.Write(game::CTooltipTextPrefab::kLayout, bad);
    } else {
      assets_.Remove(game::CTooltipTextPrefab::kLayout);
    }
    for (int i = 1; i <= 6; ++i) Add("lost" + std::to_string(i));
    EXPECT_THAT(Lines(), IsEmpty()) << bad;
    EXPECT_THAT(ui_->arr_text_idx, ElementsAre(1, 2, 3, 4, 5)) << bad;
  }
  assets_.Write(game::CTooltipTextPrefab::kLayout, good);
  for (int i = 1; i <= 6; ++i) Add("m" + std::to_string(i));
  // The same result as with no failures before it, so the lost adds left the queue's order alone.
  EXPECT_THAT(Lines(), ElementsAre("2:m2@140", "3:m3@172", "4:m4@204", "5:m5@236", "1:m6@268"));
}

TEST_F(TooltipTest, ClearingRemovesEveryLineWithItsLayout) {
  Add("a", "1");
  Add("b", "2");
  eng_->events().Raise(game::EVTID::TOOLTIP_CLEAR);
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_THAT(ui_->arr_text_idx, ElementsAre(3, 4, 5, 1, 2));
  EXPECT_EQ(ui_->timer_id, -1);
  EXPECT_EQ(ui_->gui_scene->FindLayout("CTooltipTextPrefab1"), nullptr);
  EXPECT_EQ(ui_->gui_scene->FindLayout("CTooltipTextPrefab2"), nullptr);
  EXPECT_THAT(game::ui_touch::Shown(), IsEmpty());
  // Destroying the screen clears its lines with it.
  Add("c");
  // ui_ points at a destroyed screen from here on and must not be used.
  Manage().RemoveUI("CTooltipUI");
  EXPECT_EQ(eng_->gui().FindScene("CTooltipUI"), nullptr);
  // Three seconds outlast the 2 s animation of the line that was showing, so a timer left behind
  // would have had its chance to run.
  eng_->Advance(3);
  EXPECT_EQ(eng_->timers().Count(), 0u);
}

}  // namespace
