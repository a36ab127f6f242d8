// The world map's way home: shown only while the base is out of view, its distance and arrow,
// and its tap that brings the camera back.
#include "game/script/sandtable/ui_sandtable_base_navigation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "support/world_map_road.h"

namespace {

using namespace game;

class BaseNavigationTest : public test_support::WorldMapRoad {
 protected:
  // The language file is added before the map is entered, and the base class must be set up before
  // either.
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    // The fixture's load leaves masks of its own; taps must reach the widget.
    EnterSettledMap();
  }
  CSandtableBaseNavigationUI& Ui() {
    return *static_cast<CSandtableBaseNavigationUI*>(CUIManage::Singleton().GetUIController(CSandtableBaseNavigationUI::kTypeName));
  }
  // Two levels are checked: the controller can be open while its widget is hidden. The order
  // matters too, as ui_main is only reached once the controller is showing.
  bool WidgetShown() { return Ui().IsShowing() && Ui().ui_main->gui->IsShown(); }
  std::pair<double, double> Base() { return WorldOf(kBaseX, kBaseY); }
};

TEST_F(BaseNavigationTest, ShowsOnlyWhileTheBaseIsOutOfViewAndClosesOutsideTheMap) {
  EXPECT_TRUE(Ui().IsShowing());
  EXPECT_FALSE(WidgetShown()) << "the camera starts on the base";
  const auto [bx, by] = Base();
  // 20000 world units read as 200.0, so one shown unit is 100 world units; 1234 is then 12.34 and
  // shows as 12.3.
  Map().main_camera->SetPosition(bx + 20000, by, 0);
  Tick(0.2);
  ASSERT_TRUE(WidgetShown());
  EXPECT_EQ(Ui().ui_main->lb_distance->text, "200.0");
  Map().main_camera->SetPosition(bx + 1234, by, 0);
  // Update is called directly, with no Tick, so the text is refreshed without the check for
  // whether the base is in view.
  Ui().ui_main->Update(bx, by);
  EXPECT_EQ(Ui().ui_main->lb_distance->text, "12.3") << "cut, not rounded, to one decimal";
  const double kept = Ui().ui_main->angle;
  Map().main_camera->SetPosition(bx, by, 0);
  Tick(0.2);
  EXPECT_FALSE(WidgetShown());
  EXPECT_EQ(Ui().ui_main->angle, kept) << "hidden, its last values stay";
  Enter(EGameState::MainBase);
  EXPECT_FALSE(Ui().IsShowing());
  Enter(EGameState::Main);
  EXPECT_TRUE(Ui().IsShowing());
}

TEST_F(BaseNavigationTest, TheArrowPointsAlongEachAxisAndATapBringsTheCameraHome) {
  // The expected points lie on a circle of radius 60 around (61, 60): x = 61 - 60 cos(angle), y =
  // 60 - 60 sin(angle). At 90 degrees that is (61, 0), at 180 it is (121, 60). Angles stay
  // positive, so 270 and not -90.
  const auto [bx, by] = Base();
  struct Case {
    double dx, dy;  // base - camera
    double angle;
    double x, y;
  } cases[] = {{0, -20000, 90, 61, 0}, {0, 20000, 270, 61, 120}, {20000, 0, 180, 121, 60}, {-20000, 0, 0, 1, 60}};
  for (const Case& c : cases) {
    Map().main_camera->SetPosition(bx - c.dx, by - c.dy, 0);
    Tick(0.2);
    ASSERT_TRUE(WidgetShown());
    EXPECT_DOUBLE_EQ(Ui().ui_main->angle, c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(Ui().ui_main->img_arrow->rotation, c.angle);
    EXPECT_EQ(Ui().ui_main->narrow_pos_x, c.x) << c.dx << "," << c.dy;
    EXPECT_EQ(Ui().ui_main->narrow_pos_y, c.y) << c.dx << "," << c.dy;
  }
  // Cleared so that the single click counted below is the tap's own.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CSandtableBaseNavigationUI/CSandtableBaseNavigationPrefab/1"));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_PLAYER_MAIN_BASE_CLICKED), 1);
  Tick(1);
  const auto [cx, cy] = Map().main_camera->GetPosition();
  EXPECT_NEAR(cx, bx, 1e-6);
  EXPECT_NEAR(cy, by, 1e-6);
  // The camera is home already; this further tick lets the widget notice it and hide.
  Tick(0.2);
  EXPECT_FALSE(WidgetShown());
}

}  // namespace
