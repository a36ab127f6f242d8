#include "tools/devserver/loopback_listener.h"

#include <algorithm>
#include <array>
#include <utility>

#include <asio.hpp>
#include <poll.h>

namespace devserver {

struct LoopbackListener::Io {
  asio::io_context ctx;
  asio::ip::tcp::acceptor acceptor{ctx};
  asio::ip::tcp::socket client{ctx};
  asio::ip::tcp::socket incoming{ctx};
  asio::ip::tcp::socket filler{ctx};
  std::array<char, 8192> buf{};
  uint64_t generation = 0;  // of the accepted client
  uint64_t accepted = 0;
  std::vector<std::string> accepted_peers;  // not taken yet
};

LoopbackListener::LoopbackListener(int backlog, uint16_t port) : io_(std::make_unique<Io>()) {
  std::error_code ec;
  const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
  io_->acceptor.open(at.protocol(), ec);
  // A port given again right after its last listener stopped is free to take while the old
  // connections linger in TIME_WAIT (a second live listener is still refused).
  if (!ec) io_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) io_->acceptor.bind(at, ec);
  if (!ec) io_->acceptor.listen(backlog, ec);
  if (ec) {
    error_ = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message();
    return;
  }
  port_ = io_->acceptor.local_endpoint().port();
  if (backlog > 0) StartAccept();
}

LoopbackListener::~LoopbackListener() { Close(); }

void LoopbackListener::Close() {
  std::error_code ignored;
  io_->client.close(ignored);
  io_->incoming.close(ignored);
  io_->filler.close(ignored);
  io_->acceptor.close(ignored);
}

void LoopbackListener::StartAccept() {
  accepting_ = true;
  io_->acceptor.async_accept(io_->incoming, [this](const std::error_code& ec) {
    accepting_ = false;
    if (ec) return;
    std::error_code ignored;
    const auto peer = io_->incoming.remote_endpoint(ignored);
    io_->accepted_peers.push_back(peer.address().to_string() + ":" + std::to_string(peer.port()));
    io_->client.close(ignored);
    io_->client = std::move(io_->incoming);
    // Replies of one request go at once, as the client's own sends do.
    io_->client.set_option(asio::ip::tcp::no_delay(true), ignored);
    io_->incoming = asio::ip::tcp::socket(io_->ctx);
    ++io_->generation;
    ++io_->accepted;
    client_closed_ = false;
    malformed_ = false;
    decoder_ = engine::FrameDecoder();
    frames_.clear();
    StartRead();
    StartAccept();
  });
}

void LoopbackListener::StartRead() {
  const uint64_t gen = io_->generation;
  io_->client.async_read_some(asio::buffer(io_->buf), [this, gen](const std::error_code& ec, std::size_t n) {
    if (gen != io_->generation) return;
    if (ec) {
      client_closed_ = true;
      return;
    }
    decoder_.Feed(std::string_view(io_->buf.data(), n));
    engine::Frame frame;
    while (!malformed_) {
      const auto status = decoder_.Next(frame);
      if (status == engine::FrameDecoder::Status::Ready) frames_.push_back(std::move(frame));
      else if (status == engine::FrameDecoder::Status::Malformed) malformed_ = true;
      else break;
    }
    StartRead();
  });
}

void LoopbackListener::Poll() {
  if (io_->ctx.stopped()) io_->ctx.restart();
  int handled = 0;
  while (handled < kHandlersPerPoll && io_->ctx.poll_one() != 0) ++handled;
  busy_ = handled == kHandlersPerPoll;
}

void LoopbackListener::AddWaits(engine::FrameWait& wait) const {
  if (busy_ || Untaken() > 0) wait.WakeWithin(0);
  if (accepting_ && io_->acceptor.is_open()) wait.Watch(io_->acceptor.native_handle());
  // A client that closed its side reads as ready for good: nothing more comes from it.
  if (HasClient()) wait.Watch(io_->client.native_handle());
}

bool LoopbackListener::HasClient() const { return io_->client.is_open() && !client_closed_; }

uint64_t LoopbackListener::clients() const { return io_->accepted; }

std::vector<std::string> LoopbackListener::TakeAccepted() { return std::exchange(io_->accepted_peers, {}); }

bool LoopbackListener::Write(std::string_view bytes) {
  // A client that does not read gets kWriteWaitMs to make room, so that it cannot hold the
  // owner's thread; a client that went away shows in ClientClosed().
  std::error_code ec;
  io_->client.non_blocking(true, ec);
  int waited_ms = 0;
  while (!ec && !bytes.empty()) {
    const std::size_t n = io_->client.write_some(asio::buffer(bytes.data(), bytes.size()), ec);
    bytes.remove_prefix(n);
    if (ec != asio::error::would_block) continue;
    if (waited_ms >= kWriteWaitMs) {
      // Part of a frame may have gone: the stream cannot go on.
      CloseClient();
      return false;
    }
    ec.clear();
    pollfd fd{io_->client.native_handle(), POLLOUT, 0};
    ::poll(&fd, 1, 10);
    waited_ms += 10;
  }
  return !ec && bytes.empty();
}

void LoopbackListener::CloseClient() {
  ++io_->generation;
  std::error_code ignored;
  io_->client.close(ignored);
}

std::vector<engine::Frame> LoopbackListener::TakeFrames(std::size_t max) {
  // Handed over, not copied: a large frame's room goes with it.
  const auto end = frames_.begin() + static_cast<std::ptrdiff_t>(std::min(max, frames_.size()));
  std::vector<engine::Frame> out(std::make_move_iterator(frames_.begin()), std::make_move_iterator(end));
  frames_.erase(frames_.begin(), end);
  return out;
}

bool LoopbackListener::FillBacklog() {
  std::error_code ec;
  io_->filler.connect(io_->acceptor.local_endpoint(), ec);
  return !ec;
}

}  // namespace devserver
