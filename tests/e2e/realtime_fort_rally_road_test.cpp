// The main screen's side panel over loopback: with the alliance war sample the rally the player
// leads is listed under the army tag with its countdown and its tap opens the war tab on it; with
// the fortress sample the zone join cooldown counts down under the countdown tag; with the
// fortress battle sample the battle at the fortress whose zone holds the base counts down there,
// and its tap opens that fortress's war ranking from the server; a research row tapped on the
// world map opens its screens once the city is entered, where they stay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/ui_main_realtime_info.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

class RealtimePanelEndToEnd : public test_support::LoopbackRoad {
 protected:
  static CMainRealtimeInfoPrefab* Panel() {
    auto* ui = dynamic_cast<CMainRealtimeInfoUI*>(CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI"));
    return ui ? ui->prefab_expanded : nullptr;
  }
  // The row index of the countdown entry of that type, or -1.
  static int CountdownRowOf(ECountdownType type) {
    const CMainRealtimeInfoPrefab* panel = Panel();
    if (!panel) return -1;
    for (std::size_t i = 0; i < panel->array_countdown_data.size(); ++i)
      if (panel->array_countdown_data[i].type == type) return static_cast<int>(i);
    return -1;
  }
  // Enters with the sample account, shows the countdown tag and waits until an entry of that
  // type is listed: its row index, or -1.
  int EnterAndListCountdown(const char* account, ECountdownType type) {
    StartServer(Account(account));
    EnterTheGame();
    Raise(EVTID::MAIN_REALTIME_INFO_EXPAND);
    Raise(EVTID::MAIN_REALTIME_INFO_TAG_SELECT, engine::Args(static_cast<int>(ERealtimeInfoTag::Countdown)));
    Pump([&] {
      eng_.Advance(0.05);
      return CountdownRowOf(type) >= 0;
    });
    return CountdownRowOf(type);
  }
  // Taps the row's select button with the camera at the origin: whether the camera then comes to
  // the grid.
  bool TapBringsTheCameraTo(const std::string& row, int x, int y) {
    CGameStateMain* main = g_fnGetMainState();
    if (!main || !main->hexa_map || !main->main_camera) return false;
    main->main_camera->SetPosition(0, 0, 0);
    const std::pair<double, double> at = main->hexa_map->OffsetToWorld(x, y);
    if (!ui_touch::Touch(row + "6")) return false;
    return Pump([&] {
      eng_.Advance(0.1);
      const auto [cx, cy] = main->main_camera->GetPosition();
      return std::abs(cx - at.first) < 1 && std::abs(cy - at.second) < 1;
    });
  }
  // The row index of the army entry with that key, or -1.
  static int RowOf(const std::string& key) {
    const CMainRealtimeInfoPrefab* panel = Panel();
    if (!panel) return -1;
    for (std::size_t i = 0; i < panel->array_army_data.size(); ++i)
      if (panel->array_army_data[i].key == key) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(RealtimePanelEndToEnd, TheOwnRallyIsListedWithItsCountdownAndItsTapFocusesItOnTheWarTab) {
  StartServer(Account("alliance_war.json"));
  EnterTheGame();
  Raise(EVTID::MAIN_REALTIME_INFO_EXPAND);
  Raise(EVTID::MAIN_REALTIME_INFO_TAG_SELECT, engine::Args(static_cast<int>(ERealtimeInfoTag::Army)));
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return RowOf("r#8002") >= 0;
  })) << "the rally the player leads";
  const int row = RowOf("r#8002");
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(row) + "]/";
  EXPECT_EQ(Text(path + "3"), g_game_client->player_attribute->GetRoleName() + "'s rally");
  EXPECT_NE(Text(path + "4"), "") << "a rally waiting for responses counts down";
  EXPECT_EQ(RowOf("r#8001"), -1) << "a rally the player has no troop in";

  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(path + "6"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ::testing::ElementsAre("3"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_WAR_FOCUS_ON_ITEM), ::testing::ElementsAre("0 8002"));
  ASSERT_TRUE(Pump([&] {
    const CUIBaseController* ui = CUIManage::Singleton().GetUIController("CAllianceWarUI");
    return ui && ui->IsShowing();
  }));
}

TEST_F(RealtimePanelEndToEnd, TheZoneJoinCooldownCountsDownAsAFortressRow) {
  const int row = EnterAndListCountdown("alliance_fort.json", ECountdownType::FortCd);
  ASSERT_GE(row, 0) << Ids();
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(row) + "]/";
  EXPECT_EQ(Text(path + "3"), "Zone join cooldown") << "the base stands outside every zone";
  const std::string before = Text(path + "4");
  EXPECT_NE(before, "");
  eng_.Advance(2.0);
  Settle();
  EXPECT_NE(Text(path + "4"), before) << "it counts down";

  EXPECT_TRUE(TapBringsTheCameraTo(path, 120, 88)) << "the camera stands at the base";
}

TEST_F(RealtimePanelEndToEnd, TheBattleAtTheBaseFortressCountsDownFirstAndItsTapOpensTheFortsWarRanking) {
  // The row comes once the fortress stands on the map and gives its zone.
  ASSERT_EQ(EnterAndListCountdown("fort_battle.json", ECountdownType::Fort), 0)
      << "the battle leads the research and construction rows " << Ids();
  EXPECT_EQ(Panel()->array_countdown_data[0].uid, 1001) << "the fortress at 100,100, three grids from the base";
  EXPECT_EQ(CountdownRowOf(ECountdownType::FortCd), -1) << "no cooldown runs";
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[0]/";
  EXPECT_EQ(Text(path + "3"), "Fort");
  const std::string before = Text(path + "4");
  EXPECT_THAT(before, ::testing::AnyOf("30:00", "29:59", "29:58")) << "the enter reply's battle end, 1800 s away";
  EXPECT_DOUBLE_EQ(Panel()->GetScrollListItem(Panel()->scl_rows, 0)->GetControl(1)->progress, 1.0);
  eng_.Advance(3.0);
  Settle();
  EXPECT_NE(Text(path + "4"), before) << "it counts down";

  // While the war is on the tap brings the camera to the fortress and opens its war ranking.
  eng_.events().ClearHistory();
  EXPECT_TRUE(TapBringsTheCameraTo(path, 100, 100)) << "the camera stands at the fortress";
  EXPECT_THAT(RaisedLines(EVTID::SANDTABLE_FORT_OPEN), ::testing::ElementsAre("1001"));
  const std::string war = "CSandtableFortRankUI/CSandtableFortRankPrefab/";
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(1.0 / 60);
    return Text(war + "CSandtableFortRankItemPrefab_1/2") == "Wolves";
  })) << Ids();
  EXPECT_EQ(Sent<CProtoC2SFortressRank>(MSGID::C2S_FORTRESS_RANK).FortressId.value_or(""), "9002");
  EXPECT_EQ(Text(war + "CSandtableFortRankItemPrefab_1/3"), "90(65%)") << "90 of the zone's 138";
  EXPECT_THAT(Text(war + "6"), ::testing::StartsWith("29:")) << "the server's battle end";
}

TEST_F(RealtimePanelEndToEnd, OnTheWorldMapAResearchRowOpensItsScreensOnlyOnceTheCityIsEntered) {
  const int row = EnterAndListCountdown("fort_battle.json", ECountdownType::Technology);
  ASSERT_GE(row, 0);
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(row) + "]/";
  // The state each research event meets when it is delivered.
  std::vector<int> met;
  const engine::ReceiverId watch = eng_.events().Register(
      EVTID::TECH_OPEN,
      [&](int, const engine::EventArgs&) {
        met.push_back(g_game_client->IsLoadSceneEnd() ? eng_.states().Current() : -1);
      },
      {}, 1000);
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(path + "6"));
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return !met.empty();
  }));
  eng_.events().Unregister(watch);
  EXPECT_THAT(met, ::testing::ElementsAre(static_cast<int>(EGameState::MainBase)))
      << "the research screens follow the switch to the city, once";
  EXPECT_THAT(RaisedLines(EVTID::TECH_OPEN), ::testing::ElementsAre("2003"));
  EXPECT_THAT(RaisedLines(EVTID::TECH_UPGRADE_OPEN), ::testing::ElementsAre("2003"));
  Settle();
  const CUIBaseController* tree = CUIManage::Singleton().GetUIController("CTechTreeUI");
  EXPECT_TRUE(tree && tree->IsShowing()) << "the research tree stays open in the city";
}

}  // namespace
