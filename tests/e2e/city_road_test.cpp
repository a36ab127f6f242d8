// Buildings and research end to end: the sample account's enter reply fills the city and the
// research tree, and the local server answers a building upgrade and a research with their
// replies and the pushes that follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>

#include "app/front_end.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/ui_building_build_tip.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/main_base/game_state_main_base.h"
#include "game/script/tech/tech_mgr.h"
#include "support/listed_lines.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Runs the city against the sample account's server. Each test sends a request through a manager
// or a screen, pumps until the reply or the push has changed the client, and only then reads the
// state, the raised events and the request the server received. Both language files are needed
// because tooltips are compared by their shown text.
class CityEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json", {"/language/lang_buildings.xml", "/language/lang_techs.xml"});
  }
  // Looked up through g_game_client at each call, so it may be used only once the entry has
  // created the client.
  CBuildingInfoMgr& City() { return *g_game_client->mgr_building_info; }
  CTechMgr& Research() { return *g_game_client->mgr_tech; }
  // Gives one string per raised event since the last ClearHistory, with the arguments joined by
  // spaces, as in "22 0 1".
  std::vector<std::string> InfoUpdates() { return RaisedLines(EVTID::BUILDING_INFO_UPDATE); }
};

TEST_F(CityEndToEnd, TheEnterReplyBuildsTheCityAndTheResearchUnderWay) {
  EXPECT_EQ(City().GetBuildingInfoArr().size(), 6u);
  EXPECT_EQ(g_game_client->player_attribute->GetLevel(), 5) << "the command post's level";
  EXPECT_EQ(City().GetResBuildingIdByPosition(4), 32);
  // -1 marks a slot with no building. The build menu test relies on slot 3 being empty here and on
  // slot 4 already holding a 32.
  EXPECT_EQ(City().GetResBuildingIdByPosition(3), -1);
  EXPECT_THAT(City().GetUpgradingBuilding(), ::testing::IsEmpty());
  EXPECT_EQ(Research().GetItem(2000)->GetLevel(), 2);
  ASSERT_EQ(Research().GetUpgradingItemList().size(), 1u);
  const CTechItem& drill = *Research().GetUpgradingItemList().front();
  EXPECT_EQ(drill.GetId(), 2003);
  EXPECT_TRUE(drill.IsUpgrading());
  EXPECT_GT(drill.GetUpgradeTimeNeed(), 3500);
}

TEST_F(CityEndToEnd, ABuildingUpgradeRunsFromTheRequestToTheLevelPush) {
  // Drops what the entry raised, since the event lists below are compared whole. Nothing may clear
  // the history again before the InfoUpdates check.
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { City().SendBuildingUpgrade(2203, 0); });
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::BUILDING_UPGRADE_CLOSE) == 1; }));
  // The same object is read again after the level push, so the test also requires the manager to
  // update a building in place instead of replacing it.
  const BuildingPtr barracks = City().GetBuildingInfoById(static_cast<int>(EBuildingType::Army));
  EXPECT_NE(barracks->GetFinishTime(), 0);
  EXPECT_EQ(City().GetUpgradingBuilding().size(), 1u);
  EXPECT_TRUE(eng_.audio().IsPlaying("/sound/environment_outside_built_01.wav", 2));
  // The id joins the building and its level: 2203 is building 22 at level 3, and the push later
  // brings it to level 4.
  const auto request = Sent<CProtoC2SBuildingUpgrade>(MSGID::C2S_BUILDING_UPGRADE);
  EXPECT_EQ(request.BuildingTid, 2203) << "the current level id";
  EXPECT_EQ(request.Pos, 0);

  // A second upgrade while one runs is refused by the server.
  eng_.Call("touch", [&] { City().SendBuildingUpgrade(3103, 1); });
  // The history was not cleared after the first request, so a single tooltip here also shows that
  // the accepted upgrade raised none.
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), ElementsAre("Another building is upgrading"));

  ASSERT_TRUE(Pump([&] { return barracks->GetLevel() == 4; }));
  EXPECT_EQ(barracks->GetFinishTime(), 0);
  // The refused request leaves an update for 31 as well, between the two of building 22.
  EXPECT_THAT(InfoUpdates(), ElementsAre("22", "31", "22 0 1"));
  ASSERT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.size(), 1u);
  // The values start with building, position and new level: 22 at position 0 reached level 4.
  EXPECT_THAT(g_game_client->mgr_upgrade_effect->arr_upgrade_effect[0].values, ElementsAre("22", "0", "4", "", ""));
  const auto* tip = static_cast<CTipUpgradeUI*>(CUIManage::Singleton().GetUIController(CTipUpgradeUI::kTypeName));
  // detail is tested here because the next line dereferences it.
  ASSERT_TRUE(tip->IsShowing() && tip->detail) << "the level push plays the building's tip";
  EXPECT_EQ(tip->detail->TypeName(), CTipUpgradeBuildingPrefab::kTypeName);
  EXPECT_FALSE(eng_.audio().IsPlaying("/sound/environment_outside_built_01.wav", 2));
  // Checked last, so that it covers every exchange of the test.
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(CityEndToEnd, ABuildMenuRowCreatesTheBuildingAndItsFirstLevelPushPlaysTheTip) {
  // Raises the event a touch on a resource slot raises. The 3 is the slot, and it comes back as
  // Position in the request.
  eng_.Call("tap", [] { engine::Engine::Get().events().Raise(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, 3); });
  auto* menu = static_cast<CBuildingBuildTipUI*>(CUIManage::Singleton().GetUIController(CBuildingBuildTipUI::kTypeName));
  ASSERT_TRUE(menu->IsShowing());
  // The cast gives null if row 1 is not a building row, which the next line catches before the
  // button is touched.
  auto* oil = dynamic_cast<CBuildingBuildItemPrefab*>(
      menu->building_build_main->GetScrollListItem(menu->building_build_main->scl_building, 1));
  ASSERT_NE(oil, nullptr);
  ASSERT_TRUE(eng_.gui().Touch(*oil->btn_build));
  ASSERT_TRUE(Pump([&] { return City().GetResBuildingIdByPosition(3) == 32; }));
  const auto request = Sent<CProtoC2SCreateBuilding>(MSGID::C2S_CREATE_BUILDING);
  EXPECT_EQ(request.BuildingType, 32);
  EXPECT_EQ(request.Position, 3);
  EXPECT_FALSE(menu->IsShowing()) << "the created building closes the menu";
  EXPECT_TRUE(eng_.audio().IsPlaying("/sound/building_outside_01.wav", 2));

  // The position is needed to tell this building from the other 32, which stands at slot 4.
  const BuildingPtr well = City().GetBuildingInfoById(32, 3);
  ASSERT_TRUE(Pump([&] { return well->GetLevel() == 2; }));
  ASSERT_EQ(g_game_client->mgr_upgrade_effect->arr_upgrade_effect.size(), 1u) << "the level-1 push raises no tip";
  EXPECT_THAT(g_game_client->mgr_upgrade_effect->arr_upgrade_effect[0].values, ElementsAre("32", "3", "2", "", ""));
  const auto* tip = static_cast<CTipUpgradeUI*>(CUIManage::Singleton().GetUIController(CTipUpgradeUI::kTypeName));
  ASSERT_TRUE(tip->IsShowing() && tip->detail);
  EXPECT_EQ(tip->detail->TypeName(), CTipUpgradeBuildingPrefab::kTypeName);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(CityEndToEnd, AResearchFinishedForDiamondsThenANewOneStartedEndWithTheirPushes) {
  // Both references are held across the pushes, so the items must be updated in place. The drill
  // is already under way from the entry, and it ends before the command research starts.
  CTechItem& drill = *Research().GetItem(2003);
  CTechItem& command = *Research().GetItem(2000);
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { Research().SendQuickDiamondUpgrade(drill); });
  ASSERT_TRUE(Pump([&] { return drill.GetLevel() == 2; }));
  // The key is the technology id times 100 plus its level before the upgrade: 2003 at level 1
  // gives 200301, and 2000 at level 2 gives 200002 below.
  EXPECT_EQ(Sent<CProtoC2STechTreeQuickUpgradeDiamond>(MSGID::C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND).TechTid, 200301);
  EXPECT_TRUE(Research().GetUpgradingItemList().empty());
  EXPECT_FALSE(drill.IsUpgrading());

  // Cleared again so that the drill's own updates stay out of the lists compared below.
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { Research().SendUpgrade(command); });
  ASSERT_TRUE(Pump([&] { return command.IsUpgrading(); }));
  EXPECT_EQ(Sent<CProtoC2STechTreeUpgrade>(MSGID::C2S_TECH_TREE_UPGRADE).TechTid, 200002)
      << "the key of the technology at its current level";
  EXPECT_EQ(command.GetLevel(), 2);
  ASSERT_TRUE(Pump([&] { return command.GetLevel() == 3; }));
  EXPECT_FALSE(command.IsUpgrading());
  EXPECT_THAT(RaisedLines(EVTID::TECH_ITEM_UPDATE), ElementsAre("2000", "2000 true"));
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_BARRACK_BUBBLE_UPDATE), 2);
  // Each research push asks for the armies' auto supply, which the sample server grants.
  EXPECT_THAT(Tooltips(), ::testing::Each(::testing::Eq("Armies refilled")));
  EXPECT_TRUE(server_->failures().empty());
}

// Every city object the listing shows on the screen, touched at the point it lists: a building
// is selected (a resource slot by its slot, any other by its kind) and a figure that takes no tap
// raises nothing; drags bring the rest of the city into view.
TEST_F(CityEndToEnd, EveryCityObjectOnTheScreenIsSelectedByATouchAtItsListedPoint) {
  std::vector<std::string> out;
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [&](const std::string& line) { out.push_back(line); });
  ASSERT_TRUE(front.Run("state MainBase"));
  // The state is compared first, so the main base state is asked about its loading only once it is
  // current.
  ASSERT_TRUE(Pump([&] {
    return eng_.states().Current() == static_cast<int>(EGameState::MainBase) && g_fnGetMainBaseState()->VirtualIsLoadStateEnd();
  }));
  // The groups are kind, slot, x, y and the optional suffix. "  city object 7 Resource slot 3 at
  // 640,300" gives Resource, 3, 640, 300 and an empty fifth group. A negative coordinate does not
  // match.
  const std::regex listed(R"(^  city object \d+ (\w+) slot (\d+).* at (\d+),(\d+)( \(takes no tap\))?$)");
  std::set<std::string> touched;
  // The empty entry tests the view as it stands after loading; the second drag starts from where
  // the first left the view.
  for (const char* drag : {"", "drag 640 600 640 300", "drag 300 360 800 360"}) {
    SCOPED_TRACE(drag);
    if (*drag) {
      ASSERT_TRUE(front.Run(drag));
    }
    // Listed anew after each drag, because the points are screen positions and move with the view.
    const auto objects = test_support::ListedMatches(front, out, listed);
    // Without this an empty listing would skip the loop and pass.
    ASSERT_FALSE(objects.empty());
    for (const std::vector<std::string>& m : objects) {
      const std::string kind = m[1], slot = m[2];
      SCOPED_TRACE(m[0]);
      eng_.events().ClearHistory();
      ASSERT_TRUE(front.Run("touch " + m[3] + " " + m[4]));
      eng_.Advance(0.5);  // the selection's curve
      int frames = 0;
      // The count passes 5 at the sixth check, which ends the pump.
      Pump([&] { return ++frames > 5; });  // and the frames between two taps
      const std::vector<std::string> slots = RaisedLines(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED);
      const std::vector<std::string> kinds = RaisedLines(EVTID::MAIN_BASE_BUILDING_SELECTED);
      if (!m[5].empty()) {
        EXPECT_TRUE(slots.empty() && kinds.empty());
      } else if (kind == "Resource") {
        EXPECT_THAT(slots, ElementsAre(slot));
        EXPECT_TRUE(kinds.empty());
      } else {
        // The event carries the enum's number while the listing prints its name, so the name is
        // looked up in the member table first.
        const auto type = std::find_if(std::begin(EMainBaseObjectType_members), std::end(EMainBaseObjectType_members),
                                       [&](const auto& member) { return member.name == kind; });
        ASSERT_NE(type, std::end(EMainBaseObjectType_members));
        EXPECT_THAT(kinds, ElementsAre(std::to_string(type->value)));
        EXPECT_TRUE(slots.empty());
      }
      // An object seen in several views is touched in each of them but kept once, under a key such
      // as "Resource 3".
      touched.insert(kind + " " + slot);
      // A selection can open a screen, as slot 3 opens the build menu, and it must be gone before
      // the next touch is aimed at the city.
      eng_.Call("close", [] { CUIManage::Singleton().CloseStack(); });
    }
  }
  // The empty slot 3 and the scout and transport posts come into view by the drags.
  for (const char* seen : {"Resource 3", "Scout 0", "Transport 0", "Headquarter 0"})
    EXPECT_TRUE(touched.count(seen)) << seen;
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
