/*
 * Tests how a radio group keeps at most one of its boxes selected, and how screen events turn into
 * reports of the active screen. The radio tests act on three scroll-list rows through the group or
 * a box, then compare the hook log with the flags read in com_list order. The screen tests raise
 * events and read the reports out of the event history. Reading the log or the reports also
 * empties them, so the order of reads decides what an expectation sees.
 */
#include "game/login_res/common/uibase/radio_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/login_event.h"
#include "support/script_error.h"
#include "support/ui_fixture.h"

namespace {

using namespace ::testing;

class CTabBox : public game::CGameRadioBox {
 public:
  CTabBox(game::CGameRadioBoxManager* group, std::vector<std::string>* log, std::string name)
      : CGameRadioBox("CTabBox", group), log_(log) {
    SetName(std::move(name));
  }

 protected:
  void VirtualOnSelected() override { log_->push_back("on " + prefab_name); }
  void VirtualOnUnSelected() override { log_->push_back("off " + prefab_name); }

 private:
  std::vector<std::string>* log_;
};

// Overrides neither hook, so selecting or unselecting it runs into the base class assertions.
class CBareBox : public game::CGameRadioBox {
 public:
  explicit CBareBox(game::CGameRadioBoxManager* group) : CGameRadioBox("CBareBox", group) {}
};

class RadioBoxTest : public test_support::UiFixture {
 protected:
  RadioBoxTest() {
    scene_ = eng_->gui().CreateScene("tabs");
    panel_ = std::make_unique<test_support::TestPanel>(scene_, "panel");
    list_ = panel_->GetScrollList(4);
    for (const char* name : {"t1", "t2", "t3"}) panel_->AddScrollListNode<CTabBox>(list_, 0, &group_, &log_, name);
  }
  // Counts rows from zero while the group's Select counts from one, so Box(2) and Select(3) both
  // mean t3. The unchecked cast holds as long as list_ contains nothing but CTabBox rows.
  CTabBox* Box(int index) { return static_cast<CTabBox*>(panel_->GetScrollListItem(list_, index)); }
  std::vector<bool> Selected() {
    std::vector<bool> out;
    for (const game::CGameRadioBox* b : group_.com_list) out.push_back(b->IsSelected());
    return out;
  }

  // Declared before panel_ and therefore destroyed after it, so the group still exists while the
  // panel goes.
  game::CGameRadioBoxManager group_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<test_support::TestPanel> panel_;
  engine::Control* list_ = nullptr;
};

TEST_F(RadioBoxTest, GroupsSelectOneBoxAtATimeCountingFromOne) {
  ASSERT_EQ(group_.com_list.size(), 3u);
  group_.Select();
  EXPECT_THAT(Selected(), ElementsAre(true, false, false));
  group_.Select(3);
  EXPECT_THAT(TakeLog(), ElementsAre("on t1", "off t1", "on t3"));
  EXPECT_THAT(Selected(), ElementsAre(false, false, true));
  // With three boxes, 0, 4 and -1 lie outside 1 to 3; such a call is ignored and t3 keeps its
  // selection.
  for (int index : {0, 4, -1}) group_.Select(index);
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_THAT(Selected(), ElementsAre(false, false, true));
  // The first toggle selects t1, which unselects t3 beforehand; the second unselects t1 and leaves
  // the group with no selection.
  Box(0)->ToggleSelected();
  Box(0)->ToggleSelected();
  EXPECT_THAT(TakeLog(), ElementsAre("off t3", "on t1", "off t1"));
}

TEST_F(RadioBoxTest, SelectingTheSelectedBoxAgainRunsOnlyWhenAllowed) {
  group_.Select(2);
  TakeLog();
  Box(1)->OnSelected();
  EXPECT_THAT(TakeLog(), IsEmpty());
  // With this flag the select hook runs again for a box that is already selected, and no unselect
  // comes before it.
  Box(1)->SetSelectedCanHandleInput(true);
  Box(1)->OnSelected();
  EXPECT_THAT(TakeLog(), ElementsAre("on t2"));
}

TEST_F(RadioBoxTest, AGroupThatDoesNotRespondSelectsNothingButStillUnselects) {
  group_.Select(1);
  Box(2)->SetBoxManagerNoResp();
  EXPECT_FALSE(group_.IsResp());
  TakeLog();
  group_.Select(2);
  EXPECT_THAT(Selected(), ElementsAre(true, false, false));
  Box(0)->OnUnSelected();
  EXPECT_THAT(TakeLog(), ElementsAre("off t1"));
  EXPECT_THAT(Selected(), ElementsAre(false, false, false));
  // A different box from the one that switched responses off can switch them on again, because the
  // flag belongs to the shared group.
  Box(0)->SetBoxManagerResp();
  group_.Select(2);
  EXPECT_THAT(Selected(), ElementsAre(false, true, false));
}

TEST_F(RadioBoxTest, RemovedAndClearedRowsLeaveTheGroup) {
  panel_->RemoveScrollListNode(list_, 0);
  EXPECT_EQ(group_.com_list.size(), 2u);
  // Positions close up after a removal: with t1 gone, position 1 is t2.
  group_.Select(1);
  EXPECT_THAT(TakeLog(), ElementsAre("on t2"));
  panel_->ClearScrollList(list_);
  EXPECT_TRUE(group_.com_list.empty());
  panel_->AddScrollListNode<CTabBox>(list_, 0, &group_, &log_, "n1");
  panel_->AddScrollListNode<CTabBox>(list_, 0, &group_, &log_, "n2");
  group_.Select(1);
  EXPECT_THAT(TakeLog(), ElementsAre("on n1"));
  // A group that goes first leaves its boxes without one.
  auto group = std::make_unique<game::CGameRadioBoxManager>();
  auto* lone = panel_->AddScrollListNode<CTabBox>(list_, 0, group.get(), &log_, "lone");
  group.reset();
  EXPECT_EQ(lone->BoxManager, nullptr);
  // Selecting still works without a group; there are then no other boxes to unselect.
  lone->OnSelected();
  EXPECT_TRUE(lone->IsSelected());
}

TEST_F(RadioBoxTest, BoxesWithoutHooksFailTheirAssertions) {
  game::CGameRadioBoxManager group;
  CBareBox bare(&group);
  EXPECT_EQ(test_support::ScriptErrorOf([&] { bare.OnSelected(); }), "CGameRadioBox:Virtual_CGameRadioBox_OnSelected");
  EXPECT_EQ(test_support::ScriptErrorOf([&] { bare.OnUnSelected(); }),
            "CGameRadioBox:Virtual_CGameRadioBox_OnUnSelected");
}

enum : int { kOpenA = 9201, kCloseA, kOpenB, kCloseB, kOpenS };

class ActiveScreenTest : public test_support::UiFixture {
 protected:
  ActiveScreenTest() {
    game::uibase::Init();
    Register("CAUI", {.open = kOpenA, .close = kCloseA});
    Register("CBUI", {.open = kOpenB, .close = kCloseB});
    Register("CSubUI", {.sub = true, .open = kOpenS});
  }
  // The screens reported active since the last call.
  std::vector<std::string> Active() {
    std::vector<std::string> names;
    for (const auto& texts : Raised(game::EVTID::UI_ACTIVE_FINAL)) names.push_back(texts.at(0));
    eng_->events().ClearHistory();
    return names;
  }
};

TEST_F(ActiveScreenTest, TheActiveScreenFollowsTheTopOfTheStack) {
  ASSERT_NE(Manage().GetUIController("CUICheckUI"), nullptr);
  eng_->events().Raise(kOpenA);
  EXPECT_THAT(Active(), ElementsAre("CAUI"));
  EXPECT_TRUE(eng_->console().Has("-----UIActive---(OPEN)---:CAUI"));
  eng_->events().Raise(kOpenS);  // sub-screens are never reported
  EXPECT_THAT(Active(), IsEmpty());
  eng_->events().Raise(kOpenB);
  // Only the last report is checked, which leaves open what hiding A reports on the way.
  EXPECT_EQ(Active().back(), "CBUI");
  eng_->events().Raise(kCloseB);
  EXPECT_THAT(Active(), ElementsAre("CAUI", "CAUI"));  // B hides naming A, then A shows
  EXPECT_TRUE(eng_->console().Has("-----UIActive---(HIDE)---:CAUI"));
  eng_->events().Raise(kCloseA);  // nothing is left on top
  EXPECT_THAT(Active(), IsEmpty());
}

TEST_F(ActiveScreenTest, TheUntilEventReportsAManagedScreenWithAZeroFlag) {
  struct Case {
    const char* name;
    const char* flag;
    bool reported;
  };
  // A report needs the flag "0" and the name of a registered screen that is not a sub-screen.
  // CNoUI is not registered at all.
  const Case cases[] = {{"CAUI", "0", true}, {"CAUI", "true", false}, {"CSubUI", "0", false}, {"CNoUI", "0", false}};
  for (const auto& c : cases) {
    eng_->events().Raise(game::EVTID::UI_CLOSE_UNTIL_FINAL, engine::Args(0, c.name, c.flag));
    EXPECT_EQ(Active().size(), c.reported ? 1u : 0u) << c.name << " " << c.flag;
  }
  EXPECT_TRUE(eng_->console().Has("-----UIActive---(Until)---:CAUI"));
}

}  // namespace
