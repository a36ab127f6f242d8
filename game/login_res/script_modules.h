// The boot and the modules of the login and game stages by path, in load order, with their
// set-up and reset functions. A module whose set-up is not built yet is listed without one and
// skipped until its subsystem fills it in here: this file is the one place that knows every
// module. A module whose set-up leaves state behind (objects, tables, screens, listeners) lists
// the reset that forgets it, so that every reset of the game goes through these lists.
#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace game {

struct ScriptModule {
  std::string_view path;
  void (*init)() = nullptr;   // none: not built yet
  void (*reset)() = nullptr;  // none: the set-up leaves nothing to forget
  bool is_step = false;       // a step of the stage, not a module: no "load scripts:" line
};

namespace script_modules {

// The login stage: 31 modules and, 25th, the step that builds the names of the message ids.
std::span<const ScriptModule> LoginStage();
// The game-stage load list.
std::span<const ScriptModule> GameStage();
// The boot: one entry, run before the login stage.
std::span<const ScriptModule> BootStage();
// The entries that have a set-up, in order.
std::vector<ScriptModule> Built(std::span<const ScriptModule> list);

// Prints "load scripts:" with the module's path, then runs its set-up. A script error is
// reported (with the stack its assertion printed) and the caller goes on with the next module.
void LoadModule(const ScriptModule& module);

// The set-up of a module whose definitions are all compiled in.
void NothingToSetUp();

// Runs the resets of the list, last module first.
void ResetList(std::span<const ScriptModule> list);
// Forgets what the stages set up: the game stage, the login stage, then the boot, each in
// reverse order. Engine-level objects stay.
void ResetAll();
// The start of a new run in the same process: everything reset, then the boot and the login
// stage again. Called after an exit has done its own clean-up, outside any handler.
void Restart();

}  // namespace script_modules

}  // namespace game
