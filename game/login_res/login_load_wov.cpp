/*
 * Opens two tables and publishes each through a raw global pointer, while file-local unique_ptrs
 * own the accessors. Init goes through Release first, and Open turns a script error into a false
 * result.
 */
#include "game/login_res/login_load_wov.h"

#include <memory>
#include <string>

#include "engine/core/script_error.h"
#include "game/launch_res/debug/launch_debug.h"

namespace game {

CWovAccessor* wov_bgm = nullptr;
CWovAccessor* wov_sound_environment = nullptr;

namespace login_load_wov {

namespace {
std::unique_ptr<CWovAccessor> g_bgm;
std::unique_ptr<CWovAccessor> g_sound_environment;

// Opens the accessor, empty when its file does not load; gives whether it loaded.
bool Open(std::unique_ptr<CWovAccessor>& owned, CWovAccessor*& global, const char* file) {
  bool loaded = true;
  try {
    owned = std::make_unique<CWovAccessor>(file);
  } catch (const engine::ScriptError&) {
    // The failed construction assigned nothing to owned, so a second accessor is built here and
    // the global still gets a non-null pointer.
    owned = std::make_unique<CWovAccessor>(file, false);
    loaded = false;
  }
  global = owned.get();
  return loaded;
}
}  // namespace

void Init() {
  Release();
  // Both results are stored before they are combined, because && on the calls themselves would
  // skip the second table after a failed first.
  const bool bgm = Open(g_bgm, wov_bgm, "bgm.wov");
  const bool environment = Open(g_sound_environment, wov_sound_environment, "sound_environment.wov");
  g_fnDebugAssert(bgm && environment, "login_load_wov: music tables not loaded");
}

void Release() {
  wov_bgm = nullptr;
  wov_sound_environment = nullptr;
  g_bgm.reset();
  g_sound_environment.reset();
}

}  // namespace login_load_wov

}  // namespace game
