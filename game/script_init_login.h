// The login stage: brings up, in order, everything logging in needs, each module completing
// before the next. The engine runs it after the boot.
#pragma once
#include <span>

#include "game/script_modules.h"

namespace game::script_init_login {

// Loads the modules of the list (the login stage's by default) as one call from the engine.
void Run(std::span<const ScriptModule> modules = script_modules::LoginStage());

}  // namespace game::script_init_login
