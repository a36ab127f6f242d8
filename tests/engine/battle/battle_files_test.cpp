// The skill table and scene grid readers: what a good file gives, and one line for each kind of
// bad file.
#include "engine/battle/battle_files.h"
#include "engine/battle/logic_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine::battle;
using namespace ::testing;

// Fields are separated by tabs: id, kind, damage, radius, buff attribute, buff value, buff frames,
// callback, arguments. A "-" leaves a callback or argument field empty. The three rows cover kinds
// 0, 1 and 2: damage, buff and script.
constexpr const char* kSkills =
    "battle_skills 1\n"
    "11610\t0\t50\t48\t0\t0\t0\t-\t-\n"
    "200\t1\t0\t0\t2\t15\t90\t-\t-\n"
    "300\t2\t0\t72.5\t0\t0\t0\tg_fnScriptSkill_SetCanMoveFalse\t1,2.5\n"
    "end\n";

TEST(BattleFiles, ASkillTableReadsEveryRow) {
  const SkillTableRead read = ReadSkillTable(kSkills);
  ASSERT_TRUE(read.table) << read.error;
  ASSERT_EQ(read.table->size(), 3u);
  const SkillDef& damage = read.table->at(11610);
  EXPECT_EQ(damage.kind, SkillKind::Damage);
  EXPECT_EQ(damage.damage, 50);
  EXPECT_EQ(damage.radius, 48);
  const SkillDef& buff = read.table->at(200);
  EXPECT_EQ(buff.buff_attr, kAttrAtkBase);
  EXPECT_EQ(buff.buff_frames, 90);
  // The arguments are one field split at commas, so "1,2.5" gives two numbers.
  const SkillDef& script = read.table->at(300);
  EXPECT_EQ(script.callback, "g_fnScriptSkill_SetCanMoveFalse");
  EXPECT_THAT(script.args, ::testing::ElementsAre(1, 2.5));
  // Windows line ends are accepted, and so is a table without rows, as long as it has its header
  // and end line.
  EXPECT_TRUE(ReadSkillTable("battle_skills 1\r\nend\r\n").table);
  const SkillTableRead preload = ReadSkillTable("battle_skills 1\n1\t2\t0\t0\t0\t0\t0\tf\t3\tg\n2\t0\t1\t0\t0\t0\t0\t-\t-\t-\nend\n");
  ASSERT_TRUE(preload.table) << preload.error;
  EXPECT_EQ(preload.table->at(1).preload, "g") << "a tenth field names the preload callback";
  EXPECT_EQ(preload.table->at(2).preload, "");
}

// One bad row costs the whole table: no rows are handed over, only an error that holds no line
// break and so fits on one log line.
TEST(BattleFiles, ABadSkillTableIsRefusedWholeWithOneLine) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  const std::string head = "battle_skills 1\n";
  const std::vector<Case> cases = {
      {"", "not a skill table"},
      {head + "1\t0\t1\t0\t0\t0\t0\t-\t-\n", "does not end"},
      {head + "1\t0\t1\t0\t0\t0\t0\t-\nend\n", "9 or 10 fields expected"},
      {head + "1\t2\t0\t0\t0\t0\t0\tf\t-\tload(x)\nend\n", "the preload callback is not a name"},
      {head + "0\t0\t1\t0\t0\t0\t0\t-\t-\nend\n", "positive integer"},
      {head + "1\t0\t1\t0\t0\t0\t0\t-\t-\n1\t0\t1\t0\t0\t0\t0\t-\t-\nend\n", "line 3: skill 1 repeated"},
      {head + "1\t3\t1\t0\t0\t0\t0\t-\t-\nend\n", "kind"},
      {head + "1\t0\t-5\t0\t0\t0\t0\t-\t-\nend\n", "damage"},
      {head + "1\t0\t1\tnan\t0\t0\t0\t-\t-\nend\n", "radius"},
      {head + "1\t1\t0\t0\t12\t0\t0\t-\t-\nend\n", "attribute"},
      {head + "1\t1\t0\t0\t0\t0\t-1\t-\t-\nend\n", "buff frames"},
      {head + "1\t2\t0\t0\t0\t0\t0\tos.execute(x)\t-\nend\n", "not a name"},
      {head + "1\t2\t0\t0\t0\t0\t0\t-\t-\nend\n", "without callback"},
      {head + "1\t2\t0\t0\t0\t0\t0\tf\t1,,2\nend\n", "arguments"},
  };
  for (const Case& c : cases) {
    const SkillTableRead read = ReadSkillTable(c.bytes);
    EXPECT_FALSE(read.table) << c.bytes;
    EXPECT_THAT(read.error, HasSubstr(c.why)) << c.bytes;
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

// Each hex digit holds the four flags of one cell: 1 edge, 2 impassable, 4 unaccessible, 8
// landing, so f sets them all. The first text row is the highest y: in this 3 by 2 grid "18f" is y
// = 1 and "024" is y = 0.
TEST(BattleFiles, ASceneGridReadsHexCellsWithItsFirstRowOnTop) {
  const GridRead read = ReadSceneGrid("battle_grid 1\nsize 3 2\n18f\n024\nend\n");
  ASSERT_TRUE(read.grid) << read.error;
  EXPECT_EQ(read.grid->Width(), 3);
  EXPECT_EQ(read.grid->Flags(0, 1), kGridEdge);
  EXPECT_EQ(read.grid->Flags(1, 1), kGridLanding);
  EXPECT_EQ(read.grid->Flags(2, 1), kGridEdge | kGridImpassable | kGridUnaccessible | kGridLanding);
  EXPECT_EQ(read.grid->Flags(1, 0), kGridImpassable);
  EXPECT_EQ(read.grid->Flags(2, 0), kGridUnaccessible);
}

TEST(BattleFiles, ABadSceneGridIsRefusedWholeWithOneLine) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  // A size must be at least 1 and below a limit that 4000 exceeds. The rows must then match it
  // exactly: "size 2 2" with a single row is refused, as is a row of three cells where two were
  // declared.
  const std::vector<Case> cases = {
      {"battle_grid 2\nsize 1 1\n0\nend\n", "not a scene grid"},
      {"battle_grid 1\n", "no size line"},
      {"battle_grid 1\nsize 0 1\n\nend\n", "size line"},
      {"battle_grid 1\nsize 4000 1\n0\nend\n", "size line"},
      {"battle_grid 1\nsize 2 2\n00\nend\n", "2 rows"},
      {"battle_grid 1\nsize 2 1\n000\nend\n", "2 cells expected"},
      {"battle_grid 1\nsize 2 1\n0g\nend\n", "hex digit"},
  };
  for (const Case& c : cases) {
    // As with skills, a refused file yields no grid at all, so a caller can test the grid alone
    // and take the reason from the error.
    const GridRead read = ReadSceneGrid(c.bytes);
    EXPECT_FALSE(read.grid) << c.bytes;
    EXPECT_THAT(read.error, HasSubstr(c.why)) << c.bytes;
  }
}

}  // namespace
