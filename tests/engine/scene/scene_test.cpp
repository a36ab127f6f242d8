/*
 * Checks scene objects and the main camera through a whole engine built over temporary asset
 * files. Tests create objects through the engine's scene, address them by handle and move time on
 * with Advance, which drives object timers and camera easing alike. Timers, event registrations
 * and attached layouts live in services the engine shares, so several tests destroy an object and
 * then look there for leftovers. Picking on screen goes through the camera, whose zoom and
 * position must be set first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/main_camera.h"
#include "engine/scene/scene_objects.h"
#include "support/temp_assets.h"

namespace {

using namespace ::testing;

// eng_ is built over the asset root before the constructor body writes the table and the layouts,
// so these must be read when first used and not when the engine starts.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    // Art 1: 20 by 20 around the position; art 2 reaches right only; art 9's row is reversed.
    assets_.Write("/wov/scene_art.wov",
                  "wov 1\nId:INT\tMinX:FLOAT\tMinY:FLOAT\tMaxX:FLOAT\tMaxY:FLOAT\n"
                  "1\t-10\t-10\t10\t10\n2\t0\t-5\t40\t5\n9\t5\t0\t-5\t1\nend\n");
    assets_.Write("/gui/tag.gui", "<layout width=\"40\" height=\"20\"><control id=\"1\" kind=\"label\"/></layout>");
    assets_.Write("/gui/bar.gui", "<layout width=\"40\" height=\"8\"><control id=\"1\" kind=\"progress\"/></layout>");
  }
  engine::SceneObjects& Scene() { return eng_.scene(); }
  // An object answers a pick through its art's table row, shifted by its position, and only with
  // the flag and a matching mask set, so all of these are filled in here.
  engine::SceneObject& Animated(int art, double x, double y, uint32_t mask) {
    engine::SceneObject& o = Scene().Create(engine::ObjectKind::Animated, art);
    o.position = {x, y, 0};
    o.pick_mask = mask;
    o.pickable = true;
    return o;
  }

  // Must stay above eng_, whose initialiser reads the root; the files also outlive the engine that
  // way.
  test_support::TempAssets assets_;
  engine::Engine eng_{{.resource_root = assets_.root()}};
};

TEST_F(SceneTest, HandlesCountUpAndTheEngineDestroysAnObjectBeforeItsCallbackRuns) {
  engine::SceneObject& a = Scene().Create(engine::ObjectKind::Plain);
  engine::SceneObject& b = Scene().Create(engine::ObjectKind::Animated, 1);
  EXPECT_EQ(a.handle(), 1);
  EXPECT_EQ(b.handle(), 2);
  EXPECT_EQ(b.art_id(), 1);
  // Copied out because a refers to a destroyed object once Destroy has run.
  const engine::ObjectHandle gone = a.handle();
  bool found_in_callback = true;
  int calls = 0;
  a.SetDestroyCallback([&] {
    ++calls;
    found_in_callback = Scene().Find(gone) != nullptr;
  });
  EXPECT_TRUE(Scene().Destroy(gone));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(found_in_callback);
  EXPECT_FALSE(Scene().Destroy(gone));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Scene().Create(engine::ObjectKind::Wrapped).handle(), 3);  // never reused
  EXPECT_THAT(Scene().Handles(), ElementsAre(2, 3));
}

TEST_F(SceneTest, MessagesReachTheObjectsCallback) {
  engine::SceneObject& o = Scene().Create(engine::ObjectKind::Plain);
  std::vector<int64_t> ids;
  o.SetMessageCallback([&](const engine::MessageValues& v) { ids.push_back(v[2]); });
  EXPECT_TRUE(Scene().Send(o.handle(), {0, 0, 42, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Scene().Send(99, {0, 0, 43, 0, 0, 0, 0, 0}));
  EXPECT_THAT(ids, ElementsAre(42));
}

TEST_F(SceneTest, PickGivesTheActivePickableObjectsOfTheMaskWhoseRectangleHoldsThePoint) {
  const uint32_t city = engine::SceneObjects::PickMask(1), map = engine::SceneObjects::PickMask(0);
  engine::SceneObject& near = Animated(1, 0, 0, city);
  engine::SceneObject& wide = Animated(2, 0, 0, city);
  Animated(1, 0, 0, map);
  engine::SceneObject& idle = Animated(1, 0, 0, city);
  idle.SetActive(false);
  engine::SceneObject& off = Animated(1, 0, 0, city);
  off.pickable = false;
  Animated(7, 0, 0, city);  // no table row
  Animated(9, 0, 0, city);  // a reversed row is skipped
  engine::SceneObject& moved = Animated(1, 100, 100, city);
  struct Case {
    double x, y;
    std::vector<engine::ObjectHandle> hits;
  };
  // Art 1 covers -10 to 10 both ways and art 2 covers 0 to 40 by -5 to 5, so (10, 10) misses wide
  // by its y and (10.5, 0) misses near by its x. Hits come in creation order.
  const Case cases[] = {
      {0, 0, {near.handle(), wide.handle()}},
      {10, 10, {near.handle()}},  // the edge belongs to the rectangle
      {-10, -10, {near.handle()}},  // on both sides
      {0, -10.5, {}},
      {10.5, 0, {wide.handle()}},
      {-10.5, 0, {}},
      {40, 5, {wide.handle()}},
      {95, 105, {moved.handle()}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scene().Pick(c.x, c.y, city), c.hits) << c.x << "," << c.y;
  // Rows count from 1 in table order, so the reversed row of art 9 is row 3.
  EXPECT_TRUE(eng_.console().HasPart("scene_art.wov: row 3 is no pick rectangle")) << testing::PrintToString(eng_.console().Lines());
  // Through the camera: the screen's centre shows the camera position.
  eng_.camera().SetZoom(1, false);
  eng_.camera().SetPosition(100, 100, 0);
  EXPECT_THAT(Scene().PickAtScreen(640, 360, city), ElementsAre(moved.handle()));
}

TEST_F(SceneTest, ObjectTimersRefuseBadRequestsReportTheirValuesAndEndWithTheObject) {
  engine::SceneObject& o = Scene().Create(engine::ObjectKind::Plain);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN needs care, since a test such as interval <= 0 is false for it. A count of -1 means
  // endless, while 0 and -2 are refused.
  const struct {
    double interval;
    int count;
  } refused[] = {{0, 1}, {-1, 1}, {nan, 1}, {1, 0}, {1, -2}};
  for (const auto& r : refused) EXPECT_FALSE(o.CreateTimer(r.interval, r.count).has_value()) << r.interval << " " << r.count;
  std::vector<std::string> log;
  o.SetTimerCallback([&](engine::TimerId id, double since, double running, double ticks, double v4) {
    log.push_back(std::to_string(id) + " " + std::to_string(since) + " " + std::to_string(running) + " " +
                  std::to_string(ticks) + " " + std::to_string(v4));
  });
  const auto twice = o.CreateTimer(0.5, 2);
  const auto endless = o.CreateTimer(1, -1);
  ASSERT_TRUE(twice && endless);
  // One long step makes up each due firing: the half-second timer runs at 0.5 and 1.0 and the
  // endless one at 1.0, three in all. The first line therefore reports 0.5, not the full step.
  eng_.Advance(1.0);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], std::to_string(*twice) + " 0.500000 0.500000 1.000000 0.000000");
  EXPECT_FALSE(o.HasTimer(*twice));  // spent
  EXPECT_TRUE(o.HasTimer(*endless));
  const std::size_t before = eng_.timers().Count();
  Scene().Destroy(o.handle());
  EXPECT_EQ(eng_.timers().Count(), before - 1);
  eng_.Advance(5);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SceneTest, ObjectEventsArriveWhileRegisteredAndEndWithTheObject) {
  eng_.events().Define(500, "SCENE_PING");
  engine::SceneObject& o = Scene().Create(engine::ObjectKind::Plain);
  std::vector<int> heard;
  // The id and the argument share one number: event 500 raised with 1 becomes 5001. The absent
  // 5002 and 5004 are the raises made while unregistered and after the object's end.
  o.SetEventCallback([&](int id, int64_t, const engine::EventArgs& args) { heard.push_back(id * 10 + args.i); });
  o.RegisterEvent(500);
  eng_.events().Raise(500, 1);
  o.UnregisterEvent(500);
  eng_.events().Raise(500, 2);
  o.RegisterEvent(500);
  eng_.events().Raise(500, 3);
  Scene().Destroy(o.handle());
  eng_.events().Raise(500, 4);
  EXPECT_THAT(heard, ElementsAre(5001, 5003));
}

TEST_F(SceneTest, AttachedLayoutsAreOnePerKeyAndGoWithTheObject) {
  engine::SceneObject& o = Scene().Create(engine::ObjectKind::Plain);
  engine::Layout* first = o.AttachLayout("tag", "/gui/tag.gui", {1, 2, 3}, false, 0.5, 2);
  ASSERT_NE(first, nullptr);
  // The key is taken, so this replaces the first layout. The attach scene must then hold two
  // layouts, not three, which shows the old one was really removed.
  engine::Layout* second = o.AttachLayout("tag", "/gui/bar.gui", {0, 0, 0}, true, 0.5, 2);
  engine::Layout* bar = o.AttachLayout("bar", "/gui/bar.gui", {0, 0, 0}, false, 0.5, 2);
  ASSERT_EQ(o.attached().size(), 2u);
  const engine::AttachedLayout& tag = o.attached().find("tag")->second;
  EXPECT_EQ(tag.sprite, second);
  EXPECT_EQ(tag.file, "/gui/bar.gui");
  EXPECT_EQ(tag.min_scale, 0.5);
  EXPECT_EQ(o.attached().find("bar")->second.max_scale, 0);  // no limits without scaling
  engine::Scene* attach = eng_.gui().FindScene(engine::SceneObjects::kAttachScene);
  ASSERT_NE(attach, nullptr);
  EXPECT_EQ(attach->layouts().size(), 2u);
  EXPECT_EQ(o.AttachLayout("none", "/gui/none.gui", {}, false, 0, 0), nullptr);
  EXPECT_EQ(o.attached().size(), 2u);
  ASSERT_NE(bar, nullptr);
  // The name is copied first, as bar must not be followed after DetachLayout.
  const std::string bar_name = bar->name();
  o.DetachLayout("bar");
  EXPECT_EQ(attach->FindLayout(bar_name), nullptr);
  EXPECT_EQ(o.attached().count("bar"), 0u);
  Scene().Destroy(o.handle());
  EXPECT_THAT(attach->layouts(), IsEmpty());
}

TEST_F(SceneTest, BatchesKeepControlsByLayer) {
  engine::SceneObject& o = Scene().Create(engine::ObjectKind::Plain);
  engine::Layout* tag = o.AttachLayout("tag", "/gui/tag.gui", {}, false, 0, 0);
  ASSERT_NE(tag, nullptr);
  engine::DrawBatch& batch = Scene().batch();
  const engine::Control* label = tag->Find(1);
  batch.AddLabel(2, label);
  // A control is held once per layer, so the repeat adds nothing. Removing the last label drops
  // the layer's entry too, and removing from layer 3, which holds no image, leaves layer 1 alone.
  batch.AddLabel(2, label);
  batch.AddImage(1, label);
  EXPECT_EQ(batch.labels().at(2).size(), 1u);
  batch.RemoveLabel(2, label);
  batch.RemoveImage(3, label);
  EXPECT_THAT(batch.labels(), IsEmpty());
  EXPECT_EQ(batch.images().at(1).size(), 1u);
}

// Two pointers zoom by the ratio of their distances about the pinch centre, within the limits.
TEST_F(SceneTest, CameraPinchesAboutItsCentreWithinItsLimits) {
  engine::MainCamera& cam = eng_.camera();
  cam.SetZoomMin(0.5, false);
  cam.SetZoomMax(2, false);
  cam.SetZoom(1, false);
  cam.SetPosition(0, 0, 0);
  const auto world_at = [&](double x, double y) { return cam.ScreenToWorld(x, y); };
  // Pointers at 650 and 750 have their centre at 700. The world point under it must end up under
  // the new centre, 725, so the pinch both scales and pans.
  const auto under = world_at(700, 400);
  // The second argument is the action, 0 for press, 1 for lift and 2 for move; the third is the
  // pointer, 0 being the primary.
  cam.HandleInput(1, 0, 0, 650, 400);
  cam.HandleInput(1, 0, 1, 750, 400);
  EXPECT_TRUE(cam.HandleInput(1, 2, 1, 800, 400));  // 100 apart -> 150 apart; the centre moves to 725
  EXPECT_DOUBLE_EQ(cam.Zoom(), 1.5);
  EXPECT_NEAR(world_at(725, 400).first, under.first, 1e-9);
  EXPECT_NEAR(world_at(725, 400).second, under.second, 1e-9);
  EXPECT_TRUE(cam.HandleInput(1, 2, 0, 500, 400));  // 300 apart: capped at the limit
  EXPECT_EQ(cam.Zoom(), 2);
  cam.HandleInput(1, 2, 0, 400, 400);
  EXPECT_EQ(cam.Zoom(), 2) << "further out stays at the limit";

  // Pointers on one point change nothing, and neither does a move away from it.
  cam.HandleInput(1, 2, 0, 800, 400);
  const auto position = cam.Position();
  // The last distance was 0, so 100 / 0 gives no usable ratio; the camera has to skip the step and
  // keep both zoom and position.
  EXPECT_FALSE(cam.HandleInput(1, 2, 1, 900, 400));
  EXPECT_EQ(cam.Zoom(), 2);
  EXPECT_EQ(cam.Position().x, position.x);

  // Lifting the second pointer ends the pinch: the primary drags again.
  cam.HandleInput(1, 1, 1, 900, 400);
  EXPECT_TRUE(cam.HandleInput(1, 2, 0, 700, 400));
  EXPECT_EQ(cam.Zoom(), 2);
  cam.HandleInput(1, 1, 0, 700, 400);

  // A locked zoom does not pinch.
  cam.SetZoomLocked(true);
  cam.HandleInput(1, 0, 0, 600, 400);
  cam.HandleInput(1, 0, 1, 700, 400);
  EXPECT_FALSE(cam.HandleInput(1, 2, 1, 650, 400));
  EXPECT_EQ(cam.Zoom(), 2);
}

TEST_F(SceneTest, CameraConvertsEasesClampsDragsAndFollows) {
  engine::MainCamera& cam = eng_.camera();
  // Corner and size, not two corners: x runs from -1000 to -1000 + 2000 = 1000.
  cam.SetValidArea(-1000, -1000, 2000, 2000);
  cam.SetZoomMin(0.5, false);
  cam.SetZoomMax(2, false);
  cam.SetZoom(3, false);
  EXPECT_EQ(cam.Zoom(), 2);  // within the limits
  cam.SetZoom(1, false);
  cam.SetPosition(10, 20, 0);
  // At zoom 1 a pixel is a world unit, and the camera position shows at the screen's centre, (640,
  // 360). Screen x 740 is 100 right of it, hence world x 10 + 100 = 110.
  EXPECT_EQ(cam.WorldToScreen(10, 20), std::make_pair(640.0, 360.0));
  EXPECT_EQ(cam.ScreenToWorld(740, 460), std::make_pair(110.0, 120.0));
  const engine::WorldBox box = cam.ViewBox();
  EXPECT_EQ(box.min_x, 10 - 640);
  EXPECT_EQ(box.max_y, 20 + 360);

  cam.SetEaseDuration(2);
  cam.MoveTo(110, 20, 0);
  eng_.Advance(1);
  EXPECT_DOUBLE_EQ(cam.Position().x, 60);  // half way at half time
  eng_.Advance(1.5);
  EXPECT_EQ(cam.Position().x, 110);

  cam.SetZoomSpeed(0.5);
  cam.SetZoom(2, true);
  eng_.Advance(1);
  EXPECT_DOUBLE_EQ(cam.Zoom(), 1.5);
  eng_.Advance(5);
  EXPECT_EQ(cam.Zoom(), 2);

  // A primary drag moves the view against the pointer, within the area.
  EXPECT_FALSE(cam.HandleInput(1, 0, 0, 100, 100));
  // 20 pixels left at zoom 2 are 10 world units right, 110 to 120. The huge drag after it is
  // clamped so that the view stays inside the area: half of 1280 pixels at zoom 2 is 320 units, so
  // the centre can reach 1000 - 320 = 680.
  EXPECT_TRUE(cam.HandleInput(1, 2, 0, 80, 100));
  EXPECT_EQ(cam.Position().x, 120);
  EXPECT_TRUE(cam.HandleInput(1, 2, 0, -5000, 100));
  EXPECT_EQ(cam.Position().x, 1000 - 320);
  cam.HandleInput(1, 1, 0, 0, 0);
  EXPECT_FALSE(cam.HandleInput(1, 2, 0, 50, 50));  // no press
  cam.SetDragLocked(true);
  cam.HandleInput(1, 0, 0, 0, 0);
  EXPECT_FALSE(cam.HandleInput(1, 2, 0, 50, 50));

  engine::SceneObject& o = eng_.scene().Create(engine::ObjectKind::Plain);
  o.position = {-7, 8, 0};
  cam.SetFocus(o.handle());
  EXPECT_EQ(cam.Position().x, -7);
  eng_.scene().Destroy(o.handle());
  EXPECT_EQ(cam.Position().x, 1000 - 320);  // the object is gone: where it was left

  int ticks = 0;
  cam.SetTickHandler([&] { ++ticks; });
  const int64_t frame = eng_.frame_number();
  eng_.Advance(0.1);
  eng_.Advance(0.1);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(eng_.frame_number(), frame + 2);
  // Cleared because the handler holds a reference to the local ticks, while the camera lives on in
  // the fixture.
  cam.SetTickHandler({});
  eng_.Advance(0.1);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
