// The battle display scene: the scene configuration reader, one display object per live actor
// and team in creation order, gone with its logic object, the logic's frames by the clock (held
// while the engine's timers are paused), the landing area of the grid's Landing cells and the
// selection messages.
#include "engine/scene/battle_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using namespace ::testing;

// Attributes left out take defaults, so a bare scene_config reads with a zoom_max of 0.8. A
// refusal returns no value and leaves its reason in why.
TEST(BattleSceneConfig, ReadsTheCameraAndRefusesWhatBreaksItsLimits) {
  std::string why;
  const auto full = engine::ParseBattleSceneConfig(
      R"(<scene_config><camera x="10" y="-4.5" zoom="0.6" zoom_min="0.3" zoom_max="0.9" detect_zoom="0.4"/></scene_config>)",
      &why);
  ASSERT_TRUE(full) << why;
  EXPECT_DOUBLE_EQ(full->camera_y, -4.5);
  EXPECT_DOUBLE_EQ(full->detect_zoom, 0.4);
  const auto bare = engine::ParseBattleSceneConfig("<scene_config/>", &why);
  ASSERT_TRUE(bare);
  EXPECT_DOUBLE_EQ(bare->zoom_max, 0.8);
  // zoom_min must be above 0 and not above zoom_max, and the zoom must lie between them: 2 fails
  // against the default maximum of 0.8. 1e999 has the form of a number but overflows a double. The
  // line break in the y attribute comes back as a space, because XML normalises attribute values.
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"<scene", "not XML"},
      {"<other/>", "no scene_config"},
      {R"(<scene_config><camera x="1e999"/></scene_config>)", "camera x is not a number"},
      {"<scene_config><camera y=\"1\n2\"/></scene_config>", "camera y is not a number: \"1 2\""},
      {R"(<scene_config><camera zoom_min="0.9" zoom_max="0.3"/></scene_config>)", "out of order"},
      {R"(<scene_config><camera zoom="2"/></scene_config>)", "outside them"},
      {R"(<scene_config><camera zoom_min="0" zoom="0" detect_zoom="0"/></scene_config>)", "out of order"},
  };
  for (const Case& c : cases) {
    // Cleared each round, so a reason left by the case before cannot satisfy the match below.
    why.clear();
    EXPECT_FALSE(engine::ParseBattleSceneConfig(c.text, &why)) << c.text;
    EXPECT_THAT(why, HasSubstr(c.why)) << c.text;
  }
}

// Holds an engine and a logic scene, not yet joined: each test calls Attach where it needs it.
class BattleDisplayTest : public ::testing::Test {
 protected:
  // Makes a team of n actors and brings it to life. The actors take the handles right after the
  // team's, so a team of two with handle h has actors h + 1 and h + 2; the tests rely on this to
  // name them.
  engine::battle::Handle Team(int n, double x, int camp) {
    engine::battle::TeamSetup setup;
    setup.actor_id = 1001;
    setup.count = n;
    setup.x = x;
    setup.y = 240;
    setup.camp = camp;
    setup.attrs[engine::battle::kAttrMaxHpBase] = 100;
    const engine::battle::Handle team = logic_.CreateTeam(setup);
    logic_.Born(team);
    return team;
  }

  engine::Engine eng_{engine::Engine::Options{}};
  engine::battle::LogicScene logic_{40, 20};
  engine::BattleDisplay& display_ = eng_.battle_display();
};

TEST_F(BattleDisplayTest, EachLiveActorAndTeamGetsOneDisplayObjectUntilItsLogicObjectGoes) {
  std::vector<std::pair<engine::battle::Handle, engine::battle::ObjectType>> made;
  display_.SetCreateCallback([&](engine::ObjectHandle, engine::battle::Handle h, engine::battle::ObjectType t) {
    made.emplace_back(h, t);
  });
  display_.Attach(&logic_);
  const engine::battle::Handle team = Team(2, 240, 1);
  display_.Sync();
  display_.Sync();
  using T = engine::battle::ObjectType;
  EXPECT_THAT(made, ElementsAre(std::pair{team, T::Team}, std::pair{team + 1, T::Actor}, std::pair{team + 2, T::Actor}));
  const engine::ObjectHandle shown = display_.DisplayOf(team + 1);
  ASSERT_NE(shown, 0);
  EXPECT_EQ(display_.LogicOf(shown), team + 1);
  logic_.Kill(team + 1);
  display_.Sync();
  EXPECT_EQ(display_.DisplayOf(team + 1), 0);
  EXPECT_EQ(eng_.scene().Find(shown), nullptr);
  display_.Attach(nullptr);
  EXPECT_EQ(eng_.scene().Count(), 0u) << "detaching takes every display object";
}

TEST_F(BattleDisplayTest, TheLogicRunsItsFramesByTheClockOnlyWhileItsTickIsOn) {
  display_.Attach(&logic_);
  display_.Tick(10);
  EXPECT_EQ(logic_.Frame(), 0);
  logic_.SetTick(true);
  // The first tick with the logic on only fixes the clock's start at 10 and runs no frame. From
  // there 30 frames make a second, so 10.5 gives 15 and 11 gives 30.
  display_.Tick(10);
  display_.Tick(10.5);
  EXPECT_EQ(logic_.Frame(), 15);
  display_.Tick(11);
  EXPECT_EQ(logic_.Frame(), 30);
}

// A pause of the engine's timers (the tutorial's) holds the logic: no frame runs and none is due;
// once the timers go on, the logic goes on from the frame it stood at, by the clock from then.
TEST_F(BattleDisplayTest, ThePausedTimersHoldTheLogicWhichGoesOnFromWhereItStood) {
  display_.Attach(&logic_);
  logic_.SetTick(true);
  display_.Tick(10);
  display_.Tick(11);
  ASSERT_EQ(logic_.Frame(), 30);
  eng_.timers().Pause();
  display_.Tick(15);
  EXPECT_EQ(logic_.Frame(), 30);
  EXPECT_EQ(display_.NextFrameDue(), std::nullopt);
  eng_.timers().Continue();
  // The first tick after the pause becomes the new start. Counting from 11 instead would add 9 *
  // 30 = 270 frames at once; only the second from 20 to 21 counts, taking 30 to 60.
  display_.Tick(20);
  EXPECT_EQ(logic_.Frame(), 30) << "the paused seconds are not made up";
  display_.Tick(21);
  EXPECT_EQ(logic_.Frame(), 60);
}

TEST_F(BattleDisplayTest, TheNextLogicFrameIsDueWhereATickRunsExactlyOneMore) {
  display_.Attach(&logic_);
  EXPECT_EQ(display_.NextFrameDue(), std::nullopt) << "a logic that does not tick wants no frame";
  logic_.SetTick(true);
  ASSERT_TRUE(display_.NextFrameDue());
  EXPECT_LE(*display_.NextFrameDue(), 0.0) << "before its first tick it is due at once";
  display_.Tick(10);
  // A frame loop that sleeps until the due time runs one logic frame each wake, never none.
  for (int frame = 1; frame <= 90; ++frame) {
    // Ticking at the due time itself is the hard case: a time rounded slightly low would give a
    // count one frame short, and the loop would wake for nothing. Ninety rounds give such rounding
    // many chances to show.
    const std::optional<double> due = display_.NextFrameDue();
    ASSERT_TRUE(due);
    EXPECT_NEAR(*due, 10 + frame / 30.0, 1e-9);
    display_.Tick(*due);
    ASSERT_EQ(logic_.Frame(), frame);
  }
  logic_.SetTick(false);
  EXPECT_EQ(display_.NextFrameDue(), std::nullopt);
}

TEST_F(BattleDisplayTest, TheLandingAreaHoldsTheLandingCellsAndSelectionSendsItsMessages) {
  logic_.Grid().SetFlags(3, 4, engine::battle::kGridLanding);
  // A second flag on the cell must not hide the landing bit, so the reader has to test the bit and
  // not compare the whole value.
  logic_.Grid().SetFlags(1, 7, engine::battle::kGridLanding | engine::battle::kGridEdge);
  display_.Attach(&logic_);
  const int area = display_.ReadLandingArea(5, 16.97);
  ASSERT_NE(display_.FindLandingArea(area), nullptr);
  EXPECT_THAT(display_.FindLandingArea(area)->cells, ElementsAre(std::pair{3, 4}, std::pair{1, 7}));
  bool destroyed = false;
  display_.FindLandingArea(area)->on_destroy = [&] { destroyed = true; };
  display_.DestroyLandingArea(area, false);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(display_.FindLandingArea(area), nullptr);

  const engine::battle::Handle team = Team(1, 240, 1);
  display_.Sync();
  // Each entry packs the receiver and the message id, v[2], into one number, so a single list
  // shows who heard what and in which order.
  std::vector<int64_t> heard;
  const engine::ObjectHandle a = display_.DisplayOf(team + 1), t = display_.DisplayOf(team);
  for (engine::ObjectHandle h : {a, t})
    eng_.scene().Find(h)->SetMessageCallback([&heard, h](const engine::MessageValues& v) { heard.push_back(h * 10000 + v[2]); });
  display_.Select(a);
  // Selecting t while a is selected first sends a its unselect message. Unselect needs no handle,
  // since the display remembers the current one.
  display_.Select(t);
  display_.Unselect();
  EXPECT_THAT(heard, ElementsAre(a * 10000 + engine::BattleDisplay::kMsgSelected, a * 10000 + engine::BattleDisplay::kMsgUnselected,
                                 t * 10000 + engine::BattleDisplay::kMsgSelected, t * 10000 + engine::BattleDisplay::kMsgUnselected));
}

}  // namespace
