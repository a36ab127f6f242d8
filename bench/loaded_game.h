// The game as the benchmarks start from it: the boot, the login stage and the game stage's
// modules on an engine over the sample assets, in English and without the tutorial.
#pragma once
#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"

namespace bench_support {

inline void LoadGame(engine::Engine& eng) {
  eng.device().guide_enabled = false;
  eng.device().language = "en";
  game::script_modules::ResetAll();
  game::launch::Run();
  game::script_init_login::Run();
  eng.Call("game stage", [] {
    for (const game::ScriptModule& m : game::script_modules::Built(game::script_modules::GameStage()))
      game::script_modules::LoadModule(m);
  });
}

}  // namespace bench_support
