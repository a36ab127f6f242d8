// Feeds arbitrary bytes, cut into arbitrary chunks, to the frame decoder, and reads every frame's
// payload as a run of scalar kinds. Checks that chunking never changes the frames, that the
// frames re-encode to the bytes they came from, and that what the reader accepts writes back to
// the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"

namespace {

using engine::FrameDecoder;
using engine::StreamReader;
using engine::StreamWriter;
using engine::WireKind;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Decoded {
  std::vector<engine::Frame> frames;
  bool malformed = false;
};

void Drain(FrameDecoder& d, Decoded& out) {
  engine::Frame f;
  while (!out.malformed) {
    const auto status = d.Next(f);
    if (status == FrameDecoder::Status::Ready) out.frames.push_back(f);
    else if (status == FrameDecoder::Status::Malformed) out.malformed = true;
    else break;
  }
}

// Chunk lengths come from a small generator seeded by the input, so each input has one cut.
Decoded DecodeInChunks(std::string_view bytes, uint32_t seed) {
  FrameDecoder d;
  Decoded out;
  std::size_t pos = 0;
  while (pos < bytes.size() && !out.malformed) {
    seed = seed * 1664525u + 1013904223u;
    const std::size_t n = std::min<std::size_t>(1 + (seed >> 24) % 17, bytes.size() - pos);
    d.Feed(bytes.substr(pos, n));
    pos += n;
    Drain(d, out);
  }
  return out;
}

// Reads the payload as kinds picked by the frame id, writes each accepted value back and
// checks the bytes match what was consumed.
void ReadPayload(const engine::Frame& frame) {
  static constexpr WireKind kKinds[] = {WireKind::N8,  WireKind::U8,  WireKind::N16, WireKind::U16,
                                        WireKind::N32, WireKind::U32, WireKind::N64, WireKind::U64,
                                        WireKind::F32, WireKind::STR, WireKind::BIGSTR};
  const std::string& p = frame.payload;
  StreamReader r(p);
  StreamWriter back;
  uint32_t pick = frame.id;
  for (int i = 0; i < 512 && r.remaining() > 0; ++i) {
    pick = pick * 2654435761u + 1;
    const WireKind kind = kKinds[(pick >> 16) % 11];
    const std::size_t before = r.remaining();
    const std::size_t at = p.size() - before;
    int status = 0;
    switch (kind) {
      case WireKind::N64: case WireKind::U64: {
        std::string text;
        status = r.ReadInt64Text(kind, text);
        if (status == 0) Check(back.WriteInt64Text(kind, text));
        break;
      }
      case WireKind::F32: {
        float f = 0;
        status = r.ReadF32(f);
        if (status == 0 && std::isnan(f)) {
          // A NaN need not keep its bits through a float; write the bytes that were read.
          uint32_t raw = 0;
          for (int b = 3; b >= 0; --b) raw = raw << 8 | static_cast<unsigned char>(p[at + b]);
          back.WriteInt(WireKind::U32, raw);
        } else if (status == 0) {
          back.WriteF32(f);
        }
        break;
      }
      case WireKind::STR: {
        std::string s;
        status = r.ReadStr(s);
        if (status == 0) Check(back.WriteStr(s));
        break;
      }
      case WireKind::BIGSTR: {
        std::string s;
        status = r.ReadBigStr(s);
        if (status == 0) Check(back.WriteBigStr(s));
        break;
      }
      default: {
        int64_t v = 0;
        status = r.ReadInt(kind, v);
        if (status == 0) back.WriteInt(kind, v);
        break;
      }
    }
    if (status < 0) {
      // A failed read leaves the reader failed for good.
      Check(r.failed() && r.remaining() == 0);
      int64_t v = 0;
      std::string s;
      Check(r.ReadInt(WireKind::U8, v) < 0 && v == 0);
      Check(r.ReadStr(s) < 0 && s.empty());
      break;
    }
    Check(status == 0 && r.remaining() < before);
  }
  const std::size_t consumed = p.size() - r.remaining();
  if (!r.failed()) Check(back.bytes() == std::string_view(p).substr(0, consumed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t seed = data[0] | static_cast<uint32_t>(data[1]) << 8;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  FrameDecoder whole;
  whole.Feed(bytes);
  Decoded once;
  Drain(whole, once);
  const Decoded chunked = DecodeInChunks(bytes, seed);

  Check(once.malformed == chunked.malformed);
  Check(once.frames.size() == chunked.frames.size());
  std::string again;
  for (std::size_t i = 0; i < once.frames.size(); ++i) {
    Check(once.frames[i].id == chunked.frames[i].id && once.frames[i].payload == chunked.frames[i].payload);
    again += engine::EncodeFrame(once.frames[i].id, once.frames[i].payload);
  }
  Check(bytes.substr(0, again.size()) == again);
  if (!once.malformed) Check(whole.buffered() == bytes.size() - again.size());

  for (const auto& f : once.frames) ReadPayload(f);
  return 0;
}
