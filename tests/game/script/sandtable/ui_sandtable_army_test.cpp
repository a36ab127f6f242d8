// The army pick before a march: the idle armies and the unlock row, the right panel's figures in
// whole percents, March's refusals and sends, and the army detail of the popups.
#include "game/script/sandtable/ui_sandtable_army.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/army/ui_building_army_main.h"
#include "game/script/game_event.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map.h"
#include "support/army_pick_rows.h"
#include "support/army_record.h"
#include "support/army_screens.h"

namespace {

using namespace test_support::army_screen_names;
using namespace ::testing;

// Percents compound instead of adding, and the total is rounded up: {5, 5} is 1.05 x 1.05 =
// 1.1025, so 10.25 shows as 11, and {20, 10, 5} is 1.386, shown as 39.
TEST(SandtableArmyFigures, PercentsAndLoadsAreWholeNumbers) {
  struct Case {
    std::initializer_list<int64_t> percents;
    int64_t shown;
  } cases[] = {{{5, 5}, 11}, {{0}, 0}, {{10}, 10}, {{0, 0, 0}, 0}, {{20, 10, 5}, 39}, {{-30}, -30}};
  // The {10} case guards the rounding: 1.1 has no exact binary form, so a bare round-up of (1.1 -
  // 1) * 100 in doubles would give 11 instead of 10.
  for (const Case& c : cases) EXPECT_EQ(sandtable_army::ShownPercent(c.percents), c.shown);
  EXPECT_EQ(sandtable_army::Scaled(999, {-30}), 699) << "the kept load is cut down";
  // A load drops its fraction where a percent rounds up: 1000 x 1.1025 = 1102.5 becomes 1102, just
  // as 999 x 0.7 = 699.3 becomes 699 above.
  EXPECT_EQ(sandtable_army::Scaled(1000, {5, 5}), 1102);
  EXPECT_EQ(sandtable_army::ShownTime(100, 10), 91) << "ceil(100 / 1.1)";
  EXPECT_EQ(sandtable_army::ShownTime(100, 0), 100);
  // A bonus of -100 makes the divisor 1 + bonus / 100 zero, and the time then comes back
  // unchanged.
  EXPECT_EQ(sandtable_army::ShownTime(100, -100), 100) << "no division by zero";
}

class SandtableArmyTest : public test_support::ArmyScreenTest<CSandtableArmyUI> {
 protected:
  void SetUp() override {
    ArmyScreenTest::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
  }
  // Opens the pick through its event, as the map does, with the target fixed at grid 14, -30.
  // Advance(0) runs the queued work, the first row's selection included, without moving the clock,
  // so a test can read the panel straight afterwards.
  void Open(EHexaObjectType kind, const char* target = "2001") {
    Raise(EVTID::SANDTABLE_ARMY_OPEN, engine::Args(static_cast<int>(kind), "14", "-30", target, "1"));
    eng_.Advance(0);
  }
  // Dereferences the current page unchecked, so it is for use after an Open that showed one. The
  // page depends on the kind of target passed to Open.
  CSandtableArmyPrefab& Kind() { return *Ui().Current(); }
  std::vector<std::string> Left() { return test_support::ArmyPickRows(Kind()); }
  // Reads the titles from top to bottom, with "-" for a row that has none, so an untitled row
  // still counts in ElementsAre. The static_cast relies on the right list holding
  // CSandtableArmyRight rows alone.
  std::vector<std::string> RightTitles() {
    std::vector<std::string> out;
    CSandtableArmyPrefab& page = Kind();
    for (int i = 0; i < page.GetScrollListItemCount(page.scl_right); ++i) {
      auto* row = static_cast<CSandtableArmyRight*>(page.GetScrollListItem(page.scl_right, i));
      out.push_back(row->title.value_or("-"));
    }
    return out;
  }
  // Touches the button only; callers run Advance(0) before they look at tooltips, sends or closed
  // screens.
  void March() { Touch(Kind().btn_march); }
};

TEST_F(SandtableArmyTest, AllArmiesBusyLeaveOnlyTheBarracksRowAndMarchAsksForAnArmy) {
  // An army's last argument is its power, and the third number of a triple is its soldier count.
  Push({ArmyRec(1, {{1, 1001, 100}}, 500), ArmyRec(2, {{3, 2001, 50}}, 700)});
  // Both armies are marked busy before Open, so the list is built with no army to pick and nothing
  // gets selected.
  Status(1, 1);
  Status(2, 1);
  Open(EHexaObjectType::MainBase);
  ASSERT_TRUE(Ui().IsShowing());
  EXPECT_THAT(Left(), ElementsAre("goto_barrack"));
  EXPECT_THAT(RightTitles(), IsEmpty()) << "the destination alone";
  EXPECT_EQ(Kind().lb_des_pos->text, "X: 14  Y: -30");
  March();
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("select_army")));
  // The refusal must happen on the client: a tooltip alone, with no battle request going out.
  EXPECT_THAT(Sent(), Not(Contains(SendOf(MSGID::C2S_START_BASE_BATTLE))));
}

TEST_F(SandtableArmyTest, IdleArmiesBelowTheMaximumAreFollowedByTheResearchRowAndTheFirstIsSelected) {
  Props({{ZPlayerProperties::army_count, 2}, {ZPlayerProperties::march_speed_buff, 5}});
  // Army 2 is pushed second but has the higher power, 700 against 500, so a list left in arrival
  // order would fail here.
  Push({ArmyRec(1, {{1, 1001, 100}}, 500), ArmyRec(2, {{3, 2001, 50}}, 700)});
  Open(EHexaObjectType::MainBase);
  EXPECT_THAT(Left(), ElementsAre("army 2", "army 1", "research_more_army")) << "by power, high first";
  ASSERT_TRUE(Kind().army_info);
  EXPECT_EQ(Kind().army_info->army_id, 2) << "the queued selection fills the panel after the rebuild";
  EXPECT_THAT(RightTitles(), ElementsAre(g_fnStringFormat("army_weight", "0%"), g_fnStringFormat("march_buff", "5%")));

  // At the maximum no unlock row follows.
  Props({{ZPlayerProperties::army_count, 2}});
  // The getter hands out a const record, so the cast lets the test set the maximum in the player's
  // own data. With 2 armies of 2 the research row has to go.
  auto& info = const_cast<CPlayerPropertiesInfo&>(*Player().GetPropertiesInfoById(ZPlayerProperties::army_count));
  info.max_value = 2;
  // Writing the field redraws nothing; the update event rebuilds the list on the open page.
  Raise(EVTID::SANDTABLE_ARMY_UPDATE);
  eng_.Advance(0);
  EXPECT_THAT(Left(), ElementsAre("army 2", "army 1"));
  EXPECT_EQ(Kind().army_info->army_id, 2);
}

TEST_F(SandtableArmyTest, AnArmyWithoutSoldiersIsRefusedAndAnotherIsSentToTheBase) {
  // The army with 0 soldiers gets the higher power, 900, so that it sorts first and is the one
  // selected on opening.
  Push({ArmyRec(1, {{1, 1001, 0}}, 900), ArmyRec(2, {{3, 2001, 50}}, 700)});
  Open(EHexaObjectType::MainBase);
  ASSERT_EQ(Kind().army_info->army_id, 1);
  March();
  eng_.Advance(0);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("empty_army")));

  // The second row's button selects it; March sends and closes every screen.
  auto* second = dynamic_cast<CSandtableArmyLeftPrefab*>(Kind().GetScrollListItem(Kind().scl_left, 1));
  // The cast gives null for a row of another type, and the assert stops the test before Touch
  // dereferences it.
  ASSERT_TRUE(second);
  Touch(second->btn_row);
  eng_.Advance(0);
  // Checked before the second March, so that a touch that failed to select is not mistaken for a
  // failed send.
  ASSERT_EQ(Kind().army_info->army_id, 2);
  March();
  eng_.Advance(0);
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_START_BASE_BATTLE)));
  EXPECT_FALSE(Ui().IsShowing());
}

TEST_F(SandtableArmyTest, TheNestKindShowsOnlyTheSpeedRowAndSendsAtOnce) {
  // Army 1 is the only row with an army, so opening selects it and March needs no touch on the
  // list.
  Push({ArmyRec(1, {{1, 1001, 100}}, 500)});
  Open(EHexaObjectType::Nest, "3");
  EXPECT_THAT(RightTitles(), ElementsAre(g_fnStringFormat("march_buff", "0%")));
  March();
  eng_.Advance(0);
  // The kind of target decides the message: a nest is attacked with C2S_ATTACK_MAP_ENEMY, a base
  // with C2S_START_BASE_BATTLE.
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_ATTACK_MAP_ENEMY)));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POPUP_CLOSE), 1);
  // Another kind of target opens nothing.
  Raise(EVTID::SANDTABLE_ARMY_OPEN, engine::Args(static_cast<int>(EHexaObjectType::Spectacle), "1", "1", "0", "0"));
  eng_.Advance(0);
  EXPECT_FALSE(Ui().IsShowing());
}

// A gathering's march takes the distance over the march speed raised by the gathering bonus,
// rounded up: 10 steps at 300 a second plus 20 % is 10000 / 360, shown as 28 seconds.
TEST_F(SandtableArmyTest, TheGatheringPickShowsTheMarchTimeRoundedUpWithTheGatheringBonus) {
  Props({{ZPlayerProperties::march_speed, 300}, {ZPlayerProperties::speed_buff_collect, 20}});
  Player().base_grid_x = 4;
  Player().base_grid_y = -30;
  // Pins the scale the expected time rests on: ten grid steps are 10000 units, 1000 a step. If the
  // map's scale changes, the test stops here rather than at a puzzling time.
  ASSERT_DOUBLE_EQ(g_fnCalcHexagonMapOffsetGridDistance(4, -30, 14, -30), 10000);
  CProtoCollectionDetails details;
  details.MapInfo.FunctionID = "7001";
  details.MapInfo.TypeID = static_cast<int32_t>(EHexaObjectType::CollectionPoint);
  details.MapInfo.Tid = 1001;
  // The same grid as the fixed target in Open, so the point and the march agree on the distance.
  details.MapInfo.X = 14;
  details.MapInfo.Y = -30;
  details.ResourceWeight = 5000;
  details.TotalWeight = 800;
  details.Speed = 2000;
  details.StartTime = static_cast<uint32_t>(kNow);
  details.CurWeight = 0;
  details.RoleId = "0";
  details.AllianceId = "0";
  // The collection is put straight into the player manager, with no message, and before Open, so
  // that it is in place when the page is built.
  g_game_client->mgr_sandtable_player->check_collection = std::make_shared<CSandtablePlayerCollection>(details);
  Push({ArmyRec(1, {{1, 1001, 100}}, 500)});
  Open(EHexaObjectType::CollectionPoint, "0");
  ASSERT_TRUE(Ui().IsShowing());
  CSandtableArmyPrefab& page = Kind();
  ASSERT_GE(page.GetScrollListItemCount(page.scl_right), 1);
  // The speed row is the last of the right list whatever rows stand above it, hence the index of
  // count - 1.
  auto* speed = static_cast<CSandtableArmyRight*>(page.GetScrollListItem(page.scl_right, page.GetScrollListItemCount(page.scl_right) - 1));
  // No march_speed_buff is set, so the 20% comes from the gathering bonus alone.
  EXPECT_EQ(speed->title, g_fnStringFormat("march_buff", "20%"));
  EXPECT_EQ(speed->text, g_convert_time_to_str(28));
}

TEST_F(SandtableArmyTest, TheArmyDetailListsTheSlotsThatHoldAHero) {
  std::map<int, CArmyHeroInfo> heroes;
  heroes[1] = CArmyHeroInfo(1, CArmyInfoMgr::GetSoldierInfoById(1001), 100);
  // A default-built entry stands for an empty slot: it is in the map but must get no row.
  heroes[2] = CArmyHeroInfo();
  heroes[4] = CArmyHeroInfo(3, CArmyInfoMgr::GetSoldierInfoById(2001), 50);
  eng_.Call("open", [&] { CSandtableArmyInfoUI::OpenWithArmyInfo(heroes); });
  auto& info = Screen<CSandtableArmyInfoUI>();
  ASSERT_TRUE(info.IsShowing());
  CSandtableArmyInfoPrefab& page = *info.ui_main;
  ASSERT_EQ(page.GetScrollListItemCount(page.scl_heroes), 2);
  // The second row carries slot number 4, not its place in the list, since slot 2 is left out and
  // slot 3 has no entry.
  EXPECT_EQ(static_cast<CBuildingArmyMainItemPrefab*>(page.GetScrollListItem(page.scl_heroes, 1))->index, 4);
  Touch(page.btn_confirm);
  eng_.Advance(0);
  EXPECT_FALSE(info.IsShowing());
}

}  // namespace
