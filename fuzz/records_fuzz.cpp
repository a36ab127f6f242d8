// Reads arbitrary bytes as every record class, and cut into frames, each frame's payload as the
// record class its id picks. A record that reads writes back as many bytes as it consumed (the
// same bytes but for list counts below 0, which come back as 0), those bytes read back into an
// equal record, and writing that record gives them again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Gives the bytes that the record consumed, written again, or nothing when it did not read.
template <class R>
std::optional<std::string> ReadWriteRead(std::string_view bytes) {
  R rec;
  engine::StreamReader reader(bytes);
  if (!rec.Read(reader)) return std::nullopt;
  const std::size_t used = bytes.size() - reader.remaining();
  engine::StreamWriter writer;
  rec.Write(writer);
  Check(writer.size() == used);
  R back;
  engine::StreamReader again(writer.bytes());
  Check(back.Read(again) && again.remaining() == 0 && back == rec);
  engine::StreamWriter rewriter;
  back.Write(rewriter);
  Check(rewriter.bytes() == writer.bytes());
  (void)game::msgproto::RecordText(rec);
  return writer.bytes();
}

using ReadFn = std::optional<std::string> (*)(std::string_view);

#define READ_FN(cls) &ReadWriteRead<game::cls>,
constexpr ReadFn kReaders[] = {MSGPROTO_ALL_RECORDS(READ_FN)};
#undef READ_FN
constexpr std::size_t kRecordCount = sizeof kReaders / sizeof kReaders[0];

// A record read from a frame travels again in a frame of the same id and arrives unchanged.
void ReadFrames(std::string_view bytes) {
  engine::FrameDecoder decoder;
  decoder.Feed(bytes);
  engine::Frame frame;
  while (decoder.Next(frame) == engine::FrameDecoder::Status::Ready) {
    const auto written = kReaders[frame.id % kRecordCount](frame.payload);
    if (!written) continue;
    engine::FrameDecoder again;
    again.Feed(engine::EncodeFrame(frame.id, *written));
    engine::Frame back;
    Check(again.Next(back) == engine::FrameDecoder::Status::Ready && back.id == frame.id &&
          back.payload == *written && again.buffered() == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine{engine::Engine::Options{}};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (ReadFn read : kReaders) (void)read(bytes);
  ReadFrames(bytes);
  Check(engine.console().Count() == 0);  // a fully read record has every field set
  return 0;
}
