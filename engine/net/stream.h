// The message stream: how each scalar kind of a record is written and read, and how a message
// travels as a frame. Byte layout and limits are written down in docs/protocol.md.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Writes scalars in wire order into a byte buffer. Integer values outside a kind's range are
// cut to its width; 64-bit values come as decimal text.
class StreamWriter {
 public:
  void WriteInt(WireKind kind, int64_t value);
  // N64/U64 from decimal text; text that is not a decimal integer of the kind writes 0 and
  // reports false.
  bool WriteInt64Text(WireKind kind, std::string_view decimal);
  void WriteF32(float value);
  // STR: false (and an empty string on the wire) when the text is longer than the limit.
  bool WriteStr(std::string_view text);
  bool WriteBigStr(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  void Put(uint64_t value, int width);
  std::string bytes_;
};

// Reads scalars from bytes. Each read gives a status: 0 on success, below 0 on failure (past
// the end, or a length over its limit); a failed read gives 0 or empty text and leaves the
// reader failed, so every later read fails too.
class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

  int ReadInt(WireKind kind, int64_t& out);
  // N64/U64 as decimal text.
  int ReadInt64Text(WireKind kind, std::string& out);
  int ReadF32(float& out);
  int ReadStr(std::string& out);
  int ReadBigStr(std::string& out);

  std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - pos_; }
  bool failed() const { return failed_; }

 private:
  bool Take(std::size_t n, std::string_view& out);
  int Fail();
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// One message cut from a byte stream.
struct Frame {
  uint32_t id = 0;
  std::string payload;
};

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

 private:
  std::string buffer_;
  std::size_t start_ = 0;
};

}  // namespace engine
