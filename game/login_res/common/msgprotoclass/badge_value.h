// What the badge, server-stop and notification-switch records mean: badge kinds and where their
// state comes from, the kind an activity's badge is cleared under, the stop-server countdown and
// a category's switch.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/badge.h"

namespace game {

// A badge's look.
enum class ECorner : int { None = 1, RedPoint = 2, New = 3 };

// Badge kinds: the CornerType of the badge records.
enum class ECornerType : int32_t {
  Task = 1,
  Hero = 2,
  Mail = 3,
  Vip = 4,
  ApplyList = 5,
  Assist = 6,
  Gift = 7,
  WarAttack = 8,
  WarDefense = 9,
  Territory = 10,
  Relation = 11,
  FriendInvitee = 12,
  FriendReward = 13,
  FirstRecharge = 14,
  RechargeFund = 15,
  HeroSmallGift = 16,
  HeroBigGift = 17,
  DevelopFund = 18,
  SpeedGift = 19,
  SoldierGift = 20,
  HeroMediumGift = 21,
  HeroMediumBuy = 22,
  HeroBigBuy = 23,
  EventActivity = 24,
  DailyActivity = 25,
  AllianceActivity = 26,
  FortActivity = 27,
  FriendApply = 28,
  NoviceDaily = 29,
  NoviceTimeLimit = 30,
  PointActivity = 1001,
  RechargeActivity = 1002,
  Alliance = 1003,
};

// True for a kind whose state the server keeps; the client computes the others itself, and the
// three group kinds stand for other kinds.
bool IsServerCornerType(ECornerType type);

// The kind a recharge activity's (Tid) or a points activity's (ID) badge is kept and cleared
// under; the group kind for an activity without a kind of its own.
ECornerType CornerTypeOfRechargeActivity(int32_t tid);
ECornerType CornerTypeOfPointsActivity(int32_t id);

// The main screen counts down to a stop that CloseTime announces for less than 86400 seconds
// after `now`; "0", a past time or text that is no number shows nothing.
bool ShowsStopServerCountdown(const CProtoS2CShutdownMsg& msg, int64_t now);

// Exactly 1 switches a notification category on; any other value off.
bool IsNotificationOn(const CProtoNotificationSwitch& entry);

}  // namespace game
