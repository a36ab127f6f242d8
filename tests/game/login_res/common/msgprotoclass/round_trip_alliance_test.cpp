// The round trip of every record class of the alliance, alliance member, admin, help and relation
// groups.

#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> AllianceRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_ALLIANCE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ALLIANCE_MEMBER(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ALLIANCE_ADMIN(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ALLIANCE_HELP(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ALLIANCE_RELATION(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
