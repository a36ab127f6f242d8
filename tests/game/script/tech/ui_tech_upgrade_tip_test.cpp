// The technology tips over the sample tables: which screen answers a technology's open event, the
// quick tip's finish by the free time, its close at the research's end, and the effect list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/script/tech/ui_tech_upgrade.h"
#include "game/script/tech/ui_tech_upgrade_tip.h"
#include "support/research_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// Reaches the three tips and the research screen they share the open event with, so a test can
// check which of them answered.
class TechUpgradeTipTest : public test_support::ResearchScreens {
 protected:
  CTechUpgradeMaxTipUI& MaxTip() { return Screen<CTechUpgradeMaxTipUI>(); }
  CTechUpgradeQuickTipUI& QuickTip() { return Screen<CTechUpgradeQuickTipUI>(); }
  CTechUpgradeTipUI& EffectTip() { return Screen<CTechUpgradeTipUI>(); }
  static CTechUpgradeUI& Upgrade(const char* name) { return Screen<CTechUpgradeUI>(name); }
  void Open(int32_t id) { Raise(EVTID::TECH_UPGRADE_OPEN, engine::Args(id)); }
  // The research screen ignores the close event with these arguments, but the tips answer to it,
  // so it is raised first. The base method has the same name and needs the qualified call; without
  // it this method would call itself.
  void CloseAll() {
    Raise(EVTID::TECH_UPGRADE_CLOSE, engine::Args(0, "1"));
    ResearchScreens::CloseAll();
  }
};

TEST_F(TechUpgradeTipTest, ExactlyOneScreenAnswersATechnologysOpenEvent) {
  struct Case {
    const char* name;
    int32_t key;
    bool running;
    // Which screen is expected to show. Exactly one is true in each case, and all three are
    // checked, so a second screen that also answers the event fails the test.
    bool max, quick, upgrade;
  } cases[] = {
      {"level 5 of 5", 200005, false, true, false, false},
      {"level 3 of 5, running", 200003, true, false, true, false},
      {"level 3 of 5, idle", 200003, false, false, false, true},
  };
  for (const Case& c : cases) {
    // A running technology needs both a finish time ahead and its key in the list of running ones.
    if (c.running)
      Techs({{c.key, kNow + 600}}, {c.key});
    else
      Techs({{c.key, 0}});
    Open(2000);
    EXPECT_EQ(MaxTip().IsShowing(), c.max) << c.name;
    EXPECT_EQ(QuickTip().IsShowing(), c.quick) << c.name;
    EXPECT_EQ(Upgrade("CTechUpgradeUI1").IsShowing(), c.upgrade) << c.name;
    if (c.max) {
      EXPECT_EQ(MaxTip().ui_main->lb_level->text, "Level 5");
      Clear();
      Touch(MaxTip().ui_main->btn_close);
      // These are the arguments that the research screen ignores, so closing a tip does not close
      // a screen behind it.
      EXPECT_THAT(RaisedLines(EVTID::TECH_UPGRADE_CLOSE), ElementsAre("0 1"));
      EXPECT_FALSE(MaxTip().IsShowing());
    }
    CloseAll();
  }
}

TEST_F(TechUpgradeTipTest, TheQuickButtonFinishesFreeWithinTheFreeTimeElseOpensTheSpeedUps) {
  // The first case ends 10 seconds before the free time does, so free_ has to exceed 10 for that
  // finish time to lie ahead of kNow.
  ASSERT_GT(free_, 10) << "the sample player has a VIP free time";
  struct Case {
    const char* name;
    // Seconds by which the time left exceeds the free time. If free_ were 300, -10 would leave 290
    // seconds, which finish free, and 10 would leave 310, which need speed-ups.
    int64_t beyond;
    const char* text;
    const char* image;
    std::vector<std::string> sent, opened;
  } cases[] = {
      {"10 s within", -10, "Free Finish", "/image/gui_2/button_01_huang.png",
       {SendOf(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND)}, {}},
      {"10 s beyond", 10, "Speed Up", "/image/gui_2/button_01_lv.png", {}, {"2000"}},
  };
  for (const Case& c : cases) {
    Techs({{200003, kNow + free_ + c.beyond}}, {200003});
    Open(2000);
    ASSERT_TRUE(QuickTip().IsShowing()) << c.name;
    CTechUpgradeQuickTipPrefab& tip = *QuickTip().ui_main;
    EXPECT_EQ(tip.btn_quick->text, c.text) << c.name;
    EXPECT_EQ(tip.btn_quick->image, c.image) << c.name;
    // While the research runs, the tip shows the level held, 3, not the level 4 being researched.
    EXPECT_EQ(tip.lb_level->text, "Level 3") << c.name;
    Clear();
    Touch(tip.btn_quick);
    // The tip closes in both cases, whether the touch sends the free finish or opens the speed-ups
    // for technology 2000.
    EXPECT_FALSE(QuickTip().IsShowing()) << c.name;
    EXPECT_EQ(Sent(), c.sent) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::TECH_EXPEDITE_ITEM_OPEN), c.opened) << c.name;
    CloseAll();
  }
}

TEST_F(TechUpgradeTipTest, ATechnologyWithoutLevelsShowsItsNextEffectInTheOtherPlace) {
  Techs({{200001, 0}, {210001, kNow + 600}}, {210001});
  Open(2100);
  ASSERT_TRUE(QuickTip().IsShowing());
  CTechUpgradeQuickTipPrefab& tip = *QuickTip().ui_main;
  // Of the five controls checked here only lb_alt_effect shows. The level, the line and both usual
  // effect labels have to be hidden together.
  EXPECT_FALSE(tip.lb_level->visible);
  EXPECT_FALSE(tip.lb_effect->visible);
  EXPECT_FALSE(tip.img_line->visible);
  EXPECT_TRUE(tip.lb_alt_effect->visible);
  EXPECT_FALSE(tip.lb_next_effect->visible);
}

TEST_F(TechUpgradeTipTest, AResearchThatEndsClosesTheQuickTipAndLeavesTheScreenBehind) {
  // 2000 is under research at level 0 and 2003 waits for it at level 0, so the page of 2003 has an
  // unmet technology row to touch.
  Techs({{200000, kNow + 600}, {200300, 0}}, {200000});
  Open(2003);
  ASSERT_TRUE(Upgrade("CTechUpgradeUI2").IsShowing());
  auto& page = *Upgrade("CTechUpgradeUI2").ui_main;
  // The loop stops at the first technology row. If the list has none, need stays null and the
  // assertion below ends the test before the touch.
  CTechUpgradePreconditionTechPrefab* need = nullptr;
  for (int i = 0; i < page.GetScrollListItemCount(page.scl_condition) && !need; ++i)
    need = dynamic_cast<CTechUpgradePreconditionTechPrefab*>(page.GetScrollListItem(page.scl_condition, i));
  ASSERT_NE(need, nullptr);
  Touch(need->btn_go);
  ASSERT_TRUE(QuickTip().IsShowing()) << "the running precondition answers with its quick tip";
  CProtoS2CSynTechTreeInfo other;
  other.TechTreeData.Tid = 310001;
  other.TechTreeData.FinishTime = 0u;
  CProtoS2CSynTechTreeInfo done;
  done.TechTreeData.Tid = 200001;
  done.TechTreeData.FinishTime = 0u;
  // The unrelated push, 3100 reaching level 1, comes first while the tip is still open. A tip that
  // closed on any finished research would fail here.
  Arrive(MSGID::S2C_TECH_TREE_SYN, other);
  EXPECT_TRUE(QuickTip().IsShowing()) << "another technology's update";
  Arrive(MSGID::S2C_TECH_TREE_SYN, done);
  EXPECT_FALSE(QuickTip().IsShowing());
  // The end of 2000 closes its tip alone. The page of 2003 was not researched itself and has to
  // stay open.
  EXPECT_TRUE(Upgrade("CTechUpgradeUI2").IsShowing());
}

TEST_F(TechUpgradeTipTest, TheEffectTipListsEveryLevelWhateverTheCurrentOne) {
  // 2003 is at level 3, yet the list must still start at level 1.
  Techs({{200000, 0}, {200303, 0}});
  Raise(EVTID::TECH_UPGRADE_TIP_OPEN, engine::Args(2003));
  ASSERT_TRUE(EffectTip().IsShowing());
  CTechUpgradeTipPrefab& tip = *EffectTip().ui_main;
  // One title row and ten levels make 11, so a row's index is also its level: row 1 shows "1" and
  // row 10 shows "10".
  ASSERT_EQ(tip.GetScrollListItemCount(tip.scl_list), 11);
  EXPECT_EQ(tip.GetScrollListItem(tip.scl_list, 0)->GetLabel(2)->text, "Army bonus");
  EXPECT_EQ(tip.GetScrollListItem(tip.scl_list, 1)->GetLabel(1)->text, "1");
  EXPECT_EQ(tip.GetScrollListItem(tip.scl_list, 10)->GetLabel(1)->text, "10");
  EXPECT_EQ(tip.GetScrollListItem(tip.scl_list, 10)->GetLabel(2)->text, "+20+10000");
  EXPECT_EQ(tip.GetPosition().first, -CTechUpgradeTipPrefab::kShiftLeft);
  Touch(EffectTip().ui_bg->btn_close_bg);
  EXPECT_FALSE(EffectTip().IsShowing());
  Raise(EVTID::TECH_UPGRADE_TIP_OPEN, engine::Args(4242));
  EXPECT_FALSE(EffectTip().IsShowing()) << "an unknown technology";
}

}  // namespace
