/*
 * Runs a real engine against a loopback socket peer and checks what the network layer delivers,
 * reports and refuses. The fixture owns the engine, the peer and a list of login events; a test
 * registers callbacks or waits, lets the peer write raw bytes, then pumps both sides until a
 * condition holds. An arrived frame goes to a pending wait for its id, else to the message
 * callback of that id, else to a console line saying it has no receiver. Socket traffic needs real
 * time through Pump, while time-outs follow the engine clock, which the tests move with Advance.
 * The last test needs no peer and checks masks, notices and the call log alone.
 */
#include "engine/net/network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <asio.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "support/loopback_peer.h"

namespace {

using engine::NetLoginEvent;
using namespace ::testing;

// Holds the payload by value, so a test can check it after the callback has returned and its
// reader is out of reach.
struct Got {
  int id;
  std::string payload;
};

// The param is empty for OnConnect and carries the reason otherwise, such as "closed" or
// "connect_failed". The defaulted comparison lets ElementsAre match whole events in order.
struct Reported {
  NetLoginEvent event;
  std::optional<std::string> param;
  bool operator==(const Reported&) const = default;
};

// The payload a reader still holds, read as one raw run of bytes.
std::string Rest(engine::StreamReader* r) {
  std::string out;
  // A null reader, or one with nothing left, gives an empty string. Zero bytes in the payload are
  // kept, and a read that does not return 0 ends the loop.
  int64_t b = 0;
  while (r && r->remaining() > 0 && r->ReadInt(engine::WireKind::U8, b) == 0) out.push_back(static_cast<char>(b));
  return out;
}

class NetTest : public ::testing::Test {
 protected:
  NetTest() {
    // Events are kept in the order they are reported, and tests compare the whole list, so an
    // unexpected extra event fails a test just as a missing one does.
    eng_.net_login().SetEventCallback([this](NetLoginEvent e, const std::optional<std::string>& p,
                                             const std::vector<std::string>&) { events_.push_back({e, p}); });
  }

  engine::Network& net() { return eng_.net(); }

  // A callback that keeps what it was given.
  engine::Network::MsgFn Keep(std::vector<Got>& into) {
    // The vector is captured by reference, so it must outlive every delivery that can still reach
    // this callback. The reader is drained during the call, not stored.
    return [&into](engine::StreamReader* r, int id) { into.push_back({id, Rest(r)}); };
  }

  // Gives true as soon as done() holds and false if the time limit passes first, so callers must
  // assert the result before reading what they waited for.
  bool Pump(const std::function<bool()>& done) { return peer_.PumpUntil(eng_, done); }

  // Expects events_ to be empty on entry, since it checks that the connect reported exactly one
  // event. It clears the list afterwards, so a test then sees only the events it caused itself.
  void ConnectClient() {
    net().Connect("127.0.0.1", peer_.port());
    // Both ends are awaited: the client can see its connection made before the peer has accepted
    // it, and a write by the peer needs the accepted socket.
    ASSERT_TRUE(Pump([&] { return net().IsConnected() && peer_.HasClient(); }));
    ASSERT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnConnect, std::nullopt}));
    events_.clear();
  }

  engine::Engine eng_{{}};
  test_support::LoopbackPeer peer_;
  std::vector<Reported> events_;
};

TEST_F(NetTest, FramesTravelWholeBothWaysAcrossReadChunks) {
  ConnectClient();
  const std::string big(300 * 1024, 'x');  // several socket reads and writes
  std::vector<Got> got;
  net().SetMsgCallback(9, Keep(got));

  // The explicit length 3 keeps the zero byte in the middle; built from the literal alone, the
  // string would stop after its first byte.
  EXPECT_TRUE(net().Send(7, std::string("\x01\x00\x02", 3)));
  EXPECT_TRUE(net().Send(8, big));
  // Id 0 and an empty payload are both valid, so this must arrive as a frame of its own and not be
  // skipped.
  EXPECT_TRUE(net().Send(0, ""));
  engine::StreamWriter framed;
  framed.ReserveFrameHeader();
  framed.WriteStr("framed");
  EXPECT_TRUE(net().Send(6, std::move(framed)));
  ASSERT_TRUE(Pump([&] { return peer_.Frames().size() == 4; }));
  EXPECT_EQ(peer_.Frames()[3].id, 6u);
  // WriteStr puts a two-byte length before its text, so the payload is 06 00 and then six letters,
  // 8 bytes in all. The reserved header room is not part of it.
  EXPECT_EQ(peer_.Frames()[3].payload, std::string("\x06\x00" "framed", 8));
  EXPECT_EQ(peer_.Frames()[0].id, 7u);
  EXPECT_EQ(peer_.Frames()[0].payload, std::string("\x01\x00\x02", 3));
  EXPECT_EQ(peer_.Frames()[1].payload, big);
  EXPECT_EQ(peer_.Frames()[2].id, 0u);
  EXPECT_EQ(peer_.Frames()[2].payload, "");

  // Both frames go out in one write, so the end of the small one and the start of the 307200-byte
  // one can share a read, and the large one has to be gathered over several.
  peer_.Write(engine::EncodeFrame(9, "ab") + engine::EncodeFrame(9, big));
  ASSERT_TRUE(Pump([&] { return got.size() == 2; }));
  EXPECT_EQ(got[0].id, 9);
  EXPECT_EQ(got[0].payload, "ab");
  EXPECT_EQ(got[1].payload, big);
  EXPECT_THAT(events_, IsEmpty());
}

TEST_F(NetTest, FrameWrittenOneByteAtATimeIsDeliveredOnlyWhenWhole) {
  ConnectClient();
  std::vector<Got> got;
  net().SetMsgCallback(300, Keep(got));
  const std::string bytes = engine::EncodeFrame(300, "hello");
  // The frame is 13 bytes: 4 of length, 4 of id and 5 of "hello". The loop sends the first 12, and
  // the last one is sent after it to complete the frame.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    peer_.Write(bytes.substr(i, 1));
    // Waiting for the exact buffered count proves that this byte was received before the next goes
    // out; otherwise several could arrive together and the partial states would go untested.
    ASSERT_TRUE(Pump([&] { return net().buffered() == i + 1; })) << "byte " << i;
    EXPECT_THAT(got, IsEmpty());
  }
  peer_.Write(bytes.substr(bytes.size() - 1));
  ASSERT_TRUE(Pump([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].id, 300);
  EXPECT_EQ(got[0].payload, "hello");
  EXPECT_EQ(net().buffered(), 0u);
}

TEST_F(NetTest, PeerClosingMidFrameReportsTheDisconnectAndEndsWaits) {
  ConnectClient();
  std::vector<Got> got;
  net().SetMsgCallback(5, Keep(got));
  // No frame with id 6 is sent, so this wait is still pending when the peer closes and shows that
  // a disconnect ends waits and lifts their masks.
  net().Wait(-1, 6, Keep(got));
  ASSERT_TRUE(net().IsInputBlocked());
  // The second frame would be 11 bytes, 8 of header and 3 of "cut". Nine of them leave a complete
  // header and one payload byte in the buffer, the count the console line reports later.
  peer_.Write(engine::EncodeFrame(5, "whole") + engine::EncodeFrame(5, "cut").substr(0, 9));
  // The good frame must be delivered and the partial one buffered before the peer closes, or the 9
  // in the console line would depend on timing.
  ASSERT_TRUE(Pump([&] { return got.size() == 1 && net().buffered() == 9; }));
  peer_.CloseClient();
  ASSERT_TRUE(Pump([&] { return !events_.empty(); }));

  EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnDisconnect, "closed"}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "whole");
  EXPECT_FALSE(net().IsConnected());
  EXPECT_TRUE(net().PendingWaits().empty());
  EXPECT_FALSE(net().IsInputBlocked());
  EXPECT_TRUE(eng_.console().Has("net: connection to 127.0.0.1:" + std::to_string(peer_.port()) +
                                 " closed by the server (9 bytes of an unfinished frame dropped)"));
  EXPECT_FALSE(net().Send(5, "x"));
  EXPECT_TRUE(eng_.console().Has("net: send of message 5 refused: not connected"));
  EXPECT_TRUE(net().HasMsgCallback(5)) << "callbacks outlive the connection";
}

TEST_F(NetTest, MalformedFrameDropsTheConnectionAfterTheFramesBeforeIt) {
  struct Case {
    const char* name;
    uint32_t length;
  };
  // The length field counts the 4-byte id as well as the payload, so 4 is the smallest valid
  // value. The cases are 3 and 0 below it, one past the upper limit, and the largest 32-bit value.
  const Case cases[] = {{"shorter than its id", 3},
                        {"empty", 0},
                        {"over the limit", static_cast<uint32_t>(engine::wire_limits::kMaxFrameBytes + 1)},
                        {"huge", 0xFFFFFFFFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectClient();
    std::vector<Got> got;
    // Each round has its own vector, so the callback for id 1 must be replaced before this round's
    // bytes are written; the previous one refers to a vector that no longer exists.
    net().SetMsgCallback(1, Keep(got));
    engine::StreamWriter header;
    header.WriteInt(engine::WireKind::U32, c.length);
    header.WriteInt(engine::WireKind::U32, 1);
    // A good frame, a bad header and further bytes go out together. The good one must still be
    // delivered, and nothing after the bad length can be read as a frame, because its end is
    // unknown.
    peer_.Write(engine::EncodeFrame(1, "ok") + header.bytes() + "trailing");
    ASSERT_TRUE(Pump([&] { return !events_.empty(); }));
    EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnException, "malformed_frame"}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].payload, "ok");
    EXPECT_FALSE(net().IsConnected());
    EXPECT_TRUE(eng_.console().Has("net: malformed frame from 127.0.0.1:" + std::to_string(peer_.port()) +
                                   " (frame length out of bounds), connection dropped"));
    ASSERT_TRUE(Pump([&] { return peer_.ClientClosed(); })) << "the client closed its socket";
    // Both resets matter: ConnectClient demands a list holding only its own event, and the console
    // line is the same in every round, so an old one would satisfy the next check.
    events_.clear();
    eng_.console().Clear();
  }
}

TEST_F(NetTest, RefusedConnectReportsAnException) {
  uint16_t closed_port;
  {
    // The inner scope destroys the peer before the connect, which leaves a port number that was
    // valid a moment ago but has no listener.
    test_support::LoopbackPeer gone;
    closed_port = gone.port();
  }
  net().Connect("127.0.0.1", closed_port);
  ASSERT_TRUE(Pump([&] { return !events_.empty(); }));
  EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnException, "connect_failed"}));
  EXPECT_TRUE(eng_.console().HasPart("net: connect to 127.0.0.1:" + std::to_string(closed_port) + " failed: "));
  EXPECT_FALSE(net().IsConnecting());
  EXPECT_FALSE(net().IsConnected());
}

TEST_F(NetTest, HostNameIsResolvedBeforeConnecting) {
  net().Connect("localhost", peer_.port());
  ASSERT_TRUE(Pump([&] { return !events_.empty(); }));
  EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnConnect, std::nullopt}));
}

TEST_F(NetTest, ConnectThatIsNotAnsweredTimesOutOnTheEngineClock) {
  test_support::LoopbackPeer full(0);
  ASSERT_TRUE(full.FillBacklog());
  net().Connect("127.0.0.1", full.port(), 5);
  // The pump is expected to run out of time. Its 100 ms are real time and must not count towards
  // the time-out: 0.1 + 4.9 would reach 5 s, yet the check after Advance(4.9) still finds no
  // event.
  ASSERT_FALSE(full.PumpUntil(eng_, [&] { return !events_.empty(); }, std::chrono::milliseconds(100)));
  EXPECT_TRUE(net().IsConnecting());
  eng_.Advance(4.9);
  EXPECT_THAT(events_, IsEmpty());
  eng_.Advance(0.1);
  EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnException, "connect_timeout"}));
  EXPECT_TRUE(eng_.console().Has("net: connect to 127.0.0.1:" + std::to_string(full.port()) +
                                 " timed out after 5 s"));
  EXPECT_FALSE(net().IsConnecting());
  eng_.Advance(10);
  EXPECT_EQ(events_.size(), 1u) << "reported once";
}

TEST_F(NetTest, ReconnectDropsTheOldConnectionWithoutAnEvent) {
  ConnectClient();
  // Connecting again replaces the live connection. If closing the old one were reported, an
  // OnDisconnect would stand beside the single OnConnect expected below.
  net().Connect("127.0.0.1", peer_.port());
  ASSERT_TRUE(Pump([&] { return net().IsConnected(); }));
  EXPECT_THAT(events_, ElementsAre(Reported{NetLoginEvent::OnConnect, std::nullopt}));
  events_.clear();
  net().Disconnect();
  ASSERT_TRUE(Pump([&] { return peer_.ClientClosed(); }));
  // One more frame after the close gives a late event the chance to be reported before the list is
  // checked.
  eng_.Frame();
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_FALSE(net().IsConnected());
}

TEST_F(NetTest, WaitedReplyGoesToTheWaitOnceAndWinsOverTheCallback) {
  ConnectClient();
  std::vector<Got> persistent, waited;
  net().SetMsgCallback(3, Keep(persistent));
  // A wait takes one reply and is then gone. With two waits on id 3, "first" and "second" use them
  // up, and only "third" falls through to the message callback.
  net().Wait(-1, 3, Keep(waited));
  net().Wait(0, 3, Keep(waited));
  EXPECT_TRUE(net().IsInputBlocked());
  peer_.Write(engine::EncodeFrame(3, "first") + engine::EncodeFrame(3, "second") + engine::EncodeFrame(3, "third"));
  ASSERT_TRUE(Pump([&] { return persistent.size() == 1; }));
  ASSERT_EQ(waited.size(), 2u);
  EXPECT_EQ(waited[0].payload, "first");
  EXPECT_EQ(waited[1].payload, "second");
  EXPECT_EQ(persistent[0].payload, "third");
  EXPECT_FALSE(net().IsInputBlocked());
}

TEST_F(NetTest, CancelledWaitsDeliverNothing) {
  ConnectClient();
  std::vector<Got> got;
  net().Wait(-1, 4, Keep(got));
  net().Wait(-1, 5, Keep(got));
  net().Wait(0, 6, Keep(got));
  // CancelWait takes a message id and ends the waits for it, while -1 stands for all ids. After
  // this call the waits for 5 and 6 remain, in the order they were made.
  net().CancelWait(4);
  ASSERT_EQ(net().PendingWaits().size(), 2u);
  EXPECT_EQ(net().PendingWaits()[0].reply_id, 5);
  net().CancelWait(-1);
  EXPECT_TRUE(net().PendingWaits().empty());
  EXPECT_FALSE(net().IsInputBlocked());
  peer_.Write(engine::EncodeFrame(4, "") + engine::EncodeFrame(5, "") + engine::EncodeFrame(6, "z"));
  // Message 6 is written last, so once its line appears, 4 and 5 have been handled too and can be
  // checked without further pumping.
  ASSERT_TRUE(Pump([&] { return eng_.console().Has("net: message 6 has no receiver, 1 bytes dropped"); }));
  EXPECT_THAT(got, IsEmpty());
  EXPECT_TRUE(eng_.console().Has("net: message 4 has no receiver, 0 bytes dropped"));
  EXPECT_TRUE(net().IsConnected()) << "an id without a receiver keeps the connection";
}

TEST_F(NetTest, EndingAWaitByItsTicketLeavesTheOtherWaitsOfItsId) {
  ConnectClient();
  std::vector<Got> got;
  // Both waits share id 4, so only their tickets tell them apart. Ending the second must leave the
  // older one to take the next reply.
  const auto first = net().Wait(0, 4, Keep(got));
  const auto second = net().Wait(-1, 4, Keep(got));
  EXPECT_NE(first, second);
  net().ClearCalls();
  EXPECT_TRUE(net().EndWait(second));
  EXPECT_FALSE(net().EndWait(second)) << "already ended";
  EXPECT_FALSE(net().IsWaitPending(second));
  ASSERT_EQ(net().PendingWaits().size(), 1u);
  EXPECT_EQ(net().PendingWaits()[0].ticket, first);
  EXPECT_EQ(net().PendingWaits()[0].mode, 0);
  // The log names the message id, not the ticket, and holds one entry although EndWait was called
  // twice: ending a wait that is already gone logs nothing.
  EXPECT_THAT(net().Calls(), ElementsAre("EndWait 4"));

  peer_.Write(engine::EncodeFrame(4, "a") + engine::EncodeFrame(4, "b"));
  ASSERT_TRUE(Pump([&] { return eng_.console().Has("net: message 4 has no receiver, 1 bytes dropped"); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "a");
  EXPECT_FALSE(net().IsWaitPending(first)) << "a delivered wait has ended";
  EXPECT_FALSE(net().EndWait(first));
  EXPECT_FALSE(net().IsInputBlocked());
  // Zero is returned when no wait was made, so it never names a pending one.
  EXPECT_EQ(net().Wait(0, 4, {}), 0u) << "no function, no wait";
}

TEST_F(NetTest, WaitTimeOutEndsTheWaitAndALateReplyIsDropped) {
  ConnectClient();
  net().SetWaitTimeout(10);
  std::vector<Got> got;
  // The time-out handler runs once, inside the engine boundary, after the wait is gone.
  std::vector<std::string> timed_out;
  net().Wait(-1, 3, Keep(got), [&] {
    // The count shows that the wait has already left the list when its handler runs, so a handler
    // can start a new wait for the same id without meeting the old one.
    timed_out.push_back(std::to_string(net().PendingWaits().size()) + (eng_.InCall() ? " in a call" : " outside"));
  });
  // The server is heard meanwhile: it is there, it only does not answer.
  std::vector<Got> other;
  net().SetMsgCallback(5, Keep(other));
  peer_.SendFrame(5, "alive");
  ASSERT_TRUE(Pump([&] { return other.size() == 1; }));
  // The limit is 10 s, so 9.5 leaves the wait masked and a further 0.5 ends it exactly at the
  // limit.
  eng_.Advance(9.5);
  EXPECT_TRUE(net().IsInputBlocked());
  EXPECT_THAT(timed_out, IsEmpty());
  eng_.Advance(0.5);
  EXPECT_FALSE(net().IsInputBlocked());
  EXPECT_TRUE(net().PendingWaits().empty());
  EXPECT_TRUE(eng_.console().Has("net: wait for message 3 timed out after 10 s"));
  EXPECT_THAT(timed_out, ElementsAre("0 in a call"));
  eng_.Advance(20);
  EXPECT_EQ(timed_out.size(), 1u);
  peer_.SendFrame(3, "late");
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("net: message 3 has no receiver"); }));
  EXPECT_THAT(got, IsEmpty());

  net().SetWaitTimeout(0);  // never
  net().Wait(-1, 3, Keep(got));
  // With the limit set to 0 no span of time ends the wait; a million seconds later it is still
  // pending.
  eng_.Advance(1e6);
  EXPECT_EQ(net().PendingWaits().size(), 1u);
}

// A wait that keeps late lifts its mask at its time-out and stays, overdue, for the reply the
// server still owes: it is delivered once to the wait, before the message callback of its id,
// and after it the id's arrivals go on as before. A cancel and the end of the connection still
// end it with nothing delivered.
TEST_F(NetTest, AWaitThatKeepsLateTakesItsReplyAfterItsTimeOutUntilACancelOrTheConnectionEnds) {
  ConnectClient();
  net().SetWaitTimeout(10);
  std::vector<Got> got, persistent;
  int timed_out = 0;
  net().SetMsgCallback(3, Keep(persistent));
  // The last two arguments ask for a mask and for keeping the wait after its time-out. The wait
  // made next leaves them at their defaults, so it ends for good when its time runs out.
  const auto late = net().Wait(-1, 3, Keep(got), [&] { ++timed_out; }, true, true);
  const auto dropped = net().Wait(-1, 4, Keep(got), [&] { ++timed_out; });
  eng_.Advance(10);
  EXPECT_EQ(timed_out, 2);
  EXPECT_FALSE(net().IsInputBlocked()) << "the overdue wait masks nothing";
  EXPECT_TRUE(net().IsWaitOverdue(late));
  EXPECT_FALSE(net().IsWaitPending(dropped));
  ASSERT_EQ(net().PendingWaits().size(), 1u);
  EXPECT_TRUE(net().PendingWaits()[0].overdue);
  // These 100 s count from the time-out and not from the start of the wait, which is the figure
  // the console line gives when the reply arrives.
  eng_.Advance(100);
  EXPECT_EQ(timed_out, 2) << "an overdue wait runs out only once";
  EXPECT_TRUE(eng_.console().Has("net: wait for message 3 timed out after 10 s"));

  // "late" goes to the overdue wait, "next" to the callback because that wait is now used up, and
  // "lost" to nobody because the wait for 4 ended at its time-out.
  peer_.Write(engine::EncodeFrame(3, "late") + engine::EncodeFrame(3, "next") + engine::EncodeFrame(4, "lost"));
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("net: message 4 has no receiver"); }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "late");
  ASSERT_EQ(persistent.size(), 1u);
  EXPECT_EQ(persistent[0].payload, "next");
  EXPECT_TRUE(eng_.console().Has("net: message 3 answers its wait 100 s after it timed out"));
  EXPECT_FALSE(net().IsWaitPending(late));

  // Cancelled, by its id or its ticket, an overdue wait delivers nothing.
  net().CancelMsg(3);
  const auto by_ticket = net().Wait(-1, 3, Keep(got), {}, true, true);
  net().Wait(-1, 5, Keep(got), {}, true, true);
  eng_.Advance(10);
  EXPECT_TRUE(net().EndWait(by_ticket));
  net().CancelWait(5);
  peer_.Write(engine::EncodeFrame(3, "a") + engine::EncodeFrame(5, "b"));
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("net: message 5 has no receiver"); }));
  EXPECT_EQ(got.size(), 1u);

  // A new connection ends it too.
  net().Wait(-1, 3, Keep(got), {}, true, true);
  eng_.Advance(10);
  net().Connect("127.0.0.1", peer_.port());
  // Checked straight after Connect, without pumping: the old waits end when the new connection is
  // started, not when it is established.
  EXPECT_TRUE(net().PendingWaits().empty());
  EXPECT_TRUE(eng_.console().Has("net: 1 pending wait(s) ended by a new connection"));
}

// A server that sends nothing at all while waits run is not taken for gone: the heartbeat
// awaits no answer, so silence says nothing of the connection. Every wait, masked or not, ends
// by its time-out handler and the connection stays; only the transport ends it.
TEST_F(NetTest, WaitsThatRunOutOnASilentServerRunTheirHandlersAndKeepTheConnection) {
  ConnectClient();
  net().SetWaitTimeout(10);
  std::vector<std::string> handled;
  std::vector<Got> got;
  net().Wait(-1, 3, Keep(got), [&] { handled.push_back("masked 3"); });
  // The false makes this wait unmasked. It must time out like the masked one, and the handlers run
  // in the order the waits were made.
  net().Wait(-1, 4, Keep(got), [&] { handled.push_back("unmasked 4"); }, false);
  eng_.Advance(10);
  EXPECT_THAT(handled, ElementsAre("masked 3", "unmasked 4"));
  EXPECT_TRUE(net().IsConnected());
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_FALSE(net().IsInputBlocked());
  EXPECT_TRUE(net().PendingWaits().empty());
  EXPECT_FALSE(eng_.console().HasPart("lost"));
  // The connection still carries what the server sends next.
  net().SetMsgCallback(3, Keep(got));
  peer_.SendFrame(3, "late");
  ASSERT_TRUE(Pump([&] { return got.size() == 1; }));
  EXPECT_EQ(got[0].payload, "late");
}

TEST_F(NetTest, TheFrameLoopSleepsOnTheSocketAndHandlesAReplyInTheFrameItArrives) {
  ConnectClient();
  std::vector<Got> got;
  net().SetMsgCallback(3, Keep(got));
  engine::FrameWait idle;
  eng_.AddWaits(idle);
  ASSERT_EQ(idle.watched().size(), 1u) << "the connection's socket";
  // With no wait pending the network sets no limit on the sleep, so only the socket can wake the
  // loop.
  EXPECT_EQ(idle.timeout(), std::nullopt);
  net().SetWaitTimeout(10);
  net().Wait(-1, 4, Keep(got));
  eng_.Advance(4);
  engine::FrameWait waiting;
  eng_.AddWaits(waiting);
  // Four of the ten seconds have passed, so the loop may sleep at most 6 s before the time-out has
  // to be handled.
  EXPECT_DOUBLE_EQ(*waiting.timeout(), 6) << "the wait's time-out";

  peer_.SendFrame(3, "now");
  waiting.Sleep(30);
  // The socket was listed in the first FrameWait but is looked up in the second; this works
  // because both were filled from the same open connection.
  EXPECT_TRUE(waiting.Ready(idle.watched().front()));
  // Advancing by 0 runs a frame without moving the clock, so the delivery comes from the socket
  // and not from passing time.
  eng_.Advance(0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "now");
}

TEST_F(NetTest, CallbacksRunInsideTheEngineBoundary) {
  ConnectClient();
  std::vector<std::string> order;
  eng_.events().Register(77, [&](int, const engine::EventArgs&) { order.push_back("event"); });
  bool thrown = false;
  net().SetMsgCallback(1, [&](engine::StreamReader*, int) {
    if (!thrown) {
      thrown = true;
      // The error ends this one call and is written to the console; the connection and the later
      // messages go on. The second frame with id 1 takes the other path.
      throw engine::ScriptError("bad record");
    }
    // An event raised inside a callback is held until the callback returns, but is delivered
    // before the next message. That gives "callback ends", "event", "next message".
    eng_.events().Raise(77);
    order.push_back("callback ends");
  });
  net().SetMsgCallback(2, [&](engine::StreamReader*, int) { order.push_back("next message"); });
  peer_.Write(engine::EncodeFrame(1, "") + engine::EncodeFrame(1, "") + engine::EncodeFrame(2, ""));
  ASSERT_TRUE(Pump([&] { return order.size() == 3; }));
  EXPECT_THAT(order, ElementsAre("callback ends", "event", "next message"));
  EXPECT_TRUE(eng_.console().Has("script error in net: bad record"));
}

TEST_F(NetTest, FrameLoopRunFromACallbackDeliversNothingInsideIt) {
  ConnectClient();
  std::vector<std::string> order;
  net().SetMsgCallback(1, [&](engine::StreamReader* r, int) {
    const std::string text = Rest(r);
    order.push_back(text + " begins");
    if (text == "a") {
      peer_.SendFrame(1, "b");
      // The nested loop runs for 50 ms of real time so that "b" can reach the client while the
      // callback for "a" is still active; its delivery has to wait until that callback returns.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
      while (std::chrono::steady_clock::now() < until) eng_.Frame();
    }
    order.push_back(text + " ends");
  });
  peer_.SendFrame(1, "a");
  ASSERT_TRUE(Pump([&] { return order.size() == 4; }));
  EXPECT_THAT(order, ElementsAre("a begins", "a ends", "b begins", "b ends"));
}

TEST_F(NetTest, CallbackThatDisconnectsStopsTheRestOfTheBatch) {
  ConnectClient();
  std::vector<Got> got;
  net().SetMsgCallback(1, [&](engine::StreamReader* r, int id) {
    got.push_back({id, Rest(r)});
    // The callback removes its own registration and still uses its captured this on the next line,
    // so the running function has to outlive its entry in the table.
    net().CancelMsg(1);
    net().Disconnect();
  });
  peer_.Write(engine::EncodeFrame(1, "a") + engine::EncodeFrame(1, "b"));
  ASSERT_TRUE(Pump([&] { return !got.empty(); }));
  ASSERT_TRUE(Pump([&] { return peer_.ClientClosed(); }));
  eng_.Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, "a");
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_FALSE(eng_.console().HasPart("no receiver")) << "the second frame was never delivered";
}

TEST_F(NetTest, SendsThatCannotGoAreRefused) {
  EXPECT_FALSE(net().Send(1, "x"));
  EXPECT_TRUE(eng_.console().Has("net: send of message 1 refused: not connected"));
  ConnectClient();
  EXPECT_FALSE(net().Send(-2, "x"));
  EXPECT_TRUE(eng_.console().Has("net: send of message -2 refused: not a message id"));
  // The payload is the limit minus 3, and the 4-byte id brings it to one byte over. Dropping one
  // byte below makes the frame exactly as large as allowed.
  const std::string over(engine::wire_limits::kMaxFrameBytes - 3, '\0');
  EXPECT_FALSE(net().Send(1, over));
  EXPECT_TRUE(eng_.console().Has("net: send of message 1 refused: " + std::to_string(over.size()) +
                                 " bytes pass the frame limit"));
  EXPECT_TRUE(net().Send(1, std::string_view(over).substr(1)));  // exactly at the limit
  ASSERT_TRUE(Pump([&] { return peer_.Frames().size() == 1; }));
  EXPECT_EQ(peer_.Frames()[0].payload.size(), over.size() - 1);
}

TEST(NetWaiting, MasksNoticeAndCallLog) {
  engine::Engine eng({});
  auto& net = eng.net();
  EXPECT_FALSE(net.IsInputBlocked());
  net.OpenMask(100000);
  net.OpenMask(100000);
  net.OpenMask(7);
  // Masks are not counted: one close undoes both opens of 100000. Input stays blocked here only
  // through mask 7, which is why closing that one unblocks it.
  net.CloseMask(100000);
  EXPECT_TRUE(net.IsInputBlocked());
  EXPECT_TRUE(net.IsMaskOpen(7));
  net.CloseMask(7);
  EXPECT_FALSE(net.IsInputBlocked());
  net.CloseMask(7);  // already closed: nothing changes

  net.Wait(-1, 3, [](engine::StreamReader*, int) {});
  net.OpenMask(8);
  // Lifts the mask of a pending wait along with the masks opened by hand, but leaves the wait
  // itself in the list to take its reply.
  net.CancelAllMasks();
  EXPECT_FALSE(net.IsInputBlocked()) << "the wait stays, its mask is lifted";
  ASSERT_EQ(net.PendingWaits().size(), 1u);
  EXPECT_FALSE(net.PendingWaits()[0].masked);

  net.ShowNotice(0, "");
  EXPECT_EQ(net.notice()->mode, 0);
  net.ShowNotice(-1, "wait");
  EXPECT_EQ(net.notice()->text, "wait");
  net.WithdrawNotice();
  EXPECT_FALSE(net.notice().has_value());

  net.SetMsgCallback(4, {});  // no function: nothing registered
  net.Wait(0, 4, {});
  EXPECT_FALSE(net.HasMsgCallback(4));
  net.SetMsgCallback(4, [](engine::StreamReader*, int) {});
  net.CancelMsg(4);
  EXPECT_FALSE(net.HasMsgCallback(4));
  // The log keeps calls that change nothing, such as the second close of 7, but not the callback
  // and the wait for 4 given without a function. Its order is the order of the calls.
  EXPECT_THAT(net.Calls(),
              ElementsAre("OpenMask 100000", "OpenMask 100000", "OpenMask 7", "CloseMask 100000", "CloseMask 7",
                          "CloseMask 7", "Wait -1 3", "OpenMask 8", "CancelAllMasks", "ShowNotice 0 ",
                          "ShowNotice -1 wait", "WithdrawNotice", "MsgCallback 4", "CancelMsg 4"));
}

}  // namespace
