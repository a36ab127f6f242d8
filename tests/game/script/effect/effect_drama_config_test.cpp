/*
 * Checks the node tables that the progress bar and label builders fill, first as plain data and
 * then played on a real engine. A builder packs its values into a node's param text, Play hands
 * the nodes to the engine's dramas, and the tests move the clock by hand with Advance. Results are
 * read from the layout's controls, from the count of roll events and from ended_, which adds up
 * over all the dramas of one test.
 */
#include "game/script/effect/effect_drama_config.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "support/raised_count.h"
#include "support/temp_assets.h"

namespace {

class EffectDramaTest : public ::testing::Test {
 protected:
  EffectDramaTest() {
    assets_.Write("/gui/bars.gui",
                  "<layout width=\"100\" height=\"50\"><control id=\"8\" kind=\"progress\"/>"
                  "<control id=\"30\" kind=\"label\"/></layout>");
    layout_ = eng_.gui().CreateScene("s")->LoadLayout("/gui/bars.gui", "bars");
    // A bar's param names its event as text; this ties that name to the id that Rolls() counts.
    eng_.events().Define(kRoll, "PROGRESSBAR_ROLL_AROUND");
  }
  int Play(const std::vector<engine::DramaNode>& nodes) {
    engine::Dramas& dramas = eng_.gui().dramas();
    const int id = dramas.New();
    for (const engine::DramaNode& n : nodes) dramas.AddNode(id, n);
    // The callback is set before Play because a drama without waiting nodes can end at the very
    // next Advance, even one of 0.
    dramas.SetEndCallback(id, [this] { ++ended_; });
    dramas.Play(id);
    return id;
  }
  int Rolls() {
    return test_support::RaisedCount(eng_.events(), kRoll);
  }
  static constexpr int kRoll = 720;
  test_support::TempAssets assets_;
  // Members are built in the order they are declared, so assets_ has to stand above eng_, which
  // takes its root from it.
  engine::Engine eng_{{.resource_root = assets_.root()}};
  engine::Layout* layout_ = nullptr;
  int ended_ = 0;
};

TEST_F(EffectDramaTest, NodesCarryTheirParameterTexts) {
  const engine::DramaNode neutral = game::g_fnMakeDramaTable();
  EXPECT_EQ(neutral.wait, 0);
  EXPECT_EQ(neutral.handle, 0u);
  EXPECT_EQ(neutral.control_id, -1);
  EXPECT_EQ(neutral.event, "empty");
  EXPECT_EQ(neutral.param, "");

  game::CProgressBarNumDrama bar;
  bar.AddProgressValue(5, 8, 0.5, 0.25, 2, 1.1, "PROGRESSBAR_ROLL_AROUND");
  ASSERT_EQ(bar.drama_table.size(), 1u);
  EXPECT_EQ(bar.drama_table[0].event, "progressbar_moving");
  EXPECT_EQ(bar.drama_table[0].param, "0.500000;0.250000;2;1.100000;PROGRESSBAR_ROLL_AROUND");

  game::CLabelNumAnimDrama label;
  label.AddOneLabel(5, 30, 10, 250, "");
  label.AddOneLabel(5, 30, 1, 2, "", 0.25);
  label.EndExpAnim();
  ASSERT_EQ(label.drama_table.size(), 3u);
  EXPECT_EQ(label.drama_table[0].param, "10;250;;1.000000");
  EXPECT_EQ(label.drama_table[1].param, "1;2;;0.250000");
  EXPECT_EQ(label.drama_table[2].event, "empty");
  EXPECT_EQ(label.drama_table[2].wait, 1);
}

TEST_F(EffectDramaTest, ABarRunningPastFullRaisesItsEventOncePerPassAsItReachesFull) {
  struct Case {
    double from, to;
    int wraps;
    // Passes raised by 0.3, 0.35, 1.0 and 1.2 seconds into the 1.1-second node.
    std::array<int, 4> rolls;
  };
  // 0.5 to 0.25 past full twice: a way of 1.75, full after 0.5 and 1.5 of it.
  for (const Case& c : {Case{0.5, 0.25, 2, {0, 1, 2, 2}}, Case{0.2, 0.9, 0, {0, 0, 0, 0}},
                        Case{0.9, 0.1, 1, {0, 0, 1, 1}}, Case{0, 0, 1, {0, 0, 0, 1}}}) {
    eng_.events().ClearHistory();
    game::CProgressBarNumDrama bar;
    bar.AddProgressValue(layout_->handle(), 8, c.from, c.to, c.wraps, 1.1, "PROGRESSBAR_ROLL_AROUND");
    Play(bar.drama_table);
    double at = 0;
    const double times[] = {0.3, 0.35, 1.0, 1.2};
    for (int k = 0; k < 4; ++k) {
      // The times count from the start of the node, while Advance takes a step, so the part
      // already played is taken off.
      eng_.Advance(times[k] - at);
      at = times[k];
      EXPECT_EQ(Rolls(), c.rolls[k]) << c.from << " " << c.to << " at " << at;
    }
    EXPECT_DOUBLE_EQ(layout_->Find(8)->progress, c.to);
  }
  EXPECT_EQ(ended_, 4);

  // Finished at once, the bar raises the passes it has not raised yet, and no end callback.
  for (const double played : {0.0, 0.35}) {
    eng_.events().ClearHistory();
    game::CProgressBarNumDrama bar;
    bar.AddProgressValue(layout_->handle(), 8, 0.5, 0.25, 2, 1.1, "PROGRESSBAR_ROLL_AROUND");
    bar.AddProgressValue(layout_->handle(), 8, 0.5, 0.5, 1, 1, "PROGRESSBAR_ROLL_AROUND");
    const int id = Play(bar.drama_table);
    eng_.Advance(played);
    eng_.gui().dramas().FastFinish(id);
    eng_.Advance(5);
    // Two passes of the first bar and one of the second make 3, whether none or one was raised
    // before the finish; the 5 seconds after it add nothing.
    EXPECT_EQ(Rolls(), 3) << played;
  }
  EXPECT_EQ(ended_, 4);
}

TEST_F(EffectDramaTest, LabelsCountToTheirEndAndTheDramaEndsAfterThePause) {
  game::CLabelNumAnimDrama label;
  label.AddOneLabel(layout_->handle(), 30, 10, 250, "");
  label.EndExpAnim();
  Play(label.drama_table);
  // The count takes the default 1 second, so 1.01 is just past it and inside the closing node's
  // wait of 1; the next second passes that wait too.
  eng_.Advance(1.01);
  EXPECT_EQ(layout_->Find(30)->text, "250");
  EXPECT_EQ(ended_, 0);
  eng_.Advance(1);
  EXPECT_EQ(ended_, 1);

  // The neutral node alone ends at once; a resize takes its time.
  Play({game::g_fnMakeDramaTable()});
  eng_.Advance(0);
  EXPECT_EQ(ended_, 2);
  Play({game::g_fnMakeDramaTableEx(0, layout_->handle(), -1, "resize_to", "300;120;0.5")});
  eng_.Advance(0.4);
  // The width does not grow step by step: it still reads 100 after 0.4 of the 0.5 seconds and has
  // its new value at 0.6.
  EXPECT_EQ(layout_->width(), 100);
  eng_.Advance(0.2);
  EXPECT_EQ(layout_->width(), 300);
  EXPECT_EQ(ended_, 3);
}

}  // namespace
