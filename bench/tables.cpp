// Table speed and size at 10,000, 100,000 and 500,000 rows of 10 columns, each beside its
// baseline in the same run: parsing beside a memcpy of the same bytes, loading the file beside
// one read() of it and beside parsing its bytes; the parse reports the loaded table's bytes
// beside its input's. Lookups through the accessor are timed at 100,000 rows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/table/table.h"
#include "game/login_res/common/wov_accessor.h"

namespace {

constexpr int kLookupRows = 100000;

// Rows by 10 columns: id, four integers, two reals, three texts (one with escapes).
const std::string& Bytes(int rows) {
  static std::map<int, std::string> made;
  auto [it, fresh] = made.try_emplace(rows);
  if (!fresh) return it->second;
  std::string& s = it->second;
  s = "wov 1\nId:INT\tA:INT\tB:INT\tC:V_INDEX\tD:BIGINT\tR:FLOAT\tS:FLOAT\tName:STRING\tKey:STRINGTABLE\tNote:STRING\n";
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    s += std::to_string(i * 7 + 1) + '\t' + n + '\t' + std::to_string(-i) + '\t' + std::to_string(i % 13) + '\t' +
         std::to_string(int64_t{i} * 1000000007) + '\t' + n + ".25\t" + std::to_string(i % 97) + "e-2\tname_" + n +
         "\tkey_" + n + "\tline\\tone\\nline two " + n + '\n';
  }
  s += "end\n";
  return s;
}

// A resource root holding each table as wov/bench_<rows>.wov, removed at exit.
struct Files {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("bench_tables_" + std::to_string(::getpid()));
  Files() { std::filesystem::create_directories(root / "wov"); }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  static std::string Name(int rows) { return "bench_" + std::to_string(rows) + ".wov"; }
  std::filesystem::path Write(int rows) const {
    const std::filesystem::path file = root / "wov" / Name(rows);
    if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << Bytes(rows);
    return file;
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

void SetRates(benchmark::State& state, int rows) {
  state.SetItemsProcessed(state.iterations() * rows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Bytes(rows).size()));
}

void BM_TableParse(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& bytes = Bytes(rows);
  std::size_t held = 0;
  for (auto _ : state) {
    engine::TableLoad load = engine::TableReader::Parse("bench.wov", bytes);
    if (!load.table) {
      state.SkipWithError(load.error.c_str());
      break;
    }
    held = load.table->MemoryBytes();
    benchmark::DoNotOptimize(load.table);
  }
  state.counters["table_bytes"] = static_cast<double>(held);
  state.counters["input_bytes"] = static_cast<double>(bytes.size());
  SetRates(state, rows);
}

void BM_TableMemcpy(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& src = Bytes(rows);
  std::string dst(src.size(), '\0');
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::ClobberMemory();
  }
  SetRates(state, rows);
}

void BM_TableLoadFile(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TheFiles().Write(rows);
  engine::Engine eng({.resource_root = TheFiles().root});
  for (auto _ : state) {
    engine::TableLoad load = eng.tables().LoadFile(Files::Name(rows));
    if (!load.table) {
      state.SkipWithError(load.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(load.table);
  }
  SetRates(state, rows);
}

// One read() of the whole file into a buffer of its size, with its open and close.
void BM_TableReadFile(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string file = TheFiles().Write(rows).string();
  std::string buffer(Bytes(rows).size(), '\0');
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd < 0 ? -1 : ::read(fd, buffer.data(), buffer.size());
    if (fd >= 0) ::close(fd);
    if (n != static_cast<ssize_t>(buffer.size())) {
      state.SkipWithError("the file did not read in one read()");
      break;
    }
    benchmark::ClobberMemory();
  }
  SetRates(state, rows);
}

#define TABLE_CASES(bm) BENCHMARK(bm)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)
TABLE_CASES(BM_TableParse);
TABLE_CASES(BM_TableMemcpy);
TABLE_CASES(BM_TableLoadFile);
TABLE_CASES(BM_TableReadFile);

// Every row by id through a fresh accessor: each record is built on its first lookup.
void BM_LookupEveryRowFirstTime(benchmark::State& state) {
  engine::Engine eng({.resource_root = "/nonexistent"});
  game::CWovAccessor accessor("bench.wov", false);
  for (auto _ : state) {
    state.PauseTiming();
    if (!accessor.LoadMessageBaseData("bench.wov", Bytes(kLookupRows))) state.SkipWithError("table not loaded");
    state.ResumeTiming();
    for (int i = 0; i < kLookupRows; ++i) benchmark::DoNotOptimize(accessor.GetData(i * 7 + 1));
  }
  state.SetItemsProcessed(state.iterations() * kLookupRows);
}
BENCHMARK(BM_LookupEveryRowFirstTime)->Unit(benchmark::kMillisecond);

// The same lookups once every record is cached.
void BM_LookupEveryRowCached(benchmark::State& state) {
  engine::Engine eng({.resource_root = "/nonexistent"});
  game::CWovAccessor accessor("bench.wov", false);
  if (!accessor.LoadMessageBaseData("bench.wov", Bytes(kLookupRows))) state.SkipWithError("table not loaded");
  for (int i = 0; i < kLookupRows; ++i) accessor.GetData(i * 7 + 1);
  for (auto _ : state)
    for (int i = 0; i < kLookupRows; ++i) benchmark::DoNotOptimize(accessor.GetData(i * 7 + 1));
  state.SetItemsProcessed(state.iterations() * kLookupRows);
}
BENCHMARK(BM_LookupEveryRowCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
