/*
 * Checks the rules for rallies, scout mails, battle logs, territories and fortress contests that
 * work on war records. Rally tests build troops through one helper and pass the current time,
 * 1000, as an argument, so no clock is involved. The comparators are exercised through
 * std::stable_sort and the resulting ids read back; most ids order as numbers, but appointment
 * candidates tie by text. The remaining tests are tables that concentrate on boundaries, such as
 * the exact second a wait ends, rounding below zero and totals beyond 32 bits.
 */
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/record_order.h"

namespace {

using namespace game::alliance_war_value;

// Builds a troop for the rally tests. An empty optional leaves MarchId unset, which differs from
// setting it to "0" or "".
game::CProtoRallyMarchInfo Troop(const char* role, std::optional<const char*> march, int32_t end) {
  game::CProtoRallyMarchInfo t;
  t.RoleId = role;
  if (march) t.MarchId = *march;
  t.StartTime = 0;
  t.EndTime = end;
  return t;
}

TEST(AllianceWarValue, TroopHasArrivedWithoutAMarchOrOnceItsEndHasPassed) {
  struct Case {
    std::optional<const char*> march;
    int32_t end;
    bool arrived;
  };
  // Without a march the end time is ignored, so 5000 still counts as arrived at 1000. With one,
  // the end must be strictly past: 999 has arrived, 1000 has not.
  const Case cases[] = {
      {"0", 5000, true},  {"", 5000, true},     {std::nullopt, 5000, true},
      {"123", 999, true}, {"123", 1000, false}, {"123", 2000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RallyTroopArrived(Troop("3", c.march, c.end), 1000), c.arrived)
        << c.march.value_or("unset") << " " << c.end;
}

TEST(AllianceWarValue, ArrivedTroopsLeaveOutSponsorAndTargetAndCountTheSponsorWhenAttacking) {
  game::CProtoRallyInfo rally;
  rally.RoleId = "1";
  rally.TargetId = "2";
  rally.SeeType = 0;
  EXPECT_EQ(RallyArrivedTroops(rally, 1000), 1) << "an attack without troops counts its sponsor";
  rally.SeeType = 1;
  EXPECT_EQ(RallyArrivedTroops(rally, 1000), 0);

  // At 1000, troops 1 and 2 are skipped as sponsor and target, 4 is still marching and 5 arrived
  // at 500. That leaves 3 and 5, hence 2.
  rally.RallyMarchInfo = {Troop("1", "0", 0), Troop("2", "0", 0), Troop("3", "0", 0),
                          Troop("4", "88", 5000), Troop("5", "89", 500)};
  // Attacking adds the sponsor once, 2 + 1 = 3, even though its own troop is also in the list.
  rally.SeeType = 0;
  EXPECT_EQ(RallyArrivedTroops(rally, 1000), 3);
  rally.SeeType = 1;
  EXPECT_EQ(RallyArrivedTroops(rally, 1000), 2);
  // An unlisted SeeType counts like 1: the sponsor is added only for 0.
  rally.SeeType = 7;
  EXPECT_EQ(RallyArrivedTroops(rally, 1000), 2);
}

TEST(AllianceWarValue, RallyTargetKindsAndRoles) {
  // Only spots 1 and 5 map to a target type. The others give nullopt, which must stay distinct
  // from the valid type 0.
  const std::pair<int32_t, std::optional<int32_t>> kinds[] = {
      {1, 0}, {5, 1}, {0, std::nullopt}, {4, std::nullopt}, {6, std::nullopt}};
  for (const auto& [spot, target] : kinds) EXPECT_EQ(RallyTargetType(spot), target) << spot;

  game::CProtoRallyInfo rally;
  rally.RoleId = "1";
  rally.TargetId = "18446744073709551615";
  rally.RallyMarchInfo = {Troop("3", "77", 0)};
  // Sponsor and target both give 0, a listed troop gives 1 and anyone else 2. The target id is
  // UINT64_MAX, so the full unsigned range has to match.
  const std::pair<const char*, int32_t> roles[] = {
      {"1", 0}, {"18446744073709551615", 0}, {"3", 1}, {"9", 2}, {"", 2}, {"0", 2}};
  for (const auto& [role, type] : roles) EXPECT_EQ(RallyRoleOf(rally, role), type) << role;
  // Comparing raw values would make an empty role equal to an unset sponsor and return 0; absent
  // ids have to be ruled out first.
  EXPECT_EQ(RallyRoleOf(game::CProtoRallyInfo{}, ""), 2) << "unset ids name no one";
}

TEST(AllianceWarValue, RallyProgressRunsFromZeroToOneAndAnEmptySpanIsRunOut) {
  struct Case {
    int64_t start, end, now;
    double progress;
  };
  // Progress is (now - start) / (end - start), held within 0 and 1: 50 / 100 gives 0.5. A span
  // that is empty or reversed returns 1.0, which also avoids dividing by zero.
  const Case cases[] = {
      {100, 200, 150, 0.5}, {100, 200, 50, 0.0},  {100, 200, 300, 1.0},
      {100, 100, 100, 1.0}, {200, 100, 150, 1.0}, {0, 0, 0, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RallyProgress(c.start, c.end, c.now), c.progress)
        << c.start << " " << c.end << " " << c.now;
}

TEST(AllianceWarValue, ScoutReportKindFollowsTheMailsFunctionId) {
  // The whole id decides, not its last digits: 10002 and 30011 end like known ids but give None,
  // as does a mail with no id.
  const std::pair<std::optional<uint16_t>, RallyReport> cases[] = {
      {20002, RallyReport::Scout},
      {20003, RallyReport::Scout},
      {20012, RallyReport::AllianceCollectionScout},
      {20011, RallyReport::Plain},
      {20007, RallyReport::None},
      {10002, RallyReport::None},
      {30011, RallyReport::None},
      {std::nullopt, RallyReport::None},
  };
  for (const auto& [function_id, kind] : cases) {
    game::CProtoMailInfo mail;
    if (function_id) mail.FunctionId = *function_id;
    EXPECT_EQ(RallyReportKind(mail), kind) << function_id.value_or(0);
  }
}

TEST(AllianceWarValue, TerritoryResourceIsTheThousandsLessThree) {
  // The thousands are floored before 3 is taken off: 6999 gives 6 - 3 = 3, and -1 gives -1 - 3 =
  // -4, where truncation would give -3. Results below 1 are returned as they are.
  const std::pair<int32_t, int32_t> cases[] = {{4001, 1}, {5005, 2}, {6999, 3}, {4000, 1},
                                               {3999, 0}, {0, -3},   {-1, -4}};
  for (const auto& [tid, resource] : cases) EXPECT_EQ(TerritoryResource(tid), resource) << tid;
}

TEST(AllianceWarValue, BattleLogRowsShowTheOwnSide) {
  struct Case {
    const char* off_alliance;
    const char* def_alliance;
    int32_t result;
    bool own_attacked;
    std::string_view title;
    int32_t function_id;
  };
  // BattleResult is told from the attacker's side: 1 is a win for the attacker, so the same 1
  // becomes a loss when alliance 7 defends. Both 0 and 2 read as the attacker losing. The function
  // id depends on the side alone.
  const Case cases[] = {
      {"7", "8", 1, true, "mail_report_battle_attack_win_title", 20007},
      {"7", "8", 0, true, "mail_report_battle_attack_lose_title", 20007},
      {"8", "7", 1, false, "mail_report_battle_defence_lose_title", 20008},
      {"8", "7", 2, false, "mail_report_battle_defence_win_title", 20008},
  };
  for (const auto& c : cases) {
    game::CProtoBattleReportInfo report;
    report.ReportId = "1";
    report.OffAllianceId = c.off_alliance;
    report.DefAllianceId = c.def_alliance;
    report.BattleResult = c.result;
    const BattleLogView view = BattleLogOwnView(report, "7");
    EXPECT_EQ(view.own_attacked, c.own_attacked) << c.off_alliance << " " << c.result;
    EXPECT_EQ(view.title_key, c.title) << c.off_alliance << " " << c.result;
    EXPECT_EQ(view.report_function_id, c.function_id) << c.off_alliance << " " << c.result;
  }
}

TEST(AllianceWarValue, BattleLogListsTheGreatestReportIdFirstAsANumber) {
  game::msgproto::List<game::CProtoBattleReportInfo> log(5);
  const char* ids[] = {"9", "10", "9007199254740992", "9007199254740993", "100"};
  for (int i = 0; i < 5; ++i) log[i].ReportId = ids[i];
  std::stable_sort(log.begin(), log.end(), BattleLogBefore);
  EXPECT_EQ(FieldOrder(log, &game::CProtoBattleReportInfo::ReportId),
            (std::vector<std::string>{"9007199254740993", "9007199254740992", "100", "10", "9"}));
}

TEST(AllianceWarValue, JoinCooldownScalesWithJoinsUntilTheyPassTheMost) {
  struct Case {
    int32_t joins;
    int64_t per_join, most, length;
  };
  // Up to and including the most, the length is joins * per_join, so 5 * 50 = 250. Beyond it the
  // length is 300 in these rows: two joins at 60 would make 120 but give 300.
  const Case cases[] = {
      {1, 60, 1, 60},  {2, 60, 1, 300}, {0, 60, 1, 0},
      {3, 60, 5, 180}, {5, 50, 5, 250}, {6, 50, 5, 300},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FortJoinCdLength(c.joins, c.per_join, c.most), c.length) << c.joins << "/" << c.most;
}

TEST(AllianceWarValue, ScoreShareIsAWholePercentOfTheFortsTotal) {
  struct Case {
    int32_t score, rings, tid;
    int64_t share;
  };
  // Three rings: 138 for a fort, 192 for the central fort.
  const Case cases[] = {
      {69, 3, 1001, 50},
      {138, 3, 1001, 100},
      {1, 3, 1001, 0},
      {137, 3, 1001, 99},
      {96, 3, 1000, 50},
      {191, 3, 1000, 99},
      {5, 0, 1001, 0},
      {5, -1, 1001, 0},
      {INT32_MAX, 2000000, 1001, 0},
      {-1, 3, 1001, -1},
      {INT32_MAX, 1, 1001, 17895697058},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FortScoreShare(c.score, c.rings, c.tid), c.share)
        << c.score << " " << c.rings << " " << c.tid;
}

TEST(AllianceWarValue, FortRanksOrderByScoreDeclineRiseThenAllianceIdAsANumber) {
  auto entry = [](const char* alliance, int32_t score, uint32_t rise, uint32_t decline) {
    game::CProtoFortressRankInfo e;
    e.AllianceId = alliance;
    e.Score = score;
    e.RiseTime = rise;
    e.DeclineTime = decline;
    return e;
  };
  // Among the scores of 10, entry 3 leads with the latest decline, ahead of 4 although 4 rose
  // earlier. Entry 4 then beats 1 and 10 by its earlier rise, and those two fall to the id.
  game::msgproto::List<game::CProtoFortressRankInfo> ranks = {
      entry("1", 10, 5, 5),
      entry("2", 20, 5, 5),
      entry("3", 10, 5, 9),
      entry("4", 10, 3, 5),
      entry("10", 10, 5, 5),
      entry("9007199254740993", 1, 0, 0),
      entry("9007199254740992", 1, 0, 0),
  };
  std::stable_sort(ranks.begin(), ranks.end(), FortRankBefore);
  EXPECT_EQ(FieldOrder(ranks, &game::CProtoFortressRankInfo::AllianceId),
            (std::vector<std::string>{"2", "3", "4", "1", "10", "9007199254740992", "9007199254740993"}));
}

TEST(AllianceWarValue, ContributionRanksByScoreThenRoleIdAndCandidatesByRankThenRoleText) {
  game::msgproto::List<game::CProtoFortressBattleRankInfo> contribution(4);
  const std::pair<const char*, int32_t> roles[] = {{"10", 5}, {"9", 5}, {"3", 7}, {"100", 0}};
  for (int i = 0; i < 4; ++i) {
    contribution[i].RoleId = roles[i].first;
    contribution[i].Score = roles[i].second;
  }
  std::stable_sort(contribution.begin(), contribution.end(), FortBattleRankBefore);
  EXPECT_EQ(RoleIdOrder(contribution), (std::vector<std::string>{"3", "9", "10", "100"}));

  game::msgproto::List<game::CProtoFortressAppointTitleInfo> candidates(4);
  // A lower rank comes first here, unlike the contribution list above, where the higher score
  // leads.
  const std::pair<const char*, int32_t> ranked[] = {{"9", 2}, {"10", 2}, {"5", 1}, {"2", 3}};
  for (int i = 0; i < 4; ++i) {
    candidates[i].RoleId = ranked[i].first;
    candidates[i].Rank = ranked[i].second;
  }
  std::stable_sort(candidates.begin(), candidates.end(), FortAppointBefore);
  EXPECT_EQ(RoleIdOrder(candidates), (std::vector<std::string>{"5", "10", "9", "2"}))
      << "ties go by text: 10 before 9";
}

TEST(AllianceWarValue, TitleCooldownAndNoticeLimit) {
  // The wait is in hours against times in seconds: 24 * 3600 = 86400 must be strictly exceeded, so
  // the exact second is still refused.
  EXPECT_FALSE(FortTitleAppointable(1000, 1000 + 24 * 3600, 24));
  EXPECT_TRUE(FortTitleAppointable(1000, 1000 + 24 * 3600 + 1, 24));
  EXPECT_TRUE(FortTitleAppointable(0, 1, 0));

  const std::string twenty(20, 'a');
  std::string ten_wide;
  for (int i = 0; i < 10; ++i) ten_wide += "\xc3\xa9";  // U+00E9, two units each
  struct Case {
    std::string notice, held;
    bool sent;
  };
  // The limit of 20 counts bytes, not characters: ten two-byte letters fit and one more "a" does
  // not. A notice equal to the held one is refused, while an empty one may replace it.
  const Case cases[] = {
      {twenty, "", true},          {twenty + "a", "", false}, {ten_wide, "", true},
      {ten_wide + "a", "", false}, {"same", "same", false},   {"", "old notice", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FortNoticeSendable(c.notice, c.held, 20), c.sent) << c.notice;
}

}  // namespace
