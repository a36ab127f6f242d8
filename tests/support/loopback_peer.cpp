/*
 * Alternates the peer's polling with engine frames on the calling thread until a condition holds
 * or time runs out.
 */
#include "support/loopback_peer.h"

#include <thread>

#include "engine/core/engine.h"

namespace test_support {

bool LoopbackPeer::PumpUntil(engine::Engine& eng, const std::function<bool()>& done,
                             std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    Poll();
    eng.Frame();
    if (done()) return true;
    // Tested after done(), so even a zero limit gets one full round.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace test_support
