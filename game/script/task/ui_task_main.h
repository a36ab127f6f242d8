// The task window: the main tasks by category with their pick and go buttons, and the daily tasks
// with their running times, start, stop and collect, and the rewards of the selected one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/task/task_daily.h"
#include "game/script/task/task_list.h"

namespace game {

class CVanoCommonBgPrefab;

enum class ETaskTabType : int { TaskList = 1, TaskDaily = 2 };

class CTaskItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTaskItemPrefab";
  CTaskItemPrefab(TaskPtr task, int row, int category);

  TaskPtr task;
  int row = 0;
  int category = 0;
  engine::Control* btn_get = nullptr;  // 6
  engine::Control* btn_go = nullptr;   // 7

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void OnGo(const engine::ControlInput& input);
};

class CTaskCategoryPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTaskCategoryPrefab";
  CTaskCategoryPrefab(TaskMap tasks, int category);

  TaskMap tasks;
  int category = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CTaskPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTaskPrefab";
  static constexpr const char* kLayout = "/gui/task_main.gui";
  explicit CTaskPrefab(engine::Scene* scene);
  void Update();
  engine::Control* scl_list = nullptr;  // 1
};

class CTaskDailyListPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTaskDailyListPrefab";
  CTaskDailyListPrefab(TaskDailyPtr task, int row);

  void Refresh();
  void SetSelected(bool selected);

  TaskDailyPtr task;
  int row = 0;
  engine::Control* lb_name = nullptr;      // 4
  engine::Control* pgb_time = nullptr;     // 5
  engine::Control* img_time_bg = nullptr;  // 6
  engine::Control* lb_time = nullptr;      // 7
  engine::Control* btn_start = nullptr;    // 8
  engine::Control* btn_get = nullptr;      // 9
  engine::Control* img_select = nullptr;   // 10
  engine::Control* btn_row = nullptr;      // 11

 protected:
  void VirtualScrollListInitFinish() override;
};

class CTaskDailyPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CTaskDailyPrefab";
  static constexpr const char* kLayout = "/gui/task_everyday.gui";
  explicit CTaskDailyPrefab(engine::Scene* scene);

  void SetTexts();
  void UpdateRight();
  void UpdateLeft(std::optional<int32_t> id);
  void RefreshTime();
  void Select(int32_t id);

  engine::Control* lb_desc = nullptr;          // 1
  engine::Control* lb_reward_title = nullptr;  // 2
  engine::Control* btn_rules = nullptr;        // 3
  engine::Control* scl_list = nullptr;         // 4
  engine::Control* scl_items = nullptr;        // 5
  engine::Control* scl_res = nullptr;          // 6
};

class CTaskMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CTaskMainUI";
  explicit CTaskMainUI(std::string name);

  void OnOpen(int tab);

  CVanoCommonBgPrefab* ui_bg = nullptr;
  CTaskPrefab* task_page = nullptr;
  CTaskDailyPrefab* daily_page = nullptr;
  ETaskTabType tab = ETaskTabType::TaskList;
  engine::TimerId timer = -1;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;

 private:
  void OpenTab();
  void CloseTab();
  void SetTabBadge(ETaskTabType of);
};

namespace ui_task_main {
// The module load: registers the window.
void Init();
}  // namespace ui_task_main

}  // namespace game
