// A test server on 127.0.0.1 with an ephemeral port, polled from the test's own thread: it
// accepts the client, records the frames the client sends and writes raw bytes back.
#pragma once
#include <chrono>
#include <functional>

#include "tools/devserver/loopback_listener.h"

namespace engine {
class Engine;
}

namespace test_support {

class LoopbackPeer : public devserver::LoopbackListener {
 public:
  using LoopbackListener::LoopbackListener;

  // Polls this peer and engine frames until done() holds or the limit passes.
  bool PumpUntil(engine::Engine& eng, const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));
};

}  // namespace test_support
