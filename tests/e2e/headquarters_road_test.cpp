// The headquarters and resource building screens against the sample server: a demolition from
// the resource screen and the server's new figures on the headquarters, and the command post's
// upgrade finished free from its screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_headquarter.h"
#include "game/script/building/ui_building_resource.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

// Opens the headquarters and resource screens by raising game events, taps their controls and
// pumps until the server's answers show in the client's state. Entry on the sample account comes
// first, since the managers and screens read here are filled from it. A test waits for a changed
// property or level before it reads a label, because the labels are drawn from those figures.
class HeadquartersEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json");
  }
  CBuildingInfoMgr& City() { return *g_game_client->mgr_building_info; }
  static CBuildingHeadquarterMainUI& Headquarters() {
    // The cast is unchecked, so the type name passed here has to stay that of the class cast to.
    return *static_cast<CBuildingHeadquarterMainUI*>(
        CUIManage::Singleton().GetUIController(CBuildingHeadquarterMainUI::kTypeName));
  }
  static CBuildingResourceMainUI& ResourceScreen() {
    return *static_cast<CBuildingResourceMainUI*>(CUIManage::Singleton().GetUIController(CBuildingResourceMainUI::kTypeName));
  }
  void Raise(int event, engine::EventArgs args = {}) { eng_.Call("raise", [&] { eng_.events().Raise(event, args); }); }
  // The value and hourly texts of the headquarters' economy row (rows 1 to 3 the resources, 5 the
  // reserve).
  std::string EconomyRow(int index) {
    CBuildingHeadquarterMainPrefab& p = *Headquarters().Headquarter;
    // A row of another prefab type makes the cast null, and the placeholder text then fails the
    // comparison readably instead of crashing the test.
    auto* row = dynamic_cast<CBuildingHeadquarterMainItemPrefab*>(p.GetScrollListItem(p.scl_Headquarter, index));
    return row ? row->lb_value->text + " " + row->lb_product->text : std::string("no value row");
  }
};

TEST_F(HeadquartersEndToEnd, ADemolitionEmptiesTheSlotAndTheHeadquartersShowsTheServersNewFigures) {
  Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
  ASSERT_TRUE(Headquarters().IsShowing());
  // Matches only the capacity and hourly rate, as the stored amount before the slash can move with
  // production.
  EXPECT_THAT(EconomyRow(2), ::testing::EndsWith("/80,000 (1,800/h)"));
  EXPECT_EQ(EconomyRow(5), "800/5,000 (60/h)");
  // Closed here so that the later IsShowing check proves the second event opened the screen again.
  Raise(EVTID::BUILDING_HEADQUARTER_CLOSE);

  Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, engine::Args(4));
  ASSERT_TRUE(ResourceScreen().IsShowing());
  ASSERT_TRUE(eng_.gui().Touch(*ResourceScreen().building_resource_main->btn_pull_down));
  // The delete request waits for this confirmation. A failed ASSERT leaves only the lambda, so the
  // test would run on into the next Pump.
  eng_.Call("ok", [&] { ASSERT_TRUE(eng_.dialogs().TapOk()); });
  ASSERT_TRUE(Pump([&] { return !ResourceScreen().IsShowing(); }));
  EXPECT_EQ(Sent<CProtoC2SDeleteBuilding>(MSGID::C2S_DELETE_BUILDING).BuildingTid, 3201);
  EXPECT_EQ(City().GetResBuildingIdByPosition(4), -1);
  // Waits for the new hourly figure before reopening. The demolished building accounts for 1,800 -
  // 1,300 = 500 an hour and 80,000 - 70,000 = 10,000 of storage.
  ASSERT_TRUE(Pump([&] { return g_game_client->player_attribute->GetPropertiesValById(1121) == 1300; }));

  Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, engine::Args(static_cast<int>(EMainBaseObjectType::Headquarter)));
  ASSERT_TRUE(Headquarters().IsShowing());
  EXPECT_THAT(EconomyRow(2), ::testing::EndsWith("/70,000 (1,300/h)"));
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(HeadquartersEndToEnd, TheCommandPostsUpgradeFinishesFreeFromItsScreenWithinTheVipTime) {
  eng_.Call("touch", [&] { City().SendBuildingUpgrade(1105, 0); });
  // Looked up once and polled to the end, so this relies on the manager updating the building in
  // place.
  const BuildingPtr post = City().GetBuildingInfoById(static_cast<int>(EBuildingType::CommandPost));
  // The upgrade has to be running before the screen opens, or the button would not offer the free
  // finish.
  ASSERT_TRUE(Pump([&] { return post->IsUpgrading(); }));
  Raise(EVTID::BUILDING_HEADQUARTER_OPEN);
  CBuildingHeadquarterMainPrefab& p = *Headquarters().Headquarter;
  EXPECT_EQ(p.btn_building_up->text, g_fnStringFormat("tech_upgrade_vip_finish")) << "600 s left, 900 s free";
  EXPECT_TRUE(p.lb_building_up->visible);

  eng_.events().ClearHistory();
  ASSERT_TRUE(eng_.gui().Touch(*p.btn_building_up));
  ASSERT_TRUE(Pump([&] { return post->GetLevel() == 6; }));
  EXPECT_EQ(Sent<CProtoC2SBuildingQuickUpgradeDiamond>(MSGID::C2S_BUILDING_QUICK_UPGRADE_DIAMOND).BuildingTid, 1105);
  // Polled apart from the level, so the test does not assume that both arrive together.
  ASSERT_TRUE(Pump([&] { return g_game_client->player_attribute->GetPropertiesValById(1112) == 120000; }));
  // The engine's clock moves only by hand, and the level-up effect and labels need this time to
  // follow.
  eng_.Advance(1.1);
  EXPECT_TRUE(p.par_level_up->fired);
  EXPECT_EQ(p.lb_building_level->text, g_fnStringFormat("lang_common_level_short") + "6");
  EXPECT_FALSE(p.lb_building_up->visible);
  // Storage 120,000 with the 25 % storage bonus.
  EXPECT_THAT(EconomyRow(1), ::testing::EndsWith("/150,000 (3,600/h)"));
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
