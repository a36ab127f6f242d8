/*
 * Checks the free functions that turn world map messages (marches, gathering, scouting,
 * transports, early warnings) into the times, amounts and flags a caller shows. The tests build a
 * message or a table of cases, call the functions and compare with worked-out results. Functions
 * that depend on time take the current second, or the seconds since receipt, as an argument, so no
 * test reads a real clock. The two fixtures hold only static builders, which leaves the tests
 * without shared state and free to run in any order.
 */
#include "game/login_res/common/world_record_value.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <vector>

#include "game/script/game_enum.h"

namespace {

using namespace game::world_record;
using game::EMapUpdateType;

TEST(WorldRecordId, DecimalTextComparesAsANumber) {
  // Empty text reads as 0, whereas a sign, a space, a trailing letter or a value of 2^64 gives
  // nullopt. The largest accepted id is 2^64 - 1, so ids need the full unsigned range.
  const std::pair<std::string_view, std::optional<uint64_t>> values[] = {
      {"", 0},
      {"0", 0},
      {"281474976710657", uint64_t{281474976710657}},
      {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
      {"18446744073709551616", std::nullopt},
      {"-1", std::nullopt},
      {"12a", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& [text, value] : values) EXPECT_EQ(U64Value(text), value) << text;

  EXPECT_TRUE(SameId("", "0")) << "both mean none";
  // Ids compare by value after parsing, so leading zeros do not matter.
  EXPECT_TRUE(SameId("007", "7"));
  // As doubles both texts would become 9007199254740992 and wrongly match.
  EXPECT_FALSE(SameId("9007199254740993", "9007199254740992")) << "ids past 2^53 stay apart";
  // Two nullopt results compare equal in C++, so SameId has to require a parsed value and cannot
  // just compare the two optionals.
  EXPECT_FALSE(SameId("x", "x")) << "text that is no id equals nothing";
}

// The same raw number has two readers. For a value outside 0 and 1 the map view falls back to
// Update, while the notice reader gives nullopt so that its caller can tell the value was unknown.
TEST(WorldRecordUpdateType, MapPushesAndNoticesReadOtherValuesDifferently) {
  const struct {
    int32_t value;
    EMapUpdateType view;
    std::optional<EMapUpdateType> notice;
  } cases[] = {
      {0, EMapUpdateType::Update, EMapUpdateType::Update},
      {1, EMapUpdateType::Delete, EMapUpdateType::Delete},
      {2, EMapUpdateType::Update, std::nullopt},
      {-1, EMapUpdateType::Update, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapViewUpdate(c.value), c.view) << c.value;
    EXPECT_EQ(NoticeUpdate(c.value), c.notice) << c.value;
  }
}

// Plain C++ division truncates toward zero and would put -1 in block 0 together with 0 to 9.
// Flooring gives -1 / 10 = -1 and -11 / 10 = -2, while -10 lies exactly on an edge and stays in
// block -1.
TEST(WorldRecordGridBlock, FloorsTowardMinusInfinityAndRefusesAnEmptySide) {
  const struct {
    int64_t x, y;
    MapBlock block;
  } cases[] = {
      {0, 0, {0, 0}}, {9, 19, {0, 1}}, {10, -1, {1, -1}}, {-10, -11, {-1, -2}},
  };
  for (const auto& c : cases) EXPECT_EQ(GridBlock(c.x, c.y, 10), c.block) << c.x << "," << c.y;
  EXPECT_EQ(GridBlock(5, 5, 0), std::nullopt);
  EXPECT_EQ(GridBlock(5, 5, -3), std::nullopt);
}

class WorldRecordMarch : public ::testing::Test {
 protected:
  // Sets just the three fields the distance formula uses: PastPath is the distance already covered
  // at ChangeTime, and MarchSpeed is the distance added per second from then on.
  static game::CProtoMarchBaseInfo March(int32_t speed, uint32_t change_time, int32_t past_path) {
    game::CProtoMarchBaseInfo m;
    m.MarchSpeed = speed;
    m.ChangeTime = change_time;
    m.PastPath = past_path;
    return m;
  }
};

TEST_F(WorldRecordMarch, CoveredDistanceAndTimeLeftFollowTheServerClock) {
  const auto march = March(500, 1000, 2000);
  // Covered distance is PastPath + MarchSpeed * (now - ChangeTime). At 1010 that is 2000 + 500 *
  // 10 = 7000, which leaves (10000 - 7000) / 500 = 6 seconds. A clock behind ChangeTime is not
  // clamped: at 990 the distance is 2000 - 5000 = -3000 and the time left grows to 13000 / 500 =
  // 26.
  const struct {
    int64_t now;
    int64_t covered;
    int64_t left;
    bool arrived;
  } cases[] = {
      {1000, 2000, 16, false},
      {1010, 7000, 6, false},
      {1016, 10000, 0, true},
      {1020, 12000, 0, true},  // never below 0
      {990, -3000, 26, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarchCoveredPath(march, c.now), c.covered) << c.now;
    EXPECT_EQ(MarchTimeLeft(march, 10000, c.now), c.left) << c.now;
    EXPECT_EQ(MarchArrived(march, 10000, c.now), c.arrived) << c.now;
  }
  // The whole time ignores PastPath: 10000 / 500 = 20, although only 16 seconds are left at
  // ChangeTime.
  EXPECT_DOUBLE_EQ(MarchWholeTime(march, 10000), 20.0);
}

TEST_F(WorldRecordMarch, PartSecondsRoundUpAndAStandingMarchHasNoCountdown) {
  const auto slow = March(3000, 1000, 0);
  // 10000 / 3000 is 3.33 seconds. The countdown rounds up to 4 so that it does not reach 0 before
  // the march arrives, while the whole time keeps its fraction.
  EXPECT_EQ(MarchTimeLeft(slow, 10000, 1000), 4);
  EXPECT_NEAR(MarchWholeTime(slow, 10000), 10.0 / 3, 1e-12);

  const auto standing = March(0, 1000, 2000);
  // With speed 0 there is nothing to divide by, so the time left is 0. That does not mean arrival:
  // the march still stands at 2000 of 10000.
  EXPECT_EQ(MarchTimeLeft(standing, 10000, 1000), 0);
  EXPECT_EQ(MarchWholeTime(standing, 10000), 0.0);
  EXPECT_EQ(MarchCoveredPath(standing, 5000), 2000);

  // A message with no field set behaves like a standing march that has covered nothing.
  const game::CProtoMarchBaseInfo unset;
  EXPECT_EQ(MarchTimeLeft(unset, 10000, 1000), 0);
  EXPECT_EQ(MarchCoveredPath(unset, 1000), 0);
}

TEST_F(WorldRecordMarch, ExtremeValuesSaturateInsteadOfOverflowing) {
  // The product of the largest speed and the largest time does not fit in int64_t. The result
  // stops at the maximum, which still reaches a path of the same length, so the march counts as
  // arrived.
  const auto fast = March(std::numeric_limits<int32_t>::max(), 0, 0);
  EXPECT_EQ(MarchCoveredPath(fast, std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(MarchArrived(fast, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()));
  // Here now - ChangeTime already falls below the int64_t range, and the path minus that distance
  // would exceed it. Both steps have to saturate for the time left to come out as the maximum.
  const auto late = March(1, std::numeric_limits<uint32_t>::max(), 0);
  EXPECT_EQ(MarchTimeLeft(late, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()),
            std::numeric_limits<int64_t>::max());
}

TEST_F(WorldRecordMarch, OwnerIsTheRoleOfARallyAttackAndTheFunctionIdOtherwise) {
  // One message carries both ids, and only MarchType changes between the first two checks, so the
  // type alone selects the owner. A FunctionId that is not set gives empty text.
  auto march = March(1, 0, 0);
  march.FunctionId = "11";
  march.RoleId = "22";
  march.MarchType = static_cast<int>(game::EMapMarchType::RallyAttack);
  EXPECT_EQ(MarchOwner(march), "22");
  march.MarchType = static_cast<int>(game::EMapMarchType::Attack);
  EXPECT_EQ(MarchOwner(march), "11");
  march.FunctionId.reset();
  EXPECT_EQ(MarchOwner(march), "");
}

TEST(WorldRecordMapBuff, HighestRankedBuffOfTheSetBitsGivesTheAction) {
  // Bit n of the flag selects entry n of this list, counted from 0. Id 21 stands before 20 on
  // purpose for the tie case, so list order and id order give different answers.
  const std::vector<std::optional<int64_t>> ids = {10, 11, std::nullopt, 13, 21, 20};
  // Each row holds the action first and the rank second. Flag 0b1011 selects ids 10, 11 and 13
  // with ranks 1, 3 and 9; id 13 wins, and its -4 becomes 0 instead of passing the choice on to id
  // 11.
  const std::map<int64_t, MapBuffEffect> rows = {
      {10, {5, 1}}, {11, {7, 3}}, {13, {-4, 9}}, {20, {2, 2}}, {21, {1, 2}}};
  // Stands in for the buff table: an id without a row gives nullopt.
  const auto row = [&](int64_t id) -> std::optional<MapBuffEffect> {
    auto it = rows.find(id);
    return it == rows.end() ? std::nullopt : std::optional(it->second);
  };
  const struct {
    int32_t flag;
    int64_t action;
  } cases[] = {
      {0, 0},
      {0b1, 5},
      {0b11, 7},        // higher rank
      {0b1011, 0},      // rank 9 wins, its negative action counts as 0
      {0b100, 0},       // an entry that is no number
      {0b1000000, 0},   // past the end of the list
      {0b110000, 2},    // equal ranks: the lower id
  };
  for (const auto& c : cases) EXPECT_EQ(MapBuffAction(c.flag, ids, row), c.action) << c.flag;

  std::vector<std::optional<int64_t>> wide(32, std::nullopt);
  wide[31] = 11;
  // The minimum int32_t has only its top bit set, so the flag must be treated as a bit pattern and
  // not skipped for being negative.
  EXPECT_EQ(MapBuffAction(std::numeric_limits<int32_t>::min(), wide, row), 7) << "the sign bit is bit 31";
}

TEST(WorldRecordMarchKind, RecallAndSpeedUpItemsByKind) {
  using game::EMapMarchType;
  // A march on its way back and the rally attack itself cannot be recalled, but a response on its
  // way to a rally can. Of the kinds listed, RallyAttack alone has its own pair of speed-up items.
  const struct {
    EMapMarchType type;
    bool recall;
    std::array<int32_t, 2> items;
  } cases[] = {
      {EMapMarchType::ReturnBase, false, {1200, 1201}},
      {EMapMarchType::RallyAttack, false, {1202, 1203}},
      {EMapMarchType::AttackNestReturnBase, false, {1200, 1201}},
      {EMapMarchType::Collection, true, {1200, 1201}},
      {EMapMarchType::Attack, true, {1200, 1201}},
      {EMapMarchType::RallyResponse, true, {1200, 1201}},
      {EMapMarchType::AttackNest, true, {1200, 1201}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MarchCanRecall(static_cast<int>(c.type)), c.recall) << static_cast<int>(c.type);
    EXPECT_EQ(MarchAccelerateItems(static_cast<int>(c.type)), c.items) << static_cast<int>(c.type);
  }
}

class WorldRecordGathering : public ::testing::Test {
 protected:
  // Speed counts thousandths of a weight unit per second, so 1500 means 1.5. CurWeight is the
  // amount already held at StartTime.
  static game::CProtoCollectionDetails Gathering(int32_t resource, int32_t total, int32_t speed, uint32_t start,
                                                 int32_t current) {
    game::CProtoCollectionDetails g;
    g.ResourceWeight = resource;
    g.TotalWeight = total;
    g.Speed = speed;
    g.StartTime = start;
    g.CurWeight = current;
    return g;
  }
};

TEST_F(WorldRecordGathering, AmountRoundsUpAndFillsAtTheArmysLoad) {
  const auto g = Gathering(5000, 3000, 1500, 100, 200);
  // The amount is CurWeight + Speed / 1000 * (now - StartTime), rounded up. At 1967 it is 200 +
  // 1.5 * 1867 = 3000.5, shown as 3001, which passes TotalWeight. The amount left then uses
  // TotalWeight, not the rounded 3001, and stays at 2000.
  const struct {
    int64_t now;
    int64_t gathered;
    bool full;
    int64_t left;
  } cases[] = {
      {100, 200, false, 4800},
      {101, 202, false, 4798},   // 1.5 rounds up
      {50, 125, false, 4875},    // before StartTime
      {1966, 2999, false, 2001},
      {1967, 3001, true, 2000},  // full: what is left is ResourceWeight - TotalWeight
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CollectionGathered(g, c.now), c.gathered) << c.now;
    EXPECT_EQ(CollectionFull(g, c.now), c.full) << c.now;
    EXPECT_EQ(CollectionLeft(g, c.now), c.left) << c.now;
  }
  // Duration covers the whole load, 3000 / 1.5 = 2000 seconds, without subtracting the 200 already
  // held.
  EXPECT_EQ(CollectionDuration(g), 2000);

  const auto exact = Gathering(5000, 3000, 1000, 0, 0);
  EXPECT_TRUE(CollectionFull(exact, 3000)) << "the gathered amount equals TotalWeight";
  // 100 seconds before StartTime the formula gives -150, which is clamped to 0.
  EXPECT_EQ(CollectionGathered(Gathering(5000, 3000, 1500, 100, 0), 0), 0) << "never below 0";
}

TEST_F(WorldRecordGathering, AnEmptiedPointIsFullAndHoldsNothing) {
  // The point holds less than the army can carry, so the resource and not the load ends the
  // gathering. Duration likewise uses the smaller weight: 1000 / 1 = 1000 seconds.
  const auto g = Gathering(1000, 3000, 1000, 0, 0);
  EXPECT_FALSE(CollectionFull(g, 999));
  EXPECT_EQ(CollectionLeft(g, 999), 1);
  EXPECT_TRUE(CollectionFull(g, 1000)) << "the amount left is exactly 0";
  EXPECT_EQ(CollectionLeft(g, 1000), 0) << "ResourceWeight - TotalWeight is negative";
  EXPECT_EQ(CollectionDuration(g), 1000);
}

TEST_F(WorldRecordGathering, DurationRoundsUpAndIsEmptyWithoutSpeed) {
  // 3000 / 0.007 is about 428571.4 and rounds up to 428572. Without a speed the duration is 0, not
  // a division by zero.
  EXPECT_EQ(CollectionDuration(Gathering(5000, 3000, 7, 0, 0)), 428572);
  EXPECT_EQ(CollectionDuration(Gathering(5000, 3000, 0, 0, 0)), 0);
  EXPECT_EQ(CollectionDuration(game::CProtoCollectionDetails{}), 0);
}

TEST_F(WorldRecordGathering, HostilityMarksAGathererOutsideThePlayersAlliance) {
  const struct {
    const char* role;
    const char* alliance;
    const char* own_alliance;
    int32_t hostility;
  } cases[] = {
      {"0", "9", "9", 0},  // a free point is nobody's
      {"", "8", "9", 0},
      {"1", "8", "9", 0},  // the player
      {"2", "9", "9", 0},  // an alliance member
      {"2", "8", "9", 1},
      {"2", "0", "0", 1},  // having no alliance makes nobody an ally
  };
  // The player's role id is "1" in every case. A free point and the player's own role are settled
  // before alliances count: role "1" is not hostile even with a different alliance id.
  for (const auto& c : cases) {
    auto g = Gathering(1, 1, 1, 0, 0);
    g.RoleId = c.role;
    g.AllianceId = c.alliance;
    EXPECT_EQ(CollectionHostility(g, "1", c.own_alliance), c.hostility) << c.role << "/" << c.alliance;
  }
}

TEST(WorldRecordTravel, ScoutRunsOutAndBackByItsEndTime) {
  EXPECT_DOUBLE_EQ(TravelTime(5000, 1000), 5.0);
  EXPECT_NEAR(TravelTime(1000, 3000), 1.0 / 3, 1e-12);
  EXPECT_EQ(TravelTime(5000, 0), 0.0) << "a missing speed parameter gives no time";

  game::CProtoS2CSpySyn run;
  run.SpyEndTime = "2000";
  // Everything is counted back from the end time: 10000 / 1000 gives 10 seconds each way, so
  // arrival is 2000 - 10 and setting out 2000 - 20.
  const SpySchedule s = SpyRunSchedule(run, 10000, 1000);
  EXPECT_DOUBLE_EQ(s.one_way, 10.0);
  EXPECT_DOUBLE_EQ(s.back, 2000.0);
  EXPECT_DOUBLE_EQ(s.arrive, 1990.0);
  EXPECT_DOUBLE_EQ(s.set_out, 1980.0);
}

// In the last case start + interval would wrap around in uint64_t to 299 and look long past; the
// cooldown must still count as running.
TEST(WorldRecordSpyCooldown, EndsWhenStartPlusIntervalReachesNow) {
  const struct {
    std::optional<uint64_t> start;
    int64_t now;
    bool over;
  } cases[] = {
      {std::nullopt, 0, true},  // never scouted
      {1000, 1299, false},
      {1000, 1300, true},       // equal no longer blocks
      {1000, 5000, true},
      {std::numeric_limits<uint64_t>::max(), std::numeric_limits<int64_t>::max(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(SpyCooldownOver(c.start, 300, c.now), c.over) << c.now;
}

TEST(WorldRecordTransport, LegTimingAndLoadRules) {
  game::CProtoTransportData t;
  t.TarPosX = 3;
  t.TarPosY = 4;
  t.FinishTime = 1000u;
  // A transport counts as returning when its target equals the position passed in; both
  // coordinates must match.
  EXPECT_TRUE(TransportReturning(t, 3, 4));
  EXPECT_FALSE(TransportReturning(t, 3, 5));
  EXPECT_EQ(TransportTimeLeft(t, 990), 10);
  EXPECT_EQ(TransportTimeLeft(t, 1000), 0);
  EXPECT_EQ(TransportTimeLeft(t, 1010), 0);

  // The cap is one less than the stock, never below 0.
  const std::pair<int64_t, int64_t> caps[] = {{100, 99}, {2, 1}, {1, 0}, {0, 0}, {-5, 0}};
  for (const auto& [stock, cap] : caps) EXPECT_EQ(TransportResourceCap(stock), cap) << stock;

  // The tax acts as a percentage and at least one whole unit must result: 2 * 50 / 100 = 1 passes,
  // 1 * 99 / 100 does not.
  const struct {
    int64_t total, tax;
    bool load;
  } loads[] = {{1, 100, true}, {1, 99, false}, {2, 50, true}, {0, 100, false}, {1000, 0, false}, {-5, 100, false}};
  for (const auto& c : loads) EXPECT_EQ(TransportHasLoad(c.total, c.tax), c.load) << c.total << "*" << c.tax;
}

TEST(WorldRecordEarlyWarning, KeyJoinsTypeAndUid) {
  // The uid stays text, so the largest 64-bit id goes into the key without loss.
  EXPECT_EQ(EarlyWarningKey(0, "18446744073709551615"), "0#18446744073709551615");
  EXPECT_EQ(EarlyWarningKey(1, "18446744073709551615"), "1#18446744073709551615") << "a rally is another warning";
}

TEST(WorldRecordEarlyWarning, MarchWarningsCountDownFromReceiptAndRalliesStayFull) {
  game::CProtoEarlyWarningInfo march;
  march.Type = 0;
  march.Time = 20u;
  march.TotalTime = 100u;
  // Time is what had already passed on receipt. After 30 more seconds 100 - 20 - 30 = 50 are left
  // and the bar stands at 50 / 100; later values are clamped to 0 and 1.
  const struct {
    int64_t since;
    int64_t left;
    double bar;
  } cases[] = {{0, 80, 0.2}, {30, 50, 0.5}, {80, 0, 1.0}, {500, 0, 1.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(EarlyWarningTimeLeft(march, c.since), c.left) << c.since;
    EXPECT_DOUBLE_EQ(EarlyWarningProgress(march, c.since), c.bar) << c.since;
  }

  game::CProtoEarlyWarningInfo rally = march;
  rally.Type = 1;
  EXPECT_EQ(EarlyWarningTimeLeft(rally, 0), std::nullopt);
  EXPECT_DOUBLE_EQ(EarlyWarningProgress(rally, 0), 1.0);

  game::CProtoEarlyWarningInfo no_total = march;
  no_total.TotalTime = 0u;
  EXPECT_EQ(EarlyWarningTimeLeft(no_total, 0), 0);
  EXPECT_DOUBLE_EQ(EarlyWarningProgress(no_total, 0), 1.0) << "no division by a zero whole time";
}

TEST(WorldRecordEarlyWarning, ReportLevelDecidesWhatTheSlotsShow) {
  // Each level from 1 to 5 opens one more detail, and higher levels behave like 5. Below 5 the
  // soldier icon is 3001 whatever the real one is.
  const struct {
    int32_t level;
    EarlyWarningDetail detail;
    int32_t icon;
  } cases[] = {
      {0, {false, false, false, false, false}, 3001},
      {1, {true, false, false, false, false}, 3001},
      {2, {true, true, false, false, false}, 3001},
      {3, {true, true, true, false, false}, 3001},
      {4, {true, true, true, true, false}, 3001},
      {5, {true, true, true, true, true}, 3012},
      {9, {true, true, true, true, true}, 3012},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EarlyWarningDetailAt(c.level), c.detail) << c.level;
    EXPECT_EQ(EarlyWarningSoldierIcon(3012, c.level), c.icon) << c.level;
  }

  game::CProtoEarlyWarningHero slot;
  // A slot needs both a hero and a soldier id; unset and 0 count the same.
  EXPECT_FALSE(EarlyWarningSlotShown(slot));
  slot.HeroTid = 7;
  slot.SoldierTid = 0;
  EXPECT_FALSE(EarlyWarningSlotShown(slot));
  slot.SoldierTid = 3012;
  EXPECT_TRUE(EarlyWarningSlotShown(slot));
  slot.HeroTid = 0;
  EXPECT_FALSE(EarlyWarningSlotShown(slot));

  slot.SoldierNum = 30;
  slot.MaxSoldierNum = 120;
  // The bar is 30 / 120 and does not depend on the slot being shown: HeroTid is still 0 here.
  EXPECT_DOUBLE_EQ(EarlyWarningSoldierBar(slot), 0.25);
  slot.MaxSoldierNum = 0;
  EXPECT_DOUBLE_EQ(EarlyWarningSoldierBar(slot), 0.0) << "empty without a capacity";
}

}  // namespace
