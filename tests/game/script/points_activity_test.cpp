// The points activities on a loaded game: status from the server clock and its announcement,
// phase rewards, the pushes, the ranking query and refused records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/points_activity.h"
#include "support/out_of_range.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = test_support::PlayerInGame::kNow;
// The enum values double as table row ids and message ids: these two appear as 1001 and 2001 in
// the announcement lines below.
constexpr int kEvent = static_cast<int>(EMapActivity::EventActivity);
constexpr int kFort = static_cast<int>(EMapActivity::FortActivity);

// The plain start always lies 100 seconds in the past, so only the delayed start and the end
// decide a test's status. Both are absolute seconds that must fit 32 unsigned bits, not offsets.
CProtoActivityItem Times(int id, int64_t delay_start, int64_t end) {
  CProtoActivityItem item;
  item.ID = id;
  item.StartTime = static_cast<uint32_t>(kNow - 100);
  item.DelayStartTime = static_cast<uint32_t>(delay_start);
  item.EndTime = static_cast<uint32_t>(end);
  return item;
}

// Builds one phase for each threshold, numbered from 1, with a reward that grows by 100.
// Thresholds {100, 300, 600} give phases 1, 2 and 3 with 100, 200 and 300 of the item; an empty
// list gives no phases.
CProtoS2CActivityInfo Info(int id, int group, int points, std::vector<int> thresholds) {
  CProtoS2CActivityInfo info;
  info.ID = id;
  info.GroupID = group;
  info.Points = points;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    // The threshold travels in a list beside the phases and is matched by position, so phase 2
    // belongs to MessageN32[1]. A phase number above the size of this list is therefore out of
    // range.
    info.MessageN32.emplace_back().Value = thresholds[i];
    CProtoActivityPhase& phase = info.ActivityPhase.emplace_back();
    phase.Phase = static_cast<int8_t>(i + 1);
    CProtoAbstractItem& item = phase.AbstractItemArray.AbstractItem.emplace_back();
    item.Type = 1;
    item.TableID = 0;
    item.Num = std::to_string(100 * (i + 1));
    // Goal stays 0 in every phase, so the figures the phase tests expect can come only from
    // MessageN32.
    phase.Goal = "0";
  }
  return info;
}

class PointsActivities : public test_support::PlayerInGame {
 protected:
  // Only the event history is cleared here. A test that counts sent messages must clear the
  // network calls itself before the step it measures.
  void SetUp() override {
    EnterGame({"/language/lang_activity.xml"});
    eng_.events().ClearHistory();
  }
  CPointsActivityManager& Mgr() { return *g_game_client->mgr_points_activity; }
  // Dereferences the result of Find at once, so it is meant for ids that have a table row, not for
  // the unknown 4242.
  CPointsActivity& Activity(int id) { return *Mgr().Find(id); }
  // Hands the list straight to the manager as the data of entering the game, while InfoArrives
  // goes through the dispatcher. Times come from here and groups, points and phases from there,
  // and an activity needs both to run.
  void Enter(std::vector<CProtoActivityItem> items) {
    CProtoActivityList list;
    for (auto& i : items) list.ActivityItem.push_back(i);
    Mgr().InitFromGameMessage(list);
  }
  // Puts all the infos into one reply, which matters where the refresh events are counted.
  void InfoArrives(std::vector<CProtoS2CActivityInfo> infos) {
    CProtoS2CActivityRefreshResp reply;
    for (auto& i : infos) reply.S2CActivityInfo.push_back(i);
    Arrive(MSGID::S2C_ACTIVITY_REFRESH_RESP, reply);
  }
};

// The rows exist before any message arrives. The enter reply fills in times but no group, so the
// activity stays closed even though the clock lies between its start and its end.
TEST_F(PointsActivities, EveryRowIsHeldClosedAndTheEnterReplyGivesOnlyTimes) {
  std::vector<int> ids;
  for (const auto& [id, a] : Mgr().GetAllActivities()) ids.push_back(id);
  EXPECT_THAT(ids, ElementsAre(1001, 1002, 1003, 1004, 1005, 2001));
  // Id 4242 has no row and rides along to show that an unknown activity does not disturb the known
  // one.
  Enter({Times(kEvent, kNow - 50, kNow + 3600), Times(4242, kNow, kNow + 10)});
  EXPECT_EQ(Activity(kEvent).times.EndTime.value_or(0), kNow + 3600);
  EXPECT_EQ(Activity(kEvent).GetStatus().first, EnumPointsActivityStatus::Closed) << "no group before the info";
  EXPECT_THAT(Mgr().GetCurrentActivities(), IsEmpty());
}

TEST_F(PointsActivities, StatusFollowsTheClockAndAClosingIsAnnouncedOnceAndForgetsTheInfo) {
  // The event activity has no delay column value, so a delayed start in the future still runs;
  // the fortress row delays, so it counts down.
  Enter({Times(kEvent, kNow + 500, kNow + 3600), Times(kFort, kNow + 90, kNow + 7200)});
  Call([&] { InfoArrives({Info(kEvent, 101, 350, {100, 300, 600}), Info(kFort, 201, 0, {})}); });
  // One reply raises one refresh, although it carried two activities.
  EXPECT_EQ(RaisedCount(EVTID::POINTSACT_INFO_REFRESH), 1);
  // The text of a running activity is the time left to its end: 3600 seconds give 01:00:00.
  const auto [status, text] = Activity(kEvent).GetStatus();
  EXPECT_EQ(status, EnumPointsActivityStatus::Activated);
  EXPECT_EQ(text, "01:00:00");
  // While counting down, the text is the time left to the delayed start instead. That is 90
  // seconds, shown as 01:30 without an hours part.
  const auto [fort_status, fort_text] = Activity(kFort).GetStatus();
  EXPECT_EQ(fort_status, EnumPointsActivityStatus::CountingDown);
  EXPECT_EQ(fort_text, "01:30");
  // An activity that is still counting down is listed as current too, not only the running one.
  std::vector<int> current;
  for (CPointsActivity* a : Mgr().GetCurrentActivities()) current.push_back(a->GetId());
  EXPECT_THAT(current, ElementsAre(kEvent, kFort)) << "the festival is not open";
  // Announced once each, whoever read first (the window reads on every info reply).
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_STATUS_CHANGED), ElementsAre("1001 0 2", "2001 0 1"));

  eng_.events().ClearHistory();
  // The clock is set to the end time exactly, which shows that the end itself no longer belongs to
  // the running period.
  eng_.server_clock().Set(kNow + 3600);
  Call([&] { EXPECT_EQ(Activity(kEvent).GetStatus(), std::pair(EnumPointsActivityStatus::Closed, std::optional<std::string>())); });
  // A second read after the closing must not announce it again, so the history still holds one
  // line.
  Call([&] { Activity(kEvent).GetStatus(); });
  // A line holds the id, the old status and the new one. The values seen here are 0 for closed, 1
  // for counting down and 2 for activated, so this is the step from activated to closed.
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_STATUS_CHANGED), ElementsAre("1001 2 0"));
  // Closing drops the group, points, phases and ranks together. Without a group the activity
  // cannot run again until a new info arrives, even though its times are kept.
  const CPointsActivity& closed = Activity(kEvent);
  EXPECT_FALSE(closed.activity_group_id);
  EXPECT_FALSE(closed.info.Points.has_value());
  EXPECT_THAT(closed.GetPhaseList(), IsEmpty());
  EXPECT_THAT(closed.GetRankList(), IsEmpty());
  EXPECT_EQ(closed.times.EndTime.value_or(0), kNow + 3600) << "the times stay";
}

// With 350 points the first threshold above is 600, which belongs to phase 3. Phases 1 and 2 come
// before it and can be received.
TEST_F(PointsActivities, PhasesBelowTheFirstThresholdAboveThePointsCanBeReceived) {
  Enter({Times(kEvent, kNow, kNow + 3600)});
  InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
  using S = CPointsActivityPhase::BonusState;
  std::vector<S> states;
  for (const CPointsActivityPhase& p : Activity(kEvent).GetPhaseList()) states.push_back(p.CheckCanReceiveBonus());
  // The two figures describe the current step and are the same for every phase: 350 - 300 = 50
  // points into it, out of 600 - 300 = 300.
  EXPECT_THAT(states, ElementsAre(S{true, 50, 300}, S{true, 50, 300}, S{false, 50, 300}));

  eng_.net().ClearCalls();
  // The check is made before sending: a phase that is not reached returns false and leaves the
  // network untouched.
  EXPECT_FALSE(Activity(kEvent).GetPhaseList()[2].ReceiveBonus());
  EXPECT_THAT(Sent(), IsEmpty()) << "a phase not reached is not asked for";
  Activity(kEvent).GetPhaseList()[0].ReceiveBonus();
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS)));

  // 600 equals the last threshold and 900 passes it. In both cases no threshold lies above the
  // points, so every phase can be received and the step figures fall to 0.
  for (int points : {600, 900}) {
    Activity(kEvent).SetCurrentPoints(points);
    for (const CPointsActivityPhase& p : Activity(kEvent).GetPhaseList())
      EXPECT_EQ(p.CheckCanReceiveBonus(), (S{true, 0, 0})) << points;
  }
  // Absent points are not the same as 0 points. They act as if no threshold were left, whereas 0
  // points would put the first threshold above them at 100 and keep phase 3 out of reach.
  Activity(kEvent).SetCurrentPoints(std::nullopt);
  EXPECT_EQ(Activity(kEvent).GetPhaseList()[2].CheckCanReceiveBonus(), (S{true, 0, 0})) << "without points";
}

TEST_F(PointsActivities, AReceivedPhaseQueuesItsRewardsAndAsksAgainWhileARefusalOnlyShowsItsTip) {
  Enter({Times(kEvent, kNow, kNow + 3600)});
  InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();

  // The refusal is built first and later copied into the success, so the two replies differ only
  // in result and phase.
  CProtoS2CActivityReceivePhaseBonusResp refused;
  refused.Result = static_cast<int>(EPointsActBonusErr::PointsErr);
  refused.ID = kEvent;
  refused.Phase = 1;
  Arrive(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EPointsActBonusErr.PointsErr")));
  // The line before ties the tooltip to its language key; this one pins the text that the key
  // gives, so a lookup that failed the same way on both sides would still be noticed.
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough points for this phase."));
  EXPECT_EQ(Activity(kEvent).GetPhaseList().size(), 3u);
  EXPECT_THAT(Sent(), IsEmpty());

  CProtoS2CActivityReceivePhaseBonusResp ok = refused;
  ok.Result = 0;
  ok.Phase = 2;
  Arrive(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, ok);
  // The phase list is refreshed before the reward window is opened.
  EXPECT_THAT(RaisedIds({EVTID::POINTSACT_REFRESH_PHASE, EVTID::TIP_GET_REWARD_OPEN}),
              ElementsAre(EVTID::POINTSACT_REFRESH_PHASE, EVTID::TIP_GET_REWARD_OPEN));
  std::vector<int> left;
  // Only phase 2 leaves the list and the others keep their numbers. From here on a position in the
  // list no longer equals the phase number less one: phase 3 stands at index 1.
  for (const CPointsActivityPhase& p : Activity(kEvent).GetPhaseList()) left.push_back(p.GetPhase());
  EXPECT_THAT(left, ElementsAre(1, 3));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH)));

  // An activity the map lacks changes nothing but still asks for fresh info.
  eng_.events().ClearHistory();
  eng_.net().ClearCalls();
  // The reward window depends on finding the activity, but the request for fresh info does not.
  ok.ID = 4242;
  Arrive(MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP, ok);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 0);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_REFRESH)));
}

// Every push looks up its activity by id. Times, points and the end can each arrive before any
// info, so none of these handlers may rely on a group being set.
TEST_F(PointsActivities, PushesMoveTimesPointsAndTheEndForKnownActivitiesOnly) {
  CProtoS2CActivityUpdate update;
  update.ActivityItem = Times(kEvent, kNow, kNow + 900);
  Arrive(MSGID::S2C_ACTIVITY_LIST_UPDATE, update);
  update.ActivityItem = Times(4242, kNow, kNow + 900);
  Arrive(MSGID::S2C_ACTIVITY_LIST_UPDATE, update);
  // Two updates arrived, but the one for 4242 leaves no announcement.
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_START_NEW_ONE), ElementsAre("1001"));
  EXPECT_EQ(Activity(kEvent).times.EndTime.value_or(0), kNow + 900);

  CProtoS2CActivityPointChange points;
  points.ID = kEvent;
  points.Points = 75;
  Arrive(MSGID::S2C_ACTIVITY_POINT_CHANGE, points);
  // The points are stored even though the activity has no group yet.
  EXPECT_EQ(Activity(kEvent).info.Points.value_or(0), 75);
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_POINTS_REFRESH), ElementsAre("1001"));

  // Already closed: the end changes nothing but is still announced.
  CProtoS2CActivityEnd end;
  end.ID = kEvent;
  Arrive(MSGID::S2C_ACTIVITY_LIST_END, end);
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_STOP_ONE), ElementsAre("1001"));
  EXPECT_EQ(RaisedCount(EVTID::POINTSACT_STATUS_CHANGED), 0);

  // Running: the end closes it.
  InfoArrives({Info(kEvent, 101, 10, {100})});
  // This read settles the change to running and its announcement before the history is cleared, so
  // the only status line left afterwards is the closing one.
  Call([&] { Activity(kEvent).GetStatus(); });
  eng_.events().ClearHistory();
  // The end time is still 900 seconds ahead of the clock, so it is the push that closes the
  // activity, not the time.
  Arrive(MSGID::S2C_ACTIVITY_LIST_END, end);
  EXPECT_THAT(RaisedLines(EVTID::POINTSACT_STATUS_CHANGED), ElementsAre("1001 2 0"));
  EXPECT_FALSE(Activity(kEvent).activity_group_id);
}

// A cut message must be refused as a whole. Taking the part that could be read would leave an
// activity with a new group and old phases.
TEST_F(PointsActivities, IncompleteRecordsAreRefusedAndLeaveTheActivitiesAsTheyWere) {
  Enter({Times(kEvent, kNow, kNow + 3600)});
  InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
  eng_.events().ClearHistory();
  CProtoS2CActivityRefreshResp reply;
  // The group, points, thresholds and end time all differ from what is held, so even a partial
  // take would show in the expectations below.
  reply.S2CActivityInfo.push_back(Info(kEvent, 102, 5, {10, 20}));
  Arrive(MSGID::S2C_ACTIVITY_REFRESH_RESP, reply, /*cut=*/true);
  CProtoS2CActivityUpdate update;
  update.ActivityItem = Times(kEvent, kNow, kNow + 5);
  Arrive(MSGID::S2C_ACTIVITY_LIST_UPDATE, update, /*cut=*/true);
  EXPECT_EQ(Activity(kEvent).activity_group_id, 101);
  EXPECT_EQ(Activity(kEvent).GetPhaseList().size(), 3u);
  EXPECT_EQ(Activity(kEvent).times.EndTime.value_or(0), kNow + 3600);
  EXPECT_EQ(RaisedCount(EVTID::POINTSACT_INFO_REFRESH), 0);
  EXPECT_THAT(eng_.console().Lines(),
              Contains(::testing::HasSubstr("CPointsActivityManager::HandleRefresh refuses the incomplete")));
}

// Phases past their thresholds or below 1, ranks below 1, a band whose last rank is above its
// first, points below zero and reward counts outside 0 .. 999,999,999,999 are refused with a line
// naming the record and the field; the activity keeps what it showed. The figures at the edge are
// taken.
TEST_F(PointsActivities, FiguresOutOfRangeAreRefusedAndTheActivityStays) {
  Enter({Times(kEvent, kNow, kNow + 3600)});
  InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
  // Each helper starts from a valid record and changes one part, so a refusal can only come from
  // the figure under test. Both use group 102, and a record that is taken shows itself by
  // replacing group 101.
  const auto ranked = [](int rank, int last, int points = 0) {
    CProtoS2CActivityInfo info = Info(kEvent, 102, 5, {10, 20});
    CProtoActivityRankingPlayer& row = info.ActivityRankingPlayer.emplace_back();
    row.Rank = rank;
    row.LastRank = last;
    row.Points = points;
    row.RoleId = "2002";
    return info;
  };
  // The count is passed as text, as the message carries it, so values far beyond 32 bits can be
  // tried.
  const auto counted = [](const char* count) {
    CProtoS2CActivityInfo info = Info(kEvent, 102, 5, {10, 20});
    info.ActivityPhase[0].AbstractItemArray.AbstractItem[0].Num = count;
    return info;
  };
  CProtoS2CActivityInfo phase_low = Info(kEvent, 102, 5, {10, 20});
  phase_low.ActivityPhase[0].Phase = -1;
  CProtoS2CActivityInfo phase_past = Info(kEvent, 102, 5, {10, 20});
  // The second phase claims number 3 while the record has two thresholds, which is why its line
  // gives the range as 1..2.
  phase_past.ActivityPhase[1].Phase = 3;
  // Where several rules could apply, the expected line also fixes their order. Ranks 5 and -4 are
  // reported as out of range and not as a band that ends above its start, so the range check comes
  // before the comparison.
  const struct {
    const char* what;
    CProtoS2CActivityInfo info;
    const char* line;  // none: taken
  } cases[] = {
      {"a phase below 1", phase_low, "CProtoActivityPhase.Phase -1 is out of range (1..)"},
      {"a phase past the thresholds", phase_past, "CProtoActivityPhase.Phase 3 is out of range (1..2)"},
      {"a count below zero", counted("-1"), "CProtoAbstractItem.Num -1 is out of range (0..999999999999)"},
      {"the largest count", counted("999999999999"), nullptr},
      {"a count past the largest", counted("1000000000000"),
       "CProtoAbstractItem.Num 1000000000000 is out of range (0..999999999999)"},
      {"the largest count of 64 bits", counted("9223372036854775807"),
       "CProtoAbstractItem.Num 9223372036854775807 is out of range (0..999999999999)"},
      {"a rank below 1", ranked(-1, 2147483647), "CProtoActivityRankingPlayer.Rank -1 is out of range (1..)"},
      {"the other rank below 1", ranked(5, -4), "CProtoActivityRankingPlayer.LastRank -4 is out of range (1..)"},
      {"a band that ends above its start", ranked(5, 4), "CProtoActivityRankingPlayer.LastRank 4 is below Rank 5"},
      {"a band of one rank", ranked(5, 5), nullptr},
      {"no points", Info(kEvent, 102, 0, {10, 20}), nullptr},
      {"points below zero", Info(kEvent, 102, -1, {10, 20}), "CProtoS2CActivityInfo.Points -1 is out of range (0..)"},
      {"the fewest points of 32 bits", Info(kEvent, 102, INT32_MIN, {10, 20}),
       "CProtoS2CActivityInfo.Points -2147483648 is out of range (0..)"},
      {"a row's points below zero", ranked(1, 1, -1), "CProtoActivityRankingPlayer.Points -1 is out of range (0..)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The good info is sent again before each row, because a row that was taken has replaced the
    // group, phases and points that the refusals are compared with.
    InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
    eng_.console().Clear();
    InfoArrives({c.info});
    if (c.line) {
      EXPECT_TRUE(eng_.console().Has(
          test_support::OutOfRangeLine<CProtoS2CActivityRefreshResp>(MSGID::S2C_ACTIVITY_REFRESH_RESP, c.line)));
      // One bad figure refuses the entire info, not just its field: group, phases and points are
      // all still those of the earlier reply.
      EXPECT_EQ(Activity(kEvent).activity_group_id, 101);
      EXPECT_EQ(Activity(kEvent).GetPhaseList().size(), 3u);
      EXPECT_EQ(Activity(kEvent).info.Points.value_or(0), 350);
    } else {
      EXPECT_THAT(eng_.console().Lines(), Not(Contains(HasSubstr("out-of-range"))));
      EXPECT_EQ(Activity(kEvent).activity_group_id, 102);
    }
  }
}

// No times are entered here, as a point change needs none to be checked. Both ends of the negative
// range are tried, and neither may change the points or raise the refresh.
TEST_F(PointsActivities, APointChangeBelowZeroIsRefusedAndThePointsStay) {
  InfoArrives({Info(kEvent, 101, 350, {100, 300, 600})});
  CProtoS2CActivityPointChange points;
  points.ID = kEvent;
  for (const int32_t pushed : {INT32_MIN, -1}) {
    eng_.events().ClearHistory();
    points.Points = pushed;
    Arrive(MSGID::S2C_ACTIVITY_POINT_CHANGE, points);
    EXPECT_EQ(Activity(kEvent).info.Points.value_or(0), 350) << pushed;
    EXPECT_EQ(RaisedCount(EVTID::POINTSACT_POINTS_REFRESH), 0) << pushed;
    EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CActivityPointChange>(
        MSGID::S2C_ACTIVITY_POINT_CHANGE,
        "CProtoS2CActivityPointChange.Points " + std::to_string(pushed) + " is out of range (0..)")));
  }
  points.Points = 0;
  Arrive(MSGID::S2C_ACTIVITY_POINT_CHANGE, points);
  // The fallback is -1 so that missing points cannot pass for the 0 that was sent.
  EXPECT_EQ(Activity(kEvent).info.Points.value_or(-1), 0) << "no points are points";
}

TEST_F(PointsActivities, ARankingComesBackSortedToTheLatestCallbackOfItsActivity) {
  std::vector<std::vector<std::string>> first, second;
  // Returns a callback that adds one list of "role:score" texts for each time it is called, so the
  // outer size counts the calls. It keeps a reference, so the target vector must outlive every
  // reply that may still reach the callback.
  auto collect = [](std::vector<std::vector<std::string>>& into) {
    return [&into](const std::vector<CPointsActivityRank>& list) {
      std::vector<std::string> roles;
      for (const CPointsActivityRank& r : list) roles.push_back(r.role_id + ":" + std::to_string(r.score));
      into.push_back(roles);
    };
  };
  eng_.net().ClearCalls();
  Mgr().QueryRankingList(kFort, collect(first));
  // The second query for the same activity is sent like the first, but its callback replaces the
  // earlier one, which is then never called.
  Mgr().QueryRankingList(kFort, collect(second));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_ACTIVITY_GET_RANK), SendOf(MSGID::C2S_ACTIVITY_GET_RANK)));

  CProtoS2CActivityGetRankResp reply;
  reply.Result = 0;
  reply.ID = kFort;
  // The rows arrive unsorted and with a tie. The higher score goes first, and of the two roles
  // with 20 points role 7 goes before role 9, although 9 was sent first.
  for (auto [role, score] : {std::pair{"5", "10"}, {"9", "20"}, {"7", "20"}}) {
    CProtoActivityRank& r = reply.ActivityRank.emplace_back();
    r.RoleId = role;
    r.Score = score;
    r.AllianceUid = "3";
  }
  Arrive(MSGID::S2C_ACTIVITY_GET_RANK_RESP, reply);
  // The same reply again must not call the callback a second time: it is used up by the first
  // answer, and the list below stays single.
  Arrive(MSGID::S2C_ACTIVITY_GET_RANK_RESP, reply);
  EXPECT_THAT(first, IsEmpty());
  EXPECT_THAT(second, ElementsAre(ElementsAre("7:20", "9:20", "5:10")));

  Mgr().QueryRankingList(kFort, collect(first));
  // The refused reply still carries its three rows, so an empty ranking shows that the result is
  // looked at before the rows.
  reply.Result = 1;
  Arrive(MSGID::S2C_ACTIVITY_GET_RANK_RESP, reply);
  EXPECT_THAT(first, ElementsAre(IsEmpty())) << "a refusal gives an empty ranking";
  EXPECT_THAT(Tooltips(), IsEmpty());

  // A score below zero cannot be true: the ranking is refused with a line, and comes back empty.
  first.clear();
  // A new query is needed because the previous answer used up the callback.
  Mgr().QueryRankingList(kFort, collect(first));
  reply.Result = 0;
  reply.ActivityRank[1].Score = "-1";
  Arrive(MSGID::S2C_ACTIVITY_GET_RANK_RESP, reply);
  // The callback is still called, with an empty list, so whoever asked gets an answer. One bad
  // score drops the whole ranking and not just its row.
  EXPECT_THAT(first, ElementsAre(IsEmpty()));
  EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CActivityGetRankResp>(
      MSGID::S2C_ACTIVITY_GET_RANK_RESP, "CProtoActivityRank.Score -1 is out of range (0..)")));
}

// Name, icon, type and rate belong to the group that an info selects, not to the activity's row,
// so they are empty until the info arrives.
TEST_F(PointsActivities, TheVariantGivesNameIconTypeAndRateAndTheFortressTextTakesTheTermPoints) {
  CPointsActivity& event = Activity(kEvent);
  EXPECT_EQ(event.GetName(), "");
  EXPECT_FALSE(event.GetActivityType());
  // Only the group matters in these infos: 101 picks the event's variant and 201 the fortress one,
  // with no points and no phases.
  InfoArrives({Info(kEvent, 101, 0, {}), Info(kFort, 201, 0, {})});
  EXPECT_EQ(event.GetName(), "Builders' Week");
  EXPECT_EQ(event.GetIcon(), "/image/activity/icon_101");
  EXPECT_EQ(event.GetActivityType(), std::pair(int64_t{1}, int64_t{2}));
  EXPECT_EQ(event.GetPointsGoalRate(), 1.5);
  EXPECT_EQ(event.GetStartTime(), 0) << "no times yet";

  CPointsActivity& fort = Activity(kFort);
  // The fortress description already shows 0 before the term's value has arrived.
  EXPECT_THAT(fort.GetDescription(), HasSubstr("count 0 points"));
  CProtoS2CGetFortressPointParamResp term;
  term.Time = 1;
  term.Val = 0;
  Arrive(MSGID::S2C_GET_FORTRESS_POINT_PARAM_RESP, term);
  EXPECT_EQ(fort.term_points, 0);
  term.Val = -1;
  Arrive(MSGID::S2C_GET_FORTRESS_POINT_PARAM_RESP, term);
  // The stored value survives the refusal, so the description cannot come to show a negative
  // figure.
  EXPECT_EQ(fort.term_points, 0) << "term points below zero are refused";
  EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CGetFortressPointParamResp>(
      MSGID::S2C_GET_FORTRESS_POINT_PARAM_RESP, "CProtoS2CGetFortressPointParamResp.Val -1 is out of range (0..)")));
}

}  // namespace
