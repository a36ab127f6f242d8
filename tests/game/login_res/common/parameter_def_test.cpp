/*
 * Checks how game parameters are found by key name and by row id in the table parameter.wov. A key
 * name is first turned into a row id, and the id then selects the row whose Value is returned. The
 * free function falls back to a default and writes a console line, while the proxy view raises a
 * script error. Both read shared table state that has to be loaded before use and released between
 * tests.
 */
#include "game/login_res/common/parameter_def.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/script/common/game_wov.h"
#include "support/script_error.h"
#include "support/temp_assets.h"

namespace {

using game::CWovAccessorFinder;
using game::g_fnGetParameterValue;
using game::WovNumber;
using game::ZParameterIndex;
using namespace ::testing;

// Gives each test its own asset folder and engine, and undoes the shared table state afterwards.
class ParameterTest : public ::testing::Test {
 protected:
  ParameterTest() : eng_({.resource_root = assets_.root()}) {}
  // The loaded tables and the accessor finder live outside the fixture. Without this, a table or
  // server copy from one test would still be there in the next, and the test that reads before
  // loading would find an open table.
  ~ParameterTest() override {
    game::game_wov::Release();
    CWovAccessorFinder::Get().Clear();
  }

  // A table text, if given, has to be written before `Init` reads the files. The console is
  // cleared last so that tests see only the lines their own lookups cause.
  void Load(const char* parameter_table = nullptr) {
    if (parameter_table) assets_.Write("/wov/parameter.wov", parameter_table);
    game::game_wov::Init();
    eng_.console().Clear();
  }


  // Declared before the engine because the engine's constructor takes its root path; members are
  // built in this order and destroyed in reverse.
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(ParameterTest, KeyNamesGiveTheirRowIds) {
  const std::vector<std::pair<const char*, int>> keys = {
      {"VANO_PARM_ID_PLATFORM_BIND_LIMIT_TIEM", 1},
      {"VANO_PARM_ID_ALLIANCE_INVITE_MAX_NUM_PER_DAY", 8},
      {"VANO_PARM_ID_ITEM_SELL_RATE", 50},
      {"VANO_PARM_ID_FORTRESS_FORCE_END_CD", 1607},
      {"HEXAGON_MAP_GRID_SIZE", 10001},
      {"HEXAGON_GRID_COUNT_PER_BLOCK_SIDE", 10002},
      {"HEXAGON_GRID_BLOCK_COUNT_FOR_VIEW_RADIUS", 10003},
      {"VANO_PARM_ID_ATTACK_MAP_ENEMY_CONSUM", 30004},
  };
  for (const auto& [key, id] : keys) EXPECT_EQ(ZParameterIndex::Find(key), id) << key;
  // Keys match exactly: a prefix added to a name that has none, or other letter case, finds
  // nothing.
  for (const char* absent : {"VANO_PARM_ID_HEXAGON_MAP_GRID_SIZE", "vano_parm_id_item_sell_rate", ""})
    EXPECT_EQ(ZParameterIndex::Find(absent), std::nullopt) << absent;
  // Holds the number of keys, so adding or removing one means changing this count too.
  EXPECT_EQ(ZParameterIndex::Map().size(), 159u);
}

TEST_F(ParameterTest, ValueByIdOrItsDefaultWithOneLine) {
  Load();
  EXPECT_EQ(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ITEM_SELL_RATE), WovNumber(50));
  EXPECT_EQ(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_INVITE_MAX_NUM_PER_DAY), WovNumber(20));
  // Rows read by bare id.
  EXPECT_EQ(g_fnGetParameterValue(710 + 2), WovNumber(600));
  // The row exists, so its 5 wins over the default 99 and no line is written.
  EXPECT_EQ(g_fnGetParameterValue(5032, 99), WovNumber(5));
  EXPECT_EQ(eng_.console().Count(), 0u);

  // Rows 1610 and 1602 are absent: the first call returns its own default, the second the 0 used
  // when none is passed, and each leaves one line.
  EXPECT_EQ(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_RANK_NUM, 72), WovNumber(72));
  EXPECT_EQ(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_NEXT_OPEN_CD), WovNumber(0));
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("g_fnGetParameterValue: index not exist 1610",
                                                 "g_fnGetParameterValue: index not exist 1602"));
}

TEST_F(ParameterTest, RealValuesStayRealAndANonNumberGivesTheDefault) {
  Load("wov 1\nId:INT\tValue:FLOAT\n17\t0.75\n50\t5\nend\n");
  const WovNumber ratio = g_fnGetParameterValue(17);
  EXPECT_FALSE(ratio.IsInt());
  EXPECT_EQ(ratio.AsDouble(), 0.75);
  // The column type decides the kind of number: a 5 in a FLOAT column is real and prints as 5.0.
  EXPECT_EQ(g_fnGetParameterValue(50).ToString(), "5.0");

  Load("wov 1\nId:INT\tValue:STRING\n50\tmany\nend\n");
  EXPECT_EQ(g_fnGetParameterValue(50, 3), WovNumber(3));
  EXPECT_THAT(eng_.console().Lines(), ElementsAre("g_fnGetParameterValue: no number in Value of row 50"));
}

// Unlike the free function, the view has no default to fall back on. An unknown key and a known
// key without a row fail with different messages.
TEST_F(ParameterTest, ViewByKeyNameAssertsOnUnknownKeyOrMissingRow) {
  Load();
  const game::CParameterProxy parameter;
  EXPECT_EQ(parameter["VANO_PARM_ID_ALLIANCE_INVITE_MAX_NUM_PER_DAY"], WovNumber(20));
  EXPECT_EQ(parameter["HEXAGON_MAP_GRID_SIZE"], WovNumber(9380000));
  EXPECT_EQ(test_support::ScriptErrorOf([&] { parameter["VANO_PARM_ID_NO_SUCH_KEY"]; }), "parameter: key not exist VANO_PARM_ID_NO_SUCH_KEY");
  EXPECT_TRUE(eng_.console().HasPart("[ line :"));
  EXPECT_EQ(test_support::ScriptErrorOf([&] { parameter["VANO_PARM_ID_FORTRESS_RANK_NUM"]; }), "parameter: index not exist 1610");
}

TEST_F(ParameterTest, BothLookupsSeeTheServersCopy) {
  Load();
  const game::CParameterProxy parameter;
  EXPECT_EQ(parameter["VANO_PARM_ID_ITEM_SELL_RATE"], WovNumber(50));
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("parameter.wov", "wov 1\nId:INT\tValue:INT\n50\t40\nend\n"));
  // The proxy was made before the replacement yet gives 40, so it looks the row up on each access
  // and does not keep the old value.
  EXPECT_EQ(parameter["VANO_PARM_ID_ITEM_SELL_RATE"], WovNumber(40));
  EXPECT_EQ(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ITEM_SELL_RATE), WovNumber(40));
  // The server's copy replaces the table as a whole: it has no row 8, so the default comes back,
  // not the 20 of the loaded file.
  EXPECT_EQ(g_fnGetParameterValue(8, 1), WovNumber(1));
}

TEST_F(ParameterTest, ReadingBeforeTheGameLoadFailsTheAssertion) {
  EXPECT_EQ(test_support::ScriptErrorOf([] { g_fnGetParameterValue(50); }), "wov_parameter is not open");
}

}  // namespace
