// Battle logic speed: two sides fighting (the fixed battle of the determinism tests) at 50, 200
// and 800 actors in all, timed over the first 30 s of battle (900 frames) after the armies have
// met; and whole PvP battles on the server host (AI, timers, triggers, statistics) at the same
// sizes, from the start data to the result or 30 s, and one at 200 actors whose every third unit
// summons soldiers with its attack (script skills and their AI). Reports frames per second and
// nanoseconds per actor-frame.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/script/battle/server/host_battle.h"
#include "game/script/common/game_wov.h"
#include "tests/support/two_sides_battle.h"

namespace {

void BattleFrames(benchmark::State& state) {
  const int actors = static_cast<int>(state.range(0));
  int64_t frames = 0;
  int64_t actor_frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<test_support::TwoSidesBattle>();
    battle->Build(actors / 2, 12345);
    const auto orders = battle->FixedOrders();
    battle->Run(600, orders);  // march until the lines meet
    state.ResumeTiming();
    for (int i = 0; i < 900; ++i) {
      actor_frames += static_cast<int64_t>(battle->scene.LiveActorCount());
      battle->scene.Step();
    }
    frames += 900;
    benchmark::DoNotOptimize(battle->scene.StateHash());
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // Time per actor-frame, shown with its unit ("76.3ns").
  state.counters["per-actor-frame"] = benchmark::Counter(static_cast<double>(actor_frames),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BattleFrames)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// Two armies of units of 10 soldiers facing each other 150 units apart, one unit a row; with
// summoning, every third unit's attack also casts the sample military-camp skill.
game::CProtoS2SBattleDataReq PvpRequest(int actors, bool summoning = false) {
  game::CProtoS2SBattleDataReq r;
  r.BattleId = "1";
  r.BattleStartData.RandSeed = 4242;
  for (int side = 0; side < 2; ++side) {
    game::CProtoBattleStartArmy army;
    army.RoleId = side == 0 ? "1001" : "2002";
    for (int unit = 0; unit < actors / 20; ++unit) {
      game::CProtoBattleSoldier s;
      s.HeroTid = unit + 1;
      s.ActorId = 1001;
      s.ActorNum = 10;
      s.X = side == 0 ? 1200 : 1350;
      s.Y = 120 + 48 * unit;
      auto& a = s.BattleAttr;
      a.MaxHp = 300;
      a.AttackRange = 36;
      a.Sight = 200;
      a.Attack = 25;
      a.AttackFrequency = 100;
      a.MoveSpeed = 60;
      a.Defense = 5;
      if (summoning && unit % 3 == 2) {
        game::CProtoMessageN32 skill;
        skill.Value = 30010;
        a.MessageN32.push_back(skill);
      }
      army.BattleSoldier.push_back(s);
    }
    r.BattleStartData.BattleStartArmy.push_back(army);
  }
  return r;
}

void HostPvpBattleFrames(benchmark::State& state) {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  game::game_wov::Init();
  const game::CProtoS2SBattleDataReq request = PvpRequest(static_cast<int>(state.range(0)), state.range(1) != 0);
  int64_t frames = 0;
  for (auto _ : state) {
    const game::SHostBattleResult r = game::g_fnRunHostBattle(request, 900);
    frames += r.win ? r.frame : 900;
    benchmark::DoNotOptimize(r.hash);
  }
  game::game_wov::Release();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(HostPvpBattleFrames)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({800, 0})
    ->Args({200, 1})
    ->ArgNames({"actors", "summoning"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
