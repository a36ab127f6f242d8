// The world map's visibility: one camera tick of the Main state (the pass that activates what is
// in the seen blocks, paints colour blocks under it and keeps the cache) over 1, 3 x 3, 5 x 5
// and 9 x 9 seen blocks at a fixed density of bases and resource points, beside a memcpy of
// their spot records' bytes measured in the same run; and the tick of 5 x 5 blocks with 200
// marches moving across them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script_modules.h"

#include "loaded_game.h"

namespace {

// Spots per block: one in eight grids of a 16 x 16 block, every other one a base.
constexpr int kSpotsPerBlock = 32;
constexpr int kBaseX = 24, kBaseY = 24;

game::msgproto::List<game::CProtoMapInfo> Spots(int radius) {
  const int n = game::CGameStateMain::BlockSide();
  const auto [bx, by] = game::CGameStateMain::BlockOf(kBaseX, kBaseY);
  game::msgproto::List<game::CProtoMapInfo> spots;
  for (int j = by - radius; j <= by + radius; ++j)
    for (int i = bx - radius; i <= bx + radius; ++i)
      for (int k = 0; k < kSpotsPerBlock; ++k) {
        game::CProtoMapInfo& s = spots.emplace_back();
        s.FunctionID = std::to_string(100000 + spots.size());
        s.TypeID = static_cast<int32_t>(k % 2 ? game::EHexaObjectType::CollectionPoint : game::EHexaObjectType::MainBase);
        s.Tid = k % 2 ? 1001 : 1;
        s.X = i * n + (k % 8) * 2;
        s.Y = j * n + (k / 8) * 4;
        s.AllianceId = "0";
        s.U64Param1 = "0";
        s.BuffFlag = 0;
      }
  return spots;
}

// The game loaded and the Main state entered over the player's base.
class World {
 public:
  World() : eng_({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR}) {
    bench_support::LoadGame(eng_);
    eng_.server_clock().Set(1700000000);
    game::g_game_client->player_attribute->base_grid_x = kBaseX;
    game::g_game_client->player_attribute->base_grid_y = kBaseY;
    eng_.Call("state", [] { game::g_game_client->EnterGameState(game::EGameState::Main, nullptr); });
    eng_.Advance(0);
    eng_.Advance(0.02);
  }
  ~World() { game::script_modules::ResetAll(); }
  engine::Engine& eng() { return eng_; }

  // A map list reply holding the spots and marches, and one tick.
  void Arrive(const game::msgproto::List<game::CProtoMapInfo>& spots,
              const game::msgproto::List<game::CProtoMarchBaseInfo>& marches = {}) {
    game::CProtoLogic2ClientMapListResp reply;
    reply.X = kBaseX;
    reply.Y = kBaseY;
    reply.MapInfo = spots;
    reply.MarchBaseInfo = marches;
    engine::StreamWriter w;
    reply.Write(w);
    eng_.Call("message", [&] {
      engine::StreamReader r(w.bytes());
      game::g_game_client->handle_msg->Run(&r, game::MSGID::S2C_MAP_LIST_RESP);
    });
    eng_.Advance(0.02);
  }

 private:
  engine::Engine eng_;
};

void BM_WorldMapTick(benchmark::State& state) {
  World world;
  const game::msgproto::List<game::CProtoMapInfo> spots = Spots(static_cast<int>(state.range(0)));
  world.Arrive(spots);
  game::CGameStateMain* map = game::g_fnGetMainState();
  if (!map || !map->loaded) {
    state.SkipWithError("the Main state did not load");
    return;
  }
  for (auto _ : state) world.eng().Advance(1.0 / 60);
  state.counters["objects"] = static_cast<double>(map->table_valid_spot.size());
  state.counters["s_per_object"] = benchmark::Counter(
      static_cast<double>(map->table_valid_spot.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spots.size()));
}
// Radius 0, 1, 2, 4: 1, 9, 25 and 81 blocks with spots around the camera's block.
BENCHMARK(BM_WorldMapTick)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The tick of BM_WorldMapTick/2 with 200 marches of others crossing the 5 x 5 blocks, each
// moving at 5 distance units a second from one side of them to the other.
void BM_WorldMapRoutes(benchmark::State& state) {
  World world;
  const int n = game::CGameStateMain::BlockSide();
  game::msgproto::List<game::CProtoMarchBaseInfo> marches;
  for (int k = 0; k < 200; ++k) {
    game::CProtoMarchBaseInfo& m = marches.emplace_back();
    m.ID = std::to_string(500000 + k);
    m.MarchSpeed = 5;
    m.ChangeTime = 1700000000;
    m.FromX = kBaseX - 2 * n, m.FromY = kBaseY - 2 * n + k % (4 * n);
    m.ToX = kBaseX + 2 * n, m.ToY = kBaseY + 2 * n - k % (4 * n);
    m.PastPath = 0;
    m.FunctionId = std::to_string(600000 + k);
    m.MarchType = static_cast<int32_t>(game::EMapMarchType::Attack);
    m.AllianceId = "0";
    m.RoleId = m.FunctionId.value_or("");
  }
  world.Arrive(Spots(2), marches);
  game::CGameStateMain* map = game::g_fnGetMainState();
  if (!map || !map->loaded || map->table_march_info.size() != marches.size()) {
    state.SkipWithError("the Main state did not load its marches");
    return;
  }
  for (auto _ : state) world.eng().Advance(1.0 / 60);
  state.counters["routes"] = static_cast<double>(map->table_march_info.size());
}
BENCHMARK(BM_WorldMapRoutes)->Unit(benchmark::kMicrosecond);

// The bytes of the same spot records, copied once a pass.
void BM_WorldMapMemcpy(benchmark::State& state) {
  World world;
  const game::msgproto::List<game::CProtoMapInfo> spots = Spots(static_cast<int>(state.range(0)));
  engine::StreamWriter w;
  for (const game::CProtoMapInfo& s : spots) s.Write(w);
  const std::string bytes = w.bytes();
  std::vector<char> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WorldMapMemcpy)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
