/*
 * Feeds short tables of mouse and key events to a click judge and compares its answer after every
 * single event, not just the last. Frames are run before an event where the table asks for them,
 * because the judge weighs frame counts as well as distance. A tap is answered true at the
 * release; presses and moves answer false. Every case gets its own engine and judge, so its frames
 * count from zero.
 */
#include "game/script/input_click_judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

// One input event, or frames passing.
struct Step {
  int kind, action, button;
  double x, y;
  int frames = 0;  // frames to run before the event
};
// These values go to Judge unchanged, so they have to agree with the kinds and actions it tells
// apart.
constexpr int kMouse = 1, kKey = 2;
constexpr int kDown = 0, kUp = 1, kMove = 2;

Step Down(double x, double y, int frames = 0) { return {kMouse, kDown, 0, x, y, frames}; }
Step Up(double x, double y, int frames = 0) { return {kMouse, kUp, 0, x, y, frames}; }
Step Move(double x, double y) { return {kMouse, kMove, 0, x, y}; }

// taps needs exactly one entry for each step: the two lists are compared whole, so a missing entry
// fails the case.
struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<bool> taps;  // the judgement of each step
};

TEST(InputClickJudgeTest, TellsATapFromADrag) {
  // The limit on early taps looks at the release: a press at frame 0 released at frame 60 counts,
  // while press and release both at frame 3 do not. Between releases the frames of all steps add
  // up: 1 + 2 = 3 is too close, 2 + 2 = 4 is enough.
  const Case cases[] = {
      {"a release 19 units away is a tap", {Down(100, 100, 4), Up(119, 100)}, {false, true}},
      {"exactly 20 units is none", {Down(100, 100, 4), Up(100, 120)}, {false, false}},
      {"a drag out and back is none", {Down(0, 0, 4), Move(30, 0), Move(1, 0), Up(0, 0)}, {false, false, false, false}},
      {"a move within range keeps it", {Down(0, 0, 4), Move(10, 10), Up(12, 12)}, {false, false, true}},
      {"a second press cancels the first and its release is none",
       {Down(0, 0, 4), Down(5, 5), Up(5, 5)},
       {false, false, false}},
      {"key events leave a judgement untouched",
       {Down(0, 0, 4), {kKey, kDown, 0, 500, 500}, {kKey, kUp, 0, 500, 500}, Up(1, 1)},
       {false, false, false, true}},
      {"another button stops judging", {Down(0, 0, 4), {kMouse, kMove, 1, 0, 0}, Up(0, 0)}, {false, false, false}},
      {"within three frames of the judge's making: none", {Down(0, 0, 3), Up(0, 0)}, {false, false}},
      {"a press held long still counts", {Down(0, 0), Up(0, 0, 60)}, {false, true}},
      {"releases three frames apart: the second refused",
       {Down(0, 0, 4), Up(0, 0), Down(0, 0, 1), Up(0, 0, 2)},
       {false, true, false, false}},
      {"four frames apart: both count", {Down(0, 0, 4), Up(0, 0), Down(0, 0, 2), Up(0, 0, 2)}, {false, true, false, true}},
      {"a release without a press is none", {Up(0, 0, 5)}, {false}},
  };
  for (const Case& c : cases) {
    engine::Engine eng({});
    game::CInputClickJudge judge;
    std::vector<bool> got;
    for (const Step& s : c.steps) {
      // The frames pass before the event they are written with, so Up(0, 0, 60) is a button held
      // for 60 frames, two seconds at this step.
      for (int i = 0; i < s.frames; ++i) eng.Advance(1.0 / 30);
      got.push_back(judge.Judge(s.kind, s.action, s.button, s.x, s.y));
    }
    EXPECT_EQ(got, c.taps) << c.name;
  }
}

}  // namespace
