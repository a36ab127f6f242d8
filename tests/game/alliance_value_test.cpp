/*
 * Pins the alliance helpers with small tables of inputs and expected results: text ids turned into
 * numbers, gold priced in diamonds, two list orders, the positions offered for an appointment and
 * the privilege lookup. The order tests hand the comparison to stable_sort, so a tie the
 * comparison fails to break shows up as input order.
 */
#include "game/login_res/common/msgprotoclass/alliance_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace game::alliance_value;

// Zero doubles as "no id", so HasId must agree with IdNumber being nonzero. The largest 64-bit
// value still parses, while one more gives 0 instead of wrapping or saturating. A sign, a leading
// space or trailing letters reject the whole text.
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

// A part of a diamond costs a whole one: 250 gold at 100 per diamond gives 3, and 1 gold gives 1.
// Nothing missing, or a rate of zero or below, gives 0, so no division by zero can arise.
TEST(AllianceValue, DiamondsForMissingGoldRoundUp) {
  struct Case {
    int64_t missing, rate, diamonds;
  };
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
  std::vector<game::CProtoAllianceBaseData> list = {
      alliance("1", 2, 50, 1), alliance("2", 7, 10, 2), alliance("3", 7, 30, 2),
      alliance("4", 7, 30, 1), alliance("5", 3, 49, 1),
  };
  // With 7 as the current language, alliances 4, 3 and 2 lead. 4 and 3 tie on 30 members, so join
  // type 1 goes before 2. Then 1 beats 5 by 50 members to 49, although neither matches the
  // language.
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
  // Each of roles 6, 5, 4 and 3 wins at one level: development, power, kills, then contribution.
  // Role 7 comes last because its development is -1, whatever its other values are. The two long
  // ids differ by one above 2^53 and would be equal as doubles; they are listed larger first, so a
  // lossy comparison would leave them in the wrong order.
  std::vector<game::CProtoAllianceMember> list = {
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
  std::vector<std::string> order;
  for (const auto& m : list) order.push_back(m.RoleId.value());
  EXPECT_EQ(order, (std::vector<std::string>{"6", "5", "4", "3", "9", "10", "9007199254740992",
                                             "9007199254740993", "7"}));
}

// Position 0 is offered last, and a team member (5) is not offered it at all. An unknown position
// holds nothing to leave out, so all five remain.
TEST(AllianceValue, AppointChoicesLeaveOutTheHeldPositionAndMemberForATeamMember) {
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
  // Position 5 has no cells of its own here and is answered from position 0, hence 4/5 is granted.
  // 7/3 is denied because the second row 7 dropped the commander's cell. Power 21 has no row,
  // which also means denied.
  const Case cases[] = {
      {1, 1, true},  {1, 0, false}, {1, 2, false}, {1, 3, false},  {4, 0, true},   {4, 5, true},
      {4, 1, false}, {7, 3, false}, {7, 4, true},  {14, 4, false}, {21, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PowerGranted(matrix, c.power, c.position), c.granted) << c.power << "/" << c.position;
  EXPECT_FALSE(PowerGranted(game::CProtoAlliancePowerList{}, 1, 1));
}

}  // namespace
