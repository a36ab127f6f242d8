// The terrain: the texture on top at a world point, and terrains that do not read.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/terrain.h"

namespace {

// Three columns of 10 from x = -15 and two rows from y = 0, so the terrain spans -15 to 15 by 0 to
// 20. Rows are written top first, and a dot is a bare cell.
constexpr const char* kSmall =
    "btr 1\nsize 3 2 10 -15 0\ntexture g grass\ntexture w water\n"
    "gw.\n"  // top row: y from 10 to 20
    "ggw\n"
    "end\n";

TEST(TerrainTest, TheTopTextureAtAPoint) {
  std::string why;
  const std::optional<engine::Terrain> t = engine::Terrain::Parse(kSmall, &why);
  ASSERT_TRUE(t.has_value()) << why;
  struct Case {
    double x, y;
    std::string name;
  };
  // At (5, 5) the column is (5 + 15) / 10 = 2 in the lower row "ggw", hence water. Lower edges
  // belong to the terrain and upper ones do not, so y = 20 is already outside. NaN and 1e300 must
  // be turned away before a conversion to a cell index, which C++ leaves undefined for values out
  // of range.
  const Case cases[] = {
      {-15, 0, "grass"},   {-5.01, 9.99, "grass"}, {5, 5, "water"},  {-10, 15, "grass"}, {-1, 15, "water"},
      {9.9, 19.9, ""},     // a bare cell
      {15, 5, ""},         {-15.01, 5, ""},        {0, -0.01, ""},   {0, 20, ""},         // off the terrain
      {std::numeric_limits<double>::quiet_NaN(), 5, ""}, {1e300, 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t->TopTextureAt(c.x, c.y), c.name) << c.x << "," << c.y;
  }
}

TEST(TerrainTest, TextThatIsNotAWholeTerrainIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    std::string why;
  };
  const Case cases[] = {
      {"", "line 1: not a terrain (no \"btr 1\")"},
      {"btr 2\n", "line 1: not a terrain (no \"btr 1\")"},
      {"btr 1\nsize 0 2 10 0 0\nend\n", "line 2: not \"size <cols> <rows> <cell> <x> <y>\" within 1 to 4096 cells and a cell above 0"},
      {"btr 1\nsize 2 2 -1 0 0\nend\n", "line 2: not \"size <cols> <rows> <cell> <x> <y>\" within 1 to 4096 cells and a cell above 0"},
      {"btr 1\nsize 2 1 1 0 0 extra\nend\n", "line 2: not \"size <cols> <rows> <cell> <x> <y>\" within 1 to 4096 cells and a cell above 0"},
      {"btr 1\nsize 2 1 1 0 0\ntexture gg grass\n..\nend\n", "line 3: not \"texture <letter or digit> <name>\""},
      {"btr 1\nsize 2 1 1 0 0\ntexture g a b\n..\nend\n", "line 3: not \"texture <letter or digit> <name>\""},
      {"btr 1\nsize 2 1 1 0 0\ntexture g a\ntexture g b\n..\nend\n", "line 4: a texture letter given twice"},
      {"btr 1\nsize 2 1 1 0 0\ntexture g a\ngx\nend\n", "line 4: a cell names no texture"},
      {"btr 1\nsize 2 1 1 0 0\ng\nend\n", "line 3: 1 cells for 2"},
      {"btr 1\nsize 2 1 1 0 0\n..\n..\nend\n", "line 4: more rows than 1"},
      {"btr 1\nsize 2 2 1 0 0\n..\nend\n", "line 4: 1 rows of cells for 2"},
      {"btr 1\nsize 2 1 1 0 0\n..\ntexture g a\nend\n", "line 4: a texture after the cells"},
      {"btr 1\nsize 2 1 1 0 0\n..\n", "line 4: no \"end\""},
      {"btr 1\nsize 2 1 1 0 0\n..\nend\nmore\n", "line 5: text after \"end\""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(engine::Terrain::Parse(c.text, &why).has_value()) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

}  // namespace
