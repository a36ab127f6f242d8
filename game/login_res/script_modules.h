// The modules of the login and game stages by path, in load order, with their set-up functions.
// A module whose set-up is not built yet is listed without one and skipped until its subsystem
// fills it in here: this file is the one place that knows every module.
#pragma once
#include <span>

#include "game/login_res/script_module.h"

namespace game {

namespace script_modules {

// The login stage: 31 modules and, 25th, the step that builds the names of the message ids.
std::span<const ScriptModule> LoginStage();
// The game-stage load list.
std::span<const ScriptModule> GameStage();

}  // namespace script_modules

}  // namespace game
