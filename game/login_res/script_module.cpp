/*
 * Filters, loads and resets module lists; an entry with a null function pointer is passed over.
 */
#include "game/login_res/script_module.h"

#include <string>

#include "game/launch_res/common/engine_access.h"

namespace game::script_modules {

std::vector<ScriptModule> Built(std::span<const ScriptModule> list) {
  std::vector<ScriptModule> out;
  for (const ScriptModule& m : list)
    if (m.init) out.push_back(m);
  return out;
}

void LoadModule(const ScriptModule& module) {
  if (!module.init) return;
  auto& eng = Eng();
  const std::string where = "load scripts: " + std::string(module.path);
  if (!module.is_step) eng.console().Line("load scripts:\t" + std::string(module.path));
  eng.Guard(where, module.init);
}

// Gives such a module a non-null init, so that Built keeps it and LoadModule still prints its
// line.
void NothingToSetUp() {}

void ResetList(std::span<const ScriptModule> list) {
  // Backwards, so that a module is reset while the ones loaded before it are still set up.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->reset) it->reset();
}

}  // namespace game::script_modules
