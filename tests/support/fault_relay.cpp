#include "support/fault_relay.h"

namespace test_support {

void FaultRelay::Poll() {
  listener_.Poll();
  if (listener_.clients() != client_ && listener_.HasClient()) {
    client_ = listener_.clients();
    to_server_.clear();
    held_.clear();
    listener_.TakeFrames();
    upstream_.Connect("127.0.0.1", server_port_);
  }
  for (engine::Frame& frame : listener_.TakeFrames()) to_server_.push_back(engine::EncodeFrame(frame.id, frame.payload));
  if (listener_.ClientClosed() && upstream_.state() != engine::TcpConnection::State::Closed) upstream_.Close();
  // Frames the client sends before the upstream connection is up wait in to_server_, in order.
  if (upstream_.state() == engine::TcpConnection::State::Connected) {
    for (std::string& bytes : to_server_) upstream_.Send(std::move(bytes));
    to_server_.clear();
  }
  std::vector<engine::TcpConnection::Happening> happened;
  upstream_.Poll(happened);
  for (auto& h : happened) {
    if (h.kind == engine::TcpConnection::Happening::Kind::Received) {
      FromServer(h.frame);
    } else if (h.kind == engine::TcpConnection::Happening::Kind::Dropped) {
      listener_.CloseClient();
      return;
    }
    // A fault may have closed both sides through DropClient, so the remaining happenings of this
    // batch are discarded.
    if (upstream_.state() == engine::TcpConnection::State::Closed) return;
  }
}

void FaultRelay::FromServer(engine::Frame& frame) {
  if (played_ || fault_ == Fault::None || frame.id != fault_id_) {
    listener_.SendFrame(frame.id, frame.payload);
    return;
  }
  played_ = true;
  const std::string bytes = engine::EncodeFrame(frame.id, frame.payload);
  switch (fault_) {
    case Fault::None:
      break;
    case Fault::DropBefore:
      DropClient();
      break;
    case Fault::DropAfter:
      listener_.Write(bytes);
      DropClient();
      break;
    case Fault::CutThenDrop:
      // Integer halving: an 11-byte frame is cut to its first 5 bytes.
      listener_.Write(std::string_view(bytes).substr(0, bytes.size() / 2));
      DropClient();
      break;
    case Fault::Cut:
      listener_.Write(std::string_view(bytes).substr(0, bytes.size() / 2));
      break;
    case Fault::Hold:
      // Later frames overtake the held one, which waits for Release or is discarded when a new
      // client connects.
      held_.push_back(std::move(frame));
      break;
    case Fault::BadLength:
      // The explicit 4 keeps the zero bytes, which would otherwise end the string after \x02.
      listener_.Write(std::string("\x02\x00\x00\x00", 4) + bytes.substr(4));
      break;
  }
}

void FaultRelay::Release() {
  for (const engine::Frame& frame : held_) listener_.SendFrame(frame.id, frame.payload);
  held_.clear();
}

void FaultRelay::DropClient() {
  listener_.CloseClient();
  upstream_.Close();
}

}  // namespace test_support
