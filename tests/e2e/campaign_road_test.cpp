// The campaign end to end over TCP, as a person plays it from the terminal: the city's campaign
// building opens the map, a node the mission tip, enter the battle, whose prepare screen starts it
// with the server's units and seed; a battle without deployment times out and is lost, back on
// the city the failure notice follows; a second battle whose main army goes out through the
// instruction queue wins, and the map comes back on the next mission. Sweeps show their rewards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"
#include "game/script/battle_record.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_start_pve.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/guide/guide_actions.h"
#include "game/guide/guide_conditions.h"
#include "game/guide/guide_highlights.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "support/guide_steps.h"
#include "support/front_end_road.h"
#include "support/shown.h"
#include "support/temp_dir.h"

namespace {

using namespace game;
using namespace ::testing;

class CampaignRoad : public test_support::FrontEndRoad {
 protected:
  CampaignRoad() : FrontEndRoad("UTC") {}

  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  bool InBattle() { return eng_.states().Current() == static_cast<int>(EGameState::Battle); }
  bool InCity() {
    return eng_.states().Current() == static_cast<int>(EGameState::MainBase) &&
           g_game_client->GetGameState(EGameState::MainBase)->VirtualIsLoadStateEnd();
  }
  // Runs the clock in steps until done() holds.
  bool Within(double seconds, const std::function<bool()>& done, double step = 0.5) {
    for (double t = 0; t < seconds && !done(); t += step) {
      server_->Poll();
      if (relay_) relay_->Poll();
      eng_.Advance(step);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  bool Tap(const std::string& path) { return front_->Run("tap " + path); }
  int Sent(int id) { return server_->CountOf(id); }
  // Into the game on campaign.json, with the front end, the map open.
  void OpenTheMap() {
    EnterWithFrontEnd("campaign.json");
    ASSERT_TRUE(front_->Run("raise PVE_MAIN_OPEN 0"));
    ASSERT_TRUE(Pump([&] { return Showing("CPveMainUI"); })) << Ids();
  }
  // The same behind the fault relay, the server silent from its first frame of id on.
  void OpenTheMapBehindASilence(int id) {
    StartRelayed(Account("campaign.json"), test_support::FaultRelay::Fault::Late, static_cast<uint32_t>(id));
    EnterTheGame();
    StartFrontEnd();
    ASSERT_TRUE(front_->Run("raise PVE_MAIN_OPEN 0"));
    ASSERT_TRUE(Pump([&] { return Showing("CPveMainUI"); })) << Ids();
  }
  // From the map's first node through the mission tip and the battle's loading to the prepare
  // screen, where at_prepare runs before the fire button is pressed.
  void EnterMissionOne(const std::function<void()>& at_prepare = {}) { EnterMission(1, at_prepare); }
  // The same from the map's node n, mission 1-n.
  void EnterMission(int n, const std::function<void()>& at_prepare = {}) {
    ToMissionPrepare(n);
    if (HasFatalFailure()) return;
    if (at_prepare) at_prepare();
    const int starts = Sent(MSGID::C2S_PVE_BATTLE_START);
    ASSERT_TRUE(Tap(kFire));
    // The units load under the battle-start loading screen, which plays before the fight.
    ASSERT_TRUE(Within(10, [&] { return Started(); }, 0.05)) << Ids() << Console();
    EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_START), starts + 1);
    EXPECT_FALSE(Showing("CBattlePrepareUI"));
  }
  static constexpr const char* kFire = "CBattlePrepareUI/CBattlePrepareFirePrefab/1";
  static bool Started() { return g_fnGetBattleFieldInstance() && g_fnGetBattleFieldInstance()->IsBattleStarted(); }
  void ToMissionOnePrepare() { ToMissionPrepare(1); }
  // From the map's node n to mission 1-n's prepare screen.
  void ToMissionPrepare(int n) {
    const std::string title = "1-" + std::to_string(n);
    ASSERT_TRUE(Showing("CPveMainUI"));
    ASSERT_TRUE(Tap("CPveMainUI/CPveMainPrefab/CPveStagePrefab/" + std::to_string(10 * (n - 1) + 6)));
    ASSERT_TRUE(Pump([&] { return Showing("CPveMissionUI"); })) << Ids();
    EXPECT_EQ(test_support::TextAt("CPveMissionUI/CPveMissionPrefab/3"), title);
    ASSERT_TRUE(Tap("CPveMissionUI/CPveMissionPrefab/6"));
    ASSERT_TRUE(Pump([&] { return InBattle() && Showing("CBattlePrepareUI"); }, std::chrono::seconds(10))) << Ids();
    EXPECT_FALSE(Showing("CPveMissionUI"));
    EXPECT_EQ(test_support::TextAt("CBattlePrepareUI/CBattlePrepareInfoPrefab/4"), title);
  }

  // The screen point of a world point of the battle, as the front end's touch takes it.
  static std::string Screen(double wx, double wy) {
    const auto [sx, sy] = g_fnGetBattleCamera()->WorldToScreenPos(wx, wy);
    return std::to_string(static_cast<int>(std::lround(sx))) + " " + std::to_string(static_cast<int>(std::lround(sy)));
  }

  std::string Console() {
    std::string all;
    for (const std::string& line : eng_.console().Lines()) all += line + "\n";
    for (const std::string& line : server_->log()) all += "server: " + line + "\n";
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
  }
};

TEST_F(CampaignRoad, ALostBattleLeadsToTheFailureNoticeAndAWonOneToTheNextMission) {
  EnterWithFrontEnd("campaign.json");
  const CPveMgr& campaign = *g_game_client->mgr_pve;
  EXPECT_EQ(campaign.GetNewestMissionId(), 101);

  // The city's campaign building opens the map on the newest mission.
  ASSERT_TRUE(front_->Run("state MainBase"));
  ASSERT_TRUE(Pump([&] { return InCity(); }));
  out_.clear();
  ASSERT_TRUE(front_->Run("screens"));
  std::string building;
  for (const std::string& line : out_)
    if (line.find("  city object ") == 0 && line.find(" VirtualScreen ") != std::string::npos) building = line;
  ASSERT_FALSE(building.empty());
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(building.c_str() + building.find(" at ") + 4, "%d,%d", &x, &y), 2) << building;
  ASSERT_TRUE(front_->Run("touch " + std::to_string(x) + " " + std::to_string(y)));
  ASSERT_TRUE(Within(3, [&] { return Showing("CPveMainUI"); }, 0.1)) << Ids();

  // Without deployment the battle runs out of time (three minutes): reported lost, shown lost.
  EnterMissionOne();
  ASSERT_TRUE(Within(200, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_END), 1);
  ASSERT_TRUE(Within(2, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/9"); }, 0.1));
  EXPECT_EQ(test_support::TextAt("CBattleResultPveUI/CBattleResultPvePrefab/9"), "Defeat");
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/6")) << "no rewards";
  EXPECT_EQ(campaign.GetLatestPassedMissionId(), 0);

  // Back: the city again, the map restored over it, and the failure notice for the newest mission.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
  ASSERT_TRUE(Pump([&] { return InCity() && RaisedCount(EVTID::PVE_RESULT_FAIL_OPEN) == 1; }, std::chrono::seconds(10)))
      << Ids();
  EXPECT_THAT(RaisedLines(EVTID::PVE_RESULT_FAIL_OPEN), ElementsAre("101"));
  ASSERT_TRUE(Pump([&] { return Showing("CPveMainUI") && Showing("CPveResultFailUI"); })) << Ids();
  // The sample's heroes are the recommended ones: only the advice to strengthen them.
  EXPECT_EQ(test_support::TextAt("CPveResultFailUI/CPveResultFailPrefab/6"), "Strengthen your heroes and try again.");
  ASSERT_TRUE(Tap("CPveResultFailUI/CPveResultFailPrefab/0"));
  ASSERT_TRUE(Pump([&] { return !Showing("CPveResultFailUI"); }));

  // The second battle, recorded: the main army lands through the instruction queue, as the HUD
  // will send it.
  const test_support::TempDir records;
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(records.path());
  g_pve_record = true;
  EnterMissionOne();
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_NE(field, nullptr);
  const std::vector<CBattleUnitData*> units = field->GetPlayerUnitDataArray();
  ASSERT_EQ(units.size(), 2u);
  const auto& records_of_units = *field->init_battle_data().unit_data_init;
  EXPECT_EQ(records_of_units[0].CampId, 1);
  EXPECT_EQ(records_of_units[1].CampId, 2) << "the sub army";
  EXPECT_EQ(field->init_battle_data().battle_random_seed, 4242);
  eng_.events().ClearHistory();
  // The overlay's main army item is selected: a tap on the landing area sends the main army.
  ASSERT_TRUE(Showing("CBattleStartPveUI")) << Ids();
  EXPECT_TRUE(test_support::ControlShows("CBattleStartPveUI/CBattleStartCountdownPrefabprepare/1"));
  const auto screen = [](double wx, double wy) { return Screen(wx, wy); };
  ASSERT_TRUE(front_->Run("touch " + screen(480, 480)));
  ASSERT_TRUE(Within(3, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }, 0.1)) << Console();
  ASSERT_TRUE(Within(2, [&] { return test_support::ControlShows("CBattleStartPveUI/CBattleStartCountdownPrefabbattle/1"); },
                     0.1));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPveUI/CBattleStartCountdownPrefabprepare/1"));
  // The sub army's whole team goes out through the queue (its item sends mercenaries one by one).
  eng_.Call("instruction", [&] {
    field->mgr_instruction->AddInstruction(EInstructionType::CreatePlayerTeam,
                                           {field->GetPlayerId(), units[1]->GetUnitId(), 480.0, 600.0});
  });
  // A tap moves the focus team, a drag gives it a drawn formation.
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerTeamByIndex(2) != nullptr; }, 0.05));
  ASSERT_TRUE(front_->Run("touch " + screen(560, 480)));
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_TEAM_MOVE), 1) << Console();
  ASSERT_TRUE(front_->Run("drag " + screen(560, 400) + " " + screen(560, 620)));
  const auto executed = [&](const char* kind) {
    const auto record = field->mgr_instruction->GetRecord();
    return std::count_if(record.begin(), record.end(), [&](const SInstructionRecord& r) { return r.type_name == kind; });
  };
  ASSERT_TRUE(Within(1, [&] { return executed("_CInstructionTeamCustomFormation") == 1; }, 0.05));
  EXPECT_EQ(executed("_CInstructionMoveTeam"), 1);
  EXPECT_EQ(executed("_CInstructionCreatePlayerTeam"), 2);
  // A still press holds the team until the release.
  ASSERT_TRUE(front_->Run("hold " + screen(560, 480) + " 0.5"));
  ASSERT_TRUE(Within(1.5, [&] { return executed("_CInstructionTeamHolding") == 2; }, 0.05)) << Console();
  // Each side's bars: the main army green, the sub army blue, the enemy purple; only the main
  // team has the ring and the event.
  const auto bar = [](const CLogicObject* team) -> std::optional<EActorHealthBarImage> {
    const auto* t = dynamic_cast<const CLogicTeam*>(team);
    const CLogicActor* actor = t && t->GetActorCount() > 0 ? t->GetActorAt(0) : nullptr;
    const auto shown = std::dynamic_pointer_cast<CActorObject>(g_fnGetDisplayObject(actor));
    const auto* health = shown ? dynamic_cast<const CActorHealthBar*>(shown->GetStateBar(engine::battle::kAttrHp)) : nullptr;
    return health ? health->curr_image_type() : std::nullopt;
  };
  ASSERT_TRUE(Within(3, [&] { return bar(field->GetPlayerTeamByIndex(2)).has_value(); }, 0.1));
  EXPECT_EQ(bar(field->GetPlayerTeamByIndex(1)), EActorHealthBarImage::Green);
  EXPECT_EQ(bar(field->GetPlayerTeamByIndex(2)), EActorHealthBarImage::Blue);
  EXPECT_EQ(bar(field->GetObjectByIndex(9001)), EActorHealthBarImage::Purple);
  EXPECT_EQ(RaisedCount(EVTID::PVE_PLAYER_TEAM_CREATED), 1);
  const auto team_shown = [](const CLogicTeam* team) { return std::dynamic_pointer_cast<CTeamObject>(g_fnGetDisplayObject(team)); };
  ASSERT_TRUE(team_shown(field->GetPlayerTeamByIndex(1)) && team_shown(field->GetPlayerTeamByIndex(2)));
  EXPECT_NE(team_shown(field->GetPlayerTeamByIndex(1))->scope_display(), nullptr);
  EXPECT_EQ(team_shown(field->GetPlayerTeamByIndex(2))->scope_display(), nullptr);
  // The enemy across the field sees the army wherever it landed and comes on: the battle is won
  // with no mark.
  ASSERT_TRUE(Within(120, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  ASSERT_TRUE(Within(2, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/8"); }, 0.1));
  EXPECT_EQ(test_support::TextAt("CBattleResultPveUI/CBattleResultPvePrefab/8"), "Victory");
  EXPECT_EQ(campaign.GetLatestPassedMissionId(), 101);
  EXPECT_EQ(campaign.GetNewestMissionId(), 102);
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
  ASSERT_TRUE(Pump([&] { return InCity() && Showing("CPveMainUI"); }, std::chrono::seconds(10))) << Ids();
  EXPECT_EQ(RaisedCount(EVTID::PVE_RESULT_FAIL_OPEN), 0);
  // The restored map jumped to the next mission: its node carries the focus mark.
  const engine::Control* mark = ui_touch::Lookup("CPveMainUI/CPveMainPrefab/CPveStagePrefab/500");
  const engine::Control* face = ui_touch::Lookup("CPveMainUI/CPveMainPrefab/CPveStagePrefab/11");
  ASSERT_TRUE(mark && face);
  EXPECT_TRUE(mark->visible);
  EXPECT_EQ(mark->x, face->x);

  // A sweep of the passed mission: its tip asks for today's plays, the one won counts (a lost
  // battle passes nothing), 4 are left, the panel sweeps them at once and the rewards list four
  // sweeps.
  ASSERT_TRUE(Tap("CPveMainUI/CPveMainPrefab/CPveStagePrefab/6"));
  ASSERT_TRUE(Pump([&] { return Sent(MSGID::C2S_PVE_GET_MISSION_INFO) == 1 && campaign.GetMission(101)->pass_times() == 1; }))
      << Ids();
  ASSERT_TRUE(Tap("CPveMissionUI/CPveMissionPrefab/7"));
  ASSERT_TRUE(Pump([&] { return Showing("CPveSweepUI"); })) << Ids();
  EXPECT_EQ(test_support::TextAt("CPveSweepUI/CPveSweepPrefab/43"), "Sweep 4x");
  ASSERT_TRUE(Tap("CPveSweepUI/CPveSweepPrefab/41"));
  ASSERT_TRUE(Pump([&] { return Showing("CPveSweepRewardUI"); })) << Ids();
  EXPECT_EQ(test_support::TextAt("CPveSweepRewardUI/CPveSweepRewardPrefab/3[2]/2"), "Sweep 3");
  EXPECT_EQ(test_support::TextAt("CPveSweepRewardUI/CPveSweepRewardPrefab/3[1]/3[0]/1[0]/3"), "X5");
  EXPECT_EQ(campaign.GetMission(101)->pass_times(), 5);
  ASSERT_TRUE(Tap("CPveSweepRewardUI/CPveSweepRewardPrefab/2"));
  ASSERT_TRUE(Tap("CPveSweepUI/CPveSweepPrefab/2"));
  ASSERT_TRUE(Pump([&] { return !Showing("CPveSweepUI") && !Showing("CPveSweepRewardUI"); }));

  // The record, played back from the city, ends in the same frame with the same seed and hash.
  g_pve_record = false;
  const std::string live = ClientEnd("101");
  ASSERT_EQ(live.rfind("won frame ", 0), 0u) << live;
  eng_.console().Clear();
  eng_.Call("record", [] { g_fnPlayBattleRecord(std::string(kBattleRecordFolder) + "/101.br"); });
  ASSERT_TRUE(Within(150, [&] { return !ClientEnd("101").empty(); }));
  EXPECT_EQ(ClientEnd("101"), live);
  std::filesystem::current_path(was);
  EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_END), 2) << "a record reports nothing";
  EXPECT_TRUE(server_->failures().empty());
}

// Once mission 1-1 is won, mission 1-2, which the map then shows open, starts; each start takes
// the mission's stamina from what the last one left, and each won play counts in the mission's
// plays of the day.
TEST_F(CampaignRoad, OnceTheFirstMissionIsWonTheSecondStartsAndEachPlayTakesItsStaminaAndAPlay) {
  OpenTheMap();
  const CPveMgr& campaign = *g_game_client->mgr_pve;
  const CPlayerAttribute& attribute = *g_game_client->player_attribute;
  EXPECT_EQ(attribute.tili_val, 60);
  const auto screen = [](double wx, double wy) { return Screen(wx, wy); };
  const auto win_mission_one = [&] {
    EnterMissionOne();
    ASSERT_TRUE(front_->Run("touch " + screen(480, 480)));
    ASSERT_TRUE(Within(120, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
    ASSERT_TRUE(Within(2, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/8"); }, 0.1));
    ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
    ASSERT_TRUE(Pump([&] { return !InBattle() && Showing("CPveMainUI"); }, std::chrono::seconds(10))) << Ids();
  };
  // The plays of mission 1-1 its tip asks the server for.
  const auto plays_of_mission_one = [&] {
    const int detailed = RaisedCount(EVTID::PVE_MISSION_DETAIL);
    EXPECT_TRUE(Tap("CPveMainUI/CPveMainPrefab/CPveStagePrefab/6"));
    EXPECT_TRUE(Pump([&] { return RaisedCount(EVTID::PVE_MISSION_DETAIL) == detailed + 1; })) << Ids();
    return campaign.GetMission(101)->pass_times();
  };
  win_mission_one();
  if (HasFatalFailure()) return;
  EXPECT_EQ(attribute.tili_val, 54);
  EXPECT_EQ(campaign.GetNewestMissionId(), 102);

  // Mission 1-2 starts with the server's units, and its start takes its stamina from what 1-1 left.
  EnterMission(2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(g_fnGetBattleFieldInstance()->init_battle_data().battle_syn_id, 102);
  EXPECT_EQ(attribute.tili_val, 48);
  // Retreated: lost, and back on the map.
  ASSERT_TRUE(Within(3, [&] { return Showing("CBattleStartPveUI"); }, 0.1)) << Ids();
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPveExitPrefab/1"));
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPveExitPrefab/1"));
  ASSERT_TRUE(Within(30, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  ASSERT_TRUE(Within(3, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/0"); }, 0.1));
  ASSERT_TRUE(Tap("CBattleResultPveUI/CBattleResultPvePrefab/0"));
  ASSERT_TRUE(Pump([&] { return !InBattle() && Showing("CPveResultFailUI"); }, std::chrono::seconds(10))) << Ids();
  ASSERT_TRUE(Tap("CPveResultFailUI/CPveResultFailPrefab/0"));
  ASSERT_TRUE(Pump([&] { return !Showing("CPveResultFailUI"); }));
  EXPECT_EQ(campaign.GetLatestPassedMissionId(), 101);

  // Mission 1-1's plays: the one won, then a second.
  EXPECT_EQ(plays_of_mission_one(), 1);
  win_mission_one();
  if (HasFatalFailure()) return;
  EXPECT_EQ(attribute.tili_val, 42);
  EXPECT_EQ(plays_of_mission_one(), 2);
  EXPECT_TRUE(server_->failures().empty());
}

// The start is answered after its wait ran out: the prepare screen is back meanwhile, its fire
// button sends nothing while the answer is owed, and the answer, when it comes, starts the battle.
TEST_F(CampaignRoad, AStartAnsweredAfterItsWaitRanOutStartsTheBattleAndIsNotAskedAgainMeanwhile) {
  OpenTheMapBehindASilence(MSGID::S2C_PVE_BATTLE_START_RESP);
  ToMissionOnePrepare();
  ASSERT_TRUE(Tap(kFire));
  ASSERT_TRUE(Within(5, [&] { return relay_->played(); }, 0.05)) << Ids();
  eng_.events().ClearHistory();
  ASSERT_TRUE(Within(eng_.net().wait_timeout() + 1, [&] { return Showing("CBattlePrepareUI"); }, 0.1)) << Ids();
  EXPECT_THAT(Tooltips(), Contains("The server has not answered yet. Its answer is still awaited."));
  EXPECT_FALSE(Started());

  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kFire));
  Within(0.5, [] { return false; }, 0.1);
  EXPECT_THAT(Tooltips(), Contains("The server's answer to your last request has not come yet. Please wait for it."));
  EXPECT_TRUE(Showing("CBattlePrepareUI")) << "kept for another try";
  EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_START), 1);

  relay_->Release();
  ASSERT_TRUE(Within(10, [&] { return Started(); }, 0.05)) << Ids() << Console();
  EXPECT_FALSE(Showing("CBattlePrepareUI"));
  EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_START), 1);
  EXPECT_FALSE(eng_.console().HasPart("has no receiver"));
}

// The battle's end is answered after its wait ran out, and meanwhile the player has taken the way
// back its notice offers: the answer finds the battle left and shows no result there.
TEST_F(CampaignRoad, AnEndAnsweredAfterThePlayerLeftTheBattleShowsNoResult) {
  OpenTheMapBehindASilence(MSGID::S2C_PVE_BATTLE_END_RESP);
  EnterMissionOne();
  ASSERT_TRUE(Within(200, [&] { return Sent(MSGID::C2S_PVE_BATTLE_END) == 1 && relay_->played(); })) << Ids();
  eng_.events().ClearHistory();
  ASSERT_TRUE(Within(eng_.net().wait_timeout(), [&] { return Showing("CCommonDialogUI"); })) << Ids();
  EXPECT_THAT(Tooltips(), Contains("The server has not answered yet. Its answer is still awaited."));
  EXPECT_FALSE(Showing("CBattleResultPveUI"));
  ASSERT_TRUE(Tap("CCommonDialogUI/CCommonDialogPrefab/btn_goto"));
  ASSERT_TRUE(Within(10, [&] { return !InBattle(); }, 0.1)) << Ids();

  relay_->Release();
  const std::string handled = "Recv---------------\t" + std::to_string(MSGID::S2C_PVE_BATTLE_END_RESP) + "\t";
  ASSERT_TRUE(Within(5, [&] { return eng_.console().HasPart(handled); }, 0.1)) << Console();
  Within(1, [] { return false; }, 0.1);
  EXPECT_EQ(Sent(MSGID::C2S_PVE_BATTLE_END), 1);
  EXPECT_EQ(RaisedCount(EVTID::BATTLE_END), 0);
  EXPECT_FALSE(Showing("CBattleResultPveUI"));
  EXPECT_FALSE(InBattle());
  EXPECT_FALSE(eng_.console().HasPart("has no receiver"));
}

TEST_F(CampaignRoad, TheOverlayLandsOnlyInsideTheAreaSuppliesAfterwardsAndRetreatsOnTheSecondPress) {
  OpenTheMap();
  EnterMissionOne();
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(field && Showing("CBattleStartPveUI")) << Ids();
  const char* kSelected = "CBattleStartPveUI/CBattleStartPvePrefab/1[0]/14";
  EXPECT_TRUE(test_support::ControlShows(kSelected)) << "the main army item starts selected";
  EXPECT_EQ(test_support::TextAt("CBattleStartPveUI/CBattleStartPvePrefab/1[0]/5"), "0/10");

  // The deployment countdown starts at the alarm time, which is already the alarm colour.
  const int64_t alarm = g_game_client->parameter["VANO_PARM_ID_PVE_ALARM_TIME"].AsInt();
  ASSERT_EQ(field->init_battle_data().time_send_army_init.value_or(0), static_cast<double>(alarm));
  const engine::Control* prepare = ui_touch::Lookup("CBattleStartPveUI/CBattleStartCountdownPrefabprepare/1");
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->text, g_convert_time_to_str(static_cast<double>(alarm)));
  EXPECT_EQ(prepare->foreground, (engine::Color{1.0, 0.2118, 0.1529, 1}));

  // Outside the landing area: the tip, still selected, nothing sent.
  eng_.events().ClearHistory();
  ASSERT_TRUE(front_->Run("touch " + Screen(4000, 4000)));
  EXPECT_THAT(Tooltips(), ElementsAre("Deploy your army inside the green area."));
  EXPECT_TRUE(test_support::ControlShows(kSelected));
  ASSERT_TRUE(front_->Run("touch " + Screen(480, 480)));
  EXPECT_FALSE(test_support::ControlShows(kSelected));
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }, 0.05)) << Console();
  EXPECT_EQ(field->mgr_instruction->GetRecord().size(), 1u) << "exactly one landing";
  // The battle countdown follows at the next second, white above the alarm time.
  ASSERT_TRUE(Within(1.5, [&] { return test_support::ControlShows("CBattleStartPveUI/CBattleStartCountdownPrefabbattle/1"); },
                     0.1));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPveUI/CBattleStartCountdownPrefabprepare/1"));
  EXPECT_EQ(ui_touch::Lookup("CBattleStartPveUI/CBattleStartCountdownPrefabbattle/1")->foreground,
            (engine::Color{1, 1, 1, 1}));

  // At full strength the item answers with the tip and sends nothing.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CBattleStartPveUI/CBattleStartPvePrefab/1[0]/1"));
  EXPECT_THAT(Tooltips(), ElementsAre("Your army is at full strength."));
  EXPECT_FALSE(test_support::ControlShows(kSelected));

  // Three losses: without energy the tip and the effect; with energy for two, two casts of the
  // add-soldier skill; again within 20 seconds, the cooldown.
  const char* kItem = "CBattleStartPveUI/CBattleStartPvePrefab/1[0]/1";
  CBattleSkillDataMgr& skills = *field->mgr_fieldskill;
  eng_.Call("losses", [&] {
    CLogicTeam* team = field->GetPlayerTeamByIndex(1);
    for (int i = 0; i < 3; ++i) team->GetActorAt(i)->Dead();
  });
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerUnitAliveCountByIndex(1) == 7; }, 0.05));
  eng_.Call("energy", [&] { skills.SubEnergy(skills.GetTotalEnergy()); });
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kItem));
  EXPECT_THAT(Tooltips(), ElementsAre("Not enough energy."));
  EXPECT_EQ(test_support::TextAt("CBattleStartPveUI/CBattleStartPvePrefab/3"), "0") << "the energy label follows";
  EXPECT_TRUE(test_support::ControlShows("CBattleStartPveUI/CBattleStartPvePrefab/1[0]/110"));
  eng_.Call("energy", [&] { skills.AddEnergy(2 * skills.GetFixSkillConsumeEnergy()); });
  const std::size_t pending = field->mgr_instruction->PendingCount();
  ASSERT_TRUE(Tap(kItem));
  EXPECT_EQ(field->mgr_instruction->PendingCount(), pending + 2) << "two casts";
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_TEAM_SUPPLYED), 1);
  ASSERT_TRUE(Within(0.5, [&] { return field->mgr_instruction->PendingCount() == 0; }, 0.05));
  eng_.Call("energy", [&] { skills.AddEnergy(skills.GetFixSkillConsumeEnergy()); });
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kItem));
  EXPECT_THAT(Tooltips(), ElementsAre("Reinforcements are on their way."));

  // Retreat: one press waits 5 seconds for the second, then two presses retreat once.
  const char* kExit = "CBattleStartPveUI/CBattleStartPveExitPrefab/1";
  EXPECT_EQ(test_support::TextAt(kExit), "Retreat");
  ASSERT_TRUE(Tap(kExit));
  EXPECT_EQ(test_support::TextAt(kExit), "Press again to retreat (5)");
  Within(5.2, [] { return false; }, 0.1);  // the window passes
  EXPECT_EQ(test_support::TextAt(kExit), "Retreat");
  ASSERT_TRUE(Tap(kExit));
  ASSERT_GT(field->GetPlayerUnitAliveCountByIndex(1), 0);
  const int64_t pressed = field->logic().Frame();
  ASSERT_TRUE(Tap(kExit));
  EXPECT_EQ(test_support::TextAt(kExit), "Retreating");
  EXPECT_FALSE(Tap(kExit)) << "disabled once retreating";
  // On the next logic frames the retreat skill takes the player's teams off the field, and the
  // battle is lost as a retreat at once, long before its time runs out.
  ASSERT_TRUE(Within(1, [&] { return field->GetBattleResult().has_value(); }, 0.05)) << Console();
  for (const CLogicTeam* team : field->GetPlayerTeams()) EXPECT_EQ(team->GetActorCount(), 0) << "the teams withdrew";
  EXPECT_EQ(field->GetPlayerUnitAliveCountByIndex(1), 0);
  EXPECT_TRUE(field->IsBattleRetread());
  EXPECT_EQ(field->GetBattleResult(), false);
  const std::string end = ClientEnd("101");
  int64_t frame = 0;
  ASSERT_EQ(std::sscanf(end.c_str(), "lost frame %" SCNd64, &frame), 1) << end;
  EXPECT_GT(frame, pressed);
  EXPECT_LE(frame, pressed + 30) << "within a second of the press";
  ASSERT_TRUE(Within(30, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  ASSERT_EQ(Sent(MSGID::C2S_PVE_BATTLE_END), 1);
  EXPECT_EQ(LoopbackRoad::Sent<CProtoC2SPveBattleEnd>(MSGID::C2S_PVE_BATTLE_END).BattleResult, 1) << "reported lost";
  ASSERT_TRUE(Within(2, [&] { return test_support::ControlShows("CBattleResultPveUI/CBattleResultPvePrefab/9"); }, 0.1));
  EXPECT_EQ(test_support::TextAt("CBattleResultPveUI/CBattleResultPvePrefab/9"), "Defeat");
  ASSERT_TRUE(Within(3, [&] { return !Showing("CBattleStartPveUI"); }, 0.1)) << "closed with the result";
}

TEST_F(CampaignRoad, TheClientProgramListsTheMapAfterItsOpenEvent) {
  OpenTheMap();
  out_.clear();
  ASSERT_TRUE(front_->Run("screens"));
  EXPECT_THAT(out_, ::testing::Contains(::testing::HasSubstr("CPveMainUI")));
}

TEST_F(CampaignRoad, TheOverlayCastsTheFieldSkillSendsMercenariesAndListsTheObjectives) {
  OpenTheMap();
  EnterMissionOne();
  // The prepare screen listed the level's reconnaissance steps before the start.
  EXPECT_EQ(test_support::TextAt("CBattlePrepareUI/CBattlePrepareTargetPrefab/2[0]/1"), "Defeat the enemy squad");
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(field && Showing("CBattleStartPveUI")) << Ids();
  // In battle the objectives panel follows the board.
  ASSERT_TRUE(Showing("CBattleMissionUI")) << Ids();
  EXPECT_EQ(test_support::TextAt("CBattleMissionUI/CBattleMissionPrefab/2[0]/1"), "Defeat the enemy squad");
  EXPECT_EQ(test_support::TextAt("CBattleMissionUI/CBattleMissionPrefab/2[0]/5"), "0/1");

  // The bar: main army, sub army, the two slots' skills.
  const std::string bar = "CBattleStartPveUI/CBattleStartPvePrefab/1";
  ASSERT_NE(ui_touch::Lookup(bar + "[3]/1"), nullptr) << "a second skill slot";
  ASSERT_TRUE(front_->Run("touch " + Screen(480, 480)));
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }, 0.05)) << Console();
  const auto executed = [&](const char* kind) {
    const auto record = field->mgr_instruction->GetRecord();
    return std::count_if(record.begin(), record.end(), [&](const SInstructionRecord& r) { return r.type_name == kind; });
  };

  // The field skill: a forbidden point answers and keeps the item selected, a drag casts
  // nothing, a tap on open ground casts once and unselects.
  const std::string skill = bar + "[2]/";
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(skill + "1"));
  EXPECT_TRUE(test_support::ControlShows(skill + "8"));
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_ON_SKILL_SELECTED), 1);
  ASSERT_TRUE(front_->Run("touch " + Screen(-4000, -4000)));
  EXPECT_THAT(Tooltips(), ElementsAre("The skill cannot be cast there."));
  EXPECT_TRUE(test_support::ControlShows(skill + "8"));
  ASSERT_TRUE(front_->Run("drag " + Screen(700, 480) + " " + Screen(900, 700)));
  EXPECT_EQ(field->mgr_instruction->PendingCount(), 0u) << "a drag casts nothing";
  EXPECT_TRUE(test_support::ControlShows(skill + "8"));
  const int64_t energy = field->mgr_fieldskill->GetTotalEnergy();
  ASSERT_TRUE(front_->Run("touch " + Screen(700, 480)));
  EXPECT_EQ(field->mgr_instruction->PendingCount(), 1u);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PVE_CAST_SKILL_SUCCESS), 1);
  EXPECT_FALSE(test_support::ControlShows(skill + "8"));
  ASSERT_TRUE(Within(1, [&] { return executed("_CInstructionCastFieldSkill") == 1; }, 0.05));
  EXPECT_LT(field->mgr_fieldskill->GetTotalEnergy(), energy) << "paid when the cast ran";
  // The second slot has no skill: a tap there casts nothing and the item stays selected.
  ASSERT_TRUE(Tap(bar + "[3]/1"));
  ASSERT_TRUE(front_->Run("touch " + Screen(700, 480)));
  EXPECT_EQ(field->mgr_instruction->PendingCount(), 0u);

  // Mercenaries: the sub army item shows the ring; a finger held inside sends one at once and
  // then one at least every 0.1 s, the main army holding meanwhile.
  const std::string sub = bar + "[1]/";
  EXPECT_EQ(test_support::TextAt(sub + "4"), "100") << "200 mercenaries of 2 soldiers each";
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(sub + "1"));
  EXPECT_TRUE(test_support::ControlShows(sub + "14"));
  EXPECT_EQ(RaisedCount(EVTID::PVE_SUB_ARMY_SELECTED), 1);
  const auto [mx, my, mz] = field->GetPlayerTeamByIndex(1)->GetPosition();
  (void)mz;
  ASSERT_TRUE(front_->Run("hold " + Screen(mx + 100, my) + " 0.5"));
  EXPECT_EQ(RaisedCount(EVTID::PVE_PLAYER_SUB_ARMY_SENT), 1) << "one at once";
  Within(0.8, [] { return false; }, 0.03);
  const int sent = RaisedCount(EVTID::PVE_PLAYER_SUB_ARMY_SENT);
  EXPECT_GE(sent, 4);
  EXPECT_LE(sent, 6) << "no closer than 0.1 s apart";
  EXPECT_EQ(executed("_CInstructionCreateSecondaryActor"), sent);
  EXPECT_EQ(executed("_CInstructionTeamHolding"), 2) << "held, then released with the finger";
  EXPECT_EQ(test_support::TextAt(sub + "4"), std::to_string(100 - sent));
  EXPECT_TRUE(test_support::ControlShows(sub + "14")) << "still selected after the release";
  // A press outside the ring, with the quick cancel unlocked, unselects.
  ASSERT_TRUE(front_->Run("touch " + Screen(mx + 2000, my)));
  EXPECT_FALSE(test_support::ControlShows(sub + "14"));

  // The enemy comes on and the battle ends: the objectives close with its result.
  ASSERT_TRUE(Within(200, [&] { return Showing("CBattleResultPveUI"); })) << Ids();
  ASSERT_TRUE(Within(3, [&] { return !Showing("CBattleMissionUI"); }, 0.1)) << "closed with the result";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(CampaignRoad, TheSkillShadesBelowItsCostAndMercenariesStopAtTheCapOrWithoutTheMainArmy) {
  OpenTheMap();
  EnterMissionOne();
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(field && Showing("CBattleStartPveUI")) << Ids();
  auto& overlay = *dynamic_cast<CBattleStartPveUI*>(CUIManage::Singleton().GetUIController("CBattleStartPveUI"));
  CBattleHeroSubItemPrefab& item = *overlay.ui_main->sub_hero;
  const std::string bar = "CBattleStartPveUI/CBattleStartPvePrefab/1";
  const std::string skill = bar + "[2]/", sub = bar + "[1]/";

  // No main army yet: the sub army refuses and stays unselected.
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(sub + "1"));
  EXPECT_THAT(Tooltips(), ElementsAre("Deploy your main army before sending mercenaries."));
  EXPECT_FALSE(test_support::ControlShows(sub + "14"));
  ASSERT_TRUE(Tap(bar + "[0]/1"));
  ASSERT_TRUE(front_->Run("touch " + Screen(480, 480)));
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }, 0.05)) << Console();

  // Energy equal to the hero's skill cost: not shaded; one less: shaded, and without energy a
  // tap casts nothing and says nothing.
  CBattleSkillDataMgr& skills = *field->mgr_fieldskill;
  const int64_t cost = g_game_client->pve_battle_mgr->GetSelectedHero(1)->GetFieldSkillEnergy();
  eng_.Call("energy", [&] { skills.SubEnergy(skills.GetTotalEnergy() - cost); });
  EXPECT_FALSE(test_support::ControlShows(skill + "4"));
  EXPECT_FALSE(test_support::ControlShows(skill + "7"));
  eng_.Call("energy", [&] { skills.SubEnergy(1); });
  EXPECT_TRUE(test_support::ControlShows(skill + "4"));
  EXPECT_TRUE(test_support::ControlShows(skill + "7"));
  eng_.Call("energy", [&] { skills.SubEnergy(skills.GetTotalEnergy()); });
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(skill + "1"));
  ASSERT_TRUE(front_->Run("touch " + Screen(700, 480)));
  EXPECT_EQ(field->mgr_instruction->PendingCount(), 0u);
  EXPECT_THAT(Tooltips(), ::testing::IsEmpty());
  EXPECT_TRUE(test_support::ControlShows(skill + "8")) << "still selected";

  // Just beyond the ring but within the tolerance: the mercenary lands on the ring.
  const auto [mx, my, mz] = field->GetPlayerTeamByIndex(1)->GetPosition();
  (void)mz;
  ASSERT_TRUE(Tap(sub + "1"));
  EXPECT_FALSE(test_support::ControlShows(skill + "8")) << "one item selected at a time";
  ASSERT_TRUE(front_->Run("hold " + Screen(mx + 650, my) + " 0.05"));
  ASSERT_TRUE(Within(0.5, [&] { return !item.sending && field->mgr_instruction->PendingCount() == 0; }, 0.03));
  const auto landed = [&] {
    const auto record = field->mgr_instruction->GetRecord();
    for (auto r = record.rbegin(); r != record.rend(); ++r)
      if (r->type_name == "_CInstructionCreateSecondaryActor") return std::get<double>(r->fields.at("pos_x"));
    return 0.0;
  };
  EXPECT_NEAR(landed() - mx, 600, 1);
  // Beyond the band: the press is outside the ring and, with the quick cancel, unselects.
  EXPECT_TRUE(test_support::ControlShows(sub + "14")) << "the release keeps the selection";
  ASSERT_TRUE(front_->Run("touch " + Screen(mx + 750, my)));
  EXPECT_FALSE(test_support::ControlShows(sub + "14"));

  // Held until the cap of live mercenaries: sending stops, the hold ends, the item unselects.
  ASSERT_TRUE(Tap(sub + "1"));
  eng_.events().ClearHistory();
  // The ring is where the main army's display stands.
  const engine::Vec3 ring =
      std::dynamic_pointer_cast<CTeamObject>(g_fnGetDisplayObject(field->GetPlayerTeamByIndex(1)))->GetPosition();
  const double hx = ring.x, hy = ring.y;
  ASSERT_TRUE(front_->Run("hold " + Screen(hx - 300, hy) + " 10"));  // away from the enemy
  ASSERT_TRUE(Within(6, [&] { return !test_support::ControlShows(sub + "14"); }, 0.03))
      << field->GetPlayerUnitAliveCountByIndex(2) << " alive, " << item.left_num << " left";
  EXPECT_EQ(field->GetPlayerUnitAliveCountByIndex(2), item.team_num) << "50 soldiers of 2 a mercenary";
  EXPECT_EQ(RaisedCount(EVTID::PVE_PLAYER_SUB_ARMY_SENT), item.team_num - 1);
  EXPECT_TRUE(test_support::ControlShows(sub + "17")) << "the availability mask";
  ASSERT_TRUE(Within(0.5, [&] { return field->mgr_instruction->PendingCount() == 0; }, 0.03));
  const auto record = field->mgr_instruction->GetRecord();
  const auto last_hold = std::find_if(record.rbegin(), record.rend(),
                                      [](const SInstructionRecord& r) { return r.type_name == "_CInstructionTeamHolding"; });
  ASSERT_NE(last_hold, record.rend());
  EXPECT_FALSE(std::get<bool>(last_hold->fields.at("do_holding"))) << "the hold ends with the sending";
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(sub + "1"));
  EXPECT_THAT(Tooltips(), ElementsAre("Your mercenaries are at full strength."));
  // A mercenary lost, but the reserve used up.
  eng_.Call("reserve", [&] {
    item.left_num = 0;
    field->GetPlayerTeamByIndex(2)->GetActorAt(0)->Dead();
  });
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerUnitAliveCountByIndex(2) < item.team_num; }, 0.05));
  eng_.Call("refresh", [&] { overlay.ui_main->Refresh(); });
  EXPECT_TRUE(test_support::ControlShows(sub + "103"));
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(sub + "1"));
  EXPECT_THAT(Tooltips(), ElementsAre("No mercenaries are left."));
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(CampaignRoad, TheTutorialsUnlocksRevealTheHealSkillAndTheSupply) {
  OpenTheMap();
  // Guide 60 before its 14th action locks the heal skill, guide 550 not yet started the supply.
  std::optional<test_support::GuideAt> locks;
  locks.emplace(eng_, 60, 0, 20, std::initializer_list<int>{550});
  EnterMissionOne();
  ASSERT_TRUE(Showing("CBattleStartPveUI")) << Ids();
  auto& overlay = *dynamic_cast<CBattleStartPveUI*>(CUIManage::Singleton().GetUIController("CBattleStartPveUI"));
  const std::string main = "CBattleStartPveUI/CBattleStartPvePrefab/1[0]/", skill = "CBattleStartPveUI/CBattleStartPvePrefab/1[2]/";
  EXPECT_EQ(overlay.ui_main->main_skill->GetSize().first, 0) << "the locked heal skill takes no room";
  EXPECT_FALSE(test_support::ControlShows(main + "8"));
  EXPECT_FALSE(test_support::ControlShows(main + "11"));

  eng_.events().ClearHistory();
  ASSERT_TRUE(front_->Run("raise PVE_ENABLE_HEAL_SKILL"));
  EXPECT_EQ(overlay.ui_main->main_skill->GetSize(), overlay.ui_main->main_skill->GetInitSize());
  EXPECT_TRUE(ui_touch::Lookup(skill + "111")->fired);
  EXPECT_TRUE(test_support::ControlShows(skill + "2")) << "the main army hero's skill icon";
  EXPECT_FALSE(test_support::ControlShows(skill + "7"));
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_ABILITY_ENABLED), ElementsAre("3"));
  locks.reset();  // the heal unlocked; guide 550 before its first action keeps the supply locked
  locks.emplace(eng_, 550, 0);

  eng_.events().ClearHistory();
  ASSERT_TRUE(front_->Run("raise PVE_ENABLE_SUPPLY_ARMY"));
  locks.reset();  // as the tutorial's step does
  ASSERT_TRUE(Within(1, [&] { return RaisedCount(EVTID::GUIDE_ABILITY_ENABLED) == 1; }, 0.1));
  EXPECT_THAT(RaisedLines(EVTID::GUIDE_ABILITY_ENABLED), ElementsAre("1"));
  EXPECT_TRUE(ui_touch::Lookup(main + "110")->fired) << "the energy effect";
  EXPECT_TRUE(test_support::ControlShows(main + "8"));
  EXPECT_TRUE(test_support::ControlShows(main + "11"));
}

// The tutorial's first-stage hiding on the prepare screen; in the battle its supply condition,
// its values for the step texts and its health watch.
TEST_F(CampaignRoad, TheTutorialsPrepareHidingBattleConditionsValuesAndHealthWatch) {
  OpenTheMap();
  test_support::GuideAt tutorial(eng_, 999, 0);  // the tutorial on, no ability guide in its file
  const char* kExit = "CBattlePrepareUI/CBattlePrepareExitPrefab";
  const char* kHero = "CBattlePrepareUI/CBattlePrepareHeroPrefab/";
  EnterMissionOne([&] {
    eng_.events().ClearHistory();
    eng_.Call("hide", [] { g_guideFuncHideUIPVE_1_1(); });
    EXPECT_FALSE(CUIManage::Singleton().GetPrefabBySplashEx(kExit)->GetVisible());
    EXPECT_TRUE(g_guideFuncGetHideUIPrefab(CUIManage::Singleton().GetPrefabBySplashEx(kExit)));
    for (const char* id : {"2", "3", "4"}) EXPECT_FALSE(test_support::ControlShows(std::string(kHero) + id)) << id;
    auto* indicator = dynamic_cast<CGuideIndicatorUI*>(CUIManage::Singleton().GetUIController("CGuideIndicatorUI"));
    ASSERT_TRUE(indicator && indicator->IsShowing() && indicator->ui_main->mask_info);
    EXPECT_EQ(indicator->ui_main->mask_info->path, std::string(kHero) + "CBattlePrepareHeroItemPrefab_1/1");
    EXPECT_GT(indicator->ui_main->mask_info->w, 0) << "the first hero item";
    EXPECT_EQ(RaisedCount(EVTID::GUIDE_INDICATOR_OPEN), 1);
    eng_.Call("show", [] { g_guideFuncShowUIPVE_1_1(); });
    EXPECT_FALSE(g_guideFuncGetHideUIPrefab(CUIManage::Singleton().GetPrefabBySplashEx(kExit)));
    for (const char* id : {"2", "3", "4"}) EXPECT_TRUE(test_support::ControlShows(std::string(kHero) + id)) << id;
    eng_.Call("close", [] { CUIManage::Singleton().GetUIController("CGuideIndicatorUI")->Close(); });
  });
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(field && Showing("CBattleStartPveUI")) << Ids();
  EXPECT_EQ(g_guideFuncGetSoldierTypeName(), field->GetPlayerUnitDataByIndex(1)->GetSoldierName());
  EXPECT_FALSE(g_guideFuncGetSoldierTypeName().empty());
  EXPECT_EQ(g_guideFuncGetSoldierEnergyComsume(), std::to_string(field->mgr_fieldskill->GetFixSkillConsumeEnergy()));
  ASSERT_TRUE(front_->Run("touch " + Screen(480, 480)));
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerTeamByIndex(1) != nullptr; }, 0.05)) << Console();
  ASSERT_EQ(field->GetPlayerUnitInitCountByIndex(1), 10);
  eng_.Call("energy", [&] { field->mgr_fieldskill->AddEnergy(1000); });
  EXPECT_FALSE(g_guideFuncCheckSupplyArmy()) << "all alive";
  // 9 of 10 alive is more than seven eighths, 8 of 10 is not.
  const std::vector<CLogicActor*> actors = field->GetPlayerTeams().front()->GetActorArray();
  ASSERT_GE(actors.size(), 3u);
  eng_.Call("lose one", [&] { actors[0]->Dead(); });
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerUnitAliveCountByIndex(1) == 9; }, 0.05));
  EXPECT_FALSE(g_guideFuncCheckSupplyArmy());
  eng_.Call("lose two", [&] { actors[1]->Dead(); });
  ASSERT_TRUE(Within(1, [&] { return field->GetPlayerUnitAliveCountByIndex(1) == 8; }, 0.05));
  EXPECT_TRUE(g_guideFuncCheckSupplyArmy());

  // The watch fires once, at exactly 60 % health.
  eng_.events().ClearHistory();
  eng_.Call("watch", [] { g_guideFuncMonitorPveHpWarn(); });
  CLogicActor* hurt = field->GetPlayerTeams().front()->GetActorArray().back();
  eng_.Call("hurt", [&] { hurt->SetHP(hurt->GetMaxHP() * 6 / 10 + 1); });
  eng_.Advance(0.1);
  EXPECT_EQ(RaisedCount(EVTID::MONITOR_PVE_HP_WARN), 0) << "above 60 %";
  eng_.Call("hurt", [&] { hurt->SetHP(hurt->GetMaxHP() * 6 / 10); });
  eng_.Advance(0.1);
  eng_.Advance(0.1);
  EXPECT_EQ(RaisedCount(EVTID::MONITOR_PVE_HP_WARN), 1);
  eng_.Call("hurt", [&] { hurt->SetHP(1); });
  eng_.Advance(0.1);
  EXPECT_EQ(RaisedCount(EVTID::MONITOR_PVE_HP_WARN), 1) << "the watch stopped";
}

}  // namespace
