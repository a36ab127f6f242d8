// The round trip of every record class of the world view, march, scout and warning groups.

#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/warning.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> WorldMarchAndScoutRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_WORLD_VIEW(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_MARCH(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_SCOUT(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_WARNING(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
