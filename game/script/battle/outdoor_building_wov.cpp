#include "game/script/battle/outdoor_building_wov.h"

#include <memory>

#include "engine/core/script_error.h"

namespace game {

namespace {
constexpr const char* kFile = "outdoor_building.wov";
}  // namespace

CWovAccessor* g_fnGetOutdoorBuildingWov() {
  // The finder first, so that it outlives the accessor kept here.
  CWovAccessorFinder& finder = CWovAccessorFinder::Get();
  static std::unique_ptr<CWovAccessor> owned;
  // Once the finder has forgotten the tables (they were released), ours is stale too.
  if (CWovAccessor* open = finder.GetWov(kFile)) return open;
  owned.reset();
  try {
    owned = std::make_unique<CWovAccessor>(kFile);
  } catch (const engine::ScriptError&) {
    // The failed load has printed why.
    return nullptr;
  }
  return owned.get();
}

bool g_fnOutdoorBuildingHasType(int64_t type_id) {
  CWovAccessor* table = g_fnGetOutdoorBuildingWov();
  return table && table->IsDataValid(type_id);
}

WovRecordPtr g_fnGetOutdoorBuildingRow(int64_t type_id) {
  CWovAccessor* table = g_fnGetOutdoorBuildingWov();
  return table && table->IsDataValid(type_id) ? table->GetDataSafe(type_id) : nullptr;
}

}  // namespace game
