// The alliance festival manager on a loaded game: the current task and its expiry, stages and
// their countdown, who sees the festival, phases, abandon prices, the ranking, phase rewards,
// the replies and pushes, and refused records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "support/out_of_range.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;
using Stage = EAllianceFestTimeStage;

// The server clock stands at this second when a test begins, which is why a task ending at kNow
// has 0 seconds left and still counts as held. Tests that need a later moment move the clock to a
// sum based on it.
constexpr int64_t kNow = test_support::PlayerInGame::kNow;
// The festival row of the sample activity list: OpenDelay 3600, Last 172800, CloseDelay 86400.
constexpr int64_t kOpenDelay = 3600, kLast = 172800, kCloseDelay = 86400;

// An index of 0 together with an end time of 0 stands for no task. The end time is an absolute
// second, narrowed to the record's 32 bits, and the progress travels as text.
CProtoFestCurTask CurTask(int index, int task_id, int64_t over_time, const char* progress = "0") {
  CProtoFestCurTask t;
  t.TaskIndex = index;
  t.TaskId = task_id;
  t.OverTime = static_cast<uint32_t>(over_time);
  t.Progress = progress;
  return t;
}

// A pick_role of "0" means that nobody holds the task, and IsPicked() is then false; another role
// id marks it as taken.
CProtoFestTask Task(int idx, int task_id, const char* pick_role = "0") {
  CProtoFestTask t;
  t.Idx = idx;
  t.TaskId = task_id;
  t.Status = 0;
  t.PickRole = pick_role;
  return t;
}

// Builds a successful reply whose values differ from one another, so that a value landing in the
// wrong field shows. The stage is the raw number from the wire: 1 is OpenDelay, 2 Last, 3
// CloseDelay and 4 Close. Tests change single fields before sending it.
CProtoS2CGetFestBaseInfoResp BaseInfo(int stage, int64_t open_time) {
  CProtoS2CGetFestBaseInfoResp r;
  r.Result = 0;
  r.OpenTime = static_cast<uint32_t>(open_time);
  r.CurTimeStage = stage;
  // Ten minutes ahead of kNow, which GetRefreshLeftTime() must give as "00:10:00".
  r.NextTaskRefreshTime = static_cast<uint32_t>(kNow + 600);
  r.MyPoints = 120;
  r.MyCompleteNum = 2;
  r.MyAbortNum = 1;
  r.JoinNumber = 9;
  // The alliance's total is text in the record while the player's own points are a number;
  // GetTotalPoint() has to give the number 450.
  r.TotalPoints = "450";
  r.MaxRewardStage = 3;
  r.FestTask.push_back(Task(1, 1));
  // Held by role 2001, so the list has one free and one taken task.
  r.FestTask.push_back(Task(2, 2, "2001"));
  r.FestCurTask = CurTask(0, 0, 0);
  return r;
}

class AllianceFestival : public test_support::PlayerInGame {
 protected:
  void SetUp() override {
    // The language table must be loaded here because several tests compare finished texts such as
    // task names and tooltips.
    EnterGame({"/language/lang_activity.xml"});
    // Entering the game sends messages and raises events of its own; dropping them lets the counts
    // in the tests start at zero.
    ClearHistories();
  }
  CAllianceActivityMgr& Mgr() { return *g_game_client->mgr_alliance_activity; }
  int BaseInfoRequests() { return SentCount(MSGID::C2S_GET_FEST_BASE_INFO); }
};

TEST_F(AllianceFestival, ACurrentTaskNeedsBothItsIndexAndItsEndTime) {
  struct Case {
    int index;
    int64_t over_time;
    bool has_task;
  };
  // The first two cases each lack one half: an index of 0 with a future end, then index 2 without
  // an end. Index 2 ending a minute from now is the one that counts as a task.
  for (const Case& c : {Case{0, kNow + 60, false}, Case{2, 0, false}, Case{2, kNow + 60, true}}) {
    Call([&] { Mgr().InitFromGameMessage(CurTask(c.index, 3, c.over_time)); });
    EXPECT_EQ(Mgr().CheckHasTask(), c.has_task) << c.index << " " << c.over_time;
    EXPECT_EQ(Mgr().GetCurTask().Empty(), !c.has_task);
  }
  // The last case left its task in place, so task_info here is the table row of task id 3.
  EXPECT_EQ(Mgr().GetCurTask().task_info->GetTaskId(), 3);
  EXPECT_EQ(Mgr().GetCurTask().task_info->GetTime(), 10800);
}

TEST_F(AllianceFestival, AnExpiredTaskGoesOneSecondAfterItsEndAndAsksTheBaseInformationOnce) {
  // The end equals the current second. The time left is already 0, yet the task is dropped one
  // second later, so a time left of 0 does not by itself mean that the task is gone.
  Call([&] { Mgr().InitFromGameMessage(CurTask(1, 1, kNow)); });
  EXPECT_EQ(Call([&] { return Mgr().GetTaskingLeftTime(); }), 0);
  EXPECT_TRUE(Mgr().CheckHasTask()) << "exactly at its end the task stays";
  EXPECT_EQ(BaseInfoRequests(), 0);
  eng_.server_clock().Set(kNow + 1);
  // Reading the time left has a side effect: past the end it drops the task and asks for the base
  // information. Five reads, as a window redrawing itself would make, must still add up to one
  // request.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Call([&] { return Mgr().GetTaskingLeftTime(); }), 0);
  EXPECT_FALSE(Mgr().CheckHasTask());
  EXPECT_EQ(BaseInfoRequests(), 1) << "queried holds back every later read";
  // A new game entry forgets the unanswered request.
  Call([&] { Mgr().InitFromGameMessage(CurTask(0, 0, 0)); });
  // No reply has come for the first request, so this one goes out because InitFromGameMessage()
  // cleared queried. Without that, a lost reply would block requests even after entering the game
  // anew.
  Call([&] { Mgr().SendGetBaseInfo(); });
  EXPECT_EQ(BaseInfoRequests(), 2);
}

// Follows one request from sending to reply: queried goes up with the request, comes down with the
// reply, and the values in between reach their getters.
TEST_F(AllianceFestival, TheBaseInformationFillsTheFestivalAndClearsTheQuery) {
  Call([&] { Mgr().SendGetBaseInfo(); });
  EXPECT_TRUE(Mgr().queried);
  eng_.events().ClearHistory();
  // Opened 3610 seconds ago: the opening delay of 3600 ended 10 seconds before now, so stage 2
  // agrees with the clock.
  CProtoS2CGetFestBaseInfoResp info = BaseInfo(2, kNow - kOpenDelay - 10);
  // BaseInfo() carries no current task, so one is put in to show that this reply sets it too,
  // progress text included.
  info.FestCurTask = CurTask(2, 2, kNow + 100, "7");
  Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, info);
  EXPECT_FALSE(Mgr().queried);
  EXPECT_EQ(Mgr().GetStatus(), Stage::Last);
  EXPECT_EQ(Mgr().GetMyPoint(), 120);
  EXPECT_EQ(Mgr().GetInvolvedNum(), 9);
  EXPECT_EQ(Mgr().GetTotalPoint(), 450);
  // The 2 is the reply's MyCompleteNum; the 10 beside it comes from no field of the reply.
  EXPECT_EQ(Mgr().GetCompleteNum(), (std::pair<int32_t, int64_t>{2, 10}));
  EXPECT_EQ(Mgr().GetCurTask().progress, "7");
  ASSERT_EQ(Mgr().GetTask().size(), 2u);
  EXPECT_FALSE(Mgr().GetTaskById(1)->IsPicked());
  EXPECT_TRUE(Mgr().GetTaskById(2)->IsPicked());
  EXPECT_EQ(Mgr().GetTaskById(1)->GetName(), "Gather 50,000 crystal");
  EXPECT_EQ(RaisedCount(EVTID::POINTSACT_INFO_REFRESH), 1);
  // The refresh countdown is capped by its parameter and never negative.
  EXPECT_EQ(Mgr().GetRefreshLeftTime(), "00:10:00");
  // The refresh was due at kNow + 600, so the difference is now -100 and must show as zero.
  eng_.server_clock().Set(kNow + 700);
  EXPECT_EQ(Mgr().GetRefreshLeftTime(), "00:00:00");

  // A refused reply changes nothing, silently, and still frees the next request.
  Call([&] { Mgr().SendGetBaseInfo(); });
  // Stage 4 and an open time of 0 differ from what the festival holds, so a refused reply that
  // leaked through would turn the stage from Last to Close.
  CProtoS2CGetFestBaseInfoResp refused = BaseInfo(4, 0);
  refused.Result = 8;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, refused);
  EXPECT_EQ(Mgr().GetStatus(), Stage::Last);
  EXPECT_THAT(Tooltips(), IsEmpty());
  // Clearing queried on a refusal matters as much as on success: left set, it would hold back the
  // following requests.
  EXPECT_FALSE(Mgr().queried);
}

TEST_F(AllianceFestival, AnIncompleteRecordIsRefusedWithALineAndChangesNothing) {
  // The manager has received no base information before this, so Close and an empty task list are
  // its starting state, and the cut reply must leave exactly that.
  Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, BaseInfo(2, kNow), /*cut=*/true);
  EXPECT_EQ(Mgr().GetStatus(), Stage::Close);
  EXPECT_TRUE(Mgr().GetTask().empty());
  CProtoS2CUpdateCurTask push;
  push.FestCurTask = CurTask(1, 1, kNow + 50);
  Arrive(MSGID::S2C_UPDATE_FEST_CUR_TASK, push, /*cut=*/true);
  EXPECT_FALSE(Mgr().CheckHasTask());
  // The two refusals are told apart by their lines: the reply's line gives its message id, the
  // push's line names the handler that turned it down.
  EXPECT_THAT(eng_.console().Lines(),
              testing::Contains(HasSubstr("Recv incomplete record\t" + std::to_string(MSGID::S2C_GET_FEST_BASE_INFO_RESP))));
  EXPECT_THAT(eng_.console().Lines(),
              testing::Contains(HasSubstr("CAllianceActivityMgr::HandleUpdateCurTask refuses the incomplete")));
}

// Points and reward counts below zero cannot be true: the reply that brings one is refused with a
// line and the festival keeps what it held; zero is taken.
TEST_F(AllianceFestival, PointsAndRewardCountsBelowZeroAreRefusedAndTheFestivalStays) {
  // A good reply first, so the refused ones have 120 points, a total of 450 and two tasks to leave
  // alone.
  Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, BaseInfo(2, kNow - kOpenDelay - 10));
  const struct {
    const char* what;
    int32_t mine;
    const char* total;
    const char* line;  // none: taken
  } infos[] = {
      {"the own points below zero", INT32_MIN, "450",
       "CProtoS2CGetFestBaseInfoResp.MyPoints -2147483648 is out of range (0..)"},
      {"the alliance's points below zero", 120, "-1",
       "CProtoS2CGetFestBaseInfoResp.TotalPoints -1 is out of range (0..)"},
      {"no points", 0, "0", nullptr},
  };
  // The accepted row has to stay last: it overwrites the 120 and 450 that the refused rows are
  // compared with.
  for (const auto& c : infos) {
    SCOPED_TRACE(c.what);
    eng_.console().Clear();
    // Just one of the two fields is out of range in a refused row. The other is valid, so the test
    // shows that a single bad value turns down the whole reply.
    CProtoS2CGetFestBaseInfoResp info = BaseInfo(3, kNow - kOpenDelay - 10);
    info.MyPoints = c.mine;
    info.TotalPoints = c.total;
    Arrive(MSGID::S2C_GET_FEST_BASE_INFO_RESP, info);
    if (!c.line) {
      EXPECT_EQ(Mgr().GetMyPoint(), 0);
      continue;
    }
    EXPECT_TRUE(eng_.console().Has(
        test_support::OutOfRangeLine<CProtoS2CGetFestBaseInfoResp>(MSGID::S2C_GET_FEST_BASE_INFO_RESP, c.line)));
    EXPECT_EQ(Mgr().GetMyPoint(), 120);
    EXPECT_EQ(Mgr().GetTotalPoint(), 450);
    EXPECT_EQ(Mgr().GetTask().size(), 2u);
  }

  CProtoS2CQueryFestRankResp rank;
  rank.Result = 0;
  // The reference points into the record, so the change to row.Points below alters the same reply
  // before it is sent a second time.
  CProtoFestPlayer& row = rank.FestPlayer.emplace_back();
  row.RoleId = "9";
  row.Points = 400;
  Arrive(MSGID::S2C_QUERY_FEST_RANK_RESP, rank);
  row.Points = -1;
  Arrive(MSGID::S2C_QUERY_FEST_RANK_RESP, rank);
  EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CQueryFestRankResp>(
      MSGID::S2C_QUERY_FEST_RANK_RESP, "CProtoFestPlayer.Points -1 is out of range (0..)")));
  // The refused ranking does not empty the list either; the row with 400 points from the first
  // reply is still there.
  ASSERT_EQ(Mgr().GetRank().first.size(), 1u);
  EXPECT_EQ(Mgr().GetRank().first[0].point, 400);

  CProtoS2CQueryFestRewardResp reward;
  reward.Result = 0;
  CProtoRewardData& gold = reward.FestReward.emplace_back().RewardData.emplace_back();
  // A count of 0 is the lowest one accepted, the neighbour of the -1 tried below.
  gold.Type = 2, gold.SubType = 0, gold.Count = 0;
  Arrive(MSGID::S2C_QUERY_FEST_REWARD_RESP, reward);
  ASSERT_EQ(Mgr().GetRewardList().size(), 1u) << "a count of none is taken";
  // The first reward in the record is still valid and the bad count sits in a second one. Were
  // rewards taken one by one until the fault, the list would hold a mix; its size stays 1 from the
  // earlier reply.
  reward.FestReward.emplace_back().RewardData.emplace_back().Count = -1;
  Arrive(MSGID::S2C_QUERY_FEST_REWARD_RESP, reward);
  EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CQueryFestRewardResp>(
      MSGID::S2C_QUERY_FEST_REWARD_RESP, "CProtoRewardData.Count -1 is out of range (0..)")));
  EXPECT_EQ(Mgr().GetRewardList().size(), 1u);
}

TEST_F(AllianceFestival, StageCountdownsMoveTheStageOnByOneStepACall) {
  // The opening delay ended one second ago, at open + 3600 = kNow - 1, while the push below still
  // says stage 1. The manager has to catch up by its own clock.
  const int64_t open = kNow - kOpenDelay - 1;
  CProtoS2CSynFestBaseInfo push;
  push.OpenTime = static_cast<uint32_t>(open);
  push.CurTimeStage = 1;
  // With 0 the push asks for no base information, so the stage is left to the countdown alone.
  push.ImmediatelyRequest = 0;
  Arrive(MSGID::S2C_SYN_FEST_BASE_INFO, push);
  // The call that finds its stage over still answers for that stage, with the -1 seconds shown as
  // 00:00, and moves the status on afterwards. The text of the new stage comes with the next call.
  EXPECT_EQ(Call([&] { return Mgr().GetLeftTimeString(); }), "Starts in 00:00");
  EXPECT_EQ(Mgr().GetStatus(), Stage::Last);
  EXPECT_THAT(Call([&] { return Mgr().GetLeftTimeString(); }), HasSubstr("Ends in"));
  EXPECT_EQ(Mgr().GetStatus(), Stage::Last);
  // Exactly the end of the Last stage. Zero seconds left is enough to move on, unlike the current
  // task, which stays through its end second.
  eng_.server_clock().Set(open + kOpenDelay + kLast);
  EXPECT_THAT(Call([&] { return Mgr().GetLeftTimeString(); }), HasSubstr("Ends in"));
  EXPECT_EQ(Mgr().GetStatus(), Stage::CloseDelay);
  EXPECT_THAT(Call([&] { return Mgr().GetLeftTimeString(); }), HasSubstr("Closes in"));
  eng_.server_clock().Set(open + kOpenDelay + kLast + kCloseDelay);
  // The move to Close differs from the two before it: this very call gives the empty text, with no
  // "Closes in 00:00" first.
  EXPECT_EQ(Call([&] { return Mgr().GetLeftTimeString(); }), "");
  EXPECT_EQ(Mgr().GetStatus(), Stage::Close);
  EXPECT_EQ(Call([&] { return Mgr().GetLeftTimeString(); }), "");
}

TEST_F(AllianceFestival, TheBasePushAsksAgainOnlyOutsideTheClosedStageAndAlwaysAnnounces) {
  struct Case {
    int stage;
    int request;
    int sent;
  };
  // Stage 4 with the request flag sends nothing, stage 2 without the flag sends nothing, and stage
  // 2 with it sends one request.
  for (const Case& c : {Case{4, 1, 0}, Case{2, 0, 0}, Case{2, 1, 1}}) {
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    // No base reply arrives in this test, so a request from one case would keep queried set and
    // hold back the next. The reset makes the cases independent of their order.
    Mgr().queried = false;
    CProtoS2CSynFestBaseInfo push;
    push.OpenTime = static_cast<uint32_t>(kNow);
    push.CurTimeStage = c.stage;
    push.ImmediatelyRequest = static_cast<int8_t>(c.request);
    Arrive(MSGID::S2C_SYN_FEST_BASE_INFO, push);
    EXPECT_EQ(BaseInfoRequests(), c.sent) << c.stage << " " << c.request;
    // The event is raised even when nothing is asked, so windows refresh on the stage that the
    // push itself brought.
    EXPECT_EQ(RaisedCount(EVTID::POINTSACT_INFO_REFRESH), 1);
  }
}

TEST_F(AllianceFestival, WhoSeesTheFestivalAndItsStageStart) {
  const int64_t open = kNow - kOpenDelay - 100;
  // The fields are set directly instead of through a push, so nothing but the stage, the alliance
  // and the join time decides the outcome.
  Mgr().open_time = open;
  Mgr().cur_time_stage = Stage::OpenDelay;
  EXPECT_TRUE(Mgr().CheckCanShow()) << "the announcement shows to everyone";
  EXPECT_EQ(Mgr().GetCurStageStartTime(), open);
  Mgr().cur_time_stage = Stage::Last;
  EXPECT_FALSE(Mgr().CheckCanShow()) << "no alliance";
  Player().alliance_uid = "5001";
  // The join must lie strictly before open + 3600, the start of the Last stage. Joining in that
  // very second is too late; one second earlier, as tried below, is enough.
  Player().SetAllianceJoinTime(open + kOpenDelay);
  EXPECT_FALSE(Mgr().CheckCanShow()) << "joined when the task stage began";
  // While the festival is hidden from the player, the stage start reads 0 and not the real time.
  EXPECT_EQ(Mgr().GetCurStageStartTime(), 0);
  Player().SetAllianceJoinTime(open + kOpenDelay - 1);
  EXPECT_TRUE(Mgr().CheckCanShow());
  EXPECT_EQ(Mgr().GetCurStageStartTime(), open + kOpenDelay);
  Mgr().cur_time_stage = Stage::Close;
  EXPECT_FALSE(Mgr().CheckCanShow());

  // The points activities list the festival, with its group, exactly while it shows.
  Mgr().cur_time_stage = Stage::Last;
  CPointsActivityManager& acts = *g_game_client->mgr_points_activity;
  // Collects the ids inside an engine call, as the other reads through Call() do, and asks for the
  // list anew each time, so a change of stage shows at once.
  const auto ids = [&] {
    std::vector<int> out;
    eng_.Call("list", [&] {
      for (CPointsActivity* a : acts.GetCurrentActivities()) out.push_back(a->GetId());
    });
    return out;
  };
  EXPECT_THAT(ids(), ElementsAre(1003));
  EXPECT_EQ(acts.Find(1003)->activity_group_id, 301);
  EXPECT_EQ(acts.Find(1003)->GetStartTime(), open + kOpenDelay);
  Mgr().cur_time_stage = Stage::Close;
  EXPECT_THAT(ids(), IsEmpty());
}

TEST_F(AllianceFestival, PhasesWalkTheRewardRowsAndTheLastKeepsEveryFurtherPoint) {
  struct Case {
    int64_t points;
    CAllianceActivityPhase phase;
  };
  // The rows need 100, 200 and 300 points. From 450, phase 1 takes 100 and phase 2 takes 200,
  // leaving 150 of 300 in phase 3. Exactly 100 completes phase 1 and gives 0 of 200 in phase 2.
  // With 700, the last phase holds 400, more than its need.
  for (const Case& c : {Case{450, {150, 300, 3}}, Case{300, {0, 300, 3}}, Case{50, {50, 100, 1}},
                        Case{700, {400, 300, 3}}, Case{100, {0, 200, 2}}})
    EXPECT_EQ(Mgr().GetPhase(c.points), c.phase) << c.points;
  // Without an argument GetPhase() works on the alliance's total, not on the player's own points.
  Mgr().total_points = 450;
  EXPECT_EQ(Mgr().GetPhase(), (CAllianceActivityPhase{150, 300, 3}));
  // The end phase is not included: 1 to 3 adds rows 1 and 2, 100 + 200. From 2 to 9 it is 200 +
  // 300.
  EXPECT_EQ(Mgr().GetPhaseSum(1, 3), 300);
  EXPECT_EQ(Mgr().GetPhaseSum(2, 9), 500) << "phases without a row add nothing";
  // GetMaxPhase() reads the row of the phase field, which is independent of the points set above.
  Mgr().phase = 2;
  EXPECT_EQ(Mgr().GetMaxPhase(), (std::pair<int32_t, int64_t>{2, 200}));
  Mgr().phase = 0;
  EXPECT_EQ(Mgr().GetMaxPhase().second, 100) << "below 1 reads row 1";
  EXPECT_EQ(Mgr().GetMaxPhaseCount(), 3);
  EXPECT_EQ(Mgr().GetDevPoint(3), 2000);
  // There is no row 4, and the missing value is kept apart from a real value of 0.
  EXPECT_EQ(Mgr().GetDevPoint(4), std::nullopt);
}

TEST_F(AllianceFestival, AnEmptyRewardTableGivesNoPhaseAndNoNeed) {
  // A header without rows still loads, so the getters must cope with a table that is present but
  // empty.
  ASSERT_TRUE(wov_fest_rewards->LoadMessageBaseData("fest_rewards.wov",
                                                    "wov 1\nId:INT\tPoints_needed:INT\tQuality:INT\tDvpt:INT\nend\n"));
  // No row takes anything off, so all 450 points stay, with a need of 0 and phase 0. Code that
  // divides the points by the need must expect that zero.
  EXPECT_EQ(Mgr().GetPhase(450), (CAllianceActivityPhase{450, 0, 0}));
  EXPECT_EQ(Mgr().GetMaxPhase(), (std::pair<int32_t, int64_t>{1, 0}));
  EXPECT_EQ(Mgr().GetMaxPhaseCount(), 0);
  EXPECT_EQ(Mgr().GetDevPoint(1), std::nullopt);
  EXPECT_EQ(Mgr().GetPhaseSum(1, 3), 0);
}

TEST_F(AllianceFestival, EachAbandonmentDoublesThePrice) {
  for (int aborts : {0, 1, 2}) {
    Mgr().abort_count = aborts;
    // The first value is the number of the coming abandonment, the second its price: 200 with none
    // so far, then 400, then 800. The braces make 200 a 64-bit value before it is shifted.
    EXPECT_EQ(Mgr().GetAbortCount(), (std::pair<int32_t, int64_t>{aborts + 1, int64_t{200} << aborts}));
  }
}

TEST_F(AllianceFestival, TheRankingSortsByPointsThenFewerTasksThenRoleIdAndFindsThePlayer) {
  CProtoS2CQueryFestRankResp reply;
  reply.Result = 0;
  const auto add = [&](const char* role, int points, int done) {
    CProtoFestPlayer& p = reply.FestPlayer.emplace_back();
    p.RoleId = role;
    p.Points = points;
    p.HasCompleted = done;
  };
  // Three rows tie at 100 points. Role 30 has done 3 tasks and falls behind the two with 2. Those
  // two are ordered by id as a number, 20 before 1001; as text, "1001" would come first.
  add("30", 100, 3);
  add("1001", 100, 2);
  add("20", 100, 2);
  add("9", 400, 9);
  Player().role_id = "1001";
  Arrive(MSGID::S2C_QUERY_FEST_RANK_RESP, reply);
  std::vector<std::string> roles;
  for (const auto& row : Mgr().GetRank().first) roles.push_back(row.role_id);
  EXPECT_THAT(roles, ElementsAre("9", "20", "1001", "30"));
  // The position counts from 1, so 0 is free to mean unranked.
  EXPECT_EQ(Mgr().GetRank().second, 3);
  // No new reply arrives here: the position is worked out from the current role id at every read,
  // not stored with the ranking.
  Player().role_id = "77";
  EXPECT_EQ(Mgr().GetRank().second, 0) << "unranked";

  reply.Result = 4;
  Arrive(MSGID::S2C_QUERY_FEST_RANK_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("You are not in an alliance."));
}

TEST_F(AllianceFestival, PickedRewardsAreMarkedByPositionAndAPickQueuesTheRewardsThenAsksAgain) {
  CProtoS2CQueryFestRewardResp reply;
  reply.Result = 0;
  // Two rewards, for stages 1 and 2, with counts of 500 and 1000 in their first item.
  for (int stage = 1; stage <= 2; ++stage) {
    CProtoFestReward& r = reply.FestReward.emplace_back();
    r.StageId = stage;
    CProtoRewardData& gold = r.RewardData.emplace_back();
    gold.Type = 2, gold.SubType = 0, gold.Count = 500 * stage;
    CProtoRewardData& dia = r.RewardData.emplace_back();
    dia.Type = 3, dia.SubType = 0, dia.Count = 5;
  }
  reply.HasPickedFestReward.emplace_back().Value = 1;
  // The value 1 marks the first reward in the list. There is no seventh one, so 7 must pass
  // without marking anything or reaching past the end.
  reply.HasPickedFestReward.emplace_back().Value = 7;
  Arrive(MSGID::S2C_QUERY_FEST_REWARD_RESP, reply);
  ASSERT_EQ(Mgr().GetRewardList().size(), 2u);
  EXPECT_TRUE(Mgr().GetRewardList()[0].IsPicked());
  EXPECT_FALSE(Mgr().GetRewardList()[1].IsPicked());
  // The need is not in the reply: it comes from row 2 of the reward table.
  EXPECT_EQ(Mgr().GetRewardList()[1].GetNeedPoint(), 200);
  EXPECT_EQ(Mgr().GetRewardList()[1].GetPhaseBarImage(), "/image/gui_2/tiao_02.png");

  Call([&] { Mgr().SendPickReward(2); });
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_FEST_REWARD)));
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();
  CProtoS2CPickFestRewardResp picked;
  picked.Result = 0;
  Arrive(MSGID::S2C_PICK_FEST_REWARD_RESP, picked);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 1);
  CTipGetRewardMgr& tip = *g_game_client->mgr_tip_get_reward;
  // An ASSERT, because the next line calls the callback and an empty one cannot be called.
  ASSERT_TRUE(tip.callback);
  Call([&] { tip.callback(); });
  // Once the tip's callback has run, exactly one message has gone out since the calls were
  // cleared: the query that brings the picked marks up to date.
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_QUERY_FEST_REWARD)));
}

TEST_F(AllianceFestival, TaskRepliesAskAgainOnSuccessAndARefusedFinishKeepsTheTask) {
  Call([&] { Mgr().InitFromGameMessage(CurTask(1, 1, kNow + 500, "50000")); });
  // Set to 10 so that the 999 in the refused reply could not go unnoticed.
  Mgr().points = 10;
  CProtoS2CFinishFestTaskResp finish;
  finish.Result = 19;
  finish.CurTimeStage = 2;
  finish.MyPoints = 999;
  finish.MyCompleteNum = 5;
  finish.JoinNumber = 3;
  finish.TotalPoints = "1";
  Arrive(MSGID::S2C_FINISH_FEST_TASK_RESP, finish);
  EXPECT_TRUE(Mgr().CheckHasTask());
  EXPECT_EQ(Mgr().GetMyPoint(), 10);
  EXPECT_THAT(Tooltips(), ElementsAre("The task's requirement is not reached yet."));
  // The same record, now granted: the task is dropped, the points are taken and the task list is
  // replaced by the one in the reply.
  finish.Result = 0;
  finish.FestTask.push_back(Task(1, 3));
  Arrive(MSGID::S2C_FINISH_FEST_TASK_RESP, finish);
  EXPECT_FALSE(Mgr().CheckHasTask());
  EXPECT_EQ(Mgr().GetMyPoint(), 999);
  EXPECT_EQ(Mgr().GetTaskById(1)->GetTaskId(), 3);

  // A refused pick shows who holds the task now; a granted one asks the base information.
  CProtoS2CPickFestTaskResp pick;
  pick.Result = 14;
  pick.FestTask.push_back(Task(1, 3, "2002"));
  eng_.events().ClearHistory();
  // Although refused, this reply's task list is used: the player sees at once that role 2002 has
  // the task, without another request.
  Arrive(MSGID::S2C_PICK_FEST_TASK_RESP, pick);
  EXPECT_TRUE(Mgr().GetTaskById(1)->IsPicked());
  EXPECT_THAT(Tooltips(), ElementsAre("Another member has taken this task."));
  // The calls have not been cleared since the start, so this 0 covers the granted finish as well:
  // that reply brings its values itself.
  EXPECT_EQ(BaseInfoRequests(), 0);
  pick.Result = 0;
  Arrive(MSGID::S2C_PICK_FEST_TASK_RESP, pick);
  EXPECT_EQ(BaseInfoRequests(), 1);
  // The granted pick left queried set and no reply has come; without this reset the request after
  // the granted abort would be held back.
  Mgr().queried = false;
  CProtoS2CAbortFestTaskResp abort;
  abort.Result = 20;
  Arrive(MSGID::S2C_ABORT_FEST_TASK_RESP, abort);
  EXPECT_EQ(BaseInfoRequests(), 1);
  abort.Result = 0;
  Arrive(MSGID::S2C_ABORT_FEST_TASK_RESP, abort);
  EXPECT_EQ(BaseInfoRequests(), 2);
}

}  // namespace
