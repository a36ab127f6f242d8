// The task manager: the main lists and their titles, the pick whose reward follows the server's
// grant, the daily tasks' time left, badge and status replies, driven through the dispatcher as
// the server would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_enum.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/task/task_mgr.h"
#include "support/game_road.h"
#include "support/task_records.h"

namespace {

using namespace game;
using namespace ::testing;

// The time the game is loaded at. Start times and clock steps below are offsets from it, so a task
// that runs 600 s from here has run out at kNow + 600.
constexpr int64_t kNow = 1700000000;
// Status codes as the list entries carry them. An entry of kPicked is not stored, and it does not
// overwrite an older record of the same id either.
constexpr int32_t kNotFinish = 1, kFinished = 2, kPicked = 3;

CProtoTask T(int32_t id, int32_t status, int32_t progress = 0) { return test_support::TaskEntry(id, status, progress); }

CProtoTaskList List(std::initializer_list<CProtoTask> tasks) {
  CProtoTaskList l;
  for (const CProtoTask& t : tasks) l.Task.push_back(t);
  return l;
}

// A start of 0 goes with a task that has not been started.
CProtoDailyTask D(int32_t id, int32_t tid, ETaskDailyStatus status, uint64_t start = 0) {
  return test_support::DailyEntry(id, tid, status, start);
}

CProtoS2CDailyTaskSynList Daily(std::initializer_list<CProtoDailyTask> tasks) {
  CProtoS2CDailyTaskSynList l;
  for (const CProtoDailyTask& d : tasks) l.DailyTask.push_back(d);
  return l;
}

// The ids come out in the order the map is walked, so the ElementsAre checks on them test that
// order as well as the contents.
std::vector<int32_t> Ids(const TaskMap& m) {
  std::vector<int32_t> out;
  for (const auto& [id, t] : m) out.push_back(id);
  return out;
}

class TaskMgrTest : public test_support::GameRoad {
 protected:
  // Three language files are loaded because a mission title can contain a building's or a
  // technology's name, as in "Raise Barracks to level 4" or "Research Field Command to level 3".
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_missions.xml", "/language/lang_buildings.xml", "/language/lang_techs.xml"});
  }
  CTaskList& Tasks() { return game_client::Client().mgr_task->task_list; }
  CTaskDaily& Dailies() { return game_client::Client().mgr_task->task_daily; }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  // Flattens the reward tip into (type, table id, amount) so that whole lists can be compared. A
  // reward without a table id, such as diamonds, counts as id 0. The tip keeps its rewards from
  // one round to the next, so the looping tests call ResetData first.
  std::vector<std::tuple<int, int64_t, int64_t>> Rewards() {
    std::vector<std::tuple<int, int64_t, int64_t>> out;
    for (const CAbstractItem& e : g_game_client->mgr_tip_get_reward->GetRewardArray())
      out.emplace_back(e.Type, e.TableId.value_or(0), e.GetNum());
    return out;
  }
  // The sample list: guide 101 running, 102 and 201 finished, 202 picked, 999 without a row,
  // 601 of no category.
  void Sample() {
    // 601 is sent as finished with progress 7, so that a test can see both values being replaced
    // when the entry is stored.
    Tasks().InitFromGameMessage(List({T(101, kNotFinish, 3), T(102, kFinished, 12000), T(201, kFinished),
                                      T(202, kPicked), T(999, kFinished), T(601, kFinished, 7), T(301, kNotFinish)}));
  }
};

TEST_F(TaskMgrTest, TheListOffersTheFirstFinishedTaskAndStoresEveryKnownEntry) {
  eng_.events().ClearHistory();
  Sample();
  // Two views of one message: the lists by category, and apart from them the finished task on
  // offer. The category lists are indexed from 0, so category 1 is categories[0].
  const auto [categories, finished] = Tasks().GetTaskList();
  EXPECT_THAT(Ids(categories[0]), ElementsAre(101));
  // Category 2 stays empty although two of its tasks were sent: 201 is finished but not the one
  // offered, and 202 is already picked.
  EXPECT_THAT(Ids(categories[1]), IsEmpty());
  EXPECT_THAT(Ids(categories[2]), ElementsAre(301));
  EXPECT_THAT(Ids(finished), ElementsAre(102));
  // 201, also finished, is kept but shown nowhere; the picked and unknown entries are not kept;
  // a task of no category is kept as NotFinish with no progress.
  EXPECT_THAT(Ids(Tasks().task), ElementsAre(101, 102, 201, 301, 601));
  EXPECT_EQ(Tasks().GetTask(601)->status, kNotFinish);
  EXPECT_EQ(Tasks().GetTask(601)->progress, 0);
  EXPECT_EQ(Tasks().GetTask(101)->progress, 3);
  EXPECT_EQ(Tasks().GetTask(102)->icon, "/image/gui_2/icon_0_zuanshi.png");
  EXPECT_EQ(Tasks().ShowCorner(), ECorner::RedPoint);
  EXPECT_FALSE(Tasks().IsRecommendTaskFinished());
  // One event for the whole message, however many entries it stores.
  EXPECT_EQ(RaisedCount(EVTID::TASK_LIST_UPDATE), 1);

  // A later list without finished or guide tasks; an older record of a picked id stays.
  Tasks().InitFromGameMessage(List({T(101, kPicked), T(201, kNotFinish)}));
  // The lists are built anew from each message while the records in `task` outlive it. 102 is
  // therefore no longer offered, and 101, now picked, is in no list but still has its old record.
  EXPECT_THAT(Ids(Tasks().GetTaskList().second), IsEmpty());
  EXPECT_TRUE(Tasks().IsRecommendTaskFinished());
  EXPECT_EQ(Tasks().ShowCorner(), ECorner::None);
  EXPECT_EQ(Tasks().GetTask(101)->status, kNotFinish);
}

// Categories run from 1 to 5: a task of the last is listed there, one of 6 as one of no category.
TEST_F(TaskMgrTest, TheLastCategoryListsItsTasksAndOnePastItNone) {
  // Swaps the mission table for three rows: 101 in category 1, 501 in category 5 and 701 in
  // category 6. It is an ASSERT because the checks below mean nothing against the sample table.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "mission_2_details.wov",
      "wov 1\nId:INT\tCategory:INT\tSource:INT\tSource_ID:INT\tPriority:INT\tMax_display:INT\tName_lang:STRING\t"
      "Requirement:INT\tGold:INT\tReward_type:INT\n"
      "101\t1\t2\t0\t1\t1\tm\t1\t1\t3\n501\t5\t1\t0\t1\t1\tm\t9\t1\t3\n701\t6\t1\t0\t1\t1\tm\t9\t1\t3\nend\n"));
  Tasks().InitFromGameMessage(List({T(101, kNotFinish, 3), T(501, kNotFinish, 4), T(701, kNotFinish, 5)}));
  const auto [categories, finished] = Tasks().GetTaskList();
  EXPECT_THAT(Ids(categories[0]), ElementsAre(101));
  // Category 5 sits at index 4, the last one.
  EXPECT_THAT(Ids(categories[4]), ElementsAre(501));
  EXPECT_EQ(Tasks().GetTask(501)->progress, 4);
  // 701 was sent with progress 5. Like 601 in the sample it is stored with 0, so an unlisted task
  // is still found by its id but shows no progress.
  EXPECT_EQ(Tasks().GetTask(701)->progress, 0) << "kept as a task of no category";
}

// Covers two pushes with different reach: one touches a single field of known tasks, the other
// replaces the lists and must be taken whole or not at all.
TEST_F(TaskMgrTest, AProgressPushSetsProgressAloneAndACutListIsRefusedWhole) {
  Sample();
  eng_.events().ClearHistory();
  CProtoS2CUpdateTaskProgress progress;
  // The entry for 101 claims kFinished and a progress of 1, lower than the stored 3. The progress
  // is taken even though it falls, while the status is left for the full list to change. 998 has
  // no record and is passed over.
  progress.Task = {T(101, kFinished, 1), T(998, kFinished, 5)};
  Arrive(MSGID::S2C_SYN_TASK_PROGRESS, progress);
  EXPECT_EQ(Tasks().GetTask(101)->progress, 1);
  EXPECT_EQ(Tasks().GetTask(101)->status, kNotFinish);
  EXPECT_THAT(Ids(Tasks().GetTaskList().first[0]), ElementsAre(101));
  EXPECT_EQ(RaisedCount(EVTID::TASK_LIST_UPDATE), 1);

  CProtoS2CSynTaskList push;
  push.TaskList = List({T(201, kNotFinish), T(202, kNotFinish), T(203, kNotFinish)});
  eng_.events().ClearHistory();
  eng_.console().Clear();
  // The last argument cuts the message short on its way in. The handler must notice this before it
  // changes anything, or half a list would replace a good one.
  Arrive(MSGID::S2C_SYN_TASK_LIST, push, true);
  // 102 is still on offer from the sample list, so the refused push left the lists alone. It
  // raised no event either, so no window redraws.
  EXPECT_THAT(Ids(Tasks().GetTaskList().second), ElementsAre(102));
  EXPECT_EQ(RaisedCount(EVTID::TASK_LIST_UPDATE), 0);
  EXPECT_THAT(eng_.console().Lines(),
              ::testing::Contains(::testing::HasSubstr("CTaskList::HandleSynList refuses the incomplete")));

  // The same push, now complete, is accepted, which shows that the cut alone caused the refusal.
  // 201 was stored as finished and now moves to category 2's list as not finished.
  Arrive(MSGID::S2C_SYN_TASK_LIST, push);
  EXPECT_THAT(Ids(Tasks().GetTaskList().first[1]), ElementsAre(201, 202, 203));
  EXPECT_THAT(Ids(Tasks().GetTaskList().second), IsEmpty());
}

// Sending a pick and showing its reward are two separate steps. The request goes out first, and
// the reward tip is filled and opened when a reply with result 0 arrives.
TEST_F(TaskMgrTest, APickShowsItsRewardOnlyAfterTheServerGrantsIt) {
  // The three outcomes of a pick. A grant takes over the reply's list, so 201 becomes the finished
  // task on offer. A refusal ignores that list, keeps 102 on offer and tells the player why. A
  // grant for an id without a record still takes the list but has no reward to show.
  struct Case {
    const char* name;
    int32_t id;
    int32_t result;
    std::vector<std::tuple<int, int64_t, int64_t>> rewards;
    std::vector<int32_t> finished_after;
    std::vector<std::string> tooltips;
  } cases[] = {
      {"granted", 102, 0, {{static_cast<int>(EbstractItemType::DIAMOND), 0, 20}}, {201}, {}},
      {"refused", 102, static_cast<int>(ETaskErr::NotFinish), {}, {102}, {"The task is not finished yet"}},
      {"granted, of an id never received", 777, 0, {}, {201}, {}},
  };
  for (const Case& c : cases) {
    // A granted round leaves the reply's list in place, so the sample list is loaded again to put
    // 102 back on offer.
    Sample();
    g_game_client->mgr_tip_get_reward->ResetData();
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Call([&] { Tasks().SendPickTaskAward(c.id); });
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_PICK_TASK_AWARD))) << c.name;
    // Between request and reply nothing may be shown, neither a reward in the tip nor the event
    // that opens it.
    EXPECT_THAT(Rewards(), IsEmpty()) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 0) << c.name;

    CProtoS2CPickTaskAwardResp reply;
    // The reply is filled with a result and a list but no reward. The 20 diamonds of the first
    // case therefore come from what the client itself holds about task 102.
    reply.Result = c.result;
    reply.TaskList = List({T(101, kNotFinish), T(102, kPicked), T(201, kFinished)});
    Arrive(MSGID::S2C_PICK_TASK_AWARD_RESP, reply);
    EXPECT_EQ(Rewards(), c.rewards) << c.name;
    // An empty reward must not open the tip, so the granted but unknown id raises no open event.
    EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), c.rewards.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(Ids(Tasks().GetTaskList().second), c.finished_after) << c.name;
    EXPECT_EQ(Tooltips(), c.tooltips) << c.name;
    // The flag has to be clear after a refusal and after an unknown id as well as after a normal
    // grant.
    EXPECT_FALSE(Tasks().picking) << c.name;
  }
}

// The title of a task is a text with arguments, and what fills them depends on the kind of task: a
// building and its level, a technology and its level, or a plain number. Large numbers are
// grouped, so 12000 reads "12,000".
TEST_F(TaskMgrTest, TitlesTakeTheArgumentsOfTheirSource) {
  CProtoBuildingList city;
  CProtoBuildingData barracks;
  barracks.BuildingTid = 2203;
  barracks.FinishTime = 0;
  barracks.Position = 0;
  city.BuildingData.push_back(barracks);
  g_game_client->mgr_building_info->InitFromGameMessage(city);
  Tasks().InitFromGameMessage(List({T(101, 1), T(102, 1), T(201, 1), T(202, 1), T(203, 1), T(301, 1), T(302, 1),
                                    T(401, 1), T(501, 1)}));
  struct Case {
    int32_t id;
    const char* title;
  } cases[] = {
      {101, "Raise Barracks to level 4"},
      {102, "Gather 12,000 resources"},
      {201, "Raise Crystal Drill to level 5"},
      {202, "Research Field Command to level 3"},
      {203, "Research 10"},  // its level is hidden: the effect of its level
      {302, "Follow the guide"},
      {401, "Attack a level 3 nest"},
      {501, "Defeat 10 enemies"},
      {777, ""},
  };
  // The last case, 777, was never received and gives an empty title, so a caller may ask for any
  // id.
  for (const Case& c : cases) EXPECT_EQ(Tasks().GetName(c.id), c.title) << c.id;
}

TEST_F(TaskMgrTest, ADailyTaskRunsOutLocallyOnceAndItsBadgeFollows) {
  // Task 1 never started, task 2 started at kNow with 600 s (template 11).
  Dailies().InitFromGameMessage(Daily({D(1, 12, ETaskDailyStatus::Show), D(2, 11, ETaskDailyStatus::Start, kNow),
                                       D(3, 13, ETaskDailyStatus::Hide)}));
  // Three were sent but the one with status Hide is not kept.
  EXPECT_EQ(Dailies().task.size(), 2u);
  TaskDailyPtr never = Dailies().GetTaskById(1);
  // A task that was never started reports no time left and the time as up, yet it stays Show. The
  // pair alone therefore does not mean that there is something to collect; the status decides.
  EXPECT_EQ(never->GetLeftTime(), std::make_pair(int64_t{0}, true));
  EXPECT_EQ(never->GetStatus(), ETaskDailyStatus::Show);

  TaskDailyPtr running = Dailies().GetTaskById(2);
  // The pair is the seconds left and whether the time is up. With 600 s the count starts at 599
  // and reaches 0 at kNow + 599 while the task still runs; one second later it is up. So 0 seconds
  // left is not yet the end, and code must look at the second value.
  struct Case {
    int64_t at;
    std::pair<int64_t, bool> left;
    ETaskDailyStatus status;
    int corner_updates;
    ECorner badge;
  } cases[] = {
      {kNow, {599, false}, ETaskDailyStatus::Start, 0, ECorner::None},
      {kNow + 599, {0, false}, ETaskDailyStatus::Start, 0, ECorner::None},
      {kNow + 600, {0, true}, ETaskDailyStatus::Finish, 1, ECorner::RedPoint},
      {kNow + 900, {0, true}, ETaskDailyStatus::Finish, 0, ECorner::RedPoint},
  };
  for (const Case& c : cases) {
    eng_.server_clock().Set(c.at);
    eng_.events().ClearHistory();
    // Asking for the time left is more than a query: the first call after the time has passed
    // turns the status to Finish and raises CORNER_UPDATE. It must come before the checks below.
    // At kNow + 900 the status is Finish already, so no second event follows.
    Call([&] { EXPECT_EQ(running->GetLeftTime(), c.left) << c.at; });
    EXPECT_EQ(running->GetStatus(), c.status) << c.at;
    EXPECT_EQ(RaisedCount(EVTID::CORNER_UPDATE), c.corner_updates) << c.at;
    EXPECT_EQ(Dailies().ShowCorner(), c.badge) << c.at;
  }
  // A task whose time has run out still counts as started until it is collected, so both queries
  // go on finding task 2.
  EXPECT_EQ(Dailies().CheckHasStart(), 2);
  EXPECT_EQ(Dailies().GetTaskStarted().size(), 1u);

  // An offered task lights the badge while none is running. A running task keeps it dark even
  // beside another offer, since a second one cannot be started.
  struct Badge {
    const char* name;
    CProtoS2CDailyTaskSynList list;
    ECorner badge;
  } badges[] = {
      {"no daily task", Daily({}), ECorner::None},
      {"offered, none running", Daily({D(1, 12, ETaskDailyStatus::Show), D(4, 13, ETaskDailyStatus::Show)}),
       ECorner::RedPoint},
      {"one running", Daily({D(1, 12, ETaskDailyStatus::Show), D(4, 13, ETaskDailyStatus::Start, kNow)}),
       ECorner::None},
  };
  for (const Badge& b : badges) {
    // A full daily list replaces the stored tasks. With the empty one the finished task 2 from
    // above is gone, and its red badge with it.
    Dailies().InitFromGameMessage(b.list);
    EXPECT_EQ(Dailies().ShowCorner(), b.badge) << b.name;
  }
}

// The message carries an id, a template, a status and a start time; name, rewards, icon and
// colours are looked up through the template. A task whose template has no row is logged and
// dropped, and the others are kept.
TEST_F(TaskMgrTest, TheTemplateGivesNameRewardsAndColoursAndAMissingOneIsLeftOut) {
  eng_.console().Clear();
  Dailies().InitFromGameMessage(Daily({D(1, 11, ETaskDailyStatus::Show), D(2, 13, ETaskDailyStatus::Show),
                                       D(3, 55, ETaskDailyStatus::Show)}));
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre(::testing::HasSubstr("daily task 3 names template 55, which the table lacks; left out")));
  const TaskDailyPtr patrol = Dailies().GetTaskById(1);
  EXPECT_EQ(patrol->GetName(), "Patrol the walls");
  EXPECT_THAT(patrol->GetItems(), ElementsAre(1402));
  // Runs parallel to GetItems: the first count belongs to the first item, so this is two of item
  // 1402.
  EXPECT_THAT(patrol->GetItemCount(), ElementsAre(2));
  // One slot for each resource, with 0 where the template gives none. The position says which
  // resource it is: when this template is collected in the next test, slot 0 comes out as 1000
  // gold and slot 3 as 500 of RES1.
  EXPECT_THAT(patrol->GetRes(), ElementsAre(1000, 0, 0, 500, 0, 0));
  EXPECT_EQ(patrol->GetQualityIcon(), "/image/gui_2/renwu_icon_01.png");
  EXPECT_EQ(patrol->GetNameColor(), std::make_pair(CRgb{216, 255, 252}, CRgb{1, 72, 98}));
  const TaskDailyPtr raid = Dailies().GetTaskById(2);
  EXPECT_THAT(raid->GetItems(), IsEmpty());
  EXPECT_EQ(raid->GetNameColor(), std::make_pair(CRgb{255, 108, 0}, CRgb{137, 48, 5}));
  EXPECT_EQ(raid->GetTotalTime(), 7200);
  EXPECT_EQ(Dailies().GetHighestLevel(), 15);
}

TEST_F(TaskMgrTest, StatusRepliesStartCollectOrRefuse) {
  Dailies().InitFromGameMessage(Daily({D(1, 11, ETaskDailyStatus::Show), D(2, 12, ETaskDailyStatus::Show)}));
  // Delivers a status reply. The task inside it carries the new status, and that status tells a
  // start from a collect.
  auto reply = [&](int32_t result, CProtoDailyTask task) {
    CProtoS2CDailyTaskChangeStatusResp r;
    r.Result = result;
    r.DailyTask = task;
    Arrive(MSGID::S2C_DAILY_TASK_CHANGE_STATUS_RESP, r);
  };
  // The cases share one state and must run in this order: task 1 can be collected because the
  // second case started it, and the two cases for the unknown id 9 check that it stays started in
  // between.
  struct Case {
    const char* name;
    int32_t result;
    CProtoDailyTask task;
    std::vector<int32_t> kept;
    ETaskDailyStatus status_of_1;
    std::vector<std::tuple<int, int64_t, int64_t>> rewards;
    int updates;
    std::vector<std::string> tooltips;
  } cases[] = {
      {"a second start is refused", static_cast<int>(EDailyTaskChangeStatusErr::TwoStart),
       D(1, 11, ETaskDailyStatus::Start, kNow), {1, 2}, ETaskDailyStatus::Show, {}, 0, {"Another daily task is running"}},
      {"a start", 0, D(1, 11, ETaskDailyStatus::Start, kNow), {1, 2}, ETaskDailyStatus::Start, {}, 1, {}},
      {"a start of an id not kept", 0, D(9, 11, ETaskDailyStatus::Start, kNow), {1, 2}, ETaskDailyStatus::Start, {}, 1,
       {}},
      {"a collect of an id not kept", 0, D(9, 11, ETaskDailyStatus::Hide), {1, 2}, ETaskDailyStatus::Start, {}, 1, {}},
      {"a collect",
       0,
       D(1, 11, ETaskDailyStatus::Hide),
       {2},
       ETaskDailyStatus::Start,
       {{static_cast<int>(EbstractItemType::ITEM), 1402, 2},
        {static_cast<int>(EbstractItemType::GOLD), 0, 1000},
        {static_cast<int>(EbstractItemType::RES1), 0, 500}},
       1,
       {}},
  };
  for (const Case& c : cases) {
    g_game_client->mgr_tip_get_reward->ResetData();
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    // Asks for Start in each case, the collects too. What happens next hangs on the status in the
    // reply, not on the one asked for here.
    Call([&] { Dailies().SendStatusChange(c.task.Id.value(), c.task.Tid.value(), ETaskDailyStatus::Start); });
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_DAILY_TASK_CHANGE_STATUS))) << c.name;
    reply(c.result, c.task);
    std::vector<int32_t> kept;
    for (const auto& [id, t] : Dailies().task) kept.push_back(id);
    EXPECT_EQ(kept, c.kept) << c.name;
    // After the collect task 1 is gone and the lookup gives null, so its status is checked only
    // while it exists.
    if (const TaskDailyPtr one = Dailies().GetTaskById(1)) {
      EXPECT_EQ(one->GetStatus(), c.status_of_1) << c.name;
    }
    // The item comes first, then the resources. Template 11 has six resource slots but only two
    // are filled, so the zeros add no entries to the tip.
    EXPECT_EQ(Rewards(), c.rewards) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), c.rewards.empty() ? 0 : 1) << c.name;
    // An accepted reply refreshes the page once even when its id is not kept. A refused one
    // changes nothing and raises no update.
    EXPECT_EQ(RaisedCount(EVTID::TASK_DAILY_UPDATE_RIGHT), c.updates) << c.name;
    EXPECT_EQ(Tooltips(), c.tooltips) << c.name;
  }
}

// Both outcomes reach the player as exactly one tooltip. The result code picks the text, with 0
// for success.
TEST_F(TaskMgrTest, ARefreshReplyShowsItsSuccessOrItsRefusal) {
  struct Case {
    int32_t result;
    const char* tooltip;
  } cases[] = {{0, "The daily tasks were refreshed"}, {2, "The refresh item is missing"}};
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    Call([&] { Dailies().SendTaskRefresh(); });
    CProtoS2CDailyTaskRefreshResp r;
    r.Result = c.result;
    Arrive(MSGID::S2C_DAILY_TASK_REFRESH_RESP, r);
    EXPECT_THAT(Tooltips(), ElementsAre(c.tooltip)) << c.result;
  }
}

}  // namespace
