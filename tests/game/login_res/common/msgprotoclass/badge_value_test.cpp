/*
 * Checks the small rules behind badges and notices: which corner kind an activity id belongs to,
 * which kinds take their state from the server, when the shutdown countdown shows and when a
 * notification switch is on. The tests are independent tables of input and expected answer, with
 * the edges of each rule among the rows.
 */
#include "game/login_res/common/msgprotoclass/badge_value.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(CornerKinds, ActivitiesClearTheirOwnKindElseTheirGroup) {
  const std::pair<int32_t, ECornerType> recharge[] = {
      {1000, ECornerType::FirstRecharge}, {1001, ECornerType::RechargeFund},  {1003, ECornerType::HeroSmallGift},
      {1004, ECornerType::HeroBigGift},   {1005, ECornerType::DevelopFund},   {1006, ECornerType::SpeedGift},
      {1007, ECornerType::SoldierGift},   {1008, ECornerType::HeroMediumGift}, {1009, ECornerType::HeroMediumBuy},
      {1010, ECornerType::HeroBigBuy},    {1002, ECornerType::RechargeActivity}, {2001, ECornerType::RechargeActivity},
  };
  // Ids 1002 and 2001 have no kind of their own and fall back to the group, RechargeActivity.
  for (const auto& [tid, kind] : recharge) EXPECT_EQ(CornerTypeOfRechargeActivity(tid), kind) << tid;
  // The numeric value is pinned too, because the next test walks the kinds by number.
  EXPECT_EQ(static_cast<int>(CornerTypeOfRechargeActivity(1000)), 14);

  const std::pair<int32_t, ECornerType> points[] = {
      {1001, ECornerType::EventActivity},  {1002, ECornerType::DailyActivity},
      {1003, ECornerType::AllianceActivity}, {1004, ECornerType::NoviceTimeLimit},
      {1005, ECornerType::NoviceDaily},    {2001, ECornerType::FortActivity},
      {1000, ECornerType::PointActivity},  {3001, ECornerType::PointActivity},
  };
  // Ids 1000 and 3001 fall back to PointActivity. Id 1001 means EventActivity here but
  // RechargeFund above, so an id has to go to the function of its own family.
  for (const auto& [id, kind] : points) EXPECT_EQ(CornerTypeOfPointsActivity(id), kind) << id;
}

TEST(CornerKinds, ServerKindsTakeTheRecordsState) {
  std::vector<int> server;
  for (int v = 1; v <= 30; ++v)
    if (IsServerCornerType(static_cast<ECornerType>(v))) server.push_back(v);
  // With the two ranges added below, 22 of the 30 values are server kinds; 28 is one of those left
  // out.
  std::vector<int> expected = {5, 8, 9, 10, 12, 13};
  for (int v = 14; v <= 27; ++v) expected.push_back(v);
  expected.insert(expected.end(), {29, 30});
  EXPECT_EQ(server, expected);
  for (ECornerType group : {ECornerType::PointActivity, ECornerType::RechargeActivity, ECornerType::Alliance})
    EXPECT_FALSE(IsServerCornerType(group));
}

TEST(StopServerCountdown, ShownWithinOneDayOfAnAnnouncedStop) {
  // The countdown shows while the close time is 1 to 86399 seconds ahead: 1086399 - 1000000 =
  // 86399 shows, 86400 does not.
  const int64_t now = 1'000'000;
  const std::pair<const char*, bool> cases[] = {
      {"0", false},
      {"1000001", true},
      {"1086399", true},
      {"1086400", false},  // a full day ahead: not yet
      {"1000000", false},
      {"999999", false},
      {"", false},
      {"soon", false},
  };
  for (const auto& [close, shown] : cases) {
    CProtoS2CShutdownMsg msg;
    msg.CloseTime = close;
    msg.OpenTime = "0";
    EXPECT_EQ(ShowsStopServerCountdown(msg, now), shown) << close;
  }
  // The time fields also accept integers and keep them as decimal text, so both forms lead to the
  // same answer.
  CProtoS2CShutdownMsg numbers;
  numbers.CloseTime = uint64_t{1000100};
  numbers.OpenTime = uint64_t{1003700};
  EXPECT_EQ(numbers.CloseTime.value(), "1000100");
  EXPECT_TRUE(ShowsStopServerCountdown(numbers, now));
}

TEST(NotificationSwitchState, OnlyOneIsOn) {
  const std::pair<int8_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [value, on] : cases) {
    CProtoNotificationSwitch entry;
    entry.BelongType = 4;
    entry.IsOpen = value;
    EXPECT_EQ(IsNotificationOn(entry), on) << int{value};
  }
  // An entry whose IsOpen was never set counts as off.
  EXPECT_FALSE(IsNotificationOn(CProtoNotificationSwitch{}));
}

}  // namespace
