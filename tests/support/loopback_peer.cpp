#include "support/loopback_peer.h"

#include <array>
#include <thread>

#include <asio.hpp>

#include "engine/core/engine.h"

namespace test_support {

struct LoopbackPeer::Io {
  asio::io_context ctx;
  asio::ip::tcp::acceptor acceptor{ctx};
  asio::ip::tcp::socket client{ctx};
  asio::ip::tcp::socket incoming{ctx};
  asio::ip::tcp::socket filler{ctx};
  std::array<char, 4096> buf{};
  uint64_t generation = 0;  // of the accepted client
};

LoopbackPeer::LoopbackPeer(int backlog) : io_(std::make_unique<Io>()) {
  const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
  io_->acceptor.open(at.protocol());
  io_->acceptor.bind(at);
  io_->acceptor.listen(backlog);
  port_ = io_->acceptor.local_endpoint().port();
  if (backlog > 0) StartAccept();
}

LoopbackPeer::~LoopbackPeer() {
  std::error_code ignored;
  io_->client.close(ignored);
  io_->incoming.close(ignored);
  io_->filler.close(ignored);
  io_->acceptor.close(ignored);
}

void LoopbackPeer::StartAccept() {
  accepting_ = true;
  io_->acceptor.async_accept(io_->incoming, [this](const std::error_code& ec) {
    accepting_ = false;
    if (ec) return;
    std::error_code ignored;
    io_->client.close(ignored);
    io_->client = std::move(io_->incoming);
    io_->incoming = asio::ip::tcp::socket(io_->ctx);
    ++io_->generation;
    client_closed_ = false;
    malformed_ = false;
    decoder_ = engine::FrameDecoder();
    frames_.clear();
    StartRead();
    StartAccept();
  });
}

void LoopbackPeer::StartRead() {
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

void LoopbackPeer::Poll() {
  if (io_->ctx.stopped()) io_->ctx.restart();
  while (io_->ctx.poll_one() != 0) {
  }
}

bool LoopbackPeer::HasClient() const { return io_->client.is_open() && !client_closed_; }

void LoopbackPeer::Write(std::string_view bytes) {
  std::error_code ignored;  // a client that went away shows in ClientClosed()
  asio::write(io_->client, asio::buffer(bytes.data(), bytes.size()), ignored);
}

void LoopbackPeer::CloseClient() {
  ++io_->generation;
  std::error_code ignored;
  io_->client.close(ignored);
}

bool LoopbackPeer::FillBacklog() {
  std::error_code ec;
  io_->filler.connect(io_->acceptor.local_endpoint(), ec);
  return !ec;
}

bool LoopbackPeer::PumpUntil(engine::Engine& eng, const std::function<bool()>& done,
                             std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    Poll();
    eng.Frame();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace test_support
