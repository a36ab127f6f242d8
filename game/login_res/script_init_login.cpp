/*
 * Hands the game-stage list to load_scripts before the first module is loaded, then loads the
 * given modules in order inside one named engine call.
 */
#include "game/login_res/script_init_login.h"

#include "engine/core/engine.h"
#include "game/login_res/loading/load_scripts.h"

namespace game::script_init_login {

void Run(std::span<const ScriptModule> modules) {
  load_scripts::SetGameStage(script_modules::GameStage());
  engine::Engine::Get().Call("script_init_login", [modules] {
    for (const ScriptModule& m : modules) script_modules::LoadModule(m);
  });
}

}  // namespace game::script_init_login
