// PvP replays as the replay list and the player drive them: the request, the viewer's side, the
// start screen's power, countdown and exit, the curtain's choices, and the failed replies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pvp/pvp_mgr.h"
#include "support/field_instance.h"
#include "support/game_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;

// Wraps the shared builder so that a test names just what matters here: the hero, the actor
// template, the headcount, the x position and the power as text. The power has to be set
// afterwards because the shared builder is not given it.
CProtoBattleSoldier Soldier(int32_t hero, int32_t actor, int32_t num, int32_t x, const char* power) {
  CProtoBattleSoldier s = test_support::Soldier("", 0, actor, num, x, 1200, {}, hero);
  s.PowerValParam = power;
  return s;
}

// Builds a successful reply holding one battle of two armies, the first with two soldier records
// and the second with one. Tests vary the length in seconds, where 0 means no recorded length, and
// the alliance of the second army; the first army keeps "0". Tests that need a broken battle
// change the returned message before sending it.
CProtoS2CGetPvpBattleDataResp Reply(const std::string& id, int32_t time, const std::string& second_alliance = "0") {
  CProtoS2CGetPvpBattleDataResp r;
  r.Result = 0;
  r.BattleId = id;
  CProtoBattleStartData data;
  data.RandSeed = 5;
  data.BattleTime = time;
  CProtoBattleStartArmy a, b;
  a.RoleId = "7001";
  a.AllianceUid = "0";
  a.BattleSoldier.push_back(Soldier(101, 1001, 10, 600, "7"));   // Unit 1: 70 / 120 -> 0
  a.BattleSoldier.push_back(Soldier(102, 5000, 13, 700, "9"));   // Unit 10: 1170 / 120 -> 9
  b.RoleId = "7002";
  b.AllianceUid = second_alliance;
  b.BattleSoldier.push_back(Soldier(201, 5000, 12, 4200, "10"));  // 1200 / 120 -> 10
  data.BattleStartArmy.push_back(a);
  data.BattleStartArmy.push_back(b);
  r.BattleStartData.push_back(data);
  return r;
}

// Shared by all the replay tests. The constructor loads the game at a fixed time together with the
// PvP texts, so each test starts with a loaded game and can compare labels with literal strings.
class PvpReplay : public test_support::GameRoad {
 protected:
  PvpReplay() : GameRoad("UTC") { LoadGameAt(1700000000, {"/language/lang_pvp.xml"}); }

  CPvpMgr& Pvp() { return *g_game_client->mgr_pvp; }
  // Counts the battle requests sent since the network log was last cleared, which lets a test show
  // that a held battle needs no new one.
  int Requests() { return SentCount(MSGID::C2S_GET_PVP_BATTLE_DATA); }
  // The reply to the request out, then the loading until the start screen shows.
  void Answer(const CProtoS2CGetPvpBattleDataResp& reply) {
    Arrive(MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, reply);
    Load();
  }
  // Steps the engine until the start screen shows, at most 100 steps of 0.05, which is 5 seconds.
  // It gives up silently, so callers check the screen themselves. It is also used alone, without a
  // reply, when a held battle is loaded again.
  void Load() {
    for (int i = 0; i < 100 && !Showing("CBattleStartPvpUI"); ++i) eng_.Advance(0.05);
  }
  bool Showing(const char* screen) { return test_support::ScreenShows(eng_, screen); }
  // Ends the running battle with a result of false, then gives the engine one short step in which
  // the curtain can open. A battle field must exist, as the pointer is used unchecked.
  void EndBattle() {
    eng_.Call("end", [] { g_fnGetBattleFieldInstance()->SetBattleResult(false); });
    eng_.Advance(0.01);
  }
};

TEST_F(PvpReplay, AReplayShowsBothSidesPowerTheCountdownAndTheViewersTroopsInBlue) {
  // The position in the list counts from 1, so 2 picks "12" out of the three.
  eng_.Call("replay", [&] { Pvp().StartOneOf({"11", "12", "13"}, 2); });
  EXPECT_EQ(Requests(), 1);
  Answer(Reply("12", 600));
  ASSERT_TRUE(Showing("CBattleStartPvpUI"));
  EXPECT_EQ(g_fnGetBattleFieldInstance()->GetBattleType(), EBattleType::Pvp);
  // The division is rounded down for each soldier record before adding: 70 / 120 gives 0 and 1170
  // / 120 gives 9, so the role has 9. Adding first would give 1240 / 120, which is 10, and this
  // check would fail.
  EXPECT_EQ(Pvp().GetRolePower("7001"), 9);
  EXPECT_EQ(Pvp().GetRolePower("7002"), 10);
  // A role that takes no part in the battle has power 0 rather than causing an error.
  EXPECT_EQ(Pvp().GetRolePower("9999"), 0);
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabLeft/3"), "9");
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpTimePrefab/1"), "10:00");
  // The viewer is the first army (no one of the player's): its list is blue, the other red.
  const auto* left = ui_touch::Lookup("CBattleStartPvpUI/CBattlePvpArmyPrefabLeft/0");
  const auto* right = ui_touch::Lookup("CBattleStartPvpUI/CBattlePvpArmyPrefabRight/0");
  ASSERT_TRUE(left && right && left->list() && right->list());
  EXPECT_EQ(left->list()->Count(), 2);
  // Row template 1 is the blue one and 0 the red one, so the template number tells which side the
  // viewer is on.
  EXPECT_EQ(left->list()->Get(0)->template_number(), 1);
  EXPECT_EQ(right->list()->Get(0)->template_number(), 0);
  // The bracket picks a row counted from 0, so this is the headcount of the first army's second
  // soldier record, 13.
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpArmyPrefabLeft/0[1]/2"), "13");
  // The blue rows share the formation editor's layout, whose select area picks nothing here.
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpArmyPrefabLeft/0[0]/3"));
  EXPECT_TRUE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpArmyPrefabLeft/0[0]/2"));
  // The countdown follows the battle's clock and stops at zero.
  eng_.Advance(600.2);
  eng_.Advance(0.05);  // the screen's next tick reads the clock the display scene ran to
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpTimePrefab/1"), "00:00");
}

// Exit needs two presses within five seconds. The label shows which press is awaited, and when the
// time runs out the first press is forgotten.
TEST_F(PvpReplay, OnePressOnExitAsksAgainForFiveSecondsTheSecondLeaves) {
  eng_.Call("replay", [&] { Pvp().StartOne("11"); });
  Answer(Reply("11", 0));
  ASSERT_TRUE(Showing("CBattleStartPvpUI"));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpTimePrefab/1")) << "no recorded length, no countdown";
  const std::string exit = "CBattleStartPvpUI/CBattleStartPvpExitPrefab/1";
  EXPECT_EQ(test_support::TextAt(exit), "Exit");
  ASSERT_TRUE(ui_touch::Touch(exit));
  EXPECT_EQ(test_support::TextAt(exit), "Exit? (5)");
  // Just over the five seconds, so the question has lapsed. The next press therefore counts as a
  // first one again, which is why two more presses follow before the battle is left.
  eng_.Advance(5.1);
  EXPECT_EQ(test_support::TextAt(exit), "Exit");
  ASSERT_TRUE(ui_touch::Touch(exit));
  ASSERT_TRUE(ui_touch::Touch(exit));
  eng_.Advance(0.1);
  // Checked after a further step so that the change of state can take effect. The leave event must
  // have been raised exactly once, although exit was pressed three times.
  EXPECT_NE(eng_.states().Current(), static_cast<int>(EGameState::Battle));
  EXPECT_EQ(RaisedCount(EVTID::GAME_STATE_BATTLE_ON_LEAVE), 1);
}

TEST_F(PvpReplay, TheCurtainOffersWhatTheListHoldsAndReplaysWithoutAskingAgain) {
  eng_.Call("replay", [&] { Pvp().StartOne("11"); });
  Answer(Reply("11", 300));
  // Raised while the replay is still running: the curtain has to look at the battle type carried
  // by the event, not just at the event itself.
  eng_.Call("campaign", [] { game::Raise(EVTID::BATTLE_END, static_cast<int>(EBattleType::Pve)); });
  eng_.Advance(0.01);
  EXPECT_FALSE(Showing("CBattleResultPvpUI")) << "a campaign's end opens no curtain";
  EndBattle();
  ASSERT_TRUE(Showing("CBattleResultPvpUI"));
  EXPECT_FALSE(Showing("CBattleStartPvpUI"));
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/0"));
  // Controls 1 and 2 are the next and previous battle. A list of one has neither, so both stay
  // hidden.
  EXPECT_FALSE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  EXPECT_FALSE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/2"));
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/3"));
  // Both logs are emptied so that the request count below covers the replay button alone and not
  // the first start.
  eng_.net().ClearCalls();
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CBattleResultPvpUI/CBattleResultPvpPrefab/0"));
  // No reply is delivered here: the start screen can come back only from the battle data already
  // held.
  Load();
  EXPECT_TRUE(Showing("CBattleStartPvpUI"));
  EXPECT_FALSE(Showing("CBattleResultPvpUI"));
  EXPECT_EQ(Requests(), 0) << "the battle is held";
  EXPECT_FALSE(eng_.net().IsInputBlocked()) << "no wait mask for a reload in place";
  // A new start of the same battle asks for it again.
  eng_.Call("replay", [&] { Pvp().StartOne("11"); });
  EXPECT_EQ(Requests(), 1);
}

TEST_F(PvpReplay, AFailedNextGoesBackToTheBattleShownAndOpensItsCurtainAgain) {
  eng_.Call("replay", [&] { Pvp().StartOneOf({"11", "12"}, 1); });
  Answer(Reply("11", 300));
  EndBattle();
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  // The position moves on as soon as the button is pressed, before any reply. A failure therefore
  // has to put it back, which is checked below.
  EXPECT_EQ(Pvp().current_battle_index(), 2);
  CProtoS2CGetPvpBattleDataResp failed;
  // Any value but 0 would do as a failure for this helper's replies, which use 0 for success; the
  // message carries no battle at all.
  failed.Result = 3;
  Arrive(MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, failed);
  eng_.Advance(0.01);
  EXPECT_THAT(Tooltips(), ElementsAre("The battle cannot be found"));
  EXPECT_EQ(Pvp().current_battle_index(), 1);
  // The battle shown before had already ended, so going back to it means opening its curtain, with
  // the next battle still on offer.
  EXPECT_TRUE(Showing("CBattleResultPvpUI"));
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  // A reply without armies, or cut short, counts as failed too.
  for (const bool cut : {false, true}) {
    // The press must land in both passes, so the second pass also proves that the first failure
    // brought the curtain back.
    ASSERT_TRUE(ui_touch::Touch("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
    CProtoS2CGetPvpBattleDataResp odd = Reply("12", 300);
    // The first pass sends a whole message whose battle has no armies; the second leaves the
    // armies in but cuts the message short.
    if (!cut) odd.BattleStartData[0].BattleStartArmy.clear();
    Arrive(MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, odd, cut);
    eng_.Advance(0.01);
    EXPECT_EQ(Pvp().current_battle_index(), 1) << cut;
  }
}

TEST_F(PvpReplay, AMateOfThePlayersAllianceInTheSecondArmyGivesTheViewOfTheSecondArmy) {
  // Set before the replay starts and equal to the alliance given to the second army in the reply
  // below, while the first army has "0".
  eng_.Call("alliance", [] { g_game_client->player_attribute->alliance_uid = "500"; });
  eng_.Call("replay", [&] { Pvp().StartOne("11"); });
  Answer(Reply("11", 300, "500"));
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetPlayerId(), "7002");
  // Camps are relative to the viewer: 1 for the viewer's side and -1 for the other, whatever the
  // order of the armies.
  EXPECT_EQ(field->GetUnitDataArray("7002").front()->GetCampId(), 1);
  EXPECT_EQ(field->GetUnitDataArray("7001").front()->GetCampId(), -1);
  // The second army stays on the right of the screen; only the row template changes, so its list
  // is now the blue one.
  EXPECT_EQ(ui_touch::Lookup("CBattleStartPvpUI/CBattlePvpArmyPrefabRight/0")->list()->Get(0)->template_number(), 1);
}

TEST_F(PvpReplay, TheReportsViewerInfoNamesASideAndASideWithoutSoldiersHasNoPanelOrList) {
  // Keyed by role id. Only the second side has an entry, whose name and "12" are expected on its
  // panel below.
  VideoPlayerInfoMap info{{"7002", CVideoBattlePlayerInfo{"Raider", "0", 0, "12"}}};
  CProtoS2CGetPvpBattleDataResp reply = Reply("11", 300);
  eng_.Call("replay", [&] { Pvp().StartOneOf({"11", "12", "13"}, 2, info); });
  Answer(reply);
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabRight/1"), "Raider");
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabRight/2"), "12");
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpRolePrefabRight/11"), "") << "no such hero in the table";
  // Each soldier lost refreshes the lists.
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  CLogicActor* first = field->GetTeamByIndex("7002", 1)->GetActorAt(0);
  // One death takes the second army's single row from 12 to 11. The short step afterwards lets the
  // screen redraw its list.
  eng_.Call("kill", [&] { first->Dead(); });
  eng_.Advance(0.05);
  EXPECT_EQ(test_support::TextAt("CBattleStartPvpUI/CBattlePvpArmyPrefabRight/0[0]/2"), "11");
  EndBattle();
  // The replay started at position 2 of 3, so there is a battle on either side of it.
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/1")) << "a next battle";
  EXPECT_TRUE(test_support::ControlShows("CBattleResultPvpUI/CBattleResultPvpPrefab/2")) << "a previous battle";

  // A battle of one side: the missing side shows neither panel nor list.
  ASSERT_TRUE(ui_touch::Touch("CBattleResultPvpUI/CBattleResultPvpPrefab/1"));
  CProtoS2CGetPvpBattleDataResp one = Reply("13", 300);
  // The army stays in the message with a headcount of 0, so this differs from a reply without
  // armies: the battle still loads, and only the empty side is left out.
  one.BattleStartData[0].BattleStartArmy[1].BattleSoldier[0].ActorNum = 0;
  Answer(one);
  ASSERT_TRUE(Showing("CBattleStartPvpUI"));
  EXPECT_TRUE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpRolePrefabLeft/3"));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpRolePrefabRight/1"));
  EXPECT_FALSE(test_support::ControlShows("CBattleStartPvpUI/CBattlePvpArmyPrefabRight/0"));
}

}  // namespace
