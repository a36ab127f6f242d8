// The main screen's side panel over loopback: with the alliance war sample the rally the player
// leads is listed under the army tag with its countdown and its tap opens the war tab on it; with
// the fortress sample the zone join cooldown counts down under the countdown tag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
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
  StartServer(Account("alliance_fort.json"));
  EnterTheGame();
  Raise(EVTID::MAIN_REALTIME_INFO_EXPAND);
  Raise(EVTID::MAIN_REALTIME_INFO_TAG_SELECT, engine::Args(static_cast<int>(ERealtimeInfoTag::Countdown)));
  const auto cd_row = [] {
    const CMainRealtimeInfoPrefab* panel = Panel();
    if (!panel) return -1;
    for (std::size_t i = 0; i < panel->array_countdown_data.size(); ++i)
      if (panel->array_countdown_data[i].type == ECountdownType::FortCd) return static_cast<int>(i);
    return -1;
  };
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return cd_row() >= 0;
  }));
  const std::string path = "CMainRealtimeInfoUI/CMainRealtimeInfoPrefab/1[" + std::to_string(cd_row()) + "]/";
  EXPECT_EQ(Text(path + "3"), "Zone join cooldown") << "the base stands outside every zone";
  const std::string before = Text(path + "4");
  EXPECT_NE(before, "");
  eng_.Advance(2.0);
  Settle();
  EXPECT_NE(Text(path + "4"), before) << "it counts down";

  // Its tap brings the camera to the base.
  CGameStateMain* main = g_fnGetMainState();
  ASSERT_TRUE(main && main->hexa_map && main->main_camera);
  main->main_camera->SetPosition(0, 0, 0);
  const std::pair<double, double> base = main->hexa_map->OffsetToWorld(120, 88);
  EXPECT_TRUE(ui_touch::Touch(path + "6"));
  EXPECT_TRUE(Pump([&] {
    eng_.Advance(0.1);
    const auto [cx, cy] = main->main_camera->GetPosition();
    return std::abs(cx - base.first) < 1 && std::abs(cy - base.second) < 1;
  })) << "the camera stands at the base";
}

}  // namespace
