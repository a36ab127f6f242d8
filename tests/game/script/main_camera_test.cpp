/*
 * Checks the camera wrapper by calling it and then reading the result from the wrapper or from the
 * engine camera it drives. Moves are timed, so those tests advance the engine clock between calls.
 * The wrapper also registers a tick handler with the engine, which must not outlive it.
 */
#include "game/script/main_camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/script/object_base/game_object.h"

namespace {

class MainCameraTest : public ::testing::Test {
 protected:
  // Runs before eng_ is destroyed, so game objects are cleared while their engine still exists.
  ~MainCameraTest() override { game::game_object::Reset(); }
  engine::Engine eng_{{.resource_root = CLIENT_ASSETS_DIR}};
};

TEST_F(MainCameraTest, InitViaInfoWithoutADescriptionGivesTheDefaultView) {
  game::CMainCamera camera;
  // Starts from values that are not the defaults, so a field left untouched by InitViaInfo would
  // show.
  camera.SetZoom(0.1, false, 3);
  camera.InitViaInfo(std::nullopt);
  const engine::WorldRect area = camera.GetValidArea();
  EXPECT_EQ(area.x, -1000);
  EXPECT_EQ(area.y, -1000);
  EXPECT_EQ(area.width, 2000);
  EXPECT_EQ(area.height, 2000);
  EXPECT_EQ(camera.GetZoomMax(), 0.8);
  EXPECT_EQ(eng_.camera().zoom_min(), 0.35);
  EXPECT_EQ(camera.GetZoom(), 0.6);
  EXPECT_EQ(camera.GetZoomSpeed(), 0.5);
  EXPECT_EQ(camera.GetPosition(), std::make_pair(0.0, 0.0));

  game::CMainCameraInfo info;
  info.border_min = {0, 100};
  info.border_max = {500, 300};
  info.world_position = {250, 200};
  info.zoom = 0.7;
  camera.InitViaInfo(info);
  // Sizes are border differences: 500 - 0 wide and 300 - 100 = 200 high.
  EXPECT_EQ(camera.GetValidArea().width, 500);
  EXPECT_EQ(camera.GetValidArea().height, 200);
  EXPECT_EQ(camera.GetZoom(), 0.7);
  EXPECT_EQ(camera.GetPosition(), std::make_pair(250.0, 200.0));
}

TEST_F(MainCameraTest, MovesAndZoomsSetTheirTimingAnew) {
  game::CMainCamera camera;
  camera.InitViaInfo(std::nullopt);
  camera.MoveCamera(100, 0, 0, 2.5);
  EXPECT_EQ(camera.GetEaseDuration(), 2.5);
  eng_.Advance(3);
  camera.MoveCamera(0, 0, 0);
  EXPECT_EQ(camera.GetEaseDuration(), 0.4);
  // After 0.39 s of the default 0.4 the move is unfinished; 0.02 s more completes it.
  eng_.Advance(0.39);
  EXPECT_GT(camera.GetPosition().first, 0);
  eng_.Advance(0.02);
  EXPECT_EQ(camera.GetPosition().first, 0);

  camera.SetZoom(0.7, true, 2);
  EXPECT_EQ(camera.GetZoomSpeed(), 2);
  camera.SetZoom(0.7, false);
  EXPECT_EQ(camera.GetZoomSpeed(), 0.5);
  EXPECT_DOUBLE_EQ(camera.GetScale(), 1 / 0.7);
}

TEST_F(MainCameraTest, FocusNeedsAValidObjectAndTheTickEndsWithTheWrapper) {
  auto object = game::CGameObject::Create<game::CGameObject>();
  object->SetPosition(30, 40, 0);
  {
    game::CMainCamera camera;
    camera.SetFocus(object.get());
    EXPECT_EQ(camera.GetPosition(), std::make_pair(30.0, 40.0));
    object->Destroy();
    // The pointer is not null, yet a destroyed object clears the focus just as null does.
    camera.SetFocus(object.get());
    EXPECT_FALSE(eng_.camera().focus().has_value());
    camera.SetFocus(nullptr);
    EXPECT_FALSE(eng_.camera().focus().has_value());

    int ticks = 0;
    camera.SetTickCallback(this, [&] { ++ticks; });
    // A second callback under the same owner is added, not swapped in: 1 + 10 = 11.
    camera.SetTickCallback(this, [&] { ticks += 10; });
    eng_.Advance(0.1);
    EXPECT_EQ(ticks, 11);
  }
  EXPECT_FALSE(eng_.camera().HasTickHandler());
}

}  // namespace
