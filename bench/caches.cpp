// The role cache's speed: 100,000 lookups of 1,000 fresh roles beside the same lookups in a
// plain hash map, and one frame tick that sends 1,000 queued ids in one request (written out;
// the engine, connected to nothing, refuses the send afterwards).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "game/game_states.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"
#include "game/script/other_role_info.h"

namespace {

constexpr int kRoles = 1000;
constexpr int kLookups = 100000;

std::vector<std::string> Ids(int first, int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back(std::to_string(int64_t{1000000000000} + first + i));
  return ids;
}

// An engine on the manual clock and a game client holding the role cache.
struct World {
  engine::Engine eng{{.manual_clock = true}};
  World() {
    eng.server_clock().Set(1700000000);
    game::g_game_client = std::make_unique<game::CGameClient>(game::game_states::Make());
    game::other_role_info::Init();
  }
  ~World() { game::g_game_client.reset(); }
  game::COtherPlayerRoleInfoMgr& Roles() { return *game::g_game_client->mgr_other_role_info; }
  void Fill(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      game::CProtoS2CQuerryRoleListInfoResp reply;
      reply.RoleID = id;
      reply.RoleName = "Role " + id;
      reply.BindName = 1;
      Roles().HandleRoleInfo(&reply, game::MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP);
    }
  }
};

void BM_CacheLookup(benchmark::State& state) {
  World world;
  const std::vector<std::string> ids = Ids(0, kRoles);
  world.Fill(ids);
  for (auto _ : state)
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(world.Roles().GetInfo(ids[i % kRoles]));
  if (world.eng.console().HasPart("is no role id")) state.SkipWithError("an id was refused");
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_CacheLookup)->Unit(benchmark::kMillisecond);

void BM_HashMapLookup(benchmark::State& state) {
  const std::vector<std::string> ids = Ids(0, kRoles);
  std::unordered_map<std::string, std::shared_ptr<game::COtherPlayerRoleInfo>> map;
  for (const std::string& id : ids) map.emplace(id, std::make_shared<game::COtherPlayerRoleInfo>());
  for (auto _ : state)
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(map.find(ids[i % kRoles]));
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_HashMapLookup)->Unit(benchmark::kMillisecond);

// Each iteration times one tick over 1,000 ids looked up since the last one; the lookups and a
// fresh cache (so that no id is in flight) are made outside the timing.
void BM_CacheTick(benchmark::State& state) {
  World world;
  const std::vector<std::string> ids = Ids(0, kRoles);
  for (auto _ : state) {
    state.PauseTiming();
    world.eng.console().Clear();
    game::other_role_info::Init();
    for (const std::string& id : ids) world.Roles().GetInfo(id);
    world.eng.net().ClearCalls();
    state.ResumeTiming();
    world.eng.Advance(game::COtherPlayerRoleInfoMgr::kFramePeriod);
  }
  if (world.eng.net().Calls() != std::vector<std::string>{"Send 210"}) state.SkipWithError("not one request");
}
BENCHMARK(BM_CacheTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
