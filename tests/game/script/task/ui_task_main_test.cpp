// The task window driven as a player would: the tab it opens on, the main page's blocks and the
// pick, and the daily rows that follow the running time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/task/task_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/task/ui_task_main.h"
#include "support/game_road.h"
#include "support/task_records.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// The common start of the control paths on the main page. A block, a row and a control's number
// follow, as in CTaskCategoryPrefab_0/CTaskItemPrefab_0_102/6.
constexpr const char* kMain = "CTaskMainUI/CTaskPrefab/";

CProtoTask T(int32_t id, int32_t status, int32_t progress = 0) { return test_support::TaskEntry(id, status, progress); }

CProtoDailyTask D(int32_t id, int32_t tid, ETaskDailyStatus status, uint64_t start = 0) {
  return test_support::DailyEntry(id, tid, status, start);
}

class TaskWindowTest : public test_support::GameRoad {
 protected:
  TaskWindowTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_missions.xml", "/language/lang_buildings.xml"});
    eng_.Call("fill", [] { g_game_client->mgr_corner->InitFromGameMessage(game::msgproto::List<CProtoCornerData>{}); });
  }
  // Looks the controller up by its type name at each use. It must be registered and of this type,
  // since the result is dereferenced directly.
  CTaskMainUI& Window() {
    return *dynamic_cast<CTaskMainUI*>(CUIManage::Singleton().GetUIController(CTaskMainUI::kTypeName));
  }
  // Feeds both lists in one engine call. Inside the lambda `tasks` is the manager and hides the
  // parameter, so the entries have to be copied into the messages before it runs. An empty
  // argument sends an empty list.
  void Lists(std::initializer_list<CProtoTask> tasks, std::initializer_list<CProtoDailyTask> daily) {
    CProtoTaskList list;
    for (const CProtoTask& t : tasks) list.Task.push_back(t);
    CProtoS2CDailyTaskSynList days;
    for (const CProtoDailyTask& d : daily) days.DailyTask.push_back(d);
    eng_.Call("fill", [&] {
      CTaskMgr& tasks = *game_client::Client().mgr_task;
      tasks.task_list.InitFromGameMessage(list);
      tasks.task_daily.InitFromGameMessage(days);
    });
  }
  // Tab 0 asks for no tab and leaves the choice to the window; 1 opens the main page and 2 the
  // daily page.
  void Open(int tab = 0) {
    eng_.Call("raise", [tab] { game::Raise(EVTID::TASK_MAIN_OPEN, tab); });
  }
  // Gives null where no control has this path, which a test can use to see that a row is gone.
  engine::Control* At(const std::string& path) { return ui_touch::Lookup(path); }
};

// The daily badge is red in all three cases, so the main list alone decides. 101 still running or
// 201 ready to pick keeps the window on the list; with neither of them it opens on the daily page.
TEST_F(TaskWindowTest, WithoutATabItOpensOnTheListUnlessOnlyTheDailyBadgeIsRed) {
  struct Case {
    const char* name;
    game::msgproto::List<CProtoTask> tasks;
    ETaskTabType tab;
  } cases[] = {
      {"recommended tasks remain", {T(101, 1)}, ETaskTabType::TaskList},
      {"a task to pick", {T(201, 2)}, ETaskTabType::TaskList},
      {"nothing recommended, nothing to pick", {T(201, 1)}, ETaskTabType::TaskDaily},
  };
  for (const Case& c : cases) {
    CProtoTaskList list;
    list.Task = c.tasks;
    CProtoS2CDailyTaskSynList days;
    // Template 11 runs 600 s, so a start 700 s ago ended 100 s before now.
    days.DailyTask = {D(1, 11, ETaskDailyStatus::Start, kNow - 700)};  // run out: ready to collect
    eng_.Call("fill", [&] {
      CTaskMgr& tasks = *game_client::Client().mgr_task;
      tasks.task_list.InitFromGameMessage(list);
      tasks.task_daily.InitFromGameMessage(days);
      // The result is dropped on purpose: the call itself turns the task from Start to Finish. As
      // a running task it would give no badge, and the choice of tab would have nothing red to go
      // by.
      tasks.task_daily.GetTaskById(1)->GetLeftTime();
    });
    Open();
    EXPECT_EQ(Window().tab, c.tab) << c.name;
    EXPECT_TRUE(Window().IsShowing()) << c.name;
    // Closed after each case so that the next Open chooses its tab afresh.
    eng_.Call("close", [] { game::Raise(EVTID::TASK_MAIN_CLOSE); });
  }
}

TEST_F(TaskWindowTest, TheMainPageListsTheFinishedBlockFirstAndAPickWaitsForTheServer) {
  Lists({T(101, 1), T(102, 2), T(201, 1)}, {});
  Open(1);
  // Block 0 holds the finished task, and blocks 1 and 2 hold categories 1 and 2. The row name
  // repeats the block number and ends with the task id.
  const std::string finished = std::string(kMain) + "CTaskCategoryPrefab_0/CTaskItemPrefab_0_102/";
  // An ASSERT, because the lines below dereference controls of this row.
  ASSERT_NE(At(finished + "6"), nullptr);
  // Controls 6 and 7 exclude each other: a finished task shows the one that picks its reward, an
  // unfinished one shows 7 with the text "Go".
  EXPECT_TRUE(At(finished + "6")->visible);
  EXPECT_FALSE(At(finished + "7")->visible);
  EXPECT_EQ(At(finished + "5")->text, "Gather 12,000 resources");
  EXPECT_EQ(At(finished + "4")->text, "x20");
  EXPECT_EQ(At(std::string(kMain) + "CTaskCategoryPrefab_1/CTaskItemPrefab_1_101/7")->text, "Go");
  EXPECT_EQ(At(std::string(kMain) + "CTaskCategoryPrefab_2/CTaskItemPrefab_2_201/5")->text,
            "Raise Crystal Drill to level 5");

  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(finished + "6"));
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_TASK_AWARD)));
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 0) << "no reward before the server grants it";
  CProtoS2CPickTaskAwardResp reply;
  reply.Result = 0;
  // Status 3 marks 102 as picked, so it drops out of the finished block when the page is rebuilt.
  reply.TaskList.Task = {T(101, 1), T(102, 3), T(201, 1)};
  Arrive(MSGID::S2C_PICK_TASK_AWARD_RESP, reply);
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 1);
  // The row is looked up again by its path. Pointers to its controls taken before the reply must
  // not be used after the rebuild.
  EXPECT_EQ(At(finished + "6"), nullptr) << "the list is rebuilt without the picked task";
}

TEST_F(TaskWindowTest, ARunningRowShowsTheGetButtonAtTheNextTickOnceItsTimeHasPassed) {
  Lists({}, {D(1, 11, ETaskDailyStatus::Start, kNow), D(2, 12, ETaskDailyStatus::Show)});
  Open(2);
  // Reads the buttons live at each call. The list also holds a row of another type, which the cast
  // turns to null and skips, so two tasks give two pairs.
  auto rows = [&] {
    std::vector<std::pair<bool, bool>> out;  // (start, get) of each row
    auto& page = *Window().daily_page;
    for (int i = 0; i < page.GetScrollListItemCount(page.scl_list); ++i)
      if (auto* row = dynamic_cast<CTaskDailyListPrefab*>(page.GetScrollListItem(page.scl_list, i)))
        out.emplace_back(row->btn_start->visible, row->btn_get->visible);
    return out;
  };
  EXPECT_THAT(rows(), ElementsAre(std::make_pair(true, false), std::make_pair(false, false)))
      << "the running row can stop; the other row offers nothing while one runs";
  // The first second at which a 600 s task counts as up; at kNow + 599 it would still be running.
  eng_.server_clock().Set(kNow + 600);
  // A single frame is enough: the row follows the clock by itself, without a push from the server,
  // and the check below shows that it sends nothing either.
  eng_.Advance(1.0 / 30);
  EXPECT_THAT(rows(), ElementsAre(std::make_pair(false, true), std::make_pair(false, false)));
  EXPECT_THAT(Sent(), ::testing::IsEmpty());
  // The finished row's name takes the line its time bar left.
  auto& first = *dynamic_cast<CTaskDailyListPrefab*>(Window().daily_page->GetScrollListItem(Window().daily_page->scl_list, 0));
  EXPECT_FALSE(first.lb_time->visible);
  EXPECT_EQ(first.lb_name->y, first.lb_time->y);
  auto& second = *dynamic_cast<CTaskDailyListPrefab*>(Window().daily_page->GetScrollListItem(Window().daily_page->scl_list, 1));
  EXPECT_EQ(second.lb_name->y, second.name_y);
  // Guards the check on the first row. If both labels stood at the same height from the start,
  // equal y values there would not show that the name had moved.
  EXPECT_NE(second.lb_name->y, second.lb_time->y);
}

// An update builds the rows again while the player may be looking at them, so the offset has to be
// carried over or the list would jump.
TEST_F(TaskWindowTest, RebuildsKeepTheScrollPosition) {
  Lists({T(101, 1), T(102, 2), T(201, 1)}, {D(1, 11, ETaskDailyStatus::Show), D(2, 12, ETaskDailyStatus::Show)});
  Open(1);
  // The reference is kept across the update, which works because the rebuild changes the rows
  // inside the list and not the list object.
  engine::ScrollList& main = *Window().task_page->scl_list->list();
  main.offset = 120;
  eng_.Call("update", [] { game::Raise(EVTID::TASK_LIST_UPDATE); });
  EXPECT_EQ(main.offset, 120);
  // The kept offset is worth something only if the rows are there again after the update.
  EXPECT_GT(main.Count(), 0);
  eng_.Call("close", [] { game::Raise(EVTID::TASK_MAIN_CLOSE); });
  Open(2);
  engine::ScrollList& daily = *Window().daily_page->scl_list->list();
  daily.offset = 90;
  // The daily page is rebuilt through an event of its own, separate from the one that rebuilt the
  // main page above.
  eng_.Call("update", [] { game::Raise(EVTID::TASK_DAILY_UPDATE_RIGHT); });
  EXPECT_EQ(daily.offset, 90);
  EXPECT_EQ(daily.Count(), 3) << "two tasks and the join-alliance row, from their own layout files";
}

TEST_F(TaskWindowTest, TheBackButtonShowsOnlyWhenAStepBackIsPossible) {
  Lists({T(101, 1)}, {});
  Open(1);
  EXPECT_FALSE(Window().ui_bg->btn_back->visible) << "nothing beneath";
  eng_.Call("close", [] { game::Raise(EVTID::TASK_MAIN_CLOSE); });
  // Opened before the task window so that it lies beneath it. The same Open(1) then has a window
  // to step back to.
  eng_.Call("bag", [] { game::Raise(EVTID::BUFF_LIST_OPEN); });
  Open(1);
  EXPECT_TRUE(Window().ui_bg->btn_back->visible) << "the buff list lies beneath";
  // Steps back the way the button would, which closes the task window.
  eng_.Call("back", [] { CUIManage::Singleton().Return(); });
  EXPECT_FALSE(Window().IsShowing());
}

}  // namespace
