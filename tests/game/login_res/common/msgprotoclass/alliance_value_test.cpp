/*
 * Checks the rules that turn alliance records into sorted lists, lookups and derived numbers, from
 * id parsing to the stages, prices and points of the fest. Tests mostly walk a table of inputs and
 * expected results, printing the input on failure; small lambdas build records with just the
 * fields a rule needs. Ordering tests run std::stable_sort with the comparator and read the ids
 * back, so each comparator must be a strict weak ordering. Ids travel as text but count as 64-bit
 * numbers, hence the neighbours 9007199254740992 and 9007199254740993, which a double cannot tell
 * apart. The tests share no state.
 */
#include "game/login_res/common/msgprotoclass/alliance_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/record_order.h"

namespace {

using namespace game::alliance_value;

// Zero stands for "no id", and HasId must agree with IdNumber on every row. Parsing takes the
// whole text or nothing: "12ab" gives 0, not 12, and one past UINT64_MAX gives 0 instead of
// wrapping or clamping.
TEST(AllianceValue, IdsAreNumbersWithNoneForEmptyZeroAndJunk) {
  const std::pair<std::string_view, uint64_t> cases[] = {
      {"", 0},
      {"0", 0},
      {"42", 42},
      {"18446744073709551615", UINT64_MAX},
      {"9007199254740993", 9007199254740993u},  // not representable as a double
      {"18446744073709551616", 0},
      {"-1", 0},
      {"12ab", 0},
      {" 7", 0},
  };
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(IdNumber(text), number) << text;
    EXPECT_EQ(HasId(text), number != 0) << text;
  }
}

TEST(AllianceValue, DiamondsForMissingGoldRoundUp) {
  struct Case {
    int64_t missing, rate, diamonds;
  };
  // A started unit of the rate costs a full diamond: 250 at 100 gives 3, while 200 gives exactly
  // 2. A rate of zero or less yields 0, so it must be caught before dividing.
  const Case cases[] = {
      {250, 100, 3}, {200, 100, 2}, {1, 100, 1},  {0, 100, 0},
      {-5, 100, 0},  {250, 0, 0},   {250, -1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DiamondsForGold(c.missing, c.rate), c.diamonds) << c.missing << " / " << c.rate;
}

TEST(AllianceValue, RecommendedListPutsTheCurrentLanguageFirstThenMembersThenJoinType) {
  auto alliance = [](const char* id, int lang, int members, int join) {
    game::CProtoAllianceBaseData a;
    a.AllianceUid = id;
    a.LangId = lang;
    a.MemberNum = members;
    a.JoinType = join;
    return a;
  };
  game::msgproto::List<game::CProtoAllianceBaseData> list = {
      alliance("1", 2, 50, 1), alliance("2", 7, 10, 2), alliance("3", 7, 30, 2),
      alliance("4", 7, 30, 1), alliance("5", 3, 49, 1),
  };
  // With 7 as the current language, 3 and 4 lead with 30 members each and the lower join type puts
  // 4 first. Alliance 2 follows with only 10 members, still ahead of 1 with 50, because language
  // outweighs size.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return RecommendedBefore(a, b, 7); });
  std::string order;
  for (const auto& a : list) order += a.AllianceUid.value();
  EXPECT_EQ(order, "43215");
}

TEST(AllianceValue, MembersRankByDevelopmentPowerKillsContributionThenRoleIdAsANumber) {
  auto member = [](const char* role, const char* deve, const char* power, const char* kills,
                   const char* contribution) {
    game::CProtoAllianceMember m;
    m.RoleId = role;
    m.DeveVal = deve;
    m.PowerVal = power;
    m.KillEnemy = kills;
    m.ConstributeVal = contribution;
    return m;
  };
  // Each field decides only when those before it tie. Role 6 wins on development, 5 on power, 4 on
  // kills and 3 on contribution, which leaves 9 and 10 to the role id. Role 7 leads in the later
  // fields, yet its development of -1 puts it last.
  game::msgproto::List<game::CProtoAllianceMember> list = {
      member("9", "5", "1", "1", "1"),
      member("10", "5", "1", "1", "1"),  // ties with 9: the smaller number first, not the text
      member("3", "5", "1", "1", "2"),
      member("4", "5", "1", "2", "0"),
      member("5", "5", "2", "0", "0"),
      member("6", "6", "0", "0", "0"),
      member("7", "-1", "9", "9", "9"),
      member("9007199254740993", "4", "0", "0", "0"),
      member("9007199254740992", "4", "0", "0", "0"),
  };
  std::stable_sort(list.begin(), list.end(), MemberBefore);
  EXPECT_EQ(RoleIdOrder(list), (std::vector<std::string>{"6", "5", "4", "3", "9", "10", "9007199254740992",
                                                         "9007199254740993", "7"}));
}

TEST(AllianceValue, AppointChoicesLeaveOutTheHeldPositionAndMemberForATeamMember) {
  // The vectors compare in order: 1 to 4 ascending, then 0 at the end, minus the held position.
  // Position 5 loses 0 as well, and -1 matches no choice, so all five remain.
  const std::pair<int32_t, std::vector<int32_t>> cases[] = {
      {0, {1, 2, 3, 4}},      // Member
      {1, {2, 3, 4, 0}},      // Chairman
      {2, {1, 3, 4, 0}},      // Diplomat
      {3, {1, 2, 4, 0}},      // Commander
      {4, {1, 2, 3, 0}},      // Captain
      {5, {1, 2, 3, 4}},      // TeamMember
      {-1, {1, 2, 3, 4, 0}},  // not yet supplied
  };
  for (const auto& [position, choices] : cases)
    EXPECT_EQ(AppointChoices(position), choices) << position;
}

TEST(AllianceValue, PrivilegeMatrixGrantsOnlyCellsOfOne) {
  game::CProtoAlliancePowerList matrix;
  // Each call appends another row, even for a PowerId already present, so the matrix really holds
  // two rows for power 7.
  auto row = [&](int32_t power, std::initializer_list<std::pair<int32_t, int8_t>> cells) {
    auto& r = matrix.AddAlliancePower();
    r.PowerId = power;
    for (const auto& [position, has] : cells) {
      auto& c = r.AddAlliancePos2Has();
      c.Position = position;
      c.HasPower = has;
    }
  };
  row(1, {{1, 1}, {0, 0}, {2, 2}});  // Setting: the chairman; 2 is no grant
  row(4, {{0, 1}});                  // ExpelMember: members, hence team members
  row(7, {{3, 1}});                  // AuditApplyList: the commander ...
  row(7, {{4, 1}});                  // ... replaced whole by a later row: the captain
  row(14, {{4, 1}, {4, 0}});         // Assist: the later cell of the captain denies
  struct Case {
    int32_t power, position;
    bool granted;
  };
  // A position without a cell is denied, and the chairman gets no implied right: {4, 1} is false
  // because row 4 names only position 0. Position 5 has no cell of its own there and is granted
  // through position 0. Power 21 has no row at all.
  const Case cases[] = {
      {1, 1, true},  {1, 0, false}, {1, 2, false}, {1, 3, false},  {4, 0, true},   {4, 5, true},
      {4, 1, false}, {7, 3, false}, {7, 4, true},  {14, 4, false}, {21, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PowerGranted(matrix, c.power, c.position), c.granted) << c.power << "/" << c.position;
  EXPECT_FALSE(PowerGranted(game::CProtoAlliancePowerList{}, 1, 1));
}

TEST(AllianceValue, IdWithLevelSplitsIntoIdAndLevelRoundedDown) {
  // The split is a floor division by 100, so the level stays within 0 to 99 for negative input
  // too. For -1 that is -1 * 100 + 99; plain C++ division would give 0 and -1. INT32_MIN gives
  // -21474837 and 52.
  const std::pair<int32_t, IdWithLevel> cases[] = {
      {1105, {11, 5}}, {2100, {21, 0}}, {3130, {31, 30}}, {1000199, {10001, 99}},       {0, {0, 0}},
      {99, {0, 99}},   {-1, {-1, 99}},  {-200, {-2, 0}},  {INT32_MIN, {-21474837, 52}},
  };
  for (const auto& [tid, decoded] : cases) EXPECT_EQ(DecodeIdWithLevel(tid), decoded) << tid;
}

TEST(AllianceValue, HelpRequestsAreListedUntilHelpedByThePlayerOrFull) {
  game::CProtoAllianceAssistData request;
  request.AssistUid = "77";
  request.LaunchRole = "5";
  request.Progress = 2;
  request.AddAssistRole().Value = "8";
  // One helper is stored as text and this one as a number; both must match the text id asked for,
  // without passing through a double.
  request.AddAssistRole().Value = uint64_t{9007199254740993u};
  EXPECT_TRUE(AssistHelpedBy(request, "9007199254740993"));
  EXPECT_FALSE(AssistHelpedBy(request, "9007199254740992"));
  EXPECT_TRUE(AssistListed(request, "1", 3));
  EXPECT_FALSE(AssistListed(request, "8", 3)) << "helped by the player";
  EXPECT_FALSE(AssistListed(request, "1", 2)) << "the helps have reached the cap";
  EXPECT_FALSE(AssistListed(request, "1", 0));
}

TEST(AllianceValue, RequestedUpgradesMatchByTidAndPositionExceptBaseBuildings) {
  auto entry = [](int32_t kind, int32_t tid, int32_t parm) {
    game::CProtoSelfAssistData e;
    e.AssistType = kind;
    e.Tid = tid;
    e.Parm = parm;
    return e;
  };
  struct Case {
    game::CProtoSelfAssistData entry;
    int32_t kind, tid, parm;
    bool names;
  };
  // The slot counts only for the resource building: 3105 in slot 2 does not match slot 3, while
  // 1107, 2107 and 2207 match although 0 is stored and 5 asked. Kinds 0 and 3 match nothing, even
  // when all fields agree.
  const Case cases[] = {
      {entry(2, 10203, 0), 2, 10203, 0, true},  // technology: by Tid
      {entry(2, 10203, 0), 2, 10203, 4, true},
      {entry(2, 10203, 0), 2, 10204, 0, false},
      {entry(1, 3105, 2), 1, 3105, 2, true},  // resource building: Tid and slot
      {entry(1, 3105, 2), 1, 3105, 3, false},
      {entry(1, 1107, 0), 1, 1107, 5, true},   // command post: Tid alone
      {entry(1, 2107, 0), 1, 2107, 5, true},   // tech centre
      {entry(1, 2207, 0), 1, 2207, 5, true},   // barracks
      {entry(1, 3105, 2), 2, 3105, 2, false},  // other kind asked
      {entry(3, 3105, 2), 3, 3105, 2, false},  // an entry of another kind is ignored
      {entry(0, 1107, 0), 0, 1107, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelfAssistNames(c.entry, c.kind, c.tid, c.parm), c.names)
        << c.kind << " " << c.tid << " " << c.parm;
}

TEST(AllianceValue, GiftsNewestFirstThenByIndex) {
  auto gift = [](int32_t idx, uint32_t time) {
    game::CProtoAllianceGiftData g;
    g.Idx = idx;
    g.GrantTime = time;
    return g;
  };
  // 4000000000 is above INT32_MAX, so the times must compare unsigned; read as signed, gift 5
  // would sink to the end. The three gifts at 100 arrive as 4, 3, 1 and must come out as 1, 3, 4.
  game::msgproto::List<game::CProtoAllianceGiftData> gifts = {gift(4, 100), gift(2, 300), gift(3, 100),
                                                     gift(1, 100), gift(5, 4000000000u)};
  std::stable_sort(gifts.begin(), gifts.end(), GiftBefore);
  EXPECT_EQ(FieldOrder(gifts, &game::CProtoAllianceGiftData::Idx), (std::vector<int32_t>{5, 2, 1, 3, 4}));
}

TEST(AllianceValue, RelationIsNewAfterTheReadTimeOfItsOwnKind) {
  struct Case {
    int8_t relation;
    uint32_t time;
    bool is_new;
  };
  // Friendly list read at 1000, hostile list at 2000.
  const Case cases[] = {
      {2, 1000, false}, {2, 1001, true}, {2, 1500, true},  {1, 1500, false},
      {1, 2000, false}, {1, 2001, true}, {0, 9999, false}, {3, 9999, false},
  };
  for (const auto& c : cases) {
    game::CProtoAllianceRelationData r;
    r.AllianceUid = "12";
    r.Relation = c.relation;
    r.Time = c.time;
    // The cast makes int8_t print as a number; streamed directly it would appear as a character.
    EXPECT_EQ(RelationIsNew(r, 1000, 2000), c.is_new) << int(c.relation) << " " << c.time;
  }
}

TEST(AllianceValue, FestStagesFollowTheOpeningByTheirLengths) {
  const FestDurations lengths{100, 1000, 50};
  // Opening at 10000, the stages start at 10000, 10100 and 11100, and stage 4 begins at 11150
  // without an end. A boundary second belongs to the stage it starts.
  const std::pair<int64_t, int32_t> at[] = {
      {9999, 0},  {10000, 1}, {10099, 1}, {10100, 2},       {11099, 2},
      {11100, 3}, {11149, 3}, {11150, 4}, {99999999999, 4},
  };
  for (const auto& [now, stage] : at) EXPECT_EQ(FestStageAt(10000, lengths, now), stage) << now;
  // These starts must agree with the boundaries above; stages 0 and 5 have no start and give 0.
  const std::pair<int32_t, int64_t> starts[] = {{0, 0},     {1, 10000}, {2, 10100},
                                                {3, 11100}, {4, 11150}, {5, 0}};
  for (const auto& [stage, start] : starts)
    EXPECT_EQ(FestStageStart(10000, lengths, stage), start) << stage;
}

TEST(AllianceValue, FestAbortPriceDoublesWithEachAbortRoundedDown) {
  struct Case {
    int32_t aborts;
    double base;
    int64_t price;
  };
  // The price is base * 2^aborts, floored: 1.3 * 8 = 10.4 gives 10, and -1 halves 3 to 1.5, giving
  // 1. 2^62 still fits int64_t but 2^63 does not. Such results, NaN and infinity must become 0
  // before the conversion, which is undefined for values out of range.
  const Case cases[] = {
      {0, 500, 500},
      {1, 500, 1000},
      {3, 500, 4000},
      {3, 1.3, 10},
      {1, 12.5, 25},
      {-1, 3, 1},
      {62, 1, int64_t{1} << 62},
      {63, 1, 0},
      {2000, 1, 0},
      {1, std::nan(""), 0},
      {1, INFINITY, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FestAbortPrice(c.aborts, c.base), c.price) << c.aborts << " " << c.base;
}

TEST(AllianceValue, FestCurrentTaskNeedsAnIndexAndADeadline) {
  struct Case {
    std::optional<int32_t> index;
    std::optional<uint32_t> over_time;
    bool held;
  };
  const Case cases[] = {
      {1, 5000, true}, {0, 5000, false}, {1, 0, false}, {std::nullopt, 5000, false}, {3, {}, false},
  };
  for (const auto& c : cases) {
    game::CProtoFestCurTask task;
    // An empty optional leaves the field unset, which must count the same as an explicit 0. TaskId
    // is set in each case, so it alone does not make a task held.
    if (c.index) task.TaskIndex = *c.index;
    if (c.over_time) task.OverTime = *c.over_time;
    task.TaskId = 7;
    EXPECT_EQ(FestHasCurTask(task), c.held);
  }
}

TEST(AllianceValue, FestBoardRunsFromIndexOneToTheFirstGap) {
  auto board = [](std::initializer_list<std::pair<int32_t, int32_t>> tasks) {
    game::msgproto::List<game::CProtoFestTask> list;
    for (const auto& [idx, id] : tasks) {
      list.emplace_back().Idx = idx;
      list.back().TaskId = id;
    }
    std::vector<int32_t> shown;
    // FestBoard yields pointers, so the ids are copied out before the local list ends.
    for (const auto* t : FestBoard(list)) shown.push_back(t->TaskId.value());
    return shown;
  };
  EXPECT_EQ(board({{1, 11}, {2, 12}, {4, 14}}), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(board({{3, 13}, {2, 12}, {1, 11}}), (std::vector<int32_t>{11, 12, 13}));
  // When an index repeats, the later entry takes the place: 22 replaces 12.
  EXPECT_EQ(board({{1, 11}, {2, 12}, {2, 22}}), (std::vector<int32_t>{11, 22}));
  EXPECT_EQ(board({{2, 12}, {3, 13}}), (std::vector<int32_t>{}));
  EXPECT_EQ(board({}), (std::vector<int32_t>{}));
}

TEST(AllianceValue, FestRefreshCountdownStaysWithinZeroAndTheMost) {
  struct Case {
    int64_t next, now, most, left;
  };
  // The lower bound wins over the upper one: with a most of -5, the 600 seconds left become 0, not
  // -5.
  const Case cases[] = {
      {1000, 400, 3600, 600},
      {1000, 1200, 3600, 0},
      {100000, 0, 3600, 3600},
      {1000, 400, -5, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FestRefreshLeft(c.next, c.now, c.most), c.left) << c.next << " " << c.now;
}

TEST(AllianceValue, FestPointsClimbTheStagesAndStopAtTheLastOrTheHighestOpen) {
  const int64_t needs[] = {100, 200, 300};
  struct Case {
    int64_t total;
    int32_t max_stage;
    FestStageProgress reached;
  };
  // Each need is the cost of its own stage, not a running total: 299 pays 100 for stage 1 and
  // leaves 199 in stage 2. At the last or highest open stage the remainder keeps growing, so 350
  // capped at stage 2 shows 250 although that stage needs 200.
  const Case cases[] = {
      {0, 3, {1, 0}},     {99, 3, {1, 99}},       {100, 3, {2, 0}},      {299, 3, {2, 199}},
      {300, 3, {3, 0}},   {600, 3, {3, 300}},     {10000, 3, {3, 9700}}, {150, 2, {2, 50}},
      {350, 2, {2, 250}}, {10000, 1, {1, 10000}}, {350, 0, {3, 50}},  // no highest open stage
                                                                      // given: no cap
  };
  for (const auto& c : cases)
    EXPECT_EQ(FestStageReached(c.total, needs, c.max_stage), c.reached)
        << c.total << " max " << c.max_stage;
  // Without any stages the result is stage 0 with the total untouched.
  EXPECT_EQ(FestStageReached(40, {}, 3), (FestStageProgress{0, 40}));
}

TEST(AllianceValue, FestRankingByPointsThenFewerTasksThenRoleIdAsANumber) {
  auto player = [](const char* role, int32_t points, int32_t completed) {
    game::CProtoFestPlayer p;
    p.RoleId = role;
    p.Points = points;
    p.HasCompleted = completed;
    return p;
  };
  // Role 20 beats 9 and 30 at 50 points by having completed fewer tasks. Between 9 and 30 the
  // number decides; as text, "30" would come first.
  game::msgproto::List<game::CProtoFestPlayer> list = {
      player("30", 50, 3),
      player("20", 50, 2),
      player("100", 80, 9),
      player("9", 50, 3),
      player("9007199254740993", 10, 1),
      player("9007199254740992", 10, 1),
  };
  std::stable_sort(list.begin(), list.end(), FestPlayerBefore);
  EXPECT_EQ(RoleIdOrder(list), (std::vector<std::string>{"100", "20", "9", "30", "9007199254740992",
                                                         "9007199254740993"}));
}

}  // namespace
