// Battle logic speed: two sides fighting (the fixed battle of the determinism tests) at 50, 200
// and 800 actors in all, timed over the first 30 s of battle (900 frames) after the armies have
// met. Reports frames per second and nanoseconds per actor-frame.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
