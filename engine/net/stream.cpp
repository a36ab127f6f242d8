/*
 * Writes 64-bit decimal text as wire bytes, wraps payloads in frames and cuts frames back out of
 * received bytes. EncodeFrame and TakeFrame share PutFrameHeader, so both give one layout. On
 * receipt, Feed appends bytes and Next is called until it stops giving Ready; start_ marks how far
 * the buffer is consumed.
 */
#include "engine/net/stream.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace engine {

using wire_detail::LoadLE;

std::string_view WireKindTag(WireKind kind) {
  // Indexed by the enum value, so the order must follow WireKind.
  static constexpr std::string_view kTags[] = {"N8",  "U8",  "N16", "U16", "N32",   "U32",
                                               "N64", "U64", "F32", "STR", "BIGSTR"};
  return kTags[static_cast<int>(kind)];
}

bool StreamWriter::WriteInt64Text(WireKind kind, std::string_view decimal) {
  const char* b = decimal.data();
  const char* e = b + decimal.size();
  uint64_t bits = 0;
  bool ok;
  if (kind == WireKind::U64) {
    uint64_t u = 0;
    auto r = std::from_chars(b, e, u);
    ok = r.ec == std::errc() && r.ptr == e;
    bits = ok ? u : 0;
  } else {
    int64_t s = 0;
    auto r = std::from_chars(b, e, s);
    ok = r.ec == std::errc() && r.ptr == e;
    bits = ok ? static_cast<uint64_t>(s) : 0;
  }
  // Runs after a failed parse too: "12x" stops before the x, and eight zero bytes keep later
  // fields in place.
  Put(bits, 8);
  return ok;
}

void PutFrameHeader(char* out, uint32_t id, std::size_t payload_bytes) {
  // The length counts the id but not itself: a 10-byte payload gives 14, in a frame of 18 bytes.
  wire_detail::StoreLE(out, static_cast<uint32_t>(payload_bytes + 4), 4);
  wire_detail::StoreLE(out + 4, id, 4);
}

std::string StreamWriter::TakeFrame(uint32_t id) {
  std::string frame;
  if (header_ == 0) {
    frame = EncodeFrame(id, payload());
  } else {
    // Called for its effect: it cuts the buffer to the bytes written, or spare room would leave
    // with the frame.
    bytes();
    PutFrameHeader(buf_.data(), id, size());
    frame = std::exchange(buf_, {});
  }
  Clear();
  return frame;
}

std::string EncodeFrame(uint32_t id, std::string_view payload) {
  std::string out;
  out.reserve(wire_limits::kFrameHeaderBytes + payload.size());
  out.resize(wire_limits::kFrameHeaderBytes);
  PutFrameHeader(out.data(), id, payload.size());
  out.append(payload);
  return out;
}

FrameDecoder::Status FrameDecoder::Next(Frame& out) {
  if (buffered() < wire_limits::kFrameHeaderBytes) {
    // With 4 to 7 bytes the length is already readable, so a bad one is reported without waiting
    // for the id.
    if (buffered() >= 4) {
      const auto len = static_cast<std::size_t>(LoadLE(buffer_.data() + start_, 4));
      if (len < 4 || len > wire_limits::kMaxFrameBytes) return Status::Malformed;
    }
    return Status::NeedMore;
  }
  const char* p = buffer_.data() + start_;
  const auto len = static_cast<std::size_t>(LoadLE(p, 4));
  if (len < 4 || len > wire_limits::kMaxFrameBytes) return Status::Malformed;
  if (buffered() < 4 + len) return Status::NeedMore;
  out.id = static_cast<uint32_t>(LoadLE(p + 4, 4));
  out.payload.assign(p + 8, len - 4);
  start_ += 4 + len;
  // Drop consumed bytes once they dominate the buffer, and give back the room a large frame took
  // once what is left needs a small part of it.
  if (start_ > 4096 && start_ * 2 > buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
    if (buffer_.capacity() > kKeptRoom && buffer_.size() * 4 < buffer_.capacity()) buffer_.shrink_to_fit();
  }
  return Status::Ready;
}

}  // namespace engine
