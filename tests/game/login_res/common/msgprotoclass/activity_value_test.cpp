/*
 * Pins the rules that turn activity data into what is shown: the status of a points activity, the
 * collectable phases and their progress, the rank order and the shortened term points. Each test
 * feeds small records or plain numbers to one rule and concentrates on its limits, such as equal
 * times, missing values and overflow.
 */
#include "game/login_res/common/msgprotoclass/activity_value.h"

#include <gtest/gtest.h>

#include "support/record_order.h"

#include <initializer_list>

namespace {

using namespace game;

TEST(PointsActivityStatusAt, GroupTimesAndOpeningDelay) {
  using S = EnumPointsActivityStatus;
  struct Case {
    std::optional<int32_t> group;
    std::optional<uint32_t> delay_start;
    std::optional<uint32_t> end;
    int64_t open_delay;
    int64_t now;
    S status;
  };
  const Case cases[] = {
      {7, 1000, 2000, 3600, 500, S::CountingDown},
      {7, 1000, 2000, 3600, 1000, S::Activated},
      {7, 1000, 2000, 3600, 1999, S::Activated},
      {7, 1000, 2000, 3600, 2000, S::Closed},  // ends at server time
      {7, 1000, 2000, 0, 500, S::Activated},   // no delay: open whatever DelayStartTime says
      {std::nullopt, 1000, 2000, 0, 1500, S::Closed},
      {7, std::nullopt, 2000, 0, 1500, S::Closed},
      {7, 1000, std::nullopt, 0, 1500, S::Closed},
  };
  for (const Case& c : cases) {
    CProtoActivityItem times;
    times.ID = 1001;
    // Stays at 100 in each case. At time 500 the first row is still counting down, so with an
    // opening delay it is DelayStartTime, here 1000, that decides.
    times.StartTime = 100u;
    // Left unset when the case has no value, because a missing time closes the activity, which a
    // time of 0 need not do.
    if (c.delay_start) times.DelayStartTime = *c.delay_start;
    if (c.end) times.EndTime = *c.end;
    EXPECT_EQ(PointsActivityStatus(times, c.group, c.open_delay, c.now), c.status) << c.now;
  }
}

// Builds an activity whose phases, counted from 1, have the given thresholds; nullopt leaves
// Points unset.
CProtoS2CActivityInfo Info(std::initializer_list<int32_t> thresholds, std::optional<int32_t> points) {
  CProtoS2CActivityInfo info;
  for (int32_t t : thresholds) info.AddMessageN32().Value = t;
  if (points) info.Points = *points;
  return info;
}

TEST(ActivityPhases, CollectableBelowTheFirstThresholdAboveThePoints) {
  const CProtoS2CActivityInfo mid = Info({100, 300, 600}, 350);
  EXPECT_TRUE(IsPhaseCollectable(mid, 1));
  EXPECT_TRUE(IsPhaseCollectable(mid, 2));
  EXPECT_FALSE(IsPhaseCollectable(mid, 3));
  // The next threshold is 600 and the last one reached is 300: 350 - 300 = 50 points done out of
  // 600 - 300 = 300.
  EXPECT_EQ(NextPhaseProgress(mid), (PhaseProgress{50, 300}));

  const CProtoS2CActivityInfo exact = Info({100, 300, 600}, 300);
  EXPECT_TRUE(IsPhaseCollectable(exact, 2)) << "a threshold reached exactly counts";
  EXPECT_FALSE(IsPhaseCollectable(exact, 3));

  const CProtoS2CActivityInfo start = Info({100, 300}, 40);
  EXPECT_FALSE(IsPhaseCollectable(start, 1));
  // Before the first threshold the count starts from zero, which gives 40 of 100.
  EXPECT_EQ(NextPhaseProgress(start), (PhaseProgress{40, 100}));

  // With no threshold above the points, or with the points unset, any phase asked for here is
  // collectable, even 5 in a list of two, and there is no next progress.
  for (const CProtoS2CActivityInfo& all : {Info({}, 0), Info({100, 300}, 900), Info({100, 300}, std::nullopt)}) {
    EXPECT_TRUE(IsPhaseCollectable(all, 1));
    EXPECT_TRUE(IsPhaseCollectable(all, 5));
    EXPECT_EQ(NextPhaseProgress(all), std::nullopt);
  }
}

TEST(ActivityRankOrder, ScoreDownwardThenRoleIdAsANumber) {
  game::msgproto::List<CProtoActivityRank> ranks(5);
  // Ids and scores are text but must sort as numbers: as text, 10 would come before 9. The longest
  // id is the largest unsigned 64-bit value and would not fit a signed one.
  const std::pair<const char*, const char*> rows[] = {
      {"10", "50"}, {"9", "50"}, {"3", "70"}, {"18446744073709551615", "70"}, {"4", "-5"}};
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    ranks[i].RoleId = rows[i].first;
    ranks[i].Score = rows[i].second;
  }
  SortActivityRank(ranks);
  EXPECT_EQ(RoleIdOrder(ranks), (std::vector<std::string>{"3", "18446744073709551615", "9", "10", "4"}));
}

TEST(FortressTermPoints, CutDownByMagnitude) {
  struct Case {
    std::optional<int32_t> val;
    int64_t t;
    int64_t s;
    const char* text;
  };
  // The value is val * t / s. 0.1234 keeps three decimals, 12.345 one and 100.099 none. A missing
  // val, a zero s and a product beyond 64 bits each give a plain 0, while a true zero gives 0.0.
  const Case cases[] = {
      {1, 1234, 10000, "0.123"},
      {2, 1, 3, "0.666"},  // cut, not rounded
      {5, 1, 2, "2.5"},
      {3, 1, 1, "3.0"},
      {12345, 1, 1000, "12.3"},
      {99999, 1, 999, "100"},
      {100, 1, 1, "100"},
      {0, 5, 7, "0.0"},
      {std::nullopt, 5, 7, "0"},
      {5, 5, 0, "0"},
      {2147483647, INT64_MAX, 1, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FortressTermPointsText(c.val, c.t, c.s), c.text) << c.val.value_or(-1) << " " << c.t << " " << c.s;
}

}  // namespace
