// The task window: the main tasks by category with their pick and go buttons, and the daily tasks
// with their running times, start, stop and collect, and the rewards of the selected one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/reward_item_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/task/task_daily.h"
#include "game/script/task/task_list.h"
#include "layouts/task_everyday.h"
#include "layouts/task_everyday_item01.h"
#include "layouts/task_everyday_item02.h"
#include "layouts/task_everyday_item04.h"
#include "layouts/task_main_item02.h"

namespace game {


enum class ETaskTabType : int { TaskList = 1, TaskDaily = 2 };

// A task's row: its background by row parity, its reward, its title, and the get button of a
// finished task or the go button with the tutorial's pointer.
#define PREFAB_CONTROLS_CTaskItemPrefab LAYOUT_task_main_item02
class CTaskItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskItemPrefab)
  CTaskItemPrefab(TaskPtr task, int row, int category);

  TaskPtr task;
  int row = 0;
  int category = 0;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void OnGo(const engine::ControlInput& input);
};

#define PREFAB_CONTROLS_CTaskCategoryPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                               \
  ONE(scl_tasks, ScrollList, 3)
class CTaskCategoryPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskCategoryPrefab)
  CTaskCategoryPrefab(TaskMap tasks, int category);

  TaskMap tasks;
  int category = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CTaskPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CTaskPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTaskPrefab, "/gui/task_main.gui")
  void Update();
};

#define PREFAB_CONTROLS_CTaskDailyListPrefab LAYOUT_task_everyday_item01
class CTaskDailyListPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskDailyListPrefab)
  CTaskDailyListPrefab(TaskDailyPtr task, int row);

  void Refresh();
  void SetSelected(bool selected);

  TaskDailyPtr task;
  int row = 0;
  double name_y = 0;  // the name's place in the layout, above the time bar

 protected:
  void VirtualScrollListInitFinish() override;
};

// The daily list's last row for a player outside an alliance: the way to join one.
#define PREFAB_CONTROLS_CTaskDailyEmptyPrefab LAYOUT_task_everyday_item02
class CTaskDailyEmptyPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskDailyEmptyPrefab)
  CTaskDailyEmptyPrefab() : CPrefabGui(kTypeName) {}
};

// One resource of the selected daily task's reward.
#define PREFAB_CONTROLS_CTaskDailyResPrefab LAYOUT_task_everyday_item04
class CTaskDailyResPrefab : public CPrefabGui {
  PREFAB_PIECE(CTaskDailyResPrefab)
  CTaskDailyResPrefab() : CPrefabGui(kTypeName) {}
};

#define PREFAB_CONTROLS_CTaskDailyPrefab LAYOUT_task_everyday
class CTaskDailyPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTaskDailyPrefab, "/gui/task_everyday.gui")

  void SetTexts();
  void UpdateRight();
  void UpdateLeft(std::optional<int32_t> id);
  void RefreshTime();
  void Select(int32_t id);
};

class CTaskMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CTaskMainUI)

  void OnOpen(int tab);

  CTaskPrefab* task_page = nullptr;
  CTaskDailyPrefab* daily_page = nullptr;
  ETaskTabType tab = ETaskTabType::TaskList;
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
  // The frame's back button shows only while a step back is possible.

 private:
  void OpenTab();
  void CloseTab();
  void SetTabBadge(ETaskTabType of);
};

SCREEN_MODULE(ui_task_main)

}  // namespace game
