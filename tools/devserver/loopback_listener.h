// A listener on 127.0.0.1, polled from its owner's thread: it accepts one client at a time
// (a new one replaces the earlier), cuts what the client sends into frames and writes bytes
// back. The local server and the tests' peers are built on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_wait.h"
#include "engine/net/stream.h"

namespace devserver {

class LoopbackListener {
 public:
  // Port 0 takes any free port. A backlog of 0 with one connection parked in it (FillBacklog)
  // makes later connects hang. failed() tells whether the port could be taken.
  explicit LoopbackListener(int backlog = 16, uint16_t port = 0);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  uint16_t port() const { return port_; }

  // Accepts a waiting client and reads what it sent; never blocks, and runs at most
  // kHandlersPerPoll socket completions, so that a client that streams bytes without end cannot
  // hold the poll.
  static constexpr int kHandlersPerPoll = 64;
  void Poll();
  // What the next Poll() waits for: a client to accept, the client's bytes, or nothing when the
  // last Poll stopped at its bound or left frames untaken.
  void AddWaits(engine::FrameWait& wait) const;
  bool HasClient() const;
  // True once the client closed its side.
  bool ClientClosed() const { return client_closed_; }
  // Counts the clients accepted so far.
  uint64_t clients() const;
  // The peers ("127.0.0.1:<port>") of the clients accepted since the last call, in order; a
  // client replaced within the same poll is listed too.
  std::vector<std::string> TakeAccepted();

  // Raw bytes to the client, written whole before returning; false when that failed, or when the
  // client made no room for them within kWriteWaitMs, which closes the connection.
  static constexpr int kWriteWaitMs = 2000;
  bool Write(std::string_view bytes);
  bool SendFrame(uint32_t id, std::string_view payload) { return Write(engine::EncodeFrame(id, payload)); }
  void CloseClient();
  // Closes the client and stops listening.
  void Close();

  // Frames the current client sent and TakeFrames has not handed over, in order; false from
  // Malformed() when its bytes did not frame.
  const std::vector<engine::Frame>& Frames() const { return frames_; }
  // The frames not taken yet, handed over once (the listener keeps none of them), at most max of
  // them (the oldest).
  std::vector<engine::Frame> TakeFrames(std::size_t max = SIZE_MAX);
  // Frames that arrived and are not taken yet.
  std::size_t Untaken() const { return frames_.size(); }
  bool Malformed() const { return malformed_; }

  // Parks a connection of the listener's own in the listen queue. False when it could not.
  bool FillBacklog();

 private:
  struct Io;
  void StartAccept();
  void StartRead();

  std::unique_ptr<Io> io_;
  std::string error_;
  uint16_t port_ = 0;
  bool client_closed_ = false;
  bool malformed_ = false;
  bool busy_ = false;       // the last Poll stopped at its bound with work left
  bool accepting_ = false;  // an accept is under way
  engine::FrameDecoder decoder_;
  std::vector<engine::Frame> frames_;
};

}  // namespace devserver
