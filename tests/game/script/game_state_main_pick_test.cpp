// Taps on the world map: the topmost object of the tapped grid is selected, a bare grid is
// announced with its terrain, and the selection indicator follows the tap and shows what stands
// under it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;
using T = EHexaObjectType;

class WorldMapPickTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    Enter(EGameState::Main);
    MapListArrives();
  }
  // A press and a release on the grid's screen point, the release moved by drift pixels.
  void TapOn(int x, int y, double drift = 0) {
    for (int i = 0; i < 5; ++i) Tick();
    const auto [wx, wy] = WorldOf(x, y);
    const auto [sx, sy] = Map().main_camera->WorldToScreenPos(wx, wy);
    const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, sx, sy);
    if (drift != 0) eng_.states().Input(mouse, static_cast<int>(EInputType::Move), primary, sx + drift, sy);
    eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, sx + drift, sy);
  }
  std::vector<std::string> Selected() { return RaisedLines(EVTID::HEXA_OBJECT_SELECTED); }
  std::vector<std::string> GridClicks() { return RaisedLines(EVTID::GAME_STATE_MAIN_GRID_CLICKED); }
  int IndicatorAction() { return Map().selected_block_indicator->GetObject()->action; }
};

TEST_F(WorldMapPickTest, ATapSelectsTheObjectOfTheGridOrAnnouncesTheBareGrid) {
  MapListArrives({}, {Spot("5001", T::MainBase, kBaseX, kBaseY)});
  Tick();
  eng_.events().ClearHistory();
  TapOn(kBaseX, kBaseY);
  EXPECT_THAT(Selected(), ElementsAre("1 5001 1"));
  EXPECT_THAT(GridClicks(), IsEmpty());
  EXPECT_EQ(Map().selected_hexa_object.lock(), Map().GetSpot("5001"));
  EXPECT_EQ(Map().arrow_x, kBaseX);
  EXPECT_EQ(Map().arrow_y, kBaseY);
  TapOn(kBaseX, kBaseY);
  EXPECT_EQ(Selected().size(), 2u) << "the same object twice";

  // A bare grid: its coordinates and the terrain's texture at its centre.
  eng_.events().ClearHistory();
  TapOn(kBaseX + 5, kBaseY + 3);
  EXPECT_THAT(Selected(), IsEmpty());
  const auto [wx, wy] = WorldOf(kBaseX + 5, kBaseY + 3);
  EXPECT_THAT(GridClicks(), ElementsAre("0 " + std::to_string(kBaseX + 5) + " " + std::to_string(kBaseY + 3) + " " +
                                        Map().terrain->GetDesc(wx, wy)));
  EXPECT_EQ(Map().arrow_x, kBaseX + 5) << "the indicator moves all the same";
  EXPECT_EQ(Map().selected_hexa_object.lock(), Map().GetSpot("5001")) << "the selection stays";

  // A press dragged away is no tap: nothing is picked.
  eng_.events().ClearHistory();
  TapOn(kBaseX, kBaseY, 80);
  EXPECT_THAT(Selected(), IsEmpty());
  EXPECT_THAT(GridClicks(), IsEmpty());
}

TEST_F(WorldMapPickTest, TheIndicatorShowsWhatStandsOnItsGridFromTheNextTick) {
  MapListArrives({}, {Spot("5001", T::MainBase, kBaseX, kBaseY), Spot("7001", T::Spectacle, kBaseX + 6, kBaseY, 1000),
                      Spot("7002", T::Spectacle, kBaseX + 6, kBaseY + 6, 1001)});
  Tick();
  struct Case {
    int x, y;
    int action;
    std::pair<int, int> placed;
  } cases[] = {
      {kBaseX, kBaseY, 1, {kBaseX, kBaseY}},
      {kBaseX + 6, kBaseY, 2, {kBaseX + 6, kBaseY}},
      {kBaseX + 6, kBaseY + 6, 3, {kBaseX + 6, kBaseY + 6}},
      {kBaseX + 3, kBaseY + 3, 0, {kBaseX + 3, kBaseY + 3}},
  };
  for (const Case& c : cases) {
    Map().MoveSelectionIndicator(c.x, c.y);
    Tick();
    EXPECT_EQ(IndicatorAction(), c.action) << c.x << " " << c.y;
    const auto [wx, wy] = WorldOf(c.placed.first, c.placed.second);
    EXPECT_DOUBLE_EQ(Map().selected_block_indicator->GetPosition().x, wx);
    EXPECT_TRUE(Map().selected_block_indicator->IsActived());
  }
  // The base moves away: action 0 from the next tick.
  Map().MoveSelectionIndicator(kBaseX, kBaseY);
  Tick();
  EXPECT_EQ(IndicatorAction(), 1);
  MapListArrives({}, {Spot("5001", T::MainBase, kBaseX - 4, kBaseY)});
  Tick();
  EXPECT_EQ(IndicatorAction(), 0);
}

}  // namespace
