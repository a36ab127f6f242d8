// A relay on 127.0.0.1 between the client and a server, polled from its owner's thread: it
// passes the client's frames up and the server's frames back, and plays one fault on the first
// server frame of a chosen id (on every such frame when asked to repeat it). A client that
// connects again gets a new upstream connection. The end-to-end tests and the program
// `fault_relay` are built on it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_wait.h"
#include "engine/net/stream.h"
#include "engine/net/tcp_connection.h"
#include "tools/devserver/loopback_listener.h"

namespace fault_relay {

class FaultRelay {
 public:
  enum class Fault {
    None,
    DropBefore,   // the connection closes instead of passing the frame on
    DropAfter,    // the frame passes, then the connection closes
    CutThenDrop,  // half of the frame's bytes pass, then the connection closes
    Cut,          // half of the frame's bytes pass; the connection stays
    Hold,         // the frame is kept back until Release() (or its seconds); the others pass
    Late,         // the frame and every server frame after it are kept back, in order, until
                  // Release() (or its seconds): the server as it is heard after a silence
    BadLength,    // a frame header whose length is below the least one passes in its place
  };

  explicit FaultRelay(uint16_t server_port, uint16_t port = 0) : server_port_(server_port), listener_(16, port) {}

  bool failed() const { return listener_.failed(); }
  const std::string& error() const { return listener_.error(); }
  uint16_t port() const { return listener_.port(); }
  // The fault for the first server frame of id; it is played once, or on every frame of id with
  // repeat. A Hold or Late with seconds above 0 lets its frames go by itself once they have been
  // kept that long (wall-clock seconds); with 0 only Release() does.
  void SetFault(Fault fault, uint32_t id, double seconds = 0, bool repeat = false) {
    fault_ = fault;
    fault_id_ = id;
    seconds_ = seconds;
    repeat_ = repeat;
    played_ = false;
  }
  bool played() const { return played_; }
  // Where the relay says what it did ("S2C_X held for 40 s"); nothing by default.
  void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  // Passes the kept frames on to the client, in order.
  void Release();
  void Poll();
  // What the next Poll() waits for: the client, the server, or a kept frame falling due.
  void AddWaits(engine::FrameWait& wait) const;

 private:
  void FromServer(engine::Frame& frame);
  void DropClient();
  void Log(const std::string& line) const {
    if (log_) log_(line);
  }

  uint16_t server_port_;
  devserver::LoopbackListener listener_;
  engine::TcpConnection upstream_;
  uint64_t client_ = 0;                       // the listener's count of the client served
  std::vector<std::string> to_server_;        // the client's frames until the upstream connects
  std::vector<engine::Frame> held_;
  bool late_ = false;                         // a Late fault keeps every server frame back
  std::optional<std::chrono::steady_clock::time_point> release_at_;
  Fault fault_ = Fault::None;
  uint32_t fault_id_ = 0;
  double seconds_ = 0;
  bool repeat_ = false;
  bool played_ = false;
  std::function<void(const std::string&)> log_;
};

}  // namespace fault_relay
