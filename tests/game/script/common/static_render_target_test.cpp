/*
 * Covers three small pieces of script support: held touches, the off-screen render target and the
 * actor resource load. A touch keeps its start and current position, and the manager owns one
 * touch per key. CStaticRenderTarget passes its calls on to the engine's off-screen drawing
 * between StartDrawing and EndDrawing, which must come in pairs, and only when the engine has such
 * a target. One render target may exist per game load, so the tests also follow its creation,
 * deletion and replacement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/script/common/input_data.h"
#include "game/script/common/load_resource.h"
#include "game/script/common/static_render_target.h"
#include "support/script_error.h"

namespace {

using namespace ::testing;
using game::CInputMsgData;
using game::CInputMsgMgr;
using game::CStaticRenderTarget;
using test_support::ScriptErrorOf;

// The squared distance from the start must be strictly below the limit, 300 for a normal tap and
// 8000 for battle. So 12,12 passes both with 144 + 144 = 288, while 90,0 fails both with 8100.
TEST(InputMsgTest, TouchStaysATapWhileWithinItsToleranceOfTheStart) {
  struct Case {
    double dx, dy;
    bool normal, battle;
  };
  const Case cases[] = {
      {17, 0, true, true},   // 289 < 300
      {18, 0, false, true},  // 324
      {12, 12, true, true},  // 288
      {89, 0, false, true},  // 7921 < 8000
      {90, 0, false, false},
      {0, -90, false, false},
  };
  const CInputMsgData touch(3, 100, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(touch.CheckNormalInFaultTolerantLen(100 + c.dx, 200 + c.dy), c.normal);
    EXPECT_EQ(touch.CheckBattleInFaultTolerantLen(100 + c.dx, 200 + c.dy), c.battle);
  }
  EXPECT_FALSE(touch.CheckInFaultTolerantLen(100, 200, 0));  // below the limit, not at it
  EXPECT_EQ(touch.GetCurPos(), touch.GetStartPos());
}

TEST(InputMsgTest, StoreKeepsOneTouchPerKey) {
  engine::Engine eng({});
  CInputMsgMgr mgr;
  EXPECT_TRUE(mgr.CheckIsEmpty());
  mgr.AddData(std::make_unique<CInputMsgData>(1, 0, 0));
  mgr.AddData(std::make_unique<CInputMsgData>(2, 5, 5));
  mgr.AddData(std::make_unique<CInputMsgData>(1, 9, 9));  // replaces the old touch 1
  EXPECT_EQ(mgr.GetInputNum(), 2u);
  EXPECT_EQ(mgr.GetDataByKey(1)->GetStartPos(), std::make_pair(9.0, 9.0));

  // Only the current position moves; the start stays at 5,5, because the tolerance checks measure
  // from it.
  mgr.SetCurPosByKey(2, 7, 8);
  mgr.SetCurPosByKey(42, 1, 1);  // not held: nothing
  EXPECT_EQ(mgr.GetDataByKey(2)->GetCurPos(), std::make_pair(7.0, 8.0));
  EXPECT_EQ(mgr.GetDataByKey(2)->GetStartPos(), std::make_pair(5.0, 5.0));
  EXPECT_EQ(mgr.GetDataByKey(42), nullptr);

  mgr.DeleteDataByKey(1);
  // Deleting a key that is already gone does nothing: touch 2 is still counted.
  mgr.DeleteDataByKey(1);
  EXPECT_EQ(mgr.GetInputNum(), 1u);
  EXPECT_EQ(ScriptErrorOf([&] { mgr.AddData(nullptr); }), "CInputMsgMgr_AddData: no touch");
  mgr.CleanInputData();
  EXPECT_TRUE(mgr.CheckIsEmpty());
}

// AddObject takes the handle from GetObject, and that number is what the drawing lists among its
// objects.
struct TestObject {
  int64_t handle;
  int64_t GetObject() const { return handle; }
};

// Reset runs in the destructor body, while the engine member still exists, and removes the
// module's target so that the next test can make its own.
class StaticRenderTargetTest : public ::testing::Test {
 protected:
  ~StaticRenderTargetTest() override { game::static_render_target::Reset(); }
  engine::Engine eng_{{}};
};

TEST_F(StaticRenderTargetTest, DrawingGoesThroughTheEnginesTargetWhenItHasOne) {
  eng_.offscreen().SetAvailable(true);
  CStaticRenderTarget rt;
  rt.StartDrawing(256.7, 128.2);
  // A reference to the engine's open drawing, so the checks below see the later changes. The
  // fractional size given above arrives cut to whole numbers, 256 by 128.
  const auto& d = eng_.offscreen().drawing();
  ASSERT_TRUE(d && rt.drawing_context);
  EXPECT_EQ(d->camera, rt.drawing_context->camera_id);
  EXPECT_EQ(d->width, 256);
  EXPECT_EQ(d->height, 128);
  EXPECT_EQ(d->clear.a, 255);
  EXPECT_TRUE(d->clear.enabled);
  rt.SetClearColor(0, 0, 0, 0);
  EXPECT_EQ(d->clear.a, 0);
  rt.AddObject(TestObject{11});
  rt.Ortho(-128, 128, 64, -64, -1000, 1000);
  rt.LookAt(5, 7);
  // With two arguments the camera sits at height 10 straight above the point it looks at; with
  // five, the first three place the camera and the last two the target, at height 0.
  EXPECT_EQ(d->look_at, (std::array<double, 6>{5, 7, 10, 5, 7, 0}));
  rt.LookAt(1, 2, 3, 4, 5);
  EXPECT_EQ(d->look_at, (std::array<double, 6>{1, 2, 3, 4, 5, 0}));
  rt.PerspectiveFov(60, 1.5, 0.1, 100);
  EXPECT_EQ(d->perspective, (std::array<double, 4>{60, 1.5, 0.1, 100}));
  EXPECT_THAT(d->objects, ElementsAre(11));
  EXPECT_EQ(rt.EndDrawing(), "offscreen:1");
  EXPECT_FALSE(rt.drawing);
  EXPECT_TRUE(rt.drawing_context);  // kept until the next start
}

// The open and closed state is kept even without a drawing context, so callers can pair their
// calls as usual and need only handle an empty result.
TEST_F(StaticRenderTargetTest, WithoutTheEnginesTargetDrawingsOpenAndCloseAndGiveNothing) {
  CStaticRenderTarget rt;
  rt.StartDrawing(64, 64);
  EXPECT_TRUE(rt.drawing);
  EXPECT_FALSE(rt.drawing_context);
  rt.AddObject(TestObject{5});
  rt.SetClearColor(1, 2, 3, 4);
  rt.LookAt(1, 1);
  EXPECT_FALSE(eng_.offscreen().drawing());
  EXPECT_EQ(rt.EndDrawing(), std::nullopt);
}

TEST_F(StaticRenderTargetTest, MisuseFailsItsAssertions) {
  CStaticRenderTarget rt;
  EXPECT_EQ(ScriptErrorOf([&] { rt.EndDrawing(); }), "CStaticRenderTarget_EndDrawing: no drawing is open");
  rt.StartDrawing(1, 1);
  EXPECT_EQ(ScriptErrorOf([&] { rt.StartDrawing(1, 1); }), "CStaticRenderTarget_StartDrawing: a drawing is open");
  EXPECT_EQ(ScriptErrorOf([] { CStaticRenderTarget second; }), "CStaticRenderTarget: one render target a game load");
  // Closes the drawing before rt is destroyed, since deletion during a drawing is reported as an
  // error.
  rt.EndDrawing();
}

TEST_F(StaticRenderTargetTest, DeletingWhileDrawingIsReportedAndTheModuleMakesOneALoad) {
  {
    CStaticRenderTarget rt;
    rt.StartDrawing(1, 1);
  }
  EXPECT_TRUE(eng_.console().Has("CStaticRenderTarget: deleted while drawing"));
  game::static_render_target::Init();
  CStaticRenderTarget* first = game::static_render_target::Get();
  ASSERT_NE(first, nullptr);
  game::static_render_target::Init();  // the next game load replaces it
  // Only null is checked: the new target may lie at the address the first one had, so comparing
  // the pointers would prove nothing.
  EXPECT_NE(game::static_render_target::Get(), nullptr);
}

TEST(LoadResourceTest, GameLoadAsksForTheActorResourcesOnce) {
  engine::Engine eng({});
  EXPECT_EQ(eng.scene_resources().actor_loads(), 0);
  game::load_resource::Init();
  EXPECT_EQ(eng.scene_resources().actor_loads(), 1);
}

}  // namespace
