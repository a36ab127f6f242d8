#include "game/login_res/script_init_login.h"

#include "engine/core/engine.h"

namespace game::script_init_login {

void Run(std::span<const ScriptModule> modules) {
  engine::Engine::Get().Call("script_init_login", [modules] {
    for (const ScriptModule& m : modules) script_modules::LoadModule(m);
  });
}

}  // namespace game::script_init_login
