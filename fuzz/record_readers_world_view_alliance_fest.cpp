#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/warning.h"
#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "game/login_res/common/msgprotoclass/bookmark.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"

namespace fuzz_records {

std::span<const Reader> WorldViewToAllianceFestReaders() {
  static constexpr Reader kReaders[] = {
      MSGPROTO_RECORDS_WORLD_VIEW(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_MARCH(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_SCOUT(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_WARNING(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE_MEMBER(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE_ADMIN(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE_HELP(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE_RELATION(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_BOOKMARK(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ALLIANCE_FEST(FUZZ_RECORD_READER)
  };
  return kReaders;
}

}  // namespace fuzz_records
