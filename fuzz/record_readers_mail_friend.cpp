#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/task.h"
#include "game/login_res/common/msgprotoclass/activity.h"
#include "game/login_res/common/msgprotoclass/payment.h"
#include "game/login_res/common/msgprotoclass/friend.h"

namespace fuzz_records {

std::span<const Reader> MailToFriendReaders() {
  static constexpr Reader kReaders[] = {
      MSGPROTO_RECORDS_MAIL(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_TECH_BUILDING(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_HERO(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_BATTLE_ATTR(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_PVE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_PLAYER_PROPERTY(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_TASK(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ACTIVITY(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_PAYMENT(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_FRIEND(FUZZ_RECORD_READER)
  };
  return kReaders;
}

}  // namespace fuzz_records
