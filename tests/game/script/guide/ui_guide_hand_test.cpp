// The tutorial's guiding hand: where it stands and where its tip goes for a screen point, how it
// follows a world point, the traced path with its trail, and closing; and the indicator's burst
// replayed by a press on a mask.
#include "game/script/guide/ui_guide_hand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/main_camera.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "support/world_map_road.h"

namespace {

using namespace game;

// Opens the guiding hand by raising its event and then reads the prefab's controls directly. World
// points are put through the main camera, so the expected places on the screen move with the
// camera just as the hand has to. The last test uses the same map for the indicator, which has a
// controller and prefab of its own.
class GuideHandTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    EnterSettledMap();
  }
  CGuideHandUI& Ui() {
    return *static_cast<CGuideHandUI*>(CUIManage::Singleton().GetUIController(CGuideHandUI::kTypeName));
  }
  // Dereferences ui_main without a check, so it is for use once the hand has been opened. The
  // prefab is still there after a close, and the tests read it then too.
  CGuideHandPrefab& Hand() { return *Ui().ui_main; }
  // The points travel as text, "x,y" or "x,y,x,y" and so on. The action goes as a plain int, which
  // lets a test send values that the table does not have.
  void Open(EGuideHandAction action, const std::string& tip, const std::string& points) {
    eng_.Call("hand", [&] { game::Raise(EVTID::GUIDE_HAND_OPEN, engine::Args(static_cast<int>(action), tip, points)); });
  }
  // A world point that the camera shows at (x, y) off the screen's centre, in world units.
  std::pair<double, double> NearCentre(double dx, double dy) {
    const engine::Vec3 c = eng_.camera().Position();
    return {c.x + dx, c.y + dy};
  }
  std::pair<double, double> Screen(std::pair<double, double> world) {
    return eng_.camera().WorldToScreen(world.first, world.second);
  }
  // std::to_string writes six decimals, so the hand receives coordinates rounded to a millionth.
  static std::string Joined(const std::vector<std::pair<double, double>>& points) {
    std::string out;
    for (const auto& [x, y] : points) out += (out.empty() ? "" : ",") + std::to_string(x) + "," + std::to_string(y);
    return out;
  }
};

TEST_F(GuideHandTest, AScreenPointPlacesTheHandMirroredAtTheEdgesAndItsTipBelowOrAbove) {
  // The hand is 80 x 100 on a 1280 x 720 screen.
  struct Case {
    EGuideHandAction action;
    double x, y;
    double hand_x, hand_y, scale_x, scale_y;
    bool tip_below;
    std::optional<double> tip_x;  // when the edge rule decides it
    bool curve;
  } cases[] = {
      {EGuideHandAction::ClickScreen, 400, 300, 400, 300, 1, 1, true, std::nullopt, true},
      {EGuideHandAction::ClickScreen, 1200, 300, 1120, 300, -1, 1, true, std::nullopt, true},
      {EGuideHandAction::ClickScreen, 400, 620, 400, 520, 1, -1, false, std::nullopt, true},
      {EGuideHandAction::ClickScreen, 400, 500, 400, 500, 1, 1, false, std::nullopt, true},
      {EGuideHandAction::ClickScreen, 0, 300, 0, 300, 1, 1, true, 20, true},
      {EGuideHandAction::PressScreen, 400, 300, 400, 300, 1, 1, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    Open(c.action, "Tap the road", std::to_string(c.x) + "," + std::to_string(c.y));
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ASSERT_TRUE(Ui().IsShowing());
    CGuideHandPrefab& h = Hand();
    EXPECT_EQ(h.current_action, c.action);
    EXPECT_TRUE(h.img_hand->visible);
    // After mirroring, the hand lies on the other side of the point, while the dot checked below
    // stays on the point itself.
    EXPECT_EQ(std::make_pair(h.img_hand->x, h.img_hand->y), std::make_pair(c.hand_x, c.hand_y));
    EXPECT_EQ(std::make_pair(h.img_hand->scale_x, h.img_hand->scale_y), std::make_pair(c.scale_x, c.scale_y));
    // The two click rows play a curve on the hand; a press holds it still.
    EXPECT_EQ(h.img_hand->playing_curve().has_value(), c.curve);
    EXPECT_EQ(std::make_pair(h.par_point->x, h.par_point->y), std::make_pair(c.x, c.y)) << "the dot marks the point";
    EXPECT_TRUE(h.par_point->fired);
    // The box is the label and its borders; the label sits inside them.
    ASSERT_TRUE(h.img_tip_bg->visible);
    EXPECT_EQ(h.rlb_tip->text, "Tap the road");
    EXPECT_EQ(h.img_tip_bg->width, h.rlb_tip->width + 20);
    EXPECT_EQ(std::make_pair(h.rlb_tip->x, h.rlb_tip->y), std::make_pair(h.img_tip_bg->x + 10, h.img_tip_bg->y + 10));
    const double tw = h.img_tip_bg->width, th = h.img_tip_bg->height;
    // A gap of 50 on either side. With the hand at 300 the box starts at 450 when below, and when
    // above its lower edge is at 250.
    EXPECT_EQ(h.img_tip_bg->y, c.tip_below ? c.hand_y + 100 + 50 : c.hand_y - th - 50);
    // Centred on the middle of the 80 wide hand unless an edge decides. At x = 0 centring would
    // put the box off the screen, so it is held 20 in from the left.
    EXPECT_EQ(h.img_tip_bg->x, c.tip_x.value_or(c.hand_x + 40 - tw / 2));
    EXPECT_FALSE(h.img_thumb->visible) << "the thumb stays hidden";
  }
  // An empty tip shows no box.
  Open(EGuideHandAction::ClickScreen, "", "400,300");
  EXPECT_FALSE(Hand().img_tip_bg->visible);
  EXPECT_FALSE(Hand().rlb_tip->visible);
  // The right edge pushes a wide tip back inside.
  Open(EGuideHandAction::ClickScreen, "Tap the road to the north gate", "1200,300");
  EXPECT_EQ(Hand().img_hand->x, 1120);
  EXPECT_EQ(Hand().img_tip_bg->x, 1280 - 20 - Hand().img_tip_bg->width);
  EXPECT_EQ(Hand().hand_hori_inverse, 1);
  // Points that are not numbers leave the hand idle, with a line.
  eng_.console().Clear();
  // Follows an opening that left hand_hori_inverse at 1, so the 0 below shows that the old action
  // is cleared even when the new points cannot be read.
  Open(EGuideHandAction::ClickScreen, "Tap", "left,top");
  EXPECT_EQ(Hand().current_action, EGuideHandAction::None);
  EXPECT_FALSE(Hand().img_hand->visible);
  EXPECT_EQ(Hand().hand_hori_inverse, 0) << "cleared with the old action";
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(::testing::HasSubstr("\"left,top\"")));
  // An action outside the table fails the assertion at the event's boundary; the hand stays idle
  // and the next opening works.
  eng_.Call("close", [] { game::Raise(EVTID::GUIDE_HAND_CLOSE); });
  for (int action : {0, 6, -1}) {
    Open(static_cast<EGuideHandAction>(action), "Tap", "400,300");
    EXPECT_EQ(Hand().current_action, EGuideHandAction::None) << action;
    EXPECT_FALSE(Hand().img_hand->visible);
  }
  // Shows that the failed openings left nothing behind that blocks a good one.
  Open(EGuideHandAction::PressScreen, "", "400,300");
  EXPECT_TRUE(Ui().IsShowing());
  EXPECT_EQ(Hand().current_action, EGuideHandAction::PressScreen);
  EXPECT_TRUE(Hand().img_hand->visible);
}

TEST_F(GuideHandTest, ASceneActionFollowsItsWorldPointAcrossCameraMoves) {
  // Near the centre, so that no edge rule mirrors the hand and its place equals the projected
  // point.
  const auto world = NearCentre(-100, -50);
  Open(EGuideHandAction::ClickScene, "Send the army", std::to_string(world.first) + "," + std::to_string(world.second));
  CGuideHandPrefab& h = Hand();
  auto [sx, sy] = Screen(world);
  EXPECT_NEAR(h.img_hand->x, sx, 1e-6);
  EXPECT_NEAR(h.img_hand->y, sy, 1e-6);
  EXPECT_TRUE(h.img_hand->playing_curve().has_value());
  // The tip's offset is noted before the camera moves; the move must shift the box and the point
  // by the same amount.
  const double tip_dx = h.img_tip_bg->x - sx, tip_dy = h.img_tip_bg->y - sy;
  const engine::Vec3 c = eng_.camera().Position();
  eng_.camera().SetPosition(c.x + 30, c.y + 20, c.z);
  // The hand is placed anew as time passes, not by the camera call itself, so a tick has to come
  // between the move and the checks.
  Tick(0.05);
  std::tie(sx, sy) = Screen(world);
  EXPECT_NEAR(h.img_hand->x, sx, 1e-6) << "the hand keeps its offset from the point";
  EXPECT_NEAR(h.img_hand->y, sy, 1e-6);
  EXPECT_NEAR(h.par_point->x, sx, 1e-6);
  EXPECT_NEAR(h.img_tip_bg->x - sx, tip_dx, 1e-6);
  EXPECT_NEAR(h.img_tip_bg->y - sy, tip_dy, 1e-6);
  // PressScene: no hand curve.
  Open(EGuideHandAction::PressScene, "", std::to_string(world.first) + "," + std::to_string(world.second));
  EXPECT_FALSE(h.img_hand->playing_curve().has_value());
  EXPECT_EQ(h.current_action, EGuideHandAction::PressScene);
}

// Nine points give each leg 1/9 s of a one-second round. The eight legs end at 8/9 s, and the last
// 1/9 s is the rest on the final point. The ticks below add up to 0.5, about 0.86, 0.91, 0.97 and
// 1.03 s, one for each stage.
TEST_F(GuideHandTest, FormatOverNinePointsReachesTheLastAfterEightNinthsRestsAndRestartsOnAClearedTrail) {
  std::vector<std::pair<double, double>> points;
  // From 200 left of the centre to 200 right of it in steps of 50, rising by 10 each time, so both
  // axes change along every leg.
  for (int k = 0; k < 9; ++k) points.push_back(NearCentre(-200 + 50 * k, 10 * k));
  Open(EGuideHandAction::Format, "Draw the line", Joined(points) + ",77");  // the odd number is left out
  CGuideHandPrefab& h = Hand();
  ASSERT_EQ(h.current_action, EGuideHandAction::Format);
  ASSERT_EQ(h.table_action_context->points.size(), 9u);
  engine::RouteTrail* trail = h.Trail();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->texture, "/image/fangkuai.png");
  EXPECT_EQ(trail->fade_speed, 0);
  // The opening itself counts as the first start, so a second round brings this to 2.
  EXPECT_EQ(trail->restarts, 1);
  EXPECT_EQ(trail->points.size(), 1u) << "started over at the first point, nothing appended yet";
  // The context holds a handle and not a pointer, so the object is looked up in the scene.
  const engine::SceneObject* object = eng_.scene().Find(h.table_action_context->trail_object);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->depth, engine::kAirDepth);
  auto hand_at = [&](std::pair<double, double> world) {
    const auto [sx, sy] = Screen(world);
    EXPECT_NEAR(h.img_hand->x, sx, 1e-6);
    EXPECT_NEAR(h.img_hand->y, sy, 1e-6);
  };
  hand_at(points.front());
  // The tip stands above the first point.
  const auto [fx, fy] = Screen(points.front());
  // For a traced path the box has its left edge on the first point instead of being centred on the
  // hand, and the gap above is 40 instead of 50.
  EXPECT_NEAR(h.img_tip_bg->x, fx, 1e-6);
  EXPECT_NEAR(h.img_tip_bg->y, fy - h.img_tip_bg->height - 40, 1e-6);

  // Half a second in: half way from point 4 to point 5.
  Tick(0.5);
  const auto [ax, ay] = Screen(points[4]);
  const auto [bx, by] = Screen(points[5]);
  EXPECT_GT(h.img_hand->x, ax);
  EXPECT_LT(h.img_hand->x, bx);
  // 0.5 s times 9 is 4.5, which is leg 4 at its half. The check is that the hand lies on the line
  // between the two points, and leaves open how far along it the frames have brought it.
  EXPECT_NEAR(h.img_hand->y, ay + (by - ay) * (h.img_hand->x - ax) / (bx - ax), 1e-6);
  // Just short of 8/9 s it is still on the way; past it, on the last point, where it rests.
  Tick(8.0 / 9 - 0.5 - 0.03);
  EXPECT_LT(h.img_hand->x, Screen(points.back()).first);
  Tick(0.05);
  hand_at(points.back());
  Tick(0.06);
  hand_at(points.back());
  EXPECT_EQ(trail->restarts, 1);
  // The rest adds points as well: the trail grows with frames and not with distance.
  EXPECT_GT(trail->points.size(), 50u) << "one point a frame";
  const engine::Vec3 last = trail->points.back();
  EXPECT_NEAR(last.x, points.back().first, 1e-9);
  EXPECT_NEAR(last.y, points.back().second, 1e-9);
  // Past the second: back to the first point over a fresh trail.
  Tick(0.06);
  EXPECT_EQ(trail->restarts, 2);
  // About 0.03 s into the new round there has been time for just a few points, and the hand is a
  // quarter of the way along the first leg.
  EXPECT_LE(trail->points.size(), 3u);
  EXPECT_LT(h.img_hand->x, Screen(points[1]).first);
}

TEST_F(GuideHandTest, ClosingOrReplacingTheHandDeletesTheTrailAndHidesEverything) {
  const std::string path = Joined({NearCentre(0, 0), NearCentre(100, 0), NearCentre(200, 0)});
  // Three events close the hand. The fourth opens another action over it, which must drop the
  // trail too but leave the hand showing.
  for (int closer : {static_cast<int>(EVTID::GUIDE_HAND_CLOSE), static_cast<int>(EVTID::GE_GUIDE_ACTION_FINISH),
                     static_cast<int>(EVTID::GE_GUIDE_CANCEL), static_cast<int>(EVTID::GUIDE_HAND_OPEN)}) {
    SCOPED_TRACE(closer);
    Open(EGuideHandAction::Format, "Draw", path);
    Tick(0.1);
    // Copied before the close, because the handle is needed afterwards to ask the scene whether
    // the object is gone.
    const engine::ObjectHandle trail = Hand().table_action_context->trail_object;
    ASSERT_NE(eng_.scene().Find(trail), nullptr);
    if (closer == static_cast<int>(EVTID::GUIDE_HAND_OPEN)) {
      Open(EGuideHandAction::ClickScreen, "", "300,300");  // a new action in place of the old
      EXPECT_TRUE(Ui().IsShowing());
      EXPECT_EQ(Hand().current_action, EGuideHandAction::ClickScreen);
    } else {
      eng_.Call("close", [&] { game::Raise(closer); });
      EXPECT_FALSE(Ui().IsShowing());
      EXPECT_EQ(Hand().current_action, EGuideHandAction::None);
      EXPECT_FALSE(Hand().img_hand->visible);
      EXPECT_FALSE(Hand().img_tip_bg->visible);
      EXPECT_FALSE(Hand().par_point->fired);
      // -1 stands for no timer, so nothing goes on moving the hand after the close.
      EXPECT_EQ(Ui().tick_timer, -1);
    }
    EXPECT_EQ(eng_.scene().Find(trail), nullptr) << "the trail goes with its object";
    // Closes the hand that the replacing case leaves open. In the other cases it is a second
    // close, which has to do no harm.
    eng_.Call("close", [&] { game::Raise(EVTID::GUIDE_HAND_CLOSE); });
  }
}

TEST_F(GuideHandTest, APressOnAMaskReplaysTheIndicatorsBurst) {
  // The factory supplies a filled-in mask info; the rectangle is then set by hand to a known place
  // away from the screen's edges.
  CGuideMaskInfo rect = CGuideMaskInfo::CreateByBattleArea(0, 0, 0, 0);
  rect.x = 100, rect.y = 200, rect.w = 50, rect.h = 40;
  // Queued before the opening event, so that the indicator has a target when it opens.
  g_game_client->mgr_guide->queue_guide_mask_info.push_back(rect);
  eng_.Call("open", [] { game::Raise(EVTID::GUIDE_INDICATOR_OPEN); });
  auto& ui = *static_cast<CGuideIndicatorUI*>(CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName));
  CGuideIndicatorPrefab& p = *ui.ui_main;
  // Gives the opening burst time to end. The checks after it make sure that a fired burst seen
  // later comes from the press and not from the opening.
  Tick(0.5);
  ASSERT_TRUE(p.img_corner_lt->visible);
  ASSERT_TRUE(p.img_corner_lt->playing_curve().has_value());
  ASSERT_FALSE(p.par_lt->fired);
  for (engine::Control* mask : {p.img_mask_left, p.img_mask_right, p.img_mask_top, p.img_mask_bottom}) {
    SCOPED_TRACE(mask->name);
    // One unit in from the mask's own corner, so the press lands inside whichever of the four is
    // being tried.
    EXPECT_TRUE(eng_.gui().Press(*mask, engine::MouseAction::Down, mask->x + 1, mask->y + 1));
    for (engine::Control* corner : {p.img_corner_lt, p.img_corner_rt, p.img_corner_lb, p.img_corner_rb}) {
      EXPECT_FALSE(corner->visible);
      EXPECT_FALSE(corner->playing_curve().has_value()) << "the highlight may follow its target again";
    }
    for (engine::Control* par : {p.par_lt, p.par_rt, p.par_lb, p.par_rb}) EXPECT_TRUE(par->fired);
    // Lets the burst run out, which also returns the corners to their loop before the next mask is
    // pressed.
    Tick(0.5);
    EXPECT_TRUE(p.img_corner_rb->visible) << "the corners loop again once the burst has ended";
    EXPECT_TRUE(p.img_corner_rb->playing_curve().has_value());
  }
  eng_.Call("close", [] { game::Raise(EVTID::GUIDE_INDICATOR_CLOSE); });
}

}  // namespace
