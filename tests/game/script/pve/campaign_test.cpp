// The campaign model and its battle manager over the sample campaign tables: unlocks from the
// latest passed mission, the newest mission's notice, the daily countdown, the entry check's
// dialogs, the mission-information and sweep replies, the hero slots, and the end reply's result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_result_pve.h"
#include "support/campaign_start.h"
#include "support/field_instance.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/guide/guide_gates.h"
#include "support/guide_steps.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

// The server clock each load starts from. Player() sends the same instant as TiliTimeOffset, so a
// stamina value it sets is counted from the moment the game was loaded.
constexpr int64_t kNow = 1700000000;
// Widget paths name the screen, the prefab and the widget's number. Number 5 is read for the
// dialog's title and number 1 is the button that gets touched.
constexpr const char* kDialogTitle = "CCommonDialogUI/CCommonDialogPrefab/5";
constexpr const char* kDialogButton = "CCommonDialogUI/CCommonDialogPrefab/1";

// SetUp loads the game but does not enter the campaign. Each test that needs the model calls Enter
// first with its own progress, and the checks read the managers behind the current game client.
class CampaignTest : public test_support::GameRoad {
 protected:
  CampaignTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_pve.xml", "/language/lang_player_detail.xml", "/language/lang_heroes.xml"});
    // Heroes 1 and 2 are the ones the slot tests may fill. Ids such as 55 and 77 stand for heroes
    // the player lacks, so granting more heroes here could turn those refusals into selections.
    test_support::OwnHeroes({1, 2});
  }
  // Fetched through the client on each call and not kept as a member, because some tests load the
  // game again midway and must then reach the managers of the new client.
  CPveMgr& Pve() { return *g_game_client->mgr_pve; }
  CPveBattleMgr& Battles() { return *g_game_client->pve_battle_mgr; }
  // A last_passed of 0 means that nothing has been passed yet. Each pair in slots is a slot number
  // followed by a hero id, as they were stored before the entry.
  void Enter(int32_t last_passed, std::vector<std::pair<int32_t, int32_t>> slots = {}) {
    test_support::EnterCampaign(eng_, last_passed, slots);
  }
  // False covers both a locked mission and an id the campaign has no mission for, so the null
  // check must stay in front of the call.
  bool Unlocked(int id) { return Pve().GetMission(id) && Pve().GetMission(id)->IsUnlocked(); }
  std::string Text(const char* path) { return ui_touch::Lookup(path)->text; }
  // A successful start reply of mission 101, without units.
  static CProtoS2CPveBattleStartResp StartReply() {
    CProtoS2CPveBattleStartResp reply;
    reply.Result = 0;
    reply.MissionId = 101;
    reply.RandSeed = 7;
    return reply;
  }
  // Feeds an attribute message through the normal arrival path, so a test can change stamina and
  // VIP level between two checks without loading the game again.
  void Player(int32_t tili, int32_t vip) {
    CProtoAttribute r;
    r.TiliVal = tili;
    r.TiliInc = 10;
    r.TiliTimeOffset = static_cast<int32_t>(kNow);
    r.VipLevel = vip;
    Arrive(MSGID::S2C_PLAYER_ATTR_SYN, r);
  }
};

TEST_F(CampaignTest, TheLatestPassedMissionUnlocksTheChainItsStagesAndDifficulties) {
  Enter(0);
  EXPECT_TRUE(Unlocked(101));
  EXPECT_FALSE(Unlocked(102));
  EXPECT_FALSE(Pve().GetMission(101)->IsPassed());
  EXPECT_EQ(Pve().GetNewestMissionId(), 101);
  EXPECT_TRUE(Pve().GetStage(1)->IsUnlocked());
  EXPECT_FALSE(Pve().GetStage(2)->IsUnlocked());
  EXPECT_TRUE(Pve().GetDifficultyUnlocked(1));
  EXPECT_FALSE(Pve().GetDifficultyUnlocked(2));
  // Difficulty 1 has two stages in the sample tables. With nothing passed, stage 1 counts as
  // unlocked and stage 2 as locked, so each list holds one.
  EXPECT_EQ(Pve().GetUnlockedStage(1).size(), 1u);
  EXPECT_EQ(Pve().GetLockedStage(1).size(), 1u);

  struct Case {
    const char* name;
    int32_t passed;
    int32_t newest;
    std::vector<int> unlocked_stages;  // stage ids with difficulty
    bool difficulty_2;
  } cases[] = {
      {"the last of stage 1: stage 2 opens", 115, 201, {1, 2}, false},
      {"the last of difficulty 1: difficulty 2 opens", 203, 1101, {1, 2, 11}, true},
      {"the last row: no newest", 1202, -1, {1, 2, 11, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a newly loaded game, so the unlocks it sees come from its own passed
    // mission and not from the row before.
    ForgetGlobals();
    LoadGameAt(kNow, {});
    Enter(c.passed);
    EXPECT_EQ(Pve().GetNewestMissionId(), c.newest);
    for (int stage : c.unlocked_stages) EXPECT_TRUE(Pve().GetStage(stage)->IsUnlocked()) << stage;
    // Opening a stage is not enough to open a difficulty. Passing 115 leads to 201, still in
    // difficulty 1, so the answer is false; passing 203 leads to 1101 and turns it true.
    EXPECT_EQ(Pve().GetDifficultyUnlocked(2), c.difficulty_2);
    EXPECT_TRUE(Pve().GetMission(c.passed)->IsPassed());
    if (c.newest > 0) { EXPECT_TRUE(Unlocked(c.newest)); }
  }
  // These checks read the state that the loop's last row left behind, with 1202 passed. There is
  // no newest mission then, yet the latest unlocked mission and the newest stage still answer with
  // the end of the chain. Adding a row after that one would change what is read here.
  EXPECT_EQ(Pve().GetLatestUnlockedMissionId(), 1202);
  EXPECT_EQ(Pve().GetNewestStage()->GetId(), 12);
  // A stage id names its difficulty and number.
  EXPECT_EQ(Pve().GetStage(12)->GetDifficulty(), 2);
  EXPECT_EQ(Pve().GetStage(12)->GetStageOrder(), 2);
  // A mission's stage id counts within its difficulty, while the difficulty stage id is the key
  // that GetStage takes. For mission 1202 they are 2 and 12.
  EXPECT_EQ(Pve().GetMission(1202)->GetStageId(), 2);
  EXPECT_EQ(Pve().GetMission(1202)->GetDifficultyStageId(), 12);
}

TEST_F(CampaignTest, WinningTheNewestMissionAnnouncesTheUnlockOnceAndAPassedOneNothing) {
  Enter(0);
  // Entering may raise events of its own, so the history is emptied to count just those that the
  // win raises.
  eng_.events().ClearHistory();
  eng_.Call("won", [&] { Pve().MissionPassed(101); });
  EXPECT_EQ(RaisedCount(EVTID::PVE_MISSION_UNLOCKED), 1);
  EXPECT_EQ(Pve().GetNewestMissionId(), 102);
  // Mission 101 is no longer the newest, so passing it again moves nothing. The history is not
  // cleared in between, which is why the count has to stay at 1 and not drop to 0.
  eng_.Call("won again", [&] { Pve().MissionPassed(101); });
  EXPECT_EQ(RaisedCount(EVTID::PVE_MISSION_UNLOCKED), 1);
  ForgetGlobals();
  LoadGameAt(kNow, {});
  // With 1201 passed, 1202 is the newest mission and the last row. Winning it leaves no following
  // mission to unlock, so no notice is due.
  Enter(1201);
  eng_.events().ClearHistory();
  eng_.Call("the last", [&] { Pve().MissionPassed(1202); });
  EXPECT_EQ(RaisedCount(EVTID::PVE_MISSION_UNLOCKED), 0);
}

TEST_F(CampaignTest, TheDailyCountdownRunsFromAFullDayToOneSecond) {
  // The arguments are the day's start and the server time. The results fit 86400 minus the elapsed
  // seconds wrapped into one day: a whole day elapsed wraps to 0 and gives 86400 again, and 86399
  // leaves 1. An elapsed time of -1 must wrap to 86399 and give 1; a remainder that kept its sign
  // would give 86401.
  EXPECT_EQ(g_fnPveSweepTimeRecoverLeft(1000, 1000 + 86400), 86400);
  EXPECT_EQ(g_fnPveSweepTimeRecoverLeft(1000, 1000 + 86399), 1);
  EXPECT_EQ(g_fnPveSweepTimeRecoverLeft(1000, 999), 1) << "a server time before the day start";
}

TEST_F(CampaignTest, TheEntryCheckOpensTheVipDialogTheTooltipOrTheStaminaDialog) {
  Enter(101);
  CPveMission& mission = *Pve().GetMission(101);
  // VIP 2 has 5 plays, VIP 4 (the highest) 8; a play costs 6 stamina.
  Player(60, 2);
  // All 5 plays of VIP 2 are used, but a higher VIP level would allow more. The refusal therefore
  // comes as a dialog whose button leads on to the purchase screen.
  mission.SetPassTimes(5);
  eng_.events().ClearHistory();
  // Starts as true so that the first refusal has to come from the check's own answer and not from
  // the initial value.
  bool entered = true;
  eng_.Call("check", [&] { entered = mission.CheckCanEnter(); });
  EXPECT_FALSE(entered);
  ASSERT_TRUE(Showing("CCommonDialogUI"));
  EXPECT_EQ(Text(kDialogTitle), "No plays left");
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(kDialogButton));
  EXPECT_THAT(RaisedLines(EVTID::PURCHASE_OPEN), ElementsAre("1"));
  // The dialog has to be gone before the next refusal, since that one expects a tooltip and no
  // dialog on the screen.
  CUIManage::Singleton().CloseStack();

  Player(60, 4);
  // VIP 4 is the highest level, so after its 8 plays there is no better level to offer, and the
  // refusal is a plain tooltip.
  mission.SetPassTimes(8);
  eng_.events().ClearHistory();
  eng_.Call("check", [&] { entered = mission.CheckCanEnter(); });
  EXPECT_FALSE(entered);
  EXPECT_THAT(Tooltips(), ElementsAre("No plays of this mission are left today."));
  EXPECT_FALSE(Showing("CCommonDialogUI"));

  // Giving the plays back leaves stamina as the one reason to refuse: 5 is one short of the cost
  // of 6.
  mission.SetPassTimes(0);
  Player(5, 2);
  eng_.Call("check", [&] { entered = mission.CheckCanEnter(); });
  EXPECT_FALSE(entered);
  ASSERT_TRUE(Showing("CCommonDialogUI"));
  EXPECT_EQ(Text(kDialogTitle), "Buy stamina");
  CUIManage::Singleton().CloseStack();
  Player(60, 2);
  eng_.Call("check", [&] { entered = mission.CheckCanEnter(); });
  EXPECT_TRUE(entered);
}

// Stamina exactly times the cost enters, one less opens the stamina dialog; one play left enters.
TEST_F(CampaignTest, TheEntryCheckPassesAtExactlyTheStaminaCostAndTheLastPlay) {
  Enter(101);
  CPveMission& mission = *Pve().GetMission(101);
  // The table below is worked out from this cost. If the sample row changed, its stamina values
  // would no longer sit on the boundary, so the test stops here.
  ASSERT_EQ(mission.GetTili(), 6);
  // The cost grows with the number of times: two plays need 2 * 6 = 12, so 12 enters and 11 is
  // refused. With 4 of 5 plays used one more fits, and with 5 none does. Zero times would cost
  // nothing, yet it is refused with the stamina dialog.
  const struct {
    int32_t stamina;
    int passed;  // of VIP 2's 5 plays
    int64_t times;
    const char* dialog;  // the refusal's title; none: enters
  } cases[] = {
      {6, 0, 1, nullptr},          {5, 0, 1, "Buy stamina"}, {12, 0, 2, nullptr},
      {11, 0, 2, "Buy stamina"},   {6, 4, 1, nullptr},       {6, 5, 1, "No plays left"},
      {6, 0, 0, "Buy stamina"},  // times 0 is always refused
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.stamina) + " stamina, " + std::to_string(c.passed) + " played, " +
                             std::to_string(c.times) + " times";
    Player(c.stamina, 2);
    mission.SetPassTimes(c.passed);
    bool entered = false;
    eng_.Call("check", [&] { entered = mission.CheckCanEnter(c.times); });
    EXPECT_EQ(entered, c.dialog == nullptr) << name;
    if (c.dialog) {
      ASSERT_TRUE(Showing("CCommonDialogUI")) << name;
      EXPECT_EQ(Text(kDialogTitle), c.dialog) << name;
      // Closes the dialog before the next row, whose check for a showing dialog would otherwise
      // find this one.
      Raise(EVTID::COMMON_DIALOG_CLOSE);
    } else {
      EXPECT_FALSE(Showing("CCommonDialogUI")) << name;
    }
  }
}

TEST_F(CampaignTest, MissionInformationAndSweepRepliesSetTodaysPlaysAndKeepTheRewards) {
  Enter(101);
  CPveMission& mission = *Pve().GetMission(101);
  eng_.net().ClearCalls();
  eng_.Call("detail", [&] {
    Pve().SendRequestMissionDetail(*Pve().GetMission(102));
    Pve().SendRequestMissionDetail(mission);
  });
  EXPECT_EQ(Sent(), std::vector<std::string>{SendOf(MSGID::C2S_PVE_GET_MISSION_INFO)}) << "a mission never passed asks nothing";
  // The information reply sets today's plays to the server's count, whereas a sweep reply adds its
  // times to what is there. This test takes the count from 2 to 2 + 3 = 5.
  CProtoS2CPveGetMissionInfoResp info;
  info.Result = 0;
  info.PvePassMissionBaseData.MissionId = 101;
  info.PvePassMissionBaseData.TodayPassTime = 2;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_GET_MISSION_INFO_RESP, info);
  EXPECT_EQ(mission.pass_times(), 2);
  EXPECT_THAT(RaisedLines(EVTID::PVE_MISSION_DETAIL), ElementsAre("101"));

  CProtoS2CPveSweepResp sweep;
  sweep.Result = 0;
  sweep.MissionId = 101;
  sweep.Times = 3;
  // One reward set for each of the three sweeps, with amounts 100, 200 and 300. The differing
  // amounts let the check below tell which set it got.
  for (int n = 1; n <= 3; ++n) {
    CProtoBonusItem& item = sweep.AddOnePveSweepReward().AddBonusItem();
    item.BonusType = 1, item.SubItemId = 2, item.Num = 100 * n;
  }
  eng_.events().ClearHistory();
  // The last argument delivers the message as incomplete. The same reply then arrives whole, so
  // the count shows that the first delivery left nothing half applied.
  Arrive(MSGID::S2C_PVE_SWEEP_RESP, sweep, true);
  EXPECT_EQ(mission.pass_times(), 2) << "an incomplete reply is refused";
  Arrive(MSGID::S2C_PVE_SWEEP_RESP, sweep);
  EXPECT_EQ(mission.pass_times(), 5);
  ASSERT_EQ(mission.GetLastSweepBonusTimes(), 3);
  // Sweeps are counted from 1, so number 3 is the last set, with 300.
  EXPECT_EQ(mission.GetLastSweepBonus(3)->GetItemNumber(1), 300);
  EXPECT_THAT(RaisedLines(EVTID::PVE_SWEEP_REWARD_OPEN), ElementsAre("101"));

  // The history still holds the event of the accepted sweep, so a count of 1 means that this reply
  // added none.
  sweep.MissionId = 999;
  Arrive(MSGID::S2C_PVE_SWEEP_RESP, sweep);
  EXPECT_EQ(RaisedCount(EVTID::PVE_SWEEP_REWARD_OPEN), 1) << "a mission the campaign lacks";
  CProtoS2CPveSweepResp refused;
  refused.Result = 6;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_SWEEP_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre("Your VIP level is too low for sweeps."));
  EXPECT_EQ(mission.pass_times(), 5);
}

TEST_F(CampaignTest, TheHeroSlotsKeepOwnedHeroesAndTheSubArmyOnlyOnceItsAbilityIsOn) {
  {
    // The guide's state lasts as long as this object, so the block sets how long the sub army
    // stays locked. Hero 2 is owned, which leaves the lock as the reason for the empty slot.
    test_support::GuideAt guide(eng_, 551, 0);  // guide 551 before its action 1
    Enter(0, {{1, 1}, {2, 2}});
    EXPECT_EQ(Battles().GetSelectedHeroId(1), 1);
    EXPECT_EQ(Battles().GetSelectedHeroId(2), std::nullopt) << "the sub army is locked";
  }
  // Lifting the lock does not bring back the hero that was dropped on entry. The slot stays empty
  // until something sets it.
  EXPECT_EQ(Battles().GetSelectedHeroId(2), std::nullopt);
  // The guide is over here, so ownership alone decides: hero 77 is refused for slot 2.
  Enter(0, {{1, 1}, {2, 77}});
  EXPECT_EQ(Battles().GetSelectedHeroId(2), std::nullopt) << "a hero the player does not own";

  eng_.events().ClearHistory();
  // The arguments are the slot and then the hero. Hero 55 is not owned, so the call empties slot
  // 1, which held hero 1, and does not keep the old choice. Both calls raise the refresh event,
  // the refused one too.
  eng_.Call("set", [&] {
    Battles().SetSelectedHeroId(2, 2);
    Battles().SetSelectedHeroId(1, 55);
  });
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_PREPARE_SELECT_REFRESH), 2);
  EXPECT_EQ(Battles().GetSelectedHeroId(1), std::nullopt);
  EXPECT_EQ(Battles().GetSlotByHeroId(2), 2);
  EXPECT_TRUE(Battles().IsHeroIdSelected(2));
  // Slot 1 is empty at this point, but an empty id must not count as a match for an empty slot.
  EXPECT_FALSE(Battles().IsHeroIdSelected(std::nullopt));

  // Mission 101 recommends heroes 1 and 2; a mission without a row recommends nothing.
  ASSERT_EQ(Battles().GetRecommendSoldierInfo(101).size(), 2u);
  EXPECT_EQ(Battles().GetRecommendSoldierInfo(101)[1].image, "/image/pve/fail_sub.png");
  EXPECT_FALSE(Battles().IsRecommendSoldierSameWithSelected(101)) << "slot 1 is empty";
  EXPECT_TRUE(Battles().GetRecommendSoldierInfo(105).empty());
  // With no recommendation there is nothing to differ from, so the answer is true even though slot
  // 1 is empty.
  EXPECT_TRUE(Battles().IsRecommendSoldierSameWithSelected(105));
}

TEST_F(CampaignTest, TheEndReplyDecidesThePassAndCarriesTheRewardsToTheResult) {
  Enter(0);
  CProtoS2CPveBattleEndResp reply;
  // Result tells whether the server accepted the request, and BattleResult tells the outcome,
  // where 0 is the win that passes the mission. No battle was started in this test, so the pass
  // comes from the reply alone.
  reply.Result = 0;
  reply.BattleResult = 0;
  reply.MissionId = 101;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_BATTLE_END_RESP, reply);
  EXPECT_TRUE(Pve().GetMission(101)->IsPassed()) << "the server's result, whatever the report";
  const std::vector<std::string> ends = RaisedLines(EVTID::BATTLE_END);
  ASSERT_EQ(ends.size(), 1u);
  std::optional<SPveBattleResult> result;
  // The outcome travels as text inside the BATTLE_END event, and the reader turns it back into a
  // record.
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::BATTLE_END) result = g_fnReadPveBattleResult(r.args.Text(1));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->mission, 101);
  EXPECT_EQ(result->result, 0);
  EXPECT_THAT(result->bonus_items, IsEmpty());

  // The request is accepted but the outcome is not a win. Mission 102 stays unpassed, and the
  // reward still has to reach the result.
  reply.BattleResult = 1;
  reply.MissionId = 102;
  CProtoBonusItem& item = reply.AddBonusItem();
  item.BonusType = 2, item.SubItemId = 2001, item.Num = 3;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_BATTLE_END_RESP, reply);
  EXPECT_FALSE(Pve().GetMission(102)->IsPassed());
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::BATTLE_END) result = g_fnReadPveBattleResult(r.args.Text(1));
  // The variable held the first reply's record, whose item list is empty. Had no new event come,
  // this size check would fail.
  ASSERT_EQ(result->bonus_items.size(), 1u);
  EXPECT_EQ(result->bonus_items[0].id, 2001);
  EXPECT_EQ(result->bonus_items[0].num, 3);

  // A refused end: no result, and a dialog offering the way back.
  CProtoS2CPveBattleEndResp refused;
  refused.Result = 200;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_BATTLE_END_RESP, refused);
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_END), 0);
  EXPECT_THAT(Tooltips(), ElementsAre("There is no battle to end."));
  EXPECT_TRUE(Showing("CCommonDialogUI"));
}

TEST_F(CampaignTest, ARefusedStartOpensThePrepareScreenAgainForTheSameMission) {
  Enter(0, {{1, 1}});
  // The start makes the manager remember mission 101. The refusal below sets no mission id, so the
  // 101 in the reopening event comes from this request.
  eng_.Call("start", [&] { Battles().StartBattle(101); });
  CProtoS2CPveBattleStartResp refused;
  refused.Result = 102;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_BATTLE_START_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre("One of the heroes is busy."));
  EXPECT_THAT(RaisedLines(EVTID::PVE_MISSION_START), ElementsAre("101"));
  // This reply claims success but arrives incomplete, so it is handled as a refusal. No new start
  // was made in between, which shows that the first refusal did not make the manager forget the
  // mission.
  CProtoS2CPveBattleStartResp cut;
  cut.Result = 0;
  cut.AddBattleSoldier().ActorId = 1001;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PVE_BATTLE_START_RESP, cut, true);
  EXPECT_THAT(RaisedLines(EVTID::PVE_MISSION_START), ElementsAre("101")) << "an incomplete reply is refused too";
}

TEST_F(CampaignTest, TheResultScreenShowsItsPanelAfterASecondWithTheOutcome) {
  Enter(0);
  CProtoS2CPveBattleEndResp reply;
  reply.Result = 0;
  reply.BattleResult = 1;
  reply.MissionId = 101;
  Arrive(MSGID::S2C_PVE_BATTLE_END_RESP, reply);
  ASSERT_TRUE(Showing("CBattleResultPveUI"));
  eng_.events().ClearHistory();
  EXPECT_FALSE(ui_touch::Lookup("CBattleResultPveUI/CBattleResultPvePrefab/0")->IsShown()) << "the first second";
  // Just past the one second for which the panel stays hidden.
  eng_.Advance(1.01);
  EXPECT_EQ(RaisedCount(EVTID::PVE_BATTLE_RESULT_OPENED), 1);
  // For a lost battle widget 9 shows the outcome and 8 stays hidden. The reply carried no rewards,
  // so 6 is shown in place of 15.
  EXPECT_TRUE(ui_touch::Lookup("CBattleResultPveUI/CBattleResultPvePrefab/9")->IsShown());
  EXPECT_FALSE(ui_touch::Lookup("CBattleResultPveUI/CBattleResultPvePrefab/8")->IsShown());
  EXPECT_TRUE(ui_touch::Lookup("CBattleResultPveUI/CBattleResultPvePrefab/6")->IsShown()) << "no rewards";
  EXPECT_FALSE(ui_touch::Lookup("CBattleResultPveUI/CBattleResultPvePrefab/15")->IsShown());
  EXPECT_EQ(Text("CBattleResultPveUI/CBattleResultPvePrefab/9"), "Defeat");
  EXPECT_EQ(g_fnReadPveBattleResult("not a record"), std::nullopt);
}

}  // namespace

namespace {

TEST_F(CampaignTest, TheBalancingLogLineNamesTheMissionItsFactorAndBothUnitsButNothingIsWritten) {
  Enter(0, {{1, 1}, {2, 2}});
  // A file left by an earlier run would fail the check below. Removing one that does not exist is
  // not an error.
  std::filesystem::remove("pve_developer_log.txt");
  ASSERT_TRUE(test_support::AwaitCampaignStartRequest(eng_, 101));
  CProtoS2CPveBattleStartResp reply = StartReply();
  reply.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 3, 480, 480, {}, 1));  // Hp 300 of 300
  reply.BattleSoldier.push_back(test_support::Soldier("", 0, 2001, 2, 480, 480, {}, 2));  // 300 of 200
  Arrive(MSGID::S2C_PVE_BATTLE_START_RESP, reply);
  ASSERT_TRUE(test_support::AwaitBattleStarted(eng_));
  EXPECT_FALSE(std::filesystem::exists("pve_developer_log.txt")) << "the switch is off";

  const std::string line = g_fnPveDeveloperLogLine(101);
  // The time differs from run to run, so only the start and the end of the line are compared.
  // Searching backwards from position 0 can match nowhere but at the start.
  ASSERT_EQ(line.rfind("time = ", 0), 0u) << line;
  // Each hero's factor is the unit's 300 over its own base: 300 / 300 = 1.0 for the first and 300
  // / 200 = 1.5 for the second.
  EXPECT_THAT(line, ::testing::EndsWith(" | mission_id = 101 | difficulty_factor = 100% | hero1_id = 1 | "
                                        "hero1_difficulty_factor = 1.0 | hero2_id = 2 | "
                                        "hero2_difficulty_factor = 1.5 | \n"));
}

}  // namespace

namespace {

// Every unit of the start reply is the player's: the first in camp 1, every later one in camp 2,
// and each gives the field-skill slot of its own place with its own skill.
TEST_F(CampaignTest, TheStartReplysUnitsTakeTheirCampAndSkillSlotByTheirPlace) {
  // Set before the reply arrives, because each unit built from it is expected to carry this id as
  // its owner.
  g_game_client->player_attribute->role_id = "1001";
  Enter(0, {{1, 1}, {2, 2}});
  ASSERT_TRUE(test_support::AwaitCampaignStartRequest(eng_, 101));
  CProtoS2CPveBattleStartResp reply = StartReply();
  // The middle unit has no skill. Its slot must still be made, holding 0, or the third unit's
  // skill would slide from slot 3 into slot 2.
  const int32_t skills[] = {21001, 0, 21002};
  for (int32_t skill : skills) {
    reply.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 3, 480, 480, {}, 1));
    reply.BattleSoldier.back().SkillId = skill;
  }
  Arrive(MSGID::S2C_PVE_BATTLE_START_RESP, reply);
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(field);
  const SBattleInitData& data = field->init_battle_data();
  ASSERT_TRUE(data.unit_data_init);
  ASSERT_EQ(data.unit_data_init->size(), 3u);
  ASSERT_EQ(data.field_skill_init.size(), 3u);
  const int32_t camps[] = {1, 2, 2};
  // Index 0 gives camp 1 and slot 1, index 1 gives camp 2 and slot 2, and index 2 gives camp 2 and
  // slot 3. The camp stops at 2 while the slot number goes on counting.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*data.unit_data_init)[i].CampId, camps[i]) << i;
    EXPECT_EQ((*data.unit_data_init)[i].PlayerId, "1001") << i;
    EXPECT_EQ(data.field_skill_init[i].SlotId, static_cast<int64_t>(i + 1));
    EXPECT_EQ(data.field_skill_init[i].SkillId, skills[i]);
  }
}

}  // namespace
