// The terminal's listing of a running battle over TCP with the local server (campaign.json): both
// sides, every team and actor with its hit points at the screen point a touch reaches it at, all
// on the 1280 x 720 screen; a touch at a listed enemy's point marks that enemy. The formation
// editor's troops of hundreds (existing_role.json) list by their lines, within a screenful.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/main_camera.h"
#include "support/front_end_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;

class BattleListingRoad : public test_support::FrontEndRoad {
 protected:
  BattleListingRoad() : FrontEndRoad("UTC") {}
  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  // Runs the command; the screen shows within the seconds.
  void Opens(const std::string& command, const char* screen, double seconds = 5) {
    ASSERT_TRUE(Run(command));
    ASSERT_TRUE(Within(seconds, [&] { return Showing(screen); })) << command << ": " << Ids();
  }
  std::vector<std::string> Listing() {
    out_.clear();
    EXPECT_TRUE(Run("screens"));
    return out_;
  }
};

TEST_F(BattleListingRoad, BothSidesAreListedOnTheScreenAndATouchAtAnEnemysPointMarksIt) {
  EnterWithFrontEnd("campaign.json");
  ASSERT_NO_FATAL_FAILURE(Opens("raise PVE_MAIN_OPEN 0", "CPveMainUI"));
  ASSERT_NO_FATAL_FAILURE(Opens("tap CPveMainUI/CPveMainPrefab/CPveStagePrefab/6", "CPveMissionUI"));
  ASSERT_NO_FATAL_FAILURE(Opens("tap CPveMissionUI/CPveMissionPrefab/6", "CBattlePrepareUI", 10));
  ASSERT_TRUE(Run("tap CBattlePrepareUI/CBattlePrepareFirePrefab/1"));
  CBattleFieldInstance* field = nullptr;
  ASSERT_TRUE(Within(10, [&] { return (field = g_fnGetBattleFieldInstance()) && field->IsBattleStarted(); })) << Ids();
  // The start camera eases to its place before the player lands.
  Within(3, [] { return false; });

  // Before the landing the enemy side alone; its actors lie on the screen.
  const std::regex side(R"(  side (.+) camp (-?\d+))");
  const std::regex actor(R"(      actor (\d+) (\d+)/(\d+) at (-?\d+),(-?\d+))");
  const std::regex team(R"(    team \d+( unit \d+)?( index \d+)?: (\d+) actors, (\d+) hit points, at (-?\d+),(-?\d+)(, .*)?)");
  struct Listed {
    int camp;
    int64_t handle;
    int x, y;
  };
  const auto listed = [&] {
    std::vector<Listed> out;
    int camp = 0;
    for (const std::string& l : Listing()) {
      std::smatch m;
      if (std::regex_match(l, m, side)) camp = std::stoi(m[2].str());
      if (std::regex_match(l, m, actor)) out.push_back({camp, std::stoll(m[1].str()), std::stoi(m[4].str()), std::stoi(m[5].str())});
      if (std::regex_match(l, m, team)) {
        const int x = std::stoi(m[5].str()), y = std::stoi(m[6].str());
        EXPECT_TRUE(x >= 0 && x <= 1280 && y >= 0 && y <= 720) << l;
      }
    }
    return out;
  };
  std::vector<Listed> before = listed();
  ASSERT_FALSE(before.empty());
  for (const Listed& a : before) EXPECT_EQ(a.camp, -1);

  // The army lands on the landing ground; both sides are listed.
  const auto [lx, ly] = g_fnGetBattleCamera()->WorldToScreenPos(480, 480);
  ASSERT_TRUE(Run("touch " + std::to_string(std::lround(lx)) + " " + std::to_string(std::lround(ly))));
  ASSERT_TRUE(Within(3, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }));
  Within(0.2, [] { return false; });
  const std::vector<Listed> both = listed();
  int mine = 0, theirs = 0;
  for (const Listed& a : both) {
    (a.camp == 1 ? mine : theirs) += 1;
    EXPECT_TRUE(a.x >= 0 && a.x <= 1280 && a.y >= 0 && a.y <= 720) << a.handle << " at " << a.x << "," << a.y;
  }
  EXPECT_EQ(mine, 10);
  EXPECT_GT(theirs, 0);
  EXPECT_THAT(Listing(), ::testing::Contains(::testing::HasSubstr("  side 1001 camp 1")));

  // An actor that falls leaves the listing at once, though its team holds it until the next frame.
  const auto mine_first = std::find_if(both.begin(), both.end(), [](const Listed& a) { return a.camp == 1; });
  ASSERT_NE(mine_first, both.end());
  eng_.Call("fall", [&] { CLogicActor::GetActor(mine_first->handle)->SetHP(0); });
  ASSERT_TRUE(CLogicActor::GetActor(mine_first->handle)->IsDead());
  int still_mine = 0;
  for (const Listed& a : listed()) {
    still_mine += a.camp == 1;
    EXPECT_NE(a.handle, mine_first->handle) << "the fallen actor is listed";
  }
  EXPECT_EQ(still_mine, 9);

  // A touch at an enemy's listed point marks that enemy as the army's target.
  const auto enemy = std::find_if(both.begin(), both.end(), [](const Listed& a) { return a.camp == -1; });
  ASSERT_NE(enemy, both.end());
  const int64_t guid = CLogicActor::GetActor(enemy->handle)->GetGuid();
  ASSERT_TRUE(Run("touch " + std::to_string(enemy->x) + " " + std::to_string(enemy->y)));
  ASSERT_TRUE(Within(1, [&] {
    for (const SInstructionRecord& r : field->mgr_instruction->GetRecord())
      if (r.type_name == "_CInstructionContainerMarkTarget" && std::get<int64_t>(r.fields.at("target_actor_id")) == guid)
        return true;
    return false;
  })) << "the listed enemy is marked";
}

// The formation editor of the first army: its two troops of 250 and 200 soldiers each list as one
// line with how many stand off the screen and the span the others cover, and no soldier line.
TEST_F(BattleListingRoad, TheFormationEditorsTroopsListByTheirLinesWithinAScreenful) {
  EnterWithFrontEnd("existing_role.json");
  ASSERT_NO_FATAL_FAILURE(Opens("raise BUILDING_ARMY_OPEN 1", "CBuildingArmyMainUI"));
  ASSERT_NO_FATAL_FAILURE(Opens("tap CBuildingArmyMainUI/CBuildingArmyMainPrefab/scl_army[0]/btn_open", "CBuildingArmyManageUI"));
  ASSERT_NO_FATAL_FAILURE(Opens("tap CBuildingArmyManageUI/CArmyManageMainPrefab/btn_formation", "CPvpFormationUI", 10));
  ASSERT_TRUE(Within(10, [] { return g_fnGetBattleFieldInstance() != nullptr; })) << Ids();
  Within(1, [] { return false; });
  const std::vector<std::string> listing = Listing();
  EXPECT_LT(listing.size(), 50u) << ::testing::PrintToString(listing);
  EXPECT_THAT(listing, Not(Contains(HasSubstr("      actor "))));
  const std::regex team(R"(    team \d+ unit \d+ index \d+: (\d+) actors, \d+ hit points, at (\d+),(\d+), (\d+) off the screen, )"
                        R"(spread from (\d+),(\d+) to (\d+),(\d+))");
  std::vector<int> troops;
  for (const std::string& l : listing) {
    std::smatch m;
    if (!std::regex_match(l, m, team)) continue;
    troops.push_back(std::stoi(m[1].str()));
    EXPECT_LT(std::stoi(m[4].str()), troops.back()) << l;
    const int x = std::stoi(m[2].str()), y = std::stoi(m[3].str());
    EXPECT_TRUE(x >= std::stoi(m[5].str()) && x <= std::stoi(m[7].str()) && y >= std::stoi(m[6].str()) &&
                y <= std::stoi(m[8].str()) && std::stoi(m[7].str()) <= 1280 && std::stoi(m[8].str()) <= 720)
        << "its point lies in its span on the screen: " << l;
  }
  EXPECT_THAT(troops, ElementsAre(250, 200));
}

}  // namespace
