// The round trip of every record class of the bookmark, alliance fest, rally and territory groups.

#include "game/login_res/common/msgprotoclass/bookmark.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"
#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/territory.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> BookmarkFestRallyAndTerritoryRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_BOOKMARK(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ALLIANCE_FEST(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_RALLY(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_TERRITORY(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
