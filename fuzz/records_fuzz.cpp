// Reads an input as one record class: its first two bytes, little-endian, pick the class by its
// place in MSGPROTO_ALL_RECORDS (modulo the number of classes), and the rest is read as that
// class, and cut into frames, each frame's payload as the class its id picks. Every read ends as
// the field-by-field checked walk of the same bytes ends (result, record, reader). A record that reads
// writes back as many bytes as it consumed (the same bytes but for list counts below 0, which
// come back as 0), those bytes read back into an equal record, and writing that record gives them
// again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "fuzz/record_readers.h"

namespace {

using fuzz_records::Check;
using fuzz_records::Readers;

// A record read from a frame travels again in a frame of the same id and arrives unchanged.
void ReadFrames(std::string_view bytes) {
  engine::FrameDecoder decoder;
  decoder.Feed(bytes);
  engine::Frame frame;
  while (decoder.Next(frame) == engine::FrameDecoder::Status::Ready) {
    const auto written = Readers()[frame.id % Readers().size()].read(frame.payload);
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
  if (size < 2) return 0;
  const std::size_t pick = (data[0] | data[1] << 8) % Readers().size();
  const std::string_view payload(reinterpret_cast<const char*>(data) + 2, size - 2);
  (void)Readers()[pick].read(payload);
  ReadFrames(payload);
  Check(engine.console().Count() == 0);  // a fully read record has every field set
  return 0;
}
