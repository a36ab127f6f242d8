// The round trip of every record class of the base, item, attribute, chat, recharge, battle record,
// login and account groups.

#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/recharge.h"
#include "game/login_res/common/msgprotoclass/battle_record.h"
#include "game/login_res/common/msgprotoclass/login.h"
#include "game/login_res/common/msgprotoclass/account.h"
#include "support/record_round_trip.h"

namespace test_support {

std::span<const RoundTripCase> BaseToAccountRoundTrips() {
  static constexpr RoundTripCase kCases[] = {
      MSGPROTO_RECORDS_BASE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ITEM(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ATTRIBUTE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_CHAT(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_RECHARGE(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_BATTLE_RECORD(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_LOGIN(RECORD_ROUND_TRIP_CASE)
      MSGPROTO_RECORDS_ACCOUNT(RECORD_ROUND_TRIP_CASE)
  };
  return kCases;
}

}  // namespace test_support
