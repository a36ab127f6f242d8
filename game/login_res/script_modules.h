// The modules of the login and game stages by path, in load order, with their set-up functions.
// A module whose set-up is not built yet is listed without one and skipped until its subsystem
// fills it in here: this file is the one place that knows every module.
#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace game {

struct ScriptModule {
  std::string_view path;
  void (*init)() = nullptr;  // none: not built yet
  bool is_step = false;      // a step of the stage, not a module: no "load scripts:" line
};

namespace script_modules {

// The login stage: 31 modules and, 25th, the step that builds the names of the message ids.
std::span<const ScriptModule> LoginStage();
// The game-stage load list.
std::span<const ScriptModule> GameStage();
// The entries that have a set-up, in order.
std::vector<ScriptModule> Built(std::span<const ScriptModule> list);

// Prints "load scripts:" with the module's path, then runs its set-up. A script error is
// reported (with the stack its assertion printed) and the caller goes on with the next module.
void LoadModule(const ScriptModule& module);

// The set-up of a module whose definitions are all compiled in.
void NothingToSetUp();

}  // namespace script_modules

}  // namespace game
