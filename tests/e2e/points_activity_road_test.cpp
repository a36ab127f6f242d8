// Points activities end to end: the sample account's enter reply gives the run times, the info
// request fills points, phases and ranking, a phase reward is received and the fresh info drops
// it, the full ranking comes back in order and the point push moves the points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/points_activity.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Follows points activities from the enter reply to the opened window, by way of the manager, the
// messages the server received and the controls on screen. The entry gives only the run times, so
// a test that needs points, phases or names first has an info request sent, by a direct refresh or
// by opening the window. A received phase leads to a second info request, and its answer replaces
// the phase list. Message counts run from the start of a test and are not reset with the event
// history.
constexpr int kEvent = static_cast<int>(EMapActivity::EventActivity);
constexpr int kDaily = static_cast<int>(EMapActivity::DailyActivity);

class PointsActivityEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("activities.json");
  }
  CPointsActivityManager& Mgr() { return *g_game_client->mgr_points_activity; }
  // Keeps the order of the phase list. The result of Find is used unchecked, so the id must be one
  // the account has.
  std::vector<int> Phases(int id) {
    std::vector<int> out;
    for (const CPointsActivityPhase& p : Mgr().Find(id)->GetPhaseList()) out.push_back(p.GetPhase());
    return out;
  }
  // Each comparison adds 0 or 1. The count covers everything received so far, so a second refresh
  // shows as 2.
  int Count(int id) {
    int n = 0;
    for (int r : Received()) n += r == id;
    return n;
  }
};

TEST_F(PointsActivityEndToEnd, InfoArrivesAPhaseIsReceivedAndTheFreshInfoDropsIt) {
  // The reference is held through all the refreshes below, which relies on the manager updating
  // the activity in place.
  CPointsActivity& event = *Mgr().Find(kEvent);
  // 86400 seconds, so the event ends one day after the server's present time.
  EXPECT_EQ(event.times.EndTime.value_or(0), eng_.server_clock().Now() + 86400);
  EXPECT_EQ(event.GetStatus().first, EnumPointsActivityStatus::Closed) << "no info yet";

  eng_.Call("touch", [&] { Mgr().RefreshActivityInfo(); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::POINTSACT_INFO_REFRESH); }));
  // A refresh without a particular activity sends id -1, and the answer covers both the event and
  // the daily activity.
  EXPECT_EQ(Sent<CProtoC2SActivityRefresh>(MSGID::C2S_ACTIVITY_REFRESH).ID.value_or(0), -1);
  std::vector<int> current;
  eng_.Call("read", [&] {
    for (CPointsActivity* a : Mgr().GetCurrentActivities()) current.push_back(a->GetId());
  });
  EXPECT_THAT(current, ElementsAre(kEvent, kDaily));
  EXPECT_EQ(event.GetName(), "Builders' Week");
  EXPECT_THAT(Phases(kEvent), ElementsAre(1, 2, 3));
  ASSERT_EQ(event.GetRankList().size(), 3u);
  EXPECT_EQ(event.GetRankList()[0].GetPlayerName(), "Archer");
  // A rank nobody holds still takes a place in the list, so the size of 3 includes it.
  EXPECT_FALSE(event.GetRankList()[2].IsHavePlayer());
  EXPECT_EQ(event.GetPhaseList()[2].CheckCanReceiveBonus(), (CPointsActivityPhase::BonusState{false, 50, 300}));

  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { EXPECT_TRUE(event.GetPhaseList()[0].ReceiveBonus()); });
  // Both conditions are needed: the count shows that the second request went out, the event,
  // cleared above, that its answer was taken in.
  ASSERT_TRUE(Pump([&] { return Count(MSGID::C2S_ACTIVITY_REFRESH) == 2 && Raised(EVTID::POINTSACT_INFO_REFRESH); }));
  const auto request = Sent<CProtoC2SActivityReceivePhaseBonus>(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS);
  EXPECT_EQ(request.ID.value_or(0), kEvent);
  EXPECT_EQ(request.Phase.value_or(0), 1);
  EXPECT_TRUE(Raised(EVTID::TIP_GET_REWARD_OPEN));
  EXPECT_THAT(Phases(kEvent), ElementsAre(2, 3)) << "the server's fresh list";

  // Phase 3 is out of reach, so nothing is asked.
  eng_.Call("touch", [&] { EXPECT_FALSE(event.GetPhaseList()[1].ReceiveBonus()); });
  // The fresh list starts at phase 2, so index 1 is now phase 3. ReceiveBonus declines on the
  // client's side, and the count stays at the 1 of the earlier claim.
  EXPECT_EQ(Count(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS), 1);

  ASSERT_TRUE(Pump([&] { return event.info.Points.value_or(0) == 380; })) << "the point push";
  EXPECT_TRUE(Raised(EVTID::POINTSACT_POINTS_REFRESH));
}

TEST_F(PointsActivityEndToEnd, TheFullRankingComesBackHighestFirstAndByRoleOnATie) {
  std::vector<std::string> ranking;
  bool answered = false;
  eng_.Call("touch", [&] {
    Mgr().QueryRankingList(kEvent, [&](const std::vector<CPointsActivityRank>& list) {
      // A flag of its own, so that an empty ranking would also end the wait and then fail on the
      // comparison.
      answered = true;
      for (const CPointsActivityRank& r : list) ranking.push_back(r.role_id + "/" + r.alliance_id);
    });
  });
  ASSERT_TRUE(Pump([&] { return answered; }));
  EXPECT_THAT(ranking, ElementsAre("2001/3001", "1001/5001", "2002/0"));
}

TEST_F(PointsActivityEndToEnd, TheOpenedWindowReceivesAPhaseAndRedrawsFromTheFreshInfo) {
  const std::string page = "CPointsActivityUI/CPointsActivityPrefab/";
  // A missing control gives a marker text instead of a null access, so the function can be polled
  // before the window exists.
  auto text = [&](const std::string& path) {
    const engine::Control* c = ui_touch::Lookup(page + path);
    return c ? std::string(c->text) : std::string("<none>");
  };
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::POINTSACT_OPEN, engine::EventArgs{}); });
  // Row 2 holds the first phase. Three phases fill rows 2 to 4, which puts the ranking at rows 5
  // to 7.
  ASSERT_TRUE(Pump([&] { return text("1[2]/1") == "Phase 1"; }));
  EXPECT_EQ(text("1[0]/1"), "Builders' Week");
  EXPECT_EQ(text("0[1]/1"), "Daily Drill");
  // The ranking's rows: two single ranks, then the band of ranks 3 to 10 that nobody holds yet.
  EXPECT_EQ(text("1[5]/1"), "Rank 1");
  EXPECT_EQ(text("1[5]/4"), "Archer");
  EXPECT_EQ(text("1[6]/1"), "Rank 2");
  EXPECT_EQ(text("1[7]/1"), "Ranks 3-10");
  // Opening the window also sends this request. It is waited for here, before the touch, so that
  // the opening traffic is over when the claim starts.
  ASSERT_TRUE(Pump([&] { return Count(MSGID::C2S_GET_FORTRESS_POINT_PARAM) == 1; }));
  Settle();

  EXPECT_TRUE(ui_touch::Touch(page + "1[2]/2"));
  // The second refresh is the one after the claim, the first having come with the opening. The
  // text is checked again after settling, because the redraw from the fresh info must not bring
  // phase 1 back.
  ASSERT_TRUE(Pump([&] { return text("1[2]/1") == "Phase 2" && Count(MSGID::C2S_ACTIVITY_REFRESH) == 2; }));
  EXPECT_EQ(Sent<CProtoC2SActivityReceivePhaseBonus>(MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS).Phase.value_or(0), 1);
  Settle();
  EXPECT_EQ(text("1[2]/1"), "Phase 2") << "the fresh info has phases 2 and 3";
}

}  // namespace
