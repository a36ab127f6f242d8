// Marches end to end: the sample account's enter reply fills the player's world-map manager, the
// world map draws the routes of its march, gathering, scout and transport and its nest, and the
// local server answers a gathering, its recall, a refused start and a warning lookup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/screen_view.h"
#include "game/login_res/common/msgid.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/main_base/game_state_main_base.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Drives the whole game against a loopback server and compares what three layers end up holding:
// the sandtable manager's records, the map's own marches and the drawn screen lines. SetUp starts
// the server with an edited account and then enters the game, so a test begins with the entry done
// but the pushes and the map perhaps still on their way. Tests therefore pump until a condition
// holds before they check. Event and audio histories are cleared just before an action where a
// later check must see only what that action caused.
class MarchesEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    // The pushes come within 10 s of entry; here at once.
    StartServer(Account("world_marches.json", [](nlohmann::json& d) {
      // The edit works on the description before the server starts with it. Assigning through the
      // key also gives a delay of 0 to a push that had none.
      for (auto& push : d["pushes"]) push["after"] = 0;
    }));
    EnterTheGame();
  }
  // Dereferences the global client, so it is for use after SetUp has entered the game.
  CSandtablePlayerMgr& Mgr() { return *g_game_client->mgr_sandtable_player; }
  // The main state can be null while the game is still entering, so the pointer is tested before
  // its flags. Both flags must be set, which makes this usable as a pump condition from the first
  // frame.
  bool MapReady() {
    const CGameStateMain* map = g_fnGetMainState();
    return map && map->loaded && map->first_syn;
  }
  std::vector<std::string> Screens() { return app::DescribeScreens(eng_, false); }
  // Matches only from the start of a recorded call, so whatever follows the file name in the
  // record is ignored.
  bool Played(const std::string& file) {
    for (const std::string& call : eng_.audio().Calls())
      if (call.rfind("Play " + file, 0) == 0) return true;
    return false;
  }
};

TEST_F(MarchesEndToEnd, TheMapDrawsTheRoutesOfTheEnterReplyAndTheNest) {
  // March 6004 is the pushed one. Waiting for the map alone could end before the push, and the
  // count of 3 below would then see only the two marches of the enter reply.
  ASSERT_TRUE(Pump([&] { return MapReady() && Mgr().GetMarchInfoById("6004"); }));
  EXPECT_EQ(Mgr().GetRoleMarchTable().size(), 3u) << "two from the enter reply, one pushed";
  EXPECT_TRUE(Mgr().GetCollectionInfoById("7002"));
  EXPECT_FALSE(Mgr().ScoutAvailable());
  EXPECT_FALSE(Mgr().CanScoutRole("2001"));
  EXPECT_EQ(Mgr().GetNestInfo()->GetTid(), 2);
  Settle();
  const std::vector<std::string> lines = Screens();
  // The expected text stops before the troop's grid, so the check does not depend on how far the
  // troop has travelled.
  EXPECT_THAT(lines, Contains(HasSubstr("  march route 6001 Attack from 120,88 to 131,80, troop at grid ")));
  EXPECT_THAT(lines, Contains(HasSubstr("  march route 6002 Collection from 120,88 to 123,95, troop at grid ")));
  EXPECT_THAT(lines, Contains(HasSubstr("  march route 8001 Scout from 120,88 to 110,84, troop at grid ")));
  EXPECT_THAT(lines, Contains(HasSubstr("  march route 9001 Transport from 120,88 to 126,90, troop at grid ")));
  // The nest off the screen until the camera goes to its grid.
  EXPECT_THAT(lines, Not(Contains(HasSubstr("  map object 1 Nest "))));
  // With the camera on 124,84 the nest is drawn at 640,360. The camera goes back to 120,88
  // afterwards, before the tap below turns a world position into a screen position.
  eng_.Call("goto", [] { g_fnGetMainState()->MoveMainCamera(124, 84); });
  EXPECT_THAT(Screens(), Contains("  map object 1 Nest \"Monster nest Lv.2\" at 640,360 grid 124,84 None"));
  eng_.Call("goto", [] { g_fnGetMainState()->MoveMainCamera(120, 88); });

  // A tap at a troop, as a person touches the screen: its route is selected and named.
  CGameStateMain& map = *g_fnGetMainState();
  const auto [wx, wy] = map.GetMarchInfo("6001")->GetMarchPosition();
  const auto [sx, sy] = map.main_camera->WorldToScreenPos(wx, wy);
  const int mouse = static_cast<int>(EInputDeviceType::MouseInput), primary = static_cast<int>(EButton::Button_0);
  eng_.events().ClearHistory();
  // Down and up at the same point make a tap rather than a drag.
  eng_.states().Input(mouse, static_cast<int>(EInputType::Down), primary, sx, sy);
  eng_.states().Input(mouse, static_cast<int>(EInputType::Up), primary, sx, sy);
  EXPECT_TRUE(Raised(EVTID::HEXA_MARCH_ROUTE_SELECTED));
  // The text ends at 600, so any route whose id starts so is accepted, 6001 as well as 6002.
  EXPECT_THAT(Screens(), Contains(HasSubstr("  selected route 600")));
}

TEST_F(MarchesEndToEnd, AGatheringIsAnsweredPushedAndDrawnAndItsRecallTakesTheRouteAway) {
  ASSERT_TRUE(Pump([&] { return MapReady(); }));
  eng_.events().ClearHistory();
  eng_.Call("gather", [&] { Mgr().SendStartCollection(7001, 1, 0); });
  // The pump stops at the collection record, and march 6003 is checked without another wait, so it
  // must be there by the time the record is.
  ASSERT_TRUE(Pump([&] { return Mgr().GetCollectionInfoById("7001") != nullptr; }));
  EXPECT_TRUE(Mgr().GetMarchInfoById("6003"));
  EXPECT_TRUE(Raised(EVTID::SANDTABLE_COLLECTION_UPDATE));
  // The map keeps its own march beside the manager's record and may get it later, hence the second
  // wait.
  ASSERT_TRUE(Pump([&] { return g_fnGetMainState()->GetMarchInfo("6003") != nullptr; }));
  Settle();
  EXPECT_THAT(Screens(), Contains(HasSubstr("  march route 6003 Collection from 120,88 to 117,92")));

  // Emptied here so that the gate sound below can come only from the recall.
  eng_.audio().ClearCalls();
  eng_.Call("recall", [&] { Mgr().SendMarchRecall("6003"); });
  ASSERT_TRUE(Pump([&] { return !Mgr().GetMarchInfoById("6003"); }));
  EXPECT_TRUE(Played("/sound/transfer_gate_02.wav"));
  ASSERT_TRUE(Pump([&] { return g_fnGetMainState()->GetMarchInfo("6003") == nullptr; }));

  // A start the server refuses: its tooltip, no record.
  eng_.events().ClearHistory();
  eng_.Call("gather", [&] { Mgr().SendStartCollection(7101, 1, 0); });
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  // The asserted pump leaves at least one tooltip, so front() has an element to read.
  EXPECT_EQ(Tooltips().front(), g_fnStringFormat("out_of_range"));
  EXPECT_FALSE(Mgr().GetCollectionInfoById("7101"));
}

TEST_F(MarchesEndToEnd, TheWarningPushSoundsAndItsLookupOpensTheReport) {
  ASSERT_TRUE(Pump([&] { return Mgr().GetEarlyWarningInfo("1#6201") != nullptr; }));
  EXPECT_TRUE(Played("/sound/warning.wav"));
  EXPECT_TRUE(Mgr().IsNecessaryMarch("6101")) << "the warning of the enter reply";
  eng_.events().ClearHistory();
  // The lookup's two arguments joined by # make the key of the report: 0 and 6101 give 0#6101,
  // which the event carries and GetEarlyWarningDetails takes.
  eng_.Call("lookup", [&] { Mgr().LookupEarlyWarning(0, "6101"); });
  ASSERT_TRUE(Pump([&] { return Raised(EVTID::EARLY_WARNING_REPORT_OPEN); }));
  EXPECT_THAT(RaisedLines(EVTID::EARLY_WARNING_REPORT_OPEN), ::testing::ElementsAre("0 6101 0#6101"));
  const auto details = Mgr().GetEarlyWarningDetails("0#6101");
  ASSERT_TRUE(details);
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(details->army_array.size(), 1u);
  EXPECT_EQ(details->army_array[0].power, 900);
}

TEST_F(MarchesEndToEnd, TheCitysScoutFigureIsAwayWhileItsScoutRuns) {
  eng_.Call("state", [] { g_game_client->EnterGameState(EGameState::MainBase); });
  ASSERT_TRUE(Pump([&] { return eng_.states().Current() == static_cast<int>(EGameState::MainBase); }));
  Settle();
  const auto* city = dynamic_cast<CGameStateMainBase*>(g_game_client->GetGameState(EGameState::MainBase));
  ASSERT_TRUE(city);
  // The figure's object must exist even while the scout is out. Being away shows as an inactive
  // object, not as a missing one.
  const auto scout = city->GetObject(EMainBaseObjectType::Scout, 0);
  ASSERT_TRUE(scout);
  EXPECT_FALSE(scout->IsActived());
}

}  // namespace
