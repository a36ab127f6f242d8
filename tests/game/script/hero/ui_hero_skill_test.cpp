// The hero skill page and skill tip over the sample tables: locks by quality, skill texts with
// their values, the lock's unlock quality, the get button of the maximum record, and the tip's
// toggle, style by strengthen level and placement at the bottom edge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_skill.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using game_client::Heroes;
using namespace ::testing;

// The helpers look the page and its rows up anew at each use, so a test may raise an event that
// rebuilds the list and then read Row(i) without holding a stale row.
class HeroSkillUiTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(1700000000, {"/language/lang_heroes.xml", "/language/lang_hero_skill.xml"});
  }
  // Registers the hero through OwnHeroes first, then replaces its entry with one of the wanted
  // quality and rank. The order matters: the second line overwrites what the first has filed under
  // the id.
  void OwnAt(int32_t id, int32_t quality, int32_t rank = 0) {
    test_support::OwnHeroes({id});
    Heroes().arr_hero_have_got[id] = std::make_shared<CHeroInfo>(test_support::HeroData(id, 5, quality, rank), true);
  }
  // Finds a controller by its type's own kTypeName. The cast's result is dereferenced unchecked,
  // so T has to be a screen the UI manager knows under that name.
  template <class T>
  static T& Screen() {
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  CHeroSkillPrefab& Page() { return *Screen<CHeroSkillUI>().hero_skill; }
  // Rows count from 0 while the test's messages count skills from 1: Row(2) is skill 3, Row(4) is
  // skill 5.
  CHeroSkillItemPrefab& Row(int i) {
    return *dynamic_cast<CHeroSkillItemPrefab*>(Page().GetScrollListItem(Page().scl_skill, i));
  }
};

TEST_F(HeroSkillUiTest, QualityUnlocksTheFirstSkillsAndALockNamesTheQualityNeeded) {
  OwnAt(1, 3);
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1));
  ASSERT_TRUE(Screen<CHeroSkillUI>().IsShowing());
  ASSERT_EQ(Page().GetScrollListItemCount(Page().scl_skill), 6);
  std::vector<int> unlocked;
  for (int i = 0; i < 6; ++i) unlocked.push_back(Row(i).skill_unlock);
  // Row i is open from quality i + 1 on: at quality 3 rows 0, 1 and 2 are open and rows 3 to 5
  // stay locked.
  EXPECT_THAT(unlocked, ElementsAre(1, 1, 1, 0, 0, 0));
  EXPECT_TRUE(Row(4).GetButton(8)->visible);
  EXPECT_FALSE(Row(2).GetButton(8)->visible);
  EXPECT_TRUE(Row(0).GetLabel(1)->visible) << "the battlefield skill's own look";
  EXPECT_FALSE(Page().btn_get->visible);
  // The history is emptied so that the tooltip found below can come from this touch alone.
  eng_.events().ClearHistory();
  Touch(Row(4).GetButton(8));
  // Row 4 is skill 5, so the inner text names quality 5; that finished text is then put into the
  // sentence about the unlock condition.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("skill_unlock_conditions", g_fnStringFormat("hero_quality_5"))));

  // The record at maximum values: all six unlocked and the get button.
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1, "1"));
  // The owned hero still has quality 3, so rows 3 to 5 can be open here only through the second
  // argument of the event.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(i).skill_unlock, 1) << i;
  EXPECT_TRUE(Page().btn_get->visible);
  eng_.events().ClearHistory();
  Touch(Page().btn_get);
  EXPECT_THAT(RaisedLines(EVTID::HEROGETWAY_OPEN), ElementsAre("1"));
}

TEST_F(HeroSkillUiTest, SkillTextsShowTheirValuesWithOneDecimal) {
  // The sample skill 10200 has Language_1 150 (1.5) and Language_3 1000 (10.0).
  OwnAt(1, 6);
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1));
  // The row's text is made with the soldier name of the owned hero, so the expected text has to be
  // made with the same name. The search for the numbers below does without it.
  EXPECT_EQ(Row(0).GetLabel(4)->text, Heroes().GetSkillDescById(10200, Heroes().GetHeroInfoHaveGotById(1)->GetSoldierName()));
  const std::string text = Heroes().GetSkillDescById(10200);
  EXPECT_NE(text.find("1.5"), std::string::npos) << text;
  // The stored values are hundredths: 150 / 100 gives 1.5 and 1000 / 100 gives 10.0. A whole
  // number keeps its decimal, so a plain "10" would fail here.
  EXPECT_NE(text.find("10.0"), std::string::npos) << text;
}

TEST_F(HeroSkillUiTest, TheTipTogglesTakesItsStyleFromTheRankAndStaysOnTheScreen) {
  // Quality 6 leaves no row locked, so the rank of 2 alone decides the tip's style below.
  OwnAt(1, 6, 2);
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1));
  eng_.events().ClearHistory();
  // Opens the tip the way a player does, from the button on the row of skill 3; the later opens
  // raise the event by hand to choose position and skill.
  Touch(Row(2).GetButton(6));
  ASSERT_EQ(RaisedCount(EVTID::HERO_SKILL_TIP_OPEN), 1);
  CHeroSkillTipUI& tip = Screen<CHeroSkillTipUI>();
  ASSERT_TRUE(tip.IsShowing());
  // A function and not a stored reference, since the tip is opened again further down and its
  // first row has to be fetched after that.
  const auto text_row = [&] {
    return tip.ui_tip->GetScrollListItem(tip.ui_tip->scl_text, 0);
  };
  EXPECT_TRUE(text_row()->GetLabel(1)->visible) << "skill 3 at rank 2: available";
  // A second open while shown only closes it.
  Raise(EVTID::HERO_SKILL_TIP_OPEN, engine::Args(1, "10,20", "10260", "2", "4", "x"));
  // The event carries another skill than the tip shows, and still the tip is hidden and not
  // refilled. It takes the next event to show skill 4.
  EXPECT_FALSE(tip.IsShowing());
  Raise(EVTID::HERO_SKILL_TIP_OPEN, engine::Args(1, "10,700", "10260", "2", "4", "x"));
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_TRUE(text_row()->GetLabel(2)->visible) << "skill 4 at rank 2: locked style";
  // The wanted top of 700 would let the background run past the bottom, so y becomes the design
  // height less the background's height. If the tip had fitted, y would have stayed 700.
  EXPECT_EQ(tip.ui_tip->GetPosition().second, g_gui_design_height - tip.ui_tip->img_bg->height)
      << "moved up to end at the design height";
  // The correction touches y alone; x is still the 10 from "10,700".
  EXPECT_EQ(tip.ui_tip->GetPosition().first, 10);
  // Leaving the page closes the tip.
  Raise(EVTID::HERO_SKILL_CLOSE, engine::Args(0));
  EXPECT_FALSE(tip.IsShowing());
  EXPECT_FALSE(Screen<CHeroSkillUI>().IsShowing());
  // A position that is no pair of numbers opens nothing.
  Raise(EVTID::HERO_SKILL_TIP_OPEN, engine::Args(1, "10;700", "10260", "2", "4", "x"));
  // The semicolon in "10;700" leaves no comma to split at. The tip was closed before this event,
  // so a hidden tip means that it was not opened, not that it was toggled shut.
  EXPECT_FALSE(tip.IsShowing());
}

TEST_F(HeroSkillUiTest, AnUpdateKeepsTheListsPlaceAndAMemberLeadsToTheGroupTab) {
  OwnAt(1, 3);
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1));
  // Stands for a list the player has scrolled; any value but 0 would tell a kept place from a
  // reset one.
  Page().scl_skill->list()->offset = 40;
  // The hero goes from quality 3 to 4 before the event is raised, so that the page finds the new
  // quality when it refreshes.
  Heroes().GetHeroInfoHaveGotById(1)->QualityUp();
  // Drops the sounds of opening the page, so the one looked for below belongs to the update.
  eng_.audio().ClearCalls();
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::QualityUp)));
  EXPECT_EQ(Page().scl_skill->list()->offset, 40);
  EXPECT_EQ(Row(3).skill_unlock, 1) << "quality 4 unlocks skill 4";
  EXPECT_EQ(Page().par_quality->image, "/effect/ui_shengjie_zi.par");
  bool advanced = false;
  // Other sounds may be among the calls, so it is enough that one of them contains this path.
  for (const std::string& call : eng_.audio().Calls()) advanced |= call.find("/sound/hero_advanced.wav") != std::string::npos;
  EXPECT_TRUE(advanced);
  Raise(EVTID::HERO_SKILL_CLOSE, engine::Args(0));
  Raise(EVTID::HERO_SKILL_OPEN, engine::Args(1));
  EXPECT_EQ(Page().scl_skill->list()->offset, 0) << "a fresh open starts at the top";

  const SHeroGroup* group = Heroes().GetHeroGroupById(Heroes().GetHeroInfoHaveGotById(1)->GetGroupId());
  // The checks below read through the group pointer, so the test has to stop here if there is no
  // group.
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(Page().GetScrollListItemCount(Page().scl_member), static_cast<int>(group->group_hero_id.size()));
  eng_.events().ClearHistory();
  Touch(Page().GetScrollListItem(Page().scl_member, 0)->GetButton(1));
  // The order counts as well: the group's page is opened first and the details are closed after
  // it.
  EXPECT_THAT(RaisedIds({EVTID::HERO_MAIN_OPEN, EVTID::HERO_DETAILS_MAIN_CLOSE}),
              ElementsAre(EVTID::HERO_MAIN_OPEN, EVTID::HERO_DETAILS_MAIN_CLOSE));
  EXPECT_THAT(RaisedLines(EVTID::HERO_MAIN_OPEN), ElementsAre(std::to_string(group->group_id)));
}

}  // namespace
