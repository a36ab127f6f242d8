#include "engine/net/stream.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace engine {

namespace {

int WidthOf(WireKind kind) {
  switch (kind) {
    case WireKind::N8: case WireKind::U8: return 1;
    case WireKind::N16: case WireKind::U16: return 2;
    case WireKind::N32: case WireKind::U32: case WireKind::F32: return 4;
    case WireKind::N64: case WireKind::U64: return 8;
    default: return 0;
  }
}

bool IsSigned(WireKind kind) {
  return kind == WireKind::N8 || kind == WireKind::N16 || kind == WireKind::N32 || kind == WireKind::N64;
}

uint64_t GetLE(const char* p, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

int64_t SignExtend(uint64_t v, int width) {
  if (width == 8) return static_cast<int64_t>(v);
  const uint64_t sign = uint64_t{1} << (width * 8 - 1);
  const uint64_t mask = (sign << 1) - 1;
  v &= mask;
  return (v & sign) ? static_cast<int64_t>(v | ~mask) : static_cast<int64_t>(v);
}

}  // namespace

std::string_view WireKindTag(WireKind kind) {
  static constexpr std::string_view kTags[] = {"N8",  "U8",  "N16", "U16", "N32",   "U32",
                                               "N64", "U64", "F32", "STR", "BIGSTR"};
  return kTags[static_cast<int>(kind)];
}

void StreamWriter::Put(uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void StreamWriter::WriteInt(WireKind kind, int64_t value) {
  Put(static_cast<uint64_t>(value), WidthOf(kind));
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
  Put(bits, 8);
  return ok;
}

void StreamWriter::WriteF32(float value) {
  uint32_t bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  Put(bits, 4);
}

bool StreamWriter::WriteStr(std::string_view text) {
  if (text.size() > wire_limits::kMaxStrBytes) {
    Put(0, 2);
    return false;
  }
  Put(text.size(), 2);
  bytes_.append(text);
  return true;
}

bool StreamWriter::WriteBigStr(std::string_view bytes) {
  if (bytes.size() > wire_limits::kMaxBigStrBytes) {
    Put(0, 4);
    return false;
  }
  Put(bytes.size(), 4);
  bytes_.append(bytes);
  return true;
}

int StreamReader::Fail() {
  failed_ = true;
  return -1;
}

bool StreamReader::Take(std::size_t n, std::string_view& out) {
  if (failed_ || bytes_.size() - pos_ < n) return false;
  out = bytes_.substr(pos_, n);
  pos_ += n;
  return true;
}

int StreamReader::ReadInt(WireKind kind, int64_t& out) {
  out = 0;
  const int width = WidthOf(kind);
  std::string_view raw;
  if (width == 0 || !Take(static_cast<std::size_t>(width), raw)) return Fail();
  const uint64_t v = GetLE(raw.data(), width);
  out = IsSigned(kind) ? SignExtend(v, width) : static_cast<int64_t>(v);
  return 0;
}

int StreamReader::ReadInt64Text(WireKind kind, std::string& out) {
  out.clear();
  std::string_view raw;
  if (!Take(8, raw)) return Fail();
  const uint64_t v = GetLE(raw.data(), 8);
  out = kind == WireKind::U64 ? std::to_string(v) : std::to_string(static_cast<int64_t>(v));
  return 0;
}

int StreamReader::ReadF32(float& out) {
  out = 0;
  std::string_view raw;
  if (!Take(4, raw)) return Fail();
  const auto bits = static_cast<uint32_t>(GetLE(raw.data(), 4));
  std::memcpy(&out, &bits, sizeof out);
  return 0;
}

int StreamReader::ReadStr(std::string& out) {
  out.clear();
  std::string_view raw;
  if (!Take(2, raw)) return Fail();
  const auto n = static_cast<std::size_t>(GetLE(raw.data(), 2));
  if (!Take(n, raw)) return Fail();
  out.assign(raw);
  return 0;
}

int StreamReader::ReadBigStr(std::string& out) {
  out.clear();
  std::string_view raw;
  if (!Take(4, raw)) return Fail();
  const auto n = static_cast<std::size_t>(GetLE(raw.data(), 4));
  // The length is checked against what is there before anything is copied.
  if (n > wire_limits::kMaxBigStrBytes || !Take(n, raw)) return Fail();
  out.assign(raw);
  return 0;
}

std::string EncodeFrame(uint32_t id, std::string_view payload) {
  StreamWriter w;
  w.WriteInt(WireKind::U32, static_cast<int64_t>(payload.size() + 4));
  w.WriteInt(WireKind::U32, id);
  std::string out = w.bytes();
  out.append(payload);
  return out;
}

FrameDecoder::Status FrameDecoder::Next(Frame& out) {
  if (buffered() < wire_limits::kFrameHeaderBytes) {
    if (buffered() >= 4) {
      const auto len = static_cast<std::size_t>(GetLE(buffer_.data() + start_, 4));
      if (len < 4 || len > wire_limits::kMaxFrameBytes) return Status::Malformed;
    }
    return Status::NeedMore;
  }
  const char* p = buffer_.data() + start_;
  const auto len = static_cast<std::size_t>(GetLE(p, 4));
  if (len < 4 || len > wire_limits::kMaxFrameBytes) return Status::Malformed;
  if (buffered() < 4 + len) return Status::NeedMore;
  out.id = static_cast<uint32_t>(GetLE(p + 4, 4));
  out.payload.assign(p + 8, len - 4);
  start_ += 4 + len;
  // Drop consumed bytes once they dominate the buffer.
  if (start_ > 4096 && start_ * 2 > buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return Status::Ready;
}

}  // namespace engine
