// One TCP connection to a server, non-blocking and driven by Poll() from the frame loop: it
// connects, writes whole frames and cuts arriving bytes into frames. It never calls the game;
// what happened is handed back from Poll() for the network layer to deliver.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"

namespace engine {

class FrameWait;

// Why a connection ended.
enum class NetDrop {
  ConnectFailed,  // refused, unreachable, or the name did not resolve
  ConnectTimeout,
  PeerClosed,     // the server closed the connection
  Lost,           // a read or write error
  Malformed,      // the byte stream announced an impossible frame
};

std::string_view NetDropReason(NetDrop drop);

class TcpConnection {
 public:
  enum class State { Closed, Connecting, Connected };

  struct Happening {
    enum class Kind { Connected, Received, Dropped } kind;
    Frame frame;            // Received
    NetDrop drop{};         // Dropped
    std::string detail;     // Dropped: the system's error text
  };

  TcpConnection();
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Starts connecting (closing any earlier connection); the result comes from Poll().
  void Connect(std::string_view host, uint16_t port);
  // Queues a whole frame; false unless connected.
  bool Send(std::string frame_bytes);
  // Closes at once; nothing more is reported for this connection.
  void Close();

  // Runs the socket work that is ready, without blocking, and appends what happened in order.
  // After a Dropped happening the connection is closed.
  void Poll(std::vector<Happening>& out);
  // What the next Poll() waits for: the socket's input (and its room to write while a connect or
  // a write is under way), at once when the last Poll left handlers ready, a short slice while a
  // host name is being resolved.
  void AddWaits(FrameWait& wait) const;
  static constexpr double kResolveSlice = 1.0 / 60;

  State state() const { return state_; }
  // Counts connections begun; a callback compares it to learn that the connection changed.
  uint64_t generation() const { return generation_; }
  // Bytes of an unfinished frame held back.
  std::size_t buffered() const { return decoder_.buffered(); }

 private:
  struct Io;
  void StartRead();
  void StartWrite();
  void Drop(NetDrop drop, std::string detail);

  std::unique_ptr<Io> io_;
  State state_ = State::Closed;
  uint64_t generation_ = 0;
  FrameDecoder decoder_;
  std::deque<std::string> outgoing_;  // frames waiting for the one write in flight
  bool writing_ = false;
  bool busy_ = false;                 // the last Poll stopped at its bound with work left
  std::vector<Happening> pending_;    // what handlers found during this Poll
};

}  // namespace engine
