// Loading a large table from bytes and looking up every row by id, in rows per second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/table/table.h"
#include "game/login_res/common/wov_accessor.h"

namespace {

constexpr int kRows = 100000;

// 100,000 rows by 10 columns: id, four integers, two reals, three texts (one with escapes).
const std::string& Bytes() {
  static const std::string bytes = [] {
    std::string s = "wov 1\nId:INT\tA:INT\tB:INT\tC:V_INDEX\tD:BIGINT\tR:FLOAT\tS:FLOAT\tName:STRING\tKey:STRINGTABLE\tNote:STRING\n";
    for (int i = 0; i < kRows; ++i) {
      const std::string n = std::to_string(i);
      s += std::to_string(i * 7 + 1) + '\t' + n + '\t' + std::to_string(-i) + '\t' + std::to_string(i % 13) + '\t' +
           std::to_string(int64_t{i} * 1000000007) + '\t' + n + ".25\t" + std::to_string(i % 97) + "e-2\tname_" + n +
           "\tkey_" + n + "\tline\\tone\\nline two " + n + '\n';
    }
    s += "end\n";
    return s;
  }();
  return bytes;
}

void BM_LoadBytes(benchmark::State& state) {
  const std::string& bytes = Bytes();
  for (auto _ : state) {
    engine::TableLoad load = engine::TableReader::Parse("bench.wov", bytes);
    if (!load.table) state.SkipWithError(load.error.c_str());
    benchmark::DoNotOptimize(load.table);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadBytes)->Unit(benchmark::kMillisecond);

// Every row by id through a fresh accessor: each record is built on its first lookup.
void BM_LookupEveryRowFirstTime(benchmark::State& state) {
  engine::Engine eng({.resource_root = "/nonexistent"});
  game::CWovAccessor accessor("bench.wov", false);
  for (auto _ : state) {
    state.PauseTiming();
    if (!accessor.LoadMessageBaseData("bench.wov", Bytes())) state.SkipWithError("table not loaded");
    state.ResumeTiming();
    for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(accessor.GetData(i * 7 + 1));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LookupEveryRowFirstTime)->Unit(benchmark::kMillisecond);

// The same lookups once every record is cached.
void BM_LookupEveryRowCached(benchmark::State& state) {
  engine::Engine eng({.resource_root = "/nonexistent"});
  game::CWovAccessor accessor("bench.wov", false);
  if (!accessor.LoadMessageBaseData("bench.wov", Bytes())) state.SkipWithError("table not loaded");
  for (int i = 0; i < kRows; ++i) accessor.GetData(i * 7 + 1);
  for (auto _ : state)
    for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(accessor.GetData(i * 7 + 1));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LookupEveryRowCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
