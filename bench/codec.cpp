// Codec speed: encoding and decoding a mail box of a few thousand mails (and decoding it with the
// dispatcher's check of its figures), a list of a million 64-bit values and a list of a million
// short texts, each beside a plain copy of the same bytes. Prints the rate of each and how
// decoding compares with the copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "sample_mail_box.h"
#include "support/allocation_count.h"

namespace {

// Times encoders and decoders over records that are each built and encoded once, in function-local
// statics that the decode and copy benchmarks then share. Each benchmark reports the wire bytes it
// handled, from which the library derives a byte rate. RateReporter collects those rates by
// function name while the benchmarks run, and main afterwards pairs them by composed names to
// print decoding against copying. The engine in main is made before the first record and outlives
// the printing, since its console is read last.
constexpr int kMails = bench::kSampleMails;

const game::CProtoMailList& MailBox() {
  static const game::CProtoMailList box = bench::MakeSampleMailBox();
  return box;
}

// The bytes are made on the first call and kept until exit, so later calls cost only the static's
// guard check and the returned reference stays valid.
const std::string& MailBytes() {
  static const std::string bytes = [] {
    engine::StreamWriter w;
    MailBox().Write(w);
    return w.bytes();
  }();
  return bytes;
}

void BM_Encode(benchmark::State& state) {
  for (auto _ : state) {
    // A new writer each round puts the growth of its output into the measured time.
    engine::StreamWriter w;
    MailBox().Write(w);
    benchmark::DoNotOptimize(w.bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MailBytes().size()));
}

void BM_Decode(benchmark::State& state) {
  for (auto _ : state) {
    game::CProtoMailList box;
    engine::StreamReader r(MailBytes());
    if (!box.Read(r)) state.SkipWithError("the mail box did not read");
    benchmark::DoNotOptimize(box.MailInfo.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MailBytes().size()));
  // What a decoded box holds, every heap block it owns counted, beside its wire bytes.
  game::CProtoMailList box;
  engine::StreamReader r(MailBytes());
  // Counting starts once the box and the reader exist, so what it sees comes from Read alone;
  // sizeof box then adds the outer record, which lies on the stack.
  test_support::AllocationCount count;
  box.Read(r);
  state.counters["held_bytes"] = static_cast<double>(sizeof box + count.bytes());
  state.counters["wire_bytes"] = static_cast<double>(MailBytes().size());
}

// A decode as the dispatcher does it: the read, then the check of every figure against its range.
void BM_DecodeChecked(benchmark::State& state) {
  for (auto _ : state) {
    game::CProtoMailList box;
    engine::StreamReader r(MailBytes());
    if (!box.Read(r)) state.SkipWithError("the mail box did not read");
    // The check stands inside the timed loop, so the difference from BM_Decode is its cost.
    if (game::msgproto::FirstOutOfRange(box)) state.SkipWithError("a figure of the mail box is out of range");
    benchmark::DoNotOptimize(box.MailInfo.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MailBytes().size()));
}

void BM_Memcpy(benchmark::State& state) {
  const std::string& src = MailBytes();
  // The target is allocated before the loop, so the copy alone is timed; ClobberMemory keeps the
  // compiler from dropping writes that nobody reads.
  std::string dst(src.size(), '\0');
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}

// main finds its results by these function names, so a renamed benchmark drops out of the summary
// without an error. BM_DecodeChecked is not among the names it looks for and shows only in the
// console table.
BENCHMARK(BM_Encode);
BENCHMARK(BM_Decode);
BENCHMARK(BM_DecodeChecked);
BENCHMARK(BM_Memcpy);

constexpr int kListItems = 1000000;

// The values are distinct and rise by 7919, from 7200000000000000000 to 7200000007918992081 for
// the last item, i = 999999.
game::CProtoC2SAllianceAssistAll MakeValueList() {
  game::CProtoC2SAllianceAssistAll list;
  for (int i = 0; i < kListItems; ++i)
    list.AddAssistUid().Value = uint64_t{7200000000000000000u} + static_cast<uint64_t>(i) * 7919u;
  return list;
}

game::CProtoSystemChat MakeTextList() {
  game::CProtoSystemChat list;
  list.SysTid = 1;
  // The texts run from "text 0" to "text 999" and start over, so they are 6 to 8 bytes long and
  // each occurs 1,000 times.
  for (int i = 0; i < kListItems; ++i) list.AddMessageStr().String = "text " + std::to_string(i % 1000);
  return list;
}

// The static belongs to the record type, not to the object: a second record of the same type would
// get the first one's bytes back. It holds here because the value list and the text list are of
// different types, with one object each.
template <class Rec>
const std::string& Encoded(const Rec& rec) {
  static const std::string bytes = [&] {
    engine::StreamWriter w;
    rec.Write(w);
    return w.bytes();
  }();
  return bytes;
}

const game::CProtoC2SAllianceAssistAll& ValueList() {
  static const auto list = MakeValueList();
  return list;
}

const game::CProtoSystemChat& TextList() {
  static const auto list = MakeTextList();
  return list;
}

template <class Rec>
void EncodeList(benchmark::State& state, const Rec& rec) {
  for (auto _ : state) {
    engine::StreamWriter w;
    rec.Write(w);
    benchmark::DoNotOptimize(w.bytes().data());
  }
  // Encoded is called for its size after the loop, so the extra encoding it does on first use
  // stays out of the timing.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Encoded(rec).size()));
}

template <class Rec>
void DecodeList(benchmark::State& state, const Rec& rec) {
  // Fetched before the loop, so a first encoding is not timed as decoding.
  const std::string& bytes = Encoded(rec);
  for (auto _ : state) {
    // The record is created and destroyed in each round, so the time includes freeing its million
    // items.
    Rec read;
    engine::StreamReader r(bytes);
    if (!read.Read(r)) state.SkipWithError("the list did not read");
    benchmark::DoNotOptimize(&read);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void MemcpyOf(benchmark::State& state, const std::string& src) {
  std::string dst(src.size(), '\0');
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}

// The list is an argument, so it is built before EncodeList enters its timed loop; the wrappers
// below rely on the same order.
void BM_EncodeValues(benchmark::State& state) { EncodeList(state, ValueList()); }
void BM_DecodeValues(benchmark::State& state) { DecodeList(state, ValueList()); }
void BM_MemcpyValues(benchmark::State& state) { MemcpyOf(state, Encoded(ValueList())); }
void BM_EncodeTexts(benchmark::State& state) { EncodeList(state, TextList()); }
void BM_DecodeTexts(benchmark::State& state) { DecodeList(state, TextList()); }
void BM_MemcpyTexts(benchmark::State& state) { MemcpyOf(state, Encoded(TextList())); }

BENCHMARK(BM_EncodeValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyTexts)->Unit(benchmark::kMillisecond);

// Keeps the byte rate of each benchmark for the summary: the best of its repetitions.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  // The base class prints its usual table first. Aggregates such as mean and deviation are
  // skipped, as they are not measured runs, and so are runs that ended in an error. A rate starts
  // at 0 when first touched, so repetitions at 900 and 950 leave 950.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end()) continue;
      double& rate = rates[run.run_name.function_name];
      rate = std::max(rate, it->second.value);
    }
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  // Must precede everything that builds or encodes a record, so that the console check at the end
  // covers all of it.
  engine::Engine engine{engine::Engine::Options{}};
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // These sizes are printed even when a filter left the benchmarks out; the records are then built
  // and encoded here.
  std::printf("message: %d mails, %zu bytes\n", kMails, MailBytes().size());
  std::printf("lists: %d values, %zu bytes; %d texts, %zu bytes\n", kListItems, Encoded(ValueList()).size(), kListItems,
              Encoded(TextList()).size());
  // Names are put together from step and suffix, as "BM_Decode" and "Values" give
  // "BM_DecodeValues".
  for (const std::string suffix : {"", "Values", "Texts"}) {
    for (const std::string step : {"BM_Encode", "BM_Decode", "BM_Memcpy"}) {
      const std::string name = step + suffix;
      // The count test keeps a filtered-out benchmark from printing as 0. Adding 3 skips "BM_",
      // and a MB is 1,000,000 bytes.
      if (reporter.rates.count(name)) std::printf("%-16s %10.1f MB/s\n", name.c_str() + 3, reporter.rates[name] / 1e6);
    }
    const std::string decode = "BM_Decode" + suffix, copy = "BM_Memcpy" + suffix;
    // Looking up a missing copy inserts 0, which the comparison rejects before the division.
    // Decoding at 500 MB/s beside a copy at 10,000 MB/s prints 0.050.
    if (reporter.rates.count(decode) && reporter.rates[copy] > 0)
      std::printf("decode%s / memcpy: %.3f\n", suffix.c_str(), reporter.rates[decode] / reporter.rates[copy]);
  }
  if (engine.console().Count() != 0) std::printf("unexpected console output: the mail box has unset fields\n");
  return 0;
}
