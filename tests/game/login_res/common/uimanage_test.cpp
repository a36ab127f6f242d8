/*
 * Tests the screen manager mostly through events: opening pushes a stacked screen or puts a
 * sub-screen beside the top one, and closing or going back uncovers what lies below. A covered
 * screen is hidden but its context is kept, so it returns through init and show with its old tag.
 * The fixture's screens write their hooks to a log that the tests compare in order. Later tests
 * cover recorded stacks, text paths, touches and the moment at which events are registered.
 * TakeLog and ClearHistory drop earlier entries, so they stand before the step under test.
 */
#include "game/login_res/common/uimanage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_states.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/login_event.h"
#include "game/script/common/game_state.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;
using Setup = test_support::TestScreen::Setup;
using game::EGameState;

// The values run on from 9001, so kCloseT is 9010. Ids made up inside a test must stay clear of
// this range, or one event would reach two screens.
enum : int { kOpenA = 9001, kCloseA, kOpenB, kCloseB, kOpenC, kCloseC, kOpenS, kCloseS, kOpenT, kCloseT };

class ScreenStackTest : public test_support::UiFixture {
 protected:
  ScreenStackTest() {
    a_ = Register("CAUI", {.open = kOpenA, .close = kCloseA});
    b_ = Register("CBUI", {.open = kOpenB, .close = kCloseB});
    c_ = Register("CCUI", {.open = kOpenC, .close = kCloseC});
    s_ = Register("CSubUI", {.sub = true, .open = kOpenS, .close = kCloseS});
  }
  // The tag travels as the open argument. The hooks log it and Tag() gives it back, which shows
  // which context a screen is using.
  void Raise(int id, const char* tag = "") { eng_->events().Raise(id, engine::Args(0, tag)); }
  // Lists the stack from the bottom up, so the last name is the top screen.
  std::vector<std::string> Stack() { return Manage().show_stack.stack_elements(); }

  // Plain pointers to screens kept in the manager's ui_list; they must not be used once the
  // manager has destroyed its screens.
  test_support::TestScreen *a_, *b_, *c_, *s_;
};

TEST_F(ScreenStackTest, PushOverAScreenWithASubScreenAndCloseBackToBoth) {
  Raise(kOpenA, "a");
  Raise(kOpenS, "s");
  EXPECT_THAT(TakeLog(), ElementsAre("init CAUI a", "show CAUI a", "init CSubUI s", "show CSubUI s"));
  eng_->events().ClearHistory();

  Raise(kOpenB, "b");
  // B is initialised before A and its sub-screen are hidden, so a refusal at init can still leave
  // the old view untouched. The trailing 1 says that B now has something to go back to.
  EXPECT_THAT(TakeLog(), ElementsAre("init CBUI b", "hide CAUI", "hide CSubUI", "show CBUI b", "returnable CBUI 1"));
  // A hides naming itself as top: B is not pushed yet.
  EXPECT_THAT(Raised(game::EVTID::UI_HIDE_FINAL),
              ElementsAre(ElementsAre("CAUI", "CAUI", "0"), ElementsAre("CSubUI", "CAUI", "true")));
  EXPECT_THAT(Raised(game::EVTID::UI_OPEN_FINAL), ElementsAre(ElementsAre("CBUI", "0")));
  EXPECT_THAT(Stack(), ElementsAre("CAUI", "CBUI"));
  EXPECT_TRUE(Manage().current_sub_list.empty());

  eng_->events().ClearHistory();
  Raise(kCloseB);
  // Coming back replays the saved contexts: A is initialised and shown with "a", then its
  // sub-screen with "s". With one screen left, the returnable state falls to 0.
  EXPECT_THAT(TakeLog(), ElementsAre("hide CBUI", "init CAUI a", "show CAUI a", "init CSubUI s", "show CSubUI s",
                                     "returnable CAUI 0"));
  // B is already off the stack when its hide is reported, so the second field names A as the top.
  EXPECT_THAT(Raised(game::EVTID::UI_HIDE_FINAL), ElementsAre(ElementsAre("CBUI", "CAUI", "0")));
  EXPECT_THAT(Stack(), ElementsAre("CAUI"));
  EXPECT_THAT(Manage().current_sub_list, ElementsAre("CSubUI"));
  EXPECT_EQ(a_->Tag(), "a");
  EXPECT_EQ(s_->Tag(), "s");
  EXPECT_TRUE(Manage().context_stack.IsEmpty());
}

TEST_F(ScreenStackTest, AScreenThatRefusesItsRestoreIsDroppedAndTheNextOneDownShows) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  Raise(kOpenC, "c");
  // From here B's init still runs and is logged, but it turns the context down.
  b_->refuse = true;
  TakeLog();
  Raise(kCloseC);
  // B's init has no show after it: B is dropped from the stack and the restore moves on to A.
  EXPECT_THAT(TakeLog(), ElementsAre("hide CCUI", "init CBUI b", "init CAUI a", "show CAUI a", "returnable CAUI 0"));
  EXPECT_THAT(Stack(), ElementsAre("CAUI"));
  EXPECT_TRUE(Manage().context_stack.IsEmpty());
  EXPECT_FALSE(b_->IsShowing());
  // When every screen below refuses, nothing is on view and the stack is empty.
  b_->refuse = false;
  Raise(kOpenB, "b2");
  a_->refuse = true;
  TakeLog();
  Raise(kCloseB);
  EXPECT_THAT(TakeLog(), ElementsAre("hide CBUI", "init CAUI a"));
  EXPECT_TRUE(Manage().IsStackEmpty());
}

TEST_F(ScreenStackTest, ARecordedStackWhoseTopRefusesShowsTheNextScreenDown) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  // Recording takes a copy and leaves the screens open, which is why the stack is closed
  // separately afterwards.
  game::CUIManage::RecordedStack recorded = Manage().RecordStack();
  Manage().CloseStack();
  b_->refuse = true;
  TakeLog();
  Manage().RestoreFromStack(recorded);
  EXPECT_THAT(TakeLog(), ElementsAre("init CBUI b", "init CAUI a", "show CAUI a"));
  EXPECT_THAT(Stack(), ElementsAre("CAUI"));
  EXPECT_TRUE(a_->IsShowing());
}

TEST_F(ScreenStackTest, OpeningTheTopScreenAgainStacksItWithItsOldContextBelow) {
  Raise(kOpenA, "one");
  Raise(kOpenA, "two");
  // One screen object can fill two stack entries. They differ in their contexts: "two" is in use
  // and "one" waits below.
  EXPECT_THAT(Stack(), ElementsAre("CAUI", "CAUI"));
  EXPECT_EQ(a_->Tag(), "two");
  TakeLog();
  Manage().Return();
  EXPECT_THAT(TakeLog(), ElementsAre("hide CAUI", "init CAUI one", "show CAUI one", "returnable CAUI 0"));
  EXPECT_EQ(a_->Tag(), "one");
}

TEST_F(ScreenStackTest, SubScreensBesideAnEmptyStackAndAgainBesideTheTop) {
  Raise(kOpenS, "s");
  EXPECT_TRUE(s_->IsShowing());
  // The sub-screen list belongs to the top stacked screen. With an empty stack the sub-screen
  // shows but is not listed.
  EXPECT_TRUE(Manage().current_sub_list.empty());
  EXPECT_FALSE(Manage().GetReturnableState());
  Manage().Return();  // nothing to go back from
  EXPECT_TRUE(s_->IsShowing());

  Raise(kOpenA, "a");
  Raise(kOpenS, "s1");
  TakeLog();
  Raise(kOpenS, "s2");  // already listed: hides, then shows again
  // Init comes first here too, so the new context is accepted before the shown sub-screen is
  // hidden. The name stays in the list once, not twice.
  EXPECT_THAT(TakeLog(), ElementsAre("init CSubUI s2", "hide CSubUI", "show CSubUI s2"));
  EXPECT_THAT(Manage().current_sub_list, ElementsAre("CSubUI"));
  // With one stacked screen and no returnable sub-screen the back action does nothing.
  Manage().Return();
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ScreenStackTest, TheBackActionClosesAReturnableSubScreenFirst) {
  auto* t = Register("CReturnSubUI", {.sub = true, .open = kOpenT, .close = kCloseT, .returnable = true});
  Raise(kOpenA, "a");
  TakeLog();
  Raise(kOpenT, "t");
  // A returnable sub-screen makes the back action available even though A is alone on the stack;
  // closing it sets the state back to 0.
  EXPECT_THAT(TakeLog(), ElementsAre("init CReturnSubUI t", "show CReturnSubUI t", "returnable CAUI 1"));
  Manage().Return();
  EXPECT_THAT(TakeLog(), ElementsAre("hide CReturnSubUI", "returnable CAUI 0"));
  EXPECT_FALSE(t->IsShowing());
  EXPECT_TRUE(a_->IsShowing());
}

TEST_F(ScreenStackTest, TheChatAndLoadingScreensStayOverWhatIsPushedAndComeBackListed) {
  // Both ids move up by 10 per pass, giving 9100 and 9101, then 9110 and 9111, so the two screens
  // do not share events.
  int open = 9100;
  for (const char* name : {"CChatMainUI", "CLoadingUI"}) {
    SCOPED_TRACE(name);
    // The first pass leaves A on the stack, so the second has to start by emptying it.
    Manage().CloseStack();
    const int close = open + 1;
    auto* spared = Register(name, {.sub = true, .open = open, .close = close});
    Raise(kOpenA, "a");
    Raise(open, "t");
    TakeLog();
    Raise(kOpenB, "b");
    // The log holds no hide for the spared screen. It leaves the sub-screen list when B is pushed
    // but stays on view, and is listed again once B closes.
    EXPECT_THAT(TakeLog(), ElementsAre("init CBUI b", "hide CAUI", "show CBUI b", "returnable CBUI 1"));
    EXPECT_TRUE(spared->IsShowing());
    EXPECT_TRUE(Manage().current_sub_list.empty());
    Raise(kCloseB);
    EXPECT_THAT(Manage().current_sub_list, ElementsAre(name));
    EXPECT_TRUE(spared->IsShowing());
    // Closed while unlisted, it is simply hidden.
    Manage().CleanSubList();
    Raise(close);
    EXPECT_FALSE(spared->IsShowing());
    open += 10;
  }
}

TEST_F(ScreenStackTest, ClosingTheStackHidesFromTheTopDown) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  Raise(kOpenS, "s");
  TakeLog();
  eng_->events().ClearHistory();
  Manage().CloseStack();
  EXPECT_THAT(TakeLog(), ElementsAre("hide CSubUI", "hide CBUI", "hide CAUI"));
  // The second field is the top at the moment of each report. The sub-screen still sees B, B has
  // already been popped and sees A, and A leaves an empty stack and so an empty name.
  EXPECT_THAT(Raised(game::EVTID::UI_HIDE_FINAL),
              ElementsAre(ElementsAre("CSubUI", "CBUI", "true"), ElementsAre("CBUI", "CAUI", "0"),
                          ElementsAre("CAUI", "", "0")));
  EXPECT_TRUE(Manage().IsStackEmpty());
  EXPECT_TRUE(Manage().context_stack.IsEmpty());
  EXPECT_FALSE(Manage().GetReturnableState());
}

TEST_F(ScreenStackTest, TheWorldMapAndCityStatesRecordTheStackAndRestoreItAfterTheirEnterStep) {
  for (EGameState state : {EGameState::Main, EGameState::MainBase}) {
    SCOPED_TRACE(static_cast<int>(state));
    game::CGameStateMgr states(game::game_states::Make());
    auto enter = [&](EGameState id) {
      eng_->Call("switch", [&] { states.EnterState(id); });
      eng_->Advance(0);
    };
    // The world map's entry ends at its first map list.
    auto map_listed = [&] {
      // MainBase returns here, so the cast to CGameStateMain is tried for the Main state alone.
      if (state != EGameState::Main) return;
      game::CProtoLogic2ClientMapListResp reply;
      eng_->Call("list", [&] {
        dynamic_cast<game::CGameStateMain*>(states.GetState(state))->HandleMapListResp(&reply, 0);
      });
    };
    enter(state);
    map_listed();
    Raise(kOpenA, "a");
    Raise(kOpenB, "b");
    Raise(kOpenS, "s");
    TakeLog();
    enter(EGameState::Battle);  // leaving records the stack, then closes it
    EXPECT_THAT(TakeLog(), ElementsAre("hide CSubUI", "hide CBUI", "hide CAUI"));
    EXPECT_TRUE(Manage().IsStackEmpty());
    // C is opened during the battle to show that the restore clears away what is on view before it
    // brings back the recorded screens.
    Raise(kOpenC, "c");
    TakeLog();
    // Battle records nothing; the recorded stack comes back after the enter step of a return,
    // which keeps the context the leave recorded in.
    eng_->Call("return", [&] { states.ReturnLastState(); });
    eng_->Advance(0);
    EXPECT_THAT(TakeLog(), ElementsAre("hide CCUI", "init CBUI b", "show CBUI b", "init CSubUI s", "show CSubUI s",
                                       "returnable CBUI 1"));
    // Only the recorded top and its sub-screen are shown. A is back on the stack but covered, and
    // its context "a" survives until B closes.
    EXPECT_FALSE(a_->IsShowing());
    Raise(kCloseB);
    EXPECT_THAT(TakeLog(), ElementsAre("hide CSubUI", "hide CBUI", "init CAUI a", "show CAUI a", "returnable CAUI 0"));
    // Empties the stack before the next leave, so that no screens of this pass are recorded and
    // carried into the following one.
    Manage().CloseStack();
    TakeLog();
    enter(EGameState::Battle);
    eng_->states().Request(static_cast<int>(EGameState::Login));
  }
  game::net_detail::Reset();
}

TEST_F(ScreenStackTest, ALaterDelayedRestoreReplacesTheEarlierOne) {
  Raise(kOpenA, "a");
  auto first = Manage().RecordStack();
  Raise(kOpenB, "b");
  auto second = Manage().RecordStack();
  Manage().CloseStack();
  TakeLog();
  // Both requests are made within one call, before either restore has run. Had the first one run
  // as well, the log would also hold "init CAUI a"; the first snapshot has A alone, the second A
  // and B.
  eng_->Call("enter", [&] {
    Manage().DelayRestoreFromStack(first);
    Manage().DelayRestoreFromStack(second);
  });
  EXPECT_THAT(TakeLog(), ElementsAre("init CBUI b", "show CBUI b", "returnable CBUI 1"));
  EXPECT_FALSE(Manage().restore_stack_data.has_value());
}

TEST_F(ScreenStackTest, OpenRequestsWaitWhileTheTutorialHidesAllScreens) {
  auto* loading = Register("CLoadingUI", {.sub = true, .open = kOpenT});
  game::g_guideFuncSetHideAllUI(true);
  Raise(kOpenA, "a");
  Raise(kOpenT, "t");
  EXPECT_FALSE(a_->IsShowing());
  EXPECT_TRUE(loading->IsShowing());  // on the exclude list
  game::g_guideFuncSetHideAllUI(false);
  // A is opened by a fresh request; the test does not check what became of the one raised while
  // screens were hidden.
  Raise(kOpenA, "a");
  EXPECT_TRUE(a_->IsShowing());
  // With the tutorial switched off the hiding does not count.
  game::g_guideFuncSetHideAllUI(true);
  game::g_guide_enable = false;
  Raise(kOpenB, "b");
  EXPECT_TRUE(b_->IsShowing());
}

TEST_F(ScreenStackTest, CloseEventsReachOnlyShownScreens) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  TakeLog();
  Raise(kCloseA);  // A is covered: its close event is not registered now
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre("CAUI", "CBUI"));
  // An unregistered close event is simply not delivered. Had it reached A, Close would have failed
  // its assertion, since A is not the top screen.
  EXPECT_FALSE(eng_->console().HasPart("script error"));
}

TEST_F(ScreenStackTest, ARefusedOpenShowsNothingAndKeepsTheOldContext) {
  Raise(kOpenA, "a");
  a_->refuse = true;
  TakeLog();
  eng_->events().ClearHistory();
  Raise(kOpenA, "other");
  EXPECT_THAT(TakeLog(), ElementsAre("init CAUI other"));
  // The new context takes effect only after init accepts it, so "other" is gone and A keeps
  // showing with "a". No open event is reported either.
  EXPECT_EQ(a_->Tag(), "a");
  EXPECT_THAT(Raised(game::EVTID::UI_OPEN_FINAL), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre("CAUI"));
}

TEST_F(ScreenStackTest, EventEntriesAreReplacedAndNeedAFunction) {
  std::vector<std::string> heard;
  a_->SetEventCallback(kOpenA, [&](const engine::EventArgs&) { heard.push_back("new"); });
  // A replaced entry has to be registered again before the event reaches the new function.
  eng_->Call("register", [&] { a_->RegisterAlways(); });
  Raise(kOpenA, "a");
  EXPECT_THAT(heard, ElementsAre("new"));
  EXPECT_FALSE(a_->IsShowing());
  eng_->Call("bad", [&] { a_->SetEventCallback(kOpenA, {}); });
  EXPECT_TRUE(eng_->console().HasPart("CUIBaseController_SetEventCallback without a function"));
}

// Leaves out the show and hide hooks, so its open event gets through Init and then fails in the
// base class.
class CBareUI : public game::CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBareUI";
  explicit CBareUI(std::string name) : CUIBaseController(std::move(name)) {
    SetEventCallback(kOpenT, [this](const engine::EventArgs&) { Init(); });
  }
};

TEST_F(ScreenStackTest, AScreenWithoutShowAndHideHooksFailsItsAssertion) {
  CBareUI* bare = game::g_fnCheckCallUI<CBareUI>();
  EXPECT_EQ(Manage().GetUIController("CBareUI"), bare);
  Raise(kOpenT);
  EXPECT_TRUE(eng_->console().HasPart("Virtual_CUIBaseController_Show:CBareUI"));
  EXPECT_FALSE(bare->IsShowing());
  eng_->Call("hide", [&] { bare->Hide(); });
  EXPECT_TRUE(eng_->console().HasPart("Virtual_CUIBaseController_Hide:CBareUI"));
  // Registering the name again replaces the screen and its scene.
  CBareUI* again = game::g_fnCheckCallUI<CBareUI>();
  // The new screen is not compared with bare: the address of a replaced object may be reused, so
  // equal pointers would prove nothing.
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(Manage().GetUIController("CBareUI"), again);
  EXPECT_EQ(eng_->gui().FindScene("CBareUI"), again->gui_scene);
}

TEST_F(ScreenStackTest, AssertionsGuardClosingAScreenThatIsNotOnTop) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  // Calls Close directly, because the close event of a covered screen is not registered and would
  // not get as far as the assertion.
  eng_->Call("close", [&] { a_->Close(); });
  EXPECT_TRUE(eng_->console().HasPart("CAUI is not the top screen"));
  Manage().CloseStack();
  eng_->Call("close", [&] { a_->Close(); });
  EXPECT_TRUE(eng_->console().HasPart("the stack is empty"));
}

TEST_F(ScreenStackTest, LeavingTheGameCancelsWaitsAndDestroysEveryScreen) {
  game::launch::Run();
  game::uimanage::Init();
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  // The mask and the notice give the exit something to cancel; both are checked to be gone
  // afterwards.
  eng_->net().OpenMask(100000);
  eng_->net().ShowNotice(0, "wait");
  eng_->events().ClearHistory();
  eng_->net_login().Fire(game::ENetLoginEvent::ExitGame);
  EXPECT_TRUE(Manage().ui_list.empty());
  EXPECT_TRUE(Manage().IsStackEmpty());
  EXPECT_EQ(eng_->gui().FindScene("CAUI"), nullptr);
  EXPECT_EQ(eng_->gui().FindScene(game::CUIManage::kSceneName), nullptr);
  EXPECT_FALSE(eng_->net().IsInputBlocked());
  EXPECT_FALSE(eng_->net().notice().has_value());
  EXPECT_EQ(Raised(game::EVTID::GUIDE_TIMER_CONTINUED).size(), 1u);
  // The next login stage registers anew.
  auto* again = Register("CAUI", {.open = kOpenA});
  Raise(kOpenA, "x");
  EXPECT_TRUE(again->IsShowing());
  EXPECT_NE(eng_->gui().FindScene(game::CUIManage::kSceneName), nullptr);
}

// The name is passed in apart from the type name, so that rows can be given different names and
// found by them in a path.
class CRowPrefab : public game::CPrefabGui {
 public:
  explicit CRowPrefab(std::string name) : CPrefabGui("CRowPrefab") { SetName(std::move(name)); }
};

TEST_F(ScreenStackTest, TextPathsLeadToScreensPiecesRowsAndControls) {
  test_support::TestPanel* panel = a_->panel;
  engine::Control* list = panel->GetScrollList(4);
  auto* row = panel->AddScrollListNode<CRowPrefab>(list, 0, "CRowPrefab_1");
  auto* inner = row->AddScrollListNode<CRowPrefab>(row->GetScrollList(3), 0, "CRowPrefab_1_7");
  // A path names the screen, then its panel, then any nested rows, and ends in a control number.
  auto own = Manage().GetSpriteGUICtrlBySplashEx("CAUI/CAUIPanel/1");
  EXPECT_EQ(own.prefab, panel);
  EXPECT_EQ(own.layout, panel->gui);
  EXPECT_EQ(own.control, panel->GetControl(1));

  auto path = Manage().GetSpriteGUICtrlBySplashEx("CAUI/CAUIPanel/CRowPrefab_1/CRowPrefab_1_7/1");
  EXPECT_EQ(path.prefab, inner);
  EXPECT_EQ(path.layout, panel->gui);  // rows have no layout of their own
  EXPECT_EQ(path.control, inner->GetControl(1));
  EXPECT_EQ(Manage().GetPrefabBySplashEx("CAUI/CAUIPanel/CRowPrefab_1"), row);
  // A screen alone is not a piece, so the result is null, as it is for an unknown panel or an
  // unknown screen.
  EXPECT_EQ(Manage().GetPrefabBySplashEx("CAUI"), nullptr);
  EXPECT_EQ(Manage().GetPrefabBySplashEx("CAUI/Nothing"), nullptr);
  EXPECT_EQ(Manage().GetPrefabBySplashEx("CNoUI/CAUIPanel"), nullptr);
  EXPECT_EQ(Manage().GetSpriteGUICtrlBySplashEx("CAUI/CAUIPanel").prefab, nullptr);
  EXPECT_EQ(Manage().GetSpriteGUICtrlBySplashEx("CAUI/CAUIPanel/CNone/1").control, nullptr);
  EXPECT_EQ(Manage().GetSpriteGUIByName("CAUI", "CAUIPanel"), panel->gui);
  EXPECT_EQ(Manage().GetSpriteGUIByName("CAUI", "x"), nullptr);
  // A missing control number on an existing piece is reported on the console, and the call runs
  // inside Call so that the test can go on.
  eng_->Call("missing", [&] { Manage().GetSpriteGUICtrlBySplashEx("CAUI/CAUIPanel/99"); });
  EXPECT_TRUE(eng_->console().HasPart("no control 99"));

  panel->gui->SetPosition(100, 50, 0);
  panel->gui->SetScale({2, 0.5, 1});
  // Scale applies to the offset inside the panel and not to the panel's position. An offset of
  // (10, 20) gives 100 + 2 * 10 = 120 and 50 + 0.5 * 20 = 60.
  EXPECT_EQ(game::g_fnGetControlsScreenPosition(panel->GetControl(1)), (std::pair{120.0, 60.0}));
  EXPECT_EQ(game::g_fnGetControlsScreenPosition(nullptr), std::nullopt);
}

TEST_F(ScreenStackTest, PlayersDriveScreensByTouchesAndReadWhatShows) {
  Raise(kOpenA, "a");
  Raise(kOpenB, "b");
  // Control 3 is missing from the list until text has been typed into it.
  EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("CBUI/CBUIPanel/1: title"));
  EXPECT_TRUE(game::ui_touch::Type("CBUI/CBUIPanel/3", "hello"));
  EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("CBUI/CBUIPanel/1: title", "CBUI/CBUIPanel/3: hello"));
  EXPECT_FALSE(game::ui_touch::Touch("CAUI/CAUIPanel/2"));  // covered: not shown
  EXPECT_TRUE(game::ui_touch::Touch("CBUI/CBUIPanel/2"));  // the close button
  EXPECT_THAT(Stack(), ElementsAre("CAUI"));
  EXPECT_THAT(game::ui_touch::Shown(), ElementsAre("CAUI/CAUIPanel/1: title"));
  // The four paths fail in different ways: a number with no control, a part that is not a number,
  // no control part at all, and an unknown screen. Each returns false and logs the path as given.
  for (const char* bad : {"CBUI/CBUIPanel/42", "CBUI/CBUIPanel/x", "CBUI", "CNoUI/P/1"}) {
    EXPECT_FALSE(game::ui_touch::Touch(bad)) << bad;
    EXPECT_TRUE(eng_->console().Has(std::string("ui: no control at \"") + bad + "\"")) << bad;
  }
}

TEST_F(ScreenStackTest, RowsOfOneNameAreTouchedByListAndIndex) {
  Raise(kOpenA, "a");
  engine::Control* list = a_->panel->GetScrollList(4);
  std::vector<int> touched;
  for (int i = 0; i < 2; ++i) {
    auto* row = a_->panel->AddScrollListNode<CRowPrefab>(list, 0, "CRowPrefab");
    // The index is captured by value, since the button outlives the loop variable; touched is
    // captured by reference so that the touches can be read afterwards.
    row->SetButton(row->GetButton(2), [&touched, i](const engine::ControlInput&) { touched.push_back(i); });
  }
  // The index in brackets counts rows from zero, so 4[1] is the second row of list 4 and records
  // 1. With two rows, 4[2] finds nothing.
  EXPECT_TRUE(game::ui_touch::Touch("CAUI/CAUIPanel/4[1]/2"));
  EXPECT_TRUE(game::ui_touch::Touch("CAUI/CAUIPanel/CRowPrefab/2"));  // by name: the first row
  EXPECT_THAT(touched, ElementsAre(1, 0));
  EXPECT_FALSE(game::ui_touch::Touch("CAUI/CAUIPanel/4[2]/2"));
  EXPECT_TRUE(eng_->console().Has("ui: no control at \"CAUI/CAUIPanel/4[2]/2\""));
}

}  // namespace

namespace {

// A screen that registers its always-heard events at once or after its scene is initialised,
// and finds one extra piece through its fallback.
class CEarlyUI : public game::CUIBaseController {
 public:
  CEarlyUI(std::string name, bool at_once, std::vector<std::string>* heard)
      : CUIBaseController(std::move(name)), extra_("CExtraPrefab") {
    // Has to be set while the screen is being built, because CheckUI goes on to register it
    // straight afterwards.
    reg_common_after_init_callback = !at_once;
    SetEventCallback(kOpenT, [heard, this](const engine::EventArgs&) { heard->push_back(ui_name); });
  }

 protected:
  void VirtualShow() override {}
  void VirtualHide() override {}
  // Lets FindPrefab reach extra_, which the screen holds as a plain member; other names give null.
  game::CPrefabGui* VirtualFindPrefab(std::string_view name) override {
    return name == extra_.prefab_name ? &extra_ : nullptr;
  }

 private:
  game::CPrefabGui extra_;
};

TEST_F(ScreenStackTest, EventsHeardAlwaysAreRegisteredWhenTheSceneIsInitialised) {
  std::vector<std::string> heard;
  eng_->Call("load", [&] {
    eng_->events().Raise(kOpenT);  // delivered after this call, before the init reports
    for (bool at_once : {false, true})
      Manage().CheckUI(at_once ? "CNowUI" : "CLaterUI", [&, at_once](std::string n) {
        return std::make_unique<CEarlyUI>(std::move(n), at_once, &heard);
      });
  });
  // The waiting event is delivered before the scenes report their init. CNowUI registered at once
  // and hears it, while CLaterUI registers on that report and misses it.
  EXPECT_THAT(heard, ElementsAre("CNowUI"));
  Raise(kOpenT);
  // The second event reaches both in the order they registered: CNowUI first, although CLaterUI
  // was created before it.
  EXPECT_THAT(heard, ElementsAre("CNowUI", "CNowUI", "CLaterUI"));
  game::CUIBaseController* later = Manage().GetUIController("CLaterUI");
  EXPECT_NE(later->FindPrefab("CExtraPrefab"), nullptr);
  EXPECT_EQ(later->FindPrefab("CNoPrefab"), nullptr);
}

}  // namespace
