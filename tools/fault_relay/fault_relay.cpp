#include "tools/fault_relay/fault_relay.h"

#include <fmt/format.h>

#include "game/login_res/common/msgid.h"

namespace fault_relay {

void FaultRelay::Poll() {
  listener_.Poll();
  if (listener_.clients() != client_ && listener_.HasClient()) {
    client_ = listener_.clients();
    to_server_.clear();
    held_.clear();
    late_ = false;
    release_at_.reset();
    // The listener keeps only the new client's frames, which go up once the upstream connects.
    upstream_.Connect("127.0.0.1", server_port_);
  }
  for (engine::Frame& frame : listener_.TakeFrames()) to_server_.push_back(engine::EncodeFrame(frame.id, frame.payload));
  if (listener_.ClientClosed() && upstream_.state() != engine::TcpConnection::State::Closed) upstream_.Close();
  if (upstream_.state() == engine::TcpConnection::State::Connected) {
    for (std::string& bytes : to_server_) upstream_.Send(std::move(bytes));
    to_server_.clear();
  }
  if (release_at_ && std::chrono::steady_clock::now() >= *release_at_) Release();
  std::vector<engine::TcpConnection::Happening> happened;
  upstream_.Poll(happened);
  for (auto& h : happened) {
    if (h.kind == engine::TcpConnection::Happening::Kind::Received) {
      FromServer(h.frame);
    } else if (h.kind == engine::TcpConnection::Happening::Kind::Dropped) {
      Log("the server closed the connection; the client's is closed too");
      listener_.CloseClient();
      return;
    }
    if (upstream_.state() == engine::TcpConnection::State::Closed) return;
  }
}

void FaultRelay::AddWaits(engine::FrameWait& wait) const {
  listener_.AddWaits(wait);
  upstream_.AddWaits(wait);
  if (release_at_) {
    const double left = std::chrono::duration<double>(*release_at_ - std::chrono::steady_clock::now()).count();
    wait.WakeWithin(left);
  }
  if (!to_server_.empty()) wait.WakeWithin(0.01);
}

void FaultRelay::FromServer(engine::Frame& frame) {
  if (late_) {
    held_.push_back(std::move(frame));
    return;
  }
  if ((played_ && !repeat_) || fault_ == Fault::None || frame.id != fault_id_) {
    listener_.SendFrame(frame.id, frame.payload);
    return;
  }
  played_ = true;
  const std::string name = game::g_fnMsgID2Str(static_cast<int>(frame.id));
  const std::string bytes = engine::EncodeFrame(frame.id, frame.payload);
  const auto keep = [&](const char* what) {
    if (seconds_ > 0) {
      release_at_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds_));
      Log(fmt::format("{} {} for {} s", name, what, seconds_));
    } else {
      Log(fmt::format("{} {} until released", name, what));
    }
  };
  switch (fault_) {
    case Fault::None:
      break;
    case Fault::DropBefore:
      Log(name + " dropped with the connection");
      DropClient();
      break;
    case Fault::DropAfter:
      Log(name + " passed, then the connection dropped");
      listener_.Write(bytes);
      DropClient();
      break;
    case Fault::CutThenDrop:
      Log(name + " cut in half, then the connection dropped");
      listener_.Write(std::string_view(bytes).substr(0, bytes.size() / 2));
      DropClient();
      break;
    case Fault::Cut:
      Log(name + " cut in half");
      listener_.Write(std::string_view(bytes).substr(0, bytes.size() / 2));
      break;
    case Fault::Hold:
      held_.push_back(std::move(frame));
      keep("held");
      break;
    case Fault::Late:
      held_.push_back(std::move(frame));
      late_ = true;
      keep("and all after it held");
      break;
    case Fault::BadLength:
      Log(name + " sent with a bad length");
      listener_.Write(std::string("\x02\x00\x00\x00", 4) + bytes.substr(4));
      break;
  }
}

void FaultRelay::Release() {
  if (!held_.empty()) Log(fmt::format("{} held frame(s) released", held_.size()));
  for (const engine::Frame& frame : held_) listener_.SendFrame(frame.id, frame.payload);
  held_.clear();
  late_ = false;
  release_at_.reset();
}

void FaultRelay::DropClient() {
  listener_.CloseClient();
  upstream_.Close();
}

}  // namespace fault_relay
