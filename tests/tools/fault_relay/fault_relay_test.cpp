// The fault relay between a client and a server: a late frame keeps the server's order, a held
// one lets the others pass, a timed fault lets its frames go by itself; the program refuses what
// it cannot play.
#include "tools/fault_relay/fault_relay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_peer.h"

namespace {

using namespace ::testing;
using fault_relay::FaultRelay;

// Runs a FaultRelay between a loopback server and a TCP client, all polled in turn on the test's
// own thread, so nothing moves unless a test keeps polling. The server sends frames under two ids,
// one that the relay is told to fault and one that it isn't, and the payloads the client receives
// show the order in which they came through. A separate test restarts a relay on a fixed port, and
// the last one runs the relay program and looks only at its exit status.
constexpr uint32_t kOther = 7;
constexpr uint32_t kFaulty = 9;

class FaultRelayRoad : public Test {
 protected:
  // Ends only when the server has seen a client, which happens through the relay, so a test can
  // send frames at once.
  void SetUp() override {
    ASSERT_FALSE(server_.failed());
    ASSERT_FALSE(relay_.failed());
    client_.Connect("127.0.0.1", relay_.port());
    ASSERT_TRUE(Until([&] { return server_.HasClient(); }));
  }
  // Polls the three until done() holds, within limit.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      // Server, relay, client: a frame sent by the server can cross to the client in one round,
      // though it may take several.
      server_.Poll();
      relay_.Poll();
      std::vector<engine::TcpConnection::Happening> happened;
      client_.Poll(happened);
      for (auto& h : happened)
        if (h.kind == engine::TcpConnection::Happening::Kind::Received) received_.push_back(h.frame.payload);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One last look after the deadline, for a condition that came true in the final round or while
    // the thread slept.
    return done();
  }
  void ServerSends(std::vector<std::pair<uint32_t, std::string>> frames) {
    for (auto& [id, payload] : frames) server_.SendFrame(id, payload);
  }
  void Wait(std::chrono::milliseconds time) {
    // The condition never holds, so the full time is spent polling. A plain sleep would move no
    // frames, and a frame the relay wrongly let through would go unseen.
    Until([] { return false; }, time);
  }

  test_support::LoopbackPeer server_;
  // Takes the server's port, so `server_` must stay declared above it: members are initialized in
  // order of declaration.
  FaultRelay relay_{server_.port()};
  engine::TcpConnection client_;
  std::vector<std::string> received_;
};

TEST_F(FaultRelayRoad, ALateFrameKeepsEveryLaterFrameBehindItInTheServersOrder) {
  relay_.SetFault(FaultRelay::Fault::Late, kFaulty);
  ServerSends({{kOther, "a"}, {kFaulty, "b"}, {kOther, "c"}});
  ASSERT_TRUE(Until([&] { return received_.size() == 1; }));
  // Gives "c" time to overtake the late "b"; without the wait the next check could pass merely
  // because "c" had not arrived yet.
  Wait(std::chrono::milliseconds(100));
  EXPECT_THAT(received_, ElementsAre("a"));
  relay_.Release();
  ASSERT_TRUE(Until([&] { return received_.size() == 3; }));
  EXPECT_THAT(received_, ElementsAre("a", "b", "c"));
  // Played once: the next frame of the id passes.
  ServerSends({{kFaulty, "d"}});
  EXPECT_TRUE(Until([&] { return received_.size() == 4; }));
}

TEST_F(FaultRelayRoad, AHeldFrameLetsTheOthersPass) {
  relay_.SetFault(FaultRelay::Fault::Hold, kFaulty);
  ServerSends({{kOther, "a"}, {kFaulty, "b"}, {kOther, "c"}});
  // Two payloads arrive without a release: "a" and "c" pass while "b" stays behind.
  ASSERT_TRUE(Until([&] { return received_.size() == 2; }));
  EXPECT_THAT(received_, ElementsAre("a", "c"));
  relay_.Release();
  ASSERT_TRUE(Until([&] { return received_.size() == 3; }));
  EXPECT_EQ(received_.back(), "b");
}

TEST_F(FaultRelayRoad, ATimedFaultLetsItsFramesGoByItselfAndARepeatedOnePlaysOnEachFrame) {
  relay_.SetFault(FaultRelay::Fault::Late, kFaulty, 0.3, /*repeat=*/true);
  // Taken before the frames are sent, so the measured time covers the whole 0.3 second delay and
  // can't come out short.
  const auto start = std::chrono::steady_clock::now();
  ServerSends({{kFaulty, "b"}, {kOther, "c"}});
  ASSERT_TRUE(Until([&] { return received_.size() == 2; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_THAT(received_, ElementsAre("b", "c"));
  ServerSends({{kFaulty, "d"}});
  // 100 ms is well within the 300 ms delay, so "d" must still be missing and the count stays at 2.
  // The wait after it then sees "d" come without any Release.
  Wait(std::chrono::milliseconds(100));
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_TRUE(Until([&] { return received_.size() == 3; }));
}

// A relay started again on the port of one that just stopped, its connection lingering, listens
// there at once; a second relay on a port in use is refused.
TEST(FaultRelayPort, ARelayStartedAgainOnThePortOfOneJustStoppedListensThere) {
  test_support::LoopbackPeer server;
  ASSERT_FALSE(server.failed());
  auto relay = std::make_unique<FaultRelay>(server.port());
  ASSERT_FALSE(relay->failed());
  const uint16_t port = relay->port();
  engine::TcpConnection client;
  client.Connect("127.0.0.1", port);
  const auto until = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      server.Poll();
      // The relay is null once it has been reset below, while the same loop still has to poll the
      // client until it notices the close.
      if (relay) relay->Poll();
      std::vector<engine::TcpConnection::Happening> happened;
      client.Poll(happened);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  ASSERT_TRUE(until([&] { return server.HasClient(); }));
  relay.reset();  // closes the client's connection from the relay's side first
  ASSERT_TRUE(until([&] { return client.state() == engine::TcpConnection::State::Closed; }));

  FaultRelay again(server.port(), port);
  EXPECT_FALSE(again.failed()) << again.error();
  EXPECT_EQ(again.port(), port);
  // `again` is still alive and listening here, which is what makes the port taken for this one.
  FaultRelay beside(server.port(), port);
  EXPECT_TRUE(beside.failed());
}

TEST(FaultRelayProgram, RefusesWhatItCannotPlay) {
  const std::string program = FAULT_RELAY_PROGRAM;
  const auto status = [&](const std::string& args) {
    // `std::system` gives a wait status, not the exit code, so it is unpacked here. A program
    // ended by a signal yields -1, which matches neither 0 nor 2 and fails the check.
    const int s = std::system((program + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  };
  EXPECT_EQ(status("--help"), 0);
  EXPECT_EQ(status(""), 2);
  EXPECT_EQ(status("--server 10.0.0.1:4000"), 2);
  EXPECT_EQ(status("--server 4000 --fault late"), 2);
  EXPECT_EQ(status("--server 4000 --fault slow --on S2C_PLAYER_CHAT_RESP"), 2);
  EXPECT_EQ(status("--server 4000 --fault late --on S2C_NO_SUCH_MESSAGE"), 2);
  EXPECT_EQ(status("--server 4000 --fault late --on S2C_PLAYER_CHAT_RESP --seconds -1"), 2);
}

}  // namespace
