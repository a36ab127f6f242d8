// The round trip of every record class of the activity, payment and friend groups.

#include "game/login_res/common/msgprotoclass/activity.h"
#include "game/login_res/common/msgprotoclass/payment.h"
#include "game/login_res/common/msgprotoclass/friend.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> ActivityPaymentAndFriendRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_ACTIVITY(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_PAYMENT(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_FRIEND(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
