// One item of a reward list (a daily task's, an alliance activity stage's): its icon and count,
// and a tap that opens the item's tip.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "layouts/task_everyday_item03.h"

namespace game {

#define PREFAB_CONTROLS_CTaskDailyItemPrefab LAYOUT_task_everyday_item03
class CTaskDailyItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskDailyItemPrefab)
  CTaskDailyItemPrefab() : CPrefabGui(kTypeName) {}
  // The item's icon, "x" and the count, and the tap that opens the item's tip.
  void Fill(int64_t item_id, int64_t count);
};

}  // namespace game
