// PvP replays end to end, as a person plays them from the terminal: the front end's replay of
// the sample account's two battles fetches each once over TCP, plays it in the battle state to
// the end the local server logged for it, opens the start screen with both sides named and the
// result curtain, whose buttons move between the battles and lead back to the map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pvp/pvp_mgr.h"
#include "game/script/battle_record.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "support/loopback_road.h"
#include "support/shown.h"
#include "support/temp_dir.h"

namespace {

using namespace game;
using namespace ::testing;

class PvpReplayRoad : public test_support::LoopbackRoad {
 protected:
  PvpReplayRoad() : LoopbackRoad("UTC") {}

  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  bool InBattle() { return eng_.states().Current() == static_cast<int>(EGameState::Battle); }
  // Runs the clock in short steps until done() holds (the caches ask on a timer).
  bool Within(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds && !done(); t += 0.05) {
      server_->Poll();
      eng_.Advance(0.05);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  // Runs the battle by the clock until its curtain opens (the battles end within a minute).
  bool PlayToTheEnd() {
    for (int s = 0; s < 120 && !Showing("CBattleResultPvpUI"); ++s) {
      server_->Poll();
      eng_.Advance(0.5);
    }
    return Showing("CBattleResultPvpUI");
  }
  // "frame F seed S hash H" of the server's log line of the battle.
  std::string ServerEnd(const std::string& id) {
    for (const std::string& line : server_->log())
      if (line.rfind("pvp battle " + id + " ", 0) == 0) return line.substr(line.find(' ', 11) + 1);
    return "";
  }
  int Requests() { return server_->CountOf(MSGID::C2S_GET_PVP_BATTLE_DATA); }
};

TEST_F(PvpReplayRoad, TheFrontEndsReplayPlaysBothBattlesToTheServersEndAndTheCurtainMovesBetweenThem) {
  StartServer(Account("pvp_battles.json"));
  EnterTheGame();
  std::vector<std::string> out;
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [&](const std::string& line) { out.push_back(line); });
  ASSERT_TRUE(front.Run("replay 900001 900002 1"));
  ASSERT_TRUE(Pump([&] { return InBattle() && Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10))) << Ids();
  EXPECT_FALSE(Showing("CBattleStartPveUI")) << "a replay is no campaign battle";
  EXPECT_EQ(Requests(), 1);

  // The start screen: the player's side by its own data, the other by the caches the server fills.
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabLeft/1"), "Knight");
  ASSERT_TRUE(Within(3, [&] { return test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabRight/1") == "Baron"; })) << Ids();
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabRight/2"), "7");
  // Its alliance's flag (3) fills in once the alliance cache has it.
  const CAllianceFlagMgr& flags = *g_game_client->mgr_alliance_flag;
  const FlagParts parts = CAllianceFlagMgr::GetResIdByFlagId(3);
  const std::string symbol = flags.GetSymbolImgByResId(parts.symbol).value_or("?");
  ASSERT_TRUE(Within(3, [&] {
    const engine::Control* top = ui_touch::Lookup("CBattleStartPvpUI/CBattlePvpRolePrefabRight/6");
    return top && top->IsShown() && top->image == symbol;
  }));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpRolePrefabLeft/4")) << "the player has no alliance";
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpTimePrefab/1"), "15:00");
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattleStartPvpExitPrefab/1"), "Exit");

  out.clear();
  ASSERT_TRUE(front.Run("screens"));
  EXPECT_THAT(out, Contains(HasSubstr("battle 900001 at ")));
  EXPECT_THAT(out, Contains(HasSubstr("side 1001 camp 1")));
  EXPECT_THAT(out, Contains(HasSubstr("side 2002 camp -1")));

  // The first battle ends as the server logged it; the curtain offers the next one only.
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_FALSE(Showing("CBattleStartPvpUI"));
  EXPECT_EQ(ClientEnd("900001"), ServerEnd("900001"));
  ASSERT_NE(ServerEnd("900001"), "");
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  EXPECT_FALSE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/2")) << "no previous battle";

  // Next: the second battle is fetched, reloaded in place, and ends as logged.
  ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  ASSERT_TRUE(Pump([&] { return Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10)));
  EXPECT_TRUE(InBattle());
  EXPECT_EQ(Requests(), 2);
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(ClientEnd("900002"), ServerEnd("900002"));
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/2"));
  EXPECT_FALSE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/1")) << "no next battle";

  // Previous and replay: both battles are held, so nothing more is asked of the server.
  ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/2"));
  ASSERT_TRUE(Pump([&] { return Showing("CBattleStartPvpUI"); }));
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(ClientEnd("900001"), ServerEnd("900001"));
  ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/0"));
  ASSERT_TRUE(Pump([&] { return Showing("CBattleStartPvpUI"); }));
  EXPECT_EQ(Requests(), 2);

  // A record of the replay, played back from the map, ends the same.
  const test_support::TempDir records;
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(records.path());
  ASSERT_TRUE(PlayToTheEnd());
  ASSERT_TRUE(g_fnRecordCurrentBattle());
  ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/3"));
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  eng_.console().Clear();
  eng_.Call("record", [] { g_fnPlayBattleRecord(std::string(kBattleRecordFolder) + "/900001.br"); });
  ASSERT_TRUE(Within(120, [&] { return !ClientEnd("900001").empty(); }));
  EXPECT_EQ(ClientEnd("900001"), ServerEnd("900001"));
  std::filesystem::current_path(was);
  EXPECT_EQ(Requests(), 2);
  ASSERT_TRUE(front.Run("state Main"));
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  ASSERT_TRUE(front.Run("replay 900001"));
  ASSERT_TRUE(Pump([&] { return Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10)));
  EXPECT_EQ(Requests(), 3) << "a new start asks again";

  // The exit button, twice: back on the map with its screens.
  ASSERT_TRUE(front.Run("tap CBattleStartPvpUI/CBattleStartPvpExitPrefab/1"));
  ASSERT_TRUE(front.Run("tap CBattleStartPvpUI/CBattleStartPvpExitPrefab/1"));
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  EXPECT_FALSE(Showing("CBattleStartPvpUI"));
  EXPECT_TRUE(Showing("CMainBaseInfoUI"));
  EXPECT_EQ(g_fnGetBattleField(), nullptr);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(PvpReplayRoad, AMemberOfTheSecondArmysAllianceSeesTheSameBattleFromThatSide) {
  StartServer(Account("pvp_battles.json", [](nlohmann::json& d) {
    First(d, R"({"on": "CLIENT_2_LOGIC_ENTER", "send": [{"id": "LOGIC_2_CLIENT_ENTER_RESP"},
              {"id": "S2C_SYN_PLAYER_ALLIANCE", "record": {"AllianceUid": "500", "AllianceName": "Ravens",
               "AllianceFlag": 3, "Position": 1}}]})");
  }));
  EnterTheGame();
  ASSERT_TRUE(Pump([&] { return g_game_client->player_attribute->GetAllianceUid() == std::optional<std::string>("500"); }));
  std::vector<std::string> out;
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [&](const std::string& line) { out.push_back(line); });
  ASSERT_TRUE(front.Run("replay 900001"));
  ASSERT_TRUE(Pump([&] { return InBattle() && Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10))) << Ids();
  EXPECT_EQ(g_fnGetBattleFieldInstance()->GetPlayerId(), "2002");
  ASSERT_TRUE(PlayToTheEnd());
  // Mirrored: the second army's loss, in the same frame with the same seed.
  const std::string server = ServerEnd("900001"), mine = ClientEnd("900001");
  ASSERT_EQ(server.rfind("won frame ", 0), 0u) << server;
  ASSERT_EQ(mine.rfind("lost frame ", 0), 0u) << mine;
  EXPECT_EQ(mine.substr(5, mine.find(" hash") - 5), server.substr(4, server.find(" hash") - 4));
}

// The next battle's data held back by the relay past the wait's time-out: whether or not the server
// is heard otherwise meanwhile, the player is back at the battle shown, with its curtain and a tip,
// over the connection that stays. Next again sends nothing while the data is owed. The data that
// comes then plays where the wait led back to, the curtain; once the player has left the battles
// it is only kept, and the replay asked again plays it without a request.
TEST_F(PvpReplayRoad, ANextBattleThatComesLateLeadsBackToTheCurtainAndPlaysFromThere) {
  using Fault = test_support::FaultRelay::Fault;
  StartRelayed(Account("pvp_battles.json"));
  EnterTheGame();
  app::FrontEnd front(eng_, app::Options{.quiet = true}, [](const std::string&) {});
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "the player has left the battles" : "the player stays at the curtain");
    ASSERT_TRUE(front.Run("replay 900001 900002 1"));
    ASSERT_TRUE(Pump([&] { return InBattle() && Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10))) << Ids();
    ASSERT_TRUE(PlayToTheEnd());
    Settle();  // what the start screen asked for has come: the wait hears only what is sent in it
    relay_->SetFault(Fault::Hold, MSGID::S2C_GET_PVP_BATTLE_DATA_RESP);
    eng_.events().ClearHistory();
    const int asked = Requests();
    ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
    ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
    EXPECT_TRUE(eng_.net().IsInputBlocked()) << "the mask covers the wait";
    EXPECT_FALSE(Showing("CBattleResultPvpUI"));
    if (!left) {
      ASSERT_TRUE(server_->Send(nlohmann::json{{"id", "S2C_EVENT_TRACKER"}, {"record", {{"EventId", 1}}}}));
      ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("Recv---------------\t" + std::to_string(MSGID::S2C_EVENT_TRACKER)); }));
    }
    eng_.Advance(30);
    ASSERT_TRUE(Pump([&] { return Showing("CBattleResultPvpUI"); }));
    EXPECT_THAT(Tooltips(), Contains("The server has not answered yet. Its answer is still awaited."));
    EXPECT_FALSE(eng_.net().IsInputBlocked());
    EXPECT_TRUE(eng_.net().IsConnected());
    EXPECT_FALSE(eng_.dialogs().Shown()) << "no server window";
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(g_game_client->mgr_pvp->current_battle_index(), 1) << "back at the battle shown";

    eng_.events().ClearHistory();
    ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
    ASSERT_TRUE(Pump([&] { return Showing("CBattleResultPvpUI"); }));
    EXPECT_THAT(Tooltips(), Contains("The server's answer to your last request has not come yet. Please wait for it."));
    EXPECT_EQ(Requests(), asked + 1) << "the data is owed: nothing goes";
    EXPECT_EQ(g_game_client->mgr_pvp->current_battle_index(), 1);

    if (left) {
      ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/3"));
      ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
    }
    relay_->Release();
    ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("Recv---------------\t" + std::to_string(MSGID::S2C_GET_PVP_BATTLE_DATA_RESP)); }));
    if (!left) {
      ASSERT_TRUE(Pump([&] { return Showing("CBattleStartPvpUI"); }, std::chrono::seconds(10))) << "the next battle plays";
      EXPECT_EQ(g_game_client->mgr_pvp->current_battle_index(), 2);
      ASSERT_TRUE(PlayToTheEnd());
      ASSERT_TRUE(front.Run("tap CBattleResultPvpUI/CBattleResultPvpPrefab/3"));
      ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
    } else {
      Settle();
      EXPECT_TRUE(InMain()) << "the late data opens no battle";
      EXPECT_TRUE(eng_.console().HasPart("CPvpMgr: battle 2 came after its wait and is kept"));
    }
    EXPECT_FALSE(eng_.console().HasPart("has no receiver"));
    EXPECT_EQ(Requests(), asked + 1);
    eng_.console().Clear();
  }
}

}  // namespace
