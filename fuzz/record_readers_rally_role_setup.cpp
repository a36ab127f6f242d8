#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/territory.h"
#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/league.h"
#include "game/login_res/common/msgprotoclass/badge.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/login_res/common/msgprotoclass/tech_request.h"
#include "game/login_res/common/msgprotoclass/army.h"
#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/msgprotoclass/role_setup.h"

namespace fuzz_records {

std::span<const Reader> RallyToRoleSetupReaders() {
  static constexpr Reader kReaders[] = {
      MSGPROTO_RECORDS_RALLY(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_TERRITORY(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_FORTRESS(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_LEAGUE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_BADGE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_PROFILE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_TECH_REQUEST(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ARMY(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_BATTLE_DATA(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ROLE_SETUP(FUZZ_RECORD_READER)
  };
  return kReaders;
}

}  // namespace fuzz_records
