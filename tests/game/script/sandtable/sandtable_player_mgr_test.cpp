// The player's world-map manager and its records: figures at query time, the pushes and replies
// it keeps, the refusal tooltips, the map's sounds and icons and the shared map actions.
#include "game/script/sandtable/sandtable_player_mgr.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/script/player/player_properties.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_event.h"
#include "game/script/scene/hexagon_map.h"
#include "support/click_sound.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

using Pair = std::pair<int64_t, int64_t>;

// Compares the seconds with a small tolerance, since they come from distances and speeds, and the
// state exactly.
void ExpectLeft(std::pair<double, EMarchState> got, double seconds, EMarchState state) {
  EXPECT_NEAR(got.first, seconds, 1e-6);
  EXPECT_EQ(got.second, state);
}

// Gives the tests a player with a base at kBaseX, kBaseY on a game that has not entered the world
// map. Records are either built directly from messages or reach the manager through pushes and
// replies.
class SandtablePlayerMgrTest : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_map.xml");
    // Set-up may play sounds, so they are dropped here and Played starts empty.
    eng_.audio().ClearCalls();
  }
  CSandtablePlayerMgr& Mgr() { return *g_game_client->mgr_sandtable_player; }
  std::string Own() { return g_game_client->player_attribute->GetRoleIdString(); }

  // Builds a gathering at a point holding weight, by an army that can carry total. The speed is in
  // thousandths a second and counts from start.
  static CProtoCollectionDetails Gathering(const std::string& point, int32_t weight, int32_t total, int32_t speed,
                                           int64_t start) {
    CProtoCollectionDetails d;
    d.MapInfo = Spot(point, EHexaObjectType::CollectionPoint, kBaseX + 3, kBaseY, 1001);
    d.ResourceWeight = weight;
    d.TotalWeight = total;
    d.Speed = speed;
    d.StartTime = static_cast<uint32_t>(start);
    d.CurWeight = 0;
    d.RoleId = "0";
    d.AllianceId = "0";
    return d;
  }
  // Builds a march of 10 grid steps, a distance of 10000, at speed 100, so the whole way takes 100
  // seconds. PastPath is the distance already covered at ChangeTime, which is the present here.
  static CProtoMarchDetails March(const std::string& id, EMapMarchType type) {
    CProtoMarchDetails m;
    m.MarchBaseInfo.ID = id;
    m.MarchBaseInfo.MarchType = static_cast<int32_t>(type);
    m.MarchBaseInfo.FromX = kBaseX;
    m.MarchBaseInfo.FromY = kBaseY;
    m.MarchBaseInfo.ToX = kBaseX + 10;
    m.MarchBaseInfo.ToY = kBaseY;
    m.MarchBaseInfo.MarchSpeed = 100;
    m.MarchBaseInfo.ChangeTime = static_cast<uint32_t>(kNow);
    m.MarchBaseInfo.PastPath = 0;
    m.MarchBaseInfo.FunctionId = "1001";
    return m;
  }
  // Delivers a march push. In these tests type 0 adds the march and type 1 removes it.
  void MarchPush(int type, const CProtoMarchDetails& m) {
    CProtoS2CMarchNotify push;
    push.UpdateType = type;
    push.MarchDetails = m;
    Arrive(MSGID::S2C_MARCH_NOTIFY, push);
  }
  std::vector<std::string> Played() { return test_support::PlayedSounds(eng_); }
};

TEST_F(SandtablePlayerMgrTest, AGatheringCountsThousandthsAsIntegersAndAZeroSpeedHasNoTime) {
  CSandtablePlayerCollection g(Gathering("7001", 500, 800, 2000, kNow - 100));
  EXPECT_EQ(g.GetUid(), 7001u);
  // 2000 thousandths a second for 100 seconds give 200. The point keeps 500 - 200 = 300, which
  // takes another 150 seconds at 2 a second, and the whole 500 takes 250.
  EXPECT_EQ(g.GetCurResource(), 200);
  EXPECT_EQ(g.GetResourceWeight(), 300);
  EXPECT_EQ(g.GetResourceCanTake(), 500);
  EXPECT_EQ(g.GetLeftTime(), 150);
  EXPECT_EQ(g.GetCollectionTime(), 250);
  EXPECT_FALSE(g.IsFinished());
  EXPECT_EQ(g.GetName(), g_fnStringFormat("map_resource_crystal", 1));

  // 70 thousandths for 100 seconds are exactly 7. Rounding the speed to whole units before
  // multiplying would give 0.
  EXPECT_EQ(CSandtablePlayerCollection(Gathering("7001", 500, 800, 70, kNow - 100)).GetCurResource(), 7);
  // Full: nothing more to take, the rest of the point stays.
  CSandtablePlayerCollection full(Gathering("7001", 500, 300, 2000, kNow - 1000));
  // 1000 seconds at 2 a second would give 2000, but the army carries 300. It stops there and
  // leaves 200 of the 500 at the point.
  EXPECT_TRUE(full.IsFinished());
  EXPECT_EQ(full.GetResourceCanTake(), std::nullopt);
  EXPECT_EQ(full.GetResourceWeight(), 200);
  EXPECT_EQ(full.GetLeftTime(), 0);
  CSandtablePlayerCollection still(Gathering("7001", 500, 800, 0, kNow - 100));
  // The times are found by dividing by the speed, so a speed of zero needs its own answer, 0.
  EXPECT_EQ(still.GetCollectionTime(), 0);
  EXPECT_EQ(still.GetLeftTime(), 0);
}

TEST_F(SandtablePlayerMgrTest, MovingRecordsGiveTheirStateAtTheServerTime) {
  // Scout: 10 grid steps at 1000 a second, home at now + 30: 10 s each way.
  CProtoS2CSpySyn run;
  run.GUID = "18446744073709551615";  // 64-bit ids stay text
  run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + 10, run.ToY = kBaseY;
  run.SpyEndTime = std::to_string(kNow + 30);
  CSandtableScoutInfo scout(run);
  EXPECT_EQ(scout.uid, "18446744073709551615");
  EXPECT_NEAR(scout.GetTotalTime(), 10, 1e-9);
  // On the way out the time left counts to the turning point: 30 seconds to the end less 10 for
  // the way home give 20.
  ExpectLeft(scout.GetLeftTime(), 20.0, EMarchState::Forward);
  eng_.Advance(20);
  ExpectLeft(scout.GetLeftTime(), 10.0, EMarchState::Returning);  // exactly one way left: returning
  eng_.Advance(10);
  ExpectLeft(scout.GetLeftTime(), 0.0, EMarchState::Completed);

  // Transport: the leg to the base is the way back.
  CProtoTransportData t;
  t.TransportUid = "5";
  // The target is the player's own base, which marks this leg as the way back. It finishes at the
  // present second, so it counts as completed.
  t.FromPosX = kBaseX + 4, t.FromPosY = kBaseY, t.TarPosX = kBaseX, t.TarPosY = kBaseY;
  t.FinishTime = static_cast<uint32_t>(eng_.server_clock().Now());
  CSandtableTransportInfo back(t);
  ExpectLeft(back.GetLeftTime(), 0.0, EMarchState::Completed);
  // With a target away from the base the same finish time leaves the transport going forward with
  // no time left.
  t.TarPosX = kBaseX + 8;
  ExpectLeft(CSandtableTransportInfo(t).GetLeftTime(), 0.0, EMarchState::Forward);
  // A second after its finish the returning transport is no longer completed but invalid.
  eng_.Advance(1);
  EXPECT_EQ(back.GetLeftTime().second, EMarchState::Invalid);
}

// At exactly one way from its end a scouting run of 1 to 6 steps turns home, with its whole
// one-way time left; never "Forward, 0 s left".
TEST_F(SandtablePlayerMgrTest, AScoutTurnsHomeAtExactlyOneWayFromItsEndForOneToSixSteps) {
  for (int steps = 1; steps <= 6; ++steps) {
    SCOPED_TRACE(steps);
    // Read anew in each pass, because the pass before has moved the clock forward.
    const int64_t now = eng_.server_clock().Now();
    CProtoS2CSpySyn run;
    run.GUID = std::to_string(steps);
    run.FromX = kBaseX, run.FromY = kBaseY, run.ToX = kBaseX + steps, run.ToY = kBaseY;
    run.SpyEndTime = std::to_string(now + 2 * steps);
    CSandtableScoutInfo scout(run);
    EXPECT_EQ(scout.GetTotalTime(), steps);
    // Compared without a tolerance on purpose: at the turning point a tiny rounding error in the
    // one-way time would be enough to give the wrong state.
    EXPECT_EQ(scout.GetLeftTime(), std::make_pair(static_cast<double>(steps), EMarchState::Forward));
    eng_.Advance(steps);
    EXPECT_EQ(scout.GetLeftTime(), std::make_pair(static_cast<double>(steps), EMarchState::Returning));
    // The same way, the march time of the scout is whole.
    EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Scout, kBaseX + steps, kBaseY), steps);
  }
}

TEST_F(SandtablePlayerMgrTest, AnAttackMarchPlaysItsArrivalSoundOnceBelowFourSecondsAndAZeroSpeedIsUnknown) {
  CProtoMarchDetails m = March("61", EMapMarchType::Attack);
  m.MarchBaseInfo.PastPath = 9700;  // 300 of 10000 left at 100 a second
  CSandtablePlayerMarchInfo attack(m);
  EXPECT_NEAR(attack.GetTotalTime(), 100, 1e-9);
  ExpectLeft(attack.GetLeftTime(), 3.0, EMarchState::Forward);
  // A second query of the same march: the arrival sound was already played and must not come
  // again, which the single entry below shows.
  attack.GetLeftTime();
  EXPECT_THAT(Played(), ElementsAre("/sound/environment_outside_war_01.wav"));
  // The same distance left on a way home reads as returning and adds no arrival sound.
  m.MarchBaseInfo.MarchType = static_cast<int32_t>(EMapMarchType::ReturnBase);
  CSandtablePlayerMarchInfo home(m);
  ExpectLeft(home.GetLeftTime(), 3.0, EMarchState::Returning);
  EXPECT_EQ(Played().size(), 1u);
  // With no speed a time cannot be computed. Total and remaining time are 0, and the march reads
  // as forward although it is of the returning kind.
  m.MarchBaseInfo.MarchSpeed = 0;
  CSandtablePlayerMarchInfo standing(m);
  EXPECT_EQ(standing.GetTotalTime(), 0);
  ExpectLeft(standing.GetLeftTime(), 0.0, EMarchState::Forward);
}

// The sound waits for less than 4 seconds: a first query at exactly 4 is silent, the next below 4 plays.
TEST_F(SandtablePlayerMgrTest, AnAttackMarchAtExactlyFourSecondsLeftIsSilentUntilBelowFour) {
  CProtoMarchDetails m = March("62", EMapMarchType::Attack);
  m.MarchBaseInfo.PastPath = 9600;  // 400 of 10000 left at 100 a second
  CSandtablePlayerMarchInfo attack(m);
  ExpectLeft(attack.GetLeftTime(), 4.0, EMarchState::Forward);
  EXPECT_THAT(Played(), IsEmpty());
  // One second covers 100 of the remaining 400, so 3 seconds are left and the next query plays the
  // sound.
  eng_.Advance(1);
  ExpectLeft(attack.GetLeftTime(), 3.0, EMarchState::Forward);
  EXPECT_THAT(Played(), ElementsAre("/sound/environment_outside_war_01.wav"));
}

// The face shows from level 2; the soldier from level 1, as its kind's first level below level 5.
TEST_F(SandtablePlayerMgrTest, AWarningHerosFaceAndSoldierImagesShowByTheWarningLevel) {
  CProtoEarlyWarningHero hero;
  hero.HeroTid = 1, hero.HeroLevel = 12, hero.HeroQuality = 3, hero.SoldierTid = 1003, hero.SoldierNum = 10,
  hero.MaxSoldierNum = 20;
  // Soldier 1001 is the first level of the kind that 1003 belongs to. The two image sets stand for
  // the disguised and the true soldier.
  const CSoldierInfo::Images first = CSoldierInfo(1001).GetSoliderLvImageList();
  const CSoldierInfo::Images own = CSoldierInfo(1003).GetSoliderLvImageList();
  ASSERT_NE(first.bg, own.bg) << "the sample levels must differ for this test";
  // Runs from 0 to 6 to reach both sides of the thresholds at levels 1, 2 and 5.
  for (int32_t level = 0; level <= 6; ++level) {
    SCOPED_TRACE(level);
    const CEarlyWarningArmyHero h(level, hero);
    if (level < 2) {
      EXPECT_EQ(h.GetHeroIconWithQualityFrame(), std::nullopt);
    } else {
      ASSERT_TRUE(h.GetHeroIconWithQualityFrame());
      // The pair holds the face first and the quality's frame second.
      EXPECT_EQ(h.GetHeroIconWithQualityFrame()->second, CHeroInfo::GetQualityIcon(3));
      EXPECT_FALSE(h.GetHeroIconWithQualityFrame()->first.empty());
    }
    // From level 5 the soldier's own level is shown; below that the first level's images stand in
    // for it.
    const CSoldierInfo::Images& shown = level >= 5 ? own : first;
    if (level < 1)
      EXPECT_EQ(h.GetSoldierIconWithBg(), std::nullopt);
    else
      EXPECT_EQ(h.GetSoldierIconWithBg(), std::pair(shown.icon, shown.bg));
  }
  CProtoEarlyWarningHero none;
  // Level 5 would show the soldier, but a hero without data has none to show.
  EXPECT_EQ(CEarlyWarningArmyHero(5, none).GetSoldierIconWithBg(), std::nullopt) << "no data";
}

TEST_F(SandtablePlayerMgrTest, ALookedUpArmyBelowLevelTwoNamesItsCaptainUnknownAndANestFallsBackToTheLastRow) {
  CProtoS2CLookupEarlyWarningResp reply;
  reply.Level = 1;
  CProtoEarlyWarningArmy& army = reply.EarlyWarningArmy.emplace_back();
  CProtoEarlyWarningHero& hero = army.EarlyWarningHero.emplace_back();
  hero.HeroTid = 1, hero.HeroLevel = 12, hero.SoldierTid = 1001, hero.SoldierNum = 10, hero.MaxSoldierNum = 20;
  army.EarlyWarningHero.emplace_back();  // no hero: no data
  CEarlyWarningDetails details;
  details.SetData(reply);
  ASSERT_EQ(details.army_array.size(), 1u);
  const CEarlyWarningArmy& a = details.army_array[0];
  // The captain is the army's first hero. At level 1 the hero's name is withheld, so a general
  // unknown name is shown.
  EXPECT_EQ(a.GetCaptainName(), g_fnStringFormat("mail_report_scout_unknown_hero_name"));
  EXPECT_TRUE(a.hero_array[0].data_valid);
  EXPECT_EQ(a.hero_array[0].GetSoldierNumber(), std::nullopt) << "counts show from level 3";
  EXPECT_FALSE(a.hero_array[1].data_valid);
  EXPECT_EQ(a.hero_array[1].GetHeroName(), std::nullopt);
  // The same reply at level 3 unlocks the names and the counts, and setting it again must replace
  // the army and not append a second one.
  reply.Level = 3;
  details.SetData(reply);
  EXPECT_EQ(details.army_array.size(), 1u) << "rebuilt, not added to";
  EXPECT_EQ(details.army_array[0].GetCaptainName(), details.army_array[0].hero_array[0].GetHeroName());
  // The pair is the present number of soldiers and the largest possible one.
  EXPECT_EQ(details.army_array[0].hero_array[0].GetSoldierNumber(), Pair(10, 20));

  CProtoMapEnemy enemy;
  enemy.Tid = 2;
  EXPECT_EQ(CNestInfo(enemy).GetLevel(), 2);
  // The nest table has no row 999, so the lookup falls back to its last row, which has level 5 and
  // buff 2000.
  enemy.Tid = 999;
  EXPECT_EQ(CNestInfo(enemy).GetLevel(), 5) << "the last row";
  EXPECT_EQ(CNestInfo(enemy).GetBuffId(), 2000);
}

// Fills the manager from the message received on entering the game and checks each table through
// its queries. Nothing has changed from the player's view at that moment, so no event and no sound
// may come of it.
TEST_F(SandtablePlayerMgrTest, TheEnterReplyFillsEveryTableWithoutSoundOrEvent) {
  CProtoLogic2ClientPickRoleEnterGameResp r;
  r.MarchDetails.push_back(March("61", EMapMarchType::Collection));
  r.CollectionDetails.push_back(Gathering("7001", 500, 800, 2000, kNow));
  CProtoS2CSpySyn& run = r.SpyList.S2CSpySyn.emplace_back();
  // The run belongs to the player and ends in 600 seconds, so the player's scout is taken for the
  // whole test.
  run.GUID = "81", run.RoleId = Own(), run.SpyEndTime = std::to_string(kNow + 600);
  CProtoTransportData& t = r.TransportList.TransportData.emplace_back();
  t.TransportUid = "91", t.LaunchRole = Own(), t.FinishTime = static_cast<uint32_t>(kNow + 60);
  CProtoS2CSpyCd& cd = r.SpyCdList.S2CSpyCd.emplace_back();
  // The cooldown for scouting role 2002 began 100 seconds ago.
  cd.RoleId = "2002", cd.StartTime = std::to_string(kNow - 100);
  // Two warnings share the uid 444 and differ in type. The table key joins both, as in 0#444 and
  // 1#444, so neither overwrites the other.
  for (int type : {0, 1}) {
    CProtoEarlyWarningInfo& w = r.EarlyWarningInfo.emplace_back();
    w.Type = type, w.Uid = "444", w.Time = 30, w.TotalTime = 100;
  }
  r.MapEnemy.Tid = 3, r.MapEnemy.PosX = 5, r.MapEnemy.PosY = 6;
  eng_.events().ClearHistory();
  Call([&] { Mgr().InitFromGameMessage(r); });
  EXPECT_THAT(RaisedIds(), IsEmpty());
  EXPECT_THAT(Played(), IsEmpty());
  EXPECT_TRUE(Mgr().GetMarchInfoById("61"));
  EXPECT_TRUE(Mgr().GetCollectionInfoById("7001"));
  EXPECT_FALSE(Mgr().ScoutAvailable());
  EXPECT_FALSE(Mgr().TransportAvailable());
  EXPECT_TRUE(Mgr().AnyArmyUnderWay());
  EXPECT_FALSE(Mgr().CanScoutRole("2002")) << "100 s into a 300 s cooldown";
  EXPECT_TRUE(Mgr().CanScoutRole("2003"));
  // Brings the cooldown to exactly 300 seconds, at which point scouting the role is allowed again.
  eng_.Advance(200);
  EXPECT_TRUE(Mgr().CanScoutRole("2002"));
  EXPECT_THAT(Mgr().GetEarlyWarningInfoTable(), ElementsAre(testing::Key("0#444"), testing::Key("1#444")));
  // A warning of type 1 has no countdown and gives zeros, though its message carried the same
  // times as the other one.
  EXPECT_EQ(Mgr().GetEarlyWarningInfo("1#444")->GetLeftTime(), Pair(0, 0));
  // 30 of 100 seconds had passed on entry and 200 more since, so 100 - 230 = -130.
  EXPECT_EQ(Mgr().GetEarlyWarningInfo("0#444")->GetLeftTime(), Pair(-130, 100))
      << "not clamped once due";
  EXPECT_TRUE(Mgr().IsNecessaryMarch("444")) << "warned of";
  // The uid 81 is the player's own scout, which counts as necessary without a warning.
  EXPECT_TRUE(Mgr().IsNecessaryMarch("81"));
  EXPECT_FALSE(Mgr().IsNecessaryMarch("555"));
  EXPECT_EQ(Mgr().GetNestInfo()->GetGrid(), std::pair(5, 6));
}

TEST_F(SandtablePlayerMgrTest, MarchPushesKeepTheMarchesAndSoundByKindAndState) {
  eng_.events().ClearHistory();
  MarchPush(0, March("61", EMapMarchType::ReturnBase));
  // Both marches are added while the player is in the city, where a new march makes no sound.
  MarchPush(0, March("62", EMapMarchType::Attack));
  EXPECT_THAT(Played(), IsEmpty()) << "the new-march sound is for the world map";
  EXPECT_EQ(Mgr().GetPlayerMarchInfoArray().size(), 2u);
  MarchPush(1, March("61", EMapMarchType::ReturnBase));
  EXPECT_THAT(Played(), ElementsAre("/sound/transfer_gate_02.wav")) << "a return plays in the city too";
  // Removing an attack march is silent in the city, so the return's sound stays the single one.
  MarchPush(1, March("62", EMapMarchType::Attack));
  MarchPush(1, March("63", EMapMarchType::Attack));  // unknown: ignored
  EXPECT_EQ(Played().size(), 1u);
  EXPECT_TRUE(Mgr().GetRoleMarchTable().empty());
  // Two marches added and two removed raise one update each. The push about the unknown march 63
  // raises none.
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_MARCH_UPDATE), 4);

  // A cut push changes nothing.
  CProtoS2CMarchNotify push;
  push.UpdateType = 0;
  push.MarchDetails = March("64", EMapMarchType::Attack);
  Arrive(MSGID::S2C_MARCH_NOTIFY, push, /*cut=*/true);
  // The refused push leaves no march behind and writes a console line that names the handler.
  EXPECT_FALSE(Mgr().GetMarchInfoById("64"));
  EXPECT_THAT(eng_.console().Lines(), Contains(HasSubstr("CSandtablePlayerMgr::HandleMarchNotify refuses the incomplete")));
}

TEST_F(SandtablePlayerMgrTest, GatheringAndWarningPushesAndTheirKeys) {
  eng_.events().ClearHistory();
  CProtoS2CCollectionNotify push;
  // Type 1 removes a gathering. Nothing is stored for this point, yet the update event is raised.
  push.UpdateType = 1;
  push.CollectionDetails = Gathering("7009", 500, 800, 2000, kNow);
  Arrive(MSGID::S2C_COLLECTION_NOTIFY, push);
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_COLLECTION_UPDATE), 1) << "a delete for a point not gathered at";
  // The same details with type 0 now add the gathering, which also counts as an army under way.
  push.UpdateType = 0;
  Arrive(MSGID::S2C_COLLECTION_NOTIFY, push);
  EXPECT_TRUE(Mgr().GetCollectionInfoById("7009"));
  EXPECT_TRUE(Mgr().AnyArmyUnderWay());

  CProtoS2CAddEarlyWarning add;
  for (int type : {0, 1}) {
    CProtoEarlyWarningInfo& w = add.EarlyWarningInfo.emplace_back();
    w.Type = type, w.Uid = "444", w.Time = 30, w.TotalTime = 100;
  }
  Arrive(MSGID::S2C_ADD_EARLY_WARNING, add);
  // Two warnings came in one push, and the alarm sounds once for both.
  EXPECT_THAT(Played(), ElementsAre("/sound/warning.wav"));
  // 30 of the 100 seconds had passed when the push arrived, so 70 are left, and 60 after another
  // ten.
  EXPECT_EQ(Mgr().GetEarlyWarningInfo("0#444")->GetLeftTime(), Pair(70, 100));
  eng_.Advance(10);
  EXPECT_EQ(Mgr().GetEarlyWarningInfo("0#444")->GetLeftTime(), Pair(60, 100));
  CProtoS2CDelEarlyWarning del;
  // Type and uid name the warning together, so the other one with uid 444 stays.
  del.Type = 1;
  del.Uid = "444";
  Arrive(MSGID::S2C_DEL_EARLY_WARNING, del);
  EXPECT_THAT(Mgr().GetEarlyWarningInfoTable(), ElementsAre(testing::Key("0#444")));
}

TEST_F(SandtablePlayerMgrTest, RefusalsShowTheirKeyAndChangeNothing) {
  // Each case names a result table, a code in it and the text key expected for it. An empty key
  // means that the refusal has no tooltip.
  struct Case {
    const char* table;
    int code;
    const char* key;
  } cases[] = {{"ECollectionErr", 6, "out_of_range"},
               {"EMarchErr", 6, ""},
               {"EMarchErr", 4, ""},
               {"ESpyErr", 8, "spy_same_alliance"},
               {"ETransportErr", 12, "transport_unknown_err"},
               {"EAttackErr", 6, "attack_sheild"},
               {"EAttackNestErr", 7, "EAttackNestErr.InBattle"},
               {"EnumLookupEarlyWarningErr", 5, "EnumLookupEarlyWarningErr.NoPrivilege"},
               {"ECollectionErr", 0, ""},
               {"ECollectionErr", 42, ""}};
  for (const Case& c : cases) EXPECT_EQ(g_fnSandtableResultKey(c.table, c.code), c.key) << c.table << " " << c.code;

  eng_.events().ClearHistory();
  // The request goes out before its refusal arrives, as in play. Code 6 of the collection table
  // becomes the out_of_range tooltip, and no gathering is stored.
  Call([&] { Mgr().SendStartCollection(7001, 1, 0); });
  CProtoS2CStartCollectionResp refused;
  refused.Result = 6;
  Arrive(MSGID::S2C_START_COLLECTION_RESP, refused);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("out_of_range")));
  EXPECT_TRUE(Mgr().GetCollectionInfo().empty());

  eng_.events().ClearHistory();
  Call([&] { Mgr().SendMarchRecall("61"); });
  CProtoS2CMarchRecallResp no_recall;
  // In the march table code 6 has no key, so the refused recall shows nothing. The request itself
  // still went out with the march's id.
  no_recall.Result = 6;
  Arrive(MSGID::S2C_MARCH_RECALL_RESP, no_recall);
  EXPECT_THAT(Tooltips(), IsEmpty());
  const auto recalls = SentRecords<CProtoC2SMarchRecall>(MSGID::C2S_MARCH_RECALL);
  ASSERT_EQ(recalls.size(), 1u);
  EXPECT_EQ(recalls[0].Id.value_or(""), "61");
}

TEST_F(SandtablePlayerMgrTest, ACheckSwapsTheLookedAtRecordAndALookupOpensTheReport) {
  CProtoS2CCollectionNotify push;
  push.UpdateType = 0;
  // The player gathers at 7002, so the manager already holds the full record of that point.
  push.CollectionDetails = Gathering("7002", 500, 800, 2000, kNow);
  Arrive(MSGID::S2C_COLLECTION_NOTIFY, push);
  // Plants a record of another point as the one looked at, so the test can see it replaced.
  Mgr().check_collection = std::make_shared<CSandtablePlayerCollection>(Gathering("7001", 1, 1, 1, kNow));
  Call([&] { Mgr().SendCheckCollection(7002); });
  // The record is swapped on sending, before a reply arrives, because the player's own gathering
  // is already known.
  EXPECT_EQ(Mgr().GetCheckCollection(), Mgr().GetCollectionInfoById("7002")) << "own gathering at B";
  CProtoS2CCheckCollectionResp failed;
  failed.Result = 2;
  Arrive(MSGID::S2C_CHECK_COLLECTION_RESP, failed);
  EXPECT_EQ(Mgr().GetCheckCollection(), Mgr().GetCollectionInfoById("7002")) << "a failed check keeps it";
  // There is no own record for 7003, so the old one is dropped at once and the details of 7002 are
  // not shown for another point.
  Call([&] { Mgr().SendCheckCollection(7003); });
  EXPECT_EQ(Mgr().GetCheckCollection(), nullptr) << "not gathered at";

  eng_.events().ClearHistory();
  Call([&] { Mgr().LookupEarlyWarning(0, "444"); });
  CProtoS2CLookupEarlyWarningResp reply;
  reply.Result = 0, reply.Type = 0, reply.Uid = "444", reply.Level = 2;
  Arrive(MSGID::S2C_LOOKUP_EARLY_WARNING_RESP, reply);
  // The event carries the warning's type, its uid and the joined key, which is also the key the
  // details are stored under.
  EXPECT_THAT(RaisedLines(EVTID::EARLY_WARNING_REPORT_OPEN), ElementsAre("0 444 0#444"));
  EXPECT_TRUE(Mgr().GetEarlyWarningDetails("0#444"));
}

TEST_F(SandtablePlayerMgrTest, IconsTheShieldDialogAndTheJumpToTheNest) {
  // Icon 0 and icon 25 have no image and give an empty path, while 24 still has one.
  EXPECT_EQ(g_fnGetSandtableIcon(0), "");
  EXPECT_EQ(g_fnGetSandtableIcon(25), "");
  EXPECT_EQ(g_fnGetSandtableIcon(7), "/image/gui_2/shapan_icon_15.png");
  EXPECT_EQ(g_fnGetSandtableIcon(24), "/image/gui_2/zjm_icon_8.png");
  EXPECT_EQ(g_fnGetResourceIconEnum(2), ESandtableIcon::Resource2);
  EXPECT_EQ(g_fnGetResourceIconEnum(4), ESandtableIcon::ResourceReserve);

  int runs = 0;
  // The action runs inside the call when no shield is active. With a shield it waits for the
  // player's OK.
  Call([&] { g_fnSheildDialog([&] { ++runs; }); });
  EXPECT_EQ(runs, 1) << "no shield: at once";
  EXPECT_EQ(eng_.dialogs().Shown(), nullptr);
  // Switches on the buff that the dialog takes for a shield, by setting its status directly.
  g_game_client->mgr_buff->GetBuffById(2001)->status = static_cast<int>(EBuffStatus::Add);
  Call([&] { g_fnSheildDialog([&] { ++runs; }); });
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  EXPECT_EQ(eng_.dialogs().Shown()->text, g_fnStringFormat("attack_take_off_sheild"));
  EXPECT_EQ(runs, 1);
  // Cancelling drops the action, so the counter stays at 1 and the dialog has to be opened again
  // for the OK below.
  Call([&] { eng_.dialogs().TapCancel(); });
  EXPECT_EQ(runs, 1);
  Call([&] { g_fnSheildDialog([&] { ++runs; }); });
  Call([&] { eng_.dialogs().TapOk(); });
  // The result of the OK is read after an empty time step, which lets a waiting action run.
  eng_.Advance(0);
  EXPECT_EQ(runs, 2);

  // From the city view: the world map is entered, the camera moves, the nest is selected once.
  Mgr().nest_info = std::make_shared<CNestInfo>([] {
    CProtoMapEnemy e;
    e.Tid = 2, e.PosX = kBaseX + 6, e.PosY = kBaseY + 4;
    return e;
  }());
  // Starts from the city, so the jump has to change the game state before it can move the camera.
  Enter(EGameState::MainBase);
  eng_.events().ClearHistory();
  Call([] { g_fnGotoNest(); });
  eng_.Advance(0);
  eng_.Advance(0.02);
  ASSERT_EQ(g_fnCurrentGameState(), EGameState::Main);
  // The nest can be selected when the map has its contents, so the list arrives before the waiting
  // begins.
  MapListArrives();
  eng_.Advance(0.5);
  // After half a second the nest is not yet selected; the next 0.6 seconds bring the selection.
  EXPECT_EQ(RaisedCount(EVTID::HEXA_OBJECT_SELECTED), 0);
  eng_.Advance(0.6);
  EXPECT_THAT(RaisedLines(EVTID::HEXA_OBJECT_SELECTED), ElementsAre("8"));
  EXPECT_EQ(Map().arrow_x, kBaseX + 6);
  // Leaves and enters the world map again. A jump step still waiting for the map would select the
  // nest a second time.
  Enter(EGameState::MainBase);
  Enter(EGameState::Main);
  eng_.Advance(2);
  EXPECT_EQ(RaisedCount(EVTID::HEXA_OBJECT_SELECTED), 1) << "the step runs once";
}

}  // namespace

namespace {

TEST_F(SandtablePlayerMgrTest, MarchTimesFromTheBaseByKindAndNoviceTargetsNeedAKnownOwner) {
  // 10 grid steps from the base: scouts at 1000 a second, transports at 500.
  EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Scout, kBaseX + 10, kBaseY), 10);
  // The same 10 steps take twice as long as for a scout, since transports move at half the speed:
  // 10000 / 500 = 20.
  EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Transport, kBaseX + 10, kBaseY), 20);
  EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Collection, kBaseX + 10, kBaseY), 0) << "not a kind it times";
  // An attack at the displayed march speed, 300 a second: 10000 / 300 rounds up to 34.
  CProtoPlayerPropertiesList speed;
  CProtoPlayerProperties& march = speed.AddPlayerProperties();
  march.PropertyId = ZPlayerProperties::march_speed;
  march.Val = "300";
  Call([&] {
    CPlayerAttribute& player = *g_game_client->player_attribute;
    // The base position and the speed are set after the empty player message, so they are the
    // values the march time is computed from.
    player.InitFromGameMessage({});
    player.base_grid_x = kBaseX;
    player.base_grid_y = kBaseY;
    player.SetProperties(speed);
  });
  EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Attack, kBaseX + 10, kBaseY), 34);
  // One row further the distance is no round figure, so the expected time is computed from the
  // distance function and rounded up to whole seconds.
  EXPECT_EQ(Mgr().GetMarchTime(EMapMarchType::Scout, kBaseX + 10, kBaseY + 1),
            static_cast<int64_t>(std::ceil(g_fnCalcHexagonMapOffsetGridDistance(kBaseX, kBaseY, kBaseX + 10, kBaseY + 1) / 1000)));
  // The map has no spot with this id yet, so no owner can be found and the answer is no.
  EXPECT_FALSE(Mgr().TargetIsNovice("5001")) << "no such spot";
  Enter(EGameState::Main);
  // Now the spot exists and its owner is known by id, but no role information has arrived. An
  // unknown level does not count as a newcomer's.
  MapListArrives({}, {Spot("5001", EHexaObjectType::MainBase, kBaseX, kBaseY)});
  EXPECT_FALSE(Mgr().TargetIsNovice("5001")) << "its owner's base level is not known yet";
}

}  // namespace

namespace {

// The owner of a base is its uid, of a resource point the role gathering there; the role cache's
// base level decides, and level 1 is the last a newcomer has.
TEST_F(SandtablePlayerMgrTest, ATargetIsANewcomersWhileItsOwnersBaseLevelIsAtMostOne) {
  Enter(EGameState::Main);
  // A point where role 5002 gathers. The second point is left without a gatherer and so has no
  // owner to ask about.
  CProtoMapInfo taken = Spot("7001", EHexaObjectType::CollectionPoint, kBaseX + 3, kBaseY, 1001);
  taken.U64Param1 = "5002";
  CProtoMapInfo free_point = Spot("7002", EHexaObjectType::CollectionPoint, kBaseX + 5, kBaseY, 1001);
  MapListArrives({Map().BlockOf(kBaseX, kBaseY)},
                 {Spot("5001", EHexaObjectType::MainBase, kBaseX + 2, kBaseY), taken, free_point});
  Tick(0.2);
  // Makes sure that both spots are on the map, since a missing spot would also answer no and hide
  // the reason.
  ASSERT_TRUE(Map().GetSpot("5001") && Map().GetSpot("7001"));
  // uid is the spot asked about and owner the role whose level is sent. They are equal for the
  // base and differ for the resource point.
  const struct {
    const char* uid;
    const char* owner;
    int32_t base_level;
    bool novice;
  } cases[] = {
      {"5001", "5001", 1, true}, {"5001", "5001", 2, false}, {"5001", "5001", 0, true},
      {"7001", "5002", 1, true}, {"7001", "5002", 2, false},
  };
  // The cases share one role cache, and each reply replaces the owner's level. Role 5001 goes from
  // 1 to 2 and then to 0, so the answer follows the latest level.
  for (const auto& c : cases) {
    CProtoS2CQuerryRoleListInfoResp reply;
    reply.RoleID = c.owner;
    reply.RoleName = "R";
    reply.BaseLevel = c.base_level;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, reply);
    EXPECT_EQ(Mgr().TargetIsNovice(c.uid), c.novice) << c.uid << " at base level " << c.base_level;
  }
  // Without a gatherer the point belongs to no role, so a level cannot decide and the answer is
  // no.
  EXPECT_FALSE(Mgr().TargetIsNovice("7002")) << "nobody gathers there";
}

}  // namespace
