#include "game/script_init_login.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/login_res/login_client.h"

namespace game::script_init_login {

void Run(std::span<const ScriptModule> modules) {
  // What the stages' lists give the layers below, which do not know them.
  load_scripts::SetGameStage(script_modules::GameStage());
  login_client::SetRestart(&script_modules::Restart);
  Eng().Call("script_init_login", [modules] {
    for (const ScriptModule& m : modules) script_modules::LoadModule(m);
  });
}

}  // namespace game::script_init_login
