// The campaign's map, mission tip and prepare screen driven as a player would: where the map opens
// and what its nodes and selectors do, the tip's rewards and requests, and the prepare screen's
// refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_prepare_select.h"
#include "game/script/pve/ui_pve_main.h"
#include "support/campaign_start.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

// Serves both as the game clock and as the time stamp of the stamina pushes, so the stamina on
// screen is exactly the amount pushed.
constexpr int64_t kNow = 1700000000;
constexpr const char* kMap = "CPveMainUI/CPveMainPrefab/";
// Controls of the map nodes come in blocks of ten, one block per mission: the button of mission n
// is 10 * (n - 1) + 6 and its lock one higher. Mission 5 has 46 and 47, mission 6 has 56 and 57.
constexpr const char* kNode = "CPveMainUI/CPveMainPrefab/CPveStagePrefab/";
constexpr const char* kTip = "CPveMissionUI/CPveMissionPrefab/";

// Each test first calls Enter with the last mission passed, which decides what is open, then
// raises an open event or touches a control by path, and reads texts, tooltips, raised events or
// sent messages. The history is cleared just before the step under test, because those readings
// cover everything since the last clearing.
class CampaignScreensTest : public test_support::GameRoad {
 protected:
  CampaignScreensTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_pve.xml", "/language/lang_heroes.xml"});
    test_support::OwnHeroes({1, 2});
  }
  // The mission after last_passed becomes the newest open one: 104 opens 105 and leaves 106
  // locked, and 0 leaves only the first mission open.
  void Enter(int32_t last_passed) { test_support::EnterCampaign(eng_, last_passed); }
  // The map screen must be registered and its prefab built, as neither pointer is checked before
  // use.
  CPveMainPrefab& Map() {
    return *dynamic_cast<CPveMainUI*>(CUIManage::Singleton().GetUIController(CPveMainUI::kTypeName))->pve_main;
  }
};

TEST_F(CampaignScreensTest, TheMapOpensCentredOnTheLatestMissionAndItsNodesOpenTheirMissions) {
  Enter(104);
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(0));
  ASSERT_TRUE(Showing("CPveMainUI"));
  EXPECT_EQ(At(std::string(kMap) + "1")->text, "Stage 1");
  const CPveMission& newest = *g_game_client->mgr_pve->GetMission(105);
  // The map is centred by scrolling to the mission's x less half the width of the view: a mission
  // at 900 in a view 600 wide gives 600.
  EXPECT_DOUBLE_EQ(Map().GetScrollListPosition(), newest.GetCoordinate().first - At(std::string(kMap) + "9")->width / 2);
  EXPECT_FALSE(At(std::string(kMap) + "7")->visible) << "one difficulty: no arrow";
  EXPECT_TRUE(At(std::string(kNode) + "500")->visible) << "the newest mission's mark";
  EXPECT_TRUE(At(std::string(kNode) + "57")->visible) << "mission 6's lock";
  EXPECT_FALSE(At(std::string(kNode) + "47")->visible) << "mission 5 is open";
  EXPECT_TRUE(At(std::string(kNode) + "200")->visible) << "the connector to an open mission";
  EXPECT_FALSE(At(std::string(kNode) + "250")->visible) << "the connector to a locked one";
  // The stage's declared arrays are the tutorial's numbered controls, node by node.
  const CPveStagePrefab& stage = *Map().ui_stage;
  // The arrays count from 0 and the missions from 1, so index 4 is mission 5. Node controls are 10
  // * index plus an offset: 46 for index 4, 149 for index 14. The connectors start at 200 in the
  // same steps, so index 5 begins at 250 and index 13 has its upright line at 333.
  EXPECT_EQ(stage.btn_face_bg[4], At(std::string(kNode) + "46"));
  EXPECT_EQ(stage.img_lock[5], At(std::string(kNode) + "57"));
  EXPECT_EQ(stage.img_frame[14], At(std::string(kNode) + "149"));
  EXPECT_EQ(stage.img_dot_start[5], At(std::string(kNode) + "250"));
  EXPECT_EQ(stage.img_line_upright[13], At(std::string(kNode) + "333"));
  EXPECT_EQ(stage.par_focus, At(std::string(kNode) + "500"));

  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kNode) + "46"));
  const std::vector<std::string> opened = RaisedLines(EVTID::PVE_MISSION_OPEN);
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 is a test for a prefix: the event must begin with mission 105, and
  // whatever arguments follow are left open.
  EXPECT_EQ(opened[0].rfind("105 ", 0), 0u) << opened[0];
  ASSERT_TRUE(Showing("CPveMissionUI"));
  EXPECT_EQ(At(std::string(kTip) + "3")->text, "1-5");
  ASSERT_TRUE(ui_touch::Touch(std::string(kNode) + "56"));
  EXPECT_THAT(Tooltips(), ElementsAre("This mission is locked")) << "mission 6";

  eng_.events().ClearHistory();
  // The map is closed first, so that opening it at the locked mission 110 can be seen to leave it
  // closed. The open mission 103 is then tried in the same way, and the mark moves from the newest
  // mission to that one.
  Raise(EVTID::PVE_MAIN_CLOSE);
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(110));
  EXPECT_THAT(Tooltips(), ElementsAre("This mission is locked"));
  EXPECT_FALSE(Showing("CPveMainUI"));
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(103));
  EXPECT_TRUE(Showing("CPveMainUI"));
  EXPECT_TRUE(At(std::string(kNode) + "500")->visible);
  EXPECT_EQ(At(std::string(kNode) + "500")->x, At(std::string(kNode) + "21")->x) << "the mark on mission 3";
  // Stamina arrives while the map is open, so the text must follow the push without the screen
  // being opened again. Only the part up to the slash is compared, which leaves the maximum free.
  CProtoAttribute push;
  push.TiliVal = 42;
  push.TiliTimeOffset = static_cast<int32_t>(kNow);
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, push);
  EXPECT_EQ(At(std::string(kMap) + "2")->text.rfind("Stamina 42/", 0), 0u) << At(std::string(kMap) + "2")->text;
}

TEST_F(CampaignScreensTest, TheStageListShowsTheOpenStagesAndOneLockedAndTheDifficultyListTheOpenOnes) {
  Enter(115);  // stages 1 and 2 of difficulty 1 open, difficulty 2 locked
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(0));
  ASSERT_TRUE(ui_touch::Touch(std::string(kMap) + "4"));
  ASSERT_TRUE(Showing("CPveStageUI"));
  const std::string stages = "CPveStageUI/CPveSelectStagePrefab/2";
  EXPECT_EQ(At(stages + "[1]/3")->text, "Stage 2");
  EXPECT_EQ(At(stages + "[1]/1")->image, "/image/gui_2/gq_di_xiala02.png") << "the stage shown";
  EXPECT_EQ(At(stages + "[0]/1")->image, "/image/gui_2/gq_di_xiala.png");
  EXPECT_EQ(ui_touch::Lookup(stages + "[2]/1"), nullptr) << "every stage open: no locked row";
  // Clears the events of opening the list, so the one line expected below can only come from the
  // touch on the row.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(stages + "[0]/1"));
  EXPECT_FALSE(Showing("CPveStageUI"));
  EXPECT_THAT(RaisedLines(EVTID::PVE_MAIN_SELECT_STAGE), ElementsAre("1"));
  EXPECT_EQ(Map().stage_id, 1);
  // Unlike the first opening, which centres on the newest mission, a stage picked from the list
  // starts at its left end.
  EXPECT_EQ(Map().GetScrollListPosition(), 0) << "a chosen stage opens at its start";

  // Starts a second game within the same test. The globals of the first must be dropped before
  // loading, or its progress up to mission 115 would still keep stage 2 open.
  ForgetGlobals();
  LoadGameAt(kNow, {"/language/lang_pve.xml"});
  Enter(105);
  Raise(EVTID::PVE_STAGE_OPEN, engine::Args(1, "1"));
  EXPECT_NE(ui_touch::Lookup(stages + "[0]/1"), nullptr);
  EXPECT_TRUE(At(stages + "[1]/2")->visible) << "stage 2, locked, after the open one";
  eng_.events().ClearHistory();
  // A locked row can be pressed, but the press is answered with a tooltip alone: no stage is
  // selected, which the event count of 0 confirms.
  ASSERT_TRUE(ui_touch::Touch(stages + "[1]/1"));
  EXPECT_THAT(Tooltips(), ElementsAre("This stage is locked"));
  EXPECT_EQ(RaisedCount(EVTID::PVE_MAIN_SELECT_STAGE), 0);
  Raise(EVTID::PVE_DIFFICULTY_OPEN, engine::Args(1));
  EXPECT_NE(ui_touch::Lookup("CPveStageUI/CPveSelectDifficultyPrefab/2[0]/1"), nullptr);
  EXPECT_EQ(ui_touch::Lookup("CPveStageUI/CPveSelectDifficultyPrefab/2[1]/1"), nullptr) << "difficulty 2 is locked";
}

TEST_F(CampaignScreensTest, ADifficultyWhoseStageIsLockedShowsTheNewestStage) {
  Enter(1101);  // difficulty 2 holds stage 11 only
  Raise(EVTID::PVE_MAIN_OPEN, engine::Args(201));
  ASSERT_TRUE(Showing("CPveMainUI"));
  EXPECT_TRUE(At(std::string(kMap) + "7")->visible) << "two difficulties";
  // The map moves to the new difficulty and has to settle on a stage that exists and is open
  // there; with mission 1101 passed that is stage 11.
  Raise(EVTID::PVE_MAIN_SELECT_DIFFICULTY, engine::Args(2));
  EXPECT_EQ(Map().stage_id, 11);
  EXPECT_EQ(Map().difficulty, 2);
  eng_.events().ClearHistory();
  // A refused stage must leave the map as it was, so stage_id is read again after the tooltip.
  Raise(EVTID::PVE_MAIN_SELECT_STAGE, engine::Args(12));
  EXPECT_THAT(Tooltips(), ElementsAre("This stage is locked"));
  EXPECT_EQ(Map().stage_id, 11);
}

TEST_F(CampaignScreensTest, TheMissionTipShowsFirstClearRewardsWithoutAskingAndEntersTheBattle) {
  Enter(0);
  eng_.net().ClearCalls();
  Raise(EVTID::PVE_MISSION_OPEN, engine::Args(101, "100", "200"));
  ASSERT_TRUE(Showing("CPveMissionUI"));
  // For a mission never passed, the tip is filled from local data and sends nothing. Once mission
  // 101 is passed, the same event sends one request for the mission's information, as checked
  // further down.
  EXPECT_THAT(Sent(), IsEmpty()) << "a mission never passed";
  // Mission 101's first clear gives bonus row 3, resources.
  EXPECT_EQ(At(std::string(kTip) + "31")->text, "100");
  EXPECT_EQ(At(std::string(kTip) + "5")->text, "Plays left today: 3/3");
  EXPECT_TRUE(At(std::string(kTip) + "7")->grey) << "not passed: the sweep looks greyed";
  Raise(EVTID::PVE_MISSION_CLOSE);

  // Entering again with 101 passed changes the progress of the same game, and the tip, closed just
  // before, is laid out anew with the rewards of a repeated play in place of those for the first
  // clear.
  Enter(101);
  eng_.net().ClearCalls();
  Raise(EVTID::PVE_MISSION_OPEN, engine::Args(101, "1200", "700"));
  EXPECT_EQ(Sent(), std::vector<std::string>{SendOf(MSGID::C2S_PVE_GET_MISSION_INFO)});
  // Passed: bonus row 1, gold, an item and a hero.
  EXPECT_TRUE(At(std::string(kTip) + "23")->visible);
  // Reward n sits in control 20 + n and its amount in 30 + n. Three rewards fill 21 to 23 and
  // leave 24 hidden; the hero in the third place leaves the text of 33 empty.
  EXPECT_FALSE(At(std::string(kTip) + "24")->visible);
  EXPECT_EQ(At(std::string(kTip) + "31")->text, "500") << "a resource's amount";
  EXPECT_EQ(At(std::string(kTip) + "33")->text, "") << "a hero has no count";
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "21"));
  EXPECT_EQ(RaisedCount(EVTID::ITEM_TIP_OPEN), 0) << "a resource opens nothing";
  // The history is not cleared between the two touches, so the count of 1 covers both and belongs
  // to the item alone.
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "22"));
  EXPECT_EQ(RaisedCount(EVTID::ITEM_TIP_OPEN), 1) << "an item opens its tip";
  Raise(EVTID::PVE_MISSION_CLOSE);
  // Mission 102's first clear holds five rewards: four show.
  Raise(EVTID::PVE_MISSION_OPEN, engine::Args(102, "100", "200"));
  for (int slot = 21; slot <= 24; ++slot) EXPECT_TRUE(At(std::string(kTip) + std::to_string(slot))->visible) << slot;
  // Stamina is supplied before the enter button is pressed, so a shortage cannot be what decides
  // the outcome.
  CProtoAttribute stamina;
  stamina.TiliVal = 60;
  stamina.TiliTimeOffset = static_cast<int32_t>(kNow);
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, stamina);
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kTip) + "6"));
  EXPECT_THAT(RaisedLines(EVTID::PVE_MISSION_ENTER), ElementsAre("102"));
}

TEST_F(CampaignScreensTest, TheSweepPanelSweepsAsOftenAsPlaysAndStaminaAllowAndListsEachSweep) {
  Enter(101);
  // Pushes stamina and VIP level together in one message, as the sweep depends on both. Stamina
  // alone would leave VipLevel at the message's own default.
  const auto attributes = [&](int32_t tili, int32_t vip) {
    CProtoAttribute r;
    r.TiliVal = tili;
    r.TiliTimeOffset = static_cast<int32_t>(kNow);
    r.VipLevel = vip;
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  };
  attributes(60, 0);
  eng_.events().ClearHistory();
  Raise(EVTID::PVE_SWEEP_OPEN, engine::Args(101));
  EXPECT_THAT(Tooltips(), ElementsAre("Your VIP level is too low for sweeps."));
  EXPECT_FALSE(Showing("CPveSweepUI"));
  eng_.events().ClearHistory();
  Raise(EVTID::PVE_SWEEP_OPEN, engine::Args(102));
  EXPECT_EQ(Tooltips().size(), 1u) << "a mission not passed";

  // The number of sweeps is the smaller of the plays left and the stamina divided by the 6 that
  // one play costs. With 42 stamina that is 7 against 8 plays; with 600 it is 100 against 8 - 5 =
  // 3; with 5 it is 0, since the division rounds down.
  struct Case {
    int32_t tili, vip, passed_today;
    int64_t n;
  } cases[] = {
      {42, 4, 0, 7},   // 8 plays left, stamina for 7
      {600, 4, 5, 3},  // 3 left, ample stamina
      {5, 4, 0, 0},    // not one play's stamina
  };
  CPveMission& mission = *g_game_client->mgr_pve->GetMission(101);
  for (const Case& c : cases) {
    // The plays used and the stamina are set before the panel is opened, as the figures are read
    // right after it. The panel is not closed between cases, so each opening must replace the
    // numbers of the one before.
    mission.SetPassTimes(c.passed_today);
    attributes(c.tili, c.vip);
    Raise(EVTID::PVE_SWEEP_OPEN, engine::Args(101));
    ASSERT_TRUE(Showing("CPveSweepUI"));
    EXPECT_EQ(At("CPveSweepUI/CPveSweepPrefab/43")->text, "Sweep " + std::to_string(c.n) + "x") << c.tili;
    // The total cost follows the number of sweeps, not the stamina in hand: 42, 18 and 0 for the
    // three cases.
    EXPECT_EQ(At("CPveSweepUI/CPveSweepPrefab/42")->text, std::to_string(6 * c.n));
  }
  eng_.net().ClearCalls();
  // The last case left the panel at 0 sweeps with no plays used. Raising the stamina to 600 while
  // it is open must make the button work again; the touch then sends a single sweep message.
  attributes(600, 4);
  ASSERT_TRUE(ui_touch::Touch("CPveSweepUI/CPveSweepPrefab/41"));
  EXPECT_EQ(Sent(), std::vector<std::string>{SendOf(MSGID::C2S_PVE_SWEEP)});

  CProtoS2CPveSweepResp reply;
  reply.Result = 0;
  reply.MissionId = 101;
  reply.Times = 3;
  for (int n = 1; n <= 3; ++n)
    for (int j = 1; j <= n; ++j) {
      // The first item of each round opens a new sweep entry, and the later ones are added to the
      // last entry. Sweep n thus holds n items, giving 1, 2 and 3 cells, so an item shown under
      // the wrong sweep would be noticed.
      CProtoBonusItem& item = (j == 1 ? reply.AddOnePveSweepReward() : reply.OnePveSweepReward.back()).AddBonusItem();
      item.BonusType = 1, item.SubItemId = 2, item.Num = 5;
    }
  Arrive(MSGID::S2C_PVE_SWEEP_RESP, reply);
  ASSERT_TRUE(Showing("CPveSweepRewardUI"));
  EXPECT_TRUE(Showing("CPveSweepUI")) << "the panel stays beneath";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(At("CPveSweepRewardUI/CPveSweepRewardPrefab/3[" + std::to_string(i) + "]/2")->text,
              "Sweep " + std::to_string(i + 1));
  EXPECT_EQ(At("CPveSweepRewardUI/CPveSweepRewardPrefab/3[0]/3[0]/1[0]/3")->text, "X5");
  // The first index picks the sweep and the second the cell within it, both from 0, so this is the
  // last cell of the last sweep. It exists only if all three items were kept together.
  EXPECT_EQ(At("CPveSweepRewardUI/CPveSweepRewardPrefab/3[2]/3[2]/1[0]/3")->text, "X5") << "the third sweep's three cells";
}

TEST_F(CampaignScreensTest, TheFailureAdviceIsCompactWhenThePlayerChoseTheRecommendedHeroes) {
  Enter(0);
  CPveBattleMgr& battles = *g_game_client->pve_battle_mgr;
  // With only slot 1 filled as recommended, the choice does not yet match the advice for mission
  // 101; both slots have to agree before the panel turns compact.
  eng_.Call("choose", [&] { battles.SetSelectedHeroId(1, 1); });
  Raise(EVTID::PVE_RESULT_FAIL_OPEN, engine::Args(101));
  ASSERT_TRUE(Showing("CPveResultFailUI"));
  const std::string fail = "CPveResultFailUI/CPveResultFailPrefab/";
  EXPECT_TRUE(At(fail + "1")->visible) << "slot 2 differs: the full panel";
  EXPECT_EQ(At(fail + "1")->image, "/image/pve/fail_main.png");
  EXPECT_EQ(At(fail + "6")->text, "Recommended heroes");
  // Kept to compare with later: the compact form must move the button up, and opening the panel
  // for another mission must bring it back to exactly this height.
  const double full_y = At(fail + "3")->y;
  Raise(EVTID::PVE_RESULT_FAIL_CLOSE);

  eng_.Call("choose", [&] { battles.SetSelectedHeroId(2, 2); });
  Raise(EVTID::PVE_RESULT_FAIL_OPEN, engine::Args(101));
  EXPECT_FALSE(At(fail + "1")->visible);
  EXPECT_FALSE(At(fail + "7")->visible);
  EXPECT_EQ(At(fail + "6")->text, "Strengthen your heroes and try again.");
  // Control 1 is hidden here but keeps its place, so its y can still tell where the recommendation
  // row was.
  EXPECT_EQ(At(fail + "3")->y, At(fail + "1")->y) << "the hero button on the recommendation row";
  EXPECT_LT(At(fail + "3")->y, full_y);
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(fail + "3"));
  EXPECT_EQ(RaisedCount(EVTID::HERO_MAIN_OPEN), 1);
  Raise(EVTID::PVE_RESULT_FAIL_CLOSE);
  // The heroes chosen for 101 are not those advised for 102, so the full panel returns. This
  // checks that the compact layout is undone and not carried over to the next opening.
  Raise(EVTID::PVE_RESULT_FAIL_OPEN, engine::Args(102));
  EXPECT_TRUE(At(fail + "1")->visible) << "laid out afresh for another mission";
  EXPECT_EQ(At(fail + "3")->y, full_y);
}

TEST_F(CampaignScreensTest, ThePrepareScreenRefusesAnEmptyMainArmyAndItsPickerSwapsTheSlots) {
  Enter(0);
  // Five heroes, one more than a row of the picker holds, so that the list needs a second row with
  // a single card.
  test_support::OwnHeroes({1, 2, 3, 4, 75});
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  ASSERT_TRUE(Showing("CBattlePrepareUI"));
  EXPECT_EQ(At("CBattlePrepareUI/CBattlePrepareInfoPrefab/4")->text, "1-1");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CBattlePrepareUI/CBattlePrepareFirePrefab/1"));
  EXPECT_THAT(Tooltips(), ElementsAre("Choose a hero for the main army first"));
  // The refusal must also leave the prepare screen open, which is why the absence of the close
  // event is checked beside the tooltip.
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_MAIN_CLOSE), 0);

  ASSERT_TRUE(ui_touch::Touch("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/1"));
  // The arguments are the slot and the hero in it, with -1 standing for an empty slot.
  EXPECT_THAT(RaisedLines(EVTID::BATTLE_PREPARE_SELECT_OPEN), ElementsAre("1 -1"));
  ASSERT_TRUE(Showing("CBattlePrepareSelectUI"));
  const std::string picker = "CBattlePrepareSelectUI/CBattlePrepareSelectPrefab/";
  EXPECT_NE(ui_touch::Lookup(picker + "1[0]/1[3]/10"), nullptr) << "a row of four";
  EXPECT_NE(ui_touch::Lookup(picker + "1[1]/1[0]/10"), nullptr) << "and one of one";
  EXPECT_EQ(ui_touch::Lookup(picker + "1[1]/1[1]/10"), nullptr);

  CPveBattleMgr& battles = *g_game_client->pve_battle_mgr;
  const int64_t first = battles.GetSelectedHeroId(1).value_or(-1);
  EXPECT_EQ(first, -1);
  ASSERT_TRUE(ui_touch::Touch(picker + "1[0]/1[0]/10"));
  EXPECT_FALSE(Showing("CBattlePrepareSelectUI"));
  // The id is read back from the manager because the test does not fix which hero the first card
  // shows. The steps below rely on that hero staying on the first card each time the picker opens.
  const int64_t main = battles.GetSelectedHeroId(1).value_or(-1);
  ASSERT_GT(main, 0);
  EXPECT_NE(At("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_1/10")->text, "") << "the slot follows the choice";

  // Editing slot 2 with the main army's hero swaps them: slot 1 empties.
  Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(2));
  // Slot 2 was empty, so the exchange hands that emptiness to slot 1: a hero is never in both
  // slots at once.
  ASSERT_TRUE(ui_touch::Touch(picker + "1[0]/1[0]/10"));
  EXPECT_EQ(battles.GetSelectedHeroId(2), main);
  EXPECT_EQ(battles.GetSelectedHeroId(1), std::nullopt);
  // Editing slot 1 with the sub army's hero swaps them back.
  Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(1));
  EXPECT_TRUE(At(picker + "1[0]/1[0]/5")->visible) << "marked as in a slot";
  EXPECT_EQ(At(picker + "1[0]/1[0]/5")->text, "Sub army");
  ASSERT_TRUE(ui_touch::Touch(picker + "1[0]/1[0]/10"));
  EXPECT_EQ(battles.GetSelectedHeroId(1), main);
  EXPECT_EQ(battles.GetSelectedHeroId(2), std::nullopt);
  // Pressing the main army's own hero while editing slot 1 changes nothing and keeps it open.
  Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(1));
  // This is the one press that leaves the picker open; the other choices in this test close it.
  ASSERT_TRUE(ui_touch::Touch(picker + "1[0]/1[0]/10"));
  EXPECT_TRUE(Showing("CBattlePrepareSelectUI"));
  EXPECT_EQ(battles.GetSelectedHeroId(1), main);
}

TEST_F(CampaignScreensTest, APlayerWithoutHeroesIsToldSoAndNoPickerOpens) {
  Enter(0);
  // Removes the heroes that SetUp granted, so the touch on the slot finds nobody to offer and must
  // end in a tooltip instead of an empty picker.
  g_game_client->mgr_hero_info->arr_hero_have_got.clear();
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CBattlePrepareUI/CBattlePrepareHeroPrefab/CBattlePrepareHeroItemPrefab_2/1"));
  EXPECT_THAT(Tooltips(), ElementsAre("You have no hero to send into battle"));
  EXPECT_FALSE(Showing("CBattlePrepareSelectUI"));
}

}  // namespace

namespace {

TEST_F(CampaignScreensTest, ThePickersCardsAreOneRadioGroupWhoseSelectionIsTheEditedSlotsHero) {
  Enter(0);
  test_support::OwnHeroes({1, 2, 3, 4, 75});
  Raise(EVTID::PVE_MISSION_START, engine::Args(101));
  auto& picker = *dynamic_cast<CBattlePrepareSelectUI*>(CUIManage::Singleton().GetUIController(CBattlePrepareSelectUI::kTypeName));
  CPveBattleMgr& battles = *g_game_client->pve_battle_mgr;
  // The ids are taken in the order of the owned list, which is the order of the cards, so a case
  // can name a hero by the index of its card.
  std::vector<int64_t> heroes;
  for (const CHeroInfo* h : g_game_client->mgr_hero_info->GetMyAllHeroHaveGot()) heroes.push_back(h->GetId());
  ASSERT_EQ(heroes.size(), 5u);
  // Finds a card by its index in the whole list, four to a row: index 4 is row 1, place 0. A
  // missing row gives null, which the test asserts against before it touches a card.
  const auto card = [&](int i) {
    CBattlePrepareSelectPrefab& page = *picker.ui_main;
    auto* row = dynamic_cast<CBattlePrepareSelectRowItemPrefab*>(page.GetScrollListItem(page.scl_row, i / 4));
    return row ? dynamic_cast<CBattlePrepareSelectHeroItemPrefab*>(row->GetScrollListItem(row->scl_heros, i % 4)) : nullptr;
  };
  // Turns the -1 of the table into an empty optional, the form in which the manager both takes and
  // returns an empty slot.
  const auto hero = [&](int i) { return i < 0 ? std::optional<int64_t>() : std::optional<int64_t>(heroes[i]); };
  // Cards by their index in the hero list; -1 an empty slot.
  struct Case {
    // A case gives the slot being edited, the heroes in slots 1 and 2 before, the card pressed,
    // and the slots after. In {1, 0, 1, 1, 1, 0, true}, slot 1 is edited while it holds card 0;
    // pressing card 1, held by slot 2, leaves 1 and 0 and closes the picker.
    int slot, slot_1, slot_2, press, after_1, after_2;
    bool closes;
  } cases[] = {
      {1, 0, 1, 0, 0, 1, false},   // the main army's own hero: nothing
      {2, 0, 1, 1, 0, -1, true},   // the sub army's own hero: slot 2 empties
      {1, 0, -1, 4, 4, -1, true},  // a hero in no slot, on the second row
      {2, 0, 1, 2, 0, 2, true},
      {1, 0, 1, 1, 1, 0, true},    // the sub army's hero swaps with the main army's
      {2, 0, 1, 0, 1, 0, true},    // and the other way round
      {2, -1, -1, 0, -1, 0, true},
  };
  for (const Case& c : cases) {
    // The slots are filled before the picker opens, as the card to be selected is taken from the
    // edited slot at that moment.
    eng_.Call("slots", [&] {
      battles.SetSelectedHeroId(1, hero(c.slot_1));
      battles.SetSelectedHeroId(2, hero(c.slot_2));
    });
    eng_.events().ClearHistory();
    Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::Args(c.slot));
    ASSERT_TRUE(Showing("CBattlePrepareSelectUI"));
    // Five and not more, even after several openings: cards from an earlier opening must not stay
    // in the group.
    EXPECT_EQ(picker.ui_main->radio_manager.com_list.size(), 5u) << "every card of both rows, once";
    const int held = c.slot == 1 ? c.slot_1 : c.slot_2;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(card(i)->IsSelected(), i == held) << c.slot << " " << i;
    // Counted before any card is touched. Opening on a filled slot selects its card, which raises
    // one refresh; an empty slot has no card to select and raises none.
    EXPECT_EQ(RaisedCount(EVTID::BATTLE_PREPARE_SELECT_REFRESH), held >= 0 ? 1 : 0) << "the held card's own selection";
    ASSERT_TRUE(card(c.press));
    EXPECT_TRUE(eng_.gui().Touch(*card(c.press)->btn_click));
    EXPECT_EQ(battles.GetSelectedHeroId(1), hero(c.after_1)) << c.slot << " " << c.press;
    EXPECT_EQ(battles.GetSelectedHeroId(2), hero(c.after_2)) << c.slot << " " << c.press;
    EXPECT_EQ(Showing("CBattlePrepareSelectUI"), !c.closes) << c.slot << " " << c.press;
    // Only the case that changes nothing leaves the picker open, so it is closed here to let the
    // next case begin with a fresh opening.
    if (!c.closes) Raise(EVTID::BATTLE_PREPARE_SELECT_CLOSE);
  }
}

}  // namespace
