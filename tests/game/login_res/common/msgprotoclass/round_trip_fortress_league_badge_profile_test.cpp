// The round trip of every record class of the fortress, league, badge and profile groups.

#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/league.h"
#include "game/login_res/common/msgprotoclass/badge.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> FortressLeagueBadgeAndProfileRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_FORTRESS(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_LEAGUE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_BADGE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_PROFILE(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
