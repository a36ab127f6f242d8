/*
 * Opens the game's data tables from a temporary copy of the assets and checks the global accessors
 * against the finder that maps file names to them. Init fills one global for each listed table,
 * and Release empties those globals and takes their accessors out of the finder. A table sent by
 * the server replaces the rows of the accessors under its file name, including one whose own file
 * was not loaded. Globals and finder are shared by the whole program, so the fixture clears both
 * after each test.
 */
#include "game/script/common/game_wov.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "support/script_error.h"
#include "support/temp_assets.h"

namespace {

using game::CWovAccessor;
using game::CWovAccessorFinder;
namespace game_wov = game::game_wov;

class GameWovTest : public ::testing::Test {
 protected:
  // The assets are declared before the engine, so their folder exists when the engine is given its
  // path and is removed only after the engine is gone.
  GameWovTest() : eng_({.resource_root = assets_.root()}) {}
  ~GameWovTest() override {
    // This runs in the destructor's body, while the engine and the assets still exist.
    game_wov::Release();
    CWovAccessorFinder::Get().Clear();
  }

  test_support::TempAssets assets_;
  engine::Engine eng_;
};

TEST_F(GameWovTest, OpensEveryTableOfTheSampleAssets) {
  const auto& tables = game_wov::Tables();
  ASSERT_EQ(tables.size(), 73u);
  std::set<std::string_view> files;
  for (const auto& t : tables) files.insert(t.file);
  // There are two more tables than files, so some files have two accessors. One is map_buff.wov,
  // opened for both wov_map_buff and wov_buff_list.
  EXPECT_EQ(files.size(), 71u);
  EXPECT_EQ(tables.front().global, "wov_item");
  EXPECT_EQ(tables.back().global, "wov_skill");

  game_wov::Init();
  EXPECT_EQ(eng_.console().Count(), 0u);
  auto& finder = CWovAccessorFinder::Get();
  for (const auto& t : tables) {
    CWovAccessor* a = *t.slot;
    ASSERT_NE(a, nullptr) << t.global;
    // A table marked as not loaded still gets an accessor, with an empty file name and no column
    // count. The finder lists it under the table's file name all the same, so a server copy can
    // reach it.
    EXPECT_EQ(a->wov_file(), t.load ? t.file : "") << t.global;
    EXPECT_EQ(a->GetColCount().has_value(), t.load) << t.global;
    EXPECT_EQ(finder.GetAll(t.file).back(), finder.GetWov(t.file)) << t.global;
  }
  EXPECT_FALSE(game::wov_recharge->GetRowCount().has_value());
  EXPECT_EQ(game::wov_item->GetData(701)->GetString("Type"), "5,2");

  // The later of two accessors on one file is the one the finder names.
  EXPECT_EQ(finder.GetWov("map_buff.wov"), game::wov_map_buff);
  EXPECT_EQ(finder.GetWov("map_buff_type.wov"), game::wov_map_buff_type);
  EXPECT_EQ(finder.GetWov("item.wov"), game::wov_item);
  EXPECT_EQ(finder.GetWov("recharge.wov"), game::wov_recharge);
  EXPECT_EQ(finder.GetAll("map_buff.wov").size(), 2u);
}

TEST_F(GameWovTest, ServerTablesAtEntryReachTwiceOpenedFilesAndTheUnloadedOne) {
  game_wov::Init();
  auto& finder = CWovAccessorFinder::Get();
  ASSERT_TRUE(finder.ReplaceFromServer("map_buff.wov", "wov 1\nId:INT\tName:STRING\n9\tfog\nend\n"));
  EXPECT_EQ(game::wov_map_buff->GetData(9)->GetString("Name"), "fog");
  EXPECT_EQ(game::wov_buff_list->GetData(9)->GetString("Name"), "fog");
  // This accessor must not gain row 9, since the replacement is for map_buff.wov alone.
  EXPECT_FALSE(game::wov_buff_category->IsDataValid(9));

  ASSERT_TRUE(finder.ReplaceFromServer("recharge.wov", "wov 1\nID:INT\n60\nend\n"));
  EXPECT_EQ(game::wov_recharge->GetRowCount(), 1);
  // GetRowData takes a position counted from 1, unlike GetData, which takes an id: the only row is
  // at position 1 and has id 60.
  EXPECT_EQ(game::wov_recharge->GetRowData(1)->id(), 60);
}

TEST_F(GameWovTest, GameLoadTakesOverTheLoginStageAccessors) {
  // The accessor enters the finder when it is made, so the game load comes second on the same file
  // and is the one the finder names until it is released.
  CWovAccessor login_language("language.wov");
  game::wov_language = &login_language;
  game_wov::Init();
  EXPECT_NE(game::wov_language, &login_language);
  EXPECT_EQ(CWovAccessorFinder::Get().GetWov("language.wov"), game::wov_language);

  // Released, the game load's accessors leave the globals and the finder; others stay.
  game_wov::Release();
  EXPECT_EQ(game::wov_language, nullptr);
  EXPECT_EQ(game::wov_item, nullptr);
  EXPECT_EQ(CWovAccessorFinder::Get().GetWov("item.wov"), nullptr);
  EXPECT_EQ(CWovAccessorFinder::Get().GetWov("language.wov"), &login_language);
}

TEST_F(GameWovTest, SecondInitReplacesTheFirst) {
  game_wov::Init();
  game_wov::Init();
  ASSERT_NE(game::wov_item, nullptr);
  // Exactly one entry means that the first load's accessor left the finder. Had it stayed, a
  // server table would still be written to it.
  EXPECT_THAT(CWovAccessorFinder::Get().GetAll("item.wov"), ::testing::ElementsAre(game::wov_item));
  EXPECT_EQ(CWovAccessorFinder::Get().GetAll("map_buff.wov").size(), 2u);
}

TEST_F(GameWovTest, TableThatDoesNotLoadStillLeavesEveryGlobalOpen) {
  assets_.Remove("/wov/nest.wov");
  assets_.Write("/wov/vip.wov", "wov 1\nId:INT\n");
  // One error names both tables, so a failed table does not stop the load of the others.
  EXPECT_EQ(test_support::ScriptErrorOf([] { game_wov::Init(); }), "game_wov: tables not loaded: vip.wov nest.wov");
  EXPECT_TRUE(eng_.console().Has("table \"nest.wov\": file not found"));
  EXPECT_TRUE(eng_.console().Has("table \"vip.wov\": truncated: no \"end\" line"));
  for (const auto& t : game_wov::Tables()) EXPECT_NE(*t.slot, nullptr) << t.global;
  EXPECT_EQ(game::wov_nest->GetRowCount(), std::nullopt);
  EXPECT_EQ(game::wov_vip->GetDataSafe(1), nullptr);
  // wov_skill is the last table in the list, so its columns show that the load ran on to the end.
  EXPECT_TRUE(game::wov_skill->GetColCount().has_value());
  // The empty accessor still takes the server's copy.
  EXPECT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer("nest.wov", "wov 1\nId:INT\n1\nend\n"));
  EXPECT_TRUE(game::wov_nest->IsDataValid(1));
}

}  // namespace
