// Badges end to end: the sample account's enter reply fills them, its push a second later adds
// one, and a clear reaches the server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using T = ECornerType;

class BadgeEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json");
  }
  // Goes through the global client on each call, so it is usable only after SetUp has entered the
  // game.
  CCornerMgr& Corners() { return *g_game_client->mgr_corner; }
};

TEST_F(BadgeEndToEnd, TheEnterReplyAndTheLaterPushShowTheirMarksAndAClearReachesTheServer) {
  // Read without waiting: the marks of the enter reply must already be in place once entry is
  // done.
  EXPECT_EQ(Corners().ShowCorner(T::ApplyList), ECorner::RedPoint);
  EXPECT_EQ(Corners().ShowCorner(T::FriendReward), ECorner::New);
  EXPECT_EQ(Corners().GetLastReadTime(T::DevelopFund), 1699990000);

  ASSERT_TRUE(Pump([&] { return Corners().ShowCorner(T::FriendInvitee) == ECorner::New; }))
      << "the push a second after entry";
  EXPECT_TRUE(Raised(EVTID::CORNER_UPDATE));

  eng_.Call("touch", [&] { Corners().SendCornerStateClear(T::RechargeActivity, 1005); });
  ASSERT_TRUE(Pump([&] {
    // Looks through everything the server received, so other messages before or after the clear do
    // not matter.
    for (int id : Received())
      if (id == MSGID::C2S_CLEAR_CORNER) return true;
    return false;
  }));
  EXPECT_EQ(Sent<CProtoC2SCornerStateClear>(MSGID::C2S_CLEAR_CORNER).CornerType.value_or(0), 18);
  // The clear named RechargeActivity with 1005, yet it is DevelopFund's read time that moves, from
  // 1699990000 to the present server time.
  EXPECT_EQ(Corners().GetLastReadTime(T::DevelopFund), eng_.server_clock().Now());
  // Gives an unexpected answer time to arrive; without it the check below could pass too early.
  Settle();
  EXPECT_EQ(Corners().ShowCorner(T::FriendInvitee), ECorner::New) << "the server answers a clear with nothing";
}

}  // namespace
