// The game as the benchmarks start from it: the boot, the login stage and the game stage's
// modules on an engine over the sample assets, in English and without the tutorial.
#pragma once
#include <cstdlib>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/script_init_login.h"
#include "game/script_modules.h"

namespace bench_support {

// The game's globals go at exit while the engine that loaded them still stands.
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
  // Registered after the load, so it runs before the statics the load made are destroyed.
  static const bool forget_at_exit = (std::atexit([] { game::script_modules::ResetAll(); }), true);
  (void)forget_at_exit;
}

}  // namespace bench_support
