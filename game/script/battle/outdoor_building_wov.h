// The outdoor building table, "outdoor_building.wov": one row per building type that can fight in
// a battle. The game load does not open it; the battle opens it when it first asks.
#pragma once
#include <cstdint>

#include "game/login_res/common/wov_accessor.h"

namespace game {

// The accessor open on the table (one opened elsewhere first, else one of its own from the
// resource root); null when the file does not load.
CWovAccessor* g_fnGetOutdoorBuildingWov();
// Whether the table has a row for the building type.
bool g_fnOutdoorBuildingHasType(int64_t type_id);
// The row of the building type; null without the table or the row.
WovRecordPtr g_fnGetOutdoorBuildingRow(int64_t type_id);

}  // namespace game
