/*
 * Runs one TCP connection on asio and turns what happens on it into a queue that Poll hands to its
 * caller. Handlers run inside Poll, on the calling thread. Once connected, StartRead keeps one
 * read going and cuts frames from it, while Send queues frames that StartWrite sends one by one.
 * Close raises generation_, and each handler compares it with the value it captured, leaving at
 * once when they differ.
 */
#include "engine/net/tcp_connection.h"

#include <array>

#include <asio.hpp>

#include "engine/core/frame_wait.h"

namespace engine {

namespace {
// Bounds the socket work of one Poll, so that a flooding peer cannot hold the frame loop.
constexpr int kMaxHandlersPerPoll = 64;
constexpr std::size_t kReadChunk = 64 * 1024;
}  // namespace

std::string_view NetDropReason(NetDrop drop) {
  switch (drop) {
    case NetDrop::ConnectFailed: return "connect_failed";
    case NetDrop::ConnectTimeout: return "connect_timeout";
    case NetDrop::PeerClosed: return "closed";
    case NetDrop::Lost: return "lost";
    case NetDrop::Malformed: return "malformed_frame";
  }
  return "lost";
}

// The context comes first because the socket and resolver are built on it and must be destroyed
// before it.
struct TcpConnection::Io {
  asio::io_context ctx;
  asio::ip::tcp::socket socket{ctx};
  asio::ip::tcp::resolver resolver{ctx};
  std::array<char, kReadChunk> read_buf{};
};

TcpConnection::TcpConnection() : io_(std::make_unique<Io>()) {}

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Connect(std::string_view host, uint16_t port) {
  Close();
  state_ = State::Connecting;
  // Taken after Close() has raised it; an earlier value would make this attempt's own handlers
  // look stale.
  const uint64_t gen = generation_;
  auto on_connect = [this, gen](const std::error_code& ec, const auto&) {
    if (gen != generation_) return;
    if (ec) {
      Drop(NetDrop::ConnectFailed, ec.message());
      return;
    }
    state_ = State::Connected;
    std::error_code ignored;
    io_->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    pending_.push_back({Happening::Kind::Connected, {}, {}, {}});
    StartRead();
  };

  std::error_code ec;
  const auto address = asio::ip::make_address(std::string(host), ec);
  if (!ec) {
    const std::array<asio::ip::tcp::endpoint, 1> endpoints{asio::ip::tcp::endpoint(address, port)};
    asio::async_connect(io_->socket, endpoints, on_connect);
    return;
  }
  io_->resolver.async_resolve(
      std::string(host), std::to_string(port),
      [this, gen, on_connect](const std::error_code& rec, asio::ip::tcp::resolver::results_type results) {
        if (gen != generation_) return;
        if (rec) {
          Drop(NetDrop::ConnectFailed, rec.message());
          return;
        }
        asio::async_connect(io_->socket, results, on_connect);
      });
}

// True means queued, not sent: a write that fails later shows up as a Lost drop.
bool TcpConnection::Send(std::string frame_bytes) {
  if (state_ != State::Connected) return false;
  outgoing_.push_back(std::move(frame_bytes));
  if (!writing_) StartWrite();
  return true;
}

void TcpConnection::Close() {
  ++generation_;
  std::error_code ignored;
  io_->resolver.cancel();
  io_->socket.close(ignored);
  outgoing_.clear();
  writing_ = false;
  // A fresh decoder keeps half a frame from being joined to the next connection's bytes.
  decoder_ = FrameDecoder();
  state_ = State::Closed;
}

void TcpConnection::Drop(NetDrop drop, std::string detail) {
  pending_.push_back({Happening::Kind::Dropped, {}, drop, std::move(detail)});
  // Close leaves pending_ alone, so this drop and the frames queued before it still come out of
  // Poll.
  Close();
}

void TcpConnection::StartRead() {
  const uint64_t gen = generation_;
  io_->socket.async_read_some(asio::buffer(io_->read_buf), [this, gen](const std::error_code& ec, std::size_t n) {
    if (gen != generation_) return;
    if (ec) {
      if (ec == asio::error::eof) {
        const std::size_t left = decoder_.buffered();
        Drop(NetDrop::PeerClosed,
             left ? std::to_string(left) + " bytes of an unfinished frame dropped" : std::string());
      } else {
        Drop(NetDrop::Lost, ec.message());
      }
      return;
    }
    decoder_.Feed(std::string_view(io_->read_buf.data(), n));
    Frame frame;
    // One chunk may complete several frames or none; those ahead of a malformed one are still
    // delivered.
    while (true) {
      const auto status = decoder_.Next(frame);
      if (status == FrameDecoder::Status::NeedMore) break;
      if (status == FrameDecoder::Status::Malformed) {
        Drop(NetDrop::Malformed, "frame length out of bounds");
        return;
      }
      pending_.push_back({Happening::Kind::Received, std::move(frame), {}, {}});
      frame = Frame();
    }
    // Started only once the chunk is consumed, since the next read overwrites read_buf.
    StartRead();
  });
}

void TcpConnection::StartWrite() {
  // Needs a non-empty queue. One write runs at a time, because async_write may send in several
  // pieces and overlapping writes could mix the bytes of two frames.
  writing_ = true;
  // The handler owns the bytes, so a Close() while the write is in flight frees nothing it uses.
  auto bytes = std::make_shared<std::string>(std::move(outgoing_.front()));
  outgoing_.pop_front();
  const uint64_t gen = generation_;
  asio::async_write(io_->socket, asio::buffer(*bytes), [this, gen, bytes](const std::error_code& ec, std::size_t) {
    if (gen != generation_) return;
    writing_ = false;
    if (ec) {
      Drop(NetDrop::Lost, ec.message());
      return;
    }
    if (!outgoing_.empty()) StartWrite();
  });
}

void TcpConnection::Poll(std::vector<Happening>& out) {
  // A context that ran out of work is stopped and would run no handler until restarted.
  if (io_->ctx.stopped()) io_->ctx.restart();
  int handled = 0;
  while (handled < kMaxHandlersPerPoll && io_->ctx.poll_one() != 0) ++handled;
  // Reaching the limit means more handlers may be ready, so AddWaits then asks for no sleep, even
  // when the connection is closed.
  busy_ = handled == kMaxHandlersPerPoll;
  for (auto& h : pending_) out.push_back(std::move(h));
  pending_.clear();
}

void TcpConnection::AddWaits(FrameWait& wait) const {
  if (busy_) wait.WakeWithin(0);
  if (state_ == State::Closed) return;
  // The resolver answers from a thread of its own, which no descriptor of ours shows.
  if (!io_->socket.is_open()) {
    wait.WakeWithin(kResolveSlice);
    return;
  }
  // A connect in progress completes by the socket becoming writable, so that is watched as well as
  // during writes.
  wait.Watch(io_->socket.native_handle(), state_ == State::Connecting || writing_);
}

}  // namespace engine
