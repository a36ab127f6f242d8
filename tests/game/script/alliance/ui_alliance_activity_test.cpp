// The festival in the activity window, driven by events and touches: the host's tabs and their
// rows by stage, the task list in lines of two, the pick and abandon confirmations with the gold
// shortfall, the tasking page, the phase rewards and the member ranking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/ui_alliance_activity.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/ui_points_activity.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

// Paths name controls by number: 1[2]/1[0]/7 is control 7 in the first cell of the list inside the
// third row of the host's list. Row numbers start at 0, and row 0 is the tab's head row.
constexpr const char* kHost = "CPointsActivityUI/CAlliacneActivityPrefab/";

// Plays the server and the player: messages arrive, events are raised and controls are touched by
// path, and the tests read back rows, texts and sent requests.
class FestivalPages : public test_support::PlayerInGame {
 protected:
  // Makes a player whom nothing holds back: long in the alliance, level 9 and with 1000 gold.
  // Tests for a refusal then lower one of these at a time.
  void SetUp() override {
    EnterGame({"/language/lang_activity.xml", "/language/lang_common_messagebox.xml", "/language/lang_login.xml"});
    JoinAlliance();
    Player().SetAllianceJoinTime(kNow - 1000000);
    Player().level = 9;
    Player().gold = 1000;
  }
  CAllianceActivityMgr& Fest() { return *g_game_client->mgr_alliance_activity; }
  // The base information of a festival in the stage, with tasks 1..n on the board.
  void BaseInfo(int stage, std::vector<int> board, int total_points = 450, int max_stage = 3) {
    CProtoS2CGetFestBaseInfoResp r;
    r.Result = 0;
    // Within the stage's window, so that its countdown keeps it.
    const int64_t into[] = {0, 100, 4000, 3600 + 172800 + 100, 3600 + 172800 + 86400 + 100};
    // The opening time is set back from now by the stage's offset. The offsets follow a first
    // stage of one hour, a second of two days and a third of one day: stage 2 is 4000 seconds in,
    // which is 400 past the first hour. A stage that did not match its time would be moved on by
    // the countdown.
    r.OpenTime = static_cast<uint32_t>(kNow - into[stage]);
    r.CurTimeStage = stage;
    r.NextTaskRefreshTime = static_cast<uint32_t>(kNow + 600);
    r.MyPoints = 150;
    r.MyCompleteNum = 1;
    r.MyAbortNum = 0;
    r.JoinNumber = 12;
    // The total travels as text. With the default 450 the phases cost 100, 200 and 300 in turn:
    // the first two are paid and 150 of 300 remain for the third, which explains the figures the
    // tests expect.
    r.TotalPoints = std::to_string(total_points);
    r.MaxRewardStage = max_stage;
    for (int idx : board) {
      CProtoFestTask& t = r.FestTask.emplace_back();
      t.Idx = idx;
      // The task kinds repeat after three: tasks 1 to 5 get the ids 1, 2, 3, 1, 2.
      t.TaskId = 1 + (idx - 1) % 3;
      t.Status = 0;
      // Task 2 is held by another member and the others are free, since a role of "0" means
      // nobody.
      t.PickRole = idx == 2 ? "2001" : "0";
    }
    Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, r);
  }
  // Gives the player task 1, which asks for 50,000, with the progress as text. Its arrival turns
  // the main tab from the board to the tasking page.
  void CurTask(const char* progress) {
    CProtoS2CUpdateCurTask push;
    push.FestCurTask.TaskIndex = 1;
    push.FestCurTask.TaskId = 1;
    push.FestCurTask.OverTime = static_cast<uint32_t>(kNow + 600);
    push.FestCurTask.Progress = progress;
    Arrive(MSGID::S2C_UPDATE_FEST_CUR_TASK, push);
  }
  // 1003 is the festival's id in the activity window. The histories are cleared after opening, so
  // that what the opening itself sends does not count in a test.
  void OpenFestival() {
    Raise(EVTID::POINTSACT_OPEN, engine::Args(1003));
    ClearHistories();
  }
  static CPointsActivityUI* Window() {
    return dynamic_cast<CPointsActivityUI*>(CUIManage::Singleton().GetUIController("CPointsActivityUI"));
  }
  // The class names of the host's rows, in order.
  static std::vector<std::string> Rows() {
    std::vector<std::string> out;
    auto* ui = dynamic_cast<CPointsActivityUI*>(CUIManage::Singleton().GetUIController("CPointsActivityUI"));
    CAlliacneActivityPrefab* host = ui ? ui->ui_allaince_activity : nullptr;
    if (!host) return out;
    // The class names tell which kinds of row were built and in which order, without looking into
    // their contents. Without a window the list stays empty.
    for (int i = 0; i < host->GetScrollListItemCount(host->scl_activity_info); ++i)
      out.push_back(host->GetScrollListItem(host->scl_activity_info, i)->TypeName());
    return out;
  }
};

// A second activity, 1001, must be there first: the window falls back to it when the festival is
// asked for but not running.
TEST_F(FestivalPages, TheFestivalOpensOnlyWhileItShowsAndItsTabSurvivesReopening) {
  CProtoActivityList list;
  CProtoActivityItem& item = list.ActivityItem.emplace_back();
  // Running since a minute ago and for another hour, so that the activity counts as open.
  item.ID = 1001, item.StartTime = static_cast<uint32_t>(kNow - 60), item.DelayStartTime = static_cast<uint32_t>(kNow - 60),
  item.EndTime = static_cast<uint32_t>(kNow + 3600);
  g_game_client->mgr_points_activity->InitFromGameMessage(list);
  CProtoS2CActivityRefreshResp info;
  CProtoS2CActivityInfo& one = info.S2CActivityInfo.emplace_back();
  one.ID = 1001, one.GroupID = 101, one.Points = 0;
  Arrive(MSGID::S2C_ACTIVITY_REFRESH_RESP, info);

  Raise(EVTID::POINTSACT_OPEN, engine::Args(1003));
  EXPECT_TRUE(Window()->ui_main->GetVisible()) << "the festival is closed: the first one";
  EXPECT_FALSE(Window()->ui_allaince_activity->GetVisible());
  EXPECT_EQ(Window()->select, 1001);
  Raise(EVTID::POINTSACT_CLOSE);

  // Stage 2 arrives and the same opening event now leads to the festival, so the choice is made
  // anew at each opening.
  BaseInfo(2, {1});
  Raise(EVTID::POINTSACT_OPEN, engine::Args(1003));
  EXPECT_THAT(Rows(), Contains("CAlliacneActivityMainPrefab"));
  EXPECT_FALSE(Window()->ui_main->GetVisible());
  EXPECT_TRUE(Window()->ui_allaince_activity->GetVisible());
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[0]/10")) << "the ranking button";
  EXPECT_THAT(Sent(), Contains(SendOf(MSGID::C2S_QUERY_FEST_RANK)));
  // The ranking has not been answered yet, so the tab has its head row alone.
  EXPECT_THAT(Rows(), ElementsAre("CAllianceActRankPrefab"));
  Raise(EVTID::POINTSACT_CLOSE);
  // Opened without an id and switched to the festival afterwards, the other way in; the tab chosen
  // before the window closed must still be the one shown.
  Raise(EVTID::POINTSACT_OPEN);
  Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(1003));
  EXPECT_THAT(Rows(), ElementsAre("CAllianceActRankPrefab")) << "tab 3 again";
}

TEST_F(FestivalPages, TheMainTabFollowsTheStage) {
  BaseInfo(1, {});
  OpenFestival();
  EXPECT_THAT(Rows(), ElementsAre("CAlliacneActivityMainPrefab", "CAlliacneActivityRulesPrefab"));
  EXPECT_FALSE(Has(std::string(kHost) + "1[0]/7")) << "no help before the start";
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[0]/11"));
  // The button stays touchable before the start but is answered on the spot: a text appears and no
  // request goes out.
  EXPECT_THAT(Tooltips(), ElementsAre("The festival has not reached this stage yet."));
  EXPECT_THAT(Sent(), IsEmpty());

  // The window is still open here, so the rows must be rebuilt by the arriving stage and not just
  // by opening.
  BaseInfo(3, {});
  EXPECT_THAT(Rows(), ElementsAre("CAlliacneActivityMainPrefab", "CAlliacneActivityFinishPrefab"));
  BaseInfo(4, {});
  EXPECT_FALSE(Window()->ui_allaince_activity->GetVisible()) << "a closed festival leaves the list";

  // Tasks 1 to 5 in lines of two; 1, 2 and 4 stop at the gap.
  BaseInfo(2, {1, 2, 3, 4, 5});
  OpenFestival();
  // Five tasks fill three lines, as 1 and 2, 3 and 4, and 5 alone, below the head row and the
  // board's own row.
  EXPECT_THAT(Rows(), ElementsAre("CAlliacneActivityMainPrefab", "CAlliacneActivityTaskSelectPrefab",
                                  "CAlliacneActivityTaskLinePrefab", "CAlliacneActivityTaskLinePrefab",
                                  "CAlliacneActivityTaskLinePrefab"));
  // Row 4 is the third line and its first cell is task 5, whose kind is 1 + 4 % 3 = 2. The line
  // has no second cell.
  EXPECT_EQ(Text(std::string(kHost) + "1[4]/1[0]/1"), "Train 20 soldiers");
  EXPECT_EQ(ui_touch::Lookup(std::string(kHost) + "1[4]/1[1]/1"), nullptr);
  EXPECT_TRUE(Has(std::string(kHost) + "1[2]/1[1]/5")) << "task 2 is taken";
  EXPECT_FALSE(Has(std::string(kHost) + "1[2]/1[0]/5"));
  // The refresh time was set 600 seconds ahead, which makes ten minutes.
  EXPECT_EQ(Text(std::string(kHost) + "1[1]/3"), "New tasks in 00:10:00");
  BaseInfo(2, {1, 2, 4});
  // Task 3 is missing, so the board ends before it: tasks 1 and 2 make one line, and task 4 is not
  // shown although it was sent.
  EXPECT_EQ(Rows().size(), 3u);
}

// Of 450 points the first phase takes 100, leaving 350 against the 200 of phase 2. That would be
// enough for phase 3, but the highest phase is set to 2, so the page stays there and shows the
// surplus. The bar gets 350 / 200 = 1.75 and is not cut at 1.
TEST_F(FestivalPages, TheMainPageCapsThePhaseAtTheHighestTheAllianceMayReach) {
  BaseInfo(2, {}, 450, 2);
  OpenFestival();
  EXPECT_EQ(Text(std::string(kHost) + "1[0]/2"), "Phase 2");
  EXPECT_EQ(Text(std::string(kHost) + "1[0]/3"), "350/200");
  EXPECT_DOUBLE_EQ(ui_touch::Lookup(std::string(kHost) + "1[0]/4")->progress, 1.75);
  EXPECT_EQ(Text(std::string(kHost) + "1[0]/5"), "12");
  EXPECT_THAT(Text(std::string(kHost) + "1[0]/9"), HasSubstr("Ends in"));
}

TEST_F(FestivalPages, AFreeTaskIsPickedOnlyAfterItsConfirmation) {
  BaseInfo(2, {1, 2});
  OpenFestival();
  const std::string free_task = std::string(kHost) + "1[2]/1[0]/7";
  // The checks on level and on finished tasks run on the touch itself, before the confirmation
  // opens. The level is put back to 9 afterwards, so that the next refusal has a single cause.
  g_game_client->player_attribute->level = 2;
  EXPECT_TRUE(ui_touch::Touch(free_task));
  EXPECT_THAT(Tooltips(), ElementsAre("Your command post level is too low for festival tasks."));
  g_game_client->player_attribute->level = 9;
  // 10 is the most tasks a member may finish, so the next pick is refused at the limit itself and
  // not one past it.
  Fest().complete_num = 10;
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(free_task));
  EXPECT_THAT(Tooltips(), ElementsAre("You have completed the most tasks allowed in this festival."));
  Fest().complete_num = 1;
  EXPECT_FALSE(ui_touch::Touch(std::string(kHost) + "1[2]/1[1]/7")) << "a taken task's button is off";

  // With the obstacles gone, the touch opens the confirmation and sends nothing; the request
  // leaves with the confirming button below.
  EXPECT_TRUE(ui_touch::Touch(free_task));
  EXPECT_THAT(Sent(), IsEmpty());
  const std::string confirm = "CAllianceActPickConfirmUI/CAllianceActPickConfirmPrefab/";
  EXPECT_EQ(Text(confirm + "3"), "Gather 50,000 crystal");
  EXPECT_EQ(Text(confirm + "4"), "+100");
  EXPECT_TRUE(ui_touch::Touch(confirm + "7"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_FEST_TASK)));
  // The dialog closes when the request is sent, without waiting for the server's reply.
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CAllianceActPickConfirmUI")->IsShowing());

  // The server's base information then shows the running task.
  CurTask("50000");
  EXPECT_THAT(Rows(), ElementsAre("CAlliacneActivityMainPrefab", "CAlliacneActivityTaskingPrefab"));
  // The requirement is 50,000 and the progress exactly that, so reaching it counts as done; 49,999
  // below takes the mark away again and changes the colour of the progress text.
  EXPECT_TRUE(Has(std::string(kHost) + "1[1]/8")) << "the requirement is reached";
  EXPECT_THAT(Text(std::string(kHost) + "1[1]/6"), HasSubstr("/c#FF#B7#EA#08<"));
  CurTask("49999");
  EXPECT_FALSE(Has(std::string(kHost) + "1[1]/8"));
  EXPECT_THAT(Text(std::string(kHost) + "1[1]/6"), HasSubstr("/c#FF#FF#00#00<"));
}

// The order matters: the shortfall is offered first, the abandon request waits for the player's
// yes, and the confirmation stays open until then.
TEST_F(FestivalPages, AShortfallOfGoldIsOfferedForDiamondsAndTheAbandonmentWaitsForTheAnswer) {
  BaseInfo(2, {1});
  CurTask("10");
  OpenFestival();
  // The price is 200 and 50 is at hand, so the offer must name the missing 150.
  g_game_client->player_attribute->gold = 50;
  g_game_client->player_attribute->diamond_sys = 100;
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[1]/9"));
  const std::string abort = "CAllianceActAbortConfirmUI/CAllianceActAbortConfirmPrefab/";
  EXPECT_EQ(Text(abort + "2"), "Abandonment 1 costs 200 gold.");
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(abort + "4"));
  EXPECT_THAT(RaisedLines(EVTID::GET_GOLD_TIP_OPEN), ElementsAre("150"));
  EXPECT_THAT(Sent(), IsEmpty()) << "nothing before the player accepts";
  EXPECT_TRUE(CUIManage::Singleton().GetUIController("CAllianceActAbortConfirmUI")->IsShowing());

  // Accepting the offer carries on with the abandonment: the request goes out and the confirmation
  // closes, with no second touch on it.
  EXPECT_TRUE(ui_touch::Touch("CGetGoldTipUI/CGetGoldTipPrefab/50"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ABORT_FEST_TASK)));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CAllianceActAbortConfirmUI")->IsShowing());

  // With the gold at hand the abandonment goes at once, without diamonds.
  g_game_client->player_attribute->gold = 500;
  // Removes the first abandon request from the record, so the check at the end sees just the new
  // one. The server has not answered that request, so the task is still on the page and can be
  // abandoned again.
  eng_.net().ClearCalls();
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[1]/9"));
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(abort + "4"));
  EXPECT_EQ(RaisedCount(EVTID::GET_GOLD_TIP_OPEN), 0);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ABORT_FEST_TASK)));
}

// The first abandonment costs 200 gold: 199 ask for the one gold short, exactly 200 pay at once.
TEST_F(FestivalPages, AnAbandonmentIsPaidByExactlyItsPriceInGold) {
  BaseInfo(2, {1});
  CurTask("10");
  OpenFestival();
  g_game_client->player_attribute->diamond_sys = 100;
  // One below the price of 200, so the offer must ask for exactly 1.
  g_game_client->player_attribute->gold = 199;
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[1]/9"));
  const std::string abort = "CAllianceActAbortConfirmUI/CAllianceActAbortConfirmPrefab/";
  ASSERT_EQ(Text(abort + "2"), "Abandonment 1 costs 200 gold.");
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(abort + "4"));
  EXPECT_THAT(RaisedLines(EVTID::GET_GOLD_TIP_OPEN), ElementsAre("1"));
  EXPECT_THAT(Sent(), IsEmpty());

  // The gold changes while the confirmation is still open from the first try. The second touch
  // pays, so the gold is read at the touch and not when the dialog opened.
  g_game_client->player_attribute->gold = 200;
  eng_.events().ClearHistory();
  EXPECT_TRUE(ui_touch::Touch(abort + "4"));
  EXPECT_EQ(RaisedCount(EVTID::GET_GOLD_TIP_OPEN), 0);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ABORT_FEST_TASK)));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CAllianceActAbortConfirmUI")->IsShowing());
}

TEST_F(FestivalPages, PhaseRowsOfferThePickByTheAlliancesPhaseAndTheLastRowNamesTheNext) {
  BaseInfo(2, {});
  OpenFestival();
  // Answers the reward query with phases 1 to count, each giving three of one reward, and marks
  // the listed phases as picked. It can be called again while the tab is open, and the rows then
  // follow the new answer.
  const auto rewards = [&](int count, std::vector<int> picked) {
    CProtoS2CQueryFestRewardResp r;
    r.Result = 0;
    for (int stage = 1; stage <= count; ++stage) {
      CProtoFestReward& f = r.FestReward.emplace_back();
      f.StageId = stage;
      CProtoRewardData& d = f.RewardData.emplace_back();
      d.Type = 1, d.SubType = 0, d.Count = 3;
    }
    for (int p : picked) r.HasPickedFestReward.emplace_back().Value = p;
    Arrive(MSGID::S2C_QUERY_FEST_REWARD_RESP, r);
  };
  rewards(3, {});
  Raise(EVTID::ALLIANCE_ACT_SELECT, engine::Args(2));
  EXPECT_THAT(Rows(), ElementsAre("CAllianceActRewardPrefab", "CAllianceActRewardPhasePrefab",
                                  "CAllianceActRewardPhasePrefab", "CAllianceActRewardPhasePrefab"));
  // The 450 points cover phases 1 and 2, so both offer the pick button; phase 3 has 150 of its 300
  // and shows that progress instead.
  EXPECT_TRUE(Has(std::string(kHost) + "1[1]/3"));
  EXPECT_TRUE(Has(std::string(kHost) + "1[2]/3"));
  EXPECT_FALSE(Has(std::string(kHost) + "1[3]/3"));
  EXPECT_EQ(Text(std::string(kHost) + "1[3]/5"), "150/300");
  EXPECT_TRUE(Has(std::string(kHost) + "1[3]/5"));
  EXPECT_EQ(Text(std::string(kHost) + "1[1]/7[0]/2"), "x3") << "an item without an id is a plain count";

  // Phase 2 is picked while phase 1 is still open: the phases need not be picked in order. The
  // manager keeps the stage it asked for.
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[2]/3"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_FEST_REWARD)));
  EXPECT_EQ(Fest().pick_reward_stage, 2);

  rewards(3, {1, 2, 3});
  // Picked phases lose their rows, and once none is left a finishing row takes their place.
  EXPECT_THAT(Rows(), ElementsAre("CAllianceActRewardPrefab", "CAllianceActRewardFinishPrefab"));
  EXPECT_FALSE(Has(std::string(kHost) + "1[1]/1")) << "past the last phase: no development";
  EXPECT_EQ(Text(std::string(kHost) + "1[1]/2"), "All rewards picked");
  rewards(2, {1, 2});
  // The server lists two phases and both are picked, so the finishing row names phase 3 and the
  // development it needs.
  EXPECT_EQ(Text(std::string(kHost) + "1[1]/1"), "Phase 3 unlocks at 2,000 development");
  // With phase 2 still to pick, its row stays, and the hint at the next phase moves to an unlock
  // row below it. When all three phases are listed there is no such row.
  rewards(2, {1});
  EXPECT_THAT(Rows(), ElementsAre("CAllianceActRewardPrefab", "CAllianceActRewardPhasePrefab",
                                  "CAllianceActRewardItemUnlockPrefab"));
}

TEST_F(FestivalPages, TheRankingSkipsEmptyPlacesButKeepsThePositions) {
  BaseInfo(2, {});
  OpenFestival();
  CProtoS2CQueryFestRankResp r;
  r.Result = 0;
  // The third place has role "0", which is an empty place. It gets no row, but it still uses up
  // its position.
  for (auto [role, points] : std::vector<std::pair<const char*, int>>{{"7", 400}, {"8", 300}, {"0", 200}, {"9", 100}}) {
    CProtoFestPlayer& p = r.FestPlayer.emplace_back();
    p.RoleId = role, p.Points = points, p.HasCompleted = 1;
  }
  Arrive(MSGID::S2C_QUERY_FEST_RANK_RESP, r);
  Raise(EVTID::ALLIANCE_ACT_SELECT, engine::Args(3));
  // The player is not among the roles listed, so the rank is shown as dashes and not as 0.
  EXPECT_EQ(Text(std::string(kHost) + "1[0]/3"), "My rank: --");
  std::vector<std::string> positions;
  for (int i = 1; i <= 3; ++i) positions.push_back(Text(std::string(kHost) + "1[" + std::to_string(i) + "]/1"));
  // Three rows for four places: the third row carries position 4, so the position comes from the
  // place in the reply and not from the row.
  EXPECT_THAT(positions, ElementsAre("1", "2", "4"));
  EXPECT_EQ(Text(std::string(kHost) + "1[3]/3"), "1/10");
  EXPECT_TRUE(ui_touch::Touch(std::string(kHost) + "1[3]/4"));
  ASSERT_EQ(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN).size(), 1u);
  // The menu must open for role 9. Taking the role by row number from the unfiltered reply would
  // hit the empty third place, so this shows that a row keeps its own player.
  EXPECT_THAT(RaisedLines(EVTID::INTERACTIVE_MENU_OPEN)[0], testing::EndsWith(" 9"));
}

}  // namespace
