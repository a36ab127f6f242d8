/*
 * Shows the task window with its two tabs, one page for main tasks and one for daily tasks. The
 * window keeps the current tab, and events from the task lists rebuild a page only while its tab
 * is chosen; the other page is built when its tab opens. Pages clear and refill their scroll
 * lists, and each row fills itself in VirtualScrollListInitFinish from the task it was given.
 * Buttons send requests or raise events and leave the lists alone, so what is shown changes once
 * the reply comes back as an event. A timer keeps the times of the daily rows running.
 */
#include "game/script/task/ui_task_main.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/game_state.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/task/task_mgr.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

// The row templates, each in a layout file of its own.
constexpr const char* kCategoryLayout = "/gui/task_main_item01.gui";
// Each layout is set as a numbered template of a list, and AddScrollListNode names that number.
// The row class and the layout under its number have to belong together.
constexpr const char* kTaskRowLayout = "/gui/task_main_item02.gui";
constexpr const char* kDailyRowLayout = "/gui/task_everyday_item01.gui";
constexpr const char* kJoinRowLayout = "/gui/task_everyday_item02.gui";
constexpr const char* kItemCellLayout = "/gui/task_everyday_item03.gui";
constexpr const char* kResourceCellLayout = "/gui/task_everyday_item04.gui";

std::string Amount(int64_t n) { return g_fnConvertUnitByDigit(n, 10); }

// Passes the tab in the arguments, so the corner manager can answer for one tab at a time. Without
// a manager there is no badge.
ECorner TabCorner(ETaskTabType tab) {
  CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  if (!corners) return ECorner::None;
  CCornerArgs args;
  args.task_tab = static_cast<int32_t>(tab);
  return corners->ShowCorner(ECornerType::Task, args);
}

bool InGuide() {
  const CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  return guide && guide->IsInGuide();
}

// Callers pass nullptr when there is nothing to open or select in the city.
void InCity(std::function<void()> open) { g_fnMainOverlayInCity(std::move(open)); }

// The position travels as text, because the event carries its arguments as a mixed list in a fixed
// order.
void RaiseTip(double x, double y, const std::string& text) {
  Raise(EVTID::TIP_DIALOG_OPEN,
        engine::Args(static_cast<int>(ETipDialogType::Desc), std::to_string(x), std::to_string(y), text,
                     g_fnStringFormat("tip"), "1"));
}

}  // namespace

// ---------------------------------------------------------------- main tasks

CTaskItemPrefab::CTaskItemPrefab(TaskPtr t, int r, int c) : CPrefabGui(kTypeName), task(std::move(t)), row(r), category(c) {}

// Fills the row from its task. The name joins category and task id, so task 17 in category 2 ends
// in "_2_17" and rows of one type can be told apart.
void CTaskItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(category) + "_" + std::to_string(task->id));
  // Rows count from 1, so the first shows img_bg_1 and the backgrounds alternate from there.
  img_bg_1->visible = row % 2 == 1;
  img_bg_2->visible = row % 2 == 0;
  img_reward->image = task->icon;
  lb_reward->text = "x" + Amount(task->gold);
  const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
  lb_title->text = tasks ? tasks->task_list.GetName(task->id) : "";
  // Switched off first for every row, then on again below only for an unfinished Guide task while
  // no guide is running.
  par_guide->visible = par_guide->fired = false;
  const bool finished = task->status == static_cast<int32_t>(ETaskStatus::Finished);
  btn_get->visible = finished;
  btn_go->visible = !finished;
  if (finished) {
    btn_get->text = g_fnStringFormat("task_get_award");
    // Takes a copy of the id and looks the manager up at the click, so the handler needs neither
    // this row nor its task record.
    SetButton(btn_get, [id = task->id](const engine::ControlInput&) {
      if (CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task)) tasks->task_list.SendPickTaskAward(id);
    });
    // A finished row is complete here: btn_go is hidden and gets neither text nor handler.
    return;
  }
  const auto source = static_cast<ETaskSource>(task->source);
  // A Resource task has no place to go to; its button shows the progress in a tip, so it carries a
  // different text.
  btn_go->text = g_fnStringFormat(source == ETaskSource::Resource ? "task_progress" : "task_goto");
  if (source == ETaskSource::Guide) par_guide->visible = par_guide->fired = !InGuide();
  SetButton(btn_go, [this](const engine::ControlInput& input) { OnGo(input); });
}

// Chooses by the task's source where the go button leads. The templates pack source_id as in
// CTaskList::GetName: for buildings and techs, source_id / 100 is the kind or tech.
void CTaskItemPrefab::OnGo(const engine::ControlInput& input) {
  // Copied out of the task so that the mission callback below can hold the number alone and not
  // this row, which may be gone once the window closes.
  const int32_t source_id = task->source_id;
  switch (static_cast<ETaskSource>(task->source)) {
    case ETaskSource::Resource:
      RaiseTip(input.x, input.y,
               Amount(task->progress) + g_fnStringFormat("lang_common_slash") + Amount(task->requirement));
      return;
    case ETaskSource::Guide: {
      // The guide while it is wanted (or without a record), else straight to the feature.
      CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
      const CGuideMgr::RecommendTask* record = guide ? guide->FindRecommendTask(task->id) : nullptr;
      // The test for a missing record comes first and also guards guide, because a null guide
      // always leaves record null.
      if (!record || guide->IsRecommendTaskInGuide(task->id)) {
        // The open windows are closed before the guide starts, so that it doesn't begin behind
        // them.
        CUIManage::Singleton().CloseStack();
        Raise(EVTID::GUIDE_MISSION_START, task->id);
      } else if (record->second_open_trigger) {
        // The trigger may be empty, in which case the button does nothing.
        record->second_open_trigger();
      }
      return;
    }
    case ETaskSource::Nest:
      Raise(EVTID::TASK_MAIN_CLOSE);
      g_fnGotoNest();
      return;
    case ETaskSource::Building: {
      // 1203 gives kind 12; the last two digits play no part in finding the building.
      const auto kind = static_cast<EBuildingType>(source_id / 100);
      // Stays empty for a kind without a case in the switch, and the last branch below then
      // selects nothing.
      std::optional<EMainBaseObjectType> object;
      switch (kind) {
        case EBuildingType::CommandPost: object = EMainBaseObjectType::Headquarter; break;
        case EBuildingType::Army: object = EMainBaseObjectType::Barrack; break;
        case EBuildingType::TechCenter: object = EMainBaseObjectType::Research; break;
        case EBuildingType::Resource1:
        case EBuildingType::Resource2:
        case EBuildingType::Resource3: object = EMainBaseObjectType::Resource; break;
        default: break;
      }
      // The three resource kinds share one object type, which doesn't say which building is meant.
      // The highest one of the wanted kind is looked up and selected by its position instead.
      if (object == EMainBaseObjectType::Resource) {
        const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
        const BuildingPtr highest = buildings ? buildings->GetHighestLvResourceBuilding(source_id / 100) : nullptr;
        // The player has no building of this kind, so there is no position to select: the windows
        // close and the city is opened with nothing chosen.
        if (!highest) {
          CUIManage::Singleton().CloseStack();
          InCity(nullptr);
          return;
        }
        // The position is read now and captured as a number, so the callback doesn't hold the
        // building.
        const int slot = highest->GetPosition();
        InCity([slot] { Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, slot); });
      } else if (object) {
        InCity([o = static_cast<int>(*object)] { Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, o); });
      } else {
        // A building type the city has no object for selects nothing.
        InCity(nullptr);
      }
      return;
    }
    case ETaskSource::Tech: {
      const CTechMgr* research = game_client::Find(&CGameClient::mgr_tech);
      const TechPtr tech = research ? research->GetItem(source_id / 100) : nullptr;
      // A tech that is unknown or already at its highest level has nothing left to research, so
      // the tree is not opened for it.
      if (tech && tech->GetLevel() < tech->GetMaxLevel()) {
        // Plain copies for the callback, which then needs neither the tech nor this row.
        const int category = tech->GetCategoryId();
        const int id = tech->GetId();
        InCity([category, id] {
          Raise(EVTID::TECH_TREE_OPEN, engine::Args(category, std::to_string(id), "1"));
        });
      } else {
        InCity(nullptr);
      }
      return;
    }
    case ETaskSource::Mission:
      InCity([source_id] { Raise(EVTID::PVE_MAIN_OPEN, source_id); });
      return;
  }
}

CTaskCategoryPrefab::CTaskCategoryPrefab(TaskMap t, int c) : CPrefabGui(kTypeName), tasks(std::move(t)), category(c) {}

// Builds one group: a title and a nested list of task rows. Category 0 is the group of the
// finished task, and 3, for example, takes its title from "mission_categories_3".
void CTaskCategoryPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(category));
  // The template has to be set before the rows are added, since they refer to it by number 0.
  scl_tasks->list()->SetTemplate(0, kTaskRowLayout);
  lb_title->text =
      g_fnStringFormat(category == 0 ? std::string("task_finished") : "mission_categories_" + std::to_string(category));
  // Counted up only for a row that is added, so a skipped picked task doesn't upset the
  // alternating backgrounds.
  int row = 0;
  for (const auto& [id, t] : tasks)
    if (t->status != static_cast<int32_t>(ETaskStatus::Picked))
      AddScrollListNode<CTaskItemPrefab>(scl_tasks, 0, t, ++row, category);
}

CTaskPrefab::CTaskPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kCategoryLayout);
}

void CTaskPrefab::Update() {
  // Clearing the list would lose the player's place. The offset is saved first and put back once
  // the groups are in again.
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  if (const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task)) {
    // The two names refer to the task list's own maps. Each group takes a copy of its map, but the
    // tasks inside are shared, not copied.
    const auto [categories, finished] = tasks->task_list.GetTaskList();
    // The finished task goes in first, as category 0, so its reward stands at the top. Empty
    // categories get no group.
    if (!finished.empty()) AddScrollListNode<CTaskCategoryPrefab>(scl_list, 0, finished, 0);
    for (int c = 1; c <= CTaskList::kCategories; ++c)
      if (!categories[c - 1].empty()) AddScrollListNode<CTaskCategoryPrefab>(scl_list, 0, categories[c - 1], c);
  }
  scl_list->list()->offset = offset;
}

// ---------------------------------------------------------------- daily tasks

CTaskDailyListPrefab::CTaskDailyListPrefab(TaskDailyPtr t, int r) : CPrefabGui(kTypeName), task(std::move(t)), row(r) {}

// Fills the parts of the row that stay the same and sets its buttons. What depends on status and
// time is left to Refresh.
void CTaskDailyListPrefab::VirtualScrollListInitFinish() {
  img_bg_1->visible = row % 2 == 1;
  img_bg_2->visible = row % 2 == 0;
  img_quality->image = task->GetQualityIcon();
  lb_name->text = task->GetName();
  // Has to be read before the first Refresh, which may move the label. Refresh goes back to this
  // height when the task isn't finished.
  name_y = lb_name->y;
  btn_get->text = g_fnStringFormat("task_daily_get");
  SetSelected(false);
  // The row doesn't touch the page; it raises the event with its id, and the window then marks the
  // row and shows its rewards.
  SetButton(btn_row, [id = task->GetId()](const engine::ControlInput&) {
    Raise(EVTID::TASK_DAILY_UPDATE_LEFT, id);
  });
  SetButton(btn_start, [this](const engine::ControlInput&) {
    CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
    if (!tasks) return;
    // Read at the click and not when the row is built, because the one button both starts and
    // stops. Stopping asks for Show, the status of a task not yet started.
    const bool running = task->GetStatus() == ETaskDailyStatus::Start;
    tasks->task_daily.SendStatusChange(task->GetId(), task->GetTaskId(),
                                       running ? ETaskDailyStatus::Show : ETaskDailyStatus::Start);
  });
  SetButton(btn_get, [this](const engine::ControlInput&) {
    // The sound plays on the click, before the server has answered. The reward tip follows only
    // from the reply, in CTaskDaily::HandleStatusResp.
    g_audio.fnPlaySfx("/sound/additem.wav");
    if (CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task))
      tasks->task_daily.SendStatusChange(task->GetId(), task->GetTaskId(), ETaskDailyStatus::Hide);
  });
  // Comes last, as it needs name_y.
  Refresh();
}

void CTaskDailyListPrefab::SetSelected(bool selected) { img_select->visible = selected; }

// Runs once when the row is filled and then on each timer tick while the page is visible, so it
// sets visibility and texts anew from the present status. It creates no widgets and sends nothing
// to the server.
void CTaskDailyListPrefab::Refresh() {
  // Called before GetStatus because it may itself turn a run-out task from Start to Finish.
  // Reading the status first would show the stop button for one more tick.
  const auto [left, expired] = task->GetLeftTime();
  const int64_t total = task->GetTotalTime();
  pgb_time->visible = img_time_bg->visible = lb_time->visible = true;
  ETaskDailyStatus status = task->GetStatus();
  if (status == ETaskDailyStatus::Start && expired) status = ETaskDailyStatus::Finish;
  btn_start->visible = status != ETaskDailyStatus::Finish;
  btn_get->visible = status == ETaskDailyStatus::Finish;
  // A task not started shows its whole duration and no bar.
  if (status == ETaskDailyStatus::Show) {
    btn_start->text = g_fnStringFormat("task_daily_start");
    lb_time->text = g_convert_time_to_str(static_cast<double>(total));
    pgb_time->visible = img_time_bg->visible = false;
  } else if (status == ETaskDailyStatus::Start) {
    btn_start->text = g_fnStringFormat("task_daily_stop");
    // With 900 of 3600 seconds left the bar stands at (3600 - 900) / 3600 = 0.75, so it fills as
    // time runs.
    lb_time->text = g_fnStringFormat("task_daily_left_time", g_convert_time_to_str(static_cast<double>(left)));
    // A total of 0 gives the empty bar.
    pgb_time->progress = total > 0 ? static_cast<double>(total - left) / static_cast<double>(total) : 0;
  } else {
    pgb_time->visible = img_time_bg->visible = lb_time->visible = false;
  }
  // A finished task's name takes the line the time bar leaves.
  lb_name->y = status == ETaskDailyStatus::Finish ? lb_time->y : name_y;
  const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
  // One task runs at a time, and a finished one holds the place until it is collected. While
  // another task holds it, this row hides its buttons unless it is itself finished.
  const auto running = tasks ? tasks->task_daily.CheckHasStart() : std::nullopt;
  if (running && *running != task->GetId() && status != ETaskDailyStatus::Finish)
    btn_start->visible = btn_get->visible = false;
}

// The left and right lists get their templates here, before anything is added. scl_list has two
// kinds of rows: template 0 for tasks and 1 for the invitation to join an alliance.
CTaskDailyPrefab::CTaskDailyPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kDailyRowLayout);
  scl_list->list()->SetTemplate(1, kJoinRowLayout);
  scl_items->list()->SetTemplate(0, kItemCellLayout);
  scl_res->list()->SetTemplate(0, kResourceCellLayout);
  SetButton(btn_rules, [this](const engine::ControlInput&) {
    const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
    // Looked up at each click, so the text follows the table that is loaded then; without a
    // manager the level reads 0.
    const int64_t level = tasks ? tasks->task_daily.GetHighestLevel() : 0;
    RaiseTip(btn_rules->x, btn_rules->y, g_fnStringFormat("mission_daily_rules_desc", level));
  });
}

// Called when the tab opens and not by the timer, so the refresh text stays as it was at that
// moment.
void CTaskDailyPrefab::SetTexts() {
  const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
  lb_desc->text =
      g_fnStringFormat("task_daily_desc", tasks ? tasks->task_daily.GetRefreshTimeString() : std::string());
  lb_reward_title->text = g_fnStringFormat("task_daily_reward_title");
}

// Rebuilds the task rows, then the reward lists beside them. It runs on opening the tab and after
// each change of the daily tasks, and ends by selecting the first task again.
void CTaskDailyPrefab::UpdateRight() {
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  // Becomes the lowest task id, since GetTaskList follows the order of the map, and stays empty
  // when there are no tasks.
  std::optional<int32_t> first;
  if (const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task)) {
    int row = 0;
    for (const TaskDailyPtr& t : tasks->task_daily.GetTaskList()) {
      AddScrollListNode<CTaskDailyListPrefab>(scl_list, 0, t, ++row);
      if (!first) first = t->GetId();
    }
  }
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // A missing player record counts as not being in an alliance, so the join row is then shown too,
  // below any tasks.
  if (!player || !player->HasInAlliance()) {
    if (CTaskDailyEmptyPrefab* join = AddScrollListNode<CTaskDailyEmptyPrefab>(scl_list, 1)) {
      join->lb_text->text = g_fnStringFormat("task_daily_join_alliance");
      join->SetButton(join->btn_join, [](const engine::ControlInput&) { g_fnOpenSelfAllianceMainUI(); },
                      std::nullopt, {join->img_arrow->id});
    }
  }
  scl_list->list()->offset = offset;
  // The old rows and their marks are gone, so the selection is set afresh. UpdateLeft runs even
  // without a task, because it then clears the rewards of the previous one.
  if (first) Select(*first);
  UpdateLeft(first);
}

// Marks the row with this id and unmarks the rest. The cast gives null for the join row, which is
// passed over.
void CTaskDailyPrefab::Select(int32_t id) {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CTaskDailyListPrefab*>(GetScrollListItem(scl_list, i)))
      row->SetSelected(row->task->GetId() == id);
}

void CTaskDailyPrefab::UpdateLeft(std::optional<int32_t> id) {
  // Both lists are cleared before the task is looked up, so an empty or unknown id leaves no old
  // rewards standing.
  ClearScrollList(scl_items);
  ClearScrollList(scl_res);
  const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
  const TaskDailyPtr t = id && tasks ? tasks->task_daily.GetTaskById(*id) : nullptr;
  if (!t) return;
  // The two lists have the same length and order, so one index serves for both.
  const std::vector<int32_t> items = t->GetItems();
  const std::vector<int64_t> counts = t->GetItemCount();
  for (size_t n = 0; n < items.size(); ++n)
    if (CTaskDailyItemPrefab* cell = AddScrollListNode<CTaskDailyItemPrefab>(scl_items, 0)) cell->Fill(items[n], counts[n]);
  const auto res = t->GetRes();
  // In the order of GetRes, Rss_1 to Rss_6, because icons[n] is matched with res[n] below.
  const std::string icons[] = {std::string(CPlayerAttribute::GetGoldIcon()), std::string(CPlayerAttribute::GetTiliIcon()),
                               std::string(CPlayerAttribute::GetReserveIcon()),
                               std::string(CPlayerAttribute::GetResourceIcon(1).value_or("")),
                               std::string(CPlayerAttribute::GetResourceIcon(2).value_or("")),
                               std::string(CPlayerAttribute::GetResourceIcon(3).value_or(""))};
  for (size_t n = 0; n < res.size(); ++n) {
    // The amounts keep their zeros, so places without a reward are skipped here. The index still
    // counts them, which keeps icon and amount together.
    if (res[n] <= 0) continue;
    CTaskDailyResPrefab* cell = AddScrollListNode<CTaskDailyResPrefab>(scl_res, 0);
    if (!cell) continue;
    cell->img_icon->image = icons[n];
    cell->lb_amount->text = Amount(res[n]);
  }
}

// Updates the rows in place instead of rebuilding them, which keeps scroll position and selection.
void CTaskDailyPrefab::RefreshTime() {
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (auto* row = dynamic_cast<CTaskDailyListPrefab*>(GetScrollListItem(scl_list, i))) row->Refresh();
}

// ---------------------------------------------------------------- window

CTaskMainUI::CTaskMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big,
             .close = CloseStack(),
             .back = ReturnBack(),
             .on_tab = [this](const ValueKey& key) {
               const auto next = static_cast<ETaskTabType>(key.AsInt());
               // Choosing the tab that is already open does nothing, so the page isn't rebuilt.
               if (next == tab) return;
               // CloseTab hides the page that tab names and OpenTab shows it, so the value has to
               // change between the two calls.
               CloseTab();
               tab = next;
               OpenTab();
             },
             .back_shown = BackButton::WhileReturnable});
  // The keys are cast to ETaskTabType in on_tab, so 1 and 2 have to agree with its values.
  ui_bg->AddOneTab(ValueKey(1), "/image/gui_2/button_2_renwu1.png", "/image/gui_2/button_2_renwu2.png");
  ui_bg->AddOneTab(ValueKey(2), "/image/gui_2/button_2_meirirenwu1.png", "/image/gui_2/button_2_meirirenwu2.png");
  // Both pages are made at once and hidden, so the callbacks below can use either pointer without
  // a check.
  task_page = CreatePrefab<CTaskPrefab>(gui_scene);
  daily_page = CreatePrefab<CTaskDailyPrefab>(gui_scene);
  task_page->Visible(false);
  daily_page->Visible(false);
  SetEventCallback(EVTID::TASK_MAIN_OPEN, [this](const engine::EventArgs& a) { OnOpen(a.i); });
  SetEventCallback(EVTID::TASK_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::TASK_LIST_UPDATE, [this](const engine::EventArgs&) {
    // An update for a tab that isn't chosen can be ignored, because OpenTab rebuilds the page from
    // the current lists. The daily events below follow the same rule.
    if (tab == ETaskTabType::TaskList) task_page->Update();
  }, false);
  SetEventCallback(EVTID::TASK_DAILY_UPDATE_RIGHT, [this](const engine::EventArgs&) {
    if (tab == ETaskTabType::TaskDaily) daily_page->UpdateRight();
  }, false);
  SetEventCallback(EVTID::TASK_DAILY_UPDATE_LEFT, [this](const engine::EventArgs& a) {
    if (tab != ETaskTabType::TaskDaily) return;
    daily_page->Select(a.i);
    daily_page->UpdateLeft(a.i);
  }, false);
}

// A valid tab number is taken as it is. Any other value lets the window choose: it opens on the
// daily tasks only if the recommended tasks are done, the daily tab has a red point and the main
// tab has none. In all other cases it opens on the main tasks.
void CTaskMainUI::OnOpen(int requested) {
  if (requested == static_cast<int>(ETaskTabType::TaskList) || requested == static_cast<int>(ETaskTabType::TaskDaily)) {
    tab = static_cast<ETaskTabType>(requested);
  } else {
    const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task);
    const bool recommended_done = tasks && tasks->task_list.IsRecommendTaskFinished();
    tab = recommended_done && TabCorner(ETaskTabType::TaskDaily) == ECorner::RedPoint &&
                  TabCorner(ETaskTabType::TaskList) != ECorner::RedPoint
              ? ETaskTabType::TaskDaily
              : ETaskTabType::TaskList;
  }
  // Comes after the choice, since VirtualShow opens the page that tab names.
  Init();
}

void CTaskMainUI::SetTabBadge(ETaskTabType of) {
  ui_bg->SetTabCorner(ValueKey(static_cast<int>(of)), TabCorner(of) == ECorner::RedPoint, true);
}

void CTaskMainUI::OpenTab() {
  // The cast gives both sides of the choice the common base type; two different page pointers
  // would not compile together.
  CPrefabGui* page = tab == ETaskTabType::TaskList ? static_cast<CPrefabGui*>(task_page) : daily_page;
  page->Visible(true, true);
  ui_bg->SelOneTab(ValueKey(static_cast<int>(tab)));
  ui_bg->SetTitle(g_fnStringFormat(tab == ETaskTabType::TaskList ? "task_list" : "task_daily"));
  // The open tab carries no badge, as its contents are in view. CloseTab works the badge out again
  // on leaving.
  ui_bg->SetTabCorner(ValueKey(static_cast<int>(tab)), false);
  if (tab == ETaskTabType::TaskList) {
    task_page->Update();
  } else {
    daily_page->SetTexts();
    daily_page->UpdateRight();
  }
}

void CTaskMainUI::CloseTab() {
  // Asked anew here, because tasks may have been started or collected while the tab was open.
  SetTabBadge(tab);
  (tab == ETaskTabType::TaskList ? static_cast<CPrefabGui*>(task_page) : daily_page)->Visible(false);
}

void CTaskMainUI::VirtualShow() {
  ShowFrame();
  ui_bg->SetTabText(ValueKey(1), g_fnStringFormat("task_list"));
  ui_bg->SetTabText(ValueKey(2), g_fnStringFormat("task_daily"));
  // Both badges are set before OpenTab, which then removes the one on the open tab. The other way
  // round it would come back.
  SetTabBadge(ETaskTabType::TaskList);
  SetTabBadge(ETaskTabType::TaskDaily);
  OpenTab();
  // The value -1 stands for no timer, so showing the window again while one runs doesn't create a
  // second. It ticks 30 times a second.
  if (timer == -1) timer = CreateTimer(1.0 / 30);
}

void CTaskMainUI::VirtualHide() {
  HideFrame();
  CloseTab();
  if (timer != -1) DestroyTimer(timer);
  // Reset so that the next VirtualShow creates a new timer.
  timer = -1;
}

void CTaskMainUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // Time moves on only while the daily page is visible. Through Refresh, these ticks are also what
  // finds a running task expired and turns it to Finish.
  if (timer_id == timer && daily_page->GetVisible()) daily_page->RefreshTime();
}

SCREEN_MODULE_SETUP(ui_task_main, CTaskMainUI)

}  // namespace game
