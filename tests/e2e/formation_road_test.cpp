// The formation editor end to end, as a person plays it from the terminal: the city's army
// screen of the sample account opens the editor for an army, a touch on the field moves its first
// troop, the save goes to the local server, whose answer stores every soldier's place, and the
// army screen draws the new formation's picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/army/ui_building_army_manage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/main_base/game_state_main_base.h"
#include "support/loopback_road.h"
#include "support/shown.h"

namespace {

using namespace game;

class FormationEndToEnd : public test_support::LoopbackRoad {
 protected:
  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  bool In(EGameState state) { return eng_.states().Current() == static_cast<int>(state); }
  CHeroInfo& Hero(int64_t id) { return *g_game_client->mgr_hero_info->GetHeroInfoHaveGotById(id); }
  // From the city's barracks, the first army's screen and its formation editor.
  void OpenTheEditor(app::FrontEnd& front) {
    if (!Showing("CBuildingArmyManageUI")) {
      ASSERT_TRUE(front.Run("raise BUILDING_ARMY_OPEN 1"));
      ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyMainUI"); }));
      ASSERT_TRUE(front.Run("tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/13[0]/6"));
      ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyManageUI"); }));
    }
    ASSERT_TRUE(front.Run("tap CBuildingArmyManageUI/CArmyManageMainPrefab/1"));
    ASSERT_TRUE(Pump([&] { return In(EGameState::Battle) && Showing("CPvpFormationUI"); }, std::chrono::seconds(10)))
        << Ids();
  }
  // A tap moves the first troop; the save leaves for the city, where the server's answer lands
  // (the hero manager lets the sent places go).
  void MoveAndSave(app::FrontEnd& front, int saves) {
    ASSERT_TRUE(front.Run("touch 300 200"));
    ASSERT_TRUE(front.Run("tap CPvpFormationUI/CPvpFormationExitPrafab/1"));
    ASSERT_TRUE(Pump([&] {
      return server_->CountOf(MSGID::C2S_EDIT_SOLDIER_POS) == saves &&
             !g_game_client->mgr_hero_info->temp_table_formation_update && In(EGameState::MainBase);
    }, std::chrono::seconds(10)))
        << Ids();
  }
};

TEST_F(FormationEndToEnd, AnArmysFormationIsEditedSavedOverTcpAndDrawnInTheArmysPicture) {
  eng_.offscreen().SetAvailable(true);
  // Troops small enough for one team each: 4 troopers and 3 warriors.
  StartServer(Account("existing_role.json", [](nlohmann::json& d) {
    for (nlohmann::json& p : d["enter"]["reply"]["PlayerPropertiesList"]["PlayerProperties"]) {
      if (p["PropertyId"] == 3034) p["Val"] = "4";
      if (p["PropertyId"] == 3033) p["Val"] = "3";
    }
  }));
  EnterTheGame();
  std::vector<std::string> out;
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [&](const std::string& line) { out.push_back(line); });
  ASSERT_TRUE(front.Run("state MainBase"));
  ASSERT_TRUE(Pump([&] { return In(EGameState::MainBase) && g_fnGetMainBaseState()->VirtualIsLoadStateEnd(); }));
  ASSERT_TRUE(front.Run("raise BUILDING_ARMY_OPEN 1"));
  ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyMainUI"); }));
  ASSERT_TRUE(front.Run("tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/13[0]/6"));
  ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyManageUI"); }));
  const std::vector<std::pair<int64_t, int64_t>> before = Hero(1).GetPositionArray();

  ASSERT_TRUE(front.Run("tap CBuildingArmyManageUI/CArmyManageMainPrefab/1"));
  ASSERT_TRUE(Pump([&] { return In(EGameState::Battle) && Showing("CPvpFormationUI"); }, std::chrono::seconds(10)))
      << Ids();
  out.clear();
  ASSERT_TRUE(front.Run("screens"));
  EXPECT_THAT(out, ::testing::Contains(::testing::HasSubstr("CPvpFormationUI")));
  ASSERT_TRUE(front.Run("touch 300 200"));
  ASSERT_TRUE(front.Run("tap CPvpFormationUI/CPvpFormationExitPrafab/1"));
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::HERO_FORMATION_UPDATE) && In(EGameState::MainBase); },
                   std::chrono::seconds(10)));
  EXPECT_EQ(server_->CountOf(MSGID::C2S_EDIT_SOLDIER_POS), 1);
  const auto sent = Sent<CProtoC2SEditSoldierPos>(MSGID::C2S_EDIT_SOLDIER_POS);
  ASSERT_EQ(sent.HeroSoldierPos.size(), 2u) << "the army's two troops, in slot order";
  EXPECT_EQ(sent.HeroSoldierPos[0].HeroId, 1);
  EXPECT_EQ(sent.HeroSoldierPos[1].HeroId, 3);
  // The answer stored one place per soldier.
  EXPECT_EQ(Hero(1).GetPositionArray().size(), 4u);
  EXPECT_EQ(Hero(3).GetPositionArray().size(), 3u);
  EXPECT_NE(Hero(1).GetPositionArray(), before);
  ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyManageUI"); })) << "the city's screens come back";
  const engine::Control* picture = ui_touch::Lookup("CBuildingArmyManageUI/CArmyManageMainPrefab/3");
  ASSERT_TRUE(picture);
  EXPECT_THAT(picture->image, ::testing::StartsWith("offscreen:"));
  EXPECT_TRUE(server_->failures().empty());
}

// The campaign account's server refuses the first save: its tip shows, nothing is stored and the
// picture stays; the second save is stored.
TEST_F(FormationEndToEnd, ARefusedSaveShowsItsTipAndStoresNothingTheNextIsStored) {
  eng_.offscreen().SetAvailable(true);
  StartServer(Account("campaign.json"));
  EnterTheGame();
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [](const std::string&) {});
  ASSERT_TRUE(front.Run("state MainBase"));
  ASSERT_TRUE(Pump([&] { return In(EGameState::MainBase) && g_fnGetMainBaseState()->VirtualIsLoadStateEnd(); }));
  ASSERT_TRUE(Hero(1).GetPositionArray().empty()) << "never edited";

  OpenTheEditor(front);
  eng_.events().ClearHistory();
  MoveAndSave(front, 1);
  EXPECT_THAT(Tooltips(), ::testing::ElementsAre("You do not own this hero"));
  EXPECT_FALSE(Raised(EVTID::HERO_FORMATION_UPDATE));
  EXPECT_TRUE(Hero(1).GetPositionArray().empty()) << "nothing stored";

  ASSERT_TRUE(Pump([&] { return Showing("CBuildingArmyManageUI"); })) << "the city's screens come back";
  OpenTheEditor(front);
  eng_.events().ClearHistory();
  MoveAndSave(front, 2);
  EXPECT_TRUE(Tooltips().empty());
  EXPECT_TRUE(Raised(EVTID::HERO_FORMATION_UPDATE));
  CProtoC2SEditSoldierPos sent;  // the second save
  for (const auto& r : server_->received())
    if (r.id == MSGID::C2S_EDIT_SOLDIER_POS) {
      sent = {};
      engine::StreamReader reader(r.payload);
      ASSERT_TRUE(sent.Read(reader));
    }
  ASSERT_EQ(sent.HeroSoldierPos.size(), 1u);
  EXPECT_EQ(sent.HeroSoldierPos[0].SoldierPos.size(), 6u);
  ASSERT_EQ(Hero(1).GetPositionArray().size(), 6u) << "one place per soldier";
  EXPECT_EQ(Hero(1).GetPositionArray().front(),
            std::make_pair(int64_t{sent.HeroSoldierPos[0].SoldierPos[0].PosX.value_or(0)},
                           int64_t{sent.HeroSoldierPos[0].SoldierPos[0].PosY.value_or(0)}));
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
