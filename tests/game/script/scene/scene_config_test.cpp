// Scene configurations read as data, and the grid overlay on a hexagonal map.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_custom_render.h"
#include "game/script/scene/scene.h"
#include "support/temp_assets.h"

namespace {

using game::g_fnParseSceneConfig;

TEST(SceneConfigTest, TheTwoConfigurationsOfTheGame) {
  engine::Engine eng({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR});
  const game::SSceneConfig world = g_fnParseSceneConfig(game::g_main_sandtable_scene_config);
  ASSERT_TRUE(world.camera.has_value());
  EXPECT_TRUE(world.actional_objects.empty());
  // The valid area: 52000 by 44500 from (-26000, -22500).
  EXPECT_EQ(world.camera->border_min, (std::array<double, 2>{-26000, -22500}));
  // The configuration keeps two corners and not a size, so the far corner works out at (26000,
  // 22000).
  EXPECT_EQ(world.camera->border_max[0] - world.camera->border_min[0], 52000);
  EXPECT_EQ(world.camera->border_max[1] - world.camera->border_min[1], 44500);
  EXPECT_EQ(world.camera->zoom, 1.5);
  EXPECT_EQ(world.camera->max_zoom, 2.5);
  EXPECT_EQ(world.camera->min_zoom, 1);

  const game::SSceneConfig city = g_fnParseSceneConfig("/new_scene_content/main_base");
  // The count is asserted before the list is indexed, as a shorter list would make the reads below
  // go out of bounds.
  ASSERT_EQ(city.actional_objects.size(), 20u);
  const game::SSceneActionalObject& seventh = city.actional_objects[6];
  EXPECT_EQ(seventh.resource_id, 6520);
  EXPECT_EQ(seventh.world_position, (std::array<double, 3>{-345.966, -116.572, 0}));
  // The parameter stays text, even when it looks like a number.
  EXPECT_EQ(seventh.external_param1, "1");
  EXPECT_EQ(city.actional_objects.front().depth, -2);
  // Both shipped files must parse without a single complaint on the console.
  EXPECT_EQ(eng.console().Count(), 0u);
}

TEST(SceneConfigTest, TheLaterCameraCountsAndOtherKeysAreSkipped) {
  test_support::TempAssets assets;
  // The entries are interleaved so that one file shows three rules: a second camera replaces the
  // first, objects are gathered in file order, and an unknown key between them does not stop the
  // reading.
  assets.Write("/new_scene_content/two", R"({"g_scene_content": [
    {"key": "camera", "value": {"zoom": 1.1}},
    {"key": "actional_object", "value": {"resource_id": 7}},
    {"key": "light", "value": {"x": 1}},
    {"key": "camera", "value": {"zoom": 2.2}},
    {"key": "actional_object", "value": {"resource_id": 8, "external_param1": "3"}}]})");
  assets.Write("/new_scene_content/none", R"({"g_scene_content": [{"key": "actional_object", "value": {"resource_id": 9}}]})");
  engine::Engine eng({.manual_clock = true, .resource_root = assets.root()});
  const game::SSceneConfig two = g_fnParseSceneConfig("/new_scene_content/two");
  ASSERT_TRUE(two.camera.has_value());
  EXPECT_EQ(two.camera->zoom, 2.2);
  // The expected value is taken from a fresh CMainCameraInfo, so the check keeps holding if the
  // default changes.
  EXPECT_EQ(two.camera->min_zoom, game::CMainCameraInfo{}.min_zoom) << "a field left out keeps the default";
  ASSERT_EQ(two.actional_objects.size(), 2u);
  EXPECT_EQ(two.actional_objects[0].resource_id, 7);
  EXPECT_EQ(two.actional_objects[1].external_param1, "3");
  // Without a camera entry the optional stays empty. A caller must test it first, since no default
  // camera is filled in.
  EXPECT_FALSE(g_fnParseSceneConfig("/new_scene_content/none").camera.has_value());
  // Skipping the "light" entry and lacking a camera are both silent.
  EXPECT_EQ(eng.console().Count(), 0u);
}

TEST(HexagonMapCustomRenderTest, TheOverlayShowsTheGridsInTheirOrderAndSwitches) {
  engine::Engine eng({.manual_clock = true});
  const std::unique_ptr<game::CHexagonMap> map = game::CHexagonMap::Create(93.8, 8, 8);
  game::CHexagonMapCustomRender overlay(*map, "/image/white.png", {255, 0, 0, 166});
  ASSERT_TRUE(overlay.render().has_value());
  EXPECT_TRUE(overlay.GetActive());
  // The grids are kept in the order given and are not sorted by row or column.
  overlay.SetDisplayGrid({{1, 2}, {-3, 4}, {0, 0}});
  EXPECT_EQ(overlay.render()->grids, (std::vector<engine::HexGrid>{{1, 2}, {-3, 4}, {0, 0}}));
  EXPECT_EQ(overlay.render()->rgba, (std::array<int, 4>{255, 0, 0, 166}));
  // Each call replaces the previous list. An empty one clears the grids but leaves the render in
  // place, as the next line still reads it.
  overlay.SetDisplayGrid({});
  EXPECT_TRUE(overlay.render()->grids.empty());
  overlay.SetActive(false);
  EXPECT_FALSE(overlay.GetActive());
  // The switch must reach the render too, not just the overlay's own answer.
  EXPECT_FALSE(overlay.render()->active);

  // The first overlay is still alive here. Its destructor runs after the platform map is gone, but
  // before the CHexagonMap object, which was declared earlier, is destroyed.
  map->Delete();
  game::CHexagonMapCustomRender on_nothing(*map, "/image/white.png", {255, 0, 0, 166});
  // An overlay built on a deleted map has no render, so its methods must check for one before
  // using it.
  EXPECT_FALSE(on_nothing.render().has_value());
  on_nothing.SetDisplayGrid({{1, 1}});  // draws nothing, and nothing fails
  on_nothing.SetActive(false);
  EXPECT_FALSE(on_nothing.GetActive());
}

}  // namespace
