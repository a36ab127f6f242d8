// Loading the skill table and a scene grid into the running field, with one console line for a
// missing or bad file, and the script skills that skill data names.
#include "game/script/battle/battle_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill_table.h"
#include "support/battle_field.h"

namespace {

using namespace game;
using namespace ::testing;

// One field lives for each test, and the script-facing functions called below find it through
// global state, so nothing passes the field to them.
class BattleFilesLoadTest : public ::testing::Test {
 protected:
  // Teams differ only in size, x and camp. In the last test camp 1 is the caster's side and camp
  // -1 its foes.
  CLogicTeam* Team(int count, double x, int camp) { return test_support::MakeTeam(1001, count, x, 300, camp); }
  test_support::BattleField bf;
};

TEST_F(BattleFilesLoadTest, TheSampleFilesLoad) {
  EXPECT_TRUE(g_fnLoadBattleSkillTable());
  EXPECT_NE(bf.logic().Skill(20001), nullptr);
  EXPECT_TRUE(g_fnLoadBattleSceneGrid("/scene_config/nation_war.grid"));
  EXPECT_EQ(bf.logic().Grid().Width(), 200);
  EXPECT_TRUE(bf.field().mgr_forbidden.CheckSendArmyPosValide(120, 1200, 0));
  EXPECT_FALSE(bf.field().mgr_forbidden.CheckPosPassable(2400, 1200));  // the river
  EXPECT_EQ(bf.eng().console().Count(), 0u);
}

TEST_F(BattleFilesLoadTest, AMissingOrBadFileGivesOneLineAndLeavesWhatWasLoaded) {
  ASSERT_TRUE(g_fnLoadBattleSkillTable());
  ASSERT_TRUE(g_fnLoadBattleSceneGrid("/scene_config/nation_war.grid"));
  bf.eng().console().Clear();
  struct Case {
    bool skills;
    std::string path;
    const char* line;
  };
  // Two kinds of failure are mixed: a path that yields no file, and an existing file in another
  // format. The real skill table offered as a scene grid must be refused, not half read.
  for (const Case& c : {Case{true, "/battle/none.txt", "battle skill table \"/battle/none.txt\": not found"},
                        Case{true, "/../etc/passwd", "\"/../etc/passwd\": not found"},
                        Case{true, "/wov/actor.wov", "refused: not a skill table"},
                        Case{false, "/scene_config/none.grid", "scene grid \"/scene_config/none.grid\": not found"},
                        Case{false, "/battle/battle_skill.txt", "refused: not a scene grid"}}) {
    // Clearing for each case ties the count of one to this load alone.
    bf.eng().console().Clear();
    const bool loaded = c.skills ? g_fnLoadBattleSkillTable(c.path) : g_fnLoadBattleSceneGrid(c.path);
    EXPECT_FALSE(loaded) << c.path;
    ASSERT_EQ(bf.eng().console().Count(), 1u) << c.path;
    EXPECT_THAT(bf.Lines()[0], HasSubstr(c.line));
  }
  // Both values come from the two loads at the top, so none of the five failures replaced the
  // table or the grid.
  EXPECT_NE(bf.logic().Skill(20001), nullptr);
  EXPECT_EQ(bf.logic().Grid().Width(), 200);
}

TEST_F(BattleFilesLoadTest, ScriptSkillsRunByNameFromTheFixedTableWithTheirContext) {
  // The eighth tab-separated column names the script skill. Row 1 names an entry of the fixed
  // table and row 2 does not.
  bf.logic().SetSkillTable(engine::battle::ReadSkillTable("battle_skills 1\n"
                                                          "1\t2\t0\t100\t0\t0\t0\tg_fnScriptSkill_SetCanMoveFalse\t-\n"
                                                          "2\t2\t0\t100\t0\t0\t0\tos_execute\t-\n"
                                                          "end\n")
                               .table.value());
  CLogicTeam* mine = Team(1, 300, 1);
  CLogicTeam* theirs = Team(2, 320, -1);
  // The cast is centred on the caster's own actor, so its freedom to move afterwards shows that
  // the skill picks by camp and not by distance alone.
  EXPECT_TRUE(g_fnCastFieldSkill(1, 1, 300, 300, 0));
  for (CLogicActor* a : theirs->GetActorArray()) EXPECT_FALSE(a->GetCanMove());
  EXPECT_TRUE(mine->GetActorAt(0)->GetCanMove());
  // Context, attacker and victims last only while a skill runs. Left set, they would leak into
  // whatever asks next.
  EXPECT_EQ(g_fnCurrentSkillContext(), nullptr);
  EXPECT_EQ(g_fnGetSkillScriptCurrentAttacker(), nullptr);
  EXPECT_TRUE(g_fnGetSkillScriptCurrentVictims().empty());
  // The cast still answers true, because row 2 exists; only its script part does nothing.
  EXPECT_TRUE(g_fnCastFieldSkill(2, 1, 300, 300, 0, {theirs->GetActorAt(0)}));
  EXPECT_THAT(bf.Lines(), Contains("battle skill 2: \"os_execute\" is no script skill; nothing done"));
  // Skill 3 has no row, and that does make the cast fail.
  EXPECT_FALSE(g_fnCastFieldSkill(3, 1, 0, 0, 0));
  EXPECT_NE(g_fnFindScriptSkill("g_fnScriptSkill_CreateMachineGun"), nullptr);
  EXPECT_EQ(g_fnFindScriptSkill("g_fnScriptSkill_Unknown"), nullptr);
}

}  // namespace
