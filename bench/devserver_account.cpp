// The local server reading a large account description: a file of about 35 MB holding 1,000,000
// player summaries and the rule that answers from them, beside one read() of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/devserver/account.h"

namespace {

// Generates one JSON description on disk, then times devserver::LoadAccount on it and, as a floor,
// a plain read loop into a ready buffer. Both benchmarks take the file from Sample, whose static
// writes it on the first call, ahead of the timed loops, and deletes it at exit.
constexpr int kPlayers = 1000000;

// The description's file, written once and removed at exit.
struct Description {
  // The process id keeps runs going on at the same time from sharing or deleting each other's
  // file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bench-devserver-account-" + std::to_string(::getpid()) + ".json");
  std::size_t size = 0;

  Description() {
    std::string text = R"({"rules": [{"on": "C2S_QUERY_ROLE_LIST_INFO", "each": {"ids": "RoleID.Value", )"
                       R"("from": "players", "key": "RoleID"}, "send": [{"id": "S2C_QUERY_ROLE_LIST_INFO_RESP"}]}],)"
                       "\n\"players\": {";
    for (int i = 0; i < kPlayers; ++i) {
      // The comma goes before every entry but the first, so none trails at the end. The entry for
      // i = 1 is "10000001":{"RoleName":"R1"} on its own line.
      text += (i ? ",\n\"" : "\n\"") + std::to_string(10000000 + i) + "\":{\"RoleName\":\"R" + std::to_string(i) + "\"}";
    }
    text += "}}\n";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone opens it.
    std::ofstream(file, std::ios::binary) << text;
    size = text.size();
  }
  ~Description() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
};

const Description& Sample() {
  static const Description description;
  return description;
}

void BM_DevServerAccountLoad(benchmark::State& state) {
  const Description& d = Sample();
  for (auto _ : state) {
    std::string error;
    // The account is destroyed within the round, so its teardown is timed too.
    auto account = devserver::LoadAccount(d.file, &error);
    if (!account) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(account);
  }
  state.counters["description_bytes"] = static_cast<double>(d.size);
}

void BM_DevServerAccountReadFile(benchmark::State& state) {
  const Description& d = Sample();
  std::string buffer(d.size, '\0');
  for (auto _ : state) {
    const int fd = ::open(d.file.c_str(), O_RDONLY);
    std::size_t got = 0;
    // One read may return less than asked, hence the loop. A failed open gives -1, the read then
    // fails, and the size check below reports it.
    while (got < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got != d.size) state.SkipWithError("the description did not read whole");
    benchmark::DoNotOptimize(buffer.data());
  }
}

BENCHMARK(BM_DevServerAccountLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevServerAccountReadFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
