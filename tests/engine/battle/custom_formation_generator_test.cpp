/*
 * Draws strokes of world points through the generator's start, append and end calls, and checks
 * the formation that comes out as cell offsets about a middle cell. A finished stroke must also
 * survive being serialised and read back, while a cancelled or too short one leaves no data. The
 * byte-to-text helpers are checked on their own, over all 256 byte values and over malformed text.
 */
#include "engine/battle/custom_formation_generator.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/battle/logic_formation.h"

namespace {

using engine::battle::CustomFormationFromText;
using engine::battle::CustomFormationGenerator;
using engine::battle::CustomFormationToText;

TEST(CustomFormationGenerator, ALineBecomesOnePlacePerCellAboutTheMiddleCell) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> points;
    bool success;
    std::vector<std::array<int, 2>> cells;
    double ax, ay;
  };
  // Cells are 24 units wide, and the middle is the cell at index count / 2. In the first row
  // (0,0), (1,1), (2,2) and (3,2) make four cells, so (2,2) becomes (0,0) and its centre, 60,60,
  // is the anchor.
  const Case cases[] = {
      {"a diagonal joined cell by cell", {{12, 12}, {84, 60}}, true, {{-2, -2}, {-1, -1}, {0, 0}, {1, 0}}, 60, 60},
      {"repeats dropped", {{12, 12}, {13, 13}, {36, 12}}, true, {{-1, 0}, {0, 0}}, 36, 12},
      {"one cell only", {{12, 12}, {20, 20}}, false, {}, 0, 0},
      {"no point", {}, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    CustomFormationGenerator g;
    g.Start();
    for (const auto& [x, y] : c.points) g.AppendPoint(x, y);
    const auto end = g.End();
    EXPECT_EQ(end.success, c.success) << c.what;
    EXPECT_FALSE(g.Drawing());
    if (!c.success) {
      EXPECT_FALSE(g.GetData().has_value()) << c.what;
      EXPECT_EQ(g.GetSerializedData(), "") << c.what;
      continue;
    }
    EXPECT_EQ(g.GetData()->custom, c.cells) << c.what;
    EXPECT_EQ(end.x, c.ax) << c.what;
    EXPECT_EQ(end.y, c.ay) << c.what;
    const auto back = engine::battle::ReadCustomFormation(g.GetSerializedData());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->custom, c.cells) << c.what;
  }
}

TEST(CustomFormationGenerator, CancelAndIdleCallsKeepNothing) {
  CustomFormationGenerator g;
  g.Cancel();
  EXPECT_FALSE(g.AppendPoint(1, 1)) << "idle";
  EXPECT_FALSE(g.End().success);
  g.Start();
  EXPECT_TRUE(g.AppendPoint(12, 12));
  EXPECT_FALSE(g.AppendPoint(std::numeric_limits<double>::quiet_NaN(), 1));
  g.AppendPoint(200, 12);
  g.Cancel();
  EXPECT_FALSE(g.End().success);
  EXPECT_FALSE(g.GetData().has_value());
}

TEST(CustomFormationText, TheSameBytesAlwaysGiveTheSameTextWithoutQuoteOrBreakAndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string text = CustomFormationToText(all);
  EXPECT_EQ(text.find('"'), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text, CustomFormationToText(all));
  EXPECT_EQ(CustomFormationFromText(text), all);
  EXPECT_EQ(CustomFormationToText("CF"), "4346");
  // In turn: an odd count of digits, two letters that are not hex, one such letter in second
  // place, and a quote inside an even length.
  for (const char* bad : {"4", "zz", "4G", "43\"6"}) EXPECT_FALSE(CustomFormationFromText(bad).has_value()) << bad;
  EXPECT_EQ(CustomFormationFromText(""), std::string());
}

}  // namespace
