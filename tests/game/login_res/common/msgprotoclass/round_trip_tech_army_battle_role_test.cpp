// The round trip of every record class of the tech request, army, battle data and role setup
// groups.

#include "game/login_res/common/msgprotoclass/tech_request.h"
#include "game/login_res/common/msgprotoclass/army.h"
#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/msgprotoclass/role_setup.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> TechArmyBattleAndRoleRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_TECH_REQUEST(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ARMY(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_BATTLE_DATA(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ROLE_SETUP(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
