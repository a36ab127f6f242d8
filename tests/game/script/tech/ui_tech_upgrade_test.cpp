// The research screen of one technology over the sample tables: the condition list by what the
// next level needs, the price and its guards, research, and when the screen closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/script/tech/ui_tech_upgrade.h"
#include "support/research_screens.h"

namespace {

using namespace game;
using namespace ::testing;

// Row type names as TypeName() reports them, so an expected list can be written as a plain
// sequence. The header's name is spelled out here, while the others come from their classes.
constexpr const char* kHeader = "CTechConditionHeaderPrefab";
constexpr const char* kLine = CBuildingComLinePrefab::kTypeName;
constexpr const char* kBuilding = CTechUpgradePreconditionBuildingPrefab::kTypeName;
constexpr const char* kTech = CTechUpgradePreconditionTechPrefab::kTypeName;
constexpr const char* kRunning = CTechUpgradePreconditionUpgradingPrefab::kTypeName;
constexpr const char* kResource = CTechUpgradeConsumeResourcePrefab::kTypeName;
constexpr const char* kMaterial = CTechNeedUpItemPrefab::kTypeName;

// Opens a technology's screen through the open event, then reads the page's condition list back by
// row type, so the tests do not depend on row indices.
class TechUpgradeUiTest : public test_support::ResearchScreens {
 protected:
  // The controller that serves the technology.
  static CTechUpgradeUI& Upgrade(int32_t id) {
    // Searches the controllers for the one whose tech_id matches and throws if there is none. A
    // wrong id then fails the test instead of handing back another technology's screen. tech_id is
    // optional, and an empty one matches no id.
    for (const std::string& name : ETechUiController()) {
      auto& screen = Screen<CTechUpgradeUI>(name);
      if (screen.tech_id == id) return screen;
    }
    throw std::runtime_error("no controller for " + std::to_string(id));
  }
  void Open(int32_t id) { Raise(EVTID::TECH_UPGRADE_OPEN, engine::Args(id)); }
  // Gives the type names in list order, so comparing them checks the sequence of the rows as well
  // as their presence.
  static std::vector<std::string> Rows(CTechUpgradePrefab& page) {
    std::vector<std::string> out;
    for (int i = 0; i < page.GetScrollListItemCount(page.scl_condition); ++i)
      out.push_back(page.GetScrollListItem(page.scl_condition, i)->TypeName());
    return out;
  }
  // Returns the first row of type T, or null when the list has none. Where several rows share a
  // type, such as the three resource rows, the later ones are not reached.
  template <class T>
  static T* Row(CTechUpgradePrefab& page) {
    for (int i = 0; i < page.GetScrollListItemCount(page.scl_condition); ++i)
      if (auto* row = dynamic_cast<T*>(page.GetScrollListItem(page.scl_condition, i))) return row;
    return nullptr;
  }
};

TEST_F(TechUpgradeUiTest, OneControllerPerTreeRowEachWithItsOwnScene) {
  const std::vector<std::string> names = ETechUiController();
  // One per row of the sample tree table (eight rows).
  ASSERT_THAT(names, ElementsAre("CTechUpgradeUI1", "CTechUpgradeUI2", "CTechUpgradeUI3", "CTechUpgradeUI4",
                                 "CTechUpgradeUI5", "CTechUpgradeUI6", "CTechUpgradeUI7", "CTechUpgradeUI8"));
  ASSERT_EQ(wov_tech_tree->GetRowCount(), 8);
  EXPECT_EQ(Screen<CTechUpgradeUI>(names[1]).tech_id, 2003);
  // Two of these screens can be stacked, as when 2000 is opened from a row of 2003, so the
  // controllers must not share a scene.
  EXPECT_NE(Screen<CTechUpgradeUI>(names[0]).gui_scene, Screen<CTechUpgradeUI>(names[1]).gui_scene);
  EXPECT_EQ(Screen<CTechUpgradeUI>().tech_id, std::nullopt) << "the base never opens";
}

TEST_F(TechUpgradeUiTest, TheConditionListFollowsWhatTheNextLevelNeeds) {
  struct Case {
    const char* name;
    int32_t tech;
    // Each pair is a technology key and its finish time. The key is the id times 100 plus the
    // level, so 200301 is technology 2003 at level 1. A finish time of 0 means that it is not
    // being researched.
    std::vector<std::pair<int32_t, int64_t>> data;
    // Keys of the technologies under research. A key listed here also has a finish time after kNow
    // in data.
    std::vector<int32_t> running;
    std::vector<const char*> rows;
  } cases[] = {
      {"level 0, nothing runs", 2000, {{200000, 0}}, {},
       {kHeader, kBuilding, kLine, kHeader, kResource, kResource, kResource}},
      {"another research runs, a material needed", 2000, {{200001, 0}, {200301, kNow + 600}}, {200301},
       {kHeader, kBuilding, kLine, kRunning, kLine, kHeader, kResource, kResource, kResource, kMaterial}},
      {"a technology needed", 2003, {{200000, 0}}, {},
       {kHeader, kBuilding, kTech, kLine, kHeader, kResource, kResource, kResource, kMaterial}},
      {"no row for the next level", 3100, {{310002, 0}}, {}, {kHeader, kBuilding, kLine, kHeader}},
  };
  for (const Case& c : cases) {
    Techs(c.data, c.running);
    Open(c.tech);
    CTechUpgradeUI& screen = Upgrade(c.tech);
    ASSERT_TRUE(screen.IsShowing()) << c.name;
    CTechUpgradePrefab& page = *screen.ui_main;
    // The row for the running research stands in the first block, before the costs. A next level
    // without a table row still gets both headers and the building row, but no costs.
    EXPECT_THAT(Rows(page), ElementsAreArray(c.rows)) << c.name;
    EXPECT_EQ(page.upgrading_items.has_value(), !c.running.empty()) << c.name;
    auto* building = Row<CTechUpgradePreconditionBuildingPrefab>(page);
    EXPECT_TRUE(building->met) << c.name << ": the centre is at 5";
    EXPECT_FALSE(building->btn_go->visible) << c.name;
    // Leaves nothing showing, so the next case's IsShowing check cannot pass on a screen left over
    // from this one.
    CloseAll();
  }
}

TEST_F(TechUpgradeUiTest, AnUnmetRowOffersItsWay) {
  // With 100 held against a need of 800, the resource row is unmet too, so all three kinds of row
  // offer a way out.
  Holds(100);
  Techs({{200000, 0}});
  Open(2003);
  CTechUpgradePrefab& page = *Upgrade(2003).ui_main;
  auto* tech = Row<CTechUpgradePreconditionTechPrefab>(page);
  ASSERT_NE(tech, nullptr);
  // The colour code before the < marks an unmet need. A met row has no such code, which the test
  // of the exact level checks.
  EXPECT_EQ(tech->rlb_text->text, "/l:Field Command Lv.1/c#FF#FF#00#00<");
  auto* resource = Row<CTechUpgradeConsumeResourcePrefab>(page);
  EXPECT_EQ(resource->rlb_text->text, "/l:100/c#FF#FF#00#00</800");
  auto* material = Row<CTechNeedUpItemPrefab>(page);
  EXPECT_TRUE(material->btn_go->visible);
  // Drops the open event of 2003 itself, which would otherwise stand before "2000" in the lines
  // compared below.
  Clear();
  // Each row's screen covers this one; back shows it again.
  for (CTechConditionRowPrefab* row : std::initializer_list<CTechConditionRowPrefab*>{resource, material, tech}) {
    // The technology row is touched last because the checks below need its screen still on top.
    // For the touches before it, back must uncover this page first.
    if (!Upgrade(2003).IsShowing()) eng_.Call("back", [] { CUIManage::Singleton().Return(); });
    Touch(row->btn_go);
  }
  EXPECT_THAT(RaisedLines(EVTID::TECH_UPGRADE_OPEN), ElementsAre("2000"));
  // The second argument is the full need of 800, not the 700 still short.
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_RESOURCE_ITEM_OPEN), ElementsAre("1 800"));
  EXPECT_THAT(RaisedLines(EVTID::SHOP_MAIN_OPEN), ElementsAre("1401"));
  EXPECT_TRUE(Upgrade(2000).IsShowing()) << "the precondition's screen opens on top";
  // Each controller keeps its own technology while stacked: opening 2000 must not replace what the
  // page of 2003 below it holds.
  EXPECT_EQ(Upgrade(2000).ui_main->tech->GetId(), 2000);
  EXPECT_EQ(Upgrade(2003).ui_main->tech->GetId(), 2003);
  eng_.Call("back", [] { CUIManage::Singleton().Return(); });
  EXPECT_TRUE(Upgrade(2003).IsShowing());
  EXPECT_FALSE(Upgrade(2000).IsShowing());
}

// Drill Tactics (2003) level 2 needs the research centre at 2 and Field Command (2000) at 2: a
// need reached exactly is met, one level short is not.
TEST_F(TechUpgradeUiTest, ANeedIsMetFromExactlyItsLevel) {
  struct Case {
    int centre, command;
    bool centre_met, command_met;
  } cases[] = {
      {1, 2, false, true}, {2, 2, true, true}, {3, 3, true, true}, {2, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("centre " + std::to_string(c.centre) + ", Field Command " + std::to_string(c.command));
    Centre(c.centre);
    // The level goes straight into the key: command 1 gives 200001, one short of the need. 200301
    // puts Drill Tactics at level 1, so the needs shown are those of level 2.
    Techs({{200000 + c.command, 0}, {200301, 0}});
    Open(2003);
    ASSERT_TRUE(Upgrade(2003).IsShowing());
    CTechUpgradePrefab& page = *Upgrade(2003).ui_main;
    auto* building = Row<CTechUpgradePreconditionBuildingPrefab>(page);
    auto* tech = Row<CTechUpgradePreconditionTechPrefab>(page);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(tech, nullptr);
    EXPECT_EQ(building->need_level, 2);
    EXPECT_EQ(building->met, c.centre_met);
    EXPECT_EQ(building->btn_go->visible, !c.centre_met);
    EXPECT_EQ(tech->met, c.command_met);
    EXPECT_EQ(tech->btn_go->visible, !c.command_met);
    // The colour code must be present exactly when the need is unmet, so both sides are compared
    // as booleans.
    EXPECT_EQ(tech->rlb_text->text.find("/c#FF#FF#00#00") != std::string::npos, !c.command_met) << tech->rlb_text->text;
    CloseAll();
  }
}

TEST_F(TechUpgradeUiTest, TheResearchNowButtonShowsItsPriceAndGuardsItsRequirements) {
  struct Case {
    const char* name;
    int centre;
    int64_t held;
    int32_t tech;
    int32_t key;
    // Whether the button asks a price. If so, the price label shows, the text is empty and the
    // image is the green one; otherwise it reads "Free Upgrade".
    bool paid;
    std::vector<std::string> tips, sent;
  } cases[] = {
      {"free: all held and within the free time", 5, 100000, 2000, 200000, false, {},
       {SendOf(MSGID::C2S_TECH_TREE_UPGRADE_IMMEDIATELY)}},
      {"resources short", 5, 0, 2000, 200000, true, {}, {}},
      {"centre too low", 4, 100000, 3100, 310000, true, {"The requirements are not met"}, {}},
      {"technology missing", 5, 100000, 2003, 200300, true, {"Required technologies missing"}, {}},
  };
  for (const Case& c : cases) {
    Centre(c.centre);
    Holds(c.held, 0);
    // Field Command is at level 0 in each case, which leaves 2003 without the level 1 it needs.
    // For the first two cases the key is the same entry again.
    Techs({{200000, 0}, {c.key, 0}});
    Open(c.tech);
    CTechUpgradePrefab& page = *Upgrade(c.tech).ui_main;
    ASSERT_TRUE(Upgrade(c.tech).IsShowing()) << c.name;
    EXPECT_EQ(page.lb_jewel_num->visible, c.paid) << c.name;
    EXPECT_EQ(page.btn_upgrade_now->text, c.paid ? "" : "Free Upgrade") << c.name;
    EXPECT_EQ(page.btn_upgrade_now->image, c.paid ? "/image/gui_2/button_04_lv.png" : "/image/gui_2/button_04_huang.png")
        << c.name;
    // The case short of resources expects no tip, so only the button's look is checked and it is
    // not touched. The page still has to be closed before the next case.
    if (c.paid && c.tips.empty()) {
      CloseAll();
      continue;
    }
    // From here on only what the touch causes is counted. A guard that refuses must show its tip
    // and send nothing.
    Clear();
    Touch(page.btn_upgrade_now);
    EXPECT_EQ(Tooltips(), c.tips) << c.name;
    EXPECT_EQ(Sent(), c.sent) << c.name;
    CloseAll();
  }
}

TEST_F(TechUpgradeUiTest, ResearchSendsEvenWhileAnotherRuns) {
  Techs({{200001, 0}, {200301, kNow + 600}}, {200301});
  Open(2000);
  CTechUpgradePrefab& page = *Upgrade(2000).ui_main;
  auto* running = Row<CTechUpgradePreconditionUpgradingPrefab>(page);
  ASSERT_NE(running, nullptr);
  // The row names the level being researched, not the one held: key 200301 is at level 1 and shows
  // Lv.2. The 600 seconds left read as 10:00.
  EXPECT_EQ(running->rlb_text->text, "Drill Tactics Lv.2 upgrading: 10:00");
  EXPECT_EQ(page.lb_upgrade->text, "Research");
  Clear();
  Touch(page.btn_upgrade);
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_TECH_TREE_UPGRADE)));
  // Only one of the 600 seconds has passed, so the row cannot vanish because its countdown ran
  // out. It has to be the push, with 2003 at level 2 and finish time 0, that removes it.
  eng_.server_clock().Set(kNow + 1);
  Arrive(MSGID::S2C_TECH_TREE_SYN, [] {
    CProtoS2CSynTechTreeInfo push;
    push.TechTreeData.Tid = 200302;
    push.TechTreeData.FinishTime = 0u;
    return push;
  }());
  EXPECT_THAT(Rows(page), ::testing::Not(::testing::Contains(kRunning))) << "a research that ends elsewhere rebuilds it";
}

TEST_F(TechUpgradeUiTest, TheScreenClosesOnItsEventOrWhenItsTechnologyRunsOrIsDone) {
  struct Case {
    const char* name;
    // Run while the screen of 2000 is open at level 4. The close event with the arguments 0 and
    // "1" is the one the tips raise, and this screen must ignore it; without arguments the event
    // closes it.
    std::function<void()> act;
    bool open;
  } cases[] = {
      {"a tip's close", [&] { Raise(EVTID::TECH_UPGRADE_CLOSE, engine::Args(0, "1")); }, true},
      {"its own close", [&] { Raise(EVTID::TECH_UPGRADE_CLOSE); }, false},
      {"its research starts", [&] {
         // A research that starts keeps its key: 200004 stays at level 4 and gains a finish time
         // 240 seconds ahead.
         CProtoS2CSynTechTreeInfo push;
         push.AddTechUpgrading().Value = 200004;
         push.TechTreeData.Tid = 200004;
         push.TechTreeData.FinishTime = static_cast<uint32_t>(kNow + 240);
         Arrive(MSGID::S2C_TECH_TREE_SYN, push);
       }, false},
      {"its last level", [&] {
         // Level 5 is the last one, so no next level is left for the screen to offer.
         CProtoS2CSynTechTreeInfo push;
         push.TechTreeData.Tid = 200005;
         push.TechTreeData.FinishTime = 0u;
         Arrive(MSGID::S2C_TECH_TREE_SYN, push);
       }, false},
  };
  for (const Case& c : cases) {
    // Sets level 4 again for each case, since the pushes of the later cases change the
    // technology's state.
    Techs({{200004, 0}});
    Open(2000);
    ASSERT_TRUE(Upgrade(2000).IsShowing()) << c.name;
    c.act();
    EXPECT_EQ(Upgrade(2000).IsShowing(), c.open) << c.name;
    CloseAll();
  }
  Techs({{200005, 0}});
  Open(2000);
  EXPECT_FALSE(Upgrade(2000).IsShowing()) << "at its maximum the tips answer";
}

}  // namespace
