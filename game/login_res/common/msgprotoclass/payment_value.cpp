/*
 * Turns paid-offer records and ids into listing decisions, product numbers and tooltip keys.
 * Nothing is stored: the caller supplies the clock, the chest lookup and the fund progress.
 */
#include "game/login_res/common/msgprotoclass/payment_value.h"

namespace game {

bool IsRechargeOfferListed(const CProtoRechargeActivityInfo& offer, int64_t now, bool chest_exists,
                           bool fund_bought, bool fund_level_left) {
  if (!chest_exists) return false;
  // A missing EndTime counts as closed, and so does one equal to now.
  const bool open = offer.IsOpen.value_or(0) != 0 && offer.EndTime.has_value() && offer.EndTime.value() > now;
  if (offer.Tid.value_or(0) == static_cast<int32_t>(ERechargeActivity::DevelopFund))
    return fund_level_left && (fund_bought || open);
  return open;
}

std::optional<int32_t> ActiveFundProductId(int32_t cycle_tid) {
  if (cycle_tid < 1 || cycle_tid > 3) return std::nullopt;
  return 2000 + cycle_tid;
}

PaySuccessTip PaySuccessTipOf(int32_t wov_tid) {
  if (wov_tid == 10000) return {"iap_complete_3", "", false};
  if (wov_tid == 2001) return {"iap_complete_2", "recharge_cards_1", false};
  if (wov_tid == 2002) return {"iap_complete_2", "recharge_cards_2", false};
  // Only ids above 2002 other than 10000 get this far, so the exact matches must stay first.
  if (wov_tid > 2000) return {"iap_complete_2", "recharge_cards_3", false};
  return {"iap_complete_1", "", true};
}

}  // namespace game
