// The world map's terrain object: the sample terrain names its textures; a missing or broken
// file gives one console line and a terrain that names nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "game/script/scene/terrain.h"
#include "support/temp_assets.h"

namespace {

using game::CGameObject;
using game::CTerrain;

TEST(CTerrainTest, TheSampleTerrainCoversTheWorldMap) {
  engine::Engine eng({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR});
  auto terrain = CGameObject::Create<CTerrain>(game::g_main_scene_terrain);
  ASSERT_TRUE(terrain->loaded()) << eng.console().Lines().back();
  EXPECT_EQ(terrain->GetDesc(0, 0), "grass");
  // The point is the middle of a 500-unit cell, 70 columns and 30 rows from the corner (-26000,
  // -22500). It works out at (9250, -7250).
  EXPECT_EQ(terrain->GetDesc(-26000 + 70 * 500 + 250, -22500 + 30 * 500 + 250), "water");
  // One unit left of the border is outside the terrain, and the answer there is an empty name.
  EXPECT_EQ(terrain->GetDesc(-26001, 0), "");
  EXPECT_EQ(terrain->GetDesc(25999, 22499), "grass");
  game::game_object::Reset();
}

TEST(CTerrainTest, AFileThatDoesNotReadLeavesATerrainThatNamesNothing) {
  test_support::TempAssets assets;
  assets.Write("/terrain/bad.btr", "btr 1\nsize 1 1 1 0 0\nend\n");
  engine::Engine eng({.manual_clock = true, .resource_root = assets.root()});
  auto bad = CGameObject::Create<CTerrain>("/terrain/bad.btr");
  auto missing = CGameObject::Create<CTerrain>("/terrain/none.btr");
  // Create hands back an object even when its file fails, so loaded() is what tells the two apart.
  EXPECT_FALSE(bad->loaded());
  EXPECT_EQ(bad->GetDesc(0.5, 0.5), "");
  EXPECT_FALSE(missing->loaded());
  // Comparing the whole list also shows that GetDesc on the broken terrain added no line of its
  // own.
  EXPECT_EQ(eng.console().Lines(),
            (std::vector<std::string>{"CTerrain: /terrain/bad.btr refused: line 3: 0 rows of cells for 1",
                                      "CTerrain: /terrain/none.btr not found"}));
  game::game_object::Reset();
}

}  // namespace
