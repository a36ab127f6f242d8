// The boot and the modules of the login and game stages by path, in load order, with their
// set-up and reset functions. A module whose set-up is not built yet is listed without one and
// skipped until its subsystem fills it in here: this file is the one place that knows every
// module. A module whose set-up leaves state behind (objects, tables, screens, listeners) lists
// the reset that forgets it, so that every reset of the game goes through these lists.
#pragma once
#include <span>

#include "game/login_res/script_module.h"

namespace game {

namespace script_modules {

// The login stage: 31 modules and, 25th, the step that builds the names of the message ids.
std::span<const ScriptModule> LoginStage();
// The game-stage load list.
std::span<const ScriptModule> GameStage();
// The boot: one entry, run before the login stage.
std::span<const ScriptModule> BootStage();

// Forgets what the stages set up: the game stage, the login stage, then the boot, each in
// reverse order. Engine-level objects stay.
void ResetAll();
// The start of a new run in the same process: everything reset, then the boot and the login
// stage again. Called after an exit has done its own clean-up, outside any handler.
void Restart();

}  // namespace script_modules

}  // namespace game
