// The alliance war manager: rallies filed by side with their troop counts and the player's role,
// the list reply and the pushes, the roles' requests and replies, a rally's scout report, and
// the battle log's list, one-report reply and shares.
#include "game/script/alliance/alliance_war_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/game_event.h"
#include "game/script/mail/report/report_scout.h"
#include "game/script/other_role_info.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "support/out_of_range.h"
#include "support/rally_records.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Takes the end before the start because the tests vary the end and leave the start at 1; the
// helper underneath wants the start first, so the two swap places here.
CProtoRallyMarchInfo Troop(const char* role, const char* march, int32_t end, int32_t start = 1) {
  return test_support::RallyTroop(role, march, start, end);
}

// Builds a rally that is running at 1700000000, the moment the tests treat as now: it opened a
// minute before and closes a minute after. The tests also count on the helper's defaults, a troop
// limit of 5 and a minimum power of 100, and on the sides, where 0 attacks and 1 defends. Without
// a scout report here, a test that wants one must set SpyReport itself.
CProtoRallyInfo Rally(const char* id, int side, const char* sponsor, const char* target,
                      std::vector<CProtoRallyMarchInfo> troops = {}) {
  CProtoRallyInfo r = test_support::RallyRec(id, side, 1, sponsor, target, std::move(troops));
  r.StartTime = 1700000000 - 60;
  r.EndTime = 1700000000 + 60;
  r.SpyReport = 0;
  return r;
}

// Feeds the manager through arriving messages, the way the server would, and then reads the
// rallies and battle logs it holds. The world map underneath is needed because the roles march to
// grid positions and the sponsor looks at the selected map object.
class AllianceWar : public test_support::WorldMapRoad {
 protected:
  // The base must be set up first, since the player and the engine used below come from it. The
  // history is cleared last, so that events raised while joining the alliance do not enter a
  // test's counts.
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_alliance.xml");
    Player().role_id = kRoleId;
    JoinAlliance();
    eng_.events().ClearHistory();
  }
  CAllianceWarMgr& War() { return *g_game_client->alliance_war_mgr; }
  CBattleLog& Log() { return *War().battle_log; }
  // Type 0 adds a rally or replaces the one held under the same id, and type 1 removes it. With
  // cut set the message arrives incomplete, to test that it is refused as a whole.
  void Notify(int type, const CProtoRallyInfo& rally, bool cut = false) {
    CProtoS2CRallyNotify push;
    push.UpdateType = type;
    push.RallyInfo = rally;
    Arrive(MSGID::S2C_RALLY_NOTIFY, push, cut);
  }
  // Sends a complete list. The manager drops what it held on both sides before it takes these, so
  // a test calls it once with all the rallies it needs.
  void CheckReply(std::vector<CProtoRallyInfo> rallies) {
    CProtoS2CRallyCheckResp reply;
    reply.SeeType = 0;
    for (auto& r : rallies) reply.RallyInfo.push_back(r);
    Arrive(MSGID::S2C_RALLY_CHECK_RESP, reply);
  }
  // Gives null when no rally is held under the id, which is how the tests check a refusal or a
  // removal.
  std::shared_ptr<CAllianceWarEntry> Entry(const char* id) { return War().GetRallyEntry(id); }
};

// On the attack side the sponsor counts as one arrived troop whether or not it is listed: rally 1
// lists it and has 1, rally 3 lists just 2008 and has 2. On the defence side sponsor and target
// are left out: rally 2 lists four troops, of which 2006 and 2007 count and 2007, whose end time
// has passed, has arrived.
TEST_F(AllianceWar, TroopCountsFollowTheSideAndTheArrivalsAndThePlayersRoleItsPlaceInTheRally) {
  const int32_t past = 1700000000 - 1, future = 1700000000 + 100;
  CheckReply({Rally("1", 0, "2001", "3001", {Troop("2001", "77", future)}),
              Rally("2", 1, "3001", "2005", {Troop("3001", "70", future), Troop("2006", "71", future),
                                             Troop("2007", "72", past), Troop("2005", "0", 0)}),
              Rally("3", 0, "2001", "3001", {Troop("2008", "0", future)}),
              Rally("4", 1, "3001", "1001", {Troop("1001", "0", 0)}),
              Rally("5", 0, "2001", "3001", {Troop("1001", "90", future)})});
  // Both pairs hold the number of troops first and the rally's troop limit second.
  struct Case {
    const char* id;
    std::pair<int64_t, int64_t> count, arrived;
    ERallyRoleType role;
  } cases[] = {
      {"1", {1, 5}, {1, 5}, ERallyRoleType::NotInvolved},  // the sponsor's troop alone
      {"2", {2, 5}, {1, 5}, ERallyRoleType::NotInvolved},  // neither the sponsor nor the target counts
      {"3", {2, 5}, {2, 5}, ERallyRoleType::NotInvolved},  // march "0" has arrived, end time or not
      {"4", {0, 5}, {0, 5}, ERallyRoleType::Sponsor},      // the player is the target
      {"5", {2, 5}, {2, 5}, ERallyRoleType::Responder},    // the own march is not held: arrived
  };
  for (const Case& c : cases) {
    // The assertion stops the test on a missing entry, because the checks after it go through the
    // pointer.
    const auto entry = Entry(c.id);
    ASSERT_TRUE(entry) << c.id;
    EXPECT_EQ(entry->GetTroopCount(), c.count) << c.id;
    EXPECT_EQ(entry->GetTroopCountArrived(), c.arrived) << c.id;
    EXPECT_EQ(entry->GetRoleType(), c.role) << c.id;
  }
  EXPECT_TRUE(Entry("4")->GetPlayerTroop()) << "the target's own troop is the player's";
  // A defender is not a responder: the target's troop is found as the player's own, yet the
  // responders list does not name the player.
  EXPECT_FALSE(Entry("4")->responders.me);
  EXPECT_FALSE(Entry("4")->AmIMarching());
  EXPECT_FALSE(Entry("5")->AmIMarching()) << "the world map holds no such march";
  EXPECT_TRUE(Entry("5")->IsWaiting());
  // Collects the rallies in which the player has a role. Rally 4 stands before rally 5 in the
  // reply, so the expected order 5, 4 shows that the attack side is walked before the defence
  // side.
  std::vector<std::string> relevant;
  for (const auto& e : War().GetPlayerRelavant()) relevant.push_back(e->rally_id);
  EXPECT_THAT(relevant, ElementsAre("5", "4")) << "the attack side first";
  // Sides are 0 and 1, so 2 gives null instead of an empty list. Side 1 holds rallies 2 and 4.
  EXPECT_EQ(War().GetRallyInfoSync(2), nullptr);
  EXPECT_EQ(War().GetRallyInfoSync(1)->size(), 2u);
}

// The history is cleared once after the first push, and the pushes after that share one count. A
// push that changes nothing must therefore raise no event, or the count at the end is off.
TEST_F(AllianceWar, PushesAddReplaceAndRemoveAndTheListReplyRefillsBothSides) {
  Notify(0, Rally("10", 1, "3001", "2005"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_WAR_UPDATE), ElementsAre("0"));
  eng_.events().ClearHistory();
  Notify(1, Rally("99", 0, "2001", "3001"));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_UPDATE), 0) << "an unknown id removes nothing";
  // The same id with another status: the entry is replaced and not doubled, and the new status 3
  // shows that the pushed values won.
  CProtoRallyInfo replaced = Rally("10", 1, "3001", "2005");
  replaced.Status = 3;
  Notify(0, replaced);
  EXPECT_EQ(Entry("10")->GetRallyStatus(), 3);
  Notify(0, Rally("11", 7, "3001", "2005"));
  EXPECT_FALSE(Entry("11")) << "a side that is none is ignored";
  Notify(0, Rally("12", 0, "3001", "2005"), true);
  EXPECT_FALSE(Entry("12")) << "an incomplete push is refused";
  // A side, sponsor and target that would be taken, with just the limit out of range, so the
  // refusal can come from nothing but the limit.
  CProtoRallyInfo negative = Rally("13", 0, "3001", "2005");
  negative.LimitCount = -5;
  Notify(0, negative);
  EXPECT_FALSE(Entry("13")) << "a troop limit below zero is refused";
  EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CRallyNotify>(
      MSGID::S2C_RALLY_NOTIFY, "CProtoRallyInfo.LimitCount -5 is out of range (0..)")));
  Notify(5, Rally("10", 1, "3001", "2005"));
  EXPECT_TRUE(Entry("10")) << "another update type changes nothing";
  // Six pushes came since the history was cleared, and one of them, the replacement of rally 10,
  // changed something. An event from a refused or ignored push would make this more than 1.
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_UPDATE), 1);

  // A reply for the attack side empties the defence side too.
  CheckReply({Rally("20", 0, "2001", "3001")});
  // Rally 10 was on the defence side and the reply lists just an attack rally, yet it is gone:
  // what a list reply does not name is no longer held.
  EXPECT_FALSE(Entry("10"));
  EXPECT_TRUE(Entry("20"));
  // The counterpart of the unknown id above: here the rally is held, so the same update type
  // removes it.
  Notify(1, Rally("20", 0, "2001", "3001"));
  EXPECT_FALSE(Entry("20"));
}

// A troop limit or a minimum power below zero, and a rally that ends before it starts, cannot be
// true: a push of one is refused with a line and the rally held under its id stays as it was; the
// figures at the edge are taken.
TEST_F(AllianceWar, ARallyFigureThatCannotBeTrueIsRefusedAndTheHeldRallyStays) {
  // Each row changes one figure, at its edge or one step past it. Zero troops, zero power and an
  // end equal to the start are taken; -1, -1 and an end one second early are refused. A null line
  // marks a row that must be taken.
  const struct {
    const char* what;
    int32_t limit_count, limit_power, start, end;
    const char* line;  // none: taken
  } cases[] = {
      {"no troops", 0, 100, 1700000000, 1700000100, nullptr},
      {"a troop limit below zero", -1, 100, 1700000000, 1700000100,
       "CProtoRallyInfo.LimitCount -1 is out of range (0..)"},
      {"no minimum power", 5, 0, 1700000000, 1700000100, nullptr},
      {"a minimum power below zero", 5, -1, 1700000000, 1700000100,
       "CProtoRallyInfo.LimitPower -1 is out of range (0..)"},
      {"an end at the start", 5, 100, 1700000000, 1700000000, nullptr},
      {"an end before the start", 5, 100, 1700000000, 1699999999,
       "CProtoRallyInfo.EndTime 1699999999 is below StartTime 1700000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the plain rally back at the start of each round, because a row that was taken leaves
    // its own figures in the entry.
    Notify(0, Rally("10", 1, "3001", "2005"));
    ASSERT_EQ(Entry("10")->limit_power, 100);
    // The held window starts at 1699999940 and the pushed ones at 1700000000. A push that was
    // refused after part of it had been copied would therefore show in the time, even in the rows
    // whose power is the same 100.
    const std::pair<int64_t, int64_t> held = Entry("10")->GetRallyTime();
    // Restoring the rally raised an update event, and an earlier row may have left its line in the
    // console; both must go before the push under test.
    eng_.console().Clear();
    eng_.events().ClearHistory();
    CProtoRallyInfo pushed = Rally("10", 1, "3001", "2005");
    pushed.LimitCount = c.limit_count;
    pushed.LimitPower = c.limit_power;
    pushed.StartTime = c.start;
    pushed.EndTime = c.end;
    Notify(0, pushed);
    if (!c.line) {
      EXPECT_EQ(Entry("10")->limit_power, c.limit_power);
      EXPECT_EQ(Entry("10")->end_time, c.end);
      continue;
    }
    EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CRallyNotify>(MSGID::S2C_RALLY_NOTIFY, c.line)));
    // The entry keeps its old values and no event is raised, so a window that is open on this
    // rally is not told to redraw for a refused push.
    EXPECT_EQ(Entry("10")->limit_power, 100);
    EXPECT_EQ(Entry("10")->GetRallyTime(), held);
    EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_WAR_UPDATE), 0);
  }
  // A stage outside ERallyStatus is refused as well, and the held stage stays.
  for (const int32_t status : {-1, 0, 1, 4, 5}) {
    SCOPED_TRACE(status);
    Notify(0, Rally("10", 1, "3001", "2005"));
    // Read after the plain rally is restored, so the held stage is the helper's default and not
    // the one taken in an earlier round.
    const int held = Entry("10")->GetRallyStatus();
    CProtoRallyInfo pushed = Rally("10", 1, "3001", "2005");
    pushed.Status = status;
    eng_.console().Clear();
    Notify(0, pushed);
    const bool taken = status >= 1 && status <= 4;
    EXPECT_EQ(Entry("10")->GetRallyStatus(), taken ? status : held);
    // Works in both directions: a refused stage must write its line, and a taken one must not.
    EXPECT_EQ(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CRallyNotify>(
                  MSGID::S2C_RALLY_NOTIFY, "CProtoRallyInfo.Status " + std::to_string(status) + " is out of range (1..4)")),
              !taken);
  }
}

// Each role follows the same path: confirming stores the rally's or the dialog's figures in the
// role, and picking a troop then sends the request from those stored figures. Confirming must come
// first, since the pick itself brings nothing but the army number.
TEST_F(AllianceWar, TheRolesSendTheirRequestsAndAFailedReplyShowsItsAssembleText) {
  Enter(EGameState::Main);
  CheckReply({Rally("30", 0, "2001", "3001", {Troop("2002", "0", 0)})});
  CAllianceWarMgr& war = War();
  war.rally_responder->ConfirmOperation(*Entry("30"), nullptr);
  EXPECT_EQ(war.rally_responder->target_grid_x, 4) << "responders march to the sponsor's side";
  // The sponsor, who is not listed, and troop 2002, whose march "0" counts as arrived, make 2.
  EXPECT_EQ(war.rally_responder->troop_count, 2);
  EXPECT_EQ(war.rally_responder->power_limit, 100);
  eng_.Call("pick", [&] { war.rally_responder->VirtualTroopSelected(3); });
  const auto responses = SentRecords<CProtoC2SRallyResponse>(MSGID::C2S_RALLY_RESPONSE);
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_EQ(responses[0].RallyId.value_or(""), "30");
  EXPECT_EQ(responses[0].ArmyId.value_or(0), 3);

  CProtoS2CRallyResponseResp failed;
  // Result 11 stands for a player who has already responded. The text is shown and the alliance
  // window stays open, so that the player can choose another rally.
  failed.Result = 11;
  Arrive(MSGID::S2C_RALLY_RESPONSE_RESP, failed);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAssembleErr.AlreadyResponded")));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_MAIN_CLOSE), 0);
  // The masks of the earlier request are cancelled before the next one, so that the second pick
  // starts from the same state as the first.
  eng_.net().CancelAllMasks();
  eng_.Call("pick", [&] { war.rally_responder->VirtualTroopSelected(3); });
  CProtoS2CRallyResponseResp ok;
  ok.Result = 0;
  Arrive(MSGID::S2C_RALLY_RESPONSE_RESP, ok);
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_MAIN_CLOSE), 1) << "a joined rally closes the alliance window";

  // The sponsor without a target sends nothing; the dismiss names the rally.
  eng_.net().CancelAllMasks();
  // Cancelling leaves the sponsor without a target. The result variable starts as true, so the
  // false checked below must come from the call.
  war.rally_sponsor->VirtualCancelOperation();
  bool sent = true;
  eng_.Call("pick", [&] { sent = war.rally_sponsor->SendSponsorMessageToServer(); });
  EXPECT_FALSE(sent);
  // The dialog's values go out unchanged, a negative power limit too.
  war.rally_sponsor->type = ERallyTargetType::Player;
  war.rally_sponsor->target_role = std::make_shared<const COtherPlayerRoleInfo>("2001");
  war.rally_sponsor->target_grid_x = 8;
  war.rally_sponsor->target_grid_y = 9;
  // The dialog gives the gathering time of 600 and the power limit of -5; the army is not known
  // until a troop is picked, and the request goes out then. The target and its position were set
  // in the role beforehand.
  war.rally_sponsor->ConfirmOperation(600, -5, 1);
  eng_.Call("pick", [&] { war.rally_sponsor->VirtualTroopSelected(2); });
  const auto rallies = SentRecords<CProtoC2SRally>(MSGID::C2S_RALLY);
  // The sent records reach back to the start of the test, so exactly one also proves that the
  // attempt without a target sent nothing.
  ASSERT_EQ(rallies.size(), 1u);
  EXPECT_EQ(rallies[0].TargetId.value_or(""), "2001");
  EXPECT_EQ(rallies[0].TargetType.value_or(0), 1);
  EXPECT_EQ(rallies[0].UseTime.value_or(0), 600);
  EXPECT_EQ(rallies[0].LimitPower.value_or(0), -5);
  EXPECT_EQ(rallies[0].ArmyId.value_or(0), 2);
  EXPECT_EQ(rallies[0].PostX.value_or(0), 8);
  eng_.net().CancelAllMasks();
  eng_.Call("dismiss", [&] { war.rally_sponsor->VirtualDismissOperation("30"); });
  const auto cancels = SentRecords<CProtoC2SCancelRally>(MSGID::C2S_CANCEL_RALLY);
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].RallyId.value_or(""), "30");
}

// Rally 31 has the troops of the defence case above: two count in total, 2006 on the way and 2007
// arrived. The support dialog must show 1, so it has to use the arrived count and not the total.
TEST_F(AllianceWar, ASupporterMarchesToTheTargetWithTheArrivedTroopsAndSendsItsArmyAsTheSupport) {
  Enter(EGameState::Main);
  const int32_t past = 1700000000 - 1, future = 1700000000 + 100;
  CheckReply({Rally("31", 1, "3001", "2005", {Troop("3001", "70", future), Troop("2006", "71", future),
                                              Troop("2007", "72", past), Troop("2005", "0", 0)})});
  CRallySupport& support = *War().rally_support;
  support.ConfirmOperation(*Entry("31"), nullptr);
  EXPECT_EQ(support.rally_id, "31");
  EXPECT_EQ(support.target_grid_x, 8) << "supporters march to the target's side";
  EXPECT_EQ(support.target_grid_y, 9);
  EXPECT_EQ(support.troop_count, 1) << "the troops that have arrived, not those on the way";
  EXPECT_EQ(support.troop_limit, 5);
  eng_.Call("pick", [&] { support.VirtualTroopSelected(4); });
  EXPECT_EQ(support.army_id, 4);
  const auto supports = SentRecords<CProtoC2SRallySupport>(MSGID::C2S_RALLY_SUPPORT);
  ASSERT_EQ(supports.size(), 1u);
  EXPECT_EQ(supports[0].RallyId.value_or(""), "31");
  EXPECT_EQ(supports[0].ArmyId.value_or(0), 4);
  // Responding and supporting are separate requests, and a support must not go out as a response
  // too.
  EXPECT_TRUE(SentRecords<CProtoC2SRallyResponse>(MSGID::C2S_RALLY_RESPONSE).empty());

  eng_.net().CancelAllMasks();
  // The argument here is a march id, 71 being the march of troop 2006, whereas the sponsor's
  // dismissal takes a rally id.
  eng_.Call("dismiss", [&] { support.VirtualDismissOperation("71"); });
  const auto recalls = SentRecords<CProtoC2SMarchRecall>(MSGID::C2S_MARCH_RECALL);
  ASSERT_EQ(recalls.size(), 1u) << "a supporter dismisses by recalling its march";
  EXPECT_EQ(recalls[0].Id.value_or(""), "71");
}

// The refusals are tried with the player's own base selected throughout. Two of them are silent,
// and just the missing alliance shows a text.
TEST_F(AllianceWar, TheSponsorRefusesWithoutAnAllianceAndOnTheOwnBase) {
  Enter(EGameState::Main);
  CProtoMapInfo own = Spot("1001", EHexaObjectType::MainBase, kBaseX, kBaseY);
  MapListArrives({Map().BlockOf(kBaseX, kBaseY)}, {own});
  // Gives the map time to take in the listed spot, so that it can be looked up and selected on the
  // next line.
  Tick(0.2);
  Map().selected_hexa_object = Map().GetSpot("1001");
  // Starts as true, so that a call that never assigned it could not pass for a refusal.
  bool started = true;
  eng_.Call("rally", [&] { started = CRallySponsor_SponsorEnemyPlayer(ERallyTargetType::Player); });
  EXPECT_FALSE(started) << "the own base";
  EXPECT_THAT(Tooltips(), IsEmpty());
  eng_.Call("rally", [&] { started = CRallySponsor_SponsorEnemyPlayer(ERallyTargetType::Territory); });
  EXPECT_FALSE(started) << "a base is no collection point";
  // An alliance id of "0" means no alliance. The own base is still selected, so the text that now
  // appears shows that the alliance is checked before the target.
  g_game_client->player_attribute->alliance_uid = "0";
  eng_.Call("rally", [&] { started = CRallySponsor_SponsorEnemyPlayer(ERallyTargetType::Player); });
  EXPECT_FALSE(started);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("jijie_sponsor_no_alliance")));
}

// The callbacks wait in the entry until a reply names its rally. A rally without a report answers
// at once with null and asks nothing, so a caller must be ready for its callback to run inside the
// call.
TEST_F(AllianceWar, AScoutReportIsAskedOnlyWhenTheRallyCarriesOneAndOneReplyServesEveryWaiter) {
  CProtoRallyInfo with = Rally("40", 0, "2001", "3001");
  with.SpyReport = 1;
  CheckReply({with, Rally("41", 0, "2001", "3001")});
  int answered = 0;
  bool got_nothing = false;
  eng_.Call("ask", [&] {
    Entry("41")->GetSpyReportAsyn([&](std::shared_ptr<CReportMailMsg> r) {
      ++answered;
      got_nothing = !r;
    });
  });
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(got_nothing);
  EXPECT_THAT(Sent(), IsEmpty()) << "no report: nothing is asked";

  std::vector<bool> reports;
  // Two waiters ask before a reply has come. Both requests go out, but the single reply below
  // answers both.
  for (int i = 0; i < 2; ++i) {
    eng_.net().CancelAllMasks();
    eng_.Call("ask", [&] { Entry("40")->GetSpyReportAsyn([&](std::shared_ptr<CReportMailMsg> r) { reports.push_back(r != nullptr); }); });
  }
  EXPECT_EQ(SentRecords<CProtoC2SRallyLookupSpyReport>(MSGID::C2S_RALLY_LOOKUP_SPY_REPORT).size(), 2u);
  CProtoS2CRallyLookupSpyReportResp reply;
  reply.Result = 0;
  // The reply is matched by this rally id. Mail kind 20002 is accepted as a scout report, while
  // 20005, tried below, is not.
  reply.RallyId = "40";
  CProtoMailInfo& mail = reply.MailInfo.emplace_back();
  mail.FunctionId = 20002;
  mail.ContentText = "{}";
  Arrive(MSGID::S2C_RALLY_LOOKUP_SPY_REPORT_RESP, reply);
  EXPECT_THAT(reports, ElementsAre(true, true));
  // Waiters are dropped once answered, so a later reply cannot call them again; this is why the
  // cases below ask anew each time.
  EXPECT_TRUE(Entry("40")->map_callback.empty());

  // A battle report kind gives nothing; a failed lookup shows its text and gives nothing.
  reports.clear();
  eng_.Call("ask", [&] { Entry("40")->GetSpyReportAsyn([&](std::shared_ptr<CReportMailMsg> r) { reports.push_back(r != nullptr); }); });
  reply.MailInfo.front().FunctionId = 20005;
  Arrive(MSGID::S2C_RALLY_LOOKUP_SPY_REPORT_RESP, reply);
  eng_.Call("ask", [&] { Entry("40")->GetSpyReportAsyn([&](std::shared_ptr<CReportMailMsg> r) { reports.push_back(r != nullptr); }); });
  // The mail stays in the reply on purpose: a failed result must give null even when a mail comes
  // with it.
  reply.Result = 5;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_RALLY_LOOKUP_SPY_REPORT_RESP, reply);
  EXPECT_THAT(reports, ElementsAre(false, false));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("ERallyLookupSpyReport.NoReport")));
}

TEST_F(AllianceWar, TheBattleLogListsByIdAsNumbersAndTheOneReportReplyCachesAndShares) {
  CProtoS2CAllianceBattleReportCheckResp list;
  // Of the two entries, 10 gets its text and 9 does not, so the checks can tell one entry from the
  // other.
  for (const char* id : {"9", "10"}) {
    CProtoBattleReportInfo& info = list.BattleReportInfo.emplace_back();
    info.ReportId = id;
    info.OffAllianceId = "5001";
    info.DefAllianceId = "6001";
    info.TargetType = 1;
    info.DefRoleId = "2001";
    info.DefRoleName = "Archer";
    info.DefBindName = 1;
  }
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list);
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_BATTLELOG_UPDATE), 1);
  ASSERT_EQ(Log().GetAllLogArray().size(), 2u);
  // For this target type the name shown is the defender's role name.
  EXPECT_EQ(CBattleLog::GetTargetNameIcon(*Log().GetLogById("9")).first, "Archer");
  EXPECT_EQ(Log().GetLogById("9")->AttackFlag(), 1);

  eng_.Call("ask", [&] { Log().RequestLogById("12 or 1", true); });
  EXPECT_THAT(Sent(), IsEmpty()) << "an id from a link that is no number is dropped";
  // The dropped id must not be remembered either, since the next report reply is filed under the
  // last id asked for.
  EXPECT_FALSE(Log().last_query_id);

  // The reply below is given no report id. The manager keeps the one asked for here, along with
  // the wish to share, and that is where the 10 in the detail event comes from.
  eng_.Call("ask", [&] { Log().RequestLogById("10", true); });
  CProtoS2CAllianceBattleReportOneCheckResp one;
  one.JsonData = "{}";
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
  EXPECT_THAT(RaisedLines(EVTID::SHARE_BATTLE_REPORT_OPEN), ElementsAre("1"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_BATTLELOG_DETAIL_UPDATE), ElementsAre("0 10"));
  EXPECT_TRUE(Log().GetShareBattleLog());
  EXPECT_EQ(Log().GetLogById("10")->battle_data_orignal_json, "{}") << "the entry caches the text too";
  // The wish to share is used up by one reply; otherwise the next plain look at a report would
  // open the share window too.
  EXPECT_FALSE(Log().is_share);

  // An empty text stores nothing and opens nothing, yet the detail hears of it.
  eng_.net().CancelAllMasks();
  eng_.Call("ask", [&] { Log().RequestLogById("9", true); });
  one.JsonData = "";
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_ONE_CHECK_RESP, one);
  EXPECT_EQ(RaisedCount(EVTID::SHARE_BATTLE_REPORT_OPEN), 0);
  // The detail window is told even without a text, so it does not go on waiting for report 9.
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_BATTLELOG_DETAIL_UPDATE), ElementsAre("0 9"));
  EXPECT_FALSE(Log().GetLogById("9")->battle_data_orignal_json);

  // Every list reply drops the cached texts.
  Arrive(MSGID::S2C_ALLIANCE_BATTLE_REPORT_CHECK_RESP, list);
  EXPECT_FALSE(Log().GetLogById("10")->battle_data_orignal_json);
}

}  // namespace
