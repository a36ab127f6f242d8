// A relay on 127.0.0.1 between the client and a server, polled from the test's own thread: it
// passes the client's frames up and the server's frames back, and plays one fault on the first
// server frame of a chosen id. A client that connects again gets a new upstream connection.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/stream.h"
#include "engine/net/tcp_connection.h"
#include "tools/devserver/loopback_listener.h"

namespace test_support {

class FaultRelay {
 public:
  enum class Fault {
    None,
    DropBefore,   // the connection closes instead of passing the frame on
    DropAfter,    // the frame passes, then the connection closes
    CutThenDrop,  // half of the frame's bytes pass, then the connection closes
    Cut,          // half of the frame's bytes pass; the connection stays
    Hold,         // the frame is kept back until Release(); the connection stays
    BadLength,    // a frame header whose length is below the least one passes in its place
  };

  explicit FaultRelay(uint16_t server_port) : server_port_(server_port) {}

  bool failed() const { return listener_.failed(); }
  uint16_t port() const { return listener_.port(); }
  // The fault for the first server frame of id; it is played once.
  void SetFault(Fault fault, uint32_t id) {
    fault_ = fault;
    fault_id_ = id;
    played_ = false;
  }
  bool played() const { return played_; }
  // Passes the held frames on to the client.
  void Release();
  void Poll();

 private:
  void FromServer(engine::Frame& frame);
  void DropClient();

  uint16_t server_port_;
  devserver::LoopbackListener listener_;
  engine::TcpConnection upstream_;
  uint64_t client_ = 0;                       // the listener's count of the client served
  std::vector<std::string> to_server_;        // the client's frames until the upstream connects
  std::vector<engine::Frame> held_;
  Fault fault_ = Fault::None;
  uint32_t fault_id_ = 0;
  bool played_ = false;
};

}  // namespace test_support
