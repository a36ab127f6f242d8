// Message records over a real loopback connection: what one side writes, the other reads whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/loopback_peer.h"
#include "support/record_fill.h"

namespace {

// Holds an engine as the client and a peer as the server; data moves only while Pump runs both
// until a condition holds.
class RecordLoopback : public ::testing::Test {
 protected:
  engine::Network& net() { return eng_.net(); }
  bool Pump(const std::function<bool()>& done) { return peer_.PumpUntil(eng_, done); }

  // A failed ASSERT in here returns from this helper alone, so the calling test still runs its own
  // checks.
  void ConnectClient() {
    net().Connect("127.0.0.1", peer_.port());
    // Both ends have to see the connection, since the tests send from either side straight
    // afterwards.
    ASSERT_TRUE(Pump([&] { return net().IsConnected() && peer_.HasClient(); }));
  }

  engine::Engine eng_{{}};
  test_support::LoopbackPeer peer_;
};

TEST_F(RecordLoopback, RecordSentByTheClientArrivesWholeAtTheServer) {
  ConnectClient();
  const auto share = test_support::FilledRecord<game::CProtoClient2LogicShare>();
  engine::StreamWriter w;
  share.Write(w);
  ASSERT_TRUE(net().Send(game::MSGID::C2S_PLAYER_SHARE, w));
  ASSERT_TRUE(Pump([&] { return !peer_.Frames().empty(); }));

  ASSERT_EQ(peer_.Frames().size(), 1u);
  const engine::Frame& frame = peer_.Frames()[0];
  EXPECT_EQ(frame.id, static_cast<uint32_t>(game::MSGID::C2S_PLAYER_SHARE));
  game::CProtoClient2LogicShare got;
  engine::StreamReader r(frame.payload);
  EXPECT_TRUE(got.Read(r));
  // Nothing left over shows that the record used exactly the bytes of its frame.
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_TRUE(got == share);
  EXPECT_EQ(eng_.console().Count(), 0u);
}

TEST_F(RecordLoopback, RecordSentByTheServerArrivesWholeAlsoOneByteAtATime) {
  ConnectClient();
  const auto start = test_support::FilledRecord<game::CProtoS2CPveBattleStartResp>();
  engine::StreamWriter w;
  start.Write(w);
  const std::string bytes = engine::EncodeFrame(game::MSGID::S2C_PVE_BATTLE_START_RESP, w.bytes());

  struct Arrival {
    bool read = false;
    std::size_t left = 0;
    game::CProtoS2CPveBattleStartResp rec;
  };
  std::vector<Arrival> arrived;
  // The callback is set once and serves both passes. A null reader is recorded as a failed read
  // instead of being dereferenced.
  net().SetMsgCallback(game::MSGID::S2C_PVE_BATTLE_START_RESP, [&](engine::StreamReader* r, int) {
    Arrival& a = arrived.emplace_back();
    a.read = r && a.rec.Read(*r);
    a.left = r ? r->remaining() : 0;
  });

  for (const bool one_byte_at_a_time : {false, true}) {
    SCOPED_TRACE(one_byte_at_a_time ? "one byte at a time" : "whole");
    // Emptied per pass, so the count of one arrival below belongs to this pass.
    arrived.clear();
    if (one_byte_at_a_time) {
      // Stops one byte short of the frame's end, so that no message may be delivered inside the
      // loop.
      for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        peer_.Write(bytes.substr(i, 1));
        // Waiting for the buffer to hold i + 1 bytes makes the client take in each byte before the
        // next is sent; otherwise several could arrive together.
        ASSERT_TRUE(Pump([&] { return net().buffered() == i + 1; })) << "byte " << i;
        ASSERT_TRUE(arrived.empty());
      }
      peer_.Write(bytes.substr(bytes.size() - 1));
    } else {
      peer_.Write(bytes);
    }
    ASSERT_TRUE(Pump([&] { return !arrived.empty(); }));
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0].read);
    EXPECT_EQ(arrived[0].left, 0u);
    EXPECT_TRUE(arrived[0].rec == start);
    // The next pass counts buffered bytes from zero, so a finished frame must leave none behind.
    EXPECT_EQ(net().buffered(), 0u);
  }
}

}  // namespace
