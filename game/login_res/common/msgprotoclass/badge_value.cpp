/*
 * Answers questions about badge, shutdown and switch records from its arguments alone, keeping no
 * state. Two constant tables map activity ids to badge kinds, and KindOf scans them for both
 * lookups, falling back to a group kind. Those fallback kinds are among the ones
 * IsServerCornerType answers false for.
 */
#include "game/login_res/common/msgprotoclass/badge_value.h"

#include <limits>
#include <utility>

#include "game/login_res/common/msgprotoclass/decimal.h"

namespace game {

namespace {

constexpr int64_t kStopCountdownSeconds = 86400;

constexpr std::pair<int32_t, ECornerType> kRechargeActivityKinds[] = {
    {1000, ECornerType::FirstRecharge},  {1001, ECornerType::RechargeFund},
    {1003, ECornerType::HeroSmallGift},  {1004, ECornerType::HeroBigGift},
    {1005, ECornerType::DevelopFund},    {1006, ECornerType::SpeedGift},
    {1007, ECornerType::SoldierGift},    {1008, ECornerType::HeroMediumGift},
    {1009, ECornerType::HeroMediumBuy},  {1010, ECornerType::HeroBigBuy},
};

// The tables cannot be merged, because ids overlap: 1001 is EventActivity here but RechargeFund
// above.
constexpr std::pair<int32_t, ECornerType> kPointsActivityKinds[] = {
    {1001, ECornerType::EventActivity}, {1002, ECornerType::DailyActivity},
    {1003, ECornerType::AllianceActivity}, {1004, ECornerType::NoviceTimeLimit},
    {1005, ECornerType::NoviceDaily}, {2001, ECornerType::FortActivity},
};

template <std::size_t N>
ECornerType KindOf(const std::pair<int32_t, ECornerType> (&kinds)[N], int32_t id, ECornerType group) {
  for (const auto& [activity, kind] : kinds)
    if (activity == id) return kind;
  return group;
}

}  // namespace

bool IsServerCornerType(ECornerType type) {
  switch (type) {
    case ECornerType::Task:
    case ECornerType::Hero:
    case ECornerType::Mail:
    case ECornerType::Vip:
    case ECornerType::Assist:
    case ECornerType::Gift:
    case ECornerType::Relation:
    case ECornerType::FriendApply:
    case ECornerType::PointActivity:
    case ECornerType::RechargeActivity:
    case ECornerType::Alliance:
      return false;
    // The cases list the exceptions, so a kind newly added to the enum counts as kept by the
    // server until it gets a case.
    default:
      return true;
  }
}

ECornerType CornerTypeOfRechargeActivity(int32_t tid) {
  return KindOf(kRechargeActivityKinds, tid, ECornerType::RechargeActivity);
}

ECornerType CornerTypeOfPointsActivity(int32_t id) {
  return KindOf(kPointsActivityKinds, id, ECornerType::PointActivity);
}

bool ShowsStopServerCountdown(const CProtoS2CShutdownMsg& msg, int64_t now) {
  const auto close = msgproto::NumberOf(msg.CloseTime);
  // The upper bound keeps the cast below from turning a huge number into a negative time.
  if (!close || *close == 0 || *close > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  const auto at = static_cast<int64_t>(*close);
  // The first test leaves only stops still ahead. For a stop at 100000, now = 13600 leaves 86400
  // and gives false, while 13601 leaves 86399 and gives true.
  return now < at && at - now < kStopCountdownSeconds;
}

bool IsNotificationOn(const CProtoNotificationSwitch& entry) { return entry.IsOpen.value_or(0) == 1; }

}  // namespace game
