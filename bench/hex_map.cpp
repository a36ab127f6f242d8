// The hexagon map's speed: reading a 320 x 320 map from its bytes beside a memcpy of them, and
// grid-to-world-to-grid conversions for 600 objects and 2,000 cells, as one visibility pass
// places them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hexmap/hex_map.h"

namespace {

// Times engine::HexMap on synthetic data: parsing a serialized map against copying the same bytes,
// and converting grids to world points and back. MapBytes supplies both parse and copy with
// identical input, marking as unaccessible the cells where 7x + 13y divides by 11, such as (1, 2)
// with 33, which is about one in eleven.
std::string MapBytes() {
  engine::HexMap map(93.8, 160, 160);
  for (int y = -160; y < 160; ++y) {
    for (int x = -160; x < 160; ++x) {
      if ((x * 7 + y * 13) % 11 == 0) map.SetFlags(x, y, engine::HexMap::kUnaccessible);
    }
  }
  return map.Serialize();
}

void BM_HexMapParse(benchmark::State& state) {
  const std::string bytes = MapBytes();
  for (auto _ : state) {
    // The map is built and destroyed each round, so both are in the time.
    std::optional<engine::HexMap> map = engine::HexMap::Parse(93.8, bytes, nullptr);
    benchmark::DoNotOptimize(map);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_HexMapParse)->Unit(benchmark::kMicrosecond);

void BM_HexMapMemcpy(benchmark::State& state) {
  const std::string bytes = MapBytes();
  for (auto _ : state) {
    // A new vector each round adds an allocation and a zero fill to the copy, as parsing also
    // starts without a ready target.
    std::vector<char> copy(bytes.size());
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_HexMapMemcpy)->Unit(benchmark::kMicrosecond);

void BM_HexConversions(benchmark::State& state) {
  const engine::HexMap map(93.8, 160, 160);
  constexpr int kGrids = 2600;
  int64_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kGrids; ++i) {
      // Walks a 51 by 51 square around the origin: i = 0 is (-25, -25) and i = 2599 is (24, 25),
      // leaving out only (25, 25).
      const int x = i % 51 - 25, y = i / 51 - 25;
      const engine::HexWorld w = map.OffsetToWorld(x, y);
      // The shift by 3 makes the way back start from a point beside the one just computed.
      const engine::HexGrid g = map.WorldToOffset(w.x + 3, w.y - 3);
      sum += g.x + g.y;
    }
  }
  // Using the sum keeps the compiler from removing the conversions.
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kGrids);
}
BENCHMARK(BM_HexConversions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
