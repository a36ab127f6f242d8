// The round trip of every record class of the enter game, tech building and hero groups.

#include "game/login_res/common/msgprotoclass/enter_game.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> EnterGameAndHeroRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_ENTER_GAME(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_TECH_BUILDING(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_HERO(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
