// The fortress zones: registering 20 forts of six rings each, beside as many grid-index inserts
// into plain hash maps; and one tick's fort queries of the realtime panel (the base's ring, the
// cooldown and the battle's end), beside one lookup in each fort's plain hash map.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"
#include "game/script_modules.h"

#include "loaded_game.h"

namespace {

// Measures the fort manager inside a loaded game against bare hash maps holding as many grids.
// Forts boots the game, replaces the building and parameter tables with generated rows and places
// the player's base; RegisterAll then files the forts under the ids of those rows. GridsPerZone
// ties the two sides together: it sizes the hash maps and checks the zone that the manager built.
constexpr int kForts = 20;
constexpr int kRings = 6;
constexpr int kArea = 2;

// The game loaded with 20 fort rows 60 grids apart and six rings a zone.
class Forts {
 public:
  // The order matters: the tables and the player exist only after LoadGame, so the rows and the
  // base position are set last.
  Forts() : eng_({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR}) {
    bench_support::LoadGame(eng_);
    eng_.server_clock().Set(1700000000);
    std::string rows = "wov 1\nId:INT\tName:STRING\tActor:INT\tArt:STRING\tAddition:INT\tCoordinate:STRING\tArea:INT\n";
    // Forts stand five to a row: i = 7 gives id 1008 at 120,60. With rings reaching 7 grids out,
    // zones 60 apart do not overlap.
    for (int i = 0; i < kForts; ++i)
      rows += std::to_string(1001 + i) + "\tmap_building_fort\t8423\t/image/icon/map_fort.png\t0\t" +
              std::to_string(60 * (i % 5)) + "," + std::to_string(60 * (i / 5)) + "\t" + std::to_string(kArea) + "\n";
    game::wov_hexa_building->LoadMessageBaseData("map_building.wov", rows + "end\n");
    game::wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n1600\t" +
                                                                  std::to_string(kRings) + "\nend\n");
    // Two grids from fort 1001 at 0,0, the distance of its innermost ring; BM_FortTick asks about
    // the same grid.
    game::g_game_client->player_attribute->base_grid_x = 2;
    game::g_game_client->player_attribute->base_grid_y = 0;
  }
  // Runs before the member eng_ is destroyed, so the game's modules are reset while their engine
  // still stands.
  ~Forts() { game::script_modules::ResetAll(); }
  game::CAllianceFortMgr& Mgr() { return *game::g_game_client->mgr_alliance_fort; }
  void RegisterAll() {
    for (int i = 0; i < kForts; ++i) Mgr().InitFort(1001 + i, std::to_string(9001 + i), game::EFortType::Fort);
  }

 private:
  engine::Engine eng_;
};

// A hexagon ring of radius r has 6 * r grids. Radii 2 to 7 give 6 * 27 = 162 a zone, or 3,240 for
// the 20 forts.
int64_t GridsPerZone() {
  int64_t n = 0;
  for (int r = kArea; r < kArea + kRings; ++r) n += 6 * r;
  return n;
}

void BM_FortRegister(benchmark::State& state) {
  Forts forts;
  // Every round after the first registers forts that are already there.
  for (auto _ : state) forts.RegisterAll();
  if (static_cast<int64_t>(forts.Mgr().restricted_zone_info.at(1001).size()) != GridsPerZone())
    state.SkipWithError("the zone is not the size of its rings");
}
BENCHMARK(BM_FortRegister)->Unit(benchmark::kMicrosecond);

void BM_FortRegisterInserts(benchmark::State& state) {
  const int64_t grids = GridsPerZone();
  std::vector<std::unordered_map<int64_t, int>> zones(kForts);
  for (auto _ : state)
    for (int f = 0; f < kForts; ++f) {
      zones[f].clear();
      // The factor 4096 keeps the keys of one map distinct, and the values run from 1 to 6 like
      // ring numbers.
      for (int64_t g = 0; g < grids; ++g) zones[f][g * 4096 + f] = static_cast<int>(g % kRings) + 1;
      benchmark::DoNotOptimize(zones[f].size());
    }
}
BENCHMARK(BM_FortRegisterInserts)->Unit(benchmark::kMicrosecond);

void BM_FortTick(benchmark::State& state) {
  Forts forts;
  // Registered ahead of the loop, so a tick pays for the queries only.
  forts.RegisterAll();
  for (auto _ : state) {
    benchmark::DoNotOptimize(forts.Mgr().GetPositionRing(2, 0));
    benchmark::DoNotOptimize(forts.Mgr().GetCd());
    benchmark::DoNotOptimize(forts.Mgr().GetBattleEndTime());
  }
}
BENCHMARK(BM_FortTick)->Unit(benchmark::kNanosecond);

void BM_FortTickLookups(benchmark::State& state) {
  std::vector<std::unordered_map<int64_t, int>> zones(kForts);
  const int64_t grids = GridsPerZone();
  for (int f = 0; f < kForts; ++f)
    for (int64_t g = 0; g < grids; ++g) zones[f][g * 4096 + f] = 1;
  // Key 2 exists in one map alone, that of f = 2 with g = 0, so a round is one hit and 19 misses.
  for (auto _ : state)
    for (const auto& zone : zones) benchmark::DoNotOptimize(zone.find(2));
}
BENCHMARK(BM_FortTickLookups)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
