// The badge manager: what the server stores and clears, the switches, and the rules over the
// other features' data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/net/stream.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/game_wov.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "support/game_road.h"
#include "support/loopback_peer.h"
#include "support/recharge_offers.h"

namespace {

using namespace game;
using T = ECornerType;
using namespace ::testing;

// The server clock is set to this in SetUp(), so a read mark made during a test must carry exactly
// this value.
constexpr int64_t kNow = 1700000000;

// Marks() walks this list, so its order is the order the matchers expect, and a kind missing here
// would go unnoticed by every check that no mark is shown.
constexpr T kEveryKind[] = {
    T::Task,           T::Hero,          T::Mail,           T::Vip,           T::ApplyList,     T::Assist,
    T::Gift,           T::WarAttack,     T::WarDefense,     T::Territory,     T::Relation,      T::FriendInvitee,
    T::FriendReward,   T::FirstRecharge, T::RechargeFund,   T::HeroSmallGift, T::HeroBigGift,   T::DevelopFund,
    T::SpeedGift,      T::SoldierGift,   T::HeroMediumGift, T::HeroMediumBuy, T::HeroBigBuy,    T::EventActivity,
    T::DailyActivity,  T::AllianceActivity, T::FortActivity, T::FriendApply, T::NoviceDaily,   T::NoviceTimeLimit,
    T::PointActivity,  T::RechargeActivity, T::Alliance};

CProtoCornerData Record(T kind, ECorner state, uint32_t last_read = 0) {
  CProtoCornerData r;
  r.CornerType = static_cast<int32_t>(kind);
  r.CornerState = static_cast<int32_t>(state);
  r.LastReadTime = last_read;
  return r;
}

// Runs the manager inside a booted and loaded game. Records enter through Fill() or as server
// messages through Arrive(), and results are read with ShowCorner() and from the raised events.
class CornerMgrTest : public test_support::GameRoad {
 protected:
  CornerMgrTest() : GameRoad("UTC") {}
  void SetUp() override {
    BootToLogin();
    LoadGame();
    // Set after the game has loaded, so nothing in the boot or the load can leave another time
    // behind.
    eng_.server_clock().Set(kNow);
  }
  // Looks the manager up on each call, so after corner_mgr::Init() has replaced it the tests talk
  // to the new one.
  CCornerMgr& Corners() { return *g_game_client->mgr_corner; }
  void Fill(const game::msgproto::List<CProtoCornerData>& list) {
    eng_.Call("enter", [&] { Corners().InitFromGameMessage(list); });
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  // Every kind that shows a mark, as (kind, mark).
  std::vector<std::pair<int, ECorner>> Marks() {
    // Asks without an activity, war entry or territory, so it shows what a kind answers by itself.
    // Kinds answering None are left out.
    std::vector<std::pair<int, ECorner>> out;
    for (T kind : kEveryKind)
      if (ECorner c = Corners().ShowCorner(kind); c != ECorner::None) out.push_back({static_cast<int>(kind), c});
    return out;
  }
  // Lasts for the rest of the test. War and alliance kinds answer None before it, so a test that
  // expects no marks calls it first, or the missing alliance alone could explain the result.
  void JoinAlliance() { g_game_client->player_attribute->alliance_uid = "77"; }
};

TEST_F(CornerMgrTest, EveryKindAnswersNoneUntilTheFillThenEachRecordRaisesItsUpdates) {
  CProtoS2CSynCornerState early;
  early.CornerData = Record(T::ApplyList, ECorner::RedPoint);
  Arrive(MSGID::S2C_SYN_CORNER, early);
  EXPECT_TRUE(Corners().GetCornerOpen());
  EXPECT_TRUE(Marks().empty()) << "kinds are off before the fill, whatever is stored";

  eng_.events().ClearHistory();
  // Three records give three corner updates. The war kind raises the war update in addition, hence
  // one of those.
  Fill({Record(T::ApplyList, ECorner::RedPoint), Record(T::WarDefense, ECorner::New, 500),
        Record(T::FriendInvitee, ECorner::New)});
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 3);
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_UPDATE), 1);
  EXPECT_THAT(Marks(), ElementsAre(std::pair{5, ECorner::RedPoint}, std::pair{12, ECorner::New}))
      << "the war kind answers None outside an alliance";
  JoinAlliance();
  EXPECT_EQ(Corners().ShowCorner(T::WarDefense), ECorner::New);
  EXPECT_EQ(Corners().GetLastReadTime(T::WarDefense), 500);
  EXPECT_EQ(Corners().GetLastReadTime(T::WarAttack), 0) << "a kind never sent";
}

TEST_F(CornerMgrTest, PushesReplaceTheKindAndAnEmptyOrCutPushChangesNothing) {
  Fill({Record(T::FriendReward, ECorner::RedPoint, 100)});
  CProtoS2CSynCornerState push;
  push.CornerData = Record(T::FriendReward, ECorner::New, 200);
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_SYN_CORNER, push);
  // The push replaces both the state and the read time, RedPoint and 100 becoming New and 200.
  // This kind has nothing to do with war, so the war update must stay out.
  EXPECT_EQ(RaisedIds({EVTID::CORNER_UPDATE, EVTID::ALLIANCE_WAR_UPDATE}), std::vector<int>{EVTID::CORNER_UPDATE});
  EXPECT_EQ(Corners().ShowCorner(T::FriendReward), ECorner::New);

  eng_.events().ClearHistory();
  // An empty message is given straight to the handler and must leave the stored record alone.
  eng_.Call("message", [] {
    engine::StreamReader empty("");
    g_game_client->handle_msg->Run(&empty, MSGID::S2C_SYN_CORNER);
  });
  // Read in full, this push would clear the mark and set the time to 300. As it arrives cut, New
  // and 200 have to survive; a half-read record must not be stored.
  push.CornerData = Record(T::FriendReward, ECorner::None, 300);
  Arrive(MSGID::S2C_SYN_CORNER, push, /*cut=*/true);
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 0);
  EXPECT_EQ(Corners().ShowCorner(T::FriendReward), ECorner::New);
  EXPECT_EQ(Corners().GetLastReadTime(T::FriendReward), 200);
  EXPECT_THAT(eng_.console().Lines(),
              Contains(::testing::HasSubstr("CCornerMgr::HandleSynCorner refuses the incomplete")));
}

TEST_F(CornerMgrTest, AClearTakesTheActivitysKindMarksItReadNowAndAlwaysAsksTheServer) {
  // A real connection is needed because the test decodes the frames that leave the client. Both
  // ends must be up before the first clear is sent.
  test_support::LoopbackPeer peer;
  eng_.net().Connect("127.0.0.1", peer.port());
  ASSERT_TRUE(peer.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer.HasClient(); }));
  Fill({Record(T::DevelopFund, ECorner::RedPoint, 100), Record(T::FortActivity, ECorner::New, 100)});
  struct Case {
    T kind;
    std::optional<int32_t> activity;
    int32_t sent;
  };
  // The activity decides which kind is cleared: recharge activity 1005 sends 18, the same number
  // as DevelopFund itself. Points activity 9 goes out as 1001, not under its own id. For
  // DevelopFund the activity id given changes nothing.
  const Case cases[] = {
      {T::RechargeActivity, 1005, 18}, {T::RechargeActivity, 1002, 1002}, {T::PointActivity, 2001, 27},
      {T::PointActivity, 9, 1001},     {T::Territory, std::nullopt, 10},  {T::DevelopFund, 1001, 18},
  };
  eng_.events().ClearHistory();
  for (const Case& c : cases) Call([&] { Corners().SendCornerStateClear(c.kind, c.activity); });
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 0) << "a clear raises nothing";
  std::vector<engine::Frame> clears;
  ASSERT_TRUE(peer.PumpUntil(eng_, [&] {
    // The list is rebuilt from the peer's frames on every pass, so no frame is counted twice.
    clears.clear();
    for (const engine::Frame& f : peer.Frames())
      if (f.id == static_cast<uint32_t>(MSGID::C2S_CLEAR_CORNER)) clears.push_back(f);
    return clears.size() >= std::size(cases);
  }));
  ASSERT_EQ(clears.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    engine::StreamReader r(clears[i].payload);
    CProtoC2SCornerStateClear sent;
    ASSERT_TRUE(sent.Read(r)) << i;
    // A type left out of the message reads as 0, which matches none of the expected numbers and so
    // fails.
    EXPECT_EQ(sent.CornerType.value_or(0), cases[i].sent) << i;
  }
  JoinAlliance();
  EXPECT_TRUE(Marks().empty());
  // DevelopFund and FortActivity were filled with a read time of 100 and were reached through the
  // activities 1005 and 2001. The new time comes from the server clock.
  EXPECT_EQ(Corners().GetLastReadTime(T::DevelopFund), kNow);
  EXPECT_EQ(Corners().GetLastReadTime(T::FortActivity), kNow);
  EXPECT_EQ(Corners().GetLastReadTime(T::Territory), 0) << "nothing stored, nothing kept";
}

// Two switches are at work, one for all badges and one for each kind. Both hide marks without
// touching the stored records, so the two marks are back once the tutorial ends.
TEST_F(CornerMgrTest, TheTutorialsHideAllSwitchDarkensEveryBadgeAndItsReturnRedraws) {
  Fill({Record(T::ApplyList, ECorner::RedPoint), Record(T::FriendReward, ECorner::New)});
  eng_.events().ClearHistory();
  Call([] { g_guideFuncSetHideAllUI(true); });
  EXPECT_FALSE(Corners().GetCornerOpen());
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 1);
  Call([] { g_guideFuncSetHideAllUI(false); });
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 2);
  EXPECT_EQ(Marks().size(), 2u);

  // Switching off a single kind raises one update more and leaves FriendReward, number 13, as the
  // only mark.
  Call([&] { Corners().SetCornerOpen(false, T::ApplyList); });
  EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), 3);
  EXPECT_THAT(Marks(), ElementsAre(std::pair{13, ECorner::New}));
  EXPECT_FALSE(Corners().GetCornerOpen(T::ApplyList));

  corner_mgr::Init();
  Call([] { g_guideFuncSetHideAllUI(true); });
  EXPECT_FALSE(Corners().GetCornerOpen()) << "a manager that replaces another hears the switch";
}

TEST_F(CornerMgrTest, ActivityBadgesCompareStartsWithTheLastReadAndRedPointWins) {
  // The four records cover a kind already read, one with a red dot, one with a plain New and one
  // with nothing to show. Kinds absent here count as never sent.
  Fill({Record(T::DevelopFund, ECorner::None, 1000), Record(T::HeroBigGift, ECorner::RedPoint, 5000),
        Record(T::EventActivity, ECorner::New), Record(T::AllianceActivity, ECorner::None, 1000)});
  struct Case {
    int32_t id;
    int64_t start;
    ECorner shown;
  };
  // With a read time of 1000, a start of 2000 is new and a start of 1000 is not, since equal is
  // not later. Activity 1004 started at 10, long before its read time of 5000, yet its red dot
  // still shows.
  const Case recharge[] = {
      {1005, 2000, ECorner::New},       // started after it was last read
      {1005, 1000, ECorner::None},      // not after
      {1004, 10, ECorner::RedPoint},    // the stored red dot wins
      {1000, 2000, ECorner::None},      // its kind was never sent
      {1002, 2000, ECorner::None},      // no kind of its own
  };
  for (const Case& c : recharge) {
    const CRechargeActivity activity(test_support::OfferInfo(c.id, 0, c.start, 0));
    EXPECT_EQ(Corners().ShowCorner(T::RechargeActivity, {.recharge_activity = &activity}), c.shown) << c.id;
  }
  const Case points[] = {
      {1001, 0, ECorner::New},          // the stored state itself
      {1003, 0, ECorner::None},         // the festival is closed
      {1002, 0, ECorner::None},         // never sent
      {4242, 0, ECorner::None},         // no kind of its own
  };
  for (const Case& c : points) {
    CPointsActivity activity(wov_activity_list->GetDataSafe(c.id));
    // The id is set by hand so that the lookup of the kind goes by it, whichever row the table
    // returned, as for 4242.
    activity.id = c.id;
    EXPECT_EQ(Corners().ShowCorner(T::PointActivity, {.points_activity = &activity}), c.shown) << c.id;
  }
  // Without an activity, the points kind takes the New stored for EventActivity. The recharge kind
  // looks at current activities instead, so the red dot stored for HeroBigGift does not count.
  EXPECT_EQ(Corners().ShowCorner(T::PointActivity), ECorner::New) << "a stored New of a points kind counts";
  EXPECT_EQ(Corners().ShowCorner(T::RechargeActivity), ECorner::None) << "no recharge activity is current";
}

TEST_F(CornerMgrTest, TheAllianceBadgeWeighsTerritoryHelpAndNewsByItsFlag) {
  Fill({});
  // Nothing is stored for the war kind, so the New expected below can come from the entry's own
  // flag alone.
  CAllianceWarEntry flagged;
  flagged.corner = 1;
  const CAllianceTerritoryInfo plain(0);
  EXPECT_EQ(Corners().ShowCorner(T::WarAttack, {.war_entry = &flagged}), ECorner::None) << "outside an alliance";
  JoinAlliance();
  EXPECT_EQ(Corners().ShowCorner(T::WarAttack, {.war_entry = &flagged}), ECorner::New);
  EXPECT_EQ(Corners().ShowCorner(T::Territory, {.territory = &plain}), ECorner::None);

  struct Case {
    game::msgproto::List<CProtoCornerData> stored;
    std::optional<bool> leave_out_news;
    ECorner shown;
  };
  // Territory counts with New but not with a red dot, the apply list with a red dot but not with
  // New, and a red dot beats New. War news counts just when the flag is false; leaving the flag
  // unset works like true.
  const Case cases[] = {
      {{Record(T::Territory, ECorner::New)}, true, ECorner::New},
      {{Record(T::Territory, ECorner::RedPoint)}, false, ECorner::None},
      {{Record(T::ApplyList, ECorner::New)}, false, ECorner::None},
      {{Record(T::ApplyList, ECorner::RedPoint), Record(T::Territory, ECorner::New)}, true, ECorner::RedPoint},
      {{Record(T::WarDefense, ECorner::New)}, true, ECorner::None},
      {{Record(T::WarDefense, ECorner::New)}, std::nullopt, ECorner::None},
      {{Record(T::WarDefense, ECorner::New)}, false, ECorner::New},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Sets the three kinds back to None first, so that a mark from the case before cannot carry
    // over into this one.
    Fill({Record(T::Territory, ECorner::None), Record(T::ApplyList, ECorner::None), Record(T::WarDefense, ECorner::None)});
    Fill(cases[i].stored);
    EXPECT_EQ(Corners().ShowCorner(T::Alliance, {.leave_out_news = cases[i].leave_out_news}), cases[i].shown) << i;
  }
}

TEST_F(CornerMgrTest, TheVipBadgeShowsWhileAReachedLevelHoldsARewardNotTaken) {
  // Even an empty fill is needed, since kinds answer None before it. Nothing is stored for Vip;
  // its badge is worked out from the player's level and the rewards taken.
  Fill({});
  CPlayerAttribute& player = *g_game_client->player_attribute;
  struct Case {
    int32_t level;
    std::set<int64_t> taken;
    ECorner shown;
  };
  // At level 2 with reward 1 taken, reward 2 is still open, so the dot shows. At a level of a
  // billion, taking rewards 1 to 4 is enough to clear it, so levels beyond the table must not
  // count as holding a reward.
  const Case cases[] = {
      {0, {}, ECorner::None},           // level 0 gives nothing
      {1, {}, ECorner::RedPoint},
      {1, {1}, ECorner::None},
      {2, {1}, ECorner::RedPoint},
      {1000000000, {1, 2, 3, 4}, ECorner::None},  // past the table's last level
  };
  for (const Case& c : cases) {
    player.vip_level = c.level;
    player.vip_received_rewards = c.taken;
    EXPECT_EQ(Corners().ShowCorner(T::Vip), c.shown) << c.level;
  }
}

}  // namespace
