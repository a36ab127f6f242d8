// What the paid-offer records mean: whether an offer is listed, the store product of an active
// fund, and the success tooltip of a store payment.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/payment.h"

namespace game {

// Kinds of paid offer: the Tid of the recharge-activity records.
enum class ERechargeActivity : int32_t {
  FirstRecharge = 1000,
  RechargeFund = 1001,
  HeroSmallGift = 1003,
  HeroBigGift = 1004,
  DevelopFund = 1005,
  SpeedGift = 1006,
  SoldierGift = 1007,
  HeroMediumGift = 1008,
  HeroMediumBuy = 1009,
  HeroBigBuy = 1010,
};

// An offer is listed while it is open, its EndTime lies after `now` and its chest row exists.
// The growth fund (DevelopFund) is listed while its chest row exists and a level is left to
// pay out, once bought or while open with EndTime ahead.
bool IsRechargeOfferListed(const CProtoRechargeActivityInfo& offer, int64_t now, bool chest_exists,
                           bool fund_bought = false, bool fund_level_left = false);

// The store product of an active fund (Month 1, Quarter 2, Year 3); nothing for another fund.
std::optional<int32_t> ActiveFundProductId(int32_t cycle_tid);

// The success tooltip of a payment by the product row paid (WovTid): its key, the dictionary key
// of its card text where it has one, and whether the product is a diamond pack (whose tooltip
// takes the pack's diamonds as its argument).
struct PaySuccessTip {
  std::string_view key;
  std::string_view card_key;
  bool diamond_pack = false;
  friend bool operator==(const PaySuccessTip&, const PaySuccessTip&) = default;
};
PaySuccessTip PaySuccessTipOf(int32_t wov_tid);

}  // namespace game
