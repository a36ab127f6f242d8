// The main screen's realtime panel: one refresh of 60 countdown rows with nothing changed, and
// with one row added and one removed, beside building the two entry lists alone (no rows) in the
// same run. The panel refreshes 30 times a second.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/task/task_mgr.h"
#include "game/script/ui_main_realtime_info.h"
#include "game/script_modules.h"

#include "loaded_game.h"

namespace {

constexpr int kRows = 60;
constexpr int64_t kNow = 1700000000;

// The game loaded, the panel open and expanded, and 60 daily tasks running.
class World {
 public:
  World() : eng_({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR}) {
    bench_support::LoadGame(eng_);
    eng_.server_clock().Set(kNow);
    eng_.Call("open", [this] {
      game::CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI")->Init();
      eng_.events().Raise(game::EVTID::MAIN_REALTIME_INFO_EXPAND, {});
    });
    Tasks(1);
  }
  ~World() { game::script_modules::ResetAll(); }

  void Tasks(int first, int count = kRows) {
    game::CProtoS2CDailyTaskSynList list;
    for (int id = first; id < first + count; ++id) {
      game::CProtoDailyTask& d = list.DailyTask.emplace_back();
      d.Id = id, d.Tid = 11, d.Status = 1, d.StartTime = static_cast<uint64_t>(kNow);
    }
    eng_.Call("tasks", [&] { game::g_game_client->mgr_task->task_daily.InitFromGameMessage(list); });
  }
  game::TaskDailyPtr Task(int id) { return game::g_game_client->mgr_task->task_daily.GetTaskById(id); }
  game::CMainRealtimeInfoPrefab& Panel() {
    auto* ui = dynamic_cast<game::CMainRealtimeInfoUI*>(
        game::CUIManage::Singleton().GetUIController("CMainRealtimeInfoUI"));
    return *ui->prefab_expanded;
  }
  int Rows() { return Panel().GetScrollListItemCount(Panel().scl_rows); }
  engine::Engine& eng() { return eng_; }

 private:
  engine::Engine eng_;
};

void BM_PanelEntryLists(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::g_fnRealtimeCounts());
    benchmark::DoNotOptimize(game::g_fnRealtimeCountdownList());
    benchmark::DoNotOptimize(game::g_fnRealtimeArmyList());
  }
}
BENCHMARK(BM_PanelEntryLists)->Unit(benchmark::kMicrosecond);

void BM_PanelRefresh(benchmark::State& state) {
  World world;
  world.Panel().Update();
  if (world.Rows() < kRows) state.SkipWithError("the rows are not there");
  for (auto _ : state) world.Panel().Update();
}
BENCHMARK(BM_PanelRefresh)->Unit(benchmark::kMicrosecond);

// Task 1 and task 61 take turns: each refresh drops one row and adds another.
void BM_PanelRefreshChurn(benchmark::State& state) {
  World world;
  world.Tasks(1, kRows + 1);
  const game::TaskDailyPtr first = world.Task(1), last = world.Task(kRows + 1);
  last->status = game::ETaskDailyStatus::Show;
  world.Panel().Update();
  bool turn = false;
  for (auto _ : state) {
    turn = !turn;
    first->status = turn ? game::ETaskDailyStatus::Show : game::ETaskDailyStatus::Start;
    last->status = turn ? game::ETaskDailyStatus::Start : game::ETaskDailyStatus::Show;
    world.Panel().Update();
  }
  if (world.Rows() < kRows) state.SkipWithError("the rows are not there");
}
BENCHMARK(BM_PanelRefreshChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
