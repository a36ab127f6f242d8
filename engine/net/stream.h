// The message stream: how each scalar kind of a record is written and read, and how a message
// travels as a frame. Byte layout and limits are written down in docs/protocol.md.
#pragma once
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The scalar reads and writes run once per field; they are kept inline in the record codecs.
#define CLIENT_WIRE_INLINE [[gnu::always_inline]] inline

namespace engine {

// Scalar kinds of record fields, by their wire tags.
enum class WireKind : uint8_t { N8, U8, N16, U16, N32, U32, N64, U64, F32, STR, BIGSTR };

std::string_view WireKindTag(WireKind kind);

namespace wire_limits {
inline constexpr std::size_t kMaxFrameBytes = 32u << 20;   // id + payload of one message
inline constexpr std::size_t kMaxStrBytes = 0xFFFF;        // STR: u16 length prefix
inline constexpr std::size_t kMaxBigStrBytes = kMaxFrameBytes;
inline constexpr std::size_t kFrameHeaderBytes = 8;        // u32 length, u32 message id
}  // namespace wire_limits

namespace wire_detail {

constexpr int WidthOf(WireKind kind) {
  switch (kind) {
    case WireKind::N8: case WireKind::U8: return 1;
    case WireKind::N16: case WireKind::U16: return 2;
    case WireKind::N32: case WireKind::U32: case WireKind::F32: return 4;
    case WireKind::N64: case WireKind::U64: return 8;
    default: return 0;
  }
}

constexpr bool IsSigned(WireKind kind) {
  return kind == WireKind::N8 || kind == WireKind::N16 || kind == WireKind::N32 || kind == WireKind::N64;
}

// Little-endian load and store of `width` bytes (1 to 8); a constant width becomes one move.
inline uint64_t LoadLE(const char* p, int width) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, static_cast<std::size_t>(width));
  } else {
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  }
  return v;
}

inline void StoreLE(char* p, uint64_t v, int width) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, static_cast<std::size_t>(width));
  } else {
    for (int i = 0; i < width; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
}

inline int64_t SignExtend(uint64_t v, int width) {
  if (width == 8) return static_cast<int64_t>(v);
  const int shift = 64 - width * 8;
  return static_cast<int64_t>(v << shift) >> shift;
}

}  // namespace wire_detail

// Writes scalars in wire order into a byte buffer. Integer values outside a kind's range are
// cut to its width; 64-bit values come as decimal text.
class StreamWriter {
 public:
  CLIENT_WIRE_INLINE void WriteInt(WireKind kind, int64_t value) {
    Put(static_cast<uint64_t>(value), wire_detail::WidthOf(kind));
  }
  // N64/U64 from decimal text; text that is not a decimal integer of the kind writes 0 and
  // reports false.
  bool WriteInt64Text(WireKind kind, std::string_view decimal);
  CLIENT_WIRE_INLINE void WriteF32(float value) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    Put(bits, 4);
  }
  // STR: false (and an empty string on the wire) when the text is longer than the limit.
  CLIENT_WIRE_INLINE bool WriteStr(std::string_view text) { return PutSized(text, 2, wire_limits::kMaxStrBytes); }
  CLIENT_WIRE_INLINE bool WriteBigStr(std::string_view bytes) { return PutSized(bytes, 4, wire_limits::kMaxBigStrBytes); }

  // Makes room for `more` bytes beyond those written, growing at least twofold.
  void Reserve(std::size_t more) {
    if (buf_.size() - size_ < more) Grow(more);
  }

  // For a codec that writes a run of scalars itself: the room made behind what was written
  // (valid until the next write or Reserve), and the commit of how far the run filled it.
  char* room() { return buf_.data() + size_; }
  char* room_end() { return buf_.data() + buf_.size(); }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - buf_.data()); }

  // Starts an empty writer's buffer with room for a frame header, so that the frame leaves from
  // this one buffer (TakeFrame) instead of being copied behind a new header.
  void ReserveFrameHeader() {
    if (size_ == 0) {
      Reserve(wire_limits::kFrameHeaderBytes);
      size_ = header_ = wire_limits::kFrameHeaderBytes;
    }
  }
  bool has_frame_header() const { return header_ != 0; }
  // The frame of what was written, under the id; the writer is left empty, without header room.
  std::string TakeFrame(uint32_t id);

  // What was written; a writer with header room has it in front (payload() leaves it out). The
  // reference is valid until the next write.
  const std::string& bytes() const {
    buf_.resize(size_);
    return buf_;
  }
  std::string_view payload() const { return std::string_view(buf_.data() + header_, size_ - header_); }
  std::size_t size() const { return size_ - header_; }
  void Clear() {
    buf_.clear();
    size_ = header_ = 0;
  }

 private:
  // Bytes go straight into the buffer behind size_; the room past it is made by Grow, which
  // keeps the buffer's length at its capacity so that no write pays for a string append.
  [[gnu::noinline]] void Grow(std::size_t more) {
    const std::size_t need = size_ + more;
    buf_.resize(std::max(need, buf_.capacity() >= need ? buf_.capacity() : 2 * buf_.capacity()));
  }
  CLIENT_WIRE_INLINE void Put(uint64_t value, int width) {
    const auto n = static_cast<std::size_t>(width);
    if (buf_.size() - size_ < n) Grow(n);
    wire_detail::StoreLE(buf_.data() + size_, value, width);
    size_ += n;
  }
  CLIENT_WIRE_INLINE bool PutSized(std::string_view data, int prefix, std::size_t limit) {
    if (data.size() > limit) {
      Put(0, prefix);
      return false;
    }
    Put(data.size(), prefix);
    if (buf_.size() - size_ < data.size()) Grow(data.size());
    if (!data.empty()) std::memcpy(buf_.data() + size_, data.data(), data.size());
    size_ += data.size();
    return true;
  }
  mutable std::string buf_;  // its length is the room made; bytes() cuts it to what was written
  std::size_t size_ = 0;     // bytes written, header room included
  std::size_t header_ = 0;   // bytes of frame header room at the front
};

// Reads scalars from bytes. Each read gives a status: 0 on success, below 0 on failure (past
// the end, or a length over its limit); a failed read gives 0 or empty text and leaves the
// reader failed, so every later read fails too.
class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : cur_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  CLIENT_WIRE_INLINE int ReadInt(WireKind kind, int64_t& out) {
    const int width = wire_detail::WidthOf(kind);
    const char* p = Take(static_cast<std::size_t>(width));
    if (width == 0 || !p) {
      out = 0;
      return Fail();
    }
    const uint64_t v = wire_detail::LoadLE(p, width);
    out = wire_detail::IsSigned(kind) ? wire_detail::SignExtend(v, width) : static_cast<int64_t>(v);
    return 0;
  }
  // N64/U64 as decimal text.
  CLIENT_WIRE_INLINE int ReadInt64Text(WireKind kind, std::string& out) {
    const char* p = Take(8);
    if (!p) {
      out.clear();
      return Fail();
    }
    const uint64_t v = wire_detail::LoadLE(p, 8);
    char buf[24];
    const auto r = kind == WireKind::U64 ? std::to_chars(buf, buf + sizeof buf, v)
                                         : std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
    out.assign(buf, r.ptr);
    return 0;
  }
  CLIENT_WIRE_INLINE int ReadF32(float& out) {
    const char* p = Take(4);
    if (!p) {
      out = 0;
      return Fail();
    }
    const auto bits = static_cast<uint32_t>(wire_detail::LoadLE(p, 4));
    std::memcpy(&out, &bits, sizeof out);
    return 0;
  }
  CLIENT_WIRE_INLINE int ReadStr(std::string& out) { return ReadSized(out, 2); }
  CLIENT_WIRE_INLINE int ReadBigStr(std::string& out) { return ReadSized(out, 4); }
  // The same reads as views of the bytes, for a caller that copies them straight into storage.
  CLIENT_WIRE_INLINE int ReadStrView(std::string_view& out) { return ReadSizedView(out, 2); }
  CLIENT_WIRE_INLINE int ReadBigStrView(std::string_view& out) { return ReadSizedView(out, 4); }

  // Fails the reader as a read past the end does, for a caller that knows the next read cannot fit.
  int FailShort() { return Fail(); }

  // For a codec that reads a run of scalars itself: the unread bytes (none once failed), and the
  // commit of how far the run read.
  const char* cursor() const { return cur_; }
  const char* end() const { return end_; }
  void Commit(const char* at) { cur_ = at; }

  std::size_t remaining() const { return static_cast<std::size_t>(end_ - cur_); }
  bool failed() const { return failed_; }

 private:
  // The next n bytes, or nullptr (and nothing taken) when fewer remain. A failed reader has none
  // left, and every read takes at least one byte before any of zero, so every later read fails.
  CLIENT_WIRE_INLINE const char* Take(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cur_) < n) return nullptr;
    const char* p = cur_;
    cur_ += n;
    return p;
  }
  // The length is checked against what is there before anything is copied; both prefixes are
  // within their kind's limit by their width (a u32 BIGSTR length is tested against it too).
  CLIENT_WIRE_INLINE int ReadSizedView(std::string_view& out, int prefix) {
    const char* p = Take(static_cast<std::size_t>(prefix));
    const std::size_t n = p ? static_cast<std::size_t>(wire_detail::LoadLE(p, prefix)) : 0;
    const char* data = p && (prefix == 2 || n <= wire_limits::kMaxBigStrBytes) ? Take(n) : nullptr;
    if (!data) {
      out = {};
      return Fail();
    }
    out = std::string_view(data, n);
    return 0;
  }
  int ReadSized(std::string& out, int prefix) {
    std::string_view data;
    const int status = ReadSizedView(data, prefix);
    out.assign(data);
    return status;
  }
  int Fail() {
    failed_ = true;
    end_ = cur_;
    return -1;
  }
  const char* cur_;
  const char* end_;
  bool failed_ = false;
};

#undef CLIENT_WIRE_INLINE

// One message cut from a byte stream.
struct Frame {
  uint32_t id = 0;
  std::string payload;
};

// Writes the frame header of a payload of `payload_bytes` under the id at `out`.
void PutFrameHeader(char* out, uint32_t id, std::size_t payload_bytes);

// The bytes of a whole frame: length (id + payload), id, payload.
std::string EncodeFrame(uint32_t id, std::string_view payload);

// Cuts frames from a byte stream that arrives in pieces.
class FrameDecoder {
 public:
  enum class Status { NeedMore, Ready, Malformed };
  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // Ready: `out` holds the next frame. Malformed: the stream announced a frame shorter than its
  // id or over the size limit; the stream cannot be trusted any more.
  Status Next(Frame& out);
  std::size_t buffered() const { return buffer_.size() - start_; }
  // The room kept between frames; more, taken by a large frame, is given back after it.
  static constexpr std::size_t kKeptRoom = 64u << 10;
  std::size_t room() const { return buffer_.capacity(); }

 private:
  std::string buffer_;
  std::size_t start_ = 0;
};

}  // namespace engine
