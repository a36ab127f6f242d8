// One entry of a stage's module list: a module's path with its set-up, and how an entry is
// loaded. The lists themselves stand in script_modules, on top of every layer.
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

// The entries that have a set-up, in order.
std::vector<ScriptModule> Built(std::span<const ScriptModule> list);

// Prints "load scripts:" with the module's path, then runs its set-up. A script error is
// reported (with the stack its assertion printed) and the caller goes on with the next module.
void LoadModule(const ScriptModule& module);

// The set-up of a module whose definitions are all compiled in.
void NothingToSetUp();

// Runs the resets of the list, last module first.
void ResetList(std::span<const ScriptModule> list);

}  // namespace script_modules

}  // namespace game
