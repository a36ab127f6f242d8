#include "game/script/common/game_wov.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/script_error.h"
#include "game/launch_res/debug/launch_debug.h"

namespace game {

#define GAME_WOV_DEFINE(global, file, load) CWovAccessor* global = nullptr;
GAME_WOV_TABLES(GAME_WOV_DEFINE)
#undef GAME_WOV_DEFINE

namespace game_wov {

namespace {
// The accessors of the last Init, owned here; the globals point into it.
std::vector<std::unique_ptr<CWovAccessor>>& Owned() {
  static std::vector<std::unique_ptr<CWovAccessor>> owned;
  return owned;
}
}  // namespace

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
#define GAME_WOV_ENTRY(global, file, load) Table{#global, file, load, &global},
      GAME_WOV_TABLES(GAME_WOV_ENTRY)
#undef GAME_WOV_ENTRY
  };
  return tables;
}

void Init() {
  Release();
  auto& owned = Owned();
  std::string failed;
  for (const Table& t : Tables()) {
    std::unique_ptr<CWovAccessor> accessor;
    try {
      accessor = std::make_unique<CWovAccessor>(t.file, t.load);
    } catch (const engine::ScriptError&) {
      // Every global must exist for the features, so the accessor opens empty and the load
      // goes on; the failure is raised once all are open.
      accessor = std::make_unique<CWovAccessor>(t.file, false);
      failed += (failed.empty() ? "" : " ") + std::string(t.file);
    }
    *t.slot = accessor.get();
    owned.push_back(std::move(accessor));
  }
  g_fnDebugAssert(failed.empty(), "game_wov: tables not loaded: " + failed);
}

void Release() {
  auto& owned = Owned();
  for (const Table& t : Tables()) {
    const bool ours = std::any_of(owned.begin(), owned.end(), [&](const auto& a) { return a.get() == *t.slot; });
    if (ours) *t.slot = nullptr;
  }
  owned.clear();
}

}  // namespace game_wov

}  // namespace game
