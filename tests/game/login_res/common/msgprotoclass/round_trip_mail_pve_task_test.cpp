// The round trip of every record class of the mail, battle attribute, pve, player property and task
// groups.

#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/task.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> MailPveAndTaskRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_MAIL(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_BATTLE_ATTR(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_PVE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_PLAYER_PROPERTY(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_TASK(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
