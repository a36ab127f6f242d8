// A test server on 127.0.0.1 with an ephemeral port, polled from the test's own thread: it
// accepts the client, records the frames the client sends and writes raw bytes back.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"

namespace engine {
class Engine;
}

namespace test_support {

class LoopbackPeer {
 public:
  // backlog 0 with one connection parked in it (FillBacklog) makes later connects hang.
  explicit LoopbackPeer(int backlog = 16);
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  uint16_t port() const { return port_; }

  // Accepts a waiting client (replacing an earlier one) and reads what it sent; never blocks.
  void Poll();
  bool HasClient() const;
  // True once the client closed its side.
  bool ClientClosed() const { return client_closed_; }

  // Raw bytes to the client, written whole before returning.
  void Write(std::string_view bytes);
  void SendFrame(uint32_t id, std::string_view payload) { Write(engine::EncodeFrame(id, payload)); }
  void CloseClient();

  // Frames the client sent, in order; false from Malformed() when its bytes did not frame.
  const std::vector<engine::Frame>& Frames() const { return frames_; }
  bool Malformed() const { return malformed_; }

  // Parks a connection of the peer's own in the listen queue, so that with backlog 0 the
  // queue is full and nothing is accepted. Gives false when it could not.
  bool FillBacklog();

  // Polls this peer and engine frames until done() holds or the limit passes.
  bool PumpUntil(engine::Engine& eng, const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  struct Io;
  void StartAccept();
  void StartRead();

  std::unique_ptr<Io> io_;
  uint16_t port_ = 0;
  bool accepting_ = false;
  bool client_closed_ = false;
  bool malformed_ = false;
  engine::FrameDecoder decoder_;
  std::vector<engine::Frame> frames_;
};

}  // namespace test_support
