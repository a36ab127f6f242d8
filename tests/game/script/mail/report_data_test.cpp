// Report records: battle documents with their armies and heroes, rally documents with their
// order and damage shares, scouted armies, gatherings and transports, and the factory of kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "engine/json/json_reader.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/game_client.h"
#include "game/script/hero/hero_info.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"
#include "support/mail_record.h"

namespace {

using namespace game;
using namespace ::testing;

// Builds report records around JSON documents, passes them to g_fnMakeReportMail and checks the
// parsed result through the concrete report class. The function id decides the class, the content
// supplies the document, and ParamN64_1 carries a value whose meaning depends on the kind, such as
// a scout's detail level. The small JSON builders below keep the varying numbers visible in each
// test. Pointers taken from a report are borrowed, so the report must stay alive while they are
// used. Documents that are broken or of the wrong shape are included, and must still yield a
// report object.
constexpr int64_t kNow = 1700000000;

// The parameter goes in as a number, and std::stoll throws on text that doesn't start with one, so
// callers must pass digits. The sender stays Ann with role id 2002, which the transport test
// relies on.
CProtoMailInfo Record(int function_id, std::string content, const char* param_n64_1 = "0") {
  CProtoMailInfo r = test_support::MailRecord("77", function_id, kNow - 60);
  r.ContentText = std::move(content);
  r.ParamN64_1 = std::stoll(param_n64_1);
  return r;
}

// One hero as it appears inside an army, with only the ids and the two damage figures left open. A
// zero hero or soldier id makes an entry that the parser drops.
std::string Hero(int hero, int soldier, int cause, int suffer) {
  return R"({"BaseData":{"HeroTid":)" + std::to_string(hero) + R"(,"SoldierTid":)" + std::to_string(soldier) +
         R"(,"HeroLevel":7,"SoldierNum":100,"MaxSoldierNum":200},"AfterSoldierNum":60,"CauseDamage":)" +
         std::to_string(cause) + R"(,"SufferDamage":)" + std::to_string(suffer) + "}";
}

class ReportData : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_mail.xml", "/language/lang_login.xml", "/language/lang_common_messagebox.xml",
                      "/language/lang_map.xml"});
    // Armies and rally members with this role id count as the reader's own.
    g_game_client->player_attribute->role_id = "1001";
  }
};

// The middle hero has soldier id 0 and is dropped together with its 500 damage both ways, so the
// totals are 10 + 30 = 40 caused and 1 + 3 = 4 suffered. The remaining heroes keep their document
// order.
TEST_F(ReportData, BattleArmiesKeepTheirKeyTheirHeroesInOrderAndTheirTotals) {
  const std::string doc = R"({"OffRoleName":"Ann","OffBindName":1,"OffAllianceId":"18446744073709551615",
    "BattleResult":2,"ArmyArray":[
      {"RoleId":"123","Rid":0,"HeroArray":[)" + Hero(101, 1001, 10, 1) + "," + Hero(102, 0, 500, 500) + "," +
                          Hero(103, 2003, 30, 3) + R"(],"BeforeArmyPowerVal":900,"AfterArmyPowerVal":400},
      {"RoleId":"1001","Rid":55,"HeroArray":[]}]})";
  auto report = g_fnMakeReportMail(Record(20005, doc));
  auto* battle = dynamic_cast<CReportMailBattleMsg*>(report.get());
  ASSERT_NE(battle, nullptr);
  const CBattleReportData* data = battle->GetBattleReportData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->battle_result, 2);
  // The largest unsigned 64-bit value survives as text; a double couldn't hold it exactly.
  EXPECT_EQ(data->sponsor_alliance_id, "18446744073709551615");
  ASSERT_EQ(data->army_array.size(), 2u);
  const CBattleReportArmy& first = data->army_array[0];
  // Rid is 0 in this army, so its key falls back to the role id, 123. The second army has a Rid of
  // its own and keeps 55 instead of 1001.
  EXPECT_EQ(first.rid, 123);
  ASSERT_EQ(first.hero_array.size(), 2u);
  EXPECT_EQ(first.hero_array[0].base_data->hero_info.id, 101);
  EXPECT_EQ(first.hero_array[1].base_data->hero_info.id, 103);
  EXPECT_EQ(first.total_cause_damage, 40);
  EXPECT_EQ(first.total_suffer_damage, 4);
  EXPECT_EQ(first.before_power, 900);
  EXPECT_FALSE(first.IsMyArmy());
  const CBattleReportArmy& second = data->army_array[1];
  EXPECT_EQ(second.rid, 55);
  // An army without heroes is kept, with zero totals, an empty leader name and no face, so callers
  // needn't check for heroes before asking.
  EXPECT_TRUE(second.hero_array.empty());
  EXPECT_EQ(second.GetLeaderName(), "");
  EXPECT_FALSE(second.GetLeaderFace());
  EXPECT_EQ(second.total_cause_damage, 0);
  // Ownership goes by the role id, 1001, and not by the key 55.
  EXPECT_TRUE(second.IsMyArmy());
  EXPECT_EQ(battle->GetBattleResult(), 2);
  EXPECT_EQ(battle->IsAttackOrDefence(), 1);
}

// The same hero is loaded at levels 0 to 5, and each level releases a little more: soldier kind,
// face and rank, soldier count, hero level, then soldier level. Loading succeeds even at level 0;
// it's the getters that hold values back by returning nothing.
TEST_F(ReportData, AHeroShowsWhatItsDetailLevelReleases) {
  const auto doc = engine::JsonDocument::Parse(R"({"HeroTid":101,"SoldierTid":3005,"HeroLevel":7,"HeroQuality":2,
    "HeroStrengthenLv":3,"SoldierNum":100,"MaxSoldierNum":200})");
  ASSERT_TRUE(doc);
  struct Case {
    int level;
    bool face, count, hero_level, soldier_level;
    std::optional<int64_t> shown_soldier;
  };
  // From level 1 to 4 the soldier shows as 3001, the first level of its kind, so the icon doesn't
  // give away the real level. Only level 5 shows 3005.
  const Case cases[] = {{0, false, false, false, false, std::nullopt}, {1, false, false, false, false, 3001},
                        {2, true, false, false, false, 3001},         {3, true, true, false, false, 3001},
                        {4, true, true, true, false, 3001},           {5, true, true, true, true, 3005}};
  for (const Case& c : cases) {
    CMailContentObjectFullArmyHero hero(c.level);
    ASSERT_TRUE(hero.InitFromJson(doc->Root()));
    EXPECT_EQ(hero.GetHeroIconWithQualityFrame().has_value(), c.face) << c.level;
    EXPECT_EQ(hero.GetHeroRankImg().has_value(), c.face) << c.level;
    EXPECT_EQ(hero.GetSoldierNumber().has_value(), c.count) << c.level;
    EXPECT_EQ(hero.GetHeroLevel().has_value(), c.hero_level) << c.level;
    EXPECT_EQ(hero.GetSodierLevel().has_value(), c.soldier_level) << c.level;
    EXPECT_EQ(hero.GetSodierLevelImg().has_value(), c.soldier_level) << c.level;
    const auto icon = hero.GetSoldierIconWithBg();
    EXPECT_EQ(icon.has_value(), c.shown_soldier.has_value()) << c.level;
    if (icon && c.shown_soldier) {
      // The expected icon comes from the army table, so the test follows the table's data and not
      // a fixed path.
      const auto expected = CArmyInfoMgr::GetSoldierInfoById(*c.shown_soldier)->GetSoliderLvImageList();
      EXPECT_EQ(icon->first, expected.icon) << c.level;
    }
  }
  CMailContentObjectFullArmyHero full(5);
  ASSERT_TRUE(full.InitFromJson(doc->Root()));
  // The soldier level, 5, agrees with the last digit of the soldier id 3005.
  EXPECT_EQ(full.GetSodierLevel(), 5);
  EXPECT_EQ(full.GetHeroLevel(), 7);
  EXPECT_EQ(full.GetSoldierNumber(), (std::pair<int64_t, int64_t>{100, 200}));
  // Both ids must be present and not zero. Level 5 is used so that a refusal can't come from the
  // detail level.
  for (const char* invalid : {R"({"HeroTid":0,"SoldierTid":3005})", R"({"HeroTid":101})", "{}"}) {
    CMailContentObjectFullArmyHero hero(5);
    EXPECT_FALSE(hero.InitFromJson(engine::JsonDocument::Parse(invalid)->Root())) << invalid;
  }
}

// The role id is written as text and the power as a number. With no Rid given, the role id also
// serves as the army's key.
std::string RallyArmy(const char* role, int64_t power) {
  return std::string(R"({"RoleId":")") + role + R"(","BeforeArmyPowerVal":)" + std::to_string(power) + "}";
}
// One battle of a rally, with the attacker's army first and the defender's second. The battle id
// is 2^53 + 1, the first whole number a double can't hold, so it comes back intact only if it is
// never converted to one.
std::string Single(const char* off, int off_cause, const char* def, int def_suffer) {
  return std::string(R"({"BattleUid":"9007199254740993","ArmyArray":[{"RoleId":")") + off + R"(","HeroArray":[)" +
         Hero(101, 1001, off_cause, 0) + R"(]},{"RoleId":")" + def + R"(","HeroArray":[)" + Hero(102, 1001, 0, def_suffer) +
         "]}]}";
}

// The document lists attackers 7, 9, 1001, 30, 20. The reader's army, 1001, comes first and the
// leader, 9, second, even though 7 has more power than either. The rest go by falling power, and
// at equal power 20 comes before 30 against their document order.
TEST_F(ReportData, RallyArmiesPutOwnThenTheLeaderThenPowerAndShareTheDamage) {
  const std::string doc = R"({"BattleResult":1,"TargetType":1,"OffRoleId":"9","DefRoleId":"40",
    "OffArmyArray":[)" + RallyArmy("7", 100) + "," + RallyArmy("9", 50) + "," + RallyArmy("1001", 80) + "," +
                          RallyArmy("30", 10) + "," + RallyArmy("20", 10) + R"(],
    "DefArmyArray":[)" + RallyArmy("40", 5) + R"(],
    "BattleArray":[)" + Single("5", 300, "40", 0) + "," + Single("7", 900, "40", 0) + R"(],
    "RoleArray":[{"RoleId":"40","RoleName":"Old","BindName":1},{"RoleId":"40","RoleName":"Bob","BindName":1},
                 {"RoleId":"9","RoleName":"Lead","BindName":1}],
    "OffBeforeTotalPowerVal":0,"OffAfterTotalPowerVal":0,"DefBeforeTotalPowerVal":400,"DefAfterTotalPowerVal":300})";
  auto report = g_fnMakeReportMail(Record(20007, doc));
  auto* rally = dynamic_cast<CReportMailCorpsBattleMsg*>(report.get());
  ASSERT_NE(rally, nullptr);
  const CCorpsBattleReportData* data = rally->GetCorpsData();
  ASSERT_NE(data, nullptr);
  std::vector<std::string> order;
  for (const CBattleReportArmy& a : data->off_army_array) order.push_back(a.role_id);
  EXPECT_THAT(order, ElementsAre("1001", "9", "7", "20", "30"));
  ASSERT_EQ(data->def_army_array.size(), 1u);
  EXPECT_EQ(data->corps_battle_army_array[0].battle_id, "9007199254740993");
  // Role 40 is listed twice and the later entry wins, so the name is Bob and not Old.
  EXPECT_EQ(data->FindRole("40")->role_name, "Bob");
  // Role 5 caused 300 of the 1200 damage done by attackers 5 and 7, a share of 0.25. No attacker
  // suffered any damage, and that zero total gives a share of 0.0 instead of a division by zero.
  EXPECT_EQ(data->GetDamageStatistics(5, 1), (std::pair<double, double>{0.25, 0.0}));
  // An unknown second argument, a role that fought no battle and a key that isn't whole all give
  // zero shares.
  EXPECT_EQ(data->GetDamageStatistics(5, 3), (std::pair<double, double>{0.0, 0.0}));
  EXPECT_EQ(data->GetDamageStatistics(6, 1), (std::pair<double, double>{0.0, 0.0}));
  EXPECT_EQ(data->GetDamageStatistics(5.5, 1), (std::pair<double, double>{0.0, 0.0}));
  // The attackers' power before the battle is 0, so the loss is reported as 0.0 rather than
  // divided by it. The defenders went from 400 to 300, which is 100 / 400 = 0.25.
  EXPECT_EQ(data->GetOffenceLosePercent(), 0.0);
  EXPECT_DOUBLE_EQ(data->GetDefenceLosePercent(), 0.25);
  // Five armies, with the power taken from the document's total. Adding up the armies would give
  // 250.
  EXPECT_EQ(data->GetOffenceTeamPower(), (std::pair<int64_t, int64_t>{5, 0}));
  // The reader takes part in this rally, but the sponsor is role 9.
  EXPECT_FALSE(data->IsSponsor());
  // A rally reports its target as the sender, in place of the record's own Ann.
  EXPECT_EQ(rally->GetSenderRoleName(), "Bob");
  // The subject names the target by a link whose shown text is the name and payload its id.
  EXPECT_NE(rally->GetNameLink().find("/l:Bob/d40<"), std::string::npos);
}

// The role name contains "/dX<", which would end the link early with payload X if it were inserted
// as it stands. Only the real target, 40, may appear as a payload.
TEST_F(ReportData, ARallyTargetsNameIsPlainTextInItsLink) {
  const std::string doc = R"({"TargetType":1,"OffRoleId":"9","DefRoleId":"40",
    "RoleArray":[{"RoleId":"40","RoleName":"Eve/dX<","BindName":1}]})";
  auto report = g_fnMakeReportMail(Record(20007, doc));
  const std::string link = report->GetNameLink();
  EXPECT_EQ(link.find("/dX<"), std::string::npos) << link;
  EXPECT_NE(link.find("/d40<"), std::string::npos) << link;
}

// Armies are sorted by falling power and counted from 1, while sort_idx keeps the place in the
// document. The 900 army comes first, and the two with 500 stay in document order, 0 then 2.
TEST_F(ReportData, ScoutedArmiesListByPowerAndIndexOnlyWhole) {
  const std::string doc = R"({"ArmyData":[{"ArmyPowerVal":500,"HeroList":[{"HeroTid":101,"SoldierTid":1001}]},
    {"ArmyPowerVal":900,"HeroList":[{"HeroTid":0,"SoldierTid":1001}]},{"ArmyPowerVal":500}]})";
  auto report = g_fnMakeReportMail(Record(20002, doc, "3"));
  auto* scout = dynamic_cast<CReportMailScoutMsg*>(report.get());
  ASSERT_NE(scout, nullptr);
  ASSERT_EQ(scout->GetArmyCount(), 3);
  EXPECT_EQ(scout->GetArmyByIndex(1)->army_power, 900);
  // The strongest army's only hero has id 0 and is dropped, yet the army itself stays in the list.
  EXPECT_EQ(scout->GetArmyByIndex(1)->GetTroopCount(), 0);
  EXPECT_EQ(scout->GetArmyByIndex(2)->sort_idx, 0);
  EXPECT_EQ(scout->GetArmyByIndex(3)->sort_idx, 2);
  EXPECT_EQ(scout->GetArmyByIndex(2)->GetTroopCount(), 1);
  // The index is a double, so zero, negative and fractional values can arrive, as can one past the
  // end. Each gives null; 1.5 isn't rounded to a neighbour.
  for (double n : {0.0, 4.0, 1.5, -1.0}) EXPECT_EQ(scout->GetArmyByIndex(n), nullptr) << n;
  EXPECT_EQ(scout->GetArmyByIndex(2)->GetTroopByIndex(1.5), nullptr);
  EXPECT_NE(scout->GetArmyByIndex(2)->GetTroopByIndex(1), nullptr);
  EXPECT_EQ(scout->GetTechLevel().first, 3);
  // Level 1 hides the leader, level 2 names it; a negative level lists nothing.
  auto low = g_fnMakeReportMail(Record(20002, doc, "1"));
  EXPECT_EQ(dynamic_cast<CReportMailScoutMsg&>(*low).GetArmyByIndex(2)->GetLeaderName(),
            g_fnStringFormat("mail_report_scout_unknown_hero_name"));
  auto named = g_fnMakeReportMail(
      Record(20002, R"({"ArmyData":[{"ArmyPowerVal":500,"HeroList":[{"HeroTid":1,"SoldierTid":1001}]}]})", "2"));
  CProtoHeroBaseData first;
  first.HeroId = 1;
  const std::string name = g_fnStringFormat(CHeroInfo(first).GetName());
  // Without this check, two empty names would compare equal and the test would pass without
  // showing anything.
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(dynamic_cast<CReportMailScoutMsg&>(*named).GetArmyByIndex(1)->GetLeaderName(), name);
  // The document still holds three armies; it's the negative level that empties the list. The next
  // report has a full level but unreadable content, and ends up empty too.
  auto negative = g_fnMakeReportMail(Record(20003, doc, "-1"));
  EXPECT_EQ(dynamic_cast<CReportMailScoutMsg&>(*negative).GetArmyCount(), 0);
  auto broken = g_fnMakeReportMail(Record(20003, "{not json", "5"));
  EXPECT_EQ(dynamic_cast<CReportMailScoutMsg&>(*broken).GetArmyCount(), 0);
}

TEST_F(ReportData, TransportsAndGatheringsReadTheirParameters) {
  struct Case {
    const char* param;
    bool sent;
  };
  // Only 1 means sent. Any other value, 2 as well as 0, reads as received, and the name links the
  // other role either way.
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
    auto report = g_fnMakeReportMail(Record(20014, "", c.param));
    auto* transport = dynamic_cast<CReportMailTransportMsg*>(report.get());
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->IsTransport(), c.sent) << c.param;
    EXPECT_EQ(transport->GetResTitle(), g_fnStringFormat(c.sent ? "mail_report_battle_res_transport"
                                                                : "mail_report_battle_res_receive"));
    EXPECT_NE(transport->GetName().find("/l:Ann/d2002<"), std::string::npos);
  }
  // No hero has this id, so the name comes back empty.
  auto gathering = g_fnMakeReportMail(Record(20001, "", "999999"));
  EXPECT_EQ(dynamic_cast<CReportMailCollectMsg&>(*gathering).GetHeroName(), "");
}

// Each of the twelve function ids is tried with three unusable contents: nothing, an array at the
// root, and an object whose fields have the wrong types. The factory must return a report of the
// right class each time, including a plain one for ids without a class of their own, such as
// 20099.
TEST_F(ReportData, TheFactoryMakesEveryKindAndBadDocumentsLeaveNoData) {
  struct Case {
    int function_id;
    bool battle, rally, scout, alliance_scout, collect, transport;
  };
  // A row can have more than one true flag because dynamic_cast also succeeds for base classes: a
  // rally report is a battle report too, and the alliance scout report is a scout report.
  const Case cases[] = {
      {20001, false, false, false, false, true, false}, {20002, false, false, true, false, false, false},
      {20003, false, false, true, false, false, false}, {20005, true, false, false, false, false, false},
      {20006, true, false, false, false, false, false}, {20007, true, true, false, false, false, false},
      {20008, true, true, false, false, false, false},  {20011, false, false, false, false, false, false},
      {20012, false, false, true, true, false, false},  {20013, true, false, false, false, false, false},
      {20014, false, false, false, false, false, true}, {20099, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    for (const char* content : {"", "[1,2]", "{\"ArmyArray\":7,\"ArmyData\":\"x\",\"BattleArray\":[1,null]}"}) {
      auto report = g_fnMakeReportMail(Record(c.function_id, content));
      ASSERT_NE(report, nullptr);
      auto* battle = dynamic_cast<CReportMailBattleMsg*>(report.get());
      EXPECT_EQ(battle != nullptr, c.battle) << c.function_id;
      EXPECT_EQ(dynamic_cast<CReportMailCorpsBattleMsg*>(report.get()) != nullptr, c.rally) << c.function_id;
      EXPECT_EQ(dynamic_cast<CReportMailScoutMsg*>(report.get()) != nullptr, c.scout) << c.function_id;
      EXPECT_EQ(dynamic_cast<CReportMailScoutAllianceCollectionMsg*>(report.get()) != nullptr, c.alliance_scout);
      EXPECT_EQ(dynamic_cast<CReportMailCollectMsg*>(report.get()) != nullptr, c.collect) << c.function_id;
      EXPECT_EQ(dynamic_cast<CReportMailTransportMsg*>(report.get()) != nullptr, c.transport) << c.function_id;
      // Battle data may be absent or present here, but when it is present it must hold no armies.
      if (battle && battle->GetBattleReportData()) {
        EXPECT_TRUE(battle->GetBattleReportData()->army_array.empty()) << c.function_id << content;
      }
    }
  }
  // A defence whose content did not parse counts as the attacker's win.
  auto defence = g_fnMakeReportMail(Record(20006, "nope"));
  EXPECT_TRUE(defence->IsDefenceResultFail());
  EXPECT_EQ(dynamic_cast<CReportMailBattleMsg&>(*defence).IsAttackOrDefence(), 0);
  // Unlike a plain report, a rally has no sender link to fall back on when its document can't be
  // read, so its subject and content are empty and its buff type is 0.
  auto rally = g_fnMakeReportMail(Record(20008, "nope"));
  EXPECT_EQ(rally->GetNameLink(), "");
  EXPECT_EQ(rally->GetSystemContent(), "");
  EXPECT_EQ(dynamic_cast<CReportMailCorpsBattleMsg&>(*rally).GetAllianceBuffType(), 0);
}

}  // namespace
