// The alliance war end to end: the chairman opens the war tab and sees the rallies with their
// countdowns, joins one with an army (the push files the own troop), reads a rally's scout
// report, and opens the battle log and one battle's detail, shares it and opens its replay list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

// Both prefixes end in a slash and are completed with control ids. kTab + "10" is a button of the
// tab itself, while kRow still needs the rally's id first: kRow + "8001/103" is control 103 in the
// row of rally 8001.
constexpr const char* kTab = "CAllianceWarUI/CAllianceWarPrefab/";
constexpr const char* kRow = "CAllianceWarUI/CAllianceWarPrefab/CAllianceWarItemPrefab_";

class AllianceWarEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("alliance_war.json");
    // Drops what entering the game raised, so the history a test looks at starts with its own
    // steps.
    eng_.events().ClearHistory();
  }
  // A control that is not there counts as not shown, so EXPECT_FALSE(Shown(...)) holds for a
  // hidden control and for a missing one alike.
  static bool Shown(const std::string& path) {
    const engine::Control* c = ui_touch::Lookup(path);
    return c && c->visible;
  }
  // Can be called repeatedly in one test: each call waits for a rally check newer than the last
  // one it counted. It relies on rally 8001 being listed, since that row's countdown is its sign
  // that the rows are drawn.
  void OpenWarTab() {
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(3));
    // Both halves are needed. The count alone says that the request arrived, not that its answer
    // was drawn, and the text alone could be a row left from an earlier opening. With checks_ at
    // 1, the second opening waits for a count of 2.
    ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_RALLY_CHECK) > checks_ && Text(std::string(kRow) + "8001/8") != "<none>"; }))
        << Ids();
    checks_ = server_->CountOf(MSGID::C2S_RALLY_CHECK);
    Settle();
  }
  // The rally checks the server had counted when the tab was last opened. A test that makes the
  // tab ask again compares with it, as the defence page's test does.
  int checks_ = 0;
};

TEST_F(AllianceWarEndToEnd, TheWarTabShowsTheRalliesAndJoiningSendsTheResponseWhosePushFilesTheOwnTroop) {
  OpenWarTab();
  // The people come from the other-player cache, whose reply redraws the rows.
  ASSERT_TRUE(Pump([&] {
    // Each try also moves the engine on by 0.05 s, so the wait does not rest on network polling
    // alone.
    eng_.Advance(0.05);
    return Text(std::string(kRow) + "8001/12") == "Archer";
  }));
  const std::string countdown = Text(std::string(kRow) + "8001/8");
  EXPECT_FALSE(countdown.empty());
  EXPECT_EQ(Text(std::string(kRow) + "8001/2"), "Lancer") << "the sponsor on the left";
  EXPECT_EQ(Text(std::string(kRow) + "8001/103"), "Join");
  EXPECT_EQ(Text(std::string(kRow) + "8001/202"), "Scout report");
  EXPECT_EQ(Text(std::string(kRow) + "8002/103"), "Dismiss") << "the own rally";
  EXPECT_EQ(Text(std::string(kRow) + "8001/101"), "1/5");
  // The countdown runs on the server's clock.
  eng_.server_clock().Set(eng_.server_clock().Now() + 2);
  // The server's clock has jumped two seconds; the engine then runs just over one, enough for a
  // label redrawn once a second to be redrawn. Only a difference is asked for, as the exact text
  // depends on when it was read.
  eng_.Advance(1.05);
  EXPECT_NE(Text(std::string(kRow) + "8001/8"), countdown);

  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "8001/103"));
  ASSERT_TRUE(Pump([&] { return Showing("CAssembleSelectTroopUI"); }));
  ASSERT_TRUE(ui_touch::Touch("CAssembleSelectTroopUI/CSelectTroopPrefab/1"));
  // The touch only sends the response. That the rally now has the player in it is known later,
  // from the role waited for below.
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_RALLY_RESPONSE) == 1; })) << Ids();
  const auto response = Sent<CProtoC2SRallyResponse>(MSGID::C2S_RALLY_RESPONSE);
  // value_or turns a field left out of the message into a plain mismatch, here "" against "8001",
  // instead of an exception.
  EXPECT_EQ(response.RallyId.value_or(""), "8001");
  EXPECT_EQ(response.ArmyId.value_or(0), 1);
  const CAllianceWarMgr& war = *g_game_client->alliance_war_mgr;
  ASSERT_TRUE(Pump([&] {
    // The entry is tested before its role is read, because the lookup can give null.
    const auto entry = war.GetRallyEntry("8001");
    return entry && entry->GetRoleType() == ERallyRoleType::Responder;
  }));
  EXPECT_FALSE(Showing("CAllianceWarUI")) << "the committed army closes every screen";

  // Back on the tab the row counts the own troop and offers no second response.
  OpenWarTab();
  EXPECT_EQ(Text(std::string(kRow) + "8001/101"), "2/5");
  EXPECT_FALSE(Shown(std::string(kRow) + "8001/103"));
  EXPECT_TRUE(server_->failures().empty());
}

// The rallies' times are the entry's: the war tab opened again a minute on counts on from where
// it was, not from the rally's whole time again.
TEST_F(AllianceWarEndToEnd, OpenedAgainAMinuteOnTheWarTabsRallyCountsOnFromWhereItWas) {
  // How far the server's time has already run past the account's server_time. The clock set below
  // starts from this value, so replacing it makes no jump of its own.
  const int64_t base = server_->Now() - server_->account().server_time;
  const auto started = std::chrono::steady_clock::now();
  // Shared because the clock function keeps its own copy of the pointer: writing 60 through this
  // one later moves the server's time too, and the value lives as long as either holder.
  const auto ahead = std::make_shared<double>(0);  // seconds the server's clock is put on
  server_->SetClock([base, started, ahead] {
    return static_cast<double>(base) + std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() +
           *ahead;
  });
  // The seconds a countdown "MM:SS" shows.
  const auto seconds = [](const std::string& shown) {
    return shown.size() == 5 ? std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3)) : -1;
  };
  OpenWarTab();
  const int first = seconds(Text(std::string(kRow) + "8001/8"));
  EXPECT_GT(first, 500) << Text(std::string(kRow) + "8001/8");
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  // The tab must be gone before it is opened again, or the second reading could come from the
  // screen that never closed.
  ASSERT_TRUE(Pump([&] { return !Showing("CAllianceWarUI"); }));

  *ahead = 60;
  // The client keeps its own copy of the server's time and its countdown runs on that, so both
  // clocks are put on by the same minute.
  eng_.server_clock().Set(eng_.server_clock().Now() + 60);
  OpenWarTab();
  // A first reading of 598 should now be about 538. The two seconds allowed cover the real time
  // spent between the readings; a countdown begun afresh would give a difference near 0.
  EXPECT_NEAR(first - seconds(Text(std::string(kRow) + "8001/8")), 60, 2) << Text(std::string(kRow) + "8001/8");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceWarEndToEnd, AScoutReportAndABattleLogDetailOpen) {
  OpenWarTab();
  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "8001/202"));
  const std::string title = "CAllianceWarScoutReportUI/CAllianceWarScoutReportPrefab/CAllianceWarScoutReportTitlePrefab/1";
  ASSERT_TRUE(Pump([&] { return Text(title) != "<none>"; })) << Ids();
  EXPECT_TRUE(Showing("CAllianceWarScoutReportUI"));
  EXPECT_NE(Text(title).find("Archer"), std::string::npos) << Text(title);
  EXPECT_EQ(server_->CountOf(MSGID::C2S_RALLY_LOOKUP_SPY_REPORT), 1);

  ASSERT_TRUE(ui_touch::Touch(std::string(kTab) + "10"));
  const std::string row = "CAllianceBattleLogUI/CAllianceBattleLogPrefab/CAllianceBattleLogItemPrefab_9010/";
  ASSERT_TRUE(Pump([&] { return Text(row + "14") != "<none>"; })) << Ids();
  EXPECT_EQ(Text(row + "14"), "Archer") << "an enemy rally on a member: the attacker on the enemy side";
  EXPECT_EQ(Text(row + "4"), "Lancer");
  ASSERT_TRUE(ui_touch::Touch(row + "104"));
  const std::string sides = "CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/CAllianceBattleLogCorpsInfoPrefab/";
  ASSERT_TRUE(Pump([&] { return Text(sides + "0") != "<none>"; })) << Ids();
  EXPECT_TRUE(Showing("CAllianceBattleLogDetailUI"));
  EXPECT_EQ(Text(sides + "12"), "Iron Wolves") << "the own alliance on the left";
  EXPECT_EQ(Sent<CProtoC2SAllianceBattleReportOneCheck>(MSGID::C2S_ALLIANCE_BATTLE_REPORT_ONE_CHECK).ReportId.value_or(""),
            "9010");
  EXPECT_EQ(Text(sides + "13"), "3");
  EXPECT_EQ(Text(sides + "24"), "8,000") << "the attackers' power on the right";

  // The army pairs, the own (defending) side on the left: the player's army first, then the
  // target's; the attackers' two armies on the right, the third row's right column empty.
  struct Pair {
    // The index in the detail's list "2[...]". The pairs start at item 3, so the third pair is
    // item 5.
    int item;
    const char *name, *power, *loss, *dealt, *suffered;
  };
  // Listed row by row, left before right, because the loop takes the column from the position. An
  // entry put in the middle would shift all later ones to the other side.
  const Pair pairs[] = {
      {3, "Knight", "3,000", "30.0%", "40.0%", "12.5%"}, {3, "Archer", "6,000", "25.0%", "50.0%", "60.0%"},
      {4, "Lancer", "5,000", "30.0%", "20.0%", "37.5%"}, {4, "Raider", "2,000", "25.0%", "50.0%", "40.0%"},
      {5, "Warden", "1,000", "30.0%", "40.0%", "50.0%"},
  };
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    const Pair& p = pairs[i];
    const std::string row = "CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/2[" + std::to_string(p.item) + "]/";
    // Even positions are column 1, odd ones column 2. Raider at position 3 is thus item 4, column
    // 2, and its name is read from "2[4]/211".
    const std::string column = std::to_string(i % 2 + 1);
    // The checks below are shared by all five armies, so a failure needs the row and column to
    // tell which one it was.
    SCOPED_TRACE(row + column);
    EXPECT_NE(Text(row + column + "11").find(p.name), std::string::npos) << Text(row + column + "11");
    EXPECT_EQ(Text(row + column + "06"), p.power);
    EXPECT_EQ(Text(row + column + "07"), p.loss);
    EXPECT_EQ(Text(row + column + "08"), p.dealt);
    EXPECT_EQ(Text(row + column + "09"), p.suffered);
  }
  EXPECT_FALSE(Shown("CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/2[5]/206"));
  EXPECT_EQ(Text("CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/2[6]/106"), "<none>") << "three pairs only";

  // Shared to the world channel with its link to the alliance replay list.
  const std::string detail = "CAllianceBattleLogDetailUI/CAllianceBattleLogDetailPrefab/";
  ASSERT_TRUE(ui_touch::Touch(detail + "1"));
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0") != nullptr; }));
  ASSERT_TRUE(ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_PLAYER_SHARE) == 1; })) << Ids();
  const auto share = Sent<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  EXPECT_EQ(share.SystemTid.value_or(0), 34);
  // Stops the test here when the list is empty, since back() on an empty list is undefined.
  ASSERT_FALSE(share.NClient2LogicChat.ChatExParm.empty());
  EXPECT_EQ(share.NClient2LogicChat.ChatExParm.back().Content.value_or(""), ">/24>/9010>/click_play_video_desc");

  // The replay list of its three single battles.
  Settle();
  ASSERT_TRUE(ui_touch::Touch(detail + "0"));
  ASSERT_TRUE(Pump([&] { return Showing("CMailBattleReportCorpsReplayUI"); })) << Ids();
  // The cast is unchecked, so it must follow the wait that saw this screen showing.
  auto* replay = static_cast<CMailBattleReportCorpsReplayUI*>(
      CUIManage::Singleton().GetUIController("CMailBattleReportCorpsReplayUI"));
  EXPECT_EQ(replay->ui_main->GetScrollListItemCount(replay->ui_main->scl_list), 3);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceWarEndToEnd, ARallyOnARivalBaseGoesThroughTheDialogAndTheTroopPickAndItsPushFilesIt) {
  ASSERT_TRUE(Pump([&] {
    const CGameStateMain* map = g_fnGetMainState();
    return map && map->loaded && map->GetSpot("2001");
  }));
  // The sponsor call takes only a target type; the base it aims at is the one selected here, whose
  // id 2001 comes back as the request's TargetId.
  g_fnGetMainState()->selected_hexa_object = g_fnGetMainState()->GetSpot("2001");
  bool started = false;
  eng_.Call("rally", [&] { started = CRallySponsor_SponsorEnemyPlayer(ERallyTargetType::Player); });
  ASSERT_TRUE(started);
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return Showing("CAssembleUI");
  })) << "once the owner's info has come";
  EXPECT_EQ(Text("CAssembleUI/CAssemblePrefab/4"), "Archer");
  ASSERT_TRUE(ui_touch::Touch("CAssembleUI/CAssemblePrefab/20"));
  ASSERT_TRUE(ui_touch::Touch("CAssembleUI/CAssemblePrefab/2"));
  ASSERT_TRUE(Pump([&] { return Showing("CAssembleSelectTroopUI"); }));
  EXPECT_EQ(Text("CAssembleSelectTroopUI/CSelectTroopPrefab/6"), "(X: 110  Y: 84)");
  ASSERT_TRUE(ui_touch::Touch("CAssembleSelectTroopUI/CSelectTroopPrefab/1"));
  // The confirmation is answered only if one has opened, so the test passes with or without it.
  if (eng_.dialogs().OpenCount() > 0) eng_.dialogs().TapOk();
  const CAllianceWarMgr& war = *g_game_client->alliance_war_mgr;
  ASSERT_TRUE(Pump([&] { return war.GetRallyEntry("2001") != nullptr; })) << Ids();
  const auto rally = Sent<CProtoC2SRally>(MSGID::C2S_RALLY);
  EXPECT_EQ(rally.TargetId.value_or(""), "2001");
  EXPECT_EQ(rally.UseTime.value_or(0), 600) << "the second waiting time";
  EXPECT_EQ(rally.Hostility.value_or(0), 1);
  EXPECT_EQ(war.GetRallyEntry("2001")->GetRoleType(), ERallyRoleType::Sponsor);
  const auto [start, end] = war.GetRallyEntry("2001")->GetRallyTime();
  EXPECT_EQ(end - start, 600) << "it waits the time the sponsor chose";
  // The war tab's check names it as the push did: it stays, counting down from ten minutes.
  OpenWarTab();
  // Looked up again after the tab's check, which could have replaced or dropped the entry.
  ASSERT_NE(war.GetRallyEntry("2001"), nullptr);
  EXPECT_EQ(war.GetRallyEntry("2001")->GetRallyTime(), std::pair(start, end));
  EXPECT_EQ(Text(std::string(kRow) + "2001/8"), "10:00") << Ids();
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceWarEndToEnd, TheDefencePagesEarlyWarningOpensWithTheAttackersArmy) {
  OpenWarTab();
  // OpenWarTab has just stored the count, so the wait below is met only by a check sent after this
  // touch.
  ASSERT_TRUE(ui_touch::Touch(std::string(kTab) + "1"));
  // The page's own check goes under the waiting mask: its answer lifts it.
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_RALLY_CHECK) > checks_ && Text(std::string(kRow) + "8003/102") != "<none>"; }))
      << Ids();
  Settle();
  EXPECT_EQ(Text(std::string(kRow) + "8003/203"), "Support");
  ASSERT_TRUE(ui_touch::Touch(std::string(kRow) + "8003/102"));
  const std::string title = "CEarlyWarningReportUI/CEarlyWarningReportPrefab/CEarlyWarningReportTitlePrefab/";
  ASSERT_TRUE(Pump([&] { return Showing("CEarlyWarningReportUI") && Text(title + "1") != "<none>"; })) << Ids();
  EXPECT_NE(Text(title + "1").find("Archer"), std::string::npos) << Text(title + "1");
  EXPECT_EQ(Text(title + "2"), "/l:X:110, Y:84/dreport_mail_coord<");
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
