// The scene's speed: 10,000 scene objects, each found by its handle and sent one message
// through the engine, beside the same finds and calls on a plain hash map of functions.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "game/script/object_base/game_object.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kMessageId = 3;

// Handles are gathered up front, so the timed loop covers just the find by handle and the send.
// The setup's shared_ptr ends with each pass, so the loop relies on FindByHandle still returning
// every object.
void BM_SceneObjectMessages(benchmark::State& state) {
  engine::Engine eng{{.manual_clock = true}};
  std::vector<engine::ObjectHandle> handles;
  int64_t heard = 0;
  for (int i = 0; i < kObjects; ++i) {
    auto object = game::CGameObject::Create<game::CGameObject>();
    object->RegisterMessage(kMessageId, nullptr, [&heard](const engine::MessageValues& v) { heard += v[3]; });
    handles.push_back(object->GetHandle());
  }
  // Slot 2 carries the message id and slot 3 the value 1 that the handlers add, so heard counts
  // deliveries.
  const engine::MessageValues message{0, 0, kMessageId, 1, 0, 0, 0, 0};
  for (auto _ : state)
    for (engine::ObjectHandle handle : handles) {
      const std::shared_ptr<game::CGameObject> object = game::CGameObject::FindByHandle(handle);
      eng.scene().Send(object->GetHandle(), message);
    }
  // Each iteration must deliver once per object: 5 iterations make 50,000. A lower or higher count
  // marks the run as failed.
  if (heard != static_cast<int64_t>(state.iterations()) * kObjects) state.SkipWithError("a message was lost");
  state.SetItemsProcessed(state.iterations() * kObjects);
  // The handlers hold a reference to the local heard, so the reset comes before heard and eng go
  // out of scope.
  game::game_object::Reset();
}
BENCHMARK(BM_SceneObjectMessages)->Unit(benchmark::kMillisecond);

void BM_HashMapCalls(benchmark::State& state) {
  std::unordered_map<engine::ObjectHandle, std::function<void(const engine::MessageValues&)>> map;
  int64_t heard = 0;
  for (int i = 1; i <= kObjects; ++i) map.emplace(i, [&heard](const engine::MessageValues& v) { heard += v[3]; });
  const engine::MessageValues message{0, 0, kMessageId, 1, 0, 0, 0, 0};
  // Keys run from 1 to kObjects exactly as inserted, so find hits every time and its result is
  // used directly.
  for (auto _ : state)
    for (int i = 1; i <= kObjects; ++i) map.find(i)->second(message);
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_HashMapCalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
