// The buff list: a block per shown category with a row per shown buff, its state and countdown
// refreshed every second, and a button that gets the buff by an item or leads to the nest.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/condition_main_item1.h"
#include "layouts/condition_main_item2.h"

namespace game {

class CBuffInfo;

#define PREFAB_CONTROLS_CBuffItemPrefab LAYOUT_condition_main_item2
class CBuffItemPrefab : public CPrefabGui {
  PREFAB_ROW(CBuffItemPrefab)
  static constexpr double kHeight = 126;
  CBuffItemPrefab(CBuffInfo* buff, int parity);

  // The state text and colours by the buff's status and remaining time.
  void RefreshState();

  // Looked up by id on every refresh, so a row never reads a buff the manager no longer holds.
  int32_t buff_id;
  int parity;
};

#define PREFAB_CONTROLS_CBuffCategoryPrefab LAYOUT_condition_main_item1
class CBuffCategoryPrefab : public CPrefabGui {
  PREFAB_ROW(CBuffCategoryPrefab)
  static constexpr const char* kItemLayout = "/gui/condition_main_item2.gui";
  // Where the inner list starts below the block's top: the title's height.
  static constexpr double kTitleHeight = 50;
  CBuffCategoryPrefab(int32_t category, std::vector<int32_t> buffs);

  void RefreshRows();
  // The position of the buff's row among the shown rows, or none.
  std::optional<int> RowOf(int32_t buff_id);

  int32_t category_id;
  std::vector<int32_t> buff_ids;
};

#define PREFAB_CONTROLS_CBuffMainPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CBuffMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuffMainPrefab, "/gui/condition_main.gui")
  static constexpr const char* kBlockLayout = "/gui/condition_main_item1.gui";

  // Rebuilds the blocks; with a focus buff the list scrolls to its row (to the top when it is
  // not listed).
  void Build(std::optional<int32_t> focus);
  void RefreshRows();
};

class CBuffMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CBuffMainUI)

  CBuffMainPrefab* ui_main = nullptr;
  engine::TimerId refresh_timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER

 private:
  std::optional<int32_t> focus_;
};

SCREEN_MODULE(ui_buff_main)

}  // namespace game
