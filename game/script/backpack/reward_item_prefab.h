// One item of a reward list (a daily task's, an alliance activity stage's): its icon and count,
// and a tap that opens the item's tip.
#pragma once
#include <cstdint>

#include "game/login_res/common/uibase/prefab_gui.h"

namespace game {

#define PREFAB_CONTROLS_CTaskDailyItemPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                                \
  ONE(lb_count, Label, 2)                                \
  ONE(btn_item, Button, 3)
class CTaskDailyItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskDailyItemPrefab)
  CTaskDailyItemPrefab() : CPrefabGui(kTypeName) {}
  // The item's icon, "x" and the count, and the tap that opens the item's tip.
  void Fill(int64_t item_id, int64_t count);
};

}  // namespace game
