// The tutorial over a loaded game: the sample step file against the registry, the manager's
// reports, waits and recommended tasks, the gates, the dialogue and the highlight indicator, which
// catches nothing once its control is gone.
#include "game/guide/guide_step_conditions.h"
#include "game/script/game_state_main.h"
#include "game/script/guide/guide_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/guide/guide_file.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/task/ui_task_main.h"
#include "game/script/ui_main_right_down_fun.h"
#include "game/script/utils/gui_layout.h"
#include "game/guide/guide_registry.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/guide/ui_guide_talk.h"
#include "support/guide_steps.h"
#include "support/raised_count.h"
#include "support/world_map_road.h"

namespace {

using namespace game;

// Runs the tutorial over the world map with the global switch on. Tests either load a short step
// file of their own through Load or drive the manager, gates and screens directly by raising
// events.
class GuideTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    // Masks the net still holds after the base set-up are cancelled; tests that enter the main
    // state do this again after entering, before they touch controls.
    eng_.net().CancelAllMasks();
    g_guide_enable = true;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while the engine is still up. The switch is a global
    // and would otherwise stay on for tests outside this fixture.
    eng_.guide().CleanUp();
    g_guide_enable = false;
    WorldMapRoad::TearDown();
  }
  CGuideMgr& Mgr() { return *g_game_client->mgr_guide; }
  // The step file the client ships, read against the registry.
  std::optional<engine::GuideFile> ShippedStepFile() {
    // A missing resource gives nullopt silently, a file that does not parse gives it with the
    // parser's error reported, so callers assert on the result first.
    const auto text = eng_.ReadResource("/guide.xml");
    if (!text) return std::nullopt;
    std::string error;
    auto file = engine::ParseGuideFile(*text, g_guideRegistry(), eng_.events(), &error);
    EXPECT_TRUE(file) << error;
    return file;
  }
  // Loads a step file of the text and the given progress, as the entry does.
  void Load(const std::string& xml, const std::string& progress = "") {
    // The runner is emptied before the state and the steps go in, so a second Load in one test
    // starts clean. Prepare comes last, once both the progress and the guides are there.
    engine::GuideRunner& r = eng_.guide();
    r.SetEnabled(true);
    r.CleanUp();
    // The state text is never empty: without progress it is "0" alone.
    r.LoadState("0" + progress);
    // Guide 180 is named as the last although the short files here do not hold it, so finishing
    // their one guide does not make IsAllGuideInfoFinished true.
    r.SetLastGuide(180);
    ASSERT_TRUE(r.LoadText(xml, "test.xml"));
    r.Prepare();
  }
  // Counts over the event history, so a test that must leave out earlier raises calls ClearHistory
  // first.
  int Count(int id) {
    return test_support::RaisedCount(eng_.events(), id);
  }
  template <class T>
  T& Screen() {
    // The controller must already be known to CUIManage under T's type name. It exists whether its
    // screen is open or not, which is why tests can ask it IsShowing after a refused request.
    return *static_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
};

TEST_F(GuideTest, TheSampleStepFileNamesOnlyRegisteredFunctionsAndEndsWithGuide180) {
  // The test compares only ids itself; for the function names it relies on the parse, which is
  // given the registry.
  const std::optional<engine::GuideFile> file = ShippedStepFile();
  ASSERT_TRUE(file);
  std::vector<int> ids;
  for (const auto& g : file->guides) ids.push_back(g.id);
  EXPECT_THAT(ids, ::testing::Contains(180));
  for (int id = 404; id <= 411; ++id) EXPECT_THAT(ids, ::testing::Contains(id));
}

// The registry's functions that no step of the shipped step file names, each with why our guides
// have no place for it.
TEST_F(GuideTest, TheSampleStepFileNamesEveryRegistryFunctionButTheListedOnes) {
  const std::optional<engine::GuideFile> file = ShippedStepFile();
  ASSERT_TRUE(file);
  std::set<std::string> named;
  // A function can be used in two ways: called by name, or named by a mark inside an argument's
  // text or one of its table values. Both count as used, so a function that appears only as a
  // value is not listed as unnamed.
  const auto name = [&](const engine::GuideCall& call) {
    named.insert(call.name);
    for (const auto& arg : call.args) {
      // An argument may be absent, and then has neither text nor table to look through.
      if (!arg) continue;
      for (std::string_view mark : engine::GuideRegistry::ValueMarks(arg->text)) named.emplace(mark);
      for (const auto& field : arg->table)
        for (std::string_view mark : engine::GuideRegistry::ValueMarks(field.second)) named.emplace(mark);
    }
  };
  for (const engine::GuideInfo& g : file->guides) {
    for (const engine::GuideCall& c : g.conditions) name(c);
    for (const engine::GuideAction& a : g.actions) {
      // The call is optional: an action such as the ones loaded below can consist of nothing but
      // what it waits for.
      if (a.call) name(*a.call);
      for (const engine::GuideCall& c : a.until) name(c);
    }
  }
  std::vector<std::string> unnamed;
  for (const std::string& fn : g_guideRegistry().Names())
    if (!named.count(fn)) unnamed.push_back(fn);
  // The match is exact in both directions. A newly registered function that no step names fails
  // here, and so does a listed one once a step starts to use it; either way the list has to be
  // brought up to date.
  EXPECT_THAT(unnamed, ::testing::UnorderedElementsAre(
                           // No task of ours leads to building a resource building.
                           "g_guideFuncCheckHaveNoResBuilding", "g_guideFuncCheckHaveResBuilding",
                           "g_guideFuncMaskConstructResBuilding", "g_guideFuncMaskMainBaseResBuilding",
                           // Nor to the buff list.
                           "g_guideFuncMaskMapBuff100001",
                           // Only a "there is none" answer: a step cannot take another road on it.
                           "g_guideFuncCheckNoNearestBase", "g_guideFuncCheckNoNearestResPoint",
                           // The main screen's own gates, which no step waits on.
                           "g_guideFuncCheckShowActivity", "g_guideFuncCheckShowRank",
                           // The hero button's flight goes to the centre; no step flies by an offset.
                           "g_guideFuncFlyGui",
                           // The first stage's preparation hides its controls itself.
                           "g_guideFuncHideUIControll"));
}

TEST_F(GuideTest, StartsAndFinishesAreReportedAndSent) {
  // One guide with one action: the enter event starts it and the timer event ends it, which also
  // ends the guide.
  Load(R"(<guides><guide id="10" start="GUIDE_SYSTEM_ENTER_GAME"><action until="GUIDE_TIMER_OUT"/></guide></guides>)");
  eng_.Call("enter", [] { game::Raise(EVTID::GUIDE_SYSTEM_ENTER_GAME); });
  EXPECT_TRUE(Mgr().IsInGuide());
  eng_.Call("wait", [&] { Mgr().Wait(1); });
  eng_.Call("wait", [&] { Mgr().Wait(2); });  // replaces the first
  // Three seconds are enough for both waits to run out. One timer event instead of two shows that
  // the second call dropped the first wait.
  Tick(3);
  EXPECT_EQ(Count(EVTID::GUIDE_TIMER_OUT), 1);
  EXPECT_FALSE(Mgr().IsInGuide());
  const auto lines = eng_.console().Lines();
  EXPECT_THAT(lines, ::testing::Contains("----C2S_SET_GUIDE_START, guide info id = 10"));
  EXPECT_THAT(lines, ::testing::Contains("----C2S_SET_GUIDE_FINISH, guide info id = 10"));
  // Each report must go out exactly once and carry the guide's id, in addition to the line on the
  // console.
  auto starts = SentRecords<CProtoMessageN32>(MSGID::C2S_SET_GUIDE_START);
  auto finishes = SentRecords<CProtoMessageN32>(MSGID::C2S_SET_GUIDE_FINISH);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(starts[0].Value.value(), 10);
  EXPECT_EQ(finishes[0].Value.value(), 10);
  EXPECT_FALSE(Mgr().IsAllGuideInfoFinished());
}

TEST_F(GuideTest, ARecommendedTaskIsLedOnceAndItsGuideRemovedAtItsLastAction) {
  // The task is tied to the guide by the start event, whose name ends in the task's id. Two
  // actions are needed to tell the start of the last one from the end of the guide.
  Load(R"(<guides><guide id="404" start="FIRST_OPEN_RECOMMEND_TASK_1000004"><action until="GUIDE_TIMER_OUT"/>
          <action until="GUIDE_TIMER_OUT"/></guide></guides>)");
  EXPECT_TRUE(Mgr().IsRecommendTaskInGuide(1000004));
  // The request for the task raises the task's own first-open event, which starts guide 404, and
  // writes a record to the settings.
  eng_.Call("go", [] { game::Raise(EVTID::GUIDE_MISSION_START, 1000004); });
  EXPECT_EQ(Count(EVTID::FIRST_OPEN_RECOMMEND_TASK_1000004), 1);
  EXPECT_EQ(eng_.settings().GetString("recommend_task_1000004", ""), "first_open");
  EXPECT_TRUE(Mgr().CheckRecommendTask(1000004)) << "cached while the guide plays";
  EXPECT_EQ(Mgr().GetCurrentGuideInfoId(), 404);
  // This ends the first action and starts the second, which is the last. The guide leaves the
  // runner at that moment, though it is not yet marked finished.
  eng_.Call("timer", [] { game::Raise(EVTID::GUIDE_TIMER_OUT); });
  EXPECT_EQ(Mgr().GetCurrentGuideInfoId(), -1) << "removed when its last action starts";
  EXPECT_FALSE(Mgr().IsGuideInfoFinished(404));
  // The guide is no longer playing and the settings already hold the task's record, so asking
  // again must not start it over.
  eng_.Call("go", [] { game::Raise(EVTID::GUIDE_MISSION_START, 1000004); });
  EXPECT_EQ(Count(EVTID::FIRST_OPEN_RECOMMEND_TASK_1000004), 1) << "the second request raises nothing";
  EXPECT_FALSE(Mgr().IsRecommendTaskInGuide(1000004));
  // A hero's level rising completes it.
  eng_.Call("hero", [] { game::Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange), "1")); });
  // Being removed and being finished are separate states: the guide left the runner two steps ago,
  // and only the hero's update marks it finished.
  EXPECT_TRUE(Mgr().IsGuideInfoFinished(404));
  EXPECT_FALSE(Mgr().CheckRecommendTask(77)) << "a task without a record";
}

TEST_F(GuideTest, GatesFollowTheRunnerAndTheSwitch) {
  g_guide_enable = false;
  // With tutorials off, the answer is the same pair as for a guide the file does not have, so
  // callers are not held up. While guide 30 is current, both halves are the other way round.
  EXPECT_EQ(g_fnGuidePassed(30, 4), std::make_pair(true, false));
  EXPECT_TRUE(Mgr().IsAllGuideInfoFinished());
  g_guide_enable = true;
  EXPECT_EQ(g_fnGuidePassed(999), std::make_pair(true, false)) << "a guide the file lacks";
  // The steps sit on both sides of each change: formating is closed at 4 and open from 5, focus is
  // closed at 7 and open at 8. Holding stays closed at each of these steps.
  struct Case {
    int at;
    bool formating, focus, holding;
  } cases[] = {{4, false, false, false}, {5, true, false, false}, {7, true, false, false}, {8, true, true, false}};
  for (const Case& c : cases) {
    test_support::GuideAt guide(eng_, 30, c.at);
    // Switched on again after the helper is built, and once more after the loop, so the checks do
    // not depend on how the helper leaves the global.
    g_guide_enable = true;
    EXPECT_EQ(g_fnAbilityEnabled(EAbility::Formating), c.formating) << c.at;
    EXPECT_EQ(g_fnAbilityEnabled(EAbility::FocusTarget), c.focus) << c.at;
    EXPECT_EQ(g_fnAbilityEnabled(EAbility::HoldingArmy), c.holding) << c.at;
    EXPECT_EQ(g_fnGuidePassed(30), std::make_pair(false, true));
  }
  g_guide_enable = true;
  // A value outside the table is allowed, so an ability that the tutorial does not know is not
  // blocked by it.
  EXPECT_TRUE(g_fnAbilityEnabled(static_cast<EAbility>(42))) << "an ability without an entry";
}

TEST_F(GuideTest, TheOtherBaseHidingReachesTheHideRangeInGridSteps) {
  CPlayerAttribute& me = *g_game_client->player_attribute;
  // The player's id matches the uid of the third base below, which marks it as the own one, and
  // the grid position is the centre that distances are taken from.
  me.role_id = "1001";
  me.base_grid_x = 0;
  me.base_grid_y = 0;
  const std::unique_ptr<CHexagonMap> map = CHexagonMap::Create(100, 50, 50);
  // Each object gets the map as a bare pointer, so the map has to outlive the objects.
  auto base = [&](std::string uid, int x, int y) {
    SHexaObjectParam p;
    p.uid = std::move(uid);
    p.type_id = EHexaObjectType::MainBase;
    p.tid = 1;
    p.grid_x = x;
    p.grid_y = y;
    p.map = map.get();
    return CHexaObject::Create(std::move(p));
  };
  // The first base tells grid steps from other measures: its offsets add up to 5, and the straight
  // line of (3, -2) is about 3.6, yet it must fall within a range of 3. The second is four steps
  // along one axis, just outside.
  const auto near = base("2002", 3, -2), far = base("2003", 4, 0), own = base("1001", 0, 0);
  ASSERT_TRUE(near && far && own);
  g_guideFuncSetHideRange(3);
  g_guideFuncHideOtherBase(true);
  EXPECT_TRUE(g_guideFuncCheckHideOtherBase(*near));
  EXPECT_FALSE(g_guideFuncCheckHideOtherBase(*far));
  EXPECT_FALSE(g_guideFuncCheckHideOtherBase(*own)) << "the own base always shows";
  // The hiding is still requested here; the global switch overrules it without clearing it, as the
  // tutorial is turned on again before the request itself is withdrawn.
  g_guide_enable = false;
  EXPECT_FALSE(g_guideFuncCheckHideOtherBase(*near)) << "tutorials off";
  g_guide_enable = true;
  g_guideFuncHideOtherBase(false);
  EXPECT_FALSE(g_guideFuncCheckHideOtherBase(*near));
  // Range and hiding are set through free functions and not kept by the fixture, so the test puts
  // them back by hand.
  g_guideFuncSetHideRange(0);
  // Destroyed here, while the map they point to is still alive.
  CGameObject::DestroyAll();
}

TEST_F(GuideTest, UnderHideAllOnlyAnExcludedScreenOpens) {
  // The dialogue takes its text from this queue, so a line has to be waiting before it is opened.
  Mgr().PushbackGuideTalkInfo(CGuideTalkInfo::FromFields({{"left_show", "true"}, {"talk_content", "one"}}));
  eng_.Call("hide", [] { g_guideFuncSetHideAllUI(true); });
  // Both requests are raised under the same hiding, so the different results come from the screens
  // and not from timing.
  eng_.Call("open", [] {
    game::Raise(EVTID::GUIDE_TALK_OPEN, 1);
    game::Raise(EVTID::TASK_MAIN_OPEN, 1);
  });
  EXPECT_TRUE(Screen<CGuideTalkUI>().IsShowing()) << "the dialogue is excluded";
  EXPECT_FALSE(Screen<CTaskMainUI>().IsShowing());
  eng_.Call("show", [] { g_guideFuncSetHideAllUI(false); });
  eng_.Call("open", [] { game::Raise(EVTID::TASK_MAIN_OPEN, 1); });
  EXPECT_TRUE(Screen<CTaskMainUI>().IsShowing()) << "the same request opens it once hiding ends";
}

TEST_F(GuideTest, TheDialogueShowsOneLineATouchAndClosesWhenTheQueueRunsDry) {
  // Fields arrive as text, booleans and numbers included. Opening takes the first line from the
  // queue and each touch the next, so three lines need three touches: two to move on and one to
  // close.
  for (const char* line : {"one", "two", "three"})
    Mgr().PushbackGuideTalkInfo(CGuideTalkInfo::FromFields({{"left_show", "true"}, {"is_lefttalk", "true"},
                                                            {"charname", "Advisor"}, {"talk_content", line}}));
  eng_.Call("talk", [] { game::Raise(EVTID::GUIDE_TALK_OPEN, 1); });
  CGuideTalkUI& talk = Screen<CGuideTalkUI>();
  ASSERT_TRUE(talk.IsShowing());
  EXPECT_EQ(talk.gui_guide_talk_left->rlb_content->text, "one");
  EXPECT_EQ(talk.gui_guide_talk_left->lb_name->text, "Advisor");
  for (const char* next : {"two", "three"}) {
    ASSERT_TRUE(eng_.gui().Touch(*talk.gui_guide_talk_left->btn_touch));
    EXPECT_EQ(talk.gui_guide_talk_left->rlb_content->text, next);
  }
  // The queue is empty now, so the same touch that moved to the next line closes the screen.
  ASSERT_TRUE(eng_.gui().Touch(*talk.gui_guide_talk_left->btn_touch));
  EXPECT_FALSE(talk.IsShowing());
  // A delayed line keeps its box hidden until its time has passed.
  Mgr().PushbackGuideTalkInfo(CGuideTalkInfo::FromFields({{"right_show", "true"}, {"start_time", "2"},
                                                          {"charname", "Scout"}, {"talk_content", "later"}}));
  eng_.Call("talk", [] { game::Raise(EVTID::GUIDE_TALK_OPEN); });
  EXPECT_EQ(talk.gui_guide_talk_right->start_time, 2) << "the line waits for its delay";
  // Just over the two seconds of the delay. The box's start_time drops to 0 when the wait is over,
  // which is how the waiting and the shown line are told apart.
  Tick(2.1);
  EXPECT_EQ(talk.gui_guide_talk_right->start_time, 0);
  EXPECT_TRUE(talk.gui_guide_talk_right->GetVisible());
  EXPECT_EQ(talk.gui_guide_talk_right->rlb_content->text, "later");
  EXPECT_EQ(talk.gui_guide_talk_right->lb_name->text, "Scout");
  // The end of the action closes the dialogue without a touch, even with a line still on it.
  eng_.Call("action end", [] { game::Raise(EVTID::GE_GUIDE_ACTION_FINISH); });
  EXPECT_FALSE(talk.IsShowing());
}

TEST_F(GuideTest, TheIndicatorLaysItsMasksAroundTheHighlightAndCatchesTapsOutsideIt) {
  // The main screen has to be up and its map list in before the controls below can be looked up
  // and touched.
  Enter(EGameState::Main);
  MapListArrives();
  Tick(0.2);
  eng_.net().CancelAllMasks();
  // The player's portrait, laid out first around the rectangle the record holds.
  CGuideMaskInfo rect = CGuideMaskInfo::CreateByPath("CMainBaseInfoUI/CMainBaseInfoPrefab/105");
  // Round numbers let the expected values be read off: the highlight runs from 100 to 150 across
  // and from 200 to 240 down.
  rect.x = 100, rect.y = 200, rect.w = 50, rect.h = 40;
  Mgr().queue_guide_mask_info.push_back(rect);
  eng_.Call("open", [] { game::Raise(EVTID::GUIDE_INDICATOR_OPEN); });
  CGuideIndicatorUI& ui = Screen<CGuideIndicatorUI>();
  ASSERT_TRUE(ui.IsShowing());
  CGuideIndicatorPrefab& p = *ui.ui_main;
  auto box = [](const engine::Control* c) { return std::vector<double>{c->x, c->y, c->width, c->height}; };
  // The four masks leave just the highlight open. Left and right take the full height, top and
  // bottom only the 50 units between them, so none overlap; 5000 simply reaches past the screen.
  EXPECT_EQ(box(p.img_mask_left), (std::vector<double>{0, 0, 100, 5000}));
  EXPECT_EQ(box(p.img_mask_right), (std::vector<double>{150, 0, 5000, 5000}));
  EXPECT_EQ(box(p.img_mask_top), (std::vector<double>{100, 0, 50, 200}));
  EXPECT_EQ(box(p.img_mask_bottom), (std::vector<double>{100, 240, 50, 5000}));
  // The highlight's edges are its own: a touch there passes, half a unit beyond it is caught.
  const struct {
    double x, y;
    bool inside;
  } points[] = {{100, 200, true},   {150, 240, true},   {100, 240, true},   {150, 200, true},
                {99.5, 220, false}, {150.5, 220, false}, {120, 199.5, false}, {120, 240.5, false}};
  for (const auto& at : points) EXPECT_EQ(p.Inside(at.x, at.y), at.inside) << at.x << "," << at.y;
  auto at = [](const engine::Control* c) { return std::make_pair(c->x, c->y); };
  // The left corners stand 15 units outside the highlight, at 100 - 15 = 85, the top ones at 200 -
  // 15 = 185. The right ones are at 150 - 27 = 123 and the bottom ones at 240 - 25 = 215. The
  // bursts checked below are each 30 further left and up than their corner.
  EXPECT_EQ(at(p.img_corner_lt), std::make_pair(85.0, 185.0));
  EXPECT_EQ(at(p.img_corner_rt), std::make_pair(123.0, 185.0));
  EXPECT_EQ(at(p.img_corner_lb), std::make_pair(85.0, 215.0));
  EXPECT_EQ(at(p.img_corner_rb), std::make_pair(123.0, 215.0));
  EXPECT_EQ(at(p.par_lt), std::make_pair(55.0, 155.0));
  EXPECT_EQ(at(p.par_rb), std::make_pair(93.0, 185.0));
  EXPECT_TRUE(p.par_lt->fired) << "the burst plays first";
  EXPECT_FALSE(p.img_corner_lt->visible);
  Tick(0.5);
  EXPECT_TRUE(p.img_corner_lt->visible) << "the corners come once the burst has ended";
  // A tap by control outside the highlight lands on the masks, with a line; the burst replays.
  CPrefabGui* bar = CUIManage::Singleton().GetPrefabBySplashEx("CMainRightDownFunUI/CMainDownFunPrefab");
  ASSERT_NE(bar, nullptr);
  eng_.console().Clear();
  engine::Control* task = ui_touch::Lookup("CMainRightDownFunUI/CMainDownFunPrefab/task/0");
  ASSERT_NE(task, nullptr);
  // Console and history are cleared before the tap, so the line and the count that follow can only
  // come from it.
  eng_.events().ClearHistory();
  eng_.gui().Touch(*task);
  EXPECT_EQ(Count(EVTID::TASK_MAIN_OPEN), 0);
  ASSERT_FALSE(eng_.console().Lines().empty());
  EXPECT_NE(eng_.console().Lines().back().find("the tutorial's highlight catches the touch"), std::string::npos);
  EXPECT_TRUE(p.par_lt->fired);
  // A control in a list row is highlighted where its list places it, less the scroll offset.
  auto* down = dynamic_cast<CMainDownFunPrefab*>(bar);
  ASSERT_NE(down, nullptr);
  CGuideMaskInfo of_task = CGuideMaskInfo::CreateByPath("CMainRightDownFunUI/CMainDownFunPrefab/task/0");
  const GuiScreenRect list = g_fnGetControlScreenRect(*down->scl_down);
  const engine::ControlContainer& row = task->owner();
  // A row at 0 would hide an error: the sum below would come out right even if the row's own
  // position were left out.
  EXPECT_GT(row.x(), 0) << "the task's row stands after others";
  EXPECT_EQ(std::make_pair(of_task.x, of_task.y), std::make_pair(list.x + row.x() + task->x, list.y + row.y() + task->y));
  EXPECT_EQ(std::make_pair(of_task.w, of_task.h), std::make_pair(task->width, task->height));
  // The record is a snapshot. Moving the list does not change it until Update measures again, and
  // then its top is 10 units higher. The offset is put back for the tap at the end.
  down->scl_down->list()->offset = 10;
  of_task.Update();
  EXPECT_EQ(of_task.y, list.y + row.y() + task->y - 10);
  down->scl_down->list()->offset = 0;
  // The end of a guide closes the indicator. The same tap that was caught before now opens the
  // task screen, which shows that the masks alone had stopped it.
  eng_.Call("end", [] { game::Raise(EVTID::GE_GUIDE_FINISH, 10); });
  EXPECT_FALSE(ui.IsShowing());
  eng_.gui().Touch(*task);
  EXPECT_EQ(Count(EVTID::TASK_MAIN_OPEN), 1) << "closed, the indicator catches nothing";
}

// A highlight whose control has gone (its row rebuilt away) keeps its last rectangle but catches
// nothing: a touch of the scene beside it, and a tap by control, reach what they touch.
TEST_F(GuideTest, AHighlightWhoseControlIsGoneCatchesNothing) {
  Enter(EGameState::Main);
  MapListArrives();
  Tick(0.2);
  eng_.net().CancelAllMasks();
  eng_.Call("mask", [&] {
    Mgr().PushbackGuideMaskInfoByUIPath("CMainRightDownFunUI/CMainDownFunPrefab/alliance/0");
    game::Raise(EVTID::GUIDE_INDICATOR_OPEN);
  });
  CGuideIndicatorUI& ui = Screen<CGuideIndicatorUI>();
  ASSERT_TRUE(ui.IsShowing() && ui.ui_main->mask_info);
  // A reference into the open prefab, not a copy, so the later checks see what the indicator makes
  // of the record after its control has gone.
  const CGuideMaskInfo& held = *ui.ui_main->mask_info;
  ASSERT_GT(held.w, 0);
  // Five units right of the highlight at half its height: outside it, hence on the right mask
  // while the masks catch.
  const double bx = held.x + held.w + 5, by = held.y + held.h / 2;
  // Tells by the console line whether the indicator took the touch. Both logs are cleared first,
  // so a Count after it covers only the last touch made through it.
  const auto caught = [&](const std::function<void()>& touch) {
    eng_.console().Clear();
    eng_.events().ClearHistory();
    touch();
    for (const std::string& line : eng_.console().Lines())
      if (line.find("the tutorial's highlight catches the touch") != std::string::npos) return true;
    return false;
  };
  // Sends a press and release at bare coordinates through the game state, while the tap below
  // names its control. The two take different roads to the indicator, and both have to be caught
  // or let through alike.
  const auto scene = [&] {
    eng_.Call("touch", [&] {
      eng_.states().Input(1, static_cast<int>(EInputType::Down), 0, bx, by);
      eng_.states().Input(1, static_cast<int>(EInputType::Up), 0, bx, by);
    });
  };
  engine::Control* portrait = ui_touch::Lookup("CMainBaseInfoUI/CMainBaseInfoPrefab/105");
  ASSERT_NE(portrait, nullptr);
  const auto tap = [&] { eng_.gui().Touch(*portrait); };
  EXPECT_TRUE(held.Present());
  EXPECT_TRUE(caught(scene)) << "while its control shows";
  EXPECT_TRUE(caught(tap));
  EXPECT_EQ(Count(EVTID::PLAYER_DETAIL_OPEN), 0);
  // The tutorial shows the task button alone: the alliance button's row is gone.
  eng_.Call("release", [] { g_guideFuncShowMainDownFuncBtn("task"); });
  ASSERT_EQ(ui_touch::Lookup("CMainRightDownFunUI/CMainDownFunPrefab/alliance/0"), nullptr);
  // The indicator gets a frame to run with the control missing, so what follows tests its settled
  // state and not the moment of removal.
  Tick(0.1);
  ASSERT_TRUE(ui.IsShowing()) << "the guide still waits";
  // Whether the control is present decides the catching, not the size of the rectangle: the width
  // stays above zero while touches already pass.
  EXPECT_FALSE(held.Present());
  EXPECT_GT(held.w, 0) << "the last rectangle stays";
  EXPECT_FALSE(caught(scene));
  EXPECT_FALSE(caught(tap));
  EXPECT_EQ(Count(EVTID::PLAYER_DETAIL_OPEN), 1) << "the portrait is reached";
}

}  // namespace
