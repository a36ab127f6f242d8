// The hero groups tab and the group tip driven as a player would: members with their marks, a
// member leading to the details at maximum values, and the tip's active skills by owned count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/player/player_attribute.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_group.h"
#include "support/game_road.h"
#include "support/owned_heroes.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1700000000;
// Control numbers are appended to these paths. On the page they follow a group's row prefab, and
// on the tip they follow either the panel or one of its skill rows.
constexpr const char* kPage = "CHeroGroupUI/CHeroGroupMainPrefab/";
constexpr const char* kTip = "CHeroGroupTipUI/CHeroGourpInfoBgPrefab/";

// Fixture for two screens that work together: the groups page, which lists members and marks the
// owned ones, and the tip that its info button opens. Cases raise open events, touch controls by
// path and read the visible state or the raised events. The tip can also be opened directly by its
// event, which lets a case choose position, group and owned count freely.
class HeroGroupTest : public test_support::GameRoad {
 protected:
  HeroGroupTest() : GameRoad("UTC") {}
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_heroes.xml"});
    eng_.Call("entry", [] { g_game_client->player_attribute->InitFromGameMessage({}); });
  }
  // Both controllers are found by their own kTypeName, so one accessor serves the page and the
  // tip.
  template <class T>
  T& Screen() {
    return *dynamic_cast<T*>(CUIManage::Singleton().GetUIController(T::kTypeName));
  }
  // The group is part of the path because a hero can belong to several groups; hero 5 is in both 2
  // and 3. Of the ids used here, 1 is the picture, 2 the owned mark and 3 the button. Member(3, 2,
  // 3) ends in CHeroGroupPrefab_3/CHeroGroupItemPrefab_2/3.
  static std::string Member(int group, int hero, int id) {
    return std::string(kPage) + "CHeroGroupPrefab_" + std::to_string(group) + "/CHeroGroupItemPrefab_" +
           std::to_string(hero) + "/" + std::to_string(id);
  }
  // Per skill row of the tip: whether its active text shows, and its shown count and text.
  std::vector<std::string> TipRows() {
    std::vector<std::string> rows;
    for (int k = 1; k <= 3; ++k) {
      const std::string row = std::string(kTip) + "CHeroGourpInfoItemPrefab_" + std::to_string(k) + "/";
      engine::Control* on = ui_touch::Lookup(row + "1");
      // A missing row ends the reading, so a tip with fewer skills returns a shorter list instead
      // of reading through a null control.
      if (!on) break;
      const bool active = on->visible;
      rows.push_back(std::string(active ? "on " : "off ") + ui_touch::Lookup(row + (active ? "2" : "4"))->text + " " +
                     ui_touch::Lookup(row + (active ? "1" : "3"))->text);
    }
    return rows;
  }
};

TEST_F(HeroGroupTest, EveryMemberIsListedAndTheOwnedOnesMarked) {
  test_support::OwnHeroes({2, 4});
  Raise(EVTID::HERO_GROUP_OPEN);
  ASSERT_TRUE(Screen<CHeroGroupUI>().IsShowing());
  EXPECT_EQ(ui_touch::Lookup(std::string(kPage) + "CHeroGroupPrefab_3/3")->text, "Wanderers");
  std::vector<bool> marks;
  for (int hero : {1, 2, 3, 4, 5}) {
    engine::Control* mark = ui_touch::Lookup(Member(3, hero, 2));
    ASSERT_NE(mark, nullptr) << hero;
    marks.push_back(mark->visible);
  }
  EXPECT_THAT(marks, ElementsAre(false, true, false, true, false));
  EXPECT_EQ(ui_touch::Lookup(Member(3, 1, 1))->image, "/image/icon/hero_1.png");

  eng_.events().ClearHistory();
  // Hero 2 is owned, yet the details must still open with 1 as the second value, just as the group
  // page asks for any member.
  ASSERT_TRUE(ui_touch::Touch(Member(3, 2, 3)));
  EXPECT_THAT(RaisedIds({EVTID::HERO_DETAILS_MAIN_OPEN, EVTID::HERO_MAIN_CLOSE}),
              ElementsAre(EVTID::HERO_DETAILS_MAIN_OPEN, EVTID::HERO_MAIN_CLOSE));
  EXPECT_THAT(RaisedLines(EVTID::HERO_DETAILS_MAIN_OPEN), ElementsAre("2 1")) << "an owned member too: maximum values";
}

TEST_F(HeroGroupTest, TheInfoButtonGivesTheTipTheOwnedCountAndTheListScrollsToTheGroup) {
  // Three of the five members of group 3 are owned, which is enough for the first two skills but
  // not for the third.
  test_support::OwnHeroes({1, 2, 3});
  Raise(EVTID::HERO_GROUP_OPEN, 3);
  auto& page = *Screen<CHeroGroupUI>().group_main;
  // Rows are 200 high, so group 3 lies below two of them, at offset 400.
  EXPECT_EQ(page.scl_list->list()->offset, 2 * 200) << "the third group's own row";
  Raise(EVTID::HERO_GROUP_OPEN, 99);
  EXPECT_EQ(page.scl_list->list()->offset, 2 * 200) << "an unknown group keeps the place";

  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kPage) + "CHeroGroupPrefab_3/2"));
  const std::vector<std::string> lines = RaisedLines(EVTID::HERO_GROUP_TIP_OPEN);
  ASSERT_EQ(lines.size(), 1u);
  // The line starts with the tip's position, which depends on the layout, so only the group and
  // the owned count at its end are compared.
  EXPECT_THAT(lines[0], ::testing::EndsWith(" 3 3")) << "group 3, three members owned";
  ASSERT_TRUE(Screen<CHeroGroupTipUI>().IsShowing());
  EXPECT_EQ(ui_touch::Lookup(std::string(kTip) + "1")->text, "Wanderers");
  // Three owned members meet the thresholds of 2 and 3 but not 5, so the last row must show its
  // inactive text and count.
  EXPECT_THAT(TipRows(), ElementsAre("on 2/5 Group skill", "on 3/5 Gathering +2.5% (group bonus)", "off 5/5 Attack +0.5"))
      << "skill 301 has no action: its layout text stays";
}

TEST_F(HeroGroupTest, TheTipMarksSkillsByCountTogglesAndStaysAboveTheBottom) {
  // Nobody is owned, so the marks can only follow the count given in the event and not the
  // player's heroes.
  test_support::OwnHeroes({});
  struct Case {
    int count;
    // The counts cross each threshold: 1 is still below 2, while 3 adds the second skill, 4
    // changes nothing and 5 completes the set.
    std::vector<bool> active;
  } cases[] = {{0, {false, false, false}}, {1, {false, false, false}}, {2, {true, false, false}},
               {3, {true, true, false}},   {4, {true, true, false}},   {5, {true, true, true}}};
  for (const Case& c : cases) {
    // The values are 0, then x, y, the group and the owned count, all but the first passed as
    // text.
    Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "10", "20", "1", std::to_string(c.count)));
    ASSERT_TRUE(Screen<CHeroGroupTipUI>().IsShowing()) << c.count;
    std::vector<bool> active;
    std::vector<std::string> counts;
    for (const std::string& row : TipRows()) {
      active.push_back(row.rfind("on ", 0) == 0);
      // The count is the three characters after the first space: "off 5/5 Attack +0.5" gives
      // "5/5".
      counts.push_back(row.substr(row.find(' ') + 1, 3));
    }
    EXPECT_EQ(active, c.active) << c.count;
    EXPECT_THAT(counts, ElementsAre("2/5", "3/5", "5/5")) << c.count;
    // The opening acts as a toggle even when the count differs, so it closes the tip instead of
    // redrawing it. It also leaves the tip closed for the next case, whose own opening would
    // otherwise close it.
    Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "10", "20", "1", "2"));
    EXPECT_FALSE(Screen<CHeroGroupTipUI>().IsShowing()) << "a second open closes it";
  }
  auto& panel = *Screen<CHeroGroupTipUI>().panel;
  const auto [w, h] = panel.GetSize();
  const double design_h = eng_.gui().DesignHeight();
  // Asking for the very bottom of the design area would put the panel partly outside, so y is held
  // at the design height minus the panel's height. The x value is the given 100 plus half the
  // width plus 87; a width of 300 would give 337.
  Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "100", std::to_string(static_cast<int>(design_h)), "1", "0"));
  EXPECT_EQ(panel.GetPosition(), (std::pair<double, double>{100 + w / 2 + 87, design_h - h}));
  // The tip has to be closed between positions, because a further open event would only toggle it
  // off.
  Raise(EVTID::HERO_GROUP_TIP_CLOSE);
  Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "100", "50", "1", "0"));
  // Far from the bottom no limit applies, and y is the given 50 plus half the panel's height.
  EXPECT_EQ(panel.GetPosition(), (std::pair<double, double>{100 + w / 2 + 87, 50 + h / 2}));
  Raise(EVTID::HERO_GROUP_TIP_CLOSE);
  eng_.console().Clear();
  Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "x", "50", "1", "0"));
  EXPECT_FALSE(Screen<CHeroGroupTipUI>().IsShowing()) << "a position that is no number opens nothing";
}

TEST_F(HeroGroupTest, ClosingThePageClosesTheTipAndAHeroUpdateRedrawsTheMarks) {
  CHeroInfoMgr& heroes = test_support::OwnHeroes({1});
  Raise(EVTID::HERO_GROUP_OPEN);
  EXPECT_FALSE(ui_touch::Lookup(Member(2, 5, 2))->visible);
  // Setting show_sign on the hero's entry is what makes the hero count as obtained here;
  // HERO_INFO_UPDATE then has the open page read it again.
  eng_.Call("obtain", [&] { heroes.GetHeroMaxInfoById(5)->show_sign = true; });
  Raise(EVTID::HERO_INFO_UPDATE);
  EXPECT_TRUE(ui_touch::Lookup(Member(2, 5, 2))->visible);
  // The tip is opened by its own event and not from the page, yet closing the page still has to
  // take it down.
  Raise(EVTID::HERO_GROUP_TIP_OPEN, engine::Args(0, "10", "20", "2", "1"));
  ASSERT_TRUE(Screen<CHeroGroupTipUI>().IsShowing());
  Raise(EVTID::HERO_GROUP_CLOSE);
  EXPECT_FALSE(Screen<CHeroGroupTipUI>().IsShowing());
  EXPECT_FALSE(Screen<CHeroGroupUI>().IsShowing());
}

}  // namespace
