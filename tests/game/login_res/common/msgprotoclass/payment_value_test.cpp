/*
 * Checks the recharge rules as tables of inputs and expected results: whether an offer is listed,
 * which product an active fund is sold as, and which tip follows a payment. The functions get all
 * they judge by as arguments, server time included, so a case needs no clock or engine.
 */
#include "game/login_res/common/msgprotoclass/payment_value.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(RechargeOfferListing, OpenUnexpiredWithAChestAndTheGrowthFundOnceBought) {
  struct Case {
    int32_t tid;
    int32_t is_open;
    uint32_t end;
    bool chest;
    bool bought;
    bool level_left;
    bool listed;
  };
  // The end is exclusive: against this moment an offer ending at 5001 is still listed and one
  // ending at 5000 is gone.
  const int64_t now = 5000;
  const Case cases[] = {
      {1003, 1, 5001, true, false, false, true},
      {1003, 1, 5000, true, false, false, false},  // ends at server time
      {1003, 2, 9000, true, false, false, true},   // any value but 0 is open
      {1003, 0, 9000, true, false, false, false},
      {1003, 1, 9000, false, false, false, false},
      {1003, 1, 9000, true, true, true, true},     // bought counts only for the growth fund
      {1003, 1, 5000, true, true, true, false},
      {1005, 0, 0, true, true, true, true},        // a bought growth fund outlives its offer
      {1005, 1, 9000, true, false, true, true},
      {1005, 1, 5000, true, false, true, false},
      {1005, 0, 0, true, true, false, false},      // every level paid out
      {1005, 0, 0, false, true, true, false},
  };
  for (const Case& c : cases) {
    CProtoRechargeActivityInfo offer;
    offer.Tid = c.tid;
    offer.IsOpen = c.is_open;
    offer.StartTime = 100u;
    offer.EndTime = c.end;
    // The id is set in every case, so only the chest argument tells whether there is a chest.
    offer.ChestId = 7;
    EXPECT_EQ(IsRechargeOfferListed(offer, now, c.chest, c.bought, c.level_left), c.listed)
        << c.tid << " open " << c.is_open << " end " << c.end << " bought " << c.bought;
  }
  // Open and with a chest, but its end time is never set: an unset end counts as not listed.
  CProtoRechargeActivityInfo unknown_end;
  unknown_end.Tid = 1006;
  unknown_end.IsOpen = 1;
  EXPECT_FALSE(IsRechargeOfferListed(unknown_end, now, true));
}

TEST(RechargeOfferListing, ActiveFundsAreSoldAsProducts2001To2003) {
  EXPECT_EQ(ActiveFundProductId(1), 2001);
  EXPECT_EQ(ActiveFundProductId(2), 2002);
  EXPECT_EQ(ActiveFundProductId(3), 2003);
  // The neighbours on both sides give no product, rather than 2000 or 2004.
  EXPECT_EQ(ActiveFundProductId(0), std::nullopt);
  EXPECT_EQ(ActiveFundProductId(4), std::nullopt);
}

TEST(PaySuccessTooltip, ChosenByTheProductRowPaid) {
  // 10000 has its own tip although it is above 2000. The other rows above 2000 share one text and
  // differ by card, with 2003, 2004 and 9999 all on the third; 2000 and 1 get the tip without a
  // card and with the flag set.
  const std::pair<int32_t, PaySuccessTip> cases[] = {
      {10000, {"iap_complete_3", "", false}},
      {2001, {"iap_complete_2", "recharge_cards_1", false}},
      {2002, {"iap_complete_2", "recharge_cards_2", false}},
      {2003, {"iap_complete_2", "recharge_cards_3", false}},
      {2004, {"iap_complete_2", "recharge_cards_3", false}},
      {9999, {"iap_complete_2", "recharge_cards_3", false}},
      {2000, {"iap_complete_1", "", true}},
      {1, {"iap_complete_1", "", true}},
  };
  for (const auto& [tid, tip] : cases) EXPECT_EQ(PaySuccessTipOf(tid), tip) << tid;
}

}  // namespace
