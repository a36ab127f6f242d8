/*
 * Answers landing and passability questions by converting a world point to a logic grid cell and
 * testing that cell's flags.
 */
#include "game/script/battle/battle_enum.h"

#include "engine/battle/logic_grid.h"
#include "game/script/battle/battle_logic_interface.h"

namespace game {

CForbiddenZoneMgr::CForbiddenZoneMgr() = default;

CForbiddenZoneMgr::~CForbiddenZoneMgr() = default;

bool CForbiddenZoneMgr::CheckSendArmyPosValide(double x, double y, double) const {
  const auto [gx, gy] = g_fnWorldToGridPosition(x, y);
  return g_fnExamineLogicGridMapFlag(gx, gy, 0, engine::battle::kGridLanding, engine::battle::kGridLanding, true);
}

bool CForbiddenZoneMgr::CheckPosPassable(double x, double y) const {
  const auto [gx, gy] = g_fnWorldToGridPosition(x, y);
  // Unaccessible is masked and must come out as 0, whereas the landing test wants its bit set.
  return g_fnExamineLogicGridMapFlag(gx, gy, 0, engine::battle::kGridUnaccessible, 0, true);
}

}  // namespace game
