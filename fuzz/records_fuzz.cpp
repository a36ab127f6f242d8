// Reads arbitrary bytes as every record class, and cut into frames, each frame's payload as the
// record class its id picks. A record that reads writes back as many bytes as it consumed (the
// same bytes but for list counts below 0, which come back as 0), those bytes read back into an
// equal record, and writing that record gives them again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "fuzz/record_readers.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

using fuzz_records::Check;
using fuzz_records::Reader;

// Every record class's reader, in the order of MSGPROTO_ALL_RECORDS, which frame ids pick by.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = [] {
    std::vector<Reader> all;
    for (auto table : {fuzz_records::BaseToEnterGameReaders, fuzz_records::MailToFriendReaders,
                       fuzz_records::WorldViewToAllianceFestReaders, fuzz_records::RallyToRoleSetupReaders})
      for (const Reader& r : table()) all.push_back(r);
#define RECORD_NAME(cls) game::cls::kName,
    constexpr std::string_view kOrder[] = {MSGPROTO_ALL_RECORDS(RECORD_NAME)};
#undef RECORD_NAME
    Check(std::ranges::equal(all, kOrder, {}, &Reader::record));
    return all;
  }();
  return readers;
}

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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const Reader& r : Readers()) (void)r.read(bytes);
  ReadFrames(bytes);
  Check(engine.console().Count() == 0);  // a fully read record has every field set
  return 0;
}
